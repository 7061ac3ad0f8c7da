/*
 * Copies the scope camera's field of view each update, provided both cameras exist.
 */
#include "shooting/thermal_cam_view.h"

namespace orrin {

void ThermalCamView::update() {
    Camera* own = getComponent<Camera>();
    if (const Camera* normal = NormalCam.get(); own && normal) own->fieldOfView = normal->fieldOfView;
}

}  // namespace orrin
