/*
 * Gives components operations and routines that can be called by name, converts loosely typed
 * arguments for them, and redirects references when objects are cloned. Names live in tables that
 * a copied component shares with its source until one of them registers something. Timed calls,
 * routines and enable changes are handed to the runtime; a component without one skips them.
 * During a clone, references to copied entities are switched at once where the copy is known, and
 * the rest when resolve() runs.
 */
#include "platform/component.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/runtime.h"

namespace orrin {

// ---------------------------------------------------------------- clone context

namespace detail {

// One pointer per thread, returned by reference so that the code running a clone can set and
// restore it; it starts out null.
CloneContext*& CloneContext::current() {
    static thread_local CloneContext* ctx = nullptr;
    return ctx;
}

std::shared_ptr<Entity> CloneContext::lookup(const Entity* original) const {
    // A null result means the original has no copy in the map, or none yet.
    for (const auto& [src, dst] : map)
        if (src == original) return dst;
    return nullptr;
}

void CloneContext::note(std::weak_ptr<Entity>* slot, const std::weak_ptr<Entity>& source) {
    auto target = source.lock();
    // An expired reference leaves the slot as it is.
    if (!target) return;
    if (auto copy = lookup(target.get())) {
        *slot = copy;
        return;
    }
    // May point at a component copied later in this pass.
    fixups.push_back({slot, target.get()});
}

void CloneContext::resolve() {
    // Needs the map to be complete, and the noted slots must not have moved since note() stored
    // their addresses. A source still without a copy lies outside the cloned set, so its slot is
    // left alone.
    for (const Fixup& f : fixups)
        if (auto copy = lookup(f.source)) *f.slot = copy;
    fixups.clear();
}

std::string demangle(const char* name) {
    int status = 0;
    char* d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    // A name that cannot be demangled is used as it came. Otherwise the namespace is cut off
    // below: orrin::AudioSource becomes AudioSource.
    std::string out = (status == 0 && d) ? d : name;
    std::free(d);
    const auto colon = out.rfind("::");
    return colon == std::string::npos ? out : out.substr(colon + 2);
}

}  // namespace detail

// ---------------------------------------------------------------- arguments

int opArgInt(const OpArg& a) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    // Rounds to nearest with halves away from zero: 2.5 gives 3 and -2.5 gives -3. Text is read up
    // to the first character that does not fit, so "12abc" gives 12 and "abc" gives 0.
    if (auto* f = std::get_if<float>(&a)) return static_cast<int>(std::lround(*f));
    if (auto* b = std::get_if<bool>(&a)) return *b ? 1 : 0;
    if (auto* s = std::get_if<std::string>(&a)) return std::atoi(s->c_str());
    return 0;
}

float opArgFloat(const OpArg& a) {
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
    if (auto* b = std::get_if<bool>(&a)) return *b ? 1.0f : 0.0f;
    if (auto* s = std::get_if<std::string>(&a)) return std::strtof(s->c_str(), nullptr);
    return 0;
}

std::string opArgString(const OpArg& a) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
    // Prints six decimals, so 1.5 becomes "1.500000".
    if (auto* f = std::get_if<float>(&a)) return std::to_string(*f);
    if (auto* b = std::get_if<bool>(&a)) return *b ? "true" : "false";
    return {};
}

// ---------------------------------------------------------------- component

Component::Component(const Component& other)
    : Entity(other), ops_(other.ops_), routines_(other.routines_), meta_(other.meta_), enabled_(other.enabled_) {}

Component::~Component() = default;

const std::string& Component::typeName() const {
    static const std::string unknown = "Component";
    return meta_ ? meta_->name : unknown;
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already changed when the runtime hears of it, so isActiveAndEnabled() gives the
    // new answer there.
    if (runtime_) runtime_->componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy() && !isDestroyed();
}

void Component::addOp(std::string name, OpFn fn) {
    // Copies of a component share one table. Detaching before a change keeps a registration on one
    // of them from appearing on the others.
    if (!ops_) ops_ = std::make_shared<std::vector<Bound>>();
    else if (ops_.use_count() > 1) ops_ = std::make_shared<std::vector<Bound>>(*ops_);  // copy on write
    // Replacing by name lets a subclass constructor override an operation its base registered, and
    // keeps names unique, which callOp() relies on when it stops at the first match.
    for (auto& b : *ops_)
        if (b.name == name) {
            b.fn = std::move(fn);
            return;
        }
    ops_->push_back({std::move(name), std::move(fn)});
}

void Component::addRoutine(std::string name, RoutineFn fn) {
    if (!routines_) routines_ = std::make_shared<std::vector<BoundRoutine>>();
    else if (routines_.use_count() > 1) routines_ = std::make_shared<std::vector<BoundRoutine>>(*routines_);
    // As with operations, a subclass registering an inherited name replaces it.
    for (auto& r : *routines_)
        if (r.name == name) {
            r.fn = std::move(fn);
            return;
        }
    routines_->push_back({std::move(name), std::move(fn)});
}

bool Component::hasOp(std::string_view name) const {
    if (!ops_) return false;
    return std::any_of(ops_->begin(), ops_->end(), [&](const Bound& b) { return b.name == name; });
}

bool Component::callOp(std::string_view name, const OpArg& arg) {
    if (ops_)
        for (const auto& b : *ops_)
            if (b.name == name) {
                // The function receives the component as an argument, so a table shared between
                // copies still acts on the one being called.
                b.fn(*this, arg);
                return true;
            }
    if (runtime_)
        runtime_->log().write("Trying to call the operation '" + std::string(name) + "' that " + typeName() +
                              " does not have");
    return false;
}

std::vector<std::string> Component::opNames() const {
    std::vector<std::string> out;
    if (ops_)
        for (const auto& b : *ops_) out.push_back(b.name);
    return out;
}

void Component::invoke(const std::string& name, double seconds) {
    // The last argument chooses the clock: false here for game time, true in invokeRealtime().
    if (runtime_) runtime_->scheduleCall(*this, name, seconds, false);
}

void Component::invokeRealtime(const std::string& name, double seconds) {
    if (runtime_) runtime_->scheduleCall(*this, name, seconds, true);
}

void Component::cancelInvoke(const std::string& name) {
    if (runtime_) runtime_->cancelCalls(*this, name);
}

bool Component::isInvoking(const std::string& name) const { return runtime_ && runtime_->hasCall(*this, name); }

RoutineHandle Component::startRoutine(Routine routine, std::string name) {
    // The routine is dropped without running, but the caller still gets a usable handle rather
    // than null.
    if (!runtime_) return std::make_shared<RoutineState>(RoutineState{true});
    return runtime_->startRoutine(*this, std::move(routine), std::move(name));
}

RoutineHandle Component::startRoutine(const std::string& registeredName) {
    if (routines_)
        for (const auto& r : *routines_)
            if (r.name == registeredName) return startRoutine(r.fn(*this), registeredName);
    if (runtime_) runtime_->log().write("Coroutine '" + registeredName + "' couldn't be started: " + typeName() + " has none");
    return std::make_shared<RoutineState>(RoutineState{true});
}

void Component::stopRoutine(const std::string& name) {
    if (runtime_) runtime_->stopRoutines(*this, &name, nullptr);
}

void Component::stopRoutine(const RoutineHandle& handle) {
    // The handle check matters: a null pointer here would make the same call as stopAllRoutines()
    // and end every routine of the component.
    if (runtime_ && handle) runtime_->stopRoutines(*this, nullptr, handle.get());
}

void Component::stopAllRoutines() {
    if (runtime_) runtime_->stopRoutines(*this, nullptr, nullptr);
}

}  // namespace orrin
