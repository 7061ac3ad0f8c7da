/*
 * Turns a camera into the matrices, axes and frustum of one frame. Clip distances and field of
 * view are limited first, since the later steps build on them. The view keeps a pointer to the
 * camera, which must outlive its use.
 */
#include "engine/gl/camera_view.h"

#include <algorithm>
#include <cmath>

#include "platform/object.h"

namespace orrin {

namespace {

Mat4 projection(const CameraView& v, float farClip, int width, int height) {
    const float aspect = static_cast<float>(std::max(width, 1)) / static_cast<float>(std::max(height, 1));
    return Mat4::perspective(v.fieldOfView, aspect, v.nearClip, farClip);
}

}  // namespace

CameraView makeCameraView(const Camera& camera, float fovScale, int width, int height) {
    CameraView v;
    v.camera = &camera;
    const Transform& t = camera.transform();
    const Quat rot = t.rotation();
    v.eye = t.position();
    v.forward = rot * Vec3::forward();
    v.right = rot * Vec3::right();
    v.up = rot * Vec3::up();
    v.fieldOfView = mathf::clamp(camera.fieldOfView * fovScale, 1.0f, 170.0f);
    v.nearClip = std::max(camera.nearClip, 1e-3f);
    v.farClip = std::max(camera.farClip, v.nearClip * 1.01f);
    // At height 1080 and 60 degrees this is 540 / tan(30°), about 935 pixels.
    v.pixelsPerUnit = 0.5f * static_cast<float>(std::max(height, 1)) / std::tan(v.fieldOfView * 0.5f * mathf::kDeg2Rad);
    v.view = Mat4::lookAt(v.eye, v.eye + v.forward, v.up);
    v.projection = projection(v, v.farClip, width, height);
    v.viewProj = v.projection * v.view;
    v.frustum = Frustum::fromViewProjection(v.viewProj);
    return v;
}

Mat4 nearSlice(const CameraView& v, float range, int width, int height) {
    // v.farClip is at least this same lower bound, so std::clamp gets its bounds in order.
    const float farClip = std::clamp(range, v.nearClip * 1.01f, v.farClip);
    return projection(v, farClip, width, height) * v.view;
}

}  // namespace orrin
