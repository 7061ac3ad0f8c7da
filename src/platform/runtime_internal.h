#pragma once
// Helpers shared by the runtime's own source files; not part of its interface.
#include <algorithm>
#include <exception>
#include <functional>

#include "platform/runtime.h"

namespace orrin {

template <class Heap>
void heapPush(Heap& heap, typename Heap::value_type v) {
    heap.push_back(std::move(v));
    std::push_heap(heap.begin(), heap.end(), std::greater<>());
}

// A fault in one component's hook is logged and the frame goes on, as in any engine:
// one broken object must not take the whole game down.
template <class F>
void Runtime::guarded(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        log_.write(c.typeName() + "." + hook + " failed: " + e.what());
    } catch (...) {
        log_.write(c.typeName() + "." + hook + " failed");
    }
}

}  // namespace orrin
