// How one configuration file sets the ad settings: the flag rules, the three
// attribute groups by stage, the order lists and the house-ad lists.
#include "ads/ads_fixture.h"
#include "ads/house_ad_entry.h"
#include "ads/main_ads_manager_controller.h"
#include "ads/reader_xml_controller.h"

namespace orrin::test {
namespace {

// Feeds attribute strings through the XML parser into a ReaderXMLController at a chosen stage,
// then reads back what it set. Most results land in static AdIDs fields and a static order table,
// which outlive the reader. Tests that loop over files therefore call ads::resetRunState() before
// each one, while tests about what carries over keep a single reader and change its type_xml
// between files.
class AdValuesTest : public AdsTest {
protected:
    // The stage must be set before apply(), because it decides which attribute groups take effect.
    // Every call makes a new detached reader, so its own fields start at their defaults.
    ReaderXMLController& reader(XMLType stage) {
        auto& r = rt.createDetached<ReaderXMLController>();
        r.type_xml = stage;
        return r;
    }
    // Wraps the attributes in a root with one ADDIDs child. at(0) throws if the parser returns no
    // child, so a broken attribute string fails the test instead of applying nothing.
    void apply(ReaderXMLController& r, const std::string& attributes) {
        r.applyElement(xml.parse("<r><ADDIDs " + attributes + "/></r>").children.at(0));
    }
    // Reads the static table, so it shows the latest lists whichever reader set them. Kind 0 is
    // filled by Inster_StartAdOrder and kind 2 by Inster_ExitAdOrder.
    std::vector<std::string> order(int kind) { return ReaderXMLController::adorderhandler.names(kind); }
};

// The t-rule holds when the value contains a t, the f-rule when it contains no f, both in either
// case. An empty value is therefore false under the first and true under the second, and "soft",
// with both letters, is the reverse.
TEST_F(AdValuesTest, FlagRules) {
    struct Case {
        const char* value;
        bool t, f;
    };
    for (const Case& c : std::vector<Case>{{"true", true, true},
                                            {"false", false, false},
                                            {"off", false, false},
                                            {"yes", false, true},
                                            {"soft", true, false},
                                            {"TRUE", true, true},
                                            {"", false, true},
                                            {"no", false, true}}) {
        EXPECT_EQ(ReaderXMLController::tRule(c.value), c.t) << c.value;
        EXPECT_EQ(ReaderXMLController::fRule(c.value), c.f) << c.value;
    }
}

// Which rule each flag attribute follows, on the values where the two rules part:
// "yes" (no t, no f: t-rule false, f-rule true) and "soft" (both letters: t-rule true,
// f-rule false); "TRUE" and "Off" read alike under both. Each target starts opposite
// to its expected value, so an attribute that is not applied fails too.
TEST_F(AdValuesTest, EachFlagFollowsItsOwnRule) {
    struct Flag {
        const char* attribute;
        bool* target;    // nullptr: the reader's own checkAdmob
        bool yes, soft;  // expected for "yes" and "soft"
    };
    // A row with false, true follows the t-rule and a row with true, false the f-rule; CheckBanner
    // and CheckB_Banner are the two f-rule flags.
    const std::vector<Flag> flags{
        {"CheckFull_Exit", &AdIDs::checkFull_Exit, false, true},
        {"CheckFull_Pause", &AdIDs::checkFull_Pause, false, true},
        {"CheckFull_LevelMain", &AdIDs::checkFull_LevelMain, false, true},
        {"CheckFull_SFail", &AdIDs::checkFull_SuccessFail, false, true},
        {"CheckTwo_Banner", &AdIDs::checkinter_connect, false, true},
        {"CheckBanner", &AdIDs::checkbanner, true, false},
        {"CheckB_Banner", &AdIDs::checkbig_banner, true, false},
        {"CheckAdmb", nullptr, false, true},
    };
    struct Value {
        const char* text;
        // A pointer to member picks the column of the Flag row to compare with, so one list of
        // values serves every flag.
        bool Flag::*expected;  // nullptr: both rules agree on `both`
        bool both;
    };
    for (const Value& v : {Value{"yes", &Flag::yes, false}, Value{"soft", &Flag::soft, false},
                           Value{"TRUE", nullptr, true}, Value{"Off", nullptr, false}}) {
        for (const Flag& f : flags) {
            // The reset must come before the target is preset below, or it could overwrite the
            // opposite starting value.
            ads::resetRunState();
            auto& r = reader(XMLType::Global);  // the stage where every one of them applies
            // For CheckBanner="yes" the pointer selects Flag::yes, which is true; for
            // CheckBanner="TRUE" it is null and `both` gives true.
            const bool expected = v.expected ? f.*v.expected : v.both;
            // CheckAdmb sets a field of the reader, not a static, so its target can be bound only
            // once this round's reader exists.
            bool& target = f.target ? *f.target : r.checkAdmob;
            target = !expected;
            apply(r, std::string(f.attribute) + "=\"" + v.text + "\"");
            EXPECT_EQ(target, expected) << f.attribute << "=\"" << v.text << '"';
        }
    }
}

TEST_F(AdValuesTest, StageGroups) {
    struct Case {
        XMLType stage;
        bool idsApplied, flagsApplied, ordersApplied;
    };
    const std::string file =
        R"(AdmbBan_ID="own" CheckFull_Pause="true" CheckBanner="off" Inster_StartAdOrder="myinster,admob" AO_N="pub")";
    // The Global row expects no orders because the file carries no CheckAdmb, without which the
    // game-level file may not replace them.
    for (const Case& c : std::vector<Case>{{XMLType::local, true, true, true},
                                            {XMLType::Acount, false, false, true},
                                            {XMLType::Global, true, true, false}}) {
        ads::resetRunState();
        auto& r = reader(c.stage);
        apply(r, file);
        // A scoped enum has no stream output of its own, so the number serves as the failure
        // label.
        const int stage = static_cast<int>(c.stage);
        EXPECT_EQ(AdIDs::Admobbanner, c.idsApplied ? "own" : "") << stage;
        EXPECT_EQ(AdIDs::Account_Name, c.idsApplied ? "pub" : "") << stage;
        EXPECT_EQ(AdIDs::checkFull_Pause, c.flagsApplied) << stage;
        // The two flags start from opposite defaults, pause off and banner on, and the file flips
        // both. A stage that ignores flags must leave the banner true.
        EXPECT_EQ(AdIDs::checkbanner, !c.flagsApplied) << stage;
        EXPECT_EQ(order(0), c.ordersApplied ? std::vector<std::string>({"myinster", "admob"}) : std::vector<std::string>{})
            << stage;
    }
}

TEST_F(AdValuesTest, LaterFilesResetIdsAndEntriesButKeepFlags) {
    // One reader and no reset between the two files: what survives the second file is the point of
    // the test.
    auto& r = reader(XMLType::local);
    apply(r, R"(AdmbBan_ID="own" CheckFull_Pause="true" PakgeA="https://x.example/a/com.one.png" GO_UR="https://g")");
    EXPECT_EQ(AdIDs::Admobbanner, "own");
    EXPECT_EQ(r.Game_UR, "https://g");
    r.type_xml = XMLType::Global;
    apply(r, R"(CheckBanner="true")");
    EXPECT_EQ(AdIDs::Admobbanner, builtin_ids::kBanner[0]) << "an omitted id returns to its built-in value";
    EXPECT_TRUE(AdIDs::checkFull_Pause) << "an omitted flag keeps its value";
    // Unlike ids, house-ad entries and addresses have no built-in value to return to here;
    // omitted, they become empty.
    EXPECT_EQ(r.ICON_AdA, "");
    EXPECT_EQ(r.Game_UR, "");
    EXPECT_EQ(AdIDs::UnityId, builtin_ids::kGameId);
}

TEST_F(AdValuesTest, GameFileReplacesOrdersOnlyWithCheckAdmb) {
    auto& r = reader(XMLType::local);
    apply(r, R"(CheckAdmb="true")");
    EXPECT_FALSE(r.checkAdmob) << "the local file never allows it";
    // The file names no exit order, so kind 2 holds the local stage's default list.
    EXPECT_EQ(order(2), (std::vector<std::string>{"unity", "fb", "applovin", "irns", "adcolony"}));
    r.type_xml = XMLType::Global;
    apply(r, R"(Inster_ExitAdOrder="admob")");
    // Still the five local names: without CheckAdmb the single "admob" of this file is ignored.
    EXPECT_EQ(order(2).size(), 5u);
    apply(r, R"(CheckAdmb="true" Inster_ExitAdOrder="admob, unityad,,x")");
    // The list is split at commas and nothing else: the space before "unityad" stays and the
    // doubled comma leaves an empty entry, giving four names.
    EXPECT_EQ(order(2), (std::vector<std::string>{"admob", " unityad", "", "x"}));
    EXPECT_EQ(order(0), (std::vector<std::string>{"admob", "unity", "fb", "adcolony"})) << "game-level default";
    // A key with a space names no network: the walk passes it by.
    auto& m = rt.createDetached<MainAdsManagerController>();
    EXPECT_EQ(m.get_NetworkName(2, 1), " unityad");
    // Position 9 is past the four entries and yields the text "null", not an empty string.
    EXPECT_EQ(m.get_NetworkName(2, 9), "null");
    EXPECT_EQ(m.get_FPSValue(1), 22);
    EXPECT_EQ(m.get_FPSValue(7), 18);
}

TEST_F(AdValuesTest, TwoElementsInOneFileTheSecondWins) {
    auto& r = reader(XMLType::local);
    for (const XmlElement& e : xml.parse(R"(<r><ADDIDs AdmbBan_ID="a" AdmbRec_ID="r"/><ADDIDs AdmbBan_ID="b"/></r>)").children)
        r.applyElement(e);
    EXPECT_EQ(AdIDs::Admobbanner, "b");
    // The elements are not merged. The second omits AdmbRec_ID, so the "r" set by the first goes
    // back to the built-in id.
    EXPECT_EQ(AdIDs::AdmobRec, builtin_ids::kRectangle[0]);
}

TEST_F(AdValuesTest, HouseAdListsByStageSkipInstalledAndUnsafeEntries) {
    // Must be set before a file is applied, since installed packages are left out while the lists
    // are built.
    device.installed = {"com.installed.app"};
    auto& r = reader(XMLType::local);
    // Of the five PakgeX entries only the first may pass: B is installed, C has a semicolon in its
    // name, D is not a web address and E has no slash. The trailing space keeps the attribute
    // appended later apart.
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
    // FULAdA joins the icon list although its attribute is of the full-screen kind; only FULAdB,
    // which carries a query, reaches FullInst_list.
    EXPECT_EQ(AdIDs::Iconlist, (std::vector<std::string>{"https://p.example/i/com.one.png", "https://p.example/f/com.three.jpg"}));
    EXPECT_EQ(AdIDs::FullInst_list, (std::vector<std::string>{"https://dl.example/s/com.four.png?dl=1"}));
    apply(r, entries + R"(CheckAdIcon="no")");
    EXPECT_TRUE(AdIDs::checkAdIcon) << "no in the account-level file changes nothing";
    r.type_xml = XMLType::Global;
    // The same "no" that the account-level file ignored takes effect at this stage.
    apply(r, entries + R"(CheckAdIcon="no")");
    EXPECT_FALSE(AdIDs::checkAdIcon);
    EXPECT_TRUE(AdIDs::Iconlist.empty());
    // One entry after several passes over the same attributes also shows that repeated files don't
    // pile up duplicates.
    EXPECT_EQ(AdIDs::FullInst_list.size(), 1u) << "only the icon list empties";
}

TEST_F(AdValuesTest, EntryNamesAndLinks) {
    using namespace house_ads;
    // The name runs from the last slash to the last dot, since package names contain dots
    // themselves, and a query is dropped. No slash, or no dot after it, gives an empty name.
    EXPECT_EQ(Get_package("https://a.example/x/com.game.one.png", "."), "com.game.one");
    EXPECT_EQ(Get_package("https://a.example/x/com.game.one.png?v=2", "."), "com.game.one");
    EXPECT_EQ(Get_package("no slash.png", "."), "");
    EXPECT_EQ(Get_package("https://a.example/x/noext", "."), "");
    EXPECT_EQ(Get_link("https://a.example/x/com.game.one.png"), "https://a.example/x");
    // A link with a query is kept whole, while a plain one is cut at its last slash.
    EXPECT_EQ(Get_link("https://a.example/s/com.game.png?dl=1"), "https://a.example/s/com.game.png?dl=1");
    EXPECT_EQ(Get_link("plain"), "");
    EXPECT_TRUE(isSafePackageName("com.game_one.App2"));
    // A leading dot is allowed as long as something other than dots follows.
    EXPECT_TRUE(isSafePackageName(".a"));
    // Names made only of dots are refused along with separators, because "." and ".." mean
    // directories in a path.
    for (const char* bad : {"", ".", "..", "...", "../etc", "a/b", "a b", "a%2f", "x;y"})
        EXPECT_FALSE(isSafePackageName(bad)) << bad;
}

}  // namespace
}  // namespace orrin::test
