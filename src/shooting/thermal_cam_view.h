#pragma once
// Keeps the thermal view's camera at the scope's field of view, so zooming works
// while the thermal view is on, and sounds its hum (an audio source on the same object)
// while the view is on.
#include "platform/component.h"
#include "platform/render.h"

namespace orrin {

class ThermalCamView : public Component {
public:
    Ref<Camera> NormalCam;
    void update() override;
};

}  // namespace orrin
