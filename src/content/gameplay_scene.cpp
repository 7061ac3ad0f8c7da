/*
 * Assembles the hunting scene in code, wiring each component's references by hand as the objects
 * are made. buildGamePlay reads the level table once and hands results down the chain: the
 * environment's sounds go to the HUD and the hunting ground, the HUD's canvas to the clock, the
 * level controller and the overlays, and the thermal button from the level controller to the
 * hunting ground. A builder can therefore run only after those whose objects it takes. Mission
 * levels get set-ups and shared species templates, while the levels before them get one template
 * each.
 */
#include "content/gameplay_scene.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/level_data.h"
#include "missions/fps_display.h"
#include "missions/level_managerss.h"
#include "missions/mission_controller.h"
#include "missions/orrin_game_controller.h"
#include "missions/orrin_levels_controller.h"
#include "missions/orrin_mission_handler.h"
#include "missions/score_manager.h"
#include "missions/timer.h"
#include "missions/typing_text.h"
#include "platform/app_folders.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "screens/orrin_gameplay_ui_handler.h"
#include "state/global_scripts.h"

// A minimal gameplay scene: a flat ground, the player rig with its cameras, the HUD
// with the briefing, the mission clock, the level controller with its spawn points
// and animal templates, the mission set-ups of levels 15-59 and the hunting ground
// component with stand-in weather, sounds and scenery. Creation order matters: the
// clock and the set-up holder are created before the level controller, whose
// creation step writes into the one and reads the other.

namespace orrin::content {

namespace {

// Used for both the ordinary spawn ring and the mission points, so a change moves every animal's
// starting distance.
constexpr float kSpawnRadius = 80;
constexpr int kPlayerStands = 3;

// ---------------------------------------------------------------- level data

std::filesystem::path levelFile(Runtime& rt) {
    // Without the folders service the path falls back to the data directory fixed when the program
    // was built.
    if (const AppFolders* folders = rt.service<AppFolders>()) return folders->packaged / "levels.json";
    return std::filesystem::path(ORRIN_SOURCE_DATA_DIR) / "levels.json";
}

// Every level playable: four animals of a level's species, three kills, three
// minutes; missions place one deer, one boar and one zebra.
LevelTable builtInLevels() {
    // Indexed by level without a check, so it must hold a name for every level below
    // kFirstMissionLevel.
    static const char* const kSpecies[] = {"Gorilla", "Lion", "Bear", "Zebra", "Wolf", "Boar", "Elephant", "Deer",
                                           "Rhinoceros", "Hippopotamus", "Lion", "Zebra", "Rhinoceros", "Deer", "Lion"};
    LevelTable table;
    for (int k = 0; k < kLevelCount; ++k) {
        LevelInfo info;
        info.level = k;
        info.time = 180;
        info.kills = 3;
        // A level fills either animal and animals or mix, not both; buildLevelsController reads
        // the species of the early levels and buildMissionSetUps the mixes of the later ones.
        if (k < kFirstMissionLevel) {
            info.animal = kSpecies[k];
            info.animals = 4;
        } else {
            info.mix = {{"Deer", 1}, {"Boar", 1}, {"Zebra", 1}};
        }
        table.levels.push_back(std::move(info));
    }
    return table;
}

LevelTable loadLevels(Runtime& rt) {
    const std::filesystem::path file = levelFile(rt);
    std::string error;
    // The table is moved out of the result, which is not used again. On failure the reason goes to
    // the log and the scene is still built, from the fallback table.
    if (auto table = loadLevelTable(file, &error)) return std::move(*table);
    rt.log().write("level data unusable (" + error + "); playing the built-in level table");
    return builtInLevels();
}

// ---------------------------------------------------------------- small makers

GameObject& make(Runtime& rt, std::string name, GameObject* parent = nullptr, bool active = true) {
    GameObject& o = rt.createObject(std::move(name), parent);
    // Switched off before the caller gets it, so components added afterwards join an object that
    // is already inactive.
    if (!active) o.setActive(false);
    return o;
}

GameObject& makeAt(Runtime& rt, std::string name, GameObject* parent, Vec3 position, float yawDegrees) {
    GameObject& o = make(rt, std::move(name), parent);
    o.transform().setPositionAndRotation(position, Quat::euler({0, yawDegrees, 0}));
    return o;
}

Text& makeText(Runtime& rt, std::string name, GameObject& parent, std::string text = {}) {
    Text& t = make(rt, std::move(name), &parent).addComponent<Text>();
    t.text = std::move(text);
    return t;
}

MeshRenderer& makeRenderer(Runtime& rt, std::string name, GameObject* parent, MaterialRef material) {
    MeshRenderer& r = make(rt, std::move(name), parent).addComponent<MeshRenderer>();
    r.setMaterial(std::move(material));
    return r;
}

GameObject& makeSound(Runtime& rt, std::string name) {
    // The name is copied here, not moved, because the clip's name is made from it below:
    // "SnowSound" plays "SnowSoundLoop". The object starts inactive, so the scene opens with none
    // of these sounds switched on.
    GameObject& o = make(rt, name, nullptr, false);
    AudioSource& source = o.addComponent<AudioSource>();
    source.clip = makeClip(name + "Loop", 30);
    source.loop = true;
    source.playOnAwake = true;
    return o;
}

// `count` points on a circle round the origin, each facing the centre.
void makeRing(Runtime& rt, GameObject& root, const std::string& prefix, int count, float radius) {
    for (int k = 0; k < count; ++k) {
        // Sine on x and cosine on z make angle 0 point along +z, the same way yaw is measured, so
        // adding 180 turns a point to the centre. With 4 points at radius 80, point 1 stands at x
        // = 80 with a yaw of 270. A count of 0 makes no points.
        const float angle = 360.0f * static_cast<float>(k) / static_cast<float>(std::max(count, 1));
        const float rad = angle * mathf::kDeg2Rad;
        makeAt(rt, prefix + std::to_string(k), &root, {radius * std::sin(rad), 0, radius * std::cos(rad)}, angle + 180);
    }
}

// ---------------------------------------------------------------- animals

// One animal template: its first child carries the skinned mesh that the thermal
// view recolours; the organ zones are tagged for the thermal highlights, each with
// an inactive highlight as its first child.
GameObject& makeAnimalTemplate(Runtime& rt, GameObject& parent, const std::string& species) {
    struct Organ {
        const char* name;
        const char* tag;
        Vec3 offset;
    };
    static const Organ kOrgans[] = {
        {"Heart", "Heart", {0, 1.0f, 0.4f}},
        {"LungAnim", "Lungs", {0, 1.1f, 0.2f}},
        {"Brain Prefeb", "Brain", {0, 1.6f, 1.0f}},
    };
    GameObject& root = rt.createTemplate(species, &parent);
    // Must be made before the organ zones: the mesh is found by being the first child, and a zone
    // created earlier would take that place.
    GameObject& body = rt.createTemplate(species + "Body", &root);
    body.addComponent<SkinnedMeshRenderer>().setMaterial(makeMaterial(species + "Skin"));
    for (const Organ& organ : kOrgans) {
        GameObject& zone = rt.createTemplate(organ.name, &root);
        zone.setTag(organ.tag);
        zone.transform().localPosition = organ.offset;
        rt.createTemplate(std::string(organ.name) + "Highlight", &zone).setActive(false);
    }
    return root;
}

// One template per species the mission mixes name, made once each.
class SpeciesTemplates {
public:
    SpeciesTemplates(Runtime& rt, GameObject& root) : rt_(rt), root_(root) {}
    GameObject& get(const std::string& species) {
        // Looks first and builds only on a miss, since making the template adds objects to the
        // scene. With the built-in table, 45 mission levels of three species share 3 templates
        // instead of making 135. The map holds plain pointers and owns nothing.
        auto it = made_.find(species);
        if (it == made_.end()) it = made_.emplace(species, &makeAnimalTemplate(rt_, root_, species)).first;
        return *it->second;
    }

private:
    Runtime& rt_;
    GameObject& root_;
    std::map<std::string, GameObject*> made_;
};

// ---------------------------------------------------------------- parts of the scene

struct Environment {
    Ref<GameObject> Snowfalling, Storm, Raining, water;
    Ref<GameObject> SnowSound, ForestSound, DesertSound;
    // buildHuntingGround assigns these by position, so the order of the names in buildEnvironment
    // and of the fields there must stay the same.
    std::vector<std::vector<Ref<Renderer>>> groups;  // the eight scenery groups, in field order
};

Environment buildEnvironment(Runtime& rt) {
    Environment env;
    rt.renderSettings.fog = true;
    rt.renderSettings.fogDensity = 0.008f;
    rt.renderSettings.fogColor = Color::fromBytes(120, 124, 128);
    rt.renderSettings.skybox = makeMaterial("SceneSky", Color::fromBytes(150, 180, 210));

    make(rt, "Directional Light").addComponent<Light>();
    MeshRenderer& ground = makeRenderer(rt, "Ground", nullptr, makeMaterial("GroundPlain"));
    ground.transform().localScale = {400, 1, 400};

    GameObject& scenery = make(rt, "Scenery");
    static const char* const kGroups[] = {"Cliff", "DirtEdge", "GroundBrush", "Tree", "Wall", "Pipe", "Terrain", "TexFased"};
    for (const char* group : kGroups) {
        std::vector<Ref<Renderer>> renderers;
        // The ground plane is itself the terrain group, so a change of terrain material reaches
        // the surface the player stands on. The other groups get two renderers each, such as
        // "Cliff0" and "Cliff1".
        if (std::string(group) == "Terrain") {
            renderers.emplace_back(&ground);
        } else {
            for (int k = 0; k < 2; ++k)
                renderers.emplace_back(&makeRenderer(rt, group + std::to_string(k), &scenery, makeMaterial(group)));
        }
        env.groups.push_back(std::move(renderers));
    }

    // The three kinds of weather start hidden, unlike the water and the scenery.
    env.Snowfalling = make(rt, "Snowfalling", nullptr, false);
    env.Storm = make(rt, "Storm", nullptr, false);
    env.Raining = make(rt, "Raining", nullptr, false);
    for (const Ref<GameObject>& weather : {env.Snowfalling, env.Storm, env.Raining}) weather->addComponent<ParticleSystem>();
    env.water = makeRenderer(rt, "water", nullptr, makeMaterial("Water", Color::fromBytes(40, 90, 130))).gameObject();
    env.SnowSound = makeSound(rt, "SnowSound");
    env.ForestSound = makeSound(rt, "ForestSound");
    env.DesertSound = makeSound(rt, "DesertSound");
    return env;
}

// The two player rigs: body (skinned mesh), view, hands. The first carries the
// scope's "FPSCamera" with its colour filter and the thermal "AnimalCamera".
struct Rigs {
    Ref<GameObject> players, players1;
};

Rigs buildPlayers(Runtime& rt) {
    Rigs rigs;
    GameObject& player = make(rt, "Player");
    player.transform().localPosition = {0, 1.7f, 0};
    make(rt, "PlayerBody", &player).addComponent<SkinnedMeshRenderer>();
    // Both rigs create their children in the order body, view, hands; keep the two alike when
    // adding a part.
    GameObject& view = make(rt, "FPSCamera", &player);
    view.addComponent<Camera>();
    view.addComponent<AudioListener>();
    view.addComponent<ColorFilter>().setEnabled(false);
    // A child of the scope's view, so it follows that camera's position and direction. It starts
    // disabled, like the colour filter.
    GameObject& animalView = make(rt, "AnimalCamera", &view);
    Camera& animalCamera = animalView.addComponent<Camera>();
    animalCamera.depth = 1;
    animalCamera.setEnabled(false);
    make(rt, "PlayerHands", &player);
    rigs.players = player;

    // The second rig starts inactive and has no camera or listener of its own.
    GameObject& other = make(rt, "PlayerAlt", nullptr, false);
    make(rt, "PlayerAltBody", &other).addComponent<SkinnedMeshRenderer>();
    make(rt, "PlayerAltView", &other);
    make(rt, "PlayerAltHands", &other);
    rigs.players1 = other;
    return rigs;
}

// Plain pointers into scene objects, filled by buildHud and used only while the scene is being
// built.
struct Hud {
    GameObject* canvas = nullptr;
    Text* briefing = nullptr;
};

Hud buildHud(Runtime& rt, const LevelTable& levels, const Environment& env) {
    Hud hud;
    GameObject& root = make(rt, "GamePlayUI");
    root.setTag("GameController");
    Orrin_GamePlay_UI_Handler& ui = root.addComponent<Orrin_GamePlay_UI_Handler>();
    GameObject& canvas = make(rt, "UICanvas", &root);
    ui.UICanvas = canvas;
    ui.HuntedAnimal = makeText(rt, "HuntedAnimal", canvas);
    ui.Cash = makeText(rt, "Cash", canvas);
    ui.successPanel = make(rt, "successPanel", &canvas, false);
    ui.failedPanel = make(rt, "failedPanel", &canvas, false);
    ui.pausedPanel = make(rt, "pausedPanel", &canvas, false);
    // Comes from the same table as the level controller's times and target counts, so the quotas
    // and the animals placed follow one source.
    ui.kills = levels.killQuotas();
    ui.SnowSound = env.SnowSound;
    ui.DesertSound = env.DesertSound;
    ui.ForestSound = env.ForestSound;

    GameObject& panel = make(rt, "ObjectivePanel", &canvas);
    ui.ObjectivePanel = panel;
    hud.briefing = &makeText(rt, "ObjectiveText", panel);
    // The handler's method is given as text, so renaming it means changing this string too.
    make(rt, "OkButton", &panel).addComponent<Button>().bind(ui, "OnObjectiveOk");

    make(rt, "Button Click").addComponent<AudioSource>().clip = makeClip("Click", 0.2f);
    hud.canvas = &canvas;
    return hud;
}

void buildClock(Runtime& rt, GameObject& canvas) {
    GameObject& clockObject = make(rt, "MissionClock", &canvas);
    Timer& clock = clockObject.addComponent<Timer>();
    clock.timerText = makeText(rt, "timerText", clockObject);
    // Starts hidden as a child of the clock, so hiding the clock's object hides it as well.
    clock.Timeup = make(rt, "Timeup", &clockObject, false);
}

// Set-up k places level 15 + k's mix at its own spawn points. Only the current
// level's holder entry is read for the count, so `index` follows the level.
void buildMissionSetUps(Runtime& rt, const LevelTable& levels, SpeciesTemplates& species) {
    GameObject& holderObject = make(rt, "Level_Managerss");
    Level_Managerss& holder = holderObject.addComponent<Level_Managerss>();
    const int level = GlobalScripts::CurrLevelIndex;
    // Entry 0 is the first mission level: level 20 gives 20 - 15 = 5. Earlier levels would give a
    // negative index and are held at 0.
    holder.index = std::max(0, level - kFirstMissionLevel);
    for (int k = kFirstMissionLevel; k < kLevelCount; ++k) {
        GameObject& setUp = make(rt, "MissionSetUp" + std::to_string(k), &holderObject, false);
        MissionController& mission = setUp.addComponent<MissionController>();
        int placed = 0;
        // A level missing from the table still gets its set-up, with no targets; skipping it would
        // shift all later entries away from their index.
        if (const LevelInfo* info = levels.find(k)) {
            for (const MixEntry& entry : info->mix) {
                // The two lists are parallel: the count at a position belongs to the template at
                // the same position, so both grow together.
                mission.TargetsObject.emplace_back(&species.get(entry.animal));
                mission.TargetCount.push_back(entry.count);
                placed += entry.count;
            }
        }
        // The sum of the mix, 3 for the built-in deer, boar and zebra. It also sets the number of
        // spawn points below, where an empty mix still gets one.
        mission.Total_TargetCount = placed;
        GameObject& points = make(rt, "MissionTargets", &setUp);
        makeRing(rt, points, "MissionPoint", std::max(placed, 1), kSpawnRadius);
        mission.Targets_Root = points;
        GameObject& stands = make(rt, "MissionStands", &setUp);
        // The stand is at the same place and height as the player rig's own start, facing along
        // +z.
        makeAt(rt, "MissionStand0", &stands, {0, 1.7f, 0}, 0);
        mission.Player_Root = stands;
        holder.levels.emplace_back(&setUp);
    }
}

// Returns the thermal button's object (kept hidden; the challenge mode shows it).
GameObject& buildLevelsController(Runtime& rt, const LevelTable& levels, GameObject& canvas) {
    GameObject& object = make(rt, "LevelsController");
    Orrin_LevelsController& lc = object.addComponent<Orrin_LevelsController>();
    lc.TimeCount = levels.timeCounts();
    lc.TargetCount = levels.targetCounts();

    const std::vector<int> counts = lc.TargetCount;
    // One ring serves every ordinary level, so it is sized for the largest count in the table,
    // with at least 4 points. The empty test comes first because max_element would return the end
    // of an empty list, which must not be read.
    const int points = std::max(4, counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end()));
    GameObject& spawnRoot = make(rt, "Targets_Root");
    makeRing(rt, spawnRoot, "SpawnPoint", points, kSpawnRadius);
    lc.Targets_Root = spawnRoot;
    GameObject& standRoot = make(rt, "Player_Root");
    // Three stands in a small circle of radius 2 at 0, 120 and 240 degrees, each turned towards
    // the middle.
    makeRing(rt, standRoot, "PlayerStand", kPlayerStands, 2);
    lc.Player_Root = standRoot;

    GameObject& templates = rt.createTemplate("TargetsObject");
    // One template per level even where a species repeats, so that child k belongs to level k. A
    // level without a species gets a placeholder such as "Animal7", which keeps the numbering
    // whole.
    for (int k = 0; k < kFirstMissionLevel; ++k) {
        const LevelInfo* info = levels.find(k);
        makeAnimalTemplate(rt, templates, info && !info->animal.empty() ? info->animal : "Animal" + std::to_string(k));
    }
    lc.TargetsObject = templates;

    // Both lists get one material per level, mission levels included, so the same index fits
    // either.
    for (int k = 0; k < kLevelCount; ++k) {
        lc.DummyMaterials.push_back(makeMaterial("Thermal" + std::to_string(k), Color::fromBytes(255, 120, 0)));
        lc.StandredMaterial.push_back(makeMaterial("AnimalSkin" + std::to_string(k)));
    }

    // The thermal button passes itself to Infra_Active; challenge mode shows it.
    GameObject& infraObject = make(rt, "InfraredBtn", &canvas, false);
    Button& infraButton = infraObject.addComponent<Button>();
    infraButton.bind(lc, "Infra_Active", Ref<Component>(&infraButton));
    lc.infraimg = make(rt, "infraimg", &infraObject).addComponent<Image>();
    // Returned because the hunting ground needs a reference to it, and that is built later.
    return infraObject;
}

void buildHuntingGround(Runtime& rt, const Environment& env, GameObject& infraredButton) {
    Orrin_Game_Controller& ground = make(rt, "HuntingGround").addComponent<Orrin_Game_Controller>();
    ground.Snowfalling = env.Snowfalling;
    ground.Storm = env.Storm;
    ground.Raining = env.Raining;
    ground.water = env.water;
    ground.SnowSound = env.SnowSound;
    ground.ForestSound = env.ForestSound;
    ground.DesertSound = env.DesertSound;
    // Snow, forest, desert: the scope's cube maps below use the same order, so a ground added to
    // one list needs its match in the other at the same position.
    ground.skyboxes = {makeMaterial("SnowSky", Color::fromBytes(200, 205, 215)),
                       makeMaterial("ForestSky", Color::fromBytes(120, 150, 110)),
                       makeMaterial("DesertSky", Color::fromBytes(230, 190, 130))};
    ground.ScopeMaterial = makeMaterial("ScopeLens");
    ground.ScopeCupemap = {makeTexture("SnowCube"), makeTexture("ForestCube"), makeTexture("DesertCube")};
    ground.InfraredBtn = infraredButton;

    using C = Orrin_Game_Controller;
    // Pointers to members let one loop fill eight fields. Position g must name the same group as
    // in buildEnvironment: 0 is the cliffs and 6 the terrain. A ninth group there needs a ninth
    // field here, or the loop would read past the end.
    std::vector<Ref<Renderer>> C::*const groups[] = {&C::CliffMesh, &C::DirtEdgeMesh, &C::GroundBrushMesh, &C::TreeMesh,
                                                     &C::WallMesh,  &C::PipeMesh,     &C::TerrainMesh,     &C::TexFasedMesh};
    for (std::size_t g = 0; g < env.groups.size(); ++g) ground.*groups[g] = env.groups[g];

    struct Materials {
        MaterialRef C::*field;
        const char* name;
    };
    // Each row ties a field to the name of the material made for it, so a new material field needs
    // just one more row.
    static const Materials kMaterials[] = {
        {&C::SnowCliff, "SnowCliff"},           {&C::ForestCliff, "ForestCliff"},
        {&C::DesertCliff, "DesertCliff"},       {&C::SnowDirtEdge, "SnowDirtEdge"},
        {&C::ForestDirtEdge, "ForestDirtEdge"}, {&C::DesertDirtEdge, "DesertDirtEdge"},
        {&C::SnowGroudBrush, "SnowGroudBrush"}, {&C::ForestGroudBrush, "ForestGroudBrush"},
        {&C::DesertGroudBrush, "DesertGroudBrush"}, {&C::SnowTrees, "SnowTrees"},
        {&C::ForestTrees, "ForestTrees"},       {&C::DesertTrees, "DesertTrees"},
        {&C::SnowWallRoof, "SnowWallRoof"},     {&C::ForestWallRoof, "ForestWallRoof"},
        {&C::DesertWallRoof, "DesertWallRoof"}, {&C::SnowPiper, "SnowPiper"},
        {&C::ForestPiper, "ForestPiper"},       {&C::DesertPiper, "DesertPiper"},
        {&C::SnowTerrain, "SnowTerrain"},       {&C::ForestTerrain, "ForestTerrain"},
        {&C::DesertTerrain, "DesertTerrain"},   {&C::SnowTexFased, "SnowTexFased"},
        {&C::ForestTexFased, "ForestTexFased"}, {&C::DesertTexFased, "DesertTexFased"},
    };
    // The member access m.field binds tighter than .*, so this reads the pointer from the row
    // first and then applies it to ground.
    for (const Materials& m : kMaterials) ground.*m.field = makeMaterial(m.name);
}

void buildBriefingAndOverlays(Runtime& rt, const Hud& hud, const Rigs& rigs) {
    // Sits on the briefing label's own object and writes to that same label, so hiding the
    // objective panel hides both.
    TypingText& typing = hud.briefing->gameObject().addComponent<TypingText>();
    typing.DlgBar_Text = *hud.briefing;

    Orrin_MissionHandler& handler = make(rt, "MissionHandler").addComponent<Orrin_MissionHandler>();
    Image& fade = make(rt, "Fade", hud.canvas, false).addComponent<Image>();
    // The fade starts both inactive and fully transparent, so switching the object on does not by
    // itself cover the view.
    fade.color = Color::clear();
    handler.toFade = fade;
    // The checkpoint text is a child of this inactive object and stays unseen until the highlight
    // is shown; the kill text goes straight on the canvas.
    GameObject& highlight = make(rt, "CheckpointHighlight", hud.canvas, false);
    handler.lastcheckpointtext = makeText(rt, "lastcheckpointtext", highlight);
    handler.killedEnemies = makeText(rt, "killedEnemies", *hud.canvas);
    handler.players = rigs.players;
    handler.players1 = rigs.players1;

    make(rt, "ScoreManager").addComponent<ScoreManager>();
    make(rt, "fpsDisplay").addComponent<fpsDisplay>();
}

}  // namespace

void buildGamePlay(Runtime& rt, Scene&) {
    const LevelTable levels = loadLevels(rt);
    // Comes before the HUD and the hunting ground, which both take references to its sounds.
    const Environment env = buildEnvironment(rt);
    const Rigs rigs = buildPlayers(rt);
    const Hud hud = buildHud(rt, levels, env);
    buildClock(rt, *hud.canvas);
    GameObject& speciesRoot = rt.createTemplate("MissionAnimals");
    // Needed only during this call. The templates it makes hang under speciesRoot and stay in the
    // scene when the lookup goes out of scope.
    SpeciesTemplates species(rt, speciesRoot);
    buildMissionSetUps(rt, levels, species);
    GameObject& infraredButton = buildLevelsController(rt, levels, *hud.canvas);
    buildHuntingGround(rt, env, infraredButton);
    buildBriefingAndOverlays(rt, hud, rigs);
}

}  // namespace orrin::content
