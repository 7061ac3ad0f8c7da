#pragma once
// The ad settings of the run and the network order table. Filled by the
// configuration reader from up to three files; read by the whole ad layer; kept for
// the rest of the run (static state of the process).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace orrin {

struct AdIDs {
    static inline std::string Admobbanner, Admobbanner2, Admobbanner3;
    static inline std::string AdmobRec, AdmobRec2, AdmobRec3;
    static inline std::string AdmobInterReward, AdmobInterReward2, AdmobInterReward3;
    static inline std::string AdmobInter, AdmobInter2, AdmobInter3;
    static inline std::string AdmobInter4;
    static inline std::string AdmobVideo;
    static inline std::string UnityId;
    static inline std::string Account_Name;
    static inline std::string icon_linkKey;
    static inline std::string fullinters_linkKey;
    static inline bool checkAdIcon = false;
    static inline bool checkFull_Exit = false;
    static inline bool checkFull_Pause = false;
    static inline bool checkFull_LevelMain = false;
    static inline bool checkFull_SuccessFail = false;
    static inline bool checkbanner = true;
    static inline bool checkbig_banner = true;
    static inline bool checkinter_connect = false;
    static inline bool icon_firstload = false;
    static inline bool fullinters_firstload = false;
    static inline bool icon_iterate = false;
    static inline bool fullinters_iterate = false;
    static inline bool is_ParsingDone = false;
    static inline std::vector<std::string> Iconlist;
    static inline std::vector<std::string> FullInst_list;
    static inline bool Ads_Off = false;
    static inline bool Check_AB = true;
    // The analytics switch the menu screens test; nothing sets it.
    static inline bool checkAnalytics = false;

    // Back to the values at process start (tests start each case from there).
    static void reset();
    // Every text field and every flag by name, in declaration order (the state dump).
    static std::vector<std::pair<const char*, const std::string*>> textFields();
    static std::vector<std::pair<const char*, const bool*>> flagFields();
};

// Built-in ad-unit ids of the test network and the second SDK's game id, used when a
// configuration file leaves an id out.
namespace builtin_ids {
inline constexpr const char* kBanner[3] = {"orrin-test-0000000000000001/1000000001", "orrin-test-0000000000000001/1000000002",
                                           "orrin-test-0000000000000001/1000000003"};
inline constexpr const char* kRectangle[3] = {"orrin-test-0000000000000001/2000000001",
                                              "orrin-test-0000000000000001/2000000002",
                                              "orrin-test-0000000000000001/2000000003"};
inline constexpr const char* kRewardInter[3] = {"orrin-test-0000000000000001/3000000001",
                                                "orrin-test-0000000000000001/3000000002",
                                                "orrin-test-0000000000000001/3000000003"};
inline constexpr const char* kInter[3] = {"orrin-test-0000000000000001/4000000001", "orrin-test-0000000000000001/4000000002",
                                          "orrin-test-0000000000000001/4000000003"};
// The any-interstitial's default is the same unit as the third interstitial id.
inline constexpr const char* kInter4 = "orrin-test-0000000000000001/4000000003";
inline constexpr const char* kVideo = "orrin-test-0000000000000001/5000000001";
inline constexpr const char* kGameId = "7000001";
}  // namespace builtin_ids

struct AdOrderData {
    std::int32_t AdOrder = 0;
    std::string AdOrderName;
    std::int32_t AdNumber = 0;
};

struct AdOrderList {
    std::vector<AdOrderData> ad_list;
};

class AdOrderHandler {
public:
    AdOrderList instance;
    void add_data(std::int32_t order, std::string name, std::int32_t number) {
        instance.ad_list.push_back({order, std::move(name), number});
    }
    // The names of one order kind by position (the state dump, the publisher's tool).
    std::vector<std::string> names(std::int32_t order) const;
};

// The six order kinds: the attribute each is read from and its two defaults.
struct AdOrderKind {
    const char* attribute;
    const char* localDefault;  // the local and account-level files
    const char* gameDefault;   // the game-level file
};
inline constexpr AdOrderKind kAdOrderKinds[6] = {
    {"Inster_StartAdOrder", "admob,unity,applovin,irns,fb,adcolony", "admob,unity,fb,adcolony"},
    {"Inster_GPAdOrder", "fb,unity,admob,applovin,irns,adcolony", "fb,unity,admob,adcolony"},
    {"Inster_ExitAdOrder", "unity,fb,applovin,irns,adcolony", "unity,fb,adcolony"},
    {"Video_AdOrder", "unity,admob,adcolony,applovin,irns", "unity,admob,adcolony,applovin"},
    {"ADPF_AdOrder", "all,all,ap", "all,all,ap"},
    {"FPS_AdOrder", "12,22,27", "12,22,27"},
};

}  // namespace orrin
