#pragma once
// A fixture for renderer tests: the hidden window's target, a runtime to fill with a
// small scene, and helpers for the objects most tests need.
#include <memory>

#include "engine/gl/gl_renderer.h"
#include "engine/gl_fixture.h"
#include "platform/runtime.h"

namespace orrin::testing {

// A unit cube of 8 shared corners, no normals (the renderer shades it flat).
inline MeshRef cubeMesh() {
    auto m = std::make_shared<Mesh>();
    for (int i = 0; i < 8; ++i)
        m->vertices.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
    m->indices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                  2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    return m;
}

class RendererTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        renderer = std::make_unique<GlRenderer>();
    }

    // A camera at `pos` looking along +z (turned by `yaw` degrees about y).
    Camera& camera(Vec3 pos = {}, float yaw = 0, Camera::Clear clear = Camera::Clear::SolidColor) {
        GameObject& o = rt.createObject("Camera");
        o.transform().localPosition = pos;
        o.transform().localRotation = Quat::euler(0, yaw, 0);
        Camera& c = o.addComponent<Camera>();
        c.clearFlags = clear;
        c.background = Color::black();
        return c;
    }
    // A sun shining down and forward (+z), white.
    Light& sun(float intensity = 1) {
        Light& l = rt.createObject("Sun").addComponent<Light>();
        l.transform().localRotation = Quat::euler(50, 20, 0);
        l.intensity = intensity;
        return l;
    }
    MeshRenderer& cube(Vec3 pos, Color color, float size = 1) {
        GameObject& o = rt.createObject("Cube");
        o.transform().localPosition = pos;
        o.transform().localScale = {size, size, size};
        o.transform().localRotation = Quat::euler(20, 30, 0);
        MeshRenderer& r = o.addComponent<MeshRenderer>();
        r.mesh = cubeMesh();
        r.setMaterial(makeMaterial("cube", color));
        return r;
    }

    // Renders, checks GL raised no error, and reads the picture back.
    std::vector<std::uint8_t> render() {
        renderer->render(rt, target.framebuffer(), target.width(), target.height());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return target.readPixels();
    }
    Rgba centre(const std::vector<std::uint8_t>& px) const { return pixel(px, kWidth / 2, kHeight / 2); }
    static int brightness(Rgba p) { return p.r + p.g + p.b; }

    Runtime rt;
    std::unique_ptr<GlRenderer> renderer;  // destroyed before the window
};

}  // namespace orrin::testing
