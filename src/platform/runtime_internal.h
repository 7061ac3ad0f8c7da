#pragma once
// Helpers shared by the runtime's own source files; not part of its interface.
#include <algorithm>
#include <exception>
#include <functional>
#include <string>

#include "platform/runtime.h"

namespace orrin {

template <class Heap>
void heapPush(Heap& heap, typename Heap::value_type v) {
    heap.push_back(std::move(v));
    std::push_heap(heap.begin(), heap.end(), std::greater<>());
}

// Logs "<what>: <message>" for a caught fault ("<what>" alone when what was thrown is
// not an exception). The one place the runtime turns a fault into a log line.
inline void logFailure(Log& log, const std::string& what, const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        log.write(what + ": " + e.what());
    } catch (...) {
        log.write(what);
    }
}

// A fault in one component's hook is logged and the frame goes on, as in any engine:
// one broken object must not take the whole game down.
template <class F>
void Runtime::guarded(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (...) {
        logFailure(log_, c.typeName() + "." + hook + " failed", std::current_exception());
    }
}

}  // namespace orrin
