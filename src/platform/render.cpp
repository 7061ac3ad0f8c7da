/*
 * Implements material lookups and the game-time upkeep of effects. A particle system only advances
 * a clock in animate(), between play() and stop(), which enabling and disabling can also trigger;
 * a trail drops and adds its points in lateUpdate().
 */
#include "platform/render.h"

#include <cmath>

#include "platform/runtime.h"

namespace orrin {

// ---------------------------------------------------------------- assets

TextureRef Material::texture(const std::string& property) const {
    auto it = textures.find(property);
    return it == textures.end() ? nullptr : it->second;
}

float Material::getFloat(const std::string& property) const {
    auto it = floats.find(property);
    return it == floats.end() ? 0.0f : it->second;
}

MaterialRef makeMaterial(std::string name, Color color) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    return m;
}

TextureRef makeTexture(std::string name) {
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    return t;
}

void Renderer::setMaterial(MaterialRef m) {
    // Replaces slot 0 only; materials of further sub-meshes stay.
    if (materials.empty()) materials.push_back(std::move(m));
    else materials.front() = std::move(m);
}

// ---------------------------------------------------------------- particles

ParticleSystem::ParticleSystem() {
    op("Play", &ParticleSystem::play);
    op("Stop", &ParticleSystem::stop);
}

void ParticleSystem::play() {
    if (playing_) return;
    playing_ = true;
    time_ = 0;
}

// Leaves time_ where it was; the next play() rewinds it.
void ParticleSystem::stop() { playing_ = false; }

void ParticleSystem::onEnable() {
    if (playOnAwake) play();
}

void ParticleSystem::onDisable() { stop(); }

void ParticleSystem::animate() {
    if (!playing_) return;
    time_ += runtime().deltaTime();
    // A duration of zero or less runs on without end and never reaches fmod as a divisor.
    if (duration <= 0 || time_ < duration) return;
    if (loop) {
        // Keeps the overshoot: with duration 1, a time of 1.25 continues at 0.25.
        time_ = std::fmod(time_, duration);
    } else {
        time_ = duration;
        playing_ = false;
    }
}

// ---------------------------------------------------------------- trails

void TrailRenderer::lateUpdate() {
    const double now = runtime().time().time;
    while (!points_.empty() && now - points_.front().born > time) points_.erase(points_.begin());
    const Vec3 p = transform().position();
    // An empty trail skips the distance test, so a resting object gets a new point once its old
    // one expires.
    if (!points_.empty() && Vec3::distance(points_.back().position, p) < minVertexDistance) return;
    points_.push_back({p, now});
}

}  // namespace orrin
