#pragma once
// The scene singleton accessor of the main gameplay and menu components.
//
//   Orrin_LevelsController& lc = SceneSingleton<Orrin_LevelsController>::instance(rt);
//
// Returns the remembered component while it still exists; otherwise the first
// component of its type in the loaded scenes (active objects, creation order),
// which is remembered. When the scenes hold none, the failed look-up is written
// to the log and a fresh detached component with default values is remembered and
// returned, so callers never need a null check. A detached one goes with the
// scene that was active when it was made, after which the look-up runs again.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/runtime.h"

namespace orrin {

// Every accessor that has remembered something, so a run (or a test) can drop
// them all at once.
struct SceneSingletons {
    static void forgetAll() {
        for (void (*forget)() : forgetters()) forget();
    }

    static void enlist(void (*forget)()) {
        for (void (*known)() : forgetters())
            if (known == forget) return;
        forgetters().push_back(forget);
    }

private:
    static std::vector<void (*)()>& forgetters() {
        static std::vector<void (*)()> list;
        return list;
    }
};

template <class T>
struct SceneSingleton {
    static T& instance(Runtime& rt) {
        if (T* known = remembered_.get(); known && !known->isDestroyed() && &known->runtime() == &rt) return *known;
        T* found = rt.findObjectOfType<T>();
        if (!found) {
            const std::string type = lookupName();
            rt.log().write(type + ".instance: no " + type + " in the loaded scenes");
            found = &rt.createDetached<T>();
        }
        remember(*found);
        return *found;
    }

    // The remembered component, without a look-up; null when there is none.
    static T* remembered() { return remembered_.get(); }

    static void forget() { remembered_.reset(); }

private:
    // A type that stands for another in the look-up (an interface) logs under that
    // one's name.
    static std::string lookupName() {
        if constexpr (requires { T::kLookupName; }) return T::kLookupName;
        else return detail::demangle(typeid(T).name());
    }

    static void remember(T& component) {
        remembered_ = Ref<T>(component);
        SceneSingletons::enlist(&SceneSingleton<T>::forget);
    }

    static inline Ref<T> remembered_;
};

}  // namespace orrin
