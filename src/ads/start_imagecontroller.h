#pragma once
// The splash and consent screen: the consent panel waits for its agree button on the
// first launch; then the company picture and the game picture fade in and out and the
// main menu loads. Entering the first scene again in the same run goes straight on.
#include <string>

#include "platform/component.h"

namespace orrin {

class StartImagecontroller : public Component {
public:
    Ref<GameObject> startimage;  // a picture view with an animator
    Ref<GameObject> AddLoder;
    Ref<GameObject> PrivacyObj;  // the consent panel
    Ref<GameObject> NativeBan;
    std::string GameImg;  // picture name of the game's image
    static inline bool firstcount = false;

    StartImagecontroller();
    void awake() override;

    void On_AgreeButton();
    void On_PrivacyButton();
    void companyimagefadein();
    void load_gameimage();
    void gameimagefadein();
    void On_NativeBanRun();

private:
    void runPictures(double firstDelay);
    void trigger(const std::string& name);
};

}  // namespace orrin
