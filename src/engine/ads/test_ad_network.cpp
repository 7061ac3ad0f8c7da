/*
 * Plays two ad SDKs without a real network: banners and full-screen ads as objects with events,
 * and placements with listeners. Loads look up their outcome in the settings and queue() it;
 * dispatchEvents() has to be called regularly, or no load result is ever reported. Both kinds of
 * full-screen ad go through openCreative(), which allows one creative at a time and pauses time
 * and sound; creativeClosed() undoes that and passes on whether the ad was viewed. Banners and ads
 * keep a plain pointer to the network, so it has to be alive when they are used.
 */
#include "engine/ads/test_ad_network.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/ads/settings_number.h"
#include "engine/ads/test_ad_creative.h"
#include "platform/json_text.h"
#include "platform/log.h"
#include "platform/runtime.h"

namespace orrin {

namespace {

void fire(const std::function<void()>& f) {
    if (f) f();
}

// Seconds of the test network: a headless run must never wait on an ad for ever.
constexpr NumberRange kDelay{0, 600};
// Zero is excluded because a show time of 0 would reach TestAdScreen as closeAfter 0, which means
// it never closes itself.
constexpr NumberRange kPositiveSeconds{0, 600, false};

// Keys that are absent keep the base unit's values; a fill or error of the wrong type throws and
// load() falls back to the defaults.
TestAdUnit readUnit(const nlohmann::json& j, TestAdUnit base, const std::string& file, Log* log) {
    takeNumber(j, "delay", base.delay, kDelay, file, log);
    if (j.contains("fill")) base.fill = j.at("fill").get<bool>();
    if (j.contains("error")) base.error = j.at("error").get<std::string>();
    return base;
}

// A placement of the second SDK whose name holds "ewarded" is a rewarded one.
bool rewardedPlacement(const std::string& name) { return name.find("ewarded") != std::string::npos; }

// Has to be held by a shared_ptr, since loading takes a weak one to itself. Flags and strip are
// separate: the strip is built on first need, then switched on and off, and removed on destroy()
// or destruction.
class TestBanner : public BannerView, public std::enable_shared_from_this<TestBanner> {
public:
    TestBanner(TestAdNetwork& net, std::string unit, BannerSize size, AdAnchor anchor)
        : net_(&net), unit_(std::move(unit)), size_(size), anchor_(anchor) {}
    ~TestBanner() override { removeStrip(); }

    void loadAd() override {
        if (destroyed_) return;
        net_->note(unit_);
        const TestAdUnit u = net_->settings().outcome(unit_);
        // A weak pointer, so a pending load does not keep a dropped banner alive; its event then
        // does nothing.
        std::weak_ptr<TestBanner> self = shared_from_this();
        net_->queue(u.delay, [self, u] {
            auto s = self.lock();
            if (!s || s->destroyed_) return;
            // A failed reload touches neither flag, so a strip from an earlier load stays.
            if (!u.fill) {
                if (s->events.failedToLoad) s->events.failedToLoad(u.error);
                return;
            }
            s->loaded_ = true;
            s->visible_ = true;  // a loaded banner presents itself
            s->syncStrip();
            fire(s->events.loaded);
        });
    }
    void show() override {
        visible_ = true;
        syncStrip();
    }
    void hide() override {
        // Before the load arrives only the flag changes, and the load then sets it to visible
        // again.
        visible_ = false;
        syncStrip();
    }
    void destroy() override {
        destroyed_ = true;
        visible_ = false;
        removeStrip();
    }
    bool isVisible() const override { return loaded_ && visible_ && !destroyed_; }

private:
    bool topStrip() const { return anchor_ == AdAnchor::TopLeft && size_ != BannerSize::MediumRectangle; }
    void syncStrip() {
        if (destroyed_ || !loaded_) return;
        if (!strip_.get() && visible_)
            strip_ = &buildTestBanner(net_->runtime(), "Test banner " + unit_, anchor_ == AdAnchor::TopLeft,
                                      size_ == BannerSize::MediumRectangle);
        if (GameObject* o = strip_.get()) o->setActive(visible_);
        takeTopStrip(visible_);
    }
    void removeStrip() {
        // The network and its runtime are there only while the strip is: a banner the
        // ad layer's statics hold can outlive both.
        GameObject* o = strip_.get();
        if (!o) return;
        // Gives the space back even when the object has already been destroyed, which is then not
        // destroyed again.
        takeTopStrip(false);
        if (!o->isDestroyed()) net_->runtime().destroy(*o);
        strip_.reset();
    }
    // A shown top banner takes its strip of the screen; the HUD and menu rows move below.
    void takeTopStrip(bool shown) {
        // The inset is written only when this banner's own hold changes, so hiding one that holds
        // nothing does not clear the space another has taken.
        if (!topStrip() || shown == holdsStrip_) return;
        holdsStrip_ = shown;
        net_->runtime().screenInsets.top = shown ? kTopBannerHeight : 0;
    }
    TestAdNetwork* net_;
    std::string unit_;
    BannerSize size_;
    AdAnchor anchor_;
    bool loaded_ = false, visible_ = false, destroyed_ = false, holdsStrip_ = false;
    Ref<GameObject> strip_;
};

// One load, one show: loading_ drops repeated requests, show() spends loaded_, and shown_ bars a
// second show even after another load. After destroy() its events stay silent.
class TestFullScreen : public FullScreenAd, public std::enable_shared_from_this<TestFullScreen> {
public:
    enum class Kind { Interstitial, Rewarded, RewardedInterstitial };
    TestFullScreen(TestAdNetwork& net, std::string unit, Kind kind) : net_(&net), unit_(std::move(unit)), kind_(kind) {}

    void loadAd() override { startLoad({}); }
    void startLoad(std::function<void(std::shared_ptr<FullScreenAd>, const std::string&)> done) {
        if (destroyed_ || loading_) return;
        loading_ = true;
        net_->note(unit_);
        const TestAdUnit u = net_->settings().outcome(unit_);
        std::weak_ptr<TestFullScreen> self = shared_from_this();
        net_->queue(u.delay, [self, u, done] {
            auto s = self.lock();
            if (!s || s->destroyed_) return;
            s->loading_ = false;
            if (u.fill) {
                s->loaded_ = true;
                // The ad is handed over before its loaded event, so a listener attached in done
                // still receives it.
                if (done) done(s, "");
                fire(s->events.loaded);
            } else {
                if (done) done(nullptr, u.error);
                if (s->events.failedToLoad) s->events.failedToLoad(u.error);
            }
        });
    }
    bool isLoaded() const override { return loaded_ && !destroyed_; }
    void show() override {
        if (!isLoaded() || shown_) return;
        const bool rewarded = kind_ != Kind::Interstitial;
        std::weak_ptr<TestFullScreen> self = shared_from_this();
        const bool opened = net_->openCreative("Test ad " + unit_, rewarded, [self, rewarded](bool viewed) {
            auto s = self.lock();
            if (!s || s->destroyed_) return;
            // The reward comes before the closed event and at most once.
            if (rewarded && viewed && !s->paid_) {
                s->paid_ = true;
                fire(s->events.userEarnedReward);
            }
            fire(s->events.closed);
        });
        // The ad stays loaded after a refusal, so it can be shown later. The failure is queued so
        // that the caller never gets it from within show().
        if (!opened) {
            net_->queue(0, [self] {
                if (auto s = self.lock(); s && !s->destroyed_) fire(s->events.failedToPresent);
            });
            return;
        }
        shown_ = true;
        loaded_ = false;
        net_->queue(0, [self] {
            if (auto s = self.lock(); s && !s->destroyed_) fire(s->events.opening);
        });
    }
    void destroy() override { destroyed_ = true; }

private:
    TestAdNetwork* net_;
    std::string unit_;
    Kind kind_;
    bool loading_ = false, loaded_ = false, shown_ = false, destroyed_ = false, paid_ = false;
};

}  // namespace

const TestAdUnit& TestAdNetworkSettings::unit(const std::string& id) const {
    auto it = units.find(id);
    return it == units.end() ? defaults : it->second;
}

TestAdUnit TestAdNetworkSettings::outcome(const std::string& id) const {
    TestAdUnit u = unit(id);
    // A delay past the time-out turns into a failure at the time-out, whatever fill says: delay 40
    // with a limit of 30 fails after 30.
    if (u.delay > loadTimeoutSeconds) u = {loadTimeoutSeconds, false, "Request timed out"};
    return u;
}

TestAdNetworkSettings TestAdNetworkSettings::load(const std::filesystem::path& file, Log* log) {
    TestAdNetworkSettings s;
    std::ifstream in(file);
    if (!in) return s;
    try {
        const nlohmann::json j = json_text::parse(std::string(std::istreambuf_iterator<char>(in), {}));
        TestAdNetworkSettings read;
        const std::string name = "test ad network settings " + file.string();
        // Read before the units, because each of them starts from these defaults.
        if (j.contains("default")) read.defaults = readUnit(j.at("default"), read.defaults, name, log);
        if (j.contains("units"))
            for (const auto& [id, unit] : j.at("units").items())
                read.units[id] = readUnit(unit, read.defaults, name + " unit " + id, log);
        takeNumber(j, "show_seconds", read.showSeconds, kPositiveSeconds, name, log);
        takeNumber(j, "reward_seconds", read.rewardSeconds, kDelay, name, log);
        takeNumber(j, "load_timeout_seconds", read.loadTimeoutSeconds, kPositiveSeconds, name, log);
        // Reached only when nothing threw, so a damaged file does not leave half its values
        // behind.
        s = read;
    } catch (const std::exception& e) {
        if (log) log->write("test ad network settings " + file.string() + " unreadable, defaults used: " + e.what());
    }
    return s;
}

TestAdNetwork::TestAdNetwork(Runtime& rt, TestAdNetworkSettings settings, bool headless)
    : rt_(rt), settings_(std::move(settings)), headless_(headless) {}

TestAdNetwork::~TestAdNetwork() = default;

void TestAdNetwork::initialize(std::function<void()> done) { queue(0, std::move(done)); }

std::shared_ptr<BannerView> TestAdNetwork::createBanner(const std::string& unitId, BannerSize size, AdAnchor anchor) {
    return std::make_shared<TestBanner>(*this, unitId, size, anchor);
}

std::shared_ptr<FullScreenAd> TestAdNetwork::createInterstitial(const std::string& unitId) {
    return std::make_shared<TestFullScreen>(*this, unitId, TestFullScreen::Kind::Interstitial);
}

std::shared_ptr<FullScreenAd> TestAdNetwork::createRewarded(const std::string& unitId) {
    return std::make_shared<TestFullScreen>(*this, unitId, TestFullScreen::Kind::Rewarded);
}

void TestAdNetwork::loadRewardedInterstitial(const std::string& unitId,
                                             std::function<void(std::shared_ptr<FullScreenAd>, const std::string&)> done) {
    auto ad = std::make_shared<TestFullScreen>(*this, unitId, TestFullScreen::Kind::RewardedInterstitial);
    // Nobody holds the ad until it is handed over: the pending load keeps it.
    ad->startLoad([ad, done](std::shared_ptr<FullScreenAd> loaded, const std::string& error) {
        if (done) done(std::move(loaded), error);
    });
}

void TestAdNetwork::initialize(const std::string& gameId, bool, std::function<void()> complete,
                               std::function<void(const std::string&, const std::string&)> failed) {
    queue(0, [this, gameId, complete, failed] {
        if (gameId.empty()) {
            if (failed) failed("INVALID_ARGUMENT", "no game id");
            return;
        }
        initialized_ = true;
        fire(complete);
    });
}

void TestAdNetwork::load(const std::string& placement, PlacementLoadListener listener) {
    note(placement);
    const TestAdUnit u = settings_.outcome(placement);
    queue(u.delay, [this, placement, listener, u] {
        // Written when the answer arrives, so a later failed load also takes back an earlier ready
        // state.
        placementLoaded_[placement] = u.fill;
        if (u.fill) {
            if (listener.loaded) listener.loaded(placement);
        } else if (listener.failed) {
            listener.failed(placement, "NO_FILL", u.error);
        }
    });
}

void TestAdNetwork::show(const std::string& placement, PlacementShowListener listener) {
    auto notReady = [this, placement, listener](const std::string& why) {
        queue(0, [placement, listener, why] {
            if (listener.failed) listener.failed(placement, "NOT_READY", why);
        });
    };
    if (!placementLoaded_[placement]) return notReady("placement " + placement + " is not ready");
    const bool rewarded = rewardedPlacement(placement);
    const bool opened = openCreative("Test ad " + placement, rewarded, [this, placement, listener](bool viewed) {
        queue(0, [placement, listener, viewed] {
            // Unrewarded placements arrive here as viewed even when closed at once, so they report
            // Completed; a rewarded one cut short, or a creative lost without its close, reports
            // Skipped.
            if (listener.completed) listener.completed(placement, viewed ? ShowCompletion::Completed : ShowCompletion::Skipped);
        });
    });
    if (!opened) return notReady("another ad is on screen");
    // One load pays for one show; the next needs a new load().
    placementLoaded_[placement] = false;
    queue(0, [placement, listener] {
        if (listener.started) listener.started(placement);
    });
}

void TestAdNetwork::queue(double delay, std::function<void()> event) {
    // The frame is stamped beside the due time so that dispatchEvents() can hold back anything
    // queued in the same frame.
    if (event) pending_.push_back({rt_.time().realtime + delay, rt_.time().frameCount, std::move(event)});
}

void TestAdNetwork::dispatchEvents() {
    const double now = rt_.time().realtime;
    const long long frame = rt_.time().frameCount;
    // Due events leave pending_ before they run, because a callback may queue more and so change
    // the vector. An event queued with delay 0 on frame 10 waits for frame 11, and the 1e-9
    // absorbs rounding in the sums.
    std::vector<std::function<void()>> due;
    std::erase_if(pending_, [&](Pending& p) {
        if (p.frame >= frame || p.due > now + 1e-9) return false;
        due.push_back(std::move(p.fire));
        return true;
    });
    for (auto& f : due) f();
}

bool TestAdNetwork::creativeOnScreen() const { return creativeOpen_; }

bool TestAdNetwork::openCreative(const std::string& label, bool rewarded, std::function<void(bool)> closed) {
    if (creativeOpen_) {
        // A creative that went without its close (its scene torn down) frees the screen.
        if (creativeObject_.alive()) return false;
        // Runs the lost creative's callback with viewed false and restores time and sound before
        // they are saved again below; otherwise the pause itself would be saved.
        creativeClosed(false);
    }
    ++shown_;
    creativeOpen_ = true;
    onCreativeClosed_ = std::move(closed);
    savedTimeScale_ = rt_.timeScale();
    savedListenerPaused_ = rt_.audioSettings.listenerPaused;
    rt_.setTimeScale(0);
    // Read after the network's own setTimeScale(0), so a difference at close means something else
    // has set the scale since.
    pausedAtSet_ = rt_.timeScaleSets();
    rt_.audioSettings.listenerPaused = true;
    creativeObject_ = &buildTestAdScreen(rt_, *this, label, rewarded, settings_.rewardSeconds,
                                         headless_ ? settings_.showSeconds : 0);
    return true;
}

void TestAdNetwork::closeCreative() {
    // Closing through the screen releases the input and comes back to creativeClosed() with the
    // screen's own viewed state.
    if (GameObject* o = creativeObject_.get())
        if (auto* screen = o->getComponent<TestAdScreen>()) screen->close();
}

void TestAdNetwork::creativeClosed(bool viewed) {
    if (!creativeOpen_) return;
    creativeOpen_ = false;
    creativeObject_.reset();
    // The game may have set its own time scale behind the ad (a result panel that
    // opened with it): that one stands.
    if (rt_.timeScaleSets() == pausedAtSet_) rt_.setTimeScale(savedTimeScale_);
    rt_.audioSettings.listenerPaused = savedListenerPaused_;
    // The state above is cleared before the callback runs, so the callback may open the next
    // creative; moving it out first keeps the new one's callback from being wiped.
    auto closed = std::move(onCreativeClosed_);
    onCreativeClosed_ = nullptr;
    if (closed) closed(viewed);
}

}  // namespace orrin
