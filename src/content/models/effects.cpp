/*
 * Builds small particle objects from fixed numbers: puffs that play once and share one recipe, and
 * a looping trickle that sets its own values. Each function creates an object under the caller's
 * parent and puts a particle system on it, except the hit template, which nests a spray and a
 * sound under one root. Whether an object is live or a template is decided as it is created.
 */
#include "content/models/effects.h"

#include "content/art/sound_list.h"

namespace orrin::content::models {

namespace {
GameObject& object(Runtime& rt, const std::string& name, GameObject& parent, bool asTemplate) {
    return asTemplate ? rt.createTemplate(name, &parent) : rt.createObject(name, &parent);
}

// Sets up a puff that plays once: `duration` equals the particle lifetime, and `count` serves as
// both emission rate and cap. Particles start within a tiny area, so how far the puff opens comes
// from `velocity` and `spread` over `life`.
ParticleSystem& burst(GameObject& o, Color color, ParticleSystem::Look look, int count, float size, float life,
                      Vec3 velocity, Vec3 spread) {
    ParticleSystem& p = o.addComponent<ParticleSystem>();
    p.loop = false;
    p.burst = true;
    p.look = look;
    p.color = color;
    p.maxParticles = count;
    p.emissionRate = static_cast<float>(count);
    p.size = size;
    p.lifetime = life;
    p.duration = life;
    p.velocity = velocity;
    p.spread = spread;
    p.area = {0.05f, 0.05f, 0.05f};
    return p;
}
}  // namespace

ParticleSystem& addBloodBurst(Runtime& rt, GameObject& parent, const std::string& name, bool asTemplate) {
    GameObject& o = object(rt, name, parent, asTemplate);
    return burst(o, Color::fromBytes(150, 8, 8, 230), ParticleSystem::Look::Dots, 40, 0.05f, 0.8f, {0, 0.8f, 0},
                 {1.2f, 1.0f, 1.2f});
}

void addBlood(Runtime& rt, GameObject& parent, const std::string& at) {
    GameObject& o = rt.createTemplate("Blood" + at, &parent);
    ParticleSystem& p = o.addComponent<ParticleSystem>();
    p.loop = true;
    p.look = ParticleSystem::Look::Dots;
    p.color = Color::fromBytes(120, 6, 6, 220);
    // 12 a second, each living 2 seconds, makes 24 alive at once, exactly the cap below; a higher
    // rate or longer lifetime needs a higher cap.
    p.emissionRate = 12;
    p.maxParticles = 24;
    p.size = 0.04f;
    p.lifetime = 2;
    p.velocity = {0, -0.15f, 0};
    p.spread = {0.1f, 0.05f, 0.1f};
    p.area = {0.1f, 0.05f, 0.1f};
}

ParticleSystem& addMuzzleFlash(Runtime& rt, GameObject& parent) {
    GameObject& o = rt.createObject("MuzzleFlash", &parent);
    ParticleSystem& p = burst(o, Color::fromBytes(255, 214, 120, 255), ParticleSystem::Look::Glow, 12, 0.12f, 0.08f,
                              {0, 0, 3}, {1, 1, 2});
    p.playOnAwake = false;
    return p;
}

GameObject& impactDustTemplate(Runtime& rt, GameObject& root) {
    GameObject& o = rt.createTemplate("ImpactDust", &root);
    burst(o, Color::fromBytes(150, 132, 105, 200), ParticleSystem::Look::Dots, 60, 0.12f, 1.2f, {0, 1.2f, 0},
          {1.5f, 1.0f, 1.5f});
    return o;
}

GameObject& bloodTemplate(Runtime& rt, GameObject& root) {
    GameObject& o = rt.createTemplate("BloodHit", &root);
    addBloodBurst(rt, o, "Spray", true);
    addWorldSound(o, "ImpactAnimal", 5, true);
    return o;
}

}  // namespace orrin::content::models
