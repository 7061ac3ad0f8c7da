/*
 * Drives the Bullet world through real game objects and compares the results with hand-worked
 * geometry or motion formulas. The fixture connects one runtime to one world, its helpers create
 * objects with colliders, and run() advances the simulation in 0.02 s frames. Queries go straight
 * to the world and see new, disabled and destroyed objects without a frame, while edits to a shape
 * already in the world are checked after one. Two tests build their own runtime, one to sample
 * terrain with no world and one to tear the pair down in either order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/bullet_world.h"
#include "platform/physics.h"
#include "platform/runtime.h"

namespace orrin {
namespace {

constexpr double kStep = 0.02;  // one frame = one fixed physics step

// Counts the trigger reports its object receives.
struct TriggerLog : Component {
    // Running totals that are not reset between phases, so a test checks the sum so far, and a
    // repeated report for one contact shows up as a count that is too high.
    int enters = 0, exits = 0;
    void onTriggerEnter(Collider&) override { ++enters; }
    void onTriggerExit(Collider&) override { ++exits; }
};

class PhysicsTest : public ::testing::Test {
protected:
    // The constructor body runs after both members exist, so the runtime receives the address of a
    // live world although the world is declared after it.
    PhysicsTest() { rt.setPhysics(&world); }

    // Advances whole frames: run(0.1) makes five. The 1e-9 margin keeps rounding in the repeated
    // sum of 0.02 from letting a sixth frame in when t ends just below the target.
    void run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kStep) rt.frame(kStep);
    }

    // Position is the centre and size the full edge lengths, so a unit box at z = 5 spans 4.5 to
    // 5.5. Both are set after the object is created, and tests that query straight away, without a
    // frame, rely on them being used.
    GameObject& box(const std::string& name, Vec3 pos, Vec3 size = {1, 1, 1}) {
        GameObject& o = rt.createObject(name);
        o.transform().localPosition = pos;
        o.addComponent<BoxCollider>().size = size;
        return o;
    }

    // The position is the sphere's centre: with the default radius, a ball at z = 10 is first met
    // at 9.5 by a ray along +z.
    GameObject& ball(const std::string& name, Vec3 pos, float radius = 0.5f) {
        GameObject& o = rt.createObject(name);
        o.transform().localPosition = pos;
        o.addComponent<SphereCollider>().radius = radius;
        return o;
    }

    // A terrain of width x depth samples whose heights vary in both directions.
    HeightfieldCollider& terrain(Vec3 corner, int width, int depth, float spacing, float amplitude = 1) {
        // The object's position is the first sample's corner, not the middle of the terrain.
        // Heights lie within 15 plus or minus 10 times the amplitude, so amplitude 1 gives 5 to 25
        // and amplitude 0.1 gives 14 to 16, before the corner's y is added.
        GameObject& o = rt.createObject("Terrain");
        o.transform().localPosition = corner;
        auto& hf = o.addComponent<HeightfieldCollider>();
        hf.width = width;
        hf.depth = depth;
        hf.spacing = spacing;
        // Samples are stored row by row with x running fastest, so sample (x, z) sits at index z *
        // width + x. Swapping the loops would transpose the terrain.
        for (int z = 0; z < depth; ++z)
            for (int x = 0; x < width; ++x)
                hf.heights.push_back(15.0f + amplitude * (6.0f * std::sin(0.3f * x) + 4.0f * std::cos(0.21f * z + 0.5f * x)));
        return hf;
    }

    // A miss comes back as a string instead of an empty optional, so hits and misses can share one
    // EXPECT_EQ. The trigger flag defaults to off, which makes rays pass through trigger colliders
    // unless a test asks for them.
    std::string firstName(Vec3 origin, Vec3 dir, float maxDistance = INFINITY, unsigned mask = kDefaultRaycastLayers,
                          bool triggers = false) {
        auto hit = world.raycast(origin, dir, maxDistance, mask, triggers);
        return hit ? hit->object->name() : "";
    }

    // The order the rest of the project uses; the world goes away first.
    Runtime rt;
    BulletWorld world;
};

// The tolerance applies to each axis separately, not to the distance between the points. Every
// failure prints both whole vectors.
void expectNear(Vec3 actual, Vec3 expected, float tol) {
    EXPECT_NEAR(actual.x, expected.x, tol) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, tol) << actual << " vs " << expected;
    EXPECT_NEAR(actual.z, expected.z, tol) << actual << " vs " << expected;
}

// ---- ray casts --------------------------------------------------------------

TEST_F(PhysicsTest, RaycastFindsNearestAndAllHitsInOrderWithinLength) {
    // The boxes are created out of distance order, so a sorted result cannot come from creation
    // order. Aside spans x from 4.5 to 5.5 and must not be met by a ray along x = 0.
    box("Far", {0, 0, 15});
    box("Near", {0, 0, 5});
    ball("Middle", {0, 0, 10});
    box("Aside", {5, 0, 10});

    // The direction need not be a unit vector.
    const auto first = world.raycast({0, 0, 0}, {0, 0, 3});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->object->name(), "Near");
    EXPECT_EQ(first->collider, first->object->getComponent<Collider>());
    // Distance is in world units, not multiples of the direction passed in: with direction length
    // 3 the answer is still 4.5, not 1.5.
    EXPECT_NEAR(first->distance, 4.5f, 1e-3f);
    expectNear(first->point, {0, 0, 4.5f}, 1e-3f);
    expectNear(first->normal, {0, 0, -1}, 1e-3f);

    const auto all = world.raycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(all.size(), 3u);
    const char* names[] = {"Near", "Middle", "Far"};
    const float distances[] = {4.5f, 9.5f, 14.5f};
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].object->name(), names[i]);
        EXPECT_NEAR(all[i].distance, distances[i], 1e-3f);
    }

    // The near face is at 4.5, so a length of 4.4 falls just short. A length of 12 reaches the
    // hits at 4.5 and 9.5 but not the one at 14.5.
    EXPECT_EQ(firstName({0, 0, 0}, {0, 0, 1}, 4.4f), "");
    EXPECT_EQ(world.raycastAll({0, 0, 0}, {0, 0, 1}, 12).size(), 2u);
    EXPECT_EQ(firstName({0, 0, 5}, {0, 0, 1}), "Middle") << "a ray starting inside a collider skips it";
    EXPECT_EQ(firstName({0, 0, 0}, {0, 0, -1}), "");
}

TEST_F(PhysicsTest, RaycastLayerMaskAndTriggers) {
    // Along the ray the order is Trigger at 3, Layer2 at 6, Layer5 at 8 and Back at 10. Each
    // filter that removes a nearer object therefore exposes a different name.
    box("Back", {0, 0, 10});
    GameObject& ignored = box("Layer2", {0, 0, 6});
    ignored.setLayer(2);
    GameObject& trigger = box("Trigger", {0, 0, 3});
    trigger.getComponent<Collider>()->isTrigger = true;
    GameObject& other = box("Layer5", {0, 0, 8});
    other.setLayer(5);

    struct Case {
        unsigned mask;
        bool triggers;
        const char* expected;
    };
    // Back and Trigger keep the layer of a new object, which the mask 1 << 0 selects. The default
    // mask leaves out layer 2, so its first solid hit is Layer5, while kAllLayers stops at Layer2.
    // A trigger needs both its layer bit and the flag, and no object is on layer 7.
    const Case cases[] = {
        {kDefaultRaycastLayers, false, "Layer5"},
        {kDefaultRaycastLayers, true, "Trigger"},
        {kAllLayers, false, "Layer2"},
        {1u << 2, false, "Layer2"},
        {1u << 0, false, "Back"},
        {1u << 0, true, "Trigger"},
        {1u << 7, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mask " << std::hex << c.mask << " triggers " << c.triggers);
        EXPECT_EQ(firstName({0, 0, 0}, {0, 0, 1}, INFINITY, c.mask, c.triggers), c.expected);
    }
    // Two remain under the defaults, Layer5 and Back: the trigger is dropped by the flag and
    // Layer2 by the mask.
    EXPECT_EQ(world.raycastAll({0, 0, 0}, {0, 0, 1}).size(), 2u);
}

TEST_F(PhysicsTest, CollidersLeaveTheWorldWhenDestroyedDisabledOrInactive) {
    box("Back", {0, 0, 10});
    GameObject& front = box("Front", {0, 0, 5});
    // This frame steps the world with both boxes in it. The switches below are then queried with
    // no further frame, so each must take effect at once.
    rt.frame(kStep);

    front.setActive(false);
    EXPECT_EQ(firstName({0, 0, 0}, {0, 0, 1}), "Back");
    front.setActive(true);
    EXPECT_EQ(firstName({0, 0, 0}, {0, 0, 1}), "Front");
    front.getComponent<Collider>()->setEnabled(false);
    EXPECT_EQ(firstName({0, 0, 0}, {0, 0, 1}), "Back");
    front.getComponent<Collider>()->setEnabled(true);

    rt.destroy(front);
    EXPECT_EQ(firstName({0, 0, 0}, {0, 0, 1}), "Back") << "hidden as soon as it is destroyed";
    // The steps give a deferred removal time to finish. The object count afterwards shows that the
    // collider has left the world itself and is not merely skipped by queries.
    run(0.1);
    EXPECT_EQ(firstName({0, 0, 0}, {0, 0, 1}), "Back");
    EXPECT_EQ(world.raycastAll({0, 0, 0}, {0, 0, 1}).size(), 1u);
    EXPECT_EQ(world.objectCount(), 1);
}

TEST_F(PhysicsTest, CopiesOfATemplateCollideOnTheirOwn) {
    GameObject& original = rt.createTemplate("Rock");
    original.addComponent<SphereCollider>().radius = 1;
    EXPECT_EQ(firstName({0, 0, -5}, {0, 0, 1}), "") << "a template is not in the world";
    // From z = -5, a copy at z = 3 with radius 1 is met after 3 + 5 - 1 = 7 and the one at z = 8
    // after 12. A third hit would mean that the template had entered the world too.
    rt.instantiate(original, {0, 0, 3}, Quat::identity());
    rt.instantiate(original, {0, 0, 8}, Quat::identity());
    const auto all = world.raycastAll({0, 0, -5}, {0, 0, 1});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_NEAR(all[0].distance, 7, 1e-3f);
    EXPECT_NEAR(all[1].distance, 12, 1e-3f);
}

TEST_F(PhysicsTest, ShapesHaveTheirSizeAtTheObjectsScale) {
    struct Case {
        const char* name;
        float scale;
        float expected;  // distance from x = -10 along +x to the surface
    };
    // Each expected value is 10 minus the scaled reach towards -x: the sphere gives 10 - 1 * 2 = 8
    // and the box 10 - 3 / 2 = 8.5. A capsule's height of 4 includes its caps, so it reaches 2
    // along its own axis and just its default radius of 0.5 across it.
    const Case cases[] = {
        {"sphere", 2, 8},     {"box", 1, 8.5f},         {"capsule x", 1, 8},     {"capsule y", 1, 9.5f},
        {"capsule z", 1, 9.5f}, {"capsule x", 0.5f, 9},  {"mesh", 2, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.name << " at scale " << c.scale);
        GameObject& o = rt.createObject(c.name);
        o.transform().localScale = Vec3::one() * c.scale;
        const std::string name = c.name;
        if (name == "sphere") o.addComponent<SphereCollider>().radius = 1;
        if (name == "box") o.addComponent<BoxCollider>().size = {3, 1, 1};
        if (name.starts_with("capsule")) {
            auto& capsule = o.addComponent<CapsuleCollider>();
            capsule.height = 4;
            // Maps the last letter of the case name to an axis index, x to 0, y to 1 and z to 2,
            // so capsule names must end in one of those letters.
            capsule.direction = name.back() - 'x';
        }
        if (name == "mesh") {  // a wall facing -x, one unit out
            auto& mesh = o.addComponent<MeshCollider>();
            mesh.vertices = {{-1, -1, -1}, {-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}};
            // The two triangles share the diagonal from vertex 0 to vertex 2. The ray at y = z = 0
            // lands exactly on that shared edge, so a gap along the seam would show as a miss.
            mesh.indices = {0, 1, 2, 0, 2, 3};
        }
        const auto hit = world.raycast({-10, 0, 0}, {1, 0, 0});
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->distance, c.expected, 1e-3f);
        // Every case sits at the origin, so the old shape has to go before the next one is
        // measured.
        rt.destroy(o);
        rt.frame(kStep);
    }
}

TEST_F(PhysicsTest, ShapesFollowEditsAndTransformsAtTheNextStep) {
    GameObject& o = box("Box", {0, 0, 10});
    EXPECT_NEAR(world.raycast({0, 0, 0}, {0, 0, 1})->distance, 9.5f, 1e-3f);
    o.getComponent<BoxCollider>()->size = {4, 4, 4};
    o.getComponent<BoxCollider>()->center = {0, 0, 1};
    o.transform().localScale = {1, 1, 0.5f};
    o.transform().localPosition = {0, 0, 20};
    // Both the collider's fields and the transform were edited on a shape that had already been
    // queried, and this frame brings the changes into the world.
    rt.frame(kStep);
    // Centre and size scale with the object: the face is at 20 + 0.5 * (1 - 2).
    EXPECT_NEAR(world.raycast({0, 0, 0}, {0, 0, 1})->distance, 19.5f, 1e-3f);
    // The scaled offset of 0.5 turns towards +x, so the box spans x from -0.5 to 1.5. The ray at x
    // = 1 would miss if the turn went the other way.
    o.transform().localRotation = Quat::angleAxis(90, Vec3::up());
    rt.frame(kStep);
    // Turned a quarter: the 4-unit side (scaled by 1) now faces the ray, the offset points along x.
    EXPECT_NEAR(world.raycast({1, 0, 0}, {0, 0, 1})->distance, 18, 1e-3f);
}

// ---- triggers ---------------------------------------------------------------

TEST_F(PhysicsTest, TriggerReportsEnterAndExitOnceAsSomethingMovesThrough) {
    for (const bool asBody : {false, true}) {
        SCOPED_TRACE(asBody ? "dynamic body" : "collider moved by its transform");
        GameObject& gate = box(asBody ? "Gate2" : "Gate", {0, 0, 0}, {2, 2, 2});
        gate.getComponent<Collider>()->isTrigger = true;
        auto& gateLog = gate.addComponent<TriggerLog>();
        GameObject& mover = ball("Mover", {-3, 0, 0}, 0.25f);
        auto& moverLog = mover.addComponent<TriggerLog>();
        if (asBody) {
            auto& body = mover.addComponent<Rigidbody>();
            body.useGravity = false;
            body.setVelocity({5, 0, 0});  // 0.1 per step
        }
        int enteredAt = -1;
        // Sixty steps of 0.1 carry the mover from -3 to about 3. Contact ends beyond x = 1.25,
        // near the 43rd step, which leaves frames in which a repeated exit would be counted.
        for (int frame = 0; frame < 60; ++frame) {
            if (!asBody) mover.transform().localPosition.x += 0.1f;
            rt.frame(kStep);
            // Keeps the zero-based index of the first frame with an enter, so the 18th step is 17.
            // It stays at -1 if nothing is reported, which fails the range check below.
            if (enteredAt < 0 && gateLog.enters == 1) enteredAt = frame;
        }
        EXPECT_EQ(gateLog.enters, 1);
        EXPECT_EQ(gateLog.exits, 1);
        EXPECT_EQ(moverLog.enters, 1);
        EXPECT_EQ(moverLog.exits, 1);
        // Touching from x = -1.25: the 18th step (a body moves after its step's contacts).
        EXPECT_NEAR(enteredAt, asBody ? 18 : 17, 1);
        EXPECT_GT(mover.transform().position().x, 2.5f);
        // Both objects are removed before the second pass, which puts its own gate and mover at
        // the same places.
        rt.destroy(gate);
        rt.destroy(mover);
        rt.frame(kStep);
    }
}

TEST_F(PhysicsTest, TriggerExitsWhenAColliderIsDisabledAndNeverReportsADestroyedOne) {
    GameObject& zone = box("Zone", {0, 0, 0}, {4, 4, 4});
    zone.getComponent<Collider>()->isTrigger = true;
    auto& zoneLog = zone.addComponent<TriggerLog>();
    GameObject& visitor = ball("Visitor", {0, 0, 0});
    auto& visitorLog = visitor.addComponent<TriggerLog>();
    run(0.1);
    EXPECT_EQ(zoneLog.enters, 1) << "an object placed inside is reported";

    // Disabling leaves both objects alive, so each side gets an exit. Destroying the visitor later
    // must leave the zone's exit count at 1.
    visitor.getComponent<Collider>()->setEnabled(false);
    run(0.1);
    EXPECT_EQ(zoneLog.exits, 1);
    EXPECT_EQ(visitorLog.exits, 1);
    visitor.getComponent<Collider>()->setEnabled(true);
    run(0.1);
    EXPECT_EQ(zoneLog.enters, 2);

    rt.destroy(visitor);
    run(0.1);
    EXPECT_EQ(zoneLog.exits, 1) << "a destroyed partner is not reported";
    // A new visitor brings the enters to 3, which shows that the zone still reports after its
    // former partner was destroyed without an exit.
    ball("Next", {0, 0, 0});
    run(0.1);
    EXPECT_EQ(zoneLog.enters, 3);
}

// ---- rigid bodies -----------------------------------------------------------

TEST_F(PhysicsTest, BodyFallsUnderGravityOntoABoxAndRests) {
    // The box is 1 high and centred at -0.5, so its top is at y = 0 and a ball of radius 0.5 comes
    // to rest with its centre at 0.5.
    box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    GameObject& ball1 = ball("Ball", {0, 5, 0});
    auto& body = ball1.addComponent<Rigidbody>();
    body.mass = 2;
    // This is 25 steps. Updating velocity before position gives a fall of 9.81 * 0.02 * 0.02 * 325
    // = 1.275 against 1.226 from the formula, and the 0.1 tolerance covers that gap. The ball is
    // still well above the ground.
    run(0.5);
    // Free fall: 5 - g t^2 / 2 with semi-implicit steps.
    EXPECT_NEAR(ball1.transform().position().y, 5 - 0.5f * 9.81f * 0.25f, 0.1f);
    EXPECT_NEAR(body.velocity().y, -9.81f * 0.5f, 0.1f);
    run(3);
    expectNear(ball1.transform().position(), {0, 0.5f, 0}, 0.03f);
    EXPECT_LT(body.velocity().length(), 0.05f);
}

TEST_F(PhysicsTest, BodyForcesAndGravitySwitch) {
    GameObject& o = ball("Puck", {0, 0, 0});
    auto& body = o.addComponent<Rigidbody>();
    body.mass = 2;
    body.useGravity = false;
    // The impulse is divided by the mass, 4 / 2 = 2 units per second. With gravity off, one second
    // of frames then moves the puck 2 along x and leaves y alone.
    body.addForce({4, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(body.velocity().x, 2, 1e-5f) << "an impulse changes the velocity at once";
    run(1);
    EXPECT_NEAR(o.transform().position().x, 2, 0.05f);
    EXPECT_NEAR(o.transform().position().y, 0, 1e-4f);
    // The expected change is 100 / 2 * 0.02 = 1 unit per second along z. A force still acting in a
    // second step would double it.
    body.addForce({0, 0, 100}, ForceMode::Force);  // one step: dv = F / m * dt
    rt.frame(kStep);
    EXPECT_NEAR(body.velocity().z, 100 / 2.0 * kStep, 1e-3);
    // VelocityChange ignores mass and inertia, so the 3 passed in is the expected spin itself.
    body.addTorque({0, 3, 0}, ForceMode::VelocityChange);
    rt.frame(kStep);
    EXPECT_NEAR(body.angularVelocity().y, 3, 0.05f);
    body.useGravity = true;
    // Gravity is switched back on while the body is moving. Ten steps drop it by about 0.22,
    // comfortably past the 0.1 that is required.
    const float y = o.transform().position().y;
    run(0.2);
    EXPECT_LT(o.transform().position().y, y - 0.1f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransform) {
    GameObject& platform = box("Platform", {0, 0, 0}, {2, 0.5f, 2});
    auto& body = platform.addComponent<Rigidbody>();
    body.isKinematic = true;
    // The test moves the transform and the body follows. Its velocity is derived from the motion,
    // 0.1 per 0.02 s frame, which is 5.
    for (int i = 0; i < 20; ++i) {
        platform.transform().localPosition.x += 0.1f;
        rt.frame(kStep);
    }
    expectNear(platform.transform().position(), {2, 0, 0}, 1e-5f);
    EXPECT_NEAR(body.velocity().x, 5, 0.05f);
    // After the move the platform spans x from 1 to 3. The ray at 2.9 hits just the new place and
    // the one at 0.9 just the old, so the pair proves that the shape moved along with the
    // transform.
    const auto hit = world.raycast({2.9f, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &platform);
    EXPECT_FALSE(world.raycast({0.9f, 5, 0}, {0, -1, 0}));
}

// ---- terrain ----------------------------------------------------------------

TEST_F(PhysicsTest, HeightfieldRayHitsTheSampledHeight) {
    const Vec3 corner{-40, 3, 20};
    HeightfieldCollider& hf = terrain(corner, 64, 48, 2);
    // Grid lines: there the collision triangles and the bilinear sample agree.
    std::vector<Vec3> points;
    for (int i = 0; i < 40; ++i) {
        const float a = static_cast<float>(i) * 2.9f;
        // The first point lies on a column line with a free z, the second on a row line with a
        // free x. The limits of 90 and 120 keep both within the terrain's 126 by 94 units.
        points.push_back(corner + Vec3{2.0f * static_cast<float>(i % 60), 0, std::fmod(a * 7.3f, 90.0f)});
        points.push_back(corner + Vec3{std::fmod(a * 5.1f, 120.0f), 0, 2.0f * static_cast<float>(i)});
    }
    for (const Vec3& p : points) {
        SCOPED_TRACE(::testing::Message() << "at " << p);
        const auto hit = world.raycast({p.x, 100, p.z}, {0, -1, 0});
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider, &hf);
        EXPECT_NEAR(hit->point.y, hf.sampleHeight(p), 1e-3f);
        EXPECT_GT(hit->normal.y, 0);
    }
    // Inside the cells, rays meet the same triangles as collisions (a tiny sphere's sweep).
    for (int i = 0; i < 30; ++i) {
        // The offsets 0.7 and 1.2 in a cell of size 2 avoid the grid lines and both diagonals.
        // There the flat triangles can differ from the bilinear sample, so the ray is compared
        // with a sweep and not with sampleHeight.
        const Vec3 p = corner + Vec3{2.0f * static_cast<float>(i) + 0.7f, 0, 2.0f * static_cast<float>(i % 40) + 1.2f};
        const auto ray = world.raycast({p.x, 100, p.z}, {0, -1, 0});
        // A height of twice the radius leaves no straight part, so the capsule is a sphere of
        // radius 0.005.
        const auto sweep = world.sweepCapsule({p.x, 100, p.z}, 0.005f, 0.01f, {0, -1, 0}, 200, kAllLayers, nullptr);
        ASSERT_TRUE(ray && sweep);
        EXPECT_NEAR(ray->point.y, sweep->point.y, 0.01f) << "at " << p;
    }
}

TEST_F(PhysicsTest, LongRaysOverTerrainStopAtTheFirstRise) {
    const Vec3 corner{-40, 3, 20};
    HeightfieldCollider& hf = terrain(corner, 64, 48, 2);
    // The surface under the hit is at the hit, and before it the ray stays above the surface.
    auto surface = [&](float x, float z) { return world.raycast({x, 100, z}, {0, -1, 0})->point.y; };
    int farHits = 0;
    for (int i = 0; i < 12; ++i) {
        const Vec3 from = corner + Vec3{2.0f + static_cast<float>(i), 0, 3.0f + 2.0f * static_cast<float>(i)};
        // Rotating the forward vector keeps its length at 1, so origin + dir * t below is the
        // point at ray distance t.
        const Vec3 dir = Quat::euler(3.0f + 0.25f * static_cast<float>(i), 40.0f + static_cast<float>(i), 0) * Vec3::forward();
        const Vec3 origin{from.x, hf.sampleHeight(from) + 6, from.z};
        const auto hit = world.raycast(origin, dir);
        ASSERT_TRUE(hit);
        SCOPED_TRACE(::testing::Message() << "ray " << i << " hit at " << hit->distance);
        farHits += hit->distance > 40;
        EXPECT_NEAR(surface(hit->point.x, hit->point.z), hit->point.y, 1e-3f);
        // Samples the ray every 0.25 units and stops 0.05 short of the hit, where ray and surface
        // meet.
        for (float t = 0; t < hit->distance - 0.05f; t += 0.25f) {
            const Vec3 p = origin + dir * t;
            ASSERT_GT(p.y, surface(p.x, p.z) - 1e-3f) << "passed under the terrain at " << t;
        }
    }
    // At least three of the twelve rays must travel more than 40 units, otherwise the test would
    // no longer cover long rays.
    EXPECT_GE(farHits, 3);
    // A grazing ray across the whole terrain is reported once.
    const auto all = world.raycastAll(corner + Vec3{-1, 14, 1}, {1, -0.01f, 0.5f});
    // The ray may cross many triangles, but they belong to one collider, which must appear once in
    // the list.
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [&](const RayHit& h) { return h.collider == &hf; }), 1);
}

TEST(PhysicsHeightfield, SampleHeightIsBilinearWithoutAWorld) {
    Runtime rt;
    GameObject& o = rt.createObject("Terrain");
    o.transform().localPosition = {10, 1, 20};
    auto& hf = o.addComponent<HeightfieldCollider>();
    hf.width = 3;
    hf.depth = 2;
    hf.spacing = 2;
    hf.heights = {0, 4, 8,     // z = 20
                  2, 6, 14};   // z = 22
    struct Case {
        Vec3 at;
        float height;
    };
    // Each result is the object's y of 1 plus the interpolated sample, and the y of the query
    // point is ignored. At (13, 21) the four neighbours give (4 + 8 + 6 + 14) / 4 = 8. At x = 50
    // the position clamps to the last column, halfway between 8 and 14, which is 11.
    const Case cases[] = {
        {{10, 0, 20}, 1},       {{12, 0, 20}, 5},     {{11, 0, 21}, 1 + 3},  // (0 + 4 + 2 + 6) / 4
        {{13, 0, 21}, 1 + 8},   {{14, 9, 22}, 15},    {{-50, 0, -50}, 1},    // clamped to the edge
        {{50, 0, 21}, 1 + 11},
        // Not numbers (bad data upstream): NaN reads the corner's row or column, an
        // infinity the nearest edge, and no sample outside the grid is read.
        {{NAN, 0, 21}, 1 + 1},  {{INFINITY, 0, 20}, 1 + 8}, {{-INFINITY, 0, INFINITY}, 1 + 2},
        {{NAN, NAN, NAN}, 1},
    };
    for (const Case& c : cases) EXPECT_NEAR(hf.sampleHeight(c.at), c.height, 1e-5f) << c.at;
}

TEST_F(PhysicsTest, RaysAndSweepsFromNumbersThatAreNotFiniteMeetNothing) {
    terrain({-40, 3, 20}, 64, 48, 2);
    // Each origin has one bad coordinate and otherwise lies above the terrain, so a hit would mean
    // that the bad value had been replaced by a usable one.
    for (const Vec3 origin : {Vec3{NAN, 100, 30}, Vec3{-20, NAN, 30}, Vec3{INFINITY, 100, 30}}) {
        SCOPED_TRACE(::testing::Message() << "from " << origin);
        EXPECT_FALSE(world.raycast(origin, {0, -1, 0}));
        EXPECT_TRUE(world.raycastAll(origin, {0, -1, 0}).empty());
        EXPECT_FALSE(world.sweepCapsule(origin, 0.5f, 2, {0, -1, 0}, 200, kAllLayers, nullptr));
    }
    EXPECT_FALSE(world.raycast({-20, 100, 30}, {NAN, -1, 0}));
    // An infinite length is refused for a sweep even from a real point, unlike a ray cast, whose
    // default length is infinite.
    EXPECT_FALSE(world.sweepCapsule({-20, 100, 30}, 0.5f, 2, {0, -1, 0}, INFINITY, kAllLayers, nullptr));
    EXPECT_TRUE(world.raycast({-20, 100, 30}, {0, -1, 0}));  // the same ray from a real point lands
}

// ---- character motor --------------------------------------------------------

TEST_F(PhysicsTest, CharacterMotorWalksOnTerrainAndStopsAtWalls) {
    HeightfieldCollider& hf = terrain({-50, 0, -50}, 101, 101, 1, 0.1f);
    // The wall spans x from 9.5 to 10.5 and y from 0 to 40, which covers the terrain's heights of
    // 14 to 16, so the walker cannot pass over or under it.
    box("Wall", {10, 20, 0}, {1, 40, 40});
    GameObject& walker = rt.createObject("Walker");
    walker.transform().localPosition = {0, hf.sampleHeight({0, 0, 0}) + 1, 0};
    auto& motor = walker.addComponent<CharacterMotor>();
    walker.addComponent<CapsuleCollider>().center = motor.center;  // its own collider is not in its way

    float fall = 0;
    for (int i = 0; i < 200; ++i) {
        // isGrounded() reflects the previous move, so the fall speed is worked out before the next
        // one. It returns to 0 on the ground, and the extra 0.01 downwards in the move keeps
        // pressing the walker onto the surface.
        fall = motor.isGrounded() ? 0.0f : fall + 9.81f * static_cast<float>(kStep);
        motor.move(Vec3{0.1f, -fall * static_cast<float>(kStep) - 0.01f, 0.02f});
        rt.frame(kStep);
        const Vec3 p = walker.transform().position();
        ASSERT_GT(p.y, hf.sampleHeight(p) - 0.05f) << "under the terrain at step " << i;
    }
    EXPECT_TRUE(motor.isGrounded());
    const Vec3 p = walker.transform().position();
    // Against the wall's face at x = 9.5, sliding along it.
    EXPECT_NEAR(p.x, 9.5f - motor.radius - motor.skinWidth, 0.05f);
    // The walker asks for 200 * 0.02 = 4 units along z, so passing 3.5 shows that the wall blocks
    // x without stopping the sideways part.
    EXPECT_GT(p.z, 3.5f);
    EXPECT_NEAR(p.y, hf.sampleHeight(p), 0.35f);
    EXPECT_TRUE(motor.move({1, 0, 0}) & kCollidedSides);
}

TEST_F(PhysicsTest, CharacterMotorStepsOverLowLedgesOnly) {
    box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    struct Case {
        float ledge;
        bool over;
    };
    const Case cases[] = {{0.2f, true}, {0.6f, false}};
    float z = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ledge " << c.ledge);
        // Centring the ledge at half its height puts its bottom on the floor. It spans x from 2 to
        // 4, and the 6 units of walking requested are enough to reach and cross it.
        box("Ledge", {3, c.ledge / 2, z}, {2, c.ledge, 2});
        GameObject& walker = rt.createObject("Walker");
        walker.transform().localPosition = {0, 0.1f, z};
        auto& motor = walker.addComponent<CharacterMotor>();
        for (int i = 0; i < 60; ++i) {
            motor.move({0.1f, -0.1f, 0});
            rt.frame(kStep);
        }
        EXPECT_EQ(walker.transform().position().x > 2, c.over) << walker.transform().position();
        EXPECT_TRUE(motor.isGrounded());
        // Earlier ledges and walkers stay in the world, so each case gets its own lane 10 units
        // along z, still on the floor that ends at z = 20.
        z += 10;
    }
}

// ---- lifetime ---------------------------------------------------------------

TEST(PhysicsLifetime, WorldOrRuntimeMayGoFirst) {
    // Each side holds state that refers to the other, so both orders of destruction are run with a
    // solid collider, a body and a trigger present.
    for (const bool worldFirst : {true, false}) {
        auto world = std::make_unique<BulletWorld>();
        auto rt = std::make_unique<Runtime>();
        rt->setPhysics(world.get());
        GameObject& o = rt->createObject("Body");
        o.addComponent<SphereCollider>();
        o.addComponent<Rigidbody>();
        rt->createObject("Ground").addComponent<BoxCollider>().isTrigger = true;
        rt->frame(kStep);
        if (worldFirst) {
            // The runtime and its objects outlive the world here. The collider must already know
            // that it has left, so that destroying the runtime next does not reach into a world
            // that is gone.
            world.reset();
            EXPECT_FALSE(o.getComponent<Collider>()->inWorld());
            rt.reset();
        } else {
            // This destroys the object behind o, so the check that follows asks the world alone:
            // its count must have dropped to 0.
            rt.reset();
            EXPECT_EQ(world->objectCount(), 0);
            world.reset();
        }
    }
}

}  // namespace
}  // namespace orrin
