/*
 * Assembles rifles, bullets and spent cases from primitives and wires up the components that move,
 * draw and sound them. A rifle's shape comes from its catalogue look, while one set of animation
 * clips serves every rifle. The clips find their parts by object path, and their keys repeat the
 * parts' resting positions, so the object tree and the clips have to change together. Forward is
 * +z throughout, and colours are baked into the vertices under white materials.
 */
#include "content/models/rifles.h"

#include <algorithm>
#include <array>

#include "content/models/materials.h"
#include "content/models/mesh_builder.h"
#include "content/art/sound_list.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/bullet_time.h"
#include "platform/physics.h"
#include "shooting/bullet_ray_hit.h"

namespace orrin::content::models {

namespace {

Mat4 at(Vec3 p, Vec3 euler = {}, Vec3 scale = Vec3::one()) { return Mat4::trs(p, Quat::euler(euler), scale); }
// A cylinder stands along +y from its base; pitching it by 90 degrees lays it along +z with the
// base at the given position.
constexpr Vec3 kAlongForward{90, 0, 0};

// Numbers outside the catalogue are clamped to its first or last row, so -1 gets the look of rifle
// 0.
const RifleLook& lookOf(int rifle) {
    return kRifleCatalogue[static_cast<std::size_t>(std::clamp(rifle, 0, kRifleCount - 1))].look;
}

// Merges the fixed parts into one mesh. `bulk` thickens only stock, fore-end and receiver across,
// while barrel and scope vary in length. Bolt and magazine are left out because the clips move
// them separately.
MeshRef rifleBody(const RifleLook& l, int rifle) {
    Mesh m;
    const float b = l.bulk;
    append(m, box({0.05f * b, 0.07f * b, 0.32f}, l.wood), at({0, -0.02f, -0.18f}));           // stock
    append(m, box({0.045f * b, 0.05f * b, 0.26f}, l.wood), at({0, -0.03f, 0.10f}));           // fore-end
    append(m, box({0.05f * b, 0.055f * b, 0.16f}, l.metal), at({0, 0.015f, 0.02f}));          // receiver
    append(m, cylinder(0.012f, 0.010f, l.barrel, 8, l.metal), at({0, 0.02f, 0.08f}, kAlongForward));
    append(m, cylinder(0.022f, 0.022f, l.scope, 10, l.metal), at({0, 0.075f, -0.12f}, kAlongForward));
    // The wider front bell starts where the scope tube ends: the tube's base at -0.12 plus its
    // length.
    append(m, cylinder(0.03f, 0.022f, 0.05f, 10, l.metal), at({0, 0.075f, -0.12f + l.scope}, kAlongForward));
    append(m, box({0.02f, 0.03f, 0.02f}, l.metal), at({0, 0.045f, -0.02f}));                  // scope mount
    append(m, box({0.02f, 0.05f, 0.04f}, l.metal), at({0, -0.07f, 0.0f}, {15, 0, 0}));          // grip
    return finish(std::move(m), "Rifle" + std::to_string(rifle));
}

MeshRef boltMesh(const RifleLook& l) {
    Mesh m;
    // Rolling by -90 degrees turns the handle from +y to +x, so its far end lies at x = 0.05,
    // where the knob is centred.
    append(m, cylinder(0.006f, 0.006f, 0.05f, 6, l.metal), at({}, {0, 0, -90}));
    append(m, ellipsoid({0.012f, 0.012f, 0.012f}, 6, 4, l.metal), at({0.05f, 0, 0}));
    return finish(std::move(m), "RifleBolt");
}

RotationKey rk(float t, Vec3 e) { return {t, e}; }
PositionKey pk(float t, Vec3 p) { return {t, p}; }

// Builds the clips on the first call and hands out the same clip objects afterwards, so editing
// one would change it for every rifle. Curve paths are relative to the object carrying the
// Animation and must match the names given in buildRifle.
std::vector<AnimationClipRef> rifleClips() {
    static std::vector<AnimationClipRef> clips = [] {
        std::vector<AnimationClipRef> out;
        AnimationClipRef idle = makeAnimationClip("Idle", 3, true);
        idle->curves.push_back({"Model", {rk(0, {}), rk(1.5f, {0.4f, 0.2f, 0}), rk(3, {})}, {}});
        out.push_back(idle);
        AnimationClipRef shoot = makeAnimationClip("Shoot", 0.3f);
        shoot->curves.push_back({"Model", {rk(0, {}), rk(0.05f, {-8, 0, 0}), rk(0.3f, {})},
                                 {pk(0, {}), pk(0.05f, {0, 0.01f, -0.06f}), pk(0.3f, {})}});
        out.push_back(shoot);
        AnimationClipRef bolt = makeAnimationClip("Bolt", kBoltClipLength);
        bolt->curves.push_back({"Model", {rk(0, {}), rk(0.2f, {0, 0, 12}), rk(0.8f, {0, 0, 12}), rk(1, {})}, {}});
        // The handle turns up by 0.2 s, slides 0.08 back and home between 0.25 and 0.65, and turns
        // down only from 0.7, so it never slides while lowered. The last keys sit at 1 s, the clip
        // length; a new length means moving the keys too.
        bolt->curves.push_back({"Model/Bolt", {rk(0, {}), rk(0.2f, {0, 0, 80}), rk(0.7f, {0, 0, 80}), rk(0.85f, {})},
                                {pk(0, {0.03f, 0.02f, 0}), pk(0.25f, {0.03f, 0.02f, 0}), pk(0.45f, {0.03f, 0.02f, -0.08f}),
                                 pk(0.65f, {0.03f, 0.02f, 0}), pk(1, {0.03f, 0.02f, 0})}});
        out.push_back(bolt);
        AnimationClipRef reload = makeAnimationClip("Reload", kReloadClipLength);
        reload->curves.push_back({"Model", {rk(0, {}), rk(0.4f, {15, 0, 35}), rk(1.6f, {15, 0, 35}), rk(2, {})}, {}});
        // The magazine drops 0.34 between 0.5 and 0.8 s, stays out of view until 1.2 and is back
        // by 1.5, just before the rifle starts to level at 1.6.
        reload->curves.push_back({"Model/Magazine", {},
                                  {pk(0, {0, -0.06f, 0.04f}), pk(0.5f, {0, -0.06f, 0.04f}), pk(0.8f, {0, -0.4f, 0.04f}),
                                   pk(1.2f, {0, -0.4f, 0.04f}), pk(1.5f, {0, -0.06f, 0.04f})}});
        out.push_back(reload);
        return out;
    }();
    return clips;
}

// Reaches only the children present at the time of the call, so buildRifle runs it after the whole
// tree is built.
void setLayer(GameObject& o, int layer) {
    o.setLayer(layer);
    for (GameObject* c : o.transform().children()) setLayer(*c, layer);
}

}  // namespace

float rifleMiddle(int rifle) {
    // The stock box is centred at -0.18 and 0.32 long, so it ends at -0.34; the barrel starts at
    // 0.08. A barrel of 0.6 gives (-0.34 + 0.08 + 0.6) / 2 = 0.17. Both constants have to follow
    // any change in rifleBody.
    constexpr float kStockEnd = -0.34f, kBarrelStart = 0.08f;
    return (kStockEnd + kBarrelStart + lookOf(rifle).barrel) / 2;
}

GameObject& buildRifle(Runtime& rt, GameObject& parent, int rifle) {
    const RifleLook look = lookOf(rifle);
    GameObject& root = rt.createObject("Rifle" + std::to_string(rifle), &parent);
    GameObject& model = rt.createObject("Model", &root);
    MeshRenderer& body = model.addComponent<MeshRenderer>();
    body.mesh = rifleBody(look, rifle);
    body.setMaterial(worldMaterial("RifleBody" + std::to_string(rifle), Color::white()));
    body.castShadows = false;
    GameObject& bolt = rt.createObject("Bolt", &model);
    // The same resting place as in the first and last keys of the "Bolt" clip; if they differed,
    // the handle would jump when the clip starts.
    bolt.transform().localPosition = {0.03f, 0.02f, 0};
    MeshRenderer& boltRenderer = bolt.addComponent<MeshRenderer>();
    boltRenderer.mesh = boltMesh(look);
    // One material does for body, bolt and magazine, since wood and metal differ only in vertex
    // colour.
    boltRenderer.setMaterial(body.material());
    GameObject& magazine = rt.createObject("Magazine", &model);
    magazine.transform().localPosition = {0, -0.06f, 0.04f};
    MeshRenderer& mag = magazine.addComponent<MeshRenderer>();
    mag.mesh = finish(box({0.03f, 0.05f, 0.06f}, look.metal), "RifleMagazine");
    mag.setMaterial(body.material());
    GameObject& muzzle = rt.createObject("Muzzle", &model);
    // The barrel's base plus its length, which puts this point exactly at the barrel's front end.
    muzzle.transform().localPosition = {0, 0.02f, 0.08f + look.barrel};
    Animation& animation = root.addComponent<Animation>();
    for (const AnimationClipRef& clip : rifleClips()) animation.addClip(clip);
    animation.defaultClip = "Idle";
    setLayer(root, kGunLayer);
    return root;
}

GameObject& bulletTemplate(Runtime& rt, GameObject& root, const std::string& name, Color trail) {
    GameObject& b = rt.createTemplate(name, &root);
    // The flight first: each step it moves, then the probe looks ahead of where it is.
    b.addComponent<BulletFlight>();
    b.addComponent<bulletRayHit>();
    MeshRenderer& slug = b.addComponent<MeshRenderer>();
    Mesh m;
    // The cone runs forward from the origin and the body 0.03 back from it, so the bullet is 0.06
    // long with its origin at the joint.
    append(m, cylinder(0.006f, 0.0f, 0.03f, 6, Color::fromBytes(200, 160, 90)), at({}, kAlongForward));
    append(m, cylinder(0.006f, 0.006f, 0.03f, 6, Color::fromBytes(200, 160, 90)), at({0, 0, -0.03f}, kAlongForward));
    slug.mesh = finish(std::move(m), "Bullet");
    slug.setMaterial(worldMaterial("Brass", Color::white()));
    TrailRenderer& t = b.addComponent<TrailRenderer>();
    t.color = trail;
    t.width = 0.02f;
    t.time = 0.6f;
    t.setEnabled(false);
    for (int k = 0; k < 2; ++k) {
        GameObject& child = rt.createTemplate(name + "Part" + std::to_string(k), &b);
        child.addComponent<Animator>().setEnabled(false);
        // The kill camera rides behind the bullet: its low whoosh, slowed with the game.
        AudioSource& whistle = addWorldSound(child, k == 0 ? "BulletWhoosh" : "BulletFlyBy", 2, true);
        // Part 0's whoosh repeats for as long as it plays, part 1's fly-by sounds once.
        whistle.loop = k == 0;
        whistle.pitchFollowsTimeScale = true;
        whistle.setEnabled(false);
    }
    // Created after the two parts, which are meant to be children 0 and 1.
    GameObject& behind = rt.createTemplate("Behind", &b);
    behind.transform().localPosition = {0, 0.05f, -0.4f};
    // Ends after its flight's life: the flight component destroys it.
    return b;
}

GameObject& shellTemplate(Runtime& rt, GameObject& root) {
    GameObject& s = rt.createTemplate("Shell", &root);
    MeshRenderer& r = s.addComponent<MeshRenderer>();
    r.mesh = finish(cylinder(0.006f, 0.006f, 0.05f, 6, Color::fromBytes(212, 170, 80)), "Shell");
    r.setMaterial(worldMaterial("ShellBrass", Color::white()));
    CapsuleCollider& c = s.addComponent<CapsuleCollider>();
    // The collider takes the radius and length of the mesh above; change them together.
    c.radius = 0.006f;
    c.height = 0.05f;
    Rigidbody& body = s.addComponent<Rigidbody>();
    body.mass = 0.01f;
    s.setLayer(kIgnoreRaycastLayer);
    addWorldSound(s, "ShellCase", 2, true);  // its bounces, once it lands
    return s;
}

}  // namespace orrin::content::models
