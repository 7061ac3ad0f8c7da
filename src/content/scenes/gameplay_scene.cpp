#include "content/art/hud_layout.h"
#include "content/scenes/gameplay_scene.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "animals/aggressive_models.h"
#include "animals/camera_rotate.h"
#include "animals/tutorial_animal.h"
#include "content/art/sound_list.h"
#include "content/loaders/level_data.h"
#include "content/loaders/mission_data.h"
#include "content/models/animal_species.h"
#include "content/models/animals.h"
#include "content/models/materials.h"
#include "content/models/mesh_builder.h"
#include "content/models/scenery.h"
#include "content/models/terrain.h"
#include "content/scenes/animal_setup.h"
#include "content/scenes/first_run_guidance.h"
#include "content/scenes/ground_navigation.h"
#include "content/scenes/mission_pieces.h"
#include "content/scenes/scene_kit.h"
#include "content/scenes/shooting_rig.h"
#include "hud/orrin_gameplay_ui_handler.h"
#include "missions/fps_display.h"
#include "missions/level_managerss.h"
#include "missions/mission_controller.h"
#include "missions/orrin_game_controller.h"
#include "missions/orrin_levels_controller.h"
#include "missions/orrin_mission_handler.h"
#include "missions/score_manager.h"
#include "missions/timer.h"
#include "missions/typing_text.h"
#include "platform/audio.h"
#include "platform/navigation.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "state/global_scripts.h"

// The gameplay scene: the chosen ground's terrain with its scenery (and the forest's
// lake), the sun and the skies, the player rig on its stand above the valley with
// the cameras and the weather, the HUD with the briefing, the mission clock, the level
// controller with its spawn points and animal templates, the mission set-ups of levels
// 15-59 and the hunting ground component that dresses it all for the ground. Creation
// order matters: the clock and the set-up holder are created before the level
// controller, whose creation step writes into the one and reads the other.

namespace orrin::content {

namespace {

namespace m = models;

constexpr int kPlayerStands = 3;
constexpr float kEyeHeight = 1.7f;
constexpr float kViewDistance = 800;

// The ground being built: the last flag the ground set-up applies wins, as it does
// for the materials; with none the scene keeps the forest.
m::Ground chosenGround() {
    if (Orrin_Game_Controller::Snow) return m::Ground::Snow;
    if (Orrin_Game_Controller::Desert) return m::Ground::Desert;
    return m::Ground::Forest;
}

// ---------------------------------------------------------------- level data

// The packaged file, level by level: a bad entry plays that level's built-in entry
// (the shipped file as it was built), an unusable file the whole built-in table.
LevelTable loadLevels(Runtime& rt) {
    DataProblems problems;
    LevelTable table = loadLevelData(packagedFile(rt, "levels.json"), builtInLevelTable(), problems);
    logDataProblems(rt.log(), "level data", problems);
    return table;
}

// The chosen mode: its briefings name the animals placed.
bool challengeMode() { return Orrin_Game_Controller::challenge; }

// Without its file the missions still play: their mix at the hunting spots, calm.
MissionTable loadMissions(Runtime& rt) {
    DataProblems problems;
    MissionTable table = loadMissionTable(packagedFile(rt, "missions.json"), problems);
    logDataProblems(rt.log(), "mission set-ups", problems);
    return table;
}

// ---------------------------------------------------------------- small makers

MeshRenderer& makeRenderer(Runtime& rt, std::string name, GameObject* parent, MaterialRef material) {
    MeshRenderer& r = kit::object(rt, std::move(name), parent).addComponent<MeshRenderer>();
    r.setMaterial(std::move(material));
    return r;
}

GameObject& makeSound(Runtime& rt, std::string name) {
    GameObject& o = kit::object(rt, name, nullptr, false);
    AudioSource& source = o.addComponent<AudioSource>();
    source.clip = soundClip(name + "Loop");
    source.loop = true;
    source.playOnAwake = true;
    return o;
}

void makeSpots(Runtime& rt, GameObject& root, const std::string& prefix, const std::vector<m::Spot>& spots) {
    for (std::size_t k = 0; k < spots.size(); ++k) kit::objectAt(rt, prefix + std::to_string(k), &root, spots[k].position, spots[k].yaw);
}

// The ground under everything, and where things go on it.
struct Land {
    static constexpr int kSpotPool = 96;
    explicit Land(m::GroundTerrain t) : terrain(std::move(t)) {}
    m::GroundTerrain terrain;
    const HeightfieldCollider* surface = nullptr;
    std::vector<m::Spot> pool;  // found once; each set of spawn points takes its own run of them
    std::size_t nextRun = 0;

    std::vector<m::Spot> spots(int count) {
        if (pool.empty()) pool = m::huntingSpots(terrain, *surface, kSpotPool, 1);
        std::vector<m::Spot> out;
        for (int k = 0; k < count; ++k) out.push_back(pool[(nextRun + static_cast<std::size_t>(k)) % pool.size()]);
        nextRun += 37;  // prime to the pool: the runs wander over all of it
        return out;
    }
    // The stands, side by side on the vantage.
    std::vector<m::Spot> stands(int count) const {
        std::vector<m::Spot> out;
        for (int k = 0; k < count; ++k) out.push_back(m::standSpot(terrain, *surface, {2.0f * static_cast<float>(k), 0}));
        return out;
    }
};

// ---------------------------------------------------------------- animals

// One template per species and behaviour, made once each. The animal models (see
// models/animals.h) carry the skinned body the thermal view recolours as their first
// child and the tagged organ zones with their highlights; roaming ones wander, standing
// ones keep their place, turning ones become their species' aggressive model once the
// player is near.
class SpeciesTemplates {
public:
    enum class Kind { Roaming, Standing, Turning, Aggressive };
    SpeciesTemplates(Runtime& rt, GameObject& root, m::AnimalKit& kit) : rt_(rt), root_(root), kit_(kit) {}
    GameObject& get(const std::string& species, Kind kind = Kind::Roaming) {
        const auto key = std::make_pair(species, kind);
        auto it = made_.find(key);
        if (it != made_.end()) return *it->second;
        GameObject* made = nullptr;
        switch (kind) {
            case Kind::Roaming:
                made = &kit_.buildTemplate(rt_, root_, species);
                addRoaming(*made, species);
                break;
            case Kind::Standing: made = &kit_.buildTemplate(rt_, root_, species); break;
            case Kind::Turning: made = &buildTurning(rt_, root_, kit_, species, get(species, Kind::Aggressive)); break;
            case Kind::Aggressive: made = &buildAggressive(rt_, root_, kit_, species); break;
        }
        return *made_.emplace(key, made).first->second;
    }

private:
    Runtime& rt_;
    GameObject& root_;
    m::AnimalKit& kit_;
    std::map<std::pair<std::string, Kind>, GameObject*> made_;
};

// ---------------------------------------------------------------- parts of the scene

struct Environment {
    Ref<GameObject> Snowfalling, Storm, Raining, water;
    Ref<GameObject> SnowSound, ForestSound, DesertSound;
    m::SceneryGroups groups;  // the eight scenery groups, in field order
    std::array<m::SceneryMaterials, 3> looks;  // by m::Ground
};

// Fog the scene holds itself: what the desert keeps, since its set-up leaves the fog
// alone; the forest and the snow set their own.
void sceneFog(RenderSettings& settings, m::Ground ground) {
    settings.fog = true;
    settings.fogDensity = ground == m::Ground::Desert ? 0.0035f : 0.004f;
    settings.fogColor = ground == m::Ground::Desert ? Color::fromBytes(218, 192, 150) : Color::fromBytes(120, 124, 128);
}

void buildWater(Runtime& rt, Environment& env, const Land& land) {
    // Only the forest has a lake; elsewhere the set-up hides the (empty) water.
    const MaterialRef material = m::waterMaterial("Water");
    env.water = land.terrain.layout.lake ? m::addLakeWater(rt, "water", *land.terrain.layout.lake, material).gameObject()
                                         : makeRenderer(rt, "water", nullptr, material).gameObject();
}

Environment buildEnvironment(Runtime& rt, Land& land) {
    Environment env;
    const m::Ground ground = land.terrain.ground;
    for (m::Ground g : {m::Ground::Forest, m::Ground::Snow, m::Ground::Desert})
        env.looks[static_cast<std::size_t>(g)] = m::sceneryMaterials(g);
    const m::SceneryMaterials& look = env.looks[static_cast<std::size_t>(ground)];
    sceneFog(rt.renderSettings, ground);
    rt.renderSettings.skybox = m::skyMaterial(ground, "SceneSky");
    m::addSun(rt, ground);

    const std::size_t terrainGroup = static_cast<std::size_t>(m::SceneryGroup::Terrain);
    land.surface = &m::addTerrain(rt, "Ground", land.terrain, look[terrainGroup]);
    GameObject& scenery = kit::object(rt, "Scenery");
    env.groups = m::buildScenery(rt, scenery, land.terrain, *land.surface, look);
    const TerrainRenderer& drawn = *land.surface->gameObject().getComponent<TerrainRenderer>();
    MeshRenderer& skirt = makeRenderer(rt, "TerrainSkirt", &scenery, look[terrainGroup]);
    skirt.mesh = m::finish(m::terrainSkirt(land.terrain, 500, drawn.uvTiling), "TerrainSkirt");
    env.groups[terrainGroup].emplace_back(&skirt);

    buildWater(rt, env, land);
    env.SnowSound = makeSound(rt, "SnowSound");
    env.ForestSound = makeSound(rt, "ForestSound");
    // Under the rain, the forest's birds and insects.
    AudioSource& birds = kit::object(rt, "ForestBirds", env.ForestSound.get()).addComponent<AudioSource>();
    birds.clip = soundClip("ForestBirdsLoop");
    birds.loop = true;
    birds.playOnAwake = true;
    env.DesertSound = makeSound(rt, "DesertSound");
    return env;
}

// Weather round the player, switched on by the ground set-up: rain streaks, snow
// flakes, a sand storm of big, faint grains blown across.
void buildWeather(Runtime& rt, Environment& env, GameObject& player) {
    struct Weather {
        const char* name;
        Ref<GameObject> Environment::*field;
        ParticleSystem::Look look;
        Color color;
        float rate, lifetime, size;
        Vec3 at, area, velocity, spread;
    };
    const Weather kWeather[] = {
        {"Snowfalling", &Environment::Snowfalling, ParticleSystem::Look::Dots, Color::fromBytes(250, 250, 255, 230), 220, 6,
         0.06f, {0, 9, 8}, {50, 2, 50}, {0.4f, -1.5f, 0.2f}, {0.6f, 0.3f, 0.6f}},
        {"Storm", &Environment::Storm, ParticleSystem::Look::Dots, Color::fromBytes(214, 184, 134, 60), 300, 4, 0.9f,
         {-20, 4, 10}, {70, 10, 70}, {9, -0.4f, 3}, {3, 1, 2}},
        {"Raining", &Environment::Raining, ParticleSystem::Look::Streaks, Color::fromBytes(180, 190, 205, 120), 1400, 1,
         0.02f, {0, 12, 8}, {40, 4, 40}, {0.5f, -14, 0.2f}, {0.3f, 2, 0.3f}},
    };
    for (const Weather& w : kWeather) {
        GameObject& object = kit::object(rt, w.name, &player, false);
        object.transform().localPosition = w.at;
        ParticleSystem& p = object.addComponent<ParticleSystem>();
        p.look = w.look;
        p.color = w.color;
        p.emissionRate = w.rate;
        p.lifetime = w.lifetime;
        p.duration = w.lifetime;
        p.maxParticles = static_cast<int>(w.rate * w.lifetime);
        p.size = w.size;
        p.area = w.area;
        p.velocity = w.velocity;
        p.spread = w.spread;
        env.*w.field = object;
    }
}

// The two player rigs: body (skinned mesh), view, hands. The first carries the
// scope's "FPSCamera" with its colour filter and the thermal "AnimalCamera", and
// stands on the vantage looking over the valley.
struct Rigs {
    Ref<GameObject> players, players1;
};

Rigs buildPlayers(Runtime& rt, Environment& env, const Land& land) {
    Rigs rigs;
    const m::Spot stand = land.stands(1).front();
    GameObject& player = kit::objectAt(rt, "Player", nullptr, stand.position, stand.yaw);
    kit::object(rt, "PlayerBody", &player).addComponent<SkinnedMeshRenderer>();
    GameObject& view = kit::object(rt, "FPSCamera", &player);
    view.transform().localPosition = {0, kEyeHeight, 0};
    // Tipped down towards the middle of the valley.
    const Vec2 toValley = land.terrain.layout.valley - land.terrain.layout.vantage;
    const float valleyHeight = land.surface->sampleHeight({land.terrain.layout.valley.x, 0, land.terrain.layout.valley.y});
    const float drop = stand.position.y + kEyeHeight - valleyHeight;
    view.transform().localRotation = Quat::euler({std::atan2(drop, toValley.length()) * mathf::kRad2Deg, 0, 0});
    Camera& camera = view.addComponent<Camera>();
    camera.clearFlags = Camera::Clear::Skybox;
    camera.farClip = kViewDistance;
    view.addComponent<AudioListener>();
    ColorFilter& thermal = view.addComponent<ColorFilter>();
    thermal.mode = ColorFilter::Mode::Thermal;
    thermal.setEnabled(false);
    GameObject& animalView = kit::object(rt, "AnimalCamera", &view);
    Camera& animalCamera = animalView.addComponent<Camera>();
    animalCamera.depth = 1;
    animalCamera.clearFlags = Camera::Clear::Depth;  // the animals drawn over everything else
    animalCamera.cullingMask = 1u << m::kAnimalLayer;
    animalCamera.farClip = kViewDistance;
    animalCamera.setEnabled(false);
    kit::object(rt, "PlayerHands", &player);
    buildWeather(rt, env, player);
    rigs.players = player;

    GameObject& other = kit::object(rt, "PlayerAlt", nullptr, false);
    kit::object(rt, "PlayerAltBody", &other).addComponent<SkinnedMeshRenderer>();
    kit::object(rt, "PlayerAltView", &other);
    kit::object(rt, "PlayerAltHands", &other);
    rigs.players1 = other;
    return rigs;
}

struct Hud {
    GameObject* canvas = nullptr;
    Text* briefing = nullptr;
};

Hud buildHud(Runtime& rt, const LevelTable& levels, const Environment& env) {
    Hud hud;
    GameObject& root = kit::object(rt, "GamePlayUI");
    root.setTag("GameController");
    Orrin_GamePlay_UI_Handler& ui = root.addComponent<Orrin_GamePlay_UI_Handler>();
    GameObject& canvas = kit::object(rt, "UICanvas", &root);
    ui.UICanvas = canvas;
    ui.HuntedAnimal = kit::label(rt, "HuntedAnimal", canvas, {});
    ui.Cash = kit::label(rt, "Cash", canvas, {});
    ui.successPanel = kit::object(rt, "successPanel", &canvas, false);
    ui.failedPanel = kit::object(rt, "failedPanel", &canvas, false);
    ui.pausedPanel = kit::object(rt, "pausedPanel", &canvas, false);
    ui.kills = levels.killQuotas();
    ui.SnowSound = env.SnowSound;
    ui.DesertSound = env.DesertSound;
    ui.ForestSound = env.ForestSound;

    GameObject& panel = kit::object(rt, "ObjectivePanel", &canvas);
    ui.ObjectivePanel = panel;
    hud.briefing = &kit::label(rt, "ObjectiveText", panel, {});
    kit::object(rt, "OkButton", &panel).addComponent<Button>().bind(ui, "OnObjectiveOk");
    // The briefing's music plays while its panel is up and stops as it closes.
    AudioSource& briefingMusic = kit::object(rt, "BriefingMusic", &panel).addComponent<AudioSource>();
    briefingMusic.clip = soundClip("BriefingMusic");
    briefingMusic.group = AudioSource::Group::Music;
    briefingMusic.loop = true;
    briefingMusic.playOnAwake = true;

    kit::object(rt, "Button Click").addComponent<AudioSource>().clip = soundClip("Click");
    hud.canvas = &canvas;
    return hud;
}

void buildClock(Runtime& rt, GameObject& canvas) {
    GameObject& clockObject = kit::object(rt, "MissionClock", &canvas);
    Timer& clock = clockObject.addComponent<Timer>();
    clock.timerText = kit::label(rt, "timerText", clockObject, {});
    clock.Timeup = kit::object(rt, "Timeup", &clockObject, false);
}

// A place given from the stand, on walkable ground near it.
Vec3 placeFromStand(const Land& land, const NavMeshSurface& nav, Place p) {
    const m::Spot stand = land.stands(1).front();
    const float yaw = (stand.yaw + p.bearing) * mathf::kDeg2Rad;
    Vec3 at = stand.position + Vec3{std::sin(yaw), 0, std::cos(yaw)} * p.distance;
    if (nav.mesh)
        if (const auto walkable = nav.mesh->nearestWalkable(at, 20)) at = *walkable;
    at.y = land.surface->sampleHeight(at);
    return at;
}

// Set-up k places level 15 + k's mix of the chosen mode at its own spawn points. Only the current
// level's holder entry is read for the count, so `index` follows the level. Its
// pieces (set pieces and spawner areas) are built for the current level only.
void buildMissionSetUps(Runtime& rt, const LevelTable& levels, const MissionTable& missions, SpeciesTemplates& species,
                        Land& land, const NavMeshSurface& nav) {
    GameObject& holderObject = kit::object(rt, "Level_Managerss");
    Level_Managerss& holder = holderObject.addComponent<Level_Managerss>();
    const int level = GlobalScripts::CurrLevelIndex;
    holder.index = std::max(0, level - kFirstMissionLevel);
    for (int k = kFirstMissionLevel; k < kLevelCount; ++k) {
        GameObject& setUp = kit::object(rt, "MissionSetUp" + std::to_string(k), &holderObject, false);
        MissionController& mission = setUp.addComponent<MissionController>();
        const MissionSetUp* data = missions.find(k);
        int placed = 0;
        std::vector<std::string> hunted;
        if (const LevelInfo* info = levels.find(k)) {
            for (const MixEntry& entry : info->hunt(challengeMode()).mix) {
                hunted.push_back(entry.animal);
                using Kind = SpeciesTemplates::Kind;
                const Kind kind = data && data->turns(entry.animal) ? Kind::Turning
                                  : data && data->stands(entry.animal) ? Kind::Standing
                                                                       : Kind::Roaming;
                mission.TargetsObject.emplace_back(&species.get(entry.animal, kind));
                mission.TargetCount.push_back(entry.count);
                placed += entry.count;
            }
        }
        mission.Total_TargetCount = placed;
        GameObject& points = kit::object(rt, "MissionTargets", &setUp);
        if (data && static_cast<int>(data->spots.size()) >= placed && !data->spots.empty()) {
            for (std::size_t i = 0; i < data->spots.size(); ++i)
                kit::objectAt(rt, "MissionPoint" + std::to_string(i), &points, placeFromStand(land, nav, data->spots[i]),
                       360.0f * static_cast<float>(i) / static_cast<float>(data->spots.size()));
        } else {
            makeSpots(rt, points, "MissionPoint", land.spots(std::max(placed, 1)));
        }
        mission.Targets_Root = points;
        GameObject& stands = kit::object(rt, "MissionStands", &setUp);
        makeSpots(rt, stands, "MissionStand", land.stands(1));
        mission.Player_Root = stands;
        if (data && k == level) {
            PieceKit kit{[&](Place p) { return placeFromStand(land, nav, p); }, land.stands(1).front().yaw,
                         [&](const std::string& name) -> GameObject& { return species.get(name); }};
            MissionSetUp pieces = *data;
            pieces.keepSpawnersTo(hunted);
            mission.EnableObjects.emplace_back(&buildMissionPieces(rt, pieces, kit));
        }
        holder.levels.emplace_back(&setUp);
    }
}

// The species a level hunts in the chosen mode: its own on single-species levels,
// the first of the mix on missions; a stand-in name where the data has none.
std::string speciesOf(const LevelTable& levels, int level) {
    const LevelInfo* info = levels.find(level);
    const Hunt* hunt = info ? &info->hunt(challengeMode()) : nullptr;
    if (hunt && !hunt->animal.empty()) return hunt->animal;
    if (hunt && !hunt->mix.empty()) return hunt->mix.front().animal;
    return "Animal" + std::to_string(level);
}

// Returns the thermal button's object (kept hidden; the challenge mode shows it).
GameObject& buildLevelsController(Runtime& rt, const LevelTable& levels, GameObject& canvas, Land& land,
                                  m::AnimalKit& kit) {
    GameObject& object = kit::object(rt, "LevelsController");
    Orrin_LevelsController& lc = object.addComponent<Orrin_LevelsController>();
    lc.TimeCount = levels.timeCounts();
    lc.TargetCount = levels.targetCounts();

    const std::vector<int> counts = lc.TargetCount;
    const int points = std::max(4, counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end()));
    GameObject& spawnRoot = kit::object(rt, "Targets_Root");
    makeSpots(rt, spawnRoot, "SpawnPoint", land.spots(points));
    lc.Targets_Root = spawnRoot;
    GameObject& standRoot = kit::object(rt, "Player_Root");
    makeSpots(rt, standRoot, "PlayerStand", land.stands(kPlayerStands));
    lc.Player_Root = standRoot;

    // Child k is level k's species in the chosen mode, as its briefing names it.
    GameObject& templates = rt.createTemplate("TargetsObject");
    for (int k = 0; k < kFirstMissionLevel; ++k) {
        const std::string species = speciesOf(levels, k);
        addRoaming(kit.buildTemplate(rt, templates, species), species);
    }
    lc.TargetsObject = templates;

    // The normal look is the coat of the species the level spawns in this mode, so
    // the end of a thermal view gives every animal its own coat back; the thermal
    // look glows.
    for (int k = 0; k < kLevelCount; ++k) {
        lc.DummyMaterials.push_back(m::thermalMaterial("Thermal" + std::to_string(k)));
        lc.StandredMaterial.push_back(kit.skin(speciesOf(levels, k)));
    }

    // The thermal button passes itself to Infra_Active; challenge mode shows it.
    GameObject& infraObject = kit::object(rt, "InfraredBtn", &canvas, false);
    Button& infraButton = infraObject.addComponent<Button>();
    infraButton.bind(lc, "Infra_Active", Ref<Component>(&infraButton));
    lc.infraimg = kit::object(rt, "infraimg", &infraObject).addComponent<Image>();
    return infraObject;
}

void buildHuntingGround(Runtime& rt, const Environment& env, GameObject& infraredButton) {
    Orrin_Game_Controller& ground = kit::object(rt, "HuntingGround").addComponent<Orrin_Game_Controller>();
    ground.Snowfalling = env.Snowfalling;
    ground.Storm = env.Storm;
    ground.Raining = env.Raining;
    ground.water = env.water;
    ground.SnowSound = env.SnowSound;
    ground.ForestSound = env.ForestSound;
    ground.DesertSound = env.DesertSound;
    ground.skyboxes = {m::skyMaterial(m::Ground::Snow, "SnowSky"), m::skyMaterial(m::Ground::Forest, "ForestSky"),
                       m::skyMaterial(m::Ground::Desert, "DesertSky")};
    ground.ScopeMaterial = makeMaterial("ScopeLens");
    ground.ScopeCupemap = {makeTexture("SnowCube"), makeTexture("ForestCube"), makeTexture("DesertCube")};
    ground.InfraredBtn = infraredButton;

    using C = Orrin_Game_Controller;
    std::vector<Ref<Renderer>> C::*const groups[] = {&C::CliffMesh, &C::DirtEdgeMesh, &C::GroundBrushMesh, &C::TreeMesh,
                                                     &C::WallMesh,  &C::PipeMesh,     &C::TerrainMesh,     &C::TexFasedMesh};
    for (std::size_t g = 0; g < env.groups.size(); ++g) ground.*groups[g] = env.groups[g];

    // Each group's material field per ground, in the order of m::SceneryGroup.
    MaterialRef C::*const fields[m::kSceneryGroupCount][3] = {
        {&C::ForestCliff, &C::SnowCliff, &C::DesertCliff},
        {&C::ForestDirtEdge, &C::SnowDirtEdge, &C::DesertDirtEdge},
        {&C::ForestGroudBrush, &C::SnowGroudBrush, &C::DesertGroudBrush},
        {&C::ForestTrees, &C::SnowTrees, &C::DesertTrees},
        {&C::ForestWallRoof, &C::SnowWallRoof, &C::DesertWallRoof},
        {&C::ForestPiper, &C::SnowPiper, &C::DesertPiper},
        {&C::ForestTerrain, &C::SnowTerrain, &C::DesertTerrain},
        {&C::ForestTexFased, &C::SnowTexFased, &C::DesertTexFased},
    };
    for (std::size_t g = 0; g < m::kSceneryGroupCount; ++g)
        for (std::size_t i = 0; i < 3; ++i) ground.*fields[g][i] = env.looks[i][g];
}

void buildBriefingAndOverlays(Runtime& rt, const Hud& hud, const Rigs& rigs) {
    TypingText& typing = hud.briefing->gameObject().addComponent<TypingText>();
    typing.DlgBar_Text = *hud.briefing;

    Orrin_MissionHandler& handler = kit::object(rt, "MissionHandler").addComponent<Orrin_MissionHandler>();
    Image& fade = kit::object(rt, "Fade", hud.canvas, false).addComponent<Image>();
    fade.color = Color::clear();
    handler.toFade = fade;
    GameObject& highlight = kit::object(rt, "CheckpointHighlight", hud.canvas, false);
    handler.lastcheckpointtext = kit::label(rt, "lastcheckpointtext", highlight, {});
    handler.killedEnemies = kit::label(rt, "killedEnemies", *hud.canvas, {});
    handler.players = rigs.players;
    handler.players1 = rigs.players1;

    kit::object(rt, "ScoreManager").addComponent<ScoreManager>();
    // The frame-rate overlay stays in the scene for testers, switched off for players.
    kit::object(rt, "fpsDisplay", nullptr, false).addComponent<fpsDisplay>();
}

// The terrain and its navigation mesh: prepared by a background load on the worker
// thread, else (a plain load) made here.
GamePlayPrepared takePrepared(Runtime& rt, const Scene& scene) {
    const m::Ground ground = chosenGround();
    if (const auto* p = std::any_cast<GamePlayPrepared>(&scene.prepared()); p && p->terrain.ground == ground) return *p;
    return prepareGround(ground, rt.service<NavMeshBuilder>());
}

// The scene's navigation, made before anything that walks on it.
NavMeshSurface& buildNavigation(Runtime& rt, const NavMeshBuild& build, const Land& land) {
    for (const std::string& note : build.notes) rt.log().write(note);
    NavMeshSurface& surface = kit::object(rt, "Navigation").addComponent<NavMeshSurface>();
    surface.mesh = build.mesh;
    surface.ground = const_cast<HeightfieldCollider*>(land.surface);  // read only: heights for the agents
    return surface;
}

// While the briefing is open the player is put away and the level's species stands on
// a showcase a little down the slope, a camera circling it; the briefing's OK ends it.
void buildTutorial(Runtime& rt, const LevelTable& levels, const Land& land, const Rigs& rigs, m::AnimalKit& kit) {
    const m::Spot stand = land.stands(1).front();
    const float yaw = stand.yaw * mathf::kDeg2Rad;
    const Vec3 ahead{std::sin(yaw), 0, std::cos(yaw)};
    Vec3 centre = stand.position + ahead * 14;
    centre.y = land.surface->sampleHeight(centre);
    GameObject& showcase = kit::objectAt(rt, "ShowcaseStand", nullptr, centre, stand.yaw + 150);

    GameObject& tutorialObject = kit::object(rt, "TutorialAnimal");
    TutorialAnimal& tutorial = tutorialObject.addComponent<TutorialAnimal>();
    tutorial.Player = rigs.players;
    GameObject& showcaseTemplates = rt.createTemplate("ShowcaseAnimals");
    for (int k = 0; k <= TutorialAnimal::kLastShowcaseLevel; ++k) {
        GameObject& model = kit.buildTemplate(rt, showcaseTemplates, speciesOf(levels, k));
        GameObject& animal = rt.instantiate(model, centre, showcase.transform().rotation(), &showcase);
        animal.setName("Showcase" + std::to_string(k));
        animal.setActive(false);
        tutorial.Animals.emplace_back(&animal);
    }
    GameObject& view = kit::object(rt, "ShowcaseCamera", &tutorialObject);
    const Vec3 eye = centre - ahead * 7 + Vec3{0, 2.5f, 0};
    view.transform().setPosition(eye);
    view.transform().lookAt(centre + Vec3{0, 0.8f, 0});
    Camera& camera = view.addComponent<Camera>();
    camera.clearFlags = Camera::Clear::Skybox;
    camera.farClip = kViewDistance;
    view.addComponent<CameraRotate>().vehicleRoot = &showcase;
}

}  // namespace

std::any prepareGamePlay(NavMeshBuilder* builder) { return prepareGround(chosenGround(), builder); }

void buildGamePlay(Runtime& rt, Scene& scene) {
    const LevelTable levels = loadLevels(rt);
    GamePlayPrepared prepared = takePrepared(rt, scene);
    Land land(std::move(prepared.terrain));
    const MissionTable missions = loadMissions(rt);
    Environment env = buildEnvironment(rt, land);
    const NavMeshSurface& nav = buildNavigation(rt, prepared.navigation, land);
    const Rigs rigs = buildPlayers(rt, env, land);
    const Hud hud = buildHud(rt, levels, env);
    buildShootingRig(rt, {*rigs.players, *rigs.players->transform().find("FPSCamera"), *hud.canvas,
                          *hud.canvas->transform().parent()->getComponent<Orrin_GamePlay_UI_Handler>()});
    buildClock(rt, *hud.canvas);
    GameObject& speciesRoot = rt.createTemplate("MissionAnimals");
    m::AnimalKit kit;
    SpeciesTemplates species(rt, speciesRoot, kit);
    // Every dangerous species' aggressive model, for the turning animals and for scripts.
    AggressiveModels& aggressive = kit::object(rt, "AggressiveAnimals").addComponent<AggressiveModels>();
    for (const std::string& name : m::modelledSpecies())
        if (isDangerous(name)) aggressive.models.push_back({name, &species.get(name, SpeciesTemplates::Kind::Aggressive)});
    buildMissionSetUps(rt, levels, missions, species, land, nav);
    GameObject& infraredButton = buildLevelsController(rt, levels, *hud.canvas, land, kit);
    buildHuntingGround(rt, env, infraredButton);
    buildBriefingAndOverlays(rt, hud, rigs);
    buildTutorial(rt, levels, land, rigs, kit);
    layoutHud(rt, *hud.canvas);
    addFirstRunGuidance(rt, *hud.canvas);
}

}  // namespace orrin::content
