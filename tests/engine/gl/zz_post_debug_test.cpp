// throwaway visual check
#include "engine/gl/gl_post_effects.h"
#include <epoxy/gl.h>
#include <cmath>
#include <cstdio>
#include <vector>
#include <stb/stb_image_write.h>
#include "engine/gl_fixture.h"
#include "platform/render.h"
namespace orrin { namespace {
using testing::GlTest;
// Runs one hand-made picture, with matching depth and mask, through six effect combinations and
// writes each result as a PNG to judge by eye; no pixel is asserted.
TEST_F(GlTest, GlDbgVisual) {
    const int w = 640, h = 360;
    target.resize(w, h);
    std::vector<unsigned char> c(w * h * 4); std::vector<float> d(w * h); std::vector<unsigned char> m(w*h);
    for (int y = 0; y < h; ++y) for (int x = 0; x < w; ++x) {
        int i = y * w + x; // GL rows bottom first: y=0 bottom
        float sky = y > h * 0.6f ? 1.f : 0.f;
        float z = sky ? 1000 : 3 + (h*0.6f - y) * -0.0f + 200.0f / (1 + y);
        float shade = sky ? 0.8f : 0.25f + 0.25f * (0.5f + 0.5f * std::sin(x * 0.15f) * std::sin(y * 0.11f));
        if ((x / 40 + y / 40) % 2 == 0 && !sky) shade += 0.15f;
        // The ellipse reaches 60 pixels sideways and 35 up and down from (380, 150). Its distance
        // of 12 equals the blur's focal distance set below.
        float dx = (x - 380) / 60.f, dy = (y - 150) / 35.f; bool animal = dx*dx + dy*dy < 1;
        float heat = 0;
        if (animal) { z = 12; shade = 0.35f + 0.3f * dy; heat = 1; }
        // A rim about 6 pixels wide gets heat 0.4, stored as alpha 102, between 255 on the body
        // and 0 on the ground.
        float ex = (x - 380) / 66.f, ey = (y - 150) / 41.f; if (!animal && ex*ex+ey*ey < 1 && !sky) heat = 0.4f;
        c[i*4] = shade * 255 * 0.8f; c[i*4+1] = shade * 255; c[i*4+2] = shade * 255 * 0.7f; c[i*4+3] = heat * 255;
        // Perspective depth for near 0.3 and far 1000: z = 0.3 gives 0, z = 1000 gives 1, and the
        // body at 12 gives about 0.975.
        d[i] = 1000 * (z - 0.3f) / (z * (1000 - 0.3f)); m[i] = animal ? 255 : 0;
    }
    GLuint t[3]; glGenTextures(3, t);
    glBindTexture(GL_TEXTURE_2D, t[0]); glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, c.data());
    glBindTexture(GL_TEXTURE_2D, t[1]); glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT, GL_FLOAT, d.data());
    // Mask rows are packed at one byte per texel. Width 640 also fits the default alignment of 4,
    // but a width not divisible by 4 would skew the rows without this.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, t[2]); glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, m.data());
    GlPostEffects fx; ColorFilter th; th.mode = ColorFilter::Mode::Thermal; BlurFocus f; f.focalDistance = 12; f.focalSize = 2;
    ColorFilter tint;
    struct V { const char* name; const ColorFilter* cf; const BlurFocus* bf; unsigned mask; } vs[] = {
        {"plain", nullptr, nullptr, 0}, {"thermal", &th, nullptr, 0}, {"tint", &tint, nullptr, 0}, {"blur", nullptr, &f, 0}, {"outline", nullptr, nullptr, t[2]}, {"all", &th, &f, t[2]}};
    for (auto& v : vs) {
        PostInput in; in.colorTexture = t[0]; in.depthTexture = t[1]; in.width = w; in.height = h;
        in.colorFilter = v.cf; in.blurFocus = v.bf; in.outlineMask = v.mask; in.outlineWidth = 4;
        fx.apply(in, target.framebuffer());
        auto px = target.readPixels();
        // Alpha carried heat on the way in, so it is forced opaque to keep the PNG from showing
        // transparency.
        for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
        stbi_write_png((std::string("/tmp/postdbg/") + v.name + ".png").c_str(), w, h, 4, px.data(), w * 4);
    }
    glDeleteTextures(3, t);
}
}}
