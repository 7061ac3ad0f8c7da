#pragma once
// An advisory lock on a small file beside the data it guards (flock, so it is let go
// when the holder exits or is killed). Only processes that take the same lock wait
// for each other; the file itself is left in place.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace orrin {

class FileLock {
public:
    struct Failure {
        bool held = false;  // another process kept it for the whole timeout
        std::string reason;
    };
    // Tries until `timeout` has passed; nullopt when another holder kept it or the
    // file cannot be opened (`failure` says which).
    static std::optional<FileLock> acquire(const std::filesystem::path& file, std::chrono::milliseconds timeout,
                                           Failure* failure = nullptr);
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Replaces the file's text (the holder writes who it is, for the next one's message).
    void writeNote(const std::string& text) const;
    // The text a holder left in `file`, empty when none.
    static std::string readNote(const std::filesystem::path& file);

private:
    explicit FileLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace orrin
