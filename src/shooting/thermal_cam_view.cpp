#include "shooting/thermal_cam_view.h"

#include "platform/audio.h"

namespace orrin {

void ThermalCamView::update() {
    Camera* own = getComponent<Camera>();
    if (const Camera* normal = NormalCam.get(); own && normal) own->fieldOfView = normal->fieldOfView;
    // The view's hum, where the object carries one, sounds while the thermal camera is on.
    if (AudioSource* hum = getComponent<AudioSource>(); hum && own) {
        const bool on = own->isActiveAndEnabled();
        if (on && !hum->isPlaying() && !hum->isPaused()) hum->play();
        if (!on && (hum->isPlaying() || hum->isPaused())) hum->stop();
    }
}

}  // namespace orrin
