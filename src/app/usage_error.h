#pragma once
// A bad command line or script: reported with its message, exit code 2.
#include <stdexcept>

namespace orrin::app {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace orrin::app
