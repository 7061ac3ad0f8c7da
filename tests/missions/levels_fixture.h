/*
 * Gives the level tests a single call, loadLevel, that sets the level index, builds the scene and
 * keeps pointers to the parts a test looks at. The arrays and roots are filled during the build,
 * before the controller's hooks run, so it wakes with complete data. LevelLayout varies the sizes
 * and lets a test make the data disagree. The query helpers then read results back from the scene:
 * where an animal stands, which material it wears, how many copies exist and how often a log text
 * occurs.
 */
#pragma once
// A gameplay scene cut down to the level controller and what it works with: the
// clock, the set-up holder with one set-up per mission level, spawn points in a
// row along x (point k at x = 10 k), two player stands, fifteen animal templates
// "Animal0".."Animal14", per-level materials, the two thermal cameras and the
// thermal button.
#include <string>
#include <vector>

#include "missions/gameplay_fixture.h"
#include "missions/level_managerss.h"
#include "missions/mission_controller.h"
#include "missions/orrin_levels_controller.h"
#include "missions/timer.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "state/global_scripts.h"

namespace orrin::testing {

struct LevelLayout {
    int points = 8;
    int animals = 3;           // TargetCount of every single-species level
    int holderIndex = -1;      // -1: the entry of the level
    bool sceneOrgans = false;  // one tagged organ of each kind before any animal
};

class LevelsFixture : public GameplayFixture {
protected:
    using Layout = LevelLayout;

    Orrin_LevelsController* lc = nullptr;
    Timer* clock = nullptr;
    Level_Managerss* holder = nullptr;
    std::vector<GameObject*> points;
    ColorFilter* filter = nullptr;
    Camera* animalCamera = nullptr;
    Button* infraButton = nullptr;

    // Body has to stay the first child, because lookOf reads the material from child 0. Each organ
    // likewise has its inactive Highlight as child 0.
    static GameObject& animalTemplate(Runtime& r, GameObject& parent, const std::string& name) {
        GameObject& root = r.createTemplate(name, &parent);
        r.createTemplate("Body", &root).addComponent<SkinnedMeshRenderer>();
        for (const char* tag : {"Heart", "Lungs", "Brain"}) {
            GameObject& organ = r.createTemplate(tag, &root);
            organ.setTag(tag);
            r.createTemplate("Highlight", &organ).setActive(false);
        }
        return root;
    }

    // A live organ outside any animal, named "Scene" plus its tag, such as "SceneHeart". Its
    // Highlight starts off so that a test can see it being lit.
    static GameObject& organ(Runtime& r, const char* tag) {
        GameObject& o = r.createObject(std::string("Scene") + tag);
        o.setTag(tag);
        r.createObject("Highlight", &o).setActive(false);
        return o;
    }

    void loadLevel(int level, Layout layout = {}) {
        GlobalScripts::CurrLevelIndex = level;
        load([this, layout, level](Runtime& r) {
            clock = &add<Timer>("Clock");
            holder = &add<Level_Managerss>("Holder");
            // Entry 0 belongs to level 15, so level 20 gives 5, while levels below 15 give a
            // negative index. A layout index of 0 or more wins over this.
            holder->index = layout.holderIndex >= 0 ? layout.holderIndex : level - 15;
            for (int k = 15; k < 60; ++k) {
                GameObject& setUp = r.createObject("SetUp" + std::to_string(k), &holder->gameObject());
                setUp.setActive(false);
                // The count equals the level number, so a count of 18 proves that level 18's entry
                // was read.
                setUp.addComponent<MissionController>().Total_TargetCount = k;
                holder->levels.emplace_back(&setUp);
            }
            if (layout.sceneOrgans)
                for (const char* tag : {"Heart", "Lungs", "Brain"}) organ(r, tag);

            lc = &add<Orrin_LevelsController>("LevelsController");
            for (int k = 0; k < 60; ++k) {
                // The values carry their index: level 7 gets 107 s, "Thermal7" and "Skin7", so
                // reading a wrong entry shows in the result.
                lc->TimeCount.push_back(100.0f + static_cast<float>(k));
                lc->DummyMaterials.push_back(makeMaterial("Thermal" + std::to_string(k)));
                lc->StandredMaterial.push_back(makeMaterial("Skin" + std::to_string(k)));
            }
            // Covers levels 0 to 14 only; from 15 up the count comes from the holder's entry.
            lc->TargetCount.assign(15, layout.animals);
            GameObject& spawnRoot = r.createObject("Targets_Root");
            points.clear();
            for (int k = 0; k < layout.points; ++k) {
                GameObject& p = r.createObject("Point" + std::to_string(k), &spawnRoot);
                p.transform().localPosition = {10.0f * static_cast<float>(k), 0, 0};
                points.push_back(&p);
            }
            lc->Targets_Root = spawnRoot;
            GameObject& stands = r.createObject("Player_Root");
            GameObject& stand = r.createObject("Stand0", &stands);
            stand.transform().setPositionAndRotation({5, 2, -5}, Quat::euler({0, 90, 0}));
            r.createObject("Stand1", &stands);
            lc->Player_Root = stands;
            GameObject& templates = r.createTemplate("TargetsObject");
            for (int k = 0; k < 15; ++k) animalTemplate(r, templates, "Animal" + std::to_string(k));
            lc->TargetsObject = templates;

            GameObject& view = r.createObject("FPSCamera");
            view.addComponent<Camera>();
            filter = &view.addComponent<ColorFilter>();
            filter->setEnabled(false);
            animalCamera = &r.createObject("AnimalCamera").addComponent<Camera>();
            animalCamera->setEnabled(false);
            infraButton = &add<Button>("InfraredBtn");
            // The click hands the button itself to Infra_Active, which is how the controller's
            // infra_btn comes to point at it.
            infraButton->bind(*lc, "Infra_Active", Ref<Component>(infraButton));
            lc->infraimg = add<Image>("infraimg");
        });
        // Fog starts on so that a test can see the thermal view turn it off and back on. The
        // countdown runs on game time, so it needs a time scale above 0.
        rt.renderSettings.fog = true;
        rt.setTimeScale(1);
    }

    // Index of the spawn point an animal stands on, or -1.
    int pointOf(const GameObject& animal) const {
        // Points are 10 apart and the tolerance is 0.001, so no more than one can match.
        for (std::size_t k = 0; k < points.size(); ++k)
            if (Vec3::distance(points[k]->transform().position(), animal.transform().position()) < 1e-3f)
                return static_cast<int>(k);
        return -1;
    }

    static MaterialRef lookOf(const GameObject& animal) {
        return animal.transform().child(0)->getComponent<SkinnedMeshRenderer>()->material();
    }

    // Counts root objects only; an object of that name under a parent is left out.
    int copiesNamed(const std::string& name) const {
        int n = 0;
        for (GameObject* o : rt.allObjects())
            if (o->name() == name && !o->transform().parent()) ++n;
        return n;
    }

    // Counts matching lines, not matches, among the log's recent lines.
    int logLinesWith(const std::string& text) {
        int n = 0;
        for (const std::string& line : rt.log().recent())
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace orrin::testing
