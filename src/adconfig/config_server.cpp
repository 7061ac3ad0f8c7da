#include "adconfig/config_server.h"

#include <httplib.h>

#include <chrono>
#include <stdexcept>

namespace orrin::adconfig {

struct ConfigServer::Impl {
    httplib::Server server;
};

ConfigServer::ConfigServer(const std::filesystem::path& dir, int port) : impl_(std::make_unique<Impl>()) {
    if (!std::filesystem::is_directory(dir)) throw std::runtime_error(dir.string() + " is not a folder");
    // One request per connection: stopping never waits on an idle kept-alive one.
    impl_->server.set_keep_alive_max_count(1);
    if (!impl_->server.set_mount_point("/", dir.string())) throw std::runtime_error("cannot serve " + dir.string());
    port_ = port == 0 ? impl_->server.bind_to_any_port("127.0.0.1") : (impl_->server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (port_ <= 0) throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
}

ConfigServer::~ConfigServer() { stop(); }

std::string ConfigServer::address(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/" + path;
}

void ConfigServer::run() { impl_->server.listen_after_bind(); }

void ConfigServer::start() {
    thread_ = std::thread([this] { run(); });
    // The socket listens from the bind on; this only waits for the accept loop.
    for (int i = 0; i < 2000 && !impl_->server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void ConfigServer::stop() {
    impl_->server.stop();
    if (thread_.joinable()) thread_.join();
}

}  // namespace orrin::adconfig
