#include "engine/gl/particle_field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render.h"
#include "platform/runtime.h"

namespace orrin {
namespace {

class ParticleField : public ::testing::Test {
protected:
    ParticleField() : ps(rt.createObject("Rain").addComponent<ParticleSystem>()) {
        ps.emissionRate = 100;
        ps.lifetime = 1.5f;
        ps.duration = 1;
        ps.area = {10, 0, 10};
        ps.velocity = {0, -10, 0};
    }
    void playFor(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.05) rt.frame(0.05);
    }
    std::vector<Particle> sample(Vec3 origin = {}, Quat rot = {}) {
        std::vector<Particle> out;
        sampleParticles(ps, origin, rot, 7, out);
        return out;
    }
    Runtime rt;
    ParticleSystem& ps;
};

// A looping effect has been emitting all along: lifetime * rate particles are in the air
// right after a round wraps, inside the area and falling.
TEST_F(ParticleField, LoopingEffectKeepsASteadyCount) {
    playFor(1.2);
    ASSERT_LT(ps.playTime(), 0.5f);  // wrapped
    const auto p = sample({0, 20, 0});
    EXPECT_NEAR(static_cast<double>(p.size()), 150.0, 2.0);
    for (const Particle& q : p) {
        EXPECT_LE(std::fabs(q.position.x), 5.0f);
        EXPECT_LT(q.position.y, 20.0f + 1e-4f);
        EXPECT_GE(q.age, 0.0f);
        EXPECT_LT(q.age, 1.0f);
    }
}

// The weather density keeps that share of the particles, the same ones every frame
// (a subset of the full field), and as much less of the cap.
TEST_F(ParticleField, DensityKeepsAStableShare) {
    ps.emissionRate = 1000;
    ps.maxParticles = 5000;
    playFor(1.2);
    const auto all = sample();
    std::vector<Particle> part, again;
    sampleParticles(ps, {}, {}, 7, part, 0.35f);
    sampleParticles(ps, {}, {}, 7, again, 0.35f);
    EXPECT_NEAR(static_cast<double>(part.size()) / static_cast<double>(all.size()), 0.35, 0.04);
    ASSERT_EQ(part.size(), again.size());
    for (std::size_t i = 0; i < part.size(); ++i) {
        EXPECT_EQ(part[i].position, again[i].position);
        EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const Particle& q) { return q.position == part[i].position; }));
    }
    ps.maxParticles = 40;
    sampleParticles(ps, {}, {}, 7, part, 0.5f);
    EXPECT_EQ(part.size(), 20u);
}

TEST_F(ParticleField, CappedAtMaxParticlesNewestFirst) {
    ps.maxParticles = 40;
    playFor(0.8);
    const auto p = sample();
    ASSERT_EQ(p.size(), 40u);
    EXPECT_LT(p.front().age, p.back().age);
}

// A burst puts every particle of the round out at once, at the same age; the picture
// depends on the seed and the clock only, and turns with the object.
TEST_F(ParticleField, BurstAndDeterminism) {
    ps.burst = true;
    ps.loop = false;
    ps.spread = {1, 1, 1};
    ps.emissionRate = 30;
    playFor(0.5);
    const auto a = sample();
    ASSERT_EQ(a.size(), 30u);
    for (const Particle& q : a) EXPECT_FLOAT_EQ(q.age, a.front().age);
    const auto b = sample();
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
    const auto turned = sample({}, Quat::euler(0, 0, 90));
    EXPECT_NEAR(turned[0].velocity.x, -a[0].velocity.y, 1e-4f);  // falling turns into sideways
}

TEST_F(ParticleField, NothingWithoutRateOrLifetime) {
    playFor(0.5);
    ps.emissionRate = 0;
    EXPECT_TRUE(sample().empty());
    ps.emissionRate = 10;
    ps.lifetime = 0;
    EXPECT_TRUE(sample().empty());
}

}  // namespace
}  // namespace orrin
