#pragma once
// A headless scene with a real physics world and a flat ground for the animal tests.
#include <gtest/gtest.h>

#include "engine/physics/bullet_world.h"
#include "missions/gameplay_fixture.h"
#include "platform/animation.h"
#include "platform/physics.h"

namespace orrin::testing {

class AnimalFixture : public GameplayFixture {
protected:
    BulletWorld world;

    AnimalFixture() { rt.setPhysics(&world); }

    // A 400 x 400 flat heightfield at height 0, centred on the origin.
    HeightfieldCollider& ground(Runtime& r) {
        GameObject& g = r.createObject("Ground");
        g.transform().setPosition({-200, 0, -200});
        HeightfieldCollider& h = g.addComponent<HeightfieldCollider>();
        h.width = h.depth = 41;
        h.spacing = 10;
        h.heights.assign(41 * 41, 0.0f);
        return h;
    }

    // An animal with a body collider, a character motor and Idle/Run clips.
    GameObject& animal(Runtime& r, std::string name, Vec3 at) {
        GameObject& o = r.createObject(std::move(name));
        o.transform().setPosition(at);
        o.addComponent<CapsuleCollider>().center = {0, 1, 0};
        o.addComponent<CharacterMotor>();
        Animation& a = o.addComponent<Animation>();
        a.addClip(makeAnimationClip("Idle", 1, true));
        a.addClip(makeAnimationClip("Run", 1, true));
        return o;
    }

    GameObject& player(Runtime& r, Vec3 at) {
        GameObject& p = r.createObject("Player");
        p.setTag("Player");
        p.transform().setPosition(at);
        return p;
    }
};

}  // namespace orrin::testing
