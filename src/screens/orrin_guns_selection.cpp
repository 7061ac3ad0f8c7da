/*
 * Keeps the rifle screen in step with one shared number, the static g_no: the stepping buttons and
 * the picker change it, and the models, cards, buttons and price label are redrawn to match. A
 * single step changes g_no at once but leaves the redraw to a short routine, so the number can run
 * ahead of the picture for a moment. Ownership is read from the preference store at each check and
 * not cached here, so a purchase shows at the next one. Buying writes coins and owned flag
 * together, then raises a message that a delayed textoff clears.
 */
#include "screens/orrin_guns_selection.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/prefs.h"
#include "platform/runtime.h"
#include "screens/menu_actions.h"
#include "state/stored_keys.h"

namespace orrin {

namespace {

constexpr double kStepWait = 0.001;
constexpr int kBackwardWrap = 4;

}  // namespace

// Gives 0 for rifle 0, for a number outside the list and for a negative entry, and forSale reads 0
// as not for sale. With Prices {0, 500, -1}, rifle 1 costs 500 while rifles 2 and 3 both give 0.
int Orrin_Guns_Selection::price(int rifle) const {
    if (rifle < 1 || static_cast<std::size_t>(rifle) >= Prices.size()) return 0;
    return std::max(Prices[static_cast<std::size_t>(rifle)], 0);
}

// Routines and delayed calls are started by these names, as in startRoutine("NextGun") and
// invoke("textoff"), so a name changed here must change there too.
Orrin_Guns_Selection::Orrin_Guns_Selection() {
    op("NextModleBtn", &Orrin_Guns_Selection::NextModleBtn);
    op("PreviousModleBtn", &Orrin_Guns_Selection::PreviousModleBtn);
    op("Select_Gun", &Orrin_Guns_Selection::Select_Gun);
    op("Guns_Selected", &Orrin_Guns_Selection::Guns_Selected);
    op("buy_Guns", &Orrin_Guns_Selection::buy_Guns);
    op("GunCheck", &Orrin_Guns_Selection::GunCheck);
    op("textoff", &Orrin_Guns_Selection::textoff);
    op("Back", &Orrin_Guns_Selection::Back);
    op("select", &Orrin_Guns_Selection::select);
    routine("NextGun", &Orrin_Guns_Selection::NextGun);
    routine("PreviousGun", &Orrin_Guns_Selection::PreviousGun);
}

bool Orrin_Guns_Selection::owned(int rifle) const {
    if (rifle == 0) return true;
    const std::string key = keys::gunKey(rifle);
    // A rifle without a key counts as not owned, and the store is not asked about it.
    return !key.empty() && runtime().prefs().getInt(key) != 0;
}

void Orrin_Guns_Selection::ownedLook() {
    setActive(GunsBuy, false);
    setActive(Selectbtn, true);
    setActive(LockImage, false);
}

void Orrin_Guns_Selection::lockedLook() {
    setActive(GunsBuy, true);
    setActive(Selectbtn, false);
    setActive(LockImage, true);
}

void Orrin_Guns_Selection::notForSaleLook() {
    setActive(GunsBuy, false);
    setActive(Selectbtn, false);
    setActive(LockImage, true);
}

void Orrin_Guns_Selection::unownedLook(int rifle) {
    if (forSale(rifle)) {
        lockedLook();
        if (CashRequired) CashRequired->text = menu::priceText(price(rifle));
    } else {
        notForSaleLook();
        if (CashRequired) CashRequired->text.clear();
    }
}

// Each list is checked on its own, so a rifle with a model but no card, or the reverse, still
// shows the half it has.
void Orrin_Guns_Selection::showPair(int rifle, bool on) {
    if (rifle < 0) return;
    const auto i = static_cast<std::size_t>(rifle);
    if (i < Gun_Model.size()) setActive(Gun_Model[i], on);
    if (i < Gun_Specification.size()) setActive(Gun_Specification[i], on);
}

void Orrin_Guns_Selection::showOnly(int rifle) {
    // The longer list sets the loop: with 9 models and 7 cards it runs 9 times, so no model past
    // the last card stays on show.
    const int n = std::max(modelCount(), static_cast<int>(Gun_Specification.size()));
    for (int i = 0; i < n; ++i) showPair(i, false);
    showPair(rifle, true);
}

void Orrin_Guns_Selection::onEnable() { setActive(GunsPrefebs, true); }

void Orrin_Guns_Selection::start() {
    if (runtime().prefs().getInt(keys::kReward) == 0) runtime().prefs().setInt(keys::kReward, 1);
    if (cash) cash->text = menu::cashText(runtime());
    // This switches the pair on without hiding others, unlike showOnly. As g_no is static, it may
    // be a rifle picked on an earlier visit.
    showPair(g_no, true);
    // The buy and select buttons follow the rifle on show from the first frame, also
    // when the player comes back to a rifle not bought yet.
    GunCheck();
}

// Redraws the buttons and leaves models and cards alone, so callers show the right pair
// themselves. Rifle 0 is settled before the store is read; rifles 1 to 9 need the flag value 1
// that buy_Guns writes.
void Orrin_Guns_Selection::GunCheck() {
    const int n = g_no;
    const bool isOwned = n == 0 || (n >= 1 && n <= 9 && runtime().prefs().getInt(keys::gunKey(n)) == 1);
    if (isOwned) {
        ownedLook();
        return;
    }
    unownedLook(n);
}

void Orrin_Guns_Selection::NextModleBtn() {
    setActive(PurchasedText, false);
    // The bound is checked and the number stepped in the same press, so two presses
    // in one frame can never push g_no past the last model.
    if (g_no < modelCount() - 1) {
        ++g_no;
        startRoutine("NextGun");
    } else {
        g_no = 0;
        showOnly(0);
        ownedLook();
        if (CashRequired) CashRequired->text.clear();
        GunCheck();
    }
    menu::click(runtime());
}

Routine Orrin_Guns_Selection::NextGun() {
    co_await WaitSeconds{kStepWait};
    // g_no is read after the wait, not at the press. After two quick presses from rifle 1, both
    // routines draw rifle 3, so a late one cannot bring back an older rifle.
    showOnly(g_no);
    GunCheck();
}

void Orrin_Guns_Selection::PreviousModleBtn() {
    setActive(PurchasedText, false);
    // Going back from rifle 0 lands on 4 with ten models and on 2 with three. With none the
    // minimum is -1, which the outer max lifts to 0.
    if (g_no <= 0) {
        // Rifle 5 and later are reached only forwards; a shorter list wraps to its end.
        g_no = std::max(0, std::min(kBackwardWrap, modelCount() - 1));
        showOnly(g_no);
        GunCheck();
    } else {
        // The old pair goes before the number changes; afterwards g_no no longer names it, and it
        // would stay up until the routine runs.
        showPair(g_no, false);
        --g_no;
        startRoutine("PreviousGun");
    }
    menu::click(runtime());
}

Routine Orrin_Guns_Selection::PreviousGun() {
    co_await WaitSeconds{kStepWait};
    showOnly(g_no);
    GunCheck();
    // The owned branch of GunCheck leaves the price label as it was, so the text of the rifle just
    // left is cleared here.
    if (g_no == 0) {
        ownedLook();
        if (CashRequired) CashRequired->text.clear();
    }
}

void Orrin_Guns_Selection::Select_Gun(int Gun) {
    g_no = Gun;
    for (const Ref<GameObject>& card : Gun_Specification) setActive(card, false);
    // Every card is already hidden here, so a number outside the list leaves none on show.
    // Returning also keeps the index further down within the list.
    if (Gun < 0 || Gun >= static_cast<int>(Gun_Specification.size())) {
        menu::click(runtime());
        return;
    }
    if (owned(Gun)) {
        ownedLook();
        if (CashRequired) CashRequired->text.clear();
    } else {
        unownedLook(Gun);
    }
    setActive(Gun_Specification[static_cast<std::size_t>(g_no)], true);
    menu::click(runtime());
}

void Orrin_Guns_Selection::Guns_Selected() {
    setActive(GunsPrefebs, true);
    if (owned(g_no)) {
        ownedLook();
        if (CashRequired) CashRequired->text.clear();
    } else {
        unownedLook(g_no);
    }
    menu::click(runtime());
}

// The sale and balance checks come before the write, so the stored balance cannot go below zero.
// With 700 coins and a price of 500, the store gets 200 coins and the flag 1; exactly 500 coins is
// enough and leaves 0.
void Orrin_Guns_Selection::buy_Guns() {
    const int n = g_no;
    Prefs* prefs = &runtime().prefs();
    const int coins = prefs ? prefs->getInt(keys::kCoins) : 0;
    // Coins and the owned flag go to the store as one write: both or, when the
    // store cannot take them, neither.
    const bool bought = prefs && forSale(n) && coins >= price(n) &&
                        prefs->setIntsTogether({{keys::kCoins, coins - price(n)}, {keys::gunKey(n), 1}});
    if (bought) {
        if (cash) cash->text = menu::cashText(runtime());
        setActive(GunsBuy, false);
        setActive(PurchasedText, true);
        setActive(Selectbtn, true);
        setActive(LockImage, false);
        if (CashRequired) CashRequired->text.clear();
    } else if (!forSale(n)) {
        // No buy button shows for it; a press that gets here anyway charges nothing.
        runtime().log().write("rifle " + std::to_string(n) + " is not for sale");
    } else {
        // Having enough coins at this point means the store write itself failed, which is the case
        // the log line records.
        if (prefs && coins >= price(n))
            runtime().log().write("rifle " + std::to_string(n) + " could not be stored as bought; nothing was charged");
        setActive(LowCashText, true);
    }
    // This runs after every outcome; when the rifle was not for sale there is simply no new
    // message to hide.
    invoke("textoff", kMessageSeconds);
    menu::click(runtime());
}

void Orrin_Guns_Selection::textoff() {
    setActive(PurchasedText, false);
    setActive(LowCashText, false);
}

void Orrin_Guns_Selection::Back() {
    menu::stepScene(*this, -1);
    menu::click(runtime());
}

void Orrin_Guns_Selection::select() {
    menu::stepScene(*this, +1);
    menu::click(runtime());
}

}  // namespace orrin
