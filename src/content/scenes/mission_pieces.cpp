/*
 * Turns a mission set-up into a tree of game objects under one inactive root. buildMissionPieces
 * first makes the sounds and effects the whole level shares, then gives each set piece a holder on
 * the ground and lets the function for its kind fill it, and finally adds the spawner areas. The
 * triggers do the work in play: each is a box named with a keyword and holds references to the
 * shared effects and to the scenery it acts on, so those objects must exist before they are wired
 * in.
 */
#include "content/scenes/mission_pieces.h"

#include "animals/align_waypoint.h"
#include "animals/enemy_spawner.h"
#include "animals/plank_swing.h"
#include "animals/triggerscript.h"
#include "content/art/sound_list.h"
#include "content/models/materials.h"
#include "content/models/mesh_builder.h"
#include "content/scenes/scene_kit.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace orrin::content {

namespace {

namespace m = models;

// What every trigger of a level shares: the sounds and the effects.
struct Shared {
    Ref<AudioSource> coin, checkpoint;
    Ref<GameObject> sparkle, ring;
};

GameObject& effect(Runtime& rt, std::string name, GameObject& parent, Color color, bool burst) {
    GameObject& o = rt.createObject(std::move(name), &parent);
    // Effects start switched off on their own account, so activating the level's root does not
    // show them.
    o.setActive(false);
    ParticleSystem& p = o.addComponent<ParticleSystem>();
    p.look = ParticleSystem::Look::Glow;
    p.color = color;
    p.burst = burst;
    p.loop = !burst;
    p.emissionRate = burst ? 40 : 60;
    // A looping effect at 60 a second with a lifetime of 1.5 s has about 90 particles alive, which
    // stays below this cap.
    p.maxParticles = 120;
    p.lifetime = burst ? 0.8f : 1.5f;
    p.size = burst ? 0.25f : 0.4f;
    p.velocity = {0, burst ? 2.0f : 1.5f, 0};
    p.spread = {1, 1, 1};
    return o;
}

AudioSource& sound(Runtime& rt, std::string name, GameObject& parent) {
    AudioSource& s = rt.createObject(name, &parent).addComponent<AudioSource>();
    // The object's name is also the key for the clip, so renaming the object asks for a different
    // sound.
    s.clip = soundClip(name);
    return s;
}

void mesh(GameObject& o, Mesh shape, const std::string& name, Color color) {
    MeshRenderer& r = o.addComponent<MeshRenderer>();
    r.mesh = m::finish(std::move(shape), name);
    r.setMaterial(m::worldMaterial(name, color));
}

// A trigger volume named with its keywords, its scenery wired in.
triggerscript& trigger(Runtime& rt, std::string name, GameObject& parent, Vec3 localAt, Vec3 size, const Shared& shared) {
    GameObject& o = rt.createObject(std::move(name), &parent);
    o.transform().localPosition = localAt;
    BoxCollider& box = o.addComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = size;
    triggerscript& t = o.addComponent<triggerscript>();
    // These references point at the level's single set of sounds and effects; no trigger gets
    // copies of its own.
    t.coinAudio = shared.coin;
    t.checkpointClip = shared.checkpoint;
    t.Hitparticle = shared.sparkle;
    t.Hitparticle1 = shared.ring;
    return t;
}

// A spot on the ground that stays on it, facing the valley.
GameObject& spot(Runtime& rt, std::string name, GameObject& parent, Vec3 at, float yaw) {
    GameObject& o = kit::objectAt(rt, std::move(name), &parent, at, yaw);
    o.addComponent<AlignWaypoint>();
    return o;
}

void pickup(Runtime& rt, GameObject& at, const Shared& shared) {
    triggerscript& t = trigger(rt, "Coin_default", at, {0, 1, 0}, {1.6f, 2, 1.6f}, shared);
    mesh(t.gameObject(), m::cylinder(0.4f, 0.4f, 0.08f, 16), "CoinMesh", Color::fromBytes(236, 190, 60));
    // The cylinder is built with its axis upright; turning it by 90 degrees stands the coin on its
    // edge.
    t.transform().localRotation = Quat::euler({90, 0, 0});
}

void checkpoint(Runtime& rt, GameObject& at, const Shared& shared) {
    triggerscript& t = trigger(rt, "Checkpoint_Circle", at, {0, 1, 0}, {3, 2, 3}, shared);
    mesh(t.gameObject(), m::cylinder(1.5f, 1.5f, 0.05f, 24), "CheckpointMesh", Color::fromBytes(80, 200, 255, 160));
}

// A plank bridge held up until the player steps on its end; 0.2 s later it drops.
void bridge(Runtime& rt, GameObject& at, const Shared& shared) {
    GameObject& deck = rt.createObject("Bridge", &at);
    deck.transform().localPosition = {0, 0.6f, 0};
    Rigidbody& body = deck.addComponent<Rigidbody>();
    body.mass = 80;
    body.useGravity = false;
    // While the body is kinematic, physics does not move the deck, whatever its mass.
    body.isKinematic = true;
    deck.addComponent<BoxCollider>().size = {2.5f, 0.25f, 6};
    mesh(deck, m::box({2.5f, 0.25f, 6}), "BridgeDeck", Color::fromBytes(120, 84, 50));
    // The trigger is a child of the deck and moves with it. The deck runs from z -3 to 3 and the
    // box covers -3.1 to -1.9, so only the near end sets it off. Keep the spelling of the name,
    // since the name is the keyword.
    trigger(rt, "bridge_stick-triiger", deck, {0, 1, -2.5f}, {2.5f, 2, 1.2f}, shared);
}

// Two planks: the first trigger swings the lower one down, the second both.
void planks(Runtime& rt, GameObject& at, const Shared& shared) {
    GameObject* made[2] = {};
    const char* names[2] = {"DownPlank", "UpPlank"};
    for (int k = 0; k < 2; ++k) {
        GameObject& plank = rt.createObject(names[k], &at);
        // The lower plank is at y 0.5, z 2.5 and the upper one at y 1.3, z 5.5. Both are 3 long,
        // so they cover z 1 to 4 and 4 to 7 and meet end to end with a step of 0.8.
        plank.transform().localPosition = {0, 0.5f + 0.8f * static_cast<float>(k), 2.5f + 3.0f * static_cast<float>(k)};
        mesh(plank, m::box({2, 0.15f, 3}), names[k], Color::fromBytes(140, 100, 60));
        plank.addComponent<Animator>().setEnabled(false);
        plank.addComponent<PlankSwing>().angle = k == 0 ? 30.0f : -30.0f;
        made[k] = &plank;
    }
    for (const char* name : {"GoDownPlank", "GoUpPlank"}) {
        // The third letter tells the names apart: 'D' puts the first trigger at z 0, before the
        // planks, and 'U' puts the second at z 4, where they meet. Both get both planks, so the
        // loop above has to finish first.
        triggerscript& t = trigger(rt, name, at, {0, 1, name[2] == 'D' ? 0.0f : 4.0f}, {2, 2, 1}, shared);
        t.downPlank = made[0];
        t.upPlank = made[1];
    }
}

// An opener that lights the fires round it.
void fire(Runtime& rt, GameObject& at, const Shared& shared) {
    triggerscript& t = trigger(rt, "fireopener", at, {0, 1, 0}, {2, 2, 2}, shared);
    for (int k = 0; k < 3; ++k) {
        GameObject& flame = effect(rt, "Fire" + std::to_string(k), at, Color::fromBytes(255, 140, 40), false);
        // The flames stand in a row at x -3, 0 and 3, four units along z from the opener. effect
        // leaves them inactive, so they are unlit until something switches them on.
        flame.transform().localPosition = {-3.0f + 3.0f * static_cast<float>(k), 0.3f, 4};
        t.fireOpeners.emplace_back(&flame);
    }
}

}  // namespace

// `kit.where` must be set when there is any piece or spawner, and `kit.animal` when a spawner
// lists a species; calling an empty std::function throws.
GameObject& buildMissionPieces(Runtime& rt, const MissionSetUp& setUp, const PieceKit& kit) {
    GameObject& root = rt.createObject("MissionPieces" + std::to_string(setUp.level));
    // Switched off before any child is added, so no piece is active while the tree is still being
    // built.
    root.setActive(false);
    Shared shared;
    shared.coin = &sound(rt, "CoinSound", root);
    shared.checkpoint = &sound(rt, "CheckpointSound", root);
    shared.sparkle = &effect(rt, "Hitparticle", root, Color::fromBytes(255, 220, 90), true);
    shared.ring = &effect(rt, "Hitparticle1", root, Color::fromBytes(120, 220, 255), true);

    // One counter runs through both loops: after three pieces, Piece0 to Piece2, the first spawner
    // is EnemySpawner3.
    int serial = 0;
    for (const SetPiece& piece : setUp.pieces) {
        const Vec3 at = kit.where(piece.at);
        GameObject& holder = spot(rt, "Piece" + std::to_string(serial++), root, at, kit.viewYaw);
        // There is no default case, so a new kind needs its own line here; otherwise it yields an
        // empty holder.
        switch (piece.kind) {
            case SetPiece::Kind::Pickup: pickup(rt, holder, shared); break;
            case SetPiece::Kind::Checkpoint: checkpoint(rt, holder, shared); break;
            case SetPiece::Kind::Bridge: bridge(rt, holder, shared); break;
            case SetPiece::Kind::Planks: planks(rt, holder, shared); break;
            case SetPiece::Kind::Fire: fire(rt, holder, shared); break;
        }
    }
    for (const SpawnerArea& area : setUp.spawners) {
        GameObject& o = rt.createObject("EnemySpawner" + std::to_string(serial++), &root);
        o.transform().setPosition(kit.where(area.at) + Vec3{0, 5, 0});
        // The area is a rectangle on the ground, so its y goes to the z axis: a size of 40 x 25
        // becomes the scale {40, 1, 25}.
        o.transform().localScale = {area.size.x, 1, area.size.y};
        EnemySpawner& spawner = o.addComponent<EnemySpawner>();
        spawner.MaxObject = area.max;
        for (const std::string& species : area.animals) spawner.Objectman.emplace_back(&kit.animal(species));
    }
    return root;
}

}  // namespace orrin::content
