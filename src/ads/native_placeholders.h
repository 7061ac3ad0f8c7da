#pragma once
// Panel placeholders that show the medium rectangle while their panel is open.
// AdsFBNativeADs can show an object of its own (a house-ad icon) in its place.
#include "platform/component.h"

namespace orrin {

class AdmobNativeController : public Component {
public:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void hideRectangle();
};

class AdsFBNativeADs : public Component {
public:
    Ref<GameObject> Adicon;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
};

}  // namespace orrin
