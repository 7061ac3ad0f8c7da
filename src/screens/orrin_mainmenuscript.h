#pragma once
// The main menu "Orrin_MainMenu": coin balance, the way into the menu sequence, the
// three web pages, the exit question, the progress reset and the settings panel.
#include <string>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace orrin {

class Orrin_MainMenuScript : public Component {
public:
    Ref<GameObject> ExitPanel;
    // The menu's root panel; its animation controller is its entrance animation.
    Ref<GameObject> MainMenu;
    Ref<Text> cash;
    bool once = true;
    static inline int index = 0;
    // The pages opened by the link buttons; the scene fills them from the product's
    // settings.
    std::string privacyAddress;
    std::string gameStoreAddress;
    std::string publisherStoreAddress;

    Orrin_MainMenuScript();
    static Orrin_MainMenuScript& instance(Runtime& rt);

    void awake() override;
    void start() override;

    void OnPlayButtonClicked();
    void startScene();
    void OnPrivacyButtonClicked();
    void OnRateButtonClicked();
    void OnMoreButtonClicked();
    void OnExit();
    void OnClickYes();
    void OnClickNo();
    void OnReset();
    void ButtonClick();
    void Update_Coin();
    // The settings panel of the window (nothing in a run without one).
    void OnSettingsButtonClicked();
    // The back key: the exit question, or away with it when it is open.
    void OnBackKey();
};

}  // namespace orrin
