#pragma once
// The test network's creatives on screen: a banner strip and a full-screen test ad
// with a close button (Escape too) and, for rewarded formats, a countdown.
#include <functional>
#include <string>

#include "platform/component.h"
#include "platform/ui.h"

namespace orrin {

class TestAdNetwork;

// The top banner strip, in reference pixels.
inline constexpr float kTopBannerHeight = 50;

class TestAdScreen : public Component {
public:
    TestAdNetwork* network = nullptr;
    bool rewarded = false;
    double rewardSeconds = 2;
    double closeAfter = 0;  // above 0: closes itself (headless)
    Ref<Text> countdown;

    TestAdScreen();
    void update() override;
    void close();

private:
    double opened_ = -1;
    bool viewed_ = false;
    bool closed_ = false;
};

// Builds the full-screen creative's objects (kept across scene loads); it holds the
// input until it closes.
GameObject& buildTestAdScreen(Runtime& rt, TestAdNetwork& network, const std::string& label, bool rewarded,
                              double rewardSeconds, double closeAfter);
// A strip at the top or bottom of the screen, hidden until shown.
GameObject& buildTestBanner(Runtime& rt, const std::string& label, bool top, bool rectangle);

}  // namespace orrin
