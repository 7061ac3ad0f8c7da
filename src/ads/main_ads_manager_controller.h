#pragma once
// The ad mediator: a placement's request walks the network order the configuration
// set for it; the first network with an ad ready shows it, every network passed over
// is asked to load one, and when none can show an interstitial the house full-screen
// ad opens. It relays every earned reward to the reward listeners.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"

namespace orrin {

class MainAdsManagerController : public Component {
public:
    static inline Ref<MainAdsManagerController> instance;
    std::string tempadorder_name;

    MainAdsManagerController();
    void start() override;

    // The reward listeners (videocomplete); called with neither sender nor arguments.
    static int subscribe_videocomplete(std::function<void()> listener);
    static void unsubscribe_videocomplete(int id);
    static void removeall_rewardevent();
    static std::size_t videocomplete_count();

    void show_AD_Inster_NOW(int order);
    void show_AD_Video();
    bool show_AD_NetworkInster(const std::string& key);
    bool show_AD_NetworkVideo(const std::string& key);
    std::string get_NetworkName(int order, int number) const;

    bool show_Admob_Inster();
    bool show_Admob_InsterAny();
    bool show_Admob_Video();
    bool show_Admob_RewardInster();
    bool show_Unity_Inster();
    bool show_Unity_Video();
    bool show_My_Inster();
    bool show_FB_Inster() { return false; }
    bool show_FB_Video() { return false; }
    bool show_IrnS_Inster() { return false; }
    bool show_Irns_Video() { return false; }
    bool show_Applovin_Inster() { return false; }
    bool show_Applovin_Video() { return false; }
    void totalAddnetwork_traverse();
    void last_insterAd(int) { totalAddnetwork_traverse(); }

    void give_Reward();
    void Check_AD_performance(int index);
    std::int32_t get_FPSValue(int index);

private:
    struct Listener {
        int id;
        std::function<void()> call;
    };
    static inline std::vector<Listener> videocomplete;
    static inline int nextListener = 1;
};

}  // namespace orrin
