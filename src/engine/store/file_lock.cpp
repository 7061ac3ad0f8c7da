/*
 * Polls for an exclusive flock until a deadline and ties the lock to the life of one descriptor.
 * Moving a FileLock hands that descriptor over and leaves -1 behind, so it is closed once.
 */
#include "engine/store/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace orrin {

std::optional<FileLock> FileLock::acquire(const std::filesystem::path& file, std::chrono::milliseconds timeout,
                                          Failure* failure) {
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // Saved before the second open can overwrite errno; the failure reason is that of the
    // read-write attempt.
    const int openError = errno;
    if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);  // a read-only folder may still hold one
    if (fd < 0) {
        if (failure) *failure = {false, std::strerror(openError)};
        return std::nullopt;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // LOCK_NB makes flock return at once, so the deadline can be checked. Even a zero timeout gets
    // one attempt.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        const bool held = err == EWOULDBLOCK;
        // Only a held lock or an interrupted call is retried; other errors end the wait
        // immediately.
        if ((!held && err != EINTR) || std::chrono::steady_clock::now() >= deadline) {
            if (failure) *failure = {held, held ? "held by another process" : std::strerror(err)};
            ::close(fd);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return FileLock(fd);
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
}

FileLock::FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        // Lets go of the lock this object held before taking over the other's.
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

void FileLock::writeNote(const std::string& text) const {
    if (::ftruncate(fd_, 0) != 0) return;  // only a hint for the next holder's message
    if (::pwrite(fd_, text.data(), text.size(), 0) < 0) return;
}

std::string FileLock::readNote(const std::filesystem::path& file) {
    // Reads without taking the lock, so the note can be shown while another process holds it.
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace orrin
