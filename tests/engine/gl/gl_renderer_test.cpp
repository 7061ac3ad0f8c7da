#include "engine/gl/gl_renderer.h"

#include <cstdlib>

#include "engine/gl/renderer_scene.h"
#include "platform/physics.h"

namespace orrin {
namespace {

using testing::RendererTest;

// A lit red cube in front of the camera is drawn, shaded (its faces differ) and counted.
TEST_F(RendererTest, LitMeshInFrontIsDrawnShadedAndCounted) {
    camera();
    sun();
    cube({0, 0, 4}, Color::red(), 1.5f);
    const auto px = render();
    const auto c = centre(px);
    EXPECT_GT(c.r, 60);
    EXPECT_LT(c.g, 30);
    // Some other face of the turned cube catches a different amount of light.
    bool shadedDifferently = false;
    for (int x = kWidth / 2 - 30; x <= kWidth / 2 + 30; x += 2)
        for (int y = kHeight / 2 - 30; y <= kHeight / 2 + 30; y += 2) {
            const auto p = pixel(px, x, y);
            if (p.r > 20 && std::abs(p.r - c.r) > 25) shadedDifferently = true;
        }
    EXPECT_TRUE(shadedDifferently);
    EXPECT_EQ(pixel(px, 4, 4).r, 0);  // background
    EXPECT_EQ(renderer->stats().cameras, 1);
    EXPECT_GE(renderer->stats().drawCalls, 1);
    EXPECT_GE(renderer->stats().triangles, 12);
}

// What is hidden: a layer outside the culling mask, a disabled renderer, an inactive
// object, a mesh behind the camera (counted as culled).
TEST_F(RendererTest, HiddenRenderersLeaveTheBackground) {
    Camera& cam = camera();
    sun();
    MeshRenderer& r = cube({0, 0, 4}, Color::white(), 1.5f);
    ASSERT_GT(brightness(centre(render())), 60);

    r.gameObject().setLayer(5);
    cam.cullingMask = ~(1u << 5);
    EXPECT_EQ(brightness(centre(render())), 0);
    cam.cullingMask = ~0u;

    r.setEnabled(false);
    EXPECT_EQ(brightness(centre(render())), 0);
    r.setEnabled(true);

    r.gameObject().setActive(false);
    EXPECT_EQ(brightness(centre(render())), 0);
    r.gameObject().setActive(true);

    r.transform().localPosition = {0, 0, -4};
    EXPECT_EQ(brightness(centre(render())), 0);
    EXPECT_EQ(renderer->stats().renderersCulled, 1);
}

// The sun's shadow falls on the ground under a caster, and goes when the caster stops
// casting or shadows are switched off. A caster that has stood still (and is drawn into
// the cached map) leaves no shadow behind when it moves on.
TEST_F(RendererTest, CastersShadowTheGroundBelowThem) {
    Camera& cam = camera({0, 6, -6});
    cam.transform().localRotation = Quat::euler(45, 0, 0);  // looking at the origin
    sun().transform().localRotation = Quat::euler(90, 0, 0);  // straight down
    MeshRenderer& ground = cube({0, -0.1f, 0}, Color::white());
    ground.transform().localRotation = Quat::identity();
    ground.transform().localScale = {20, 0.2f, 20};
    MeshRenderer& blocker = cube({0, 1.5f, 0}, Color::white());
    auto shadowed = [&] {
        const auto px = render();
        return brightness(centre(px)) + 60 < brightness(pixel(px, kWidth / 2 + 60, kHeight / 2));
    };
    EXPECT_TRUE(shadowed());
    blocker.castShadows = false;
    EXPECT_FALSE(shadowed());
    blocker.castShadows = true;
    renderer->setShadowsEnabled(false);
    EXPECT_FALSE(shadowed());
    renderer->setShadowsEnabled(true);

    for (int i = 0; i < 40; ++i) render();  // long enough to count as still
    EXPECT_TRUE(shadowed());
    blocker.transform().localPosition = {8, 1.5f, 0};
    EXPECT_FALSE(shadowed());
    blocker.transform().localPosition = {0, 1.5f, 0};
    EXPECT_TRUE(shadowed());
}

// The scenery density leaves out that share of the props marked as scenery detail,
// the same ones every frame; anything else is always drawn.
TEST_F(RendererTest, SceneryDensityThinsOnlySceneryDetail) {
    camera({0, 0, -30});
    std::vector<MeshRenderer*> props;
    for (int i = 0; i < 100; ++i) {
        props.push_back(&cube({static_cast<float>(i % 10) * 2 - 9, static_cast<float>(i / 10) * 2 - 9, 0}, Color::white()));
        props.back()->sceneryDetail = i < 80;
    }
    renderer->setShadowsEnabled(false);
    auto drawn = [&](float density) {
        RenderQuality q = renderer->quality();
        q.sceneryDensity = density;
        renderer->setQuality(q);
        render();
        return renderer->stats().drawCalls;
    };
    const int all = drawn(1);
    EXPECT_EQ(all, 100);
    const int some = drawn(0.4f);
    EXPECT_GE(some, 20 + 22);
    EXPECT_LE(some, 20 + 42);
    EXPECT_EQ(drawn(0.4f), some) << "the same props every frame";
    EXPECT_EQ(drawn(0.25f) <= some, true);
}

// The player's field-of-view scale widens every camera: a cube just outside the view
// comes into it.
TEST_F(RendererTest, FieldOfViewScaleWidensTheView) {
    camera();
    sun();
    cube({0, 3.7f, 5}, Color::white(), 0.5f);  // over 33 degrees up: outside a 60-degree view
    auto anyLit = [&] {
        const auto px = render();
        for (int y = 0; y < kHeight; ++y)
            if (brightness(pixel(px, kWidth / 2, y)) > 0) return true;
        return false;
    };
    EXPECT_FALSE(anyLit());
    renderer->setFieldOfViewScale(1.5f);
    EXPECT_TRUE(anyLit());
}

// A material's picture is drawn on its mesh; uv (0, 0) is the picture's bottom-left.
TEST_F(RendererTest, TexturedMaterialShowsItsPicture) {
    camera();
    rt.renderSettings.ambient = Color::white();
    MeshRenderer& r = cube({0, 0, 4}, Color::white(), 1.5f);
    r.mesh->uvs.assign(r.mesh->vertices.size(), Vec2{0.25f, 0.25f});  // texel centres
    TextureRef t = makeTexture("checks");
    t->width = t->height = 2;
    // Rows from the top: blue blue / red blue.
    t->rgba = {0, 0, 255, 255, 0, 0, 255, 255, 255, 0, 0, 255, 0, 0, 255, 255};
    r.material()->setTexture("_MainTex", t);
    auto c = centre(render());
    EXPECT_GT(c.r, 150);
    EXPECT_LT(c.b, 60);
    for (Vec2& uv : r.mesh->uvs) uv = {0.75f, 0.75f};
    ++r.mesh->revision;
    c = centre(render());
    EXPECT_GT(c.b, 150);
    EXPECT_LT(c.r, 60);
}

// A mesh edited in place shows the edit once its revision is bumped.
TEST_F(RendererTest, EditedMeshIsUploadedAgainOnNewRevision) {
    camera();
    sun();
    MeshRenderer& r = cube({0, 0, 4}, Color::white(), 1.5f);
    ASSERT_GT(brightness(centre(render())), 60);
    for (Vec3& v : r.mesh->vertices) v.x += 5;  // out of the view's centre
    EXPECT_GT(brightness(centre(render())), 60);  // not uploaded again yet
    ++r.mesh->revision;
    EXPECT_EQ(brightness(centre(render())), 0);
}

// Cameras draw in rising depth: an overlay clearing depth only draws over the first
// camera's picture; a later solid clear wipes what an earlier camera drew.
TEST_F(RendererTest, CamerasDrawInDepthOrder) {
    struct Case {
        float overlayDepth;
        Camera::Clear overlayClear;
        bool redShows, blueShows;
    };
    const Case cases[] = {
        {1, Camera::Clear::Depth, true, true},
        {-1, Camera::Clear::Depth, false, true},  // drawn first, then cleared by the main camera
        {1, Camera::Clear::SolidColor, true, false},
    };
    sun();
    cube({0, 0, 4}, Color::blue(), 1.2f);
    MeshRenderer& red = cube({0, 0, 3}, Color::red(), 0.6f);
    red.gameObject().setLayer(8);
    Camera& main = camera();
    main.cullingMask = ~(1u << 8);
    main.background = Color::fromBytes(0, 255, 0);
    Camera& overlay = camera();
    overlay.cullingMask = 1u << 8;
    for (const Case& c : cases) {
        SCOPED_TRACE(overlay.depth = c.overlayDepth);
        overlay.clearFlags = c.overlayClear;
        const auto px = render();
        EXPECT_EQ(centre(px).r > 60, c.redShows);
        // Off the small red cube but on the large blue one.
        EXPECT_EQ(pixel(px, kWidth / 2 + 30, kHeight / 2).b > 60, c.blueShows);
        EXPECT_EQ(renderer->stats().cameras, 2);
    }
}

// Fog turns a far object into the fog colour and leaves a near one nearly untouched.
TEST_F(RendererTest, FogTakesFarObjectsToTheFogColour) {
    camera();
    sun();
    cube({0, 0, 300}, Color::red(), 60);
    rt.renderSettings.fog = true;
    rt.renderSettings.fogDensity = 0.02f;
    rt.renderSettings.fogColor = Color::fromBytes(0, 200, 255);
    auto c = centre(render());
    EXPECT_LT(c.r, 20);
    EXPECT_NEAR(c.g, 200, 12);
    EXPECT_NEAR(c.b, 255, 12);
    rt.renderSettings.fog = false;
    c = centre(render());
    EXPECT_GT(c.r, 60);
    EXPECT_LT(c.b, 20);
}

// Without geometry the sky shows its gradient: top colour above, ground colour below,
// and the sky is cold (alpha 0). Fog melts the horizon into the fog colour.
TEST_F(RendererTest, SkyGradientFillsAnEmptyView) {
    camera({}, 0, Camera::Clear::Skybox);
    MaterialRef sky = makeMaterial("sky");
    sky->colors["_TopColor"] = Color::blue();
    sky->colors["_HorizonColor"] = Color::white();
    sky->colors["_BottomColor"] = Color::green();
    rt.renderSettings.skybox = sky;
    auto px = render();
    const auto top = pixel(px, kWidth / 2, 2), bottom = pixel(px, kWidth / 2, kHeight - 3);
    EXPECT_GT(top.b, top.r + 60);
    EXPECT_GT(bottom.g, bottom.r + 60);
    EXPECT_EQ(top.a, 0);
    const auto horizon = centre(px);
    EXPECT_GT(horizon.r, 200);  // white at the horizon

    rt.renderSettings.fog = true;
    rt.renderSettings.fogDensity = 0.01f;
    rt.renderSettings.fogColor = Color::red();
    px = render();
    EXPECT_GT(centre(px).r, 200);
    EXPECT_LT(centre(px).g, 40);
    EXPECT_GT(pixel(px, kWidth / 2, 2).b, 150);  // the zenith side stays sky

    // A picture wrapped round the sky replaces the gradient.
    TextureRef picture = makeTexture("red sky");
    picture->width = picture->height = 2;
    picture->rgba = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    sky->setTexture("_Cube", picture);
    rt.renderSettings.fog = false;
    px = render();
    EXPECT_GT(pixel(px, kWidth / 2, 2).r, 200);
    EXPECT_LT(pixel(px, kWidth / 2, 2).b, 40);

    // Without a sky material the camera clears to its background colour.
    rt.renderSettings.skybox = nullptr;
    EXPECT_EQ(brightness(centre(render())), 0);
}

// Heat goes into alpha: warm opaque surfaces write it, blended ones leave it alone.
TEST_F(RendererTest, HeatLandsInAlpha) {
    camera();
    sun();
    MeshRenderer& warm = cube({0, 0, 5}, Color::white(), 2);
    warm.material()->setFloat("_Heat", 1);
    MeshRenderer& glass = cube({0, 0, 3}, Color{1, 1, 1, 0.5f}, 0.5f);
    glass.material()->setFloat("_Heat", 0);
    MeshRenderer& cold = cube({-2.2f, 0, 5}, Color::white(), 1);
    auto px = render();
    EXPECT_GT(centre(px).a, 250);                          // glass over the warm cube
    EXPECT_EQ(pixel(px, kWidth / 2 - 80, kHeight / 2).a, 0);  // the cold cube
    EXPECT_EQ(pixel(px, 2, 2).a, 0);                        // background
    ASSERT_GT(brightness(pixel(px, kWidth / 2 - 80, kHeight / 2)), 60);
    (void)cold;
}

// A terrain is drawn from the height grid under it, in chunks: turning away culls
// them, and chunks seen from far away are drawn with fewer triangles.
TEST_F(RendererTest, TerrainChunksAreCulledAndCoarserFarAway) {
    GameObject& ground = rt.createObject("Ground");
    ground.transform().localPosition = {-64, -2, -64};
    auto& grid = ground.addComponent<HeightfieldCollider>();
    grid.width = grid.depth = 129;
    grid.spacing = 1;
    for (int z = 0; z < 129; ++z)
        for (int x = 0; x < 129; ++x)  // gentle hills and small bumps that need detail up close
            grid.heights.push_back(0.5f * std::sin(0.3f * x) * std::cos(0.2f * z) +
                                   0.3f * std::sin(1.7f * x) * std::cos(1.3f * z));
    auto& terrain = ground.addComponent<TerrainRenderer>();
    terrain.chunkCells = 16;
    terrain.material = makeMaterial("grass", Color::fromBytes(80, 160, 60));
    sun();
    Camera& cam = camera({0, 3, -60});
    cam.transform().localRotation = Quat::euler(15, 0, 0);
    auto px = render();
    EXPECT_GT(pixel(px, kWidth / 2, kHeight - 10).g, 40);  // ground below the horizon
    EXPECT_EQ(brightness(pixel(px, kWidth / 2, 5)), 0);    // background above
    const RenderStats near = renderer->stats();
    EXPECT_GT(near.terrainChunksDrawn, 0);
    EXPECT_GT(near.terrainChunksCulled, 0);
    EXPECT_EQ(near.terrainChunksDrawn + near.terrainChunksCulled, 64);

    cam.transform().localRotation = Quat::euler(15, 180, 0);  // facing off the terrain
    render();
    EXPECT_LT(renderer->stats().terrainChunksDrawn, near.terrainChunksDrawn);
    EXPECT_GT(renderer->stats().terrainChunksCulled, near.terrainChunksCulled);

    // From high above, every chunk is in view but far: coarser than the near view.
    cam.transform().localPosition = {0, 400, 0};
    cam.transform().localRotation = Quat::euler(90, 0, 0);
    cam.farClip = 2000;
    render();
    EXPECT_EQ(renderer->stats().terrainChunksDrawn, 64);
    EXPECT_LT(renderer->stats().triangles, near.triangles);
}

// A particle effect draws while it plays and not once stopped; the same time gives the
// same picture.
TEST_F(RendererTest, ParticlesDrawOnlyWhilePlaying) {
    camera();
    GameObject& o = rt.createObject("Sparks");
    o.transform().localPosition = {0, 0, 4};
    auto& ps = o.addComponent<ParticleSystem>();
    ps.look = ParticleSystem::Look::Glow;
    ps.color = Color::fromBytes(255, 200, 80);
    ps.size = 0.6f;
    ps.emissionRate = 50;
    ps.lifetime = 2;
    ps.duration = 2;
    ps.area = {1, 1, 0};
    rt.frame(0.5);
    ASSERT_TRUE(ps.isPlaying());
    const auto first = render();
    int lit = 0;
    for (int y = 0; y < kHeight; y += 3)
        for (int x = 0; x < kWidth; x += 3) lit += brightness(pixel(first, x, y)) > 60;
    EXPECT_GT(lit, 10);
    EXPECT_EQ(render(), first);
    ps.stop();
    const auto px = render();
    for (int y = 0; y < kHeight; y += 3)
        for (int x = 0; x < kWidth; x += 3) ASSERT_EQ(brightness(pixel(px, x, y)), 0);
}

// A trail leaves a ribbon along the path its object took.
TEST_F(RendererTest, TrailDrawsARibbonBehindItsObject) {
    camera();
    GameObject& o = rt.createObject("Bullet");
    auto& trail = o.addComponent<TrailRenderer>();
    trail.width = 0.3f;
    trail.time = 10;
    trail.color = Color::white();
    for (int i = 0; i <= 20; ++i) {
        o.transform().localPosition = {-2.0f + 0.2f * i, 0, 5};
        rt.frame(1.0 / 60);
    }
    const auto px = render();
    EXPECT_GT(brightness(pixel(px, kWidth / 2 + 20, kHeight / 2)), 100);  // near the head
    EXPECT_EQ(brightness(pixel(px, kWidth / 2, kHeight / 2 + 30)), 0);     // off the path
}

// An enabled outline on an ancestor marks its renderers for the effects: the outline
// colour appears round the mesh, and only while the outline is enabled.
TEST_F(RendererTest, OutlinedRenderersGetAnOutline) {
    camera();
    sun();
    GameObject& animal = rt.createObject("Animal");
    auto& outline = animal.addComponent<Outline>();
    outline.color = Color::fromBytes(0, 255, 0);
    outline.width = 12;
    MeshRenderer& body = cube({0, 0, 4}, Color::fromBytes(255, 0, 255), 1);
    body.transform().setParent(&animal);
    auto greenPixels = [&] {
        const auto px = render();
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const auto p = pixel(px, x, y);
                n += p.g > 150 && p.r < 100;
            }
        return n;
    };
    EXPECT_GT(greenPixels(), 20);
    outline.setEnabled(false);
    EXPECT_EQ(greenPixels(), 0);
}

// Image effects apply to everything drawn so far: a tint on the main camera colours
// the picture, and an overlay drawn after it stays untinted.
TEST_F(RendererTest, CameraEffectsApplyToWhatWasDrawnBefore) {
    sun();
    cube({0, 0, 4}, Color::white(), 2);
    MeshRenderer& overlayCube = cube({0, 0, 2}, Color::white(), 0.3f);
    overlayCube.gameObject().setLayer(8);
    Camera& main = camera();
    main.cullingMask = ~(1u << 8);
    auto& tint = main.gameObject().addComponent<ColorFilter>();
    tint.mode = ColorFilter::Mode::Tint;
    tint.tint = Color::red();
    Camera& overlay = camera({}, 0, Camera::Clear::Depth);
    overlay.depth = 1;
    overlay.cullingMask = 1u << 8;
    tint.setEnabled(false);
    const auto before = pixel(render(), kWidth / 2 + 40, kHeight / 2);
    ASSERT_GT(before.g, 40);
    tint.setEnabled(true);
    const auto px = render();
    const auto tinted = pixel(px, kWidth / 2 + 40, kHeight / 2);
    EXPECT_NEAR(tinted.r, before.r, 3);
    EXPECT_LT(tinted.g, 5);
    const auto plain = centre(px);
    EXPECT_GT(plain.g, 60);  // the overlay's white cube, drawn after the tint
}

}  // namespace
}  // namespace orrin
