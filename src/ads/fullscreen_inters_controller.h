#pragma once
// The full-screen house ad, in the additive scene "FullScrenInstertitial": one cached
// picture with a close button (the back key too) and a tap that opens the promoted
// app's store page. Hides the medium rectangle while open and brings back the banners
// that had an opened ad. While open it holds the input: the back key closes the ad
// and does nothing else.
#include <string>

#include "platform/component.h"
#include "platform/render.h"

namespace orrin {

class FullScreen_IntersController : public Component {
public:
    std::string temp_addpackage, temp_iconurl;
    TextureRef tex;
    bool s_ban = false, b_ban = false;
    Ref<GameObject> picture;  // the picture's object (an Image); this object when unset

    FullScreen_IntersController();
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void on_CloseButton();
    void on_ClickAdButton();

private:
    Routine showPicture();
    GameObject& pictureObject();
};

}  // namespace orrin
