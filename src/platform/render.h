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

// Shared between every renderer that uses it, like an asset. Properties the desktop
// renderer reads: `color`, "_MainTex" (texture), "_EmissionColor" (colour), "_Heat"
// (float, 0 cold .. 1 warm, what the thermal filter shows), "_Cutoff" (float, alpha
// below it is not drawn). A sky material (RenderSettings::skybox) reads "_TopColor",
// "_HorizonColor" and "_BottomColor" (colours) and "_Cube" (a picture wrapped round
// the sky) when set.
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
// Vertices are shared by the triangles that index them; normals, uvs and colours are
// optional (one per vertex when present). The desktop side uploads a mesh once and
// again only when `revision` changes, so bump it after editing the arrays.
struct Mesh {
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Color> colors;  // multiplied with the material colour
    std::vector<unsigned> indices;  // three per triangle
    unsigned revision = 0;
};
using MeshRef = std::shared_ptr<Mesh>;

class Renderer : public Component {
public:
    MeshRef mesh;
    std::vector<MaterialRef> materials;  // one per sub-mesh; usually one
    bool castShadows = true;
    // A scenery prop the player's scenery density may leave out (drawn only: no game
    // rule depends on seeing it).
    bool sceneryDetail = false;

    MaterialRef material() const { return materials.empty() ? nullptr : materials.front(); }
    void setMaterial(MaterialRef m);
};

class MeshRenderer : public Renderer {};
class SkinnedMeshRenderer : public Renderer {};

// Cameras draw in rising depth; a camera with a higher depth draws over the ones
// before it. What it clears first: the sky (or `background` without a sky), the
// background colour, the depth only (an overlay such as the rifle's own view), or
// nothing.
class Camera : public Component {
public:
    enum class Clear { Skybox, SolidColor, Depth, Nothing };
    Clear clearFlags = Clear::Skybox;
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
// duration; a non-looping one stops there. The particles themselves are a pure
// function of the clock and these fields, so the drawing side keeps no state: particle
// i is born at i / emissionRate (all at 0 for a burst) at a random point of `area`
// (a box centred on the object, in its local axes), moves at `velocity` plus a random
// part of up to `spread` in each axis, and lives `lifetime` seconds.
class ParticleSystem : public Component {
public:
    enum class Look { Dots, Streaks, Glow };  // snow and sand, rain, muzzle flash and sparks
    bool playOnAwake = true;
    bool loop = true;
    float duration = 1;  // seconds of game time for a non-looping effect
    float emissionRate = 10;
    Color color = Color::white();
    Look look = Look::Dots;
    bool burst = false;  // every particle at once when the effect starts
    int maxParticles = 500;
    Vec3 area{0, 0, 0};
    Vec3 velocity{0, 0, 0};
    Vec3 spread{0, 0, 0};
    float size = 0.1f;  // world units
    float lifetime = 1;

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

// RGB colour filter on a camera (the thermal look switches it on and off). Tint
// multiplies the picture by `tint`; Thermal maps it to a heat palette: the world by
// its brightness in cold, dark blues, warm materials ("_Heat") bright yellow-white.
// `strength` blends the filtered picture over the plain one.
class ColorFilter : public Component {
public:
    enum class Mode { Tint, Thermal };
    Mode mode = Mode::Tint;
    Color tint = Color::fromBytes(255, 96, 0);
    float strength = 1;
};

// Depth-of-field blur on a camera: sharp within focalSize of focalDistance, blurred
// by up to `blur` (0..1) away from it. The kill camera keeps the bullet in focus.
class BlurFocus : public Component {
public:
    float focalDistance = 10;
    float focalSize = 2;
    float blur = 1;
};

// Outline highlight drawn round every renderer under the object (an animal under the
// crosshair).
class Outline : public Component {
public:
    Color color = Color::fromBytes(255, 210, 40);
    float width = 2;  // pixels at 720 lines
};

// Terrain drawn from the HeightfieldCollider on the same object (one grid for
// collisions, rays, height sampling and drawing). The desktop side cuts it into
// chunks of `chunkCells` cells, culls them and draws far chunks coarser.
class TerrainRenderer : public Component {
public:
    MaterialRef material;
    int chunkCells = 32;
    float uvTiling = 0.1f;  // texture repeats per world unit
};

// A ribbon behind a moving object (the followed bullet): the positions of the last
// `time` seconds of game time, newest last, sampled after every frame's updates
// (a new point once the object has moved minVertexDistance).
class TrailRenderer : public Component {
public:
    float time = 0.4f;
    float width = 0.03f;
    Color color = Color::fromBytes(255, 240, 200);
    float minVertexDistance = 0.05f;

    struct Point {
        Vec3 position;
        double born = 0;  // game time
    };
    const std::vector<Point>& points() const { return points_; }
    void clear() { points_.clear(); }
    void onEnable() override { points_.clear(); }
    void lateUpdate() override;

private:
    std::vector<Point> points_;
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
