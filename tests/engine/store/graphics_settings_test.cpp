/*
 * Checks how graphics settings move between a named preset, single values and the preferences
 * store. Choosing a preset fills the values. After a value is edited by hand, matchPreset() works
 * backwards from the values to name the preset, or Custom when none fits. The store tests save or
 * plant keys in an in-memory Prefs, load them through UserSettings and compare the result, with
 * the preset passed to load() standing in where nothing usable is stored. Command-line overrides
 * are applied last, to settings already in place.
 */
#include "engine/store/graphics_settings.h"

#include <gtest/gtest.h>

#include "engine/gl/render_quality.h"
#include "engine/store/user_settings.h"
#include "platform/log.h"
#include "platform/memory_prefs.h"

namespace orrin {
namespace {

using P = QualityPreset;
using S = ShadowQuality;
using D = DrawDistance;
using E = PostEffectsQuality;

TEST(GraphicsSettings, EachPresetSetsItsValues) {
    struct Row {
        P preset;
        const char* name;
        QualityValues values;
    };
    // Values run in the order render scale, shadows, draw distance, scenery density, weather
    // density, post effects. High and Ultra differ only in draw distance, so matchPreset() must
    // compare that field to tell them apart.
    const Row rows[] = {
        {P::Low, "Low", {50, S::Off, D::Near, 40, 35, E::Low}},
        {P::Medium, "Medium", {75, S::Low, D::Medium, 70, 60, E::Low}},
        {P::High, "High", {100, S::High, D::Far, 100, 100, E::High}},
        {P::Ultra, "Ultra", {100, S::High, D::VeryFar, 100, 100, E::High}},
    };
    for (const Row& r : rows) {
        GraphicsSettings g;
        g.choose(P::Custom);
        // No preset uses 63, so the equality below fails if choose() leaves the old render scale
        // in place.
        g.values.renderScale = 63;
        g.choose(r.preset);
        EXPECT_EQ(g.values, r.values) << r.name;
        EXPECT_STREQ(presetName(r.preset), r.name);
        EXPECT_EQ(parsePresetName(r.name), r.preset);
        g.matchPreset();
        EXPECT_EQ(g.preset, r.preset) << r.name << " is told from the others by its values";
    }
    // Names are matched without regard to case. Custom is refused because it has no values of its
    // own to apply, and an empty name is refused too.
    EXPECT_EQ(parsePresetName("uLtRa"), P::Ultra);
    EXPECT_EQ(parsePresetName("custom"), std::nullopt);
    EXPECT_EQ(parsePresetName(""), std::nullopt);
    // The game's own effects are on everywhere; lower presets draw less.
    const RenderQuality low = renderQualityFor(GraphicsSettings::presetValues(P::Low));
    const RenderQuality high = renderQualityFor(GraphicsSettings::presetValues(P::High));
    EXPECT_FALSE(low.shadows);
    EXPECT_TRUE(high.shadows);
    EXPECT_FLOAT_EQ(low.renderScale, 0.5f);
    // These are thresholds and a blur scale, so the larger number is the cheaper setting: Low must
    // come out above High here, unlike its render scale, where 50 percent becomes 0.5.
    EXPECT_GT(low.leastMeshPixels, high.leastMeshPixels);
    EXPECT_GT(low.terrainErrorPixels, high.terrainErrorPixels);
    EXPECT_GT(low.blurScale, high.blurScale);
}

TEST(GraphicsSettings, ChangingOneValueMakesItCustomAndTheStoreKeepsIt) {
    GraphicsSettings g;
    g.choose(P::Medium);
    // Medium's weather density is 60, so 90 fits no preset and the match below must give Custom
    // while the render scale stays at 75.
    g.values.weatherDensity = 90;
    g.matchPreset();
    EXPECT_EQ(g.preset, P::Custom);
    EXPECT_EQ(g.values.renderScale, 75) << "the other values stay";

    MemoryPrefs prefs;
    UserSettings s;
    s.graphics = g;
    // Vsync, frame cap and the FPS display sit beside the preset values. They are set here so the
    // round trip covers them as well.
    s.graphics.vsync = false;
    s.graphics.frameCap = 144;
    s.graphics.showFps = true;
    s.save(prefs);
    EXPECT_EQ(UserSettings::load(prefs).graphics, s.graphics);
    EXPECT_EQ(prefs.getInt("settings.quality"), static_cast<int>(P::Custom));
    EXPECT_EQ(prefs.getInt("settings.weatherDensity"), 90);

    // Set back by hand, the values are Medium's again.
    g.values.weatherDensity = 60;
    // The match looks at the values and not at the current preset, so settings already marked
    // Custom can become Medium again.
    g.matchPreset();
    EXPECT_EQ(g.preset, P::Medium);
}

TEST(GraphicsSettings, SoftwareRasteriserStartsOnLowUnlessAChoiceIsStored) {
    struct Name {
        const char* renderer;
        P guess;
    };
    // The match ignores case, as SWRAST shows, and must not rest on "Mesa" alone, since a Mesa
    // driver for real hardware gets High. An empty renderer name also gets High.
    const Name names[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", P::Low}, {"softpipe", P::Low}, {"Mesa DRI SWRAST", P::Low},
        {"AMD Radeon RX 6600 (radeonsi, navi23)", P::High}, {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", P::High},
        {"", P::High},
    };
    for (const Name& n : names) EXPECT_EQ(guessPreset(n.renderer), n.guess) << n.renderer;

    MemoryPrefs prefs;
    EXPECT_FALSE(UserSettings::hasQualityChoice(prefs));
    // With nothing stored, the third argument decides the preset and its values: Low gives a
    // render scale of 50. The log may be null.
    EXPECT_EQ(UserSettings::load(prefs, nullptr, P::Low).graphics.preset, P::Low);
    EXPECT_EQ(UserSettings::load(prefs, nullptr, P::Low).graphics.values.renderScale, 50);

    UserSettings chosen;
    chosen.graphics.choose(P::Ultra);
    chosen.save(prefs);
    EXPECT_TRUE(UserSettings::hasQualityChoice(prefs));
    // Low is passed again, but the saved Ultra wins: the guess counts only until a choice is
    // stored.
    EXPECT_EQ(UserSettings::load(prefs, nullptr, P::Low).graphics, chosen.graphics);
}

TEST(GraphicsSettings, BadStoredValuesAreLoggedAndTakeThePresetsValue) {
    // Over a stored Medium choice unless `alone`; the first start's guess is Low.
    struct Case {
        const char* what;
        void (*store)(Prefs&);
        // Plain function pointers are enough because the lambdas in the table capture nothing.
        bool (*check)(const GraphicsSettings&);
        bool alone = false;
    };
    // A bad preset value falls back to the stored Medium's own, so a scale of 30 loads as 75.
    // Frame cap and vsync belong to no preset and fall back to 60 and on.
    const Case cases[] = {
        {"scale too small", [](Prefs& p) { p.setInt("settings.renderScale", 30); },
         [](const GraphicsSettings& g) { return g.values.renderScale == 75 && g.preset == P::Medium; }},
        {"scale as a float", [](Prefs& p) { p.setFloat("settings.renderScale", 80.0f); },
         [](const GraphicsSettings& g) { return g.values.renderScale == 75; }},
        {"shadows past High", [](Prefs& p) { p.setInt("settings.shadowQuality", 3); },
         [](const GraphicsSettings& g) { return g.values.shadows == S::Low; }},
        {"draw distance negative", [](Prefs& p) { p.setInt("settings.drawDistance", -1); },
         [](const GraphicsSettings& g) { return g.values.drawDistance == D::Medium; }},
        {"density over 100", [](Prefs& p) { p.setInt("settings.sceneryDensity", 250); },
         [](const GraphicsSettings& g) { return g.values.sceneryDensity == 70; }},
        {"frame cap not offered", [](Prefs& p) { p.setInt("settings.frameCap", 75); },
         [](const GraphicsSettings& g) { return g.frameCap == 60; }},
        {"vsync not a bool", [](Prefs& p) { p.setInt("settings.vsync", 4); },
         [](const GraphicsSettings& g) { return g.vsync; }},
        {"preset unknown", [](Prefs& p) { p.setInt("settings.quality", 9); },
         [](const GraphicsSettings& g) { return g.preset == P::Low && g.values.renderScale == 50; }, true},
    };
    for (const Case& c : cases) {
        MemoryPrefs prefs;
        // The unknown preset needs an empty store: Medium's saved render scale of 75 would
        // otherwise be there to load, and the check expects Low's 50.
        if (!c.alone) {
            UserSettings medium;
            medium.graphics.choose(P::Medium);
            medium.save(prefs);
        }
        // The bad value goes in after save(), which would otherwise write a good one over it.
        c.store(prefs);
        Log log;
        const GraphicsSettings g = UserSettings::load(prefs, &log, P::Low).graphics;
        EXPECT_TRUE(c.check(g)) << c.what;
        EXPECT_FALSE(log.recent().empty()) << c.what;
    }
}

// Each percentage at both ends of its range is taken, one past either end is refused with
// the log line; stored under Custom, so a taken value shows against the preset's own.
TEST(GraphicsSettings, PercentagesAreTakenUpToTheirEndsAndRefusedPastThem) {
    struct Case {
        const char* key;
        // A pointer to member lets one loop check whichever field the key belongs to.
        int QualityValues::*field;
        int value;
        bool taken;
    };
    const int lowScale = QualityValues::kMinRenderScale, lowDensity = QualityValues::kMinDensity;
    const Case cases[] = {
        {"renderScale", &QualityValues::renderScale, 100, true},
        {"renderScale", &QualityValues::renderScale, lowScale, true},
        {"renderScale", &QualityValues::renderScale, 101, false},
        {"renderScale", &QualityValues::renderScale, lowScale - 1, false},
        {"sceneryDensity", &QualityValues::sceneryDensity, 100, true},
        {"sceneryDensity", &QualityValues::sceneryDensity, lowDensity, true},
        {"sceneryDensity", &QualityValues::sceneryDensity, 101, false},
        {"sceneryDensity", &QualityValues::sceneryDensity, lowDensity - 1, false},
        {"weatherDensity", &QualityValues::weatherDensity, 100, true},
        {"weatherDensity", &QualityValues::weatherDensity, lowDensity, true},
        {"weatherDensity", &QualityValues::weatherDensity, 101, false},
        {"weatherDensity", &QualityValues::weatherDensity, lowDensity - 1, false},
    };
    const QualityValues medium = GraphicsSettings::presetValues(P::Medium);
    for (const Case& c : cases) {
        const std::string key = std::string("settings.") + c.key;
        SCOPED_TRACE(key + " = " + std::to_string(c.value));
        MemoryPrefs prefs;
        // Only this key and the one under test are stored. The remaining values come from the
        // Medium passed to load().
        prefs.setInt("settings.quality", static_cast<int>(P::Custom));
        prefs.setInt(key, c.value);
        Log log;
        const GraphicsSettings g = UserSettings::load(prefs, &log, P::Medium).graphics;
        // A render scale of 100 is taken as it is, while 101 is refused and reads as Medium's 75.
        EXPECT_EQ(g.values.*c.field, c.taken ? c.value : medium.*c.field);
        const bool logged = log.contains("settings: " + key + " holds no usable value, using the preset's value");
        EXPECT_EQ(logged, !c.taken);
        if (c.taken) {
            EXPECT_EQ(g.preset, P::Custom);
            // Missing keys must not be logged, or this would fail. The message is built only on
            // failure, so front() is not called on an empty list.
            EXPECT_TRUE(log.recent().empty()) << log.recent().front();
        }
    }
}

TEST(GraphicsSettings, CommandLineQualityIsLaidOverTheStoredOne) {
    GraphicsSettings g;
    g.choose(P::Ultra);
    g.frameCap = 144;
    GraphicsOverride{P::Low, std::nullopt}.applyTo(g);
    EXPECT_EQ(g.preset, P::Low);
    EXPECT_EQ(g.frameCap, 144) << "beside the preset, not part of it";
    // The preset has to go in before the scale, or High's 100 would replace the 80. The result
    // fits no preset, hence Custom, yet shadows are High's and no longer the Off left by Low.
    GraphicsOverride{P::High, 80}.applyTo(g);
    EXPECT_EQ(g.preset, P::Custom);
    EXPECT_EQ(g.values.renderScale, 80);
    EXPECT_EQ(g.values.shadows, S::High);
}

}  // namespace
}  // namespace orrin
