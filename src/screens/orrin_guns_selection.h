#pragma once
// The rifle selection: one rifle model and its card at a time, stepping through
// the rifles, buying the rifles for sale with coins, and going on. The rifle on show when
// the player leaves is the chosen one: its number stays in the static g_no, which
// the gameplay HUD reads to show that rifle.
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace orrin {

class Orrin_Guns_Selection : public Component {
public:
    Ref<GameObject> GunsPrefebs;
    Ref<GameObject> GunsBuy;
    std::vector<Ref<GameObject>> Gun_Model;
    std::vector<Ref<GameObject>> Gun_Specification;
    // Chosen rifle, 0 at process start (rifle 0 is always owned).
    static inline int g_no = 0;
    Ref<GameObject> Selectbtn;
    Ref<GameObject> PurchasedText;
    Ref<GameObject> LowCashText;
    Ref<GameObject> LockImage;
    int ModleNum = 0;
    static inline bool isnextClick = false;
    Ref<Text> cash;
    Ref<Text> CashRequired;
    // Price in coins by rifle number, from the scene's rifle facts; 0 (or no entry)
    // for rifle 0 and for a rifle that is not for sale.
    std::vector<int> Prices;

    int price(int rifle) const;
    static constexpr double kMessageSeconds = 3;

    Orrin_Guns_Selection();

    void onEnable() override;
    void start() override;

    void NextModleBtn();
    void PreviousModleBtn();
    void Select_Gun(int Gun);
    void Guns_Selected();
    void buy_Guns();
    void GunCheck();
    void textoff();
    void Back();
    void select();

private:
    Routine NextGun();
    Routine PreviousGun();
    bool owned(int rifle) const;  // rifle 0, or its key non-zero
    bool forSale(int rifle) const { return price(rifle) > 0; }
    void ownedLook();
    // Locked and for sale: the buy button with its price.
    void lockedLook();
    // Locked and not for sale: no buy button, no price.
    void notForSaleLook();
    // The look (and price label) of a rifle that is not owned.
    void unownedLook(int rifle);
    void showOnly(int rifle);  // the model and the card of `rifle`, every other hidden
    void showPair(int rifle, bool on);
    int modelCount() const { return static_cast<int>(Gun_Model.size()); }
};

}  // namespace orrin
