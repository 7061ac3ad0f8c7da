#pragma once
// Debug log of free texts. There are no levels: every line is one message.
// Lines go to stderr (optional), to a log file (optional) and to any capture
// hooks; the last lines are kept for state dumps.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orrin {

class Log {
public:
    using Hook = std::function<void(std::string_view line)>;

    static constexpr std::size_t kKeptLines = 200;

    void write(std::string_view line);

    void setEcho(bool toStderr) { echo_ = toStderr; }
    // Opens (appends to) a log file; an unopenable file is reported on stderr once.
    void setFile(const std::filesystem::path& path);

    // Capture hooks for tests; the returned id removes the hook again.
    int addHook(Hook hook);
    void removeHook(int id);

    // The last kKeptLines lines, oldest first.
    std::vector<std::string> recent() const { return {recent_.begin(), recent_.end()}; }
    bool contains(std::string_view text) const;

private:
    bool echo_ = false;
    std::ofstream file_;
    std::deque<std::string> recent_;
    std::vector<std::pair<int, Hook>> hooks_;
    int nextHook_ = 1;
};

}  // namespace orrin
