// Timed calls by name and routines.
#include "platform/runtime.h"

#include <algorithm>

#include "platform/runtime_internal.h"

namespace orrin {

// ---------------------------------------------------------------- routines

RoutineHandle Runtime::startRoutine(Component& c, Routine routine, std::string name) {
    auto state = std::make_shared<RoutineState>();
    Routine::Handle h = routine.release();
    if (!h) {
        state->done = true;
        return state;
    }
    if (c.isDestroyed() || (c.hasObject() && !c.gameObject().activeInHierarchy())) {
        log_.write("Coroutine '" + name + "' couldn't be started because the object '" +
                   (c.hasObject() ? c.gameObject().name() : std::string("?")) + "' is inactive");
        h.destroy();
        state->done = true;
        return state;
    }
    routines_.push_back(RoutineEntry{h, state, &c, std::move(name)});
    // Runs at once up to its first wait. The entry may move if that code starts more
    // routines, so it is found again by its state afterwards.
    const std::size_t index = routines_.size() - 1;
    resumeRoutine(index);
    return state;
}

void Runtime::resumeRoutine(std::size_t index) {
    RoutineState* state = routines_[index].state.get();
    Routine::Handle h = routines_[index].handle;
    running_.push_back(state);
    h.resume();
    running_.pop_back();
    // The vector may have grown (and moved) while the routine ran, but entries are
    // only erased between passes, so the index still holds it.
    if (index >= routines_.size() || routines_[index].state.get() != state) return;
    RoutineEntry& e = routines_[index];
    if (h.promise().error) {
        logFailure(log_, "routine " + e.name + " failed", h.promise().error);
        e.stop = true;
    }
    if (h.done() || e.stop) {
        endRoutine(e);
        return;
    }
    armWait(e);
}

void Runtime::endRoutine(RoutineEntry& e) {
    e.handle.destroy();
    e.handle = {};
    e.state->done = true;
}

bool Runtime::waitEnded(std::size_t index) {
    RoutineEntry& e = routines_[index];
    const RoutineWait& w = e.handle.promise().wait;
    switch (w.kind) {
        case RoutineWait::Kind::NextFrame: return true;
        case RoutineWait::Kind::GameSeconds: return reached(time_.time, e.due);
        case RoutineWait::Kind::RealSeconds: return reached(time_.realtime, e.due);
        case RoutineWait::Kind::Until: break;
    }
    if (!w.until) return true;
    // The condition lives in the routine's frame: while it runs the routine counts as
    // running, so stopping it from inside (stop all, by name or handle, deactivating
    // its object) only marks it, and it ends here once the condition has returned.
    RoutineState* state = e.state.get();
    running_.push_back(state);
    bool ready = false;
    try {
        ready = w.until();
    } catch (...) {
        logFailure(log_, "routine " + e.name + " failed", std::current_exception());
        routines_[index].stop = true;
    }
    running_.pop_back();
    RoutineEntry& after = routines_[index];  // the vector may have moved meanwhile
    if (after.stop) {
        endRoutine(after);
        return false;
    }
    return ready;
}

void Runtime::armWait(RoutineEntry& e) {
    const RoutineWait& w = e.handle.promise().wait;
    e.frame = time_.frameCount;
    switch (w.kind) {
        case RoutineWait::Kind::GameSeconds: e.due = time_.time + w.seconds; break;
        case RoutineWait::Kind::RealSeconds: e.due = time_.realtime + w.seconds; break;
        default: e.due = 0; break;
    }
}

void Runtime::runRoutines() {
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineEntry& e = routines_[i];
        if (!e.handle || e.frame >= time_.frameCount) continue;
        // A destroyed owner's routines are over; they are released with it.
        if (e.owner->isDestroyed()) continue;
        if (waitEnded(i)) resumeRoutine(i);
    }
    std::erase_if(routines_, [](const RoutineEntry& e) { return !e.handle; });
}

void Runtime::stopRoutines(const Component& c, const std::string* name, const RoutineState* only) {
    for (auto& e : routines_) {
        if (!e.handle || e.owner != &c) continue;
        if (name && e.name != *name) continue;
        if (only && e.state.get() != only) continue;
        e.state->done = true;
        if (std::find(running_.begin(), running_.end(), e.state.get()) != running_.end()) {
            e.stop = true;  // executing further up the stack: destroyed once it suspends
            continue;
        }
        e.handle.destroy();
        e.handle = {};
    }
}

// ---------------------------------------------------------------- timed calls

void Runtime::scheduleCall(Component& c, const std::string& name, double seconds, bool realtime) {
    TimedCall call{(realtime ? time_.realtime : time_.time) + std::max(0.0, seconds), nextCallSeq_++,
                   time_.frameCount, c.weak_from_this(), name};
    heapPush(realtime ? realCalls_ : gameCalls_, std::move(call));
}

void Runtime::cancelCalls(const Component& c, const std::string& name) {
    for (auto* heap : {&gameCalls_, &realCalls_}) {
        // Removing breaks the heap shape; rebuild it afterwards.
        const auto before = heap->size();
        std::erase_if(*heap, [&](const TimedCall& t) {
            return !t.name.empty() && t.target.lock().get() == &c && (name.empty() || t.name == name);
        });
        if (heap->size() != before) std::make_heap(heap->begin(), heap->end(), std::greater<>());
    }
}

bool Runtime::hasCall(const Component& c, const std::string& name) const {
    for (const auto* heap : {&gameCalls_, &realCalls_})
        for (const auto& t : *heap)
            if (!t.name.empty() && t.target.lock().get() == &c && (name.empty() || t.name == name)) return true;
    return false;
}

}  // namespace orrin
