/*
 * Drives the rifle selection screen through its own methods and checks what it shows and what it
 * stores. A test seeds the stored settings and the static rifle number g_no, calls open() to build
 * a fresh scene from them, then presses buttons by calling the screen's methods. Both the settings
 * and g_no outlive a scene, so a second open() sees what the first one left behind. Waits are real
 * frames of 1/60 s, because the screen's delays run on game time.
 */
#include "screens/orrin_guns_selection.h"

#include <gtest/gtest.h>

#include "content/loaders/rifle_catalog.h"
#include "screens/menu_fixture.h"

namespace orrin {
namespace {

using G = Orrin_Guns_Selection;

// A store whose batch writes fail, as a full disk or a locked file would.
class FailingBatchPrefs : public MemoryPrefs {
public:
    // Refuses the joint write and nothing else: plain setInt still works, so a test can seed coins
    // in this store before the purchase fails.
    bool setIntsTogether(const std::vector<std::pair<std::string, int>>&) override { return false; }
};

class RifleSelectionTest : public testing::MenuFixture {
protected:
    // These pointers are null until open() runs and are filled anew by each call, so a test must
    // open the screen before it reads them.
    G* guns = nullptr;
    std::vector<GameObject*> models, cards;
    GameObject *buy = nullptr, *selectButton = nullptr, *purchased = nullptr, *lowCash = nullptr, *lock = nullptr;
    Text *cash = nullptr, *price = nullptr;

    void open(int modelCount = 10) {
        // A test may open the screen several times; without clearing, the new models would follow
        // the old ones and index n would no longer mean rifle n.
        models.clear();
        cards.clear();
        load(scenes::kRifleSelection, [this, modelCount](Runtime&) {
            guns = &add<G>("Guns");
            guns->Prices = content::riflePrices();
            GameObject& stand = object("GunsPrefebs", nullptr, false);
            guns->GunsPrefebs = Ref<GameObject>(&stand);
            for (int n = 0; n < modelCount; ++n) {
                // Model n and card n go into the test's vectors and the screen's lists in the same
                // pass, which keeps one index valid for all four.
                models.push_back(&object("Model" + std::to_string(n), &stand, false));
                cards.push_back(&object("Card" + std::to_string(n), nullptr, false));
                guns->Gun_Model.emplace_back(models.back());
                guns->Gun_Specification.emplace_back(cards.back());
            }
            // Buy and lock off with select on is already the owned look, so a screen opened on a
            // rifle that is not owned has to flip all three.
            buy = &object("Buy", nullptr, false);
            selectButton = &object("Select");
            purchased = &object("Purchased", nullptr, false);
            lowCash = &object("LowCash", nullptr, false);
            lock = &object("Lock", nullptr, false);
            cash = &add<Text>("Cash");
            price = &add<Text>("CashRequired");
            guns->GunsBuy = Ref<GameObject>(buy);
            guns->Selectbtn = Ref<GameObject>(selectButton);
            guns->PurchasedText = Ref<GameObject>(purchased);
            guns->LowCashText = Ref<GameObject>(lowCash);
            guns->LockImage = Ref<GameObject>(lock);
            guns->cash = Ref<Text>(cash);
            guns->CashRequired = Ref<Text>(price);
        });
        step();
    }
    // Only the model and the card of `n` are shown.
    void expectOnShow(int n) {
        for (std::size_t i = 0; i < models.size(); ++i) {
            EXPECT_EQ(models[i]->activeSelf(), static_cast<int>(i) == n) << "model " << i;
            EXPECT_EQ(cards[i]->activeSelf(), static_cast<int>(i) == n) << "card " << i;
        }
    }
    // Fits rifle 0 and rifles with a price. One that is not for sale shows the lock with neither
    // button, so it needs its own check.
    void expectOwnedLook(bool owned) {
        EXPECT_EQ(buy->activeSelf(), !owned);
        EXPECT_EQ(selectButton->activeSelf(), owned);
        EXPECT_EQ(lock->activeSelf(), !owned);
    }
    // Presses next (or previous) and lets its 0.001 s wait run out.
    void press(void (G::*op)(), int times = 1) {
        // All presses land before a frame runs, so two of them share one frame. The two frames
        // afterwards last about 0.033 s, well past the wait.
        for (int i = 0; i < times; ++i) (guns->*op)();
        step(2);
    }
};

TEST_F(RifleSelectionTest, FirstVisitShowsRifleZeroAndSetsReward) {
    prefs.setInt("Coins", 320);
    open();
    EXPECT_TRUE(rt.find("GunsPrefebs"));
    EXPECT_EQ(prefs.getInt("Reward"), 1);
    EXPECT_EQ(cash->text, "$ 320");
    expectOnShow(0);
    expectOwnedLook(true);
    // Opening again with a reward of 5 in the store shows that the starting value 1 does not
    // overwrite one already there.
    prefs.setInt("Reward", 5);
    open();
    EXPECT_EQ(prefs.getInt("Reward"), 5);
}

TEST_F(RifleSelectionTest, PurchaseNeedsThePriceAndIsStoredWhole) {
    // Rifle 1 costs 500: 499 coins are one short and stay untouched, while exactly 500 buys it and
    // leaves 0. Rifle 3 costs 1500, so 2000 coins leave 500.
    const struct {
        int rifle, coins;
        bool bought;
        int coinsAfter;
    } cases[] = {{1, 499, false, 499}, {1, 500, true, 0}, {5, 2500, true, 0}, {3, 2000, true, 500}};
    for (const auto& c : cases) {
        SCOPED_TRACE("rifle " + std::to_string(c.rifle) + ", " + std::to_string(c.coins) + " coins");
        // Clears coins and bought rifles from the case before. The new balance and g_no must be in
        // place before open(), since the look is checked straight after it.
        prefs.deleteAll();
        prefs.setInt("Coins", c.coins);
        G::g_no = c.rifle;
        open();
        expectOwnedLook(false);
        guns->buy_Guns();
        EXPECT_EQ(prefs.getInt("Coins"), c.coinsAfter);
        EXPECT_EQ(prefs.getInt("Gun" + std::to_string(c.rifle)), c.bought ? 1 : 0);
        EXPECT_EQ(purchased->activeSelf(), c.bought);
        EXPECT_EQ(lowCash->activeSelf(), !c.bought);
        if (c.bought) {
            expectOwnedLook(true);
            EXPECT_EQ(cash->text, "$ " + std::to_string(c.coinsAfter));
            EXPECT_EQ(price->text, "");
        }
        // 179 frames are about 2.98 s, so the message must still show; two more make about 3.02 s,
        // just past the limit.
        step(179);
        EXPECT_TRUE(purchased->activeSelf() || lowCash->activeSelf());
        step(2);  // both hide 3 s later
        EXPECT_FALSE(purchased->activeSelf());
        EXPECT_FALSE(lowCash->activeSelf());
    }
}

// The coins and the rifle are stored in one batch, so a refused batch must leave both as they
// were. With 800 coins against a price of 500, the balance cannot be the reason for the refusal.
TEST_F(RifleSelectionTest, FailedStoreWriteTakesNeitherCoinsNorRifle) {
    FailingBatchPrefs failing;
    failing.setInt("Coins", 800);
    rt.setPrefs(&failing);
    G::g_no = 1;
    open();
    guns->buy_Guns();
    EXPECT_EQ(failing.getInt("Coins"), 800);
    EXPECT_EQ(failing.getInt("Gun1"), 0);
    EXPECT_FALSE(purchased->activeSelf());
    expectOwnedLook(false);
    EXPECT_TRUE(rt.log().contains("rifle 1 could not be stored as bought"));
}

// Every display shows the price the purchase charges, as the card does; a rifle not
// for sale shows the lock but no buy button and no price, in every display.
TEST_F(RifleSelectionTest, PriceLabelsMatchThePriceAndRiflesNotForSaleHaveNoBuyButton) {
    const struct {
        int rifle;
        const char* label;  // empty: not for sale
    } cases[] = {{1, "$500"},   {2, "$1,000"}, {3, "$1,500"}, {4, "$2,000"}, {5, "$2,500"},
                 {6, ""},       {7, ""},       {8, ""},       {9, ""}};
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE("rifle " + std::to_string(c.rifle));
        // An empty label marks a rifle not for sale, and the screen's own price must agree by not
        // being above 0.
        const bool forSale = *c.label != 0;
        EXPECT_EQ(guns->price(c.rifle), content::kRifleCatalogue[c.rifle].price);
        EXPECT_EQ(forSale, guns->price(c.rifle) > 0);
        // Run after each of the three ways to display a rifle, so a rule applied in one but
        // forgotten in another fails under that display's name. None of these rifles is owned yet,
        // hence select stays off.
        auto expectLook = [&](const char* display) {
            SCOPED_TRACE(display);
            EXPECT_EQ(price->text, c.label);
            EXPECT_EQ(buy->activeSelf(), forSale);
            EXPECT_FALSE(selectButton->activeSelf());
            EXPECT_TRUE(lock->activeSelf());
        };
        // GunCheck takes no argument and goes by g_no, while Select_Gun is handed the number.
        G::g_no = c.rifle;
        guns->GunCheck();
        expectLook("GunCheck");
        guns->Select_Gun(c.rifle);
        expectLook("Select_Gun");
        EXPECT_TRUE(cards[c.rifle]->activeSelf());
        guns->Guns_Selected();
        expectLook("Guns_Selected");
    }
    // The label is the price charged: rifle 5 at its label's 2500 coins.
    prefs.setInt("Coins", 2500);
    // The 2500 coins were stored long after open(), so the sale has to work from the stored
    // balance, not from one read at opening.
    guns->Select_Gun(5);
    guns->buy_Guns();
    EXPECT_EQ(prefs.getInt("Coins"), 0);
    EXPECT_EQ(prefs.getInt("Gun5"), 1);
    // An owned rifle: the owned look with no price.
    prefs.setInt("Gun3", 1);
    guns->Select_Gun(3);
    EXPECT_EQ(price->text, "");
    expectOwnedLook(true);
    // Rifle 0 is free and owned; a number past the list shows no card, only a click.
    guns->Select_Gun(0);
    expectOwnedLook(true);
    // The lists hold ten entries, 0 to 9, so 12 must be caught before it is used as an index.
    guns->Select_Gun(12);
    for (GameObject* card : cards) EXPECT_FALSE(card->activeSelf());
}

// A press on buy for a rifle not for sale (a script, a stale button) charges nothing
// and does not claim the coins were too few, whatever the balance.
TEST_F(RifleSelectionTest, BuyingARifleNotForSaleChargesNothingAndSaysSo) {
    // With 0 coins the wrong answer would be the low-cash message; with 99999 it would be a sale.
    for (int coins : {0, 99999}) {
        SCOPED_TRACE(std::to_string(coins) + " coins");
        prefs.deleteAll();
        prefs.setInt("Coins", coins);
        // Rifle 7 has no price above 0, so comparing coins with the price alone would let even an
        // empty purse buy it. The sale check has to come first.
        G::g_no = 7;
        open();
        guns->buy_Guns();
        EXPECT_EQ(prefs.getInt("Coins"), coins);
        EXPECT_EQ(prefs.getInt("Gun7"), 0);
        EXPECT_FALSE(lowCash->activeSelf());
        EXPECT_FALSE(purchased->activeSelf());
        EXPECT_TRUE(rt.log().contains("rifle 7 is not for sale"));
    }
}

TEST_F(RifleSelectionTest, StepsWrapAtBothEnds) {
    const struct {
        int models, from;
        bool next;
        int to;
    } cases[] = {{5, 0, false, 4}, {5, 4, true, 0}, {6, 0, false, 4}, {6, 4, true, 5}, {10, 9, true, 0}, {10, 3, false, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.models) + " models, " + std::to_string(c.from) + (c.next ? " next" : " previous"));
        G::g_no = c.from;
        open(c.models);
        press(c.next ? &G::NextModleBtn : &G::PreviousModleBtn);
        EXPECT_EQ(G::g_no, c.to);
        expectOnShow(c.to);
        // Nothing is bought in this test, so rifle 0 is the one owned.
        expectOwnedLook(c.to == 0);
    }
}

// Two presses in one frame never step past either end of the list.
TEST_F(RifleSelectionTest, TwoPressesInOneFrameStayInTheList) {
    // Traced through ten models: 8 goes to 9 then 0, 9 to 0 then 1, 1 to 0 then 4, and 0 to 4 then
    // 3. The wrap must therefore hold at each press, not once after the wait.
    const struct {
        int from;
        bool next;
        int to;
    } cases[] = {{8, true, 0}, {9, true, 1}, {1, false, 4}, {0, false, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.next ? " next twice" : " previous twice"));
        G::g_no = c.from;
        open(10);
        press(c.next ? &G::NextModleBtn : &G::PreviousModleBtn, 2);
        EXPECT_EQ(G::g_no, c.to);
        expectOnShow(c.to);
    }
}

// g_no is static, so the choice survives the scene change and the reopened screen starts from it
// instead of from rifle 0.
TEST_F(RifleSelectionTest, ChosenRifleOutlivesTheScreenAndReturnsWithItsLook) {
    G::g_no = 2;
    open();
    press(&G::NextModleBtn);
    EXPECT_EQ(G::g_no, 3);
    guns->Back();
    step();
    EXPECT_EQ(sceneName(), scenes::kModeSelection);
    EXPECT_EQ(G::g_no, 3);
    open();
    expectOnShow(3);
    expectOwnedLook(false);  // rifle 3 is not bought: buy, not select
    guns->select();
    step();
    EXPECT_EQ(sceneName(), scenes::kLevelSelection);
}

// The message would hide by itself after 3 s, but the press takes two frames, so its disappearance
// here comes from the step and not from the timer.
TEST_F(RifleSelectionTest, SteppingHidesThePurchaseMessage) {
    prefs.setInt("Coins", 600);
    G::g_no = 1;
    open();
    guns->buy_Guns();
    ASSERT_TRUE(purchased->activeSelf());
    press(&G::NextModleBtn);
    EXPECT_FALSE(purchased->activeSelf());
}

}  // namespace
}  // namespace orrin
