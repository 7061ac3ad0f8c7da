#pragma once
// A camera's matrices and axes for one frame.
#include "engine/gl/frustum.h"
#include "platform/render.h"

namespace orrin {

struct CameraView {
    const Camera* camera = nullptr;
    Mat4 view, projection, viewProj;
    Vec3 eye, forward, right, up;
    float fieldOfView = 60;  // after the player's scale
    float nearClip = 0.3f, farClip = 1000;
    float pixelsPerUnit = 1;  // pixels one world unit covers at distance 1 (more when zoomed)
    Frustum frustum;
};

CameraView makeCameraView(const Camera& camera, float fovScale, int width, int height);

// The view-projection of the part of the view up to `range` (for the shadow fit).
Mat4 nearSlice(const CameraView& view, float range, int width, int height);

}  // namespace orrin
