/*
 * Makes sound clips on background threads and hands them out by name. The constructor fills a
 * queue and starts the workers; each takes the front entry, makes its samples without holding the
 * lock, then marks it done and wakes the waiters. Requests go through wantNow(), which moves an
 * unfinished clip to the front. One mutex guards queue, entries and timings, and one condition
 * variable serves both workers and waiters, hence notify_all.
 */
#include "engine/synth/clip_bank.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "engine/synth/recipes.h"
#include "engine/synth/synth_kit.h"

namespace orrin {

ClipBank::ClipBank(const std::vector<Wanted>& wanted) {
    for (const Wanted& w : wanted) {
        // For a name listed twice, the first length counts.
        if (entries_.count(w.name)) continue;
        auto e = std::make_unique<Entry>();
        e->name = w.name;
        e->length = w.length;
        queue_.push_back(e.get());
        entries_.emplace(w.name, std::move(e));
    }
    synth::prepareToolkit();  // the toolkit's rate is set once, before any worker runs
    const unsigned cores = std::thread::hardware_concurrency();
    // Eight cores give 4 workers, four give 3, and one core or an unknown count (0) gives 1.
    const unsigned workers = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u);
    for (unsigned k = 0; k < workers; ++k) workers_.emplace_back([this] { run(); });
}

ClipBank::~ClipBank() {
    {
        // The flag is set under the lock so that a thread which has just tested its wait condition
        // cannot miss the wake-up and sleep on, which would hang the joins.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    cancel_ = true;
    changed_.notify_all();
    for (std::thread& w : workers_) w.join();
}

int ClipBank::rate() const { return synth::kRate; }

void ClipBank::run() {
    // Behind the game's threads when the machine is busy: the clips can wait a frame,
    // the frames should not wait for them. (A thread's nice value is its own on Linux.)
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
    const synth::CancelScope callOff(&cancel_);
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        Entry* e = queue_.front();
        queue_.pop_front();
        lock.unlock();
        const auto start = std::chrono::steady_clock::now();
        std::vector<float> made;
        try {
            made = synth::makeSound(e->name, e->length);
        } catch (const synth::Cancelled&) {
            return;  // the bank is going: nobody waits for this clip any more
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        lock.lock();
        e->samples = std::move(made);
        // After this the entry is not queued or written again, so callers may read its samples
        // without the lock.
        e->done = true;
        spent_ += took.count();
        lastDone_ = std::chrono::steady_clock::now();
        changed_.notify_all();
    }
}

ClipBank::Entry& ClipBank::wantNow(const std::string& name, float length) {
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        auto e = std::make_unique<Entry>();
        e->name = name;
        e->length = length;
        queue_.push_front(e.get());
        it = entries_.emplace(name, std::move(e)).first;
        // A sleeping worker must learn of the new entry. The reordering below needs no wake-up, as
        // it leaves the queue's size unchanged.
        changed_.notify_all();
    } else if (!it->second->done) {
        // Wanted now: next in line, unless the worker has it in hand already.
        for (auto q = queue_.begin(); q != queue_.end(); ++q)
            if (*q == it->second.get()) {
                queue_.erase(q);
                queue_.push_front(it->second.get());
                break;
            }
    }
    // For a name already known, the `length` passed in has no effect.
    return *it->second;
}

const std::vector<float>& ClipBank::samples(const std::string& name, float length) {
    std::unique_lock lock(mutex_);
    Entry& e = wantNow(name, length);
    changed_.wait(lock, [&] { return e.done || stopping_; });
    return e.samples;
}

const std::vector<float>* ClipBank::samplesIfMade(const std::string& name, float length) {
    std::lock_guard lock(mutex_);
    Entry& e = wantNow(name, length);
    return e.done ? &e.samples : nullptr;
}

void ClipBank::waitAll() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] {
        if (stopping_) return true;
        for (const auto& [name, e] : entries_)
            if (!e->done) return false;
        return true;
    });
}

bool ClipBank::ready() const {
    std::lock_guard lock(mutex_);
    for (const auto& [name, e] : entries_)
        if (!e->done) return false;
    return true;
}

double ClipBank::secondsElapsed() const {
    std::lock_guard lock(mutex_);
    // Zero until the first clip is done, because lastDone_ starts equal to start_.
    return std::chrono::duration<double>(lastDone_ - start_).count();
}

double ClipBank::secondsSpent() const {
    std::lock_guard lock(mutex_);
    return spent_;
}

std::size_t ClipBank::size() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

}  // namespace orrin
