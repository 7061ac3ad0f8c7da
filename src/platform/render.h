#pragma once
// Rendering state: materials and textures (shared assets), renderers, cameras,
// lights, particle effects, the scene-wide fog and sky, and the camera image effects.
// A headless run keeps it for tests; the desktop window draws it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace orrin {

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;  // optional pixels, row-major from the top
};
using TextureRef = std::shared_ptr<Texture>;

// Shared between every renderer that uses it, like an asset.
struct Material {
    std::string name;
    std::string shader = "Standard";
    Color color = Color::white();
    std::map<std::string, TextureRef> textures;  // by property name, "_MainTex", "_Cube"
    std::map<std::string, float> floats;
    std::map<std::string, Color> colors;

    void setTexture(const std::string& property, TextureRef t) { textures[property] = std::move(t); }
    TextureRef texture(const std::string& property) const;
    void setFloat(const std::string& property, float v) { floats[property] = v; }
    float getFloat(const std::string& property) const;
};
using MaterialRef = std::shared_ptr<Material>;

MaterialRef makeMaterial(std::string name, Color color = Color::white());
TextureRef makeTexture(std::string name);

// The shape a renderer draws; the desktop side turns it into vertex data.
struct Mesh {
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<unsigned> indices;
};
using MeshRef = std::shared_ptr<Mesh>;

class Renderer : public Component {
public:
    MeshRef mesh;
    std::vector<MaterialRef> materials;  // one per sub-mesh; usually one
    bool castShadows = true;

    MaterialRef material() const { return materials.empty() ? nullptr : materials.front(); }
    void setMaterial(MaterialRef m);
};

class MeshRenderer : public Renderer {};
class SkinnedMeshRenderer : public Renderer {};

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    float depth = 0;  // higher draws later, on top
    Color background = Color::black();
    unsigned cullingMask = ~0u;
};

class Light : public Component {
public:
    enum class Type { Directional, Point, Spot };
    Type type = Type::Directional;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;
};

// An effect's clock runs in game time. A looping effect's playTime() wraps at its
// duration; a non-looping one stops there.
class ParticleSystem : public Component {
public:
    bool playOnAwake = true;
    bool loop = true;
    float duration = 1;  // seconds of game time for a non-looping effect
    float emissionRate = 10;
    Color color = Color::white();

    // Registers "Play" and "Stop" for scene wiring.
    ParticleSystem();

    // Starts from 0 unless already playing.
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    float playTime() const { return time_; }
    void onEnable() override;
    void onDisable() override;
    void animate() override;

private:
    bool playing_ = false;
    float time_ = 0;
};

// RGB colour filter on a camera (the thermal look switches it on and off).
class ColorFilter : public Component {
public:
    Color tint = Color::fromBytes(255, 96, 0);
    float strength = 1;
};

// Fog, sky and ambient light of the scene; reset when a scene replaces the others.
struct RenderSettings {
    bool fog = false;
    float fogDensity = 0.01f;
    Color fogColor = Color::fromBytes(128, 128, 128);
    MaterialRef skybox;
    Color ambient = Color::fromBytes(54, 58, 66);
};

}  // namespace orrin
