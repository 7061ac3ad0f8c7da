// How one configuration file sets the ad settings: the flag rules, the three
// attribute groups by stage, the order lists and the house-ad lists.
#include "ads/ads_fixture.h"
#include "ads/house_ad_entry.h"
#include "ads/main_ads_manager_controller.h"
#include "ads/reader_xml_controller.h"

namespace orrin::test {
namespace {

// Feeds attribute text straight to a reader, with no files or web requests. The results land
// partly in fields of that reader and partly in static state (AdIDs and the order handler), so a
// second apply in the same test starts from what the first one left.
class AdValuesTest : public AdsTest {
protected:
    ReaderXMLController& reader(XMLType stage) {
        // The stage has to be set before applyElement runs, because it decides which attribute
        // groups the reader takes.
        auto& r = rt.createDetached<ReaderXMLController>();
        r.type_xml = stage;
        return r;
    }
    void apply(ReaderXMLController& r, const std::string& attributes) {
        // The attributes go in as raw XML text, so values must come with their quotes. Only the
        // first child of the root is applied.
        r.applyElement(xml.parse("<r><ADDIDs " + attributes + "/></r>").children.at(0));
    }
    std::vector<std::string> order(int kind) { return ReaderXMLController::adorderhandler.names(kind); }
};

// The rules differ in what they make of unrecognised text. In this table tRule is true only for
// "true" and "TRUE", while fRule is false only for "false" and "off". So "yes", "no" and an empty
// value all give false under the first rule and true under the second.
TEST_F(AdValuesTest, FlagRules) {
    struct Case {
        const char* value;
        bool t, f;
    };
    for (const Case& c : std::vector<Case>{{"true", true, true},
                                            {"false", false, false},
                                            {"off", false, false},
                                            {"yes", false, true},
                                            {"TRUE", true, true},
                                            {"", false, true},
                                            {"no", false, true}}) {
        EXPECT_EQ(ReaderXMLController::tRule(c.value), c.t) << c.value;
        EXPECT_EQ(ReaderXMLController::fRule(c.value), c.f) << c.value;
    }
}

TEST_F(AdValuesTest, StageGroups) {
    struct Case {
        XMLType stage;
        bool idsApplied, flagsApplied, ordersApplied;
    };
    // One file with something from each group: two ids (AdmbBan_ID, AO_N), two flags
    // (CheckFull_Pause, CheckBanner) and one order list.
    const std::string file =
        R"(AdmbBan_ID="own" CheckFull_Pause="true" CheckBanner="off" Inster_StartAdOrder="myinster,admob" AO_N="pub")";
    // The global row expects no orders because this file has no CheckAdmb, which a game-level file
    // needs before its orders count.
    for (const Case& c : std::vector<Case>{{XMLType::local, true, true, true},
                                            {XMLType::Acount, false, false, true},
                                            {XMLType::Global, true, true, false}}) {
        // Without this reset the account row would still see "own" and "pub" from the local row
        // before it.
        ads::resetRunState();
        auto& r = reader(c.stage);
        apply(r, file);
        const int stage = static_cast<int>(c.stage);
        EXPECT_EQ(AdIDs::Admobbanner, c.idsApplied ? "own" : "") << stage;
        EXPECT_EQ(AdIDs::Account_Name, c.idsApplied ? "pub" : "") << stage;
        EXPECT_EQ(AdIDs::checkFull_Pause, c.flagsApplied) << stage;
        // This flag starts as true and the file says "off", the reverse of checkFull_Pause.
        // Together the two show that a value is taken from either starting point, and that the
        // account stage leaves both alone.
        EXPECT_EQ(AdIDs::checkbanner, !c.flagsApplied) << stage;
        EXPECT_EQ(order(0), c.ordersApplied ? std::vector<std::string>({"myinster", "admob"}) : std::vector<std::string>{})
            << stage;
    }
}

TEST_F(AdValuesTest, LaterFilesResetIdsAndEntriesButKeepFlags) {
    auto& r = reader(XMLType::local);
    apply(r, R"(AdmbBan_ID="own" CheckFull_Pause="true" PakgeA="https://x.example/a/com.one.png" GO_UR="https://g")");
    EXPECT_EQ(AdIDs::Admobbanner, "own");
    EXPECT_EQ(r.Game_UR, "https://g");
    // Reusing the reader with a new stage is how one run moves from file to file, so whatever the
    // first file left in the reader's own fields is still there when the second is applied.
    r.type_xml = XMLType::Global;
    apply(r, R"(CheckBanner="true")");
    EXPECT_EQ(AdIDs::Admobbanner, builtin_ids::kBanner[0]) << "an omitted id returns to its built-in value";
    EXPECT_TRUE(AdIDs::checkFull_Pause) << "an omitted flag keeps its value";
    EXPECT_EQ(r.ICON_AdA, "");
    EXPECT_EQ(r.Game_UR, "");
    EXPECT_EQ(AdIDs::UnityId, builtin_ids::kGameId);
}

TEST_F(AdValuesTest, GameFileReplacesOrdersOnlyWithCheckAdmb) {
    auto& r = reader(XMLType::local);
    // The order list checked below comes from the built-in defaults, as this file names no order.
    apply(r, R"(CheckAdmb="true")");
    EXPECT_FALSE(r.checkAdmob) << "the local file never allows it";
    EXPECT_EQ(order(2), (std::vector<std::string>{"unity", "fb", "applovin", "irns", "adcolony"}));
    r.type_xml = XMLType::Global;
    // The file offers a one-name list but lacks CheckAdmb, so the five names from before must
    // remain.
    apply(r, R"(Inster_ExitAdOrder="admob")");
    EXPECT_EQ(order(2).size(), 5u);
    // The list is cut at commas only: names are not trimmed and empty ones are kept. "admob,
    // unityad,,x" therefore gives four entries, the second with a leading space and the third
    // empty, and later positions do not shift.
    apply(r, R"(CheckAdmb="true" Inster_ExitAdOrder="admob, unityad,,x")");
    EXPECT_EQ(order(2), (std::vector<std::string>{"admob", " unityad", "", "x"}));
    EXPECT_EQ(order(0), (std::vector<std::string>{"admob", "unity", "fb", "adcolony"})) << "game-level default";
    // A key with a space names no network: the walk passes it by.
    auto& m = rt.createDetached<MainAdsManagerController>();
    EXPECT_EQ(m.get_NetworkName(2, 1), " unityad");
    // Position 9 lies past the four entries. The answer is the text "null", not an empty string or
    // an error, so callers have to compare with that word.
    EXPECT_EQ(m.get_NetworkName(2, 9), "null");
    EXPECT_EQ(m.get_FPSValue(1), 22);
    EXPECT_EQ(m.get_FPSValue(7), 18);
}

TEST_F(AdValuesTest, TwoElementsInOneFileTheSecondWins) {
    auto& r = reader(XMLType::local);
    // Each element is applied in full, in document order, and they are not merged. The second one
    // has no AdmbRec_ID, so the "r" from the first is lost and the built-in rectangle id returns.
    for (const XmlElement& e : xml.parse(R"(<r><ADDIDs AdmbBan_ID="a" AdmbRec_ID="r"/><ADDIDs AdmbBan_ID="b"/></r>)").children)
        r.applyElement(e);
    EXPECT_EQ(AdIDs::Admobbanner, "b");
    EXPECT_EQ(AdIDs::AdmobRec, builtin_ids::kRectangle[0]);
}

TEST_F(AdValuesTest, HouseAdListsByStageSkipInstalledAndUnsafeEntries) {
    device.installed = {"com.installed.app"};
    auto& r = reader(XMLType::local);
    // Each PakgeX entry tests one reason to drop it: A is good, B is installed, C has a semicolon
    // in its name, D is not a web address and E has no slash. Both FUL entries are good, yet A
    // goes to the icon list and B to the full-screen list, so the prefix alone does not tell where
    // an entry ends up.
    const std::string entries =
        R"(PakgeA="https://p.example/i/com.one.png" PakgeB="https://p.example/i/com.installed.app.png" )"
        R"(PakgeC="https://p.example/i/bad;name.png" PakgeD="file:///etc/com.two.png" PakgeE="no-slash.png" )"
        R"(FULAdA="https://p.example/f/com.three.jpg" FULAdB="https://dl.example/s/com.four.png?dl=1" )";
    apply(r, entries + R"(CheckAdIcon="true")");
    EXPECT_FALSE(AdIDs::checkAdIcon) << "the local file turns house ads off";
    EXPECT_TRUE(AdIDs::Iconlist.empty());
    r.type_xml = XMLType::Acount;
    apply(r, entries + R"(CheckAdIcon="true")");
    EXPECT_TRUE(AdIDs::checkAdIcon);
    EXPECT_EQ(AdIDs::Iconlist, (std::vector<std::string>{"https://p.example/i/com.one.png", "https://p.example/f/com.three.jpg"}));
    EXPECT_EQ(AdIDs::FullInst_list, (std::vector<std::string>{"https://dl.example/s/com.four.png?dl=1"}));
    apply(r, entries + R"(CheckAdIcon="no")");
    EXPECT_TRUE(AdIDs::checkAdIcon) << "no in the account-level file changes nothing";
    r.type_xml = XMLType::Global;
    apply(r, entries + R"(CheckAdIcon="no")");
    EXPECT_FALSE(AdIDs::checkAdIcon);
    EXPECT_TRUE(AdIDs::Iconlist.empty());
    // The size is still one after the same entries were applied three times since the account
    // stage, so repeated files do not pile up duplicates.
    EXPECT_EQ(AdIDs::FullInst_list.size(), 1u) << "only the icon list empties";
}

TEST_F(AdValuesTest, EntryNamesAndLinks) {
    using namespace house_ads;
    // The name is what lies between the last slash and the last dot after it, so a query behind
    // the extension falls away too. With no slash, or no dot after the last slash, the result is
    // empty, even if the host has dots.
    EXPECT_EQ(Get_package("https://a.example/x/com.game.one.png", "."), "com.game.one");
    EXPECT_EQ(Get_package("https://a.example/x/com.game.one.png?v=2", "."), "com.game.one");
    EXPECT_EQ(Get_package("no slash.png", "."), "");
    EXPECT_EQ(Get_package("https://a.example/x/noext", "."), "");
    // A plain entry yields its folder, where the picture is fetched, but an entry with a query is
    // returned whole.
    EXPECT_EQ(Get_link("https://a.example/x/com.game.one.png"), "https://a.example/x");
    EXPECT_EQ(Get_link("https://a.example/s/com.game.png?dl=1"), "https://a.example/s/com.game.png?dl=1");
    EXPECT_EQ(Get_link("plain"), "");
    EXPECT_TRUE(isSafePackageName("com.game_one.App2"));
    for (const char* bad : {"", "../etc", "a/b", "a b", "a%2f", "x;y"}) EXPECT_FALSE(isSafePackageName(bad)) << bad;
}

}  // namespace
}  // namespace orrin::test
