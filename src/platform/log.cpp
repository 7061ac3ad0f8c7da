/*
 * Fans each written line out to stderr, the log file and the hooks, in that order, and keeps a
 * bounded tail in memory that contains() searches by substring.
 */
#include "platform/log.h"

#include <algorithm>
#include <iostream>

namespace orrin {

void Log::write(std::string_view line) {
    if (echo_) std::cerr << line << '\n';
    if (file_.is_open()) file_ << line << '\n' << std::flush;
    recent_.emplace_back(line);
    if (recent_.size() > kKeptLines) recent_.pop_front();
    for (auto& [id, hook] : hooks_) hook(line);
}

void Log::setFile(const std::filesystem::path& path) {
    file_.close();
    file_.open(path, std::ios::app);
    if (!file_.is_open()) std::cerr << "log: cannot open " << path.string() << '\n';
}

int Log::addHook(Hook hook) {
    hooks_.emplace_back(nextHook_, std::move(hook));
    return nextHook_++;
}

void Log::removeHook(int id) {
    std::erase_if(hooks_, [id](const auto& h) { return h.first == id; });
}

bool Log::contains(std::string_view text) const {
    return std::any_of(recent_.begin(), recent_.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

}  // namespace orrin
