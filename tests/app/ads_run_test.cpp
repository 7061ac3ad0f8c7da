// The ad layer in a game run: the dump's "ads" object and the platform and network
// options.
#include <gtest/gtest.h>

#include "app_harness.h"

namespace orrin::test {
namespace {

TEST(AppAds, DumpCarriesTheAdSettingsOrdersAndCallerState) {
    AppHarness app;
    const AppResult r = app.run({"--frames", "3", "--dump", app.path("d.json"), "--network", "unreachable"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto ads = app.readJson("d.json")["ads"];
    for (const char* key : {"Admobbanner", "AdmobInter4", "UnityId", "Account_Name", "icon_linkKey", "checkbanner",
                            "is_ParsingDone", "Ads_Off", "Check_AB", "Iconlist", "FullInst_list"})
        EXPECT_TRUE(ads.contains(key)) << key;
    EXPECT_EQ(ads["orders"].size(), 6u);
    EXPECT_EQ(ads["caller"], false);
    EXPECT_EQ(ads["reader"], false);
    EXPECT_EQ(ads["Check_AB"], true);
}

TEST(AppAds, PlatformAndNetworkOptions) {
    AppHarness app;
    EXPECT_EQ(app.run({"--frames", "1", "--platform", "desktop", "--network", "reachable"}).code, 0);
    EXPECT_EQ(app.run({"--frames", "1", "--platform", "ios"}).code, 2);
    EXPECT_EQ(app.run({"--frames", "1", "--network", "maybe"}).code, 2);
    const AppResult missing = app.run({"--frames", "1", "--packaged-dir", app.path("nowhere")});
    EXPECT_EQ(missing.code, 0) << "a missing packaged folder leaves the defaults";
}

}  // namespace
}  // namespace orrin::test
