/*
 * Starts a program for each accepted address and keeps its process id until the child has been
 * collected. Finished children are reaped without blocking at the next open and in the destructor,
 * so none stays a zombie for long while addresses keep being opened.
 */
#include "engine/device/xdg_address_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/address_check.h"
#include "platform/log.h"

extern char** environ;

namespace orrin {

XdgAddressOpener::XdgAddressOpener(Log& log, std::string program) : log_(log), program_(std::move(program)) {}

XdgAddressOpener::~XdgAddressOpener() { reapFinished(); }

bool XdgAddressOpener::openAddress(const std::string& address) {
    reapFinished();
    if (const std::string why = addressRefusal(address); !why.empty()) {
        log_.write("open address: refused " + addressForLog(address) + ": " + why);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // argv takes mutable char pointers, so it points into local copies that outlive the spawn
    // call.
    std::string program = program_, argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so strerror gets rc and not errno.
    if (rc != 0) {
        log_.write("open address: cannot start " + program_ + " (" + std::strerror(rc) + ")");
        return false;
    }
    children_.push_back(pid);
    log_.write("open address: " + addressForLog(address));
    return true;
}

void XdgAddressOpener::reapFinished() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        // ECHILD means there is no such child left to wait for, so its id is dropped too.
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

void XdgAddressOpener::waitForAll() {
    for (pid_t pid : children_) {
        int status = 0;
        // A signal can interrupt the wait, which is then repeated.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    children_.clear();
}

}  // namespace orrin
