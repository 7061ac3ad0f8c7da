/*
 * Draws one frame of the 3D scene: takes a snapshot, thins it, makes a view per camera, then
 * prepares and draws the cameras in turn. When scaling or image effects are in play, the cameras
 * share one offscreen target and effects run between them; otherwise they draw straight into the
 * caller's framebuffer. An offscreen picture gets there through the last effect, a nearest copy or
 * the upscale filter. Caches, settings and counts live in one Impl between frames, with the counts
 * zeroed at the start of each render.
 */
#include "engine/gl/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/gl/camera_view.h"
#include "engine/gl/caster_stillness.h"
#include "engine/gl/gl_billboards.h"
#include "engine/gl/gl_camera_pass.h"
#include "engine/gl/gl_flat_shader.h"
#include "engine/gl/gl_mesh_cache.h"
#include "engine/gl/gl_post_effects.h"
#include "engine/gl/gl_scene_target.h"
#include "engine/gl/gl_sky.h"
#include "engine/gl/gl_texture_cache.h"
#include "engine/gl/gl_upscale.h"
#include "engine/gl/particle_field.h"
#include "engine/gl/scene_snapshot.h"
#include "platform/runtime.h"

namespace orrin {

namespace {

using Clock = std::chrono::steady_clock;

double microsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t).count();
}

// The enabled component of type T on the camera's own object, or null.
template <class T>
const T* enabledOn(const Camera& cam) {
    const T* c = cam.getComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

void resetState(unsigned framebuffer, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glUseProgram(0);
    glBindVertexArray(0);
    // Unit 1 is cleared first so that unit 0 is the active one on return.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace

struct GlRenderer::Impl {
    GlMeshCache meshes;
    GlTextureCache textures;
    GlTerrainCache terrains;
    GlLitShader lit;
    GlFlatShader flat;
    GlShadowMap shadowMap{RenderQuality{}.shadowMapSize};
    GlSky sky;
    GlBillboards billboards;
    GlSceneTarget target;
    GlPostEffects post;
    GlUpscale upscale;
    SceneSnapshot scene;
    CasterStillness stillness;
    // Built from the members above, which C++ initialises in declaration order, so it must stay
    // below them.
    GlCameraPass pass{PassTools{meshes, textures, terrains, lit, flat, shadowMap, sky, billboards}};
    std::vector<CameraView> views;
    RenderStats stats;
    float fovScale = 1;
    RenderQuality quality;
    std::uint64_t frame = 0;

    bool needsEffects(const SceneSnapshot& s) const;
    void thinScenery();
    void render(const Runtime& rt, unsigned framebuffer, int width, int height);
};

// Whether any camera may run an image effect, so cameras draw offscreen this frame.
bool GlRenderer::Impl::needsEffects(const SceneSnapshot& s) const {
    for (const Camera* cam : s.cameras) {
        if (enabledOn<ColorFilter>(*cam) || enabledOn<BlurFocus>(*cam)) return true;
        // There is no test for being in view, so an outlined renderer off screen also counts; the
        // price is an offscreen frame that may turn out to need no effect.
        for (const SnapshotRenderer& r : s.renderers)
            if (r.outline && (r.layerBit & cam->cullingMask)) return true;
    }
    return false;
}

// Leaves out the same share of the scenery props every frame (chosen by object, so
// nothing flickers as the view moves).
void GlRenderer::Impl::thinScenery() {
    if (quality.sceneryDensity >= 1) return;
    std::erase_if(scene.renderers, [&](const SnapshotRenderer& r) {
        // A prop hashed to 0.6 goes at density 0.5 and stays at 0.7, so lowering the density
        // removes more props without bringing others back. Renderers not marked sceneryDetail stay
        // at any density.
        return r.renderer->sceneryDetail &&
               hashUnit(static_cast<std::uint32_t>(r.renderer->gameObject().serial()), 0, 11) >= quality.sceneryDensity;
    });
}

void GlRenderer::Impl::render(const Runtime& rt, unsigned framebuffer, int width, int height) {
    const Clock::time_point start = Clock::now();
    stats = RenderStats{};
    ++frame;
    Clock::time_point t = Clock::now();
    scene.collect(rt);
    thinScenery();
    // Runs after the thinning, so dropped props are not observed, and before any pass.prepare,
    // which gets the scene with its still flags set.
    stillness.beginFrame();
    for (SnapshotRenderer& r : scene.renderers) r.still = stillness.observe(r.renderer, r.model);
    stillness.endFrame();
    meshes.sweep();
    textures.sweep();
    terrains.sweep();
    // Below full scale the cameras draw a smaller picture, scaled up at the end.
    const auto [w, h] = sceneSize(width, height, quality.renderScale);
    const bool scaled = w != width || h != height;
    stats.sceneWidth = w;
    stats.sceneHeight = h;
    views.clear();
    for (const Camera* cam : scene.cameras) views.push_back(makeCameraView(*cam, fovScale, w, h));
    // With no views this stays false, so the frame is just the clear below and the copy at the end
    // is skipped.
    const bool offscreen = !views.empty() && (scaled || needsEffects(scene));
    stats.prepareMicros += microsSince(t);

    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    if (views.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, width, height);
        // Alpha 0 also stands for no heat, so an empty scene reads as cold.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (offscreen) {
        target.resize(w, h);
        target.resetToFirst();
    }
    // Drawing directly counts as finished from the start; offscreen, it turns true just when the
    // last camera's effect lands in `framebuffer`.
    bool finished = !offscreen;  // the last effect wrote straight into `framebuffer`
    PassOptions options;
    options.shadows = quality.shadows;
    options.shadowRange = quality.shadowRange;
    options.frame = frame;
    options.leastMeshPixels = quality.leastMeshPixels;
    options.terrainErrorPixels = quality.terrainErrorPixels;
    options.weatherDensity = quality.weatherDensity;
    for (std::size_t i = 0; i < views.size(); ++i) {
        const Camera& cam = *views[i].camera;
        t = Clock::now();
        // One pass object serves the cameras in turn, so its draw and outline() must be used
        // before the next camera's prepare.
        pass.prepare(scene, rt.renderSettings, views[i], w, h, options, stats);
        stats.prepareMicros += microsSince(t);
        ++stats.cameras;
        if (!offscreen) {
            pass.draw(framebuffer, 0, w, h, stats);
            continue;
        }
        pass.draw(target.framebuffer(), target.maskFramebuffer(), w, h, stats);
        PostInput in;
        in.colorTexture = target.colorTexture();
        in.depthTexture = target.depthTexture();
        // A mask of 0 tells the effects there is no outline; the colour and width then keep their
        // PostInput defaults.
        in.outlineMask = pass.outline() ? target.maskTexture() : 0;
        in.width = w;
        in.height = h;
        in.nearClip = views[i].nearClip;
        in.farClip = views[i].farClip;
        in.colorFilter = enabledOn<ColorFilter>(cam);
        in.blurFocus = enabledOn<BlurFocus>(cam);
        in.blurScale = quality.blurScale;
        if (const Outline* o = pass.outline()) {
            in.outlineColor = o->color;
            in.outlineWidth = o->width;
        }
        // Without an effect the picture stays where it is, for the next camera to draw over or the
        // final copy to read.
        if (!GlPostEffects::needed(in)) continue;
        // Just the final camera may write to `framebuffer`, as later ones still have to draw on
        // the result. A scaled picture has the wrong size for it and must stay offscreen for the
        // upscale.
        const bool last = i + 1 == views.size() && !scaled;
        post.apply(in, last ? framebuffer : target.spareFramebuffer());
        ++stats.drawCalls;
        if (last) finished = true;
        else target.swap();
    }
    // A whole number of pixels per scene pixel (50 %) is sharp with a plain copy, which
    // costs a software rasteriser far less than the filter.
    const bool wholeSteps = width % w == 0 && height % h == 0 && width / w == height / h;
    // An unscaled picture can also end up here, when the last camera had no effect to run; the
    // copy is then one to one.
    if (!finished && (!scaled || wholeSteps || !quality.filteredUpscale)) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        // Copies colour with its alpha, and so the heat, but leaves the depth buffer of
        // `framebuffer` alone.
        glBlitFramebuffer(0, 0, w, h, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    } else if (!finished) {
        upscale.draw(target.colorTexture(), w, h, framebuffer, width, height);
        ++stats.drawCalls;
    }
    // Binding GL_FRAMEBUFFER sets the read and draw targets together, which undoes the split made
    // for the copy.
    resetState(framebuffer, width, height);
    stats.cpuMicros = microsSince(start);
}

std::string glRendererName() {
    // glGetString gives null when it fails, which becomes an empty name.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

SceneSize sceneSize(int width, int height, float renderScale) {
    // 1280x720 at 0.75 gives 960x540. Scales above 1 count as 1, and a side that rounds to 0
    // becomes 1.
    const float s = std::clamp(renderScale, 0.01f, 1.0f);
    return {std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * s))),
            std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * s)))};
}

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
GlRenderer::~GlRenderer() = default;

void GlRenderer::render(const Runtime& rt, unsigned framebuffer, int width, int height) {
    impl_->render(rt, framebuffer, width, height);
}

const RenderStats& GlRenderer::stats() const { return impl_->stats; }

// Zero, negative and NaN scales all fail the test and fall back to 1.
void GlRenderer::setFieldOfViewScale(float scale) { impl_->fovScale = scale > 0 ? scale : 1.0f; }

// Lasts until the next setQuality, which replaces the whole settings struct, shadows included.
void GlRenderer::setShadowsEnabled(bool on) { impl_->quality.shadows = on; }

void GlRenderer::setQuality(const RenderQuality& quality) {
    impl_->quality = quality;
    // The shadow map is resized at once; the other settings are read at the next render.
    impl_->shadowMap.resize(quality.shadowMapSize);
}

const RenderQuality& GlRenderer::quality() const { return impl_->quality; }

}  // namespace orrin
