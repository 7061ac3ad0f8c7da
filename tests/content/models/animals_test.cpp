/*
 * Builds the animal models for the species that the level data names and checks their skeleton,
 * organs, layer, size, distinguishing parts, clips and materials. The fixture's kit makes a
 * template under a shared holder; tests of structure read the template itself, while tests of
 * movement or recolouring instantiate it and run frames, because clips and material changes reach
 * the parts as the runtime steps.
 */
#include "content/models/animals.h"

#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/loaders/level_data.h"
#include "content/models/animal_clips.h"
#include "content/models/animal_species.h"
#include "content/models/materials.h"
#include "platform/animation.h"
#include "platform/runtime.h"

namespace orrin::content::models {
namespace {

// Gathers species from both hunts of each level, from the single animal and from the mix, and the
// set drops repeats. A table that does not load is recorded as a failure and gives an empty set,
// which the caller's size check then stops on.
std::set<std::string> speciesInTheLevelData() {
    std::string error;
    auto table = loadLevelTable(std::filesystem::path(ORRIN_SOURCE_DATA_DIR) / "levels.json", &error);
    EXPECT_TRUE(table) << error;
    std::set<std::string> out;
    if (!table) return out;
    for (const LevelInfo& level : table->levels) {
        for (const Hunt* hunt : {&level.easy, &level.challenge}) {
            if (!hunt->animal.empty()) out.insert(hunt->animal);
            for (const MixEntry& entry : hunt->mix) out.insert(entry.animal);
        }
    }
    return out;
}

class AnimalModels : public ::testing::Test {
protected:
    Runtime rt;
    AnimalKit kit;
    // The initializer calls into rt, so rt has to stay declared above this member.
    GameObject& holder = rt.createTemplate("Templates");

    // Places the copy at the origin without rotation, so heights measured on it are heights above
    // zero.
    GameObject& live(const std::string& species) {
        return rt.instantiate(kit.buildTemplate(rt, holder, species), {0, 0, 0}, Quat::identity());
    }
    // Counts frames, not seconds: step(60) at the default length is two seconds of animation.
    void step(int frames, double seconds = 1.0 / 30) {
        for (int k = 0; k < frames; ++k) rt.frame(seconds);
    }
    // Takes the vertices to world space before comparing, so the transforms of the parents count
    // as well. The part must carry a MeshRenderer with a mesh; a mesh without vertices gives
    // infinity and fails the foot check.
    static float lowestPoint(const GameObject& part) {
        const MeshRenderer* r = part.getComponent<MeshRenderer>();
        float lowest = INFINITY;
        for (const Vec3& v : r->mesh->vertices) lowest = std::min(lowest, part.transform().transformPoint(v).y);
        return lowest;
    }
};

void forEachObject(GameObject& o, const std::function<void(GameObject&)>& f) {
    f(o);
    for (GameObject* c : o.transform().children()) forEachObject(*c, f);
}

TEST_F(AnimalModels, EverySpeciesOfTheLevelsHasItsOwnModelStandingOnItsFeet) {
    const std::set<std::string> species = speciesInTheLevelData();
    ASSERT_GE(species.size(), 10u);
    for (const std::string& name : species) {
        SCOPED_TRACE(name);
        // Needed as a separate check because buildTemplate also makes a whole animal for a name it
        // has no shape for, as "Animal7" shows further down.
        ASSERT_NE(findShape(name), nullptr);
        GameObject& animal = kit.buildTemplate(rt, holder, name);
        EXPECT_EQ(animal.name(), name);
        GameObject* body = animal.transform().child(0);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->name(), name + "Body");
        ASSERT_NE(body->getComponent<SkinnedMeshRenderer>(), nullptr);
        EXPECT_EQ(body->getComponent<SkinnedMeshRenderer>()->material(), kit.skin(name));
        for (const char* part : {"Neck", "Neck/Head", "Neck/Head/EarL", "Neck/Head/EarR", "LegFL/LowerLeg", "LegFR/LowerLeg",
                                 "LegBL/LowerLeg", "LegBR/LowerLeg"})
            EXPECT_NE(body->transform().find(part), nullptr) << part;
        for (const char* leg : {"LegFL/LowerLeg", "LegFR/LowerLeg", "LegBL/LowerLeg", "LegBR/LowerLeg"})
            EXPECT_NEAR(lowestPoint(*body->transform().find(leg)), 0, 0.02f) << leg;
        // The object's path and its tag are different things: the lungs are found as "LungAnim"
        // but tagged "Lungs". Each organ's first child has to start switched off.
        for (auto [zone, tag] : {std::pair{"Heart", "Heart"}, {"LungAnim", "Lungs"}, {"Neck/Head/Brain Prefeb", "Brain"}}) {
            GameObject* organ = body->transform().find(zone);
            ASSERT_NE(organ, nullptr) << zone;
            EXPECT_EQ(organ->tag(), tag);
            ASSERT_NE(organ->transform().child(0), nullptr);
            EXPECT_FALSE(organ->transform().child(0)->activeSelf());
        }
        // The brain sits in the head, above the heart.
        EXPECT_GT(body->transform().find("Neck/Head/Brain Prefeb")->transform().position().y,
                  body->transform().find("Heart")->transform().position().y);
        // The gameplay scene's thermal camera draws this one layer, so a part left on another
        // layer would be missing from its picture.
        forEachObject(animal, [](GameObject& o) { EXPECT_EQ(o.layer(), kAnimalLayer) << o.path(); });
        const AnimalCounts counts = kit.counts(name);
        EXPECT_LE(counts.vertices, 700);
        EXPECT_GE(counts.parts, 13);
    }
}

TEST_F(AnimalModels, EachSpeciesCarriesWhatMakesItRecognisable) {
    struct Case {
        const char* species;
        std::vector<const char*> parts;
    };
    // Paths are relative to the body, the template's first child, so they start at the neck or at
    // a part fixed to the body itself.
    const Case kCases[] = {
        {"Elephant", {"Neck/Head/Trunk", "Neck/Head/Tusks", "Tail"}},
        {"Rhinoceros", {"Neck/Head/Horns"}},
        {"Stag", {"Neck/Head/Antlers"}},
        {"Lion", {"Neck/Mane", "Tail"}},
        {"Zebra", {"Neck/Mane"}},
        {"Boar", {"Neck/Head/Tusks", "Bristles"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.species);
        GameObject& body = *kit.buildTemplate(rt, holder, c.species).transform().child(0);
        for (const char* part : c.parts) EXPECT_NE(body.transform().find(part), nullptr) << part;
    }
    EXPECT_NE(kit.skin("Zebra")->texture("_MainTex"), nullptr);  // the stripes
    EXPECT_EQ(kit.skin("Lion")->texture("_MainTex"), nullptr);
    EXPECT_EQ(kit.skin("Gorilla")->getFloat("_Heat"), 0);
    // A gorilla has no tail; unknown names still get a whole animal.
    EXPECT_EQ(kit.buildTemplate(rt, holder, "Gorilla").transform().find("GorillaBody/Tail"), nullptr);
    EXPECT_NE(kit.buildTemplate(rt, holder, "Animal7").transform().find("Animal7Body/Neck/Head"), nullptr);
}

TEST_F(AnimalModels, TheClipsMoveTheirPartsAndDeathLaysTheBodyOnItsSide) {
    for (const std::string& name : modelledSpecies()) {
        SCOPED_TRACE(name);
        GameObject& animal = live(name);
        Animation* animation = animal.getComponent<Animation>();
        ASSERT_NE(animation, nullptr);
        for (const char* clip : {kIdleClip, kWalkClip, kRunClip, kDeathClip, kDeadBodyClip})
            EXPECT_NE(animation->state(clip), nullptr) << clip;
        Transform& leg = animal.transform().find(name + "Body/LegFL")->transform();
        Transform& body = animal.transform().child(0)->transform();
        step(1);
        EXPECT_TRUE(animation->isPlaying(kIdleClip));  // by itself
        animation->play(kWalkClip);
        // The leg is sampled after frames 3 and 8 of the walk, a sixth of a second apart; a clip
        // that plays without reaching the leg would show no turn.
        step(3);
        const Quat early = leg.localRotation;
        step(5);
        EXPECT_GT(Quat::angle(early, leg.localRotation), 3);
        const float standing = body.localPosition.y;
        // The zones ride on their parts: the brain goes down with the head.
        const Transform& brain = animal.transform().find(name + "Body/Neck/Head/Brain Prefeb")->transform();
        const float brainStanding = brain.position().y;
        // Two seconds of frames leave the 0.2 s blend far behind, so the pose measured next
        // belongs to the death clip alone.
        animation->crossFade(kDeathClip, 0.2f);
        step(60);
        // A dot product near zero means the body's up axis lies level: below 0.1 it is within
        // about 6 degrees of horizontal, whichever side the animal falls on.
        EXPECT_LT(std::abs(Vec3::dot(body.up(), Vec3::up())), 0.1f);
        EXPECT_LT(body.localPosition.y, standing);
        EXPECT_LT(brain.position().y, brainStanding - 0.2f);
    }
    EXPECT_FALSE(rt.log().contains("finds nothing"));
}

TEST_F(AnimalModels, ANewLookOnTheBodyCoversTheFurButNotTheTusks) {
    GameObject& elephant = live("Elephant");
    step(1);
    const MaterialRef thermal = thermalMaterial("Thermal");
    // The material is set on the body's renderer alone; the frame stepped next gives the other fur
    // parts time to take it over.
    elephant.transform().child(0)->getComponent<SkinnedMeshRenderer>()->setMaterial(thermal);
    step(1);
    for (const char* part : {"Neck/Head", "Neck/Head/Trunk", "Neck/Head/EarL", "LegBR/LowerLeg", "Tail"})
        EXPECT_EQ(elephant.transform().find(std::string("ElephantBody/") + part)->getComponent<MeshRenderer>()->material(), thermal)
            << part;
    EXPECT_NE(elephant.transform().find("ElephantBody/Neck/Head/Tusks")->getComponent<MeshRenderer>()->material(), thermal);
    EXPECT_EQ(thermal->getFloat("_Heat"), 1);
}

}  // namespace
}  // namespace orrin::content::models
