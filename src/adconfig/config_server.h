#pragma once
// A small loopback web server over one folder, for trying the remote configuration
// stages locally (orrin-adconfig serve) and for the tests of the configuration chain.
#include <filesystem>
#include <memory>
#include <thread>

namespace orrin::adconfig {

class ConfigServer {
public:
    // Serves `dir` on 127.0.0.1; port 0 picks a free one. Throws std::runtime_error.
    ConfigServer(const std::filesystem::path& dir, int port = 0);
    ~ConfigServer();
    ConfigServer(const ConfigServer&) = delete;
    ConfigServer& operator=(const ConfigServer&) = delete;
    int port() const { return port_; }
    // "http://127.0.0.1:PORT/" + path
    std::string address(const std::string& path) const;
    // Blocks until stop() (from another thread or a signal).
    void run();
    // Serves from a thread of its own.
    void start();
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace orrin::adconfig
