#pragma once
// The game's sounds, made once by their recipes on a worker thread of their own and
// kept for the run. The bank starts on the clips it is given, in their order (the
// first screen's first); asking for a clip waits only for that clip (asking for one the
// bank was not given queues it next). A few workers (up to four, one core left to the
// game) make them side by side, at a lower priority than the game's own threads.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace orrin {

class ClipBank {
public:
    struct Wanted {
        std::string name;
        float length = 0;  // seconds
    };

    explicit ClipBank(const std::vector<Wanted>& wanted);
    // Calls off the clips in hand and stops.
    ~ClipBank();
    ClipBank(const ClipBank&) = delete;
    ClipBank& operator=(const ClipBank&) = delete;

    int rate() const;
    // The samples of `name`, waiting until they are made; empty for a name no recipe
    // knows. A name the bank was not given is made at `length`. The reference stays
    // valid for the bank's life.
    const std::vector<float>& samples(const std::string& name, float length);
    // The samples of `name` if they are made; else null, and the clip is next in line
    // (queued, at `length`, when the bank was not given it).
    const std::vector<float>* samplesIfMade(const std::string& name, float length);
    // Waits until every clip asked for so far is made.
    void waitAll();
    // Every clip asked for so far is made.
    bool ready() const;
    // Seconds the workers have spent making clips, added up.
    double secondsSpent() const;
    // Wall-clock seconds from the bank's start to its latest clip made.
    double secondsElapsed() const;
    std::size_t size() const;

private:
    struct Entry {
        std::string name;
        float length = 0;
        std::vector<float> samples;
        bool done = false;
    };
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::unordered_map<std::string, std::unique_ptr<Entry>> entries_;
    std::deque<Entry*> queue_;
    bool stopping_ = false;
    std::atomic<bool> cancel_{false};  // the clips in hand are called off
    double spent_ = 0;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now(), lastDone_ = start_;
    std::vector<std::thread> workers_;  // last: they start once everything above exists

    void run();
    // The entry of `name`, queued first unless it is made or in hand. Under the lock.
    Entry& wantNow(const std::string& name, float length);
};

}  // namespace orrin
