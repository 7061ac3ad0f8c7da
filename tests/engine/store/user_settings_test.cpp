/*
 * Checks how a player's settings travel between a UserSettings value, a preference store and a
 * running Runtime, with MemoryPrefs as the store. save writes a value out under keys starting with
 * "settings." and load builds one back, so comparing whole values ties the two together. A binding
 * is kept as a count plus numbered slots, and the two have to agree for load to accept them. The
 * tests go from a round trip to a save against an earlier loaded value, then to bad stored values,
 * and end with apply, which hands volumes and bindings to the runtime.
 */
#include "engine/store/user_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/memory_prefs.h"
#include "platform/runtime.h"

namespace orrin {
namespace {

// Fire gets two keys and Reload none, so a round trip covers both a list with several slots and an
// action left deliberately unbound, which must not come back as its default.
UserSettings changedSettings() {
    UserSettings s;
    s.mouseSensitivity = 2.5f;
    s.invertY = true;
    s.fieldOfView = 75;
    s.masterVolume = 0.5f;
    s.musicVolume = 0;
    s.effectsVolume = 0.25f;
    s.fullscreen = true;
    s.touchControls = false;
    s.killCamera = false;
    s.bindings["Fire"] = {"F", "Mouse2"};
    s.bindings["Reload"] = {};
    return s;
}

TEST(UserSettings, RoundTripThroughTheStoreUnderKeysOfTheirOwn) {
    MemoryPrefs prefs;
    prefs.setInt("Coins", 40);
    const UserSettings s = changedSettings();
    s.save(prefs);
    EXPECT_EQ(UserSettings::load(prefs), s);
    for (const Prefs::Entry& e : prefs.entries()) EXPECT_TRUE(e.key == "Coins" || e.key.starts_with("settings.")) << e.key;
    EXPECT_EQ(prefs.getInt("Coins"), 40);

    // Fewer keys than before leave no stale slot behind.
    UserSettings fewer = s;
    // Fire shrinks from two keys to one, so save has to remove slot 1 as well as lower the count.
    fewer.bindings["Fire"] = {"G"};
    fewer.save(prefs);
    EXPECT_EQ(UserSettings::load(prefs), fewer);
    EXPECT_FALSE(prefs.hasKey("settings.binding.Fire.1"));
    EXPECT_EQ(UserSettings::load(MemoryPrefs{}), UserSettings{});
}

// The panel saves what the player changed; a setting changed by `orrin prefs` in the
// meantime keeps that value.
TEST(UserSettings, SavingChangesLeavesOtherSettingsAlone) {
    MemoryPrefs prefs;
    // Serves as the baseline for the save below: only fields where edited differs from loaded are
    // written. A save without it would put the old music volume and Fire keys back over the two
    // values stored next.
    const UserSettings loaded = UserSettings::load(prefs);
    prefs.setFloat("settings.musicVolume", 0.2f);      // another process
    prefs.setInt("settings.binding.Fire.count", 0);  // another process unbinds Fire
    UserSettings edited = loaded;
    edited.mouseSensitivity = 3;
    edited.bindings["Reload"] = {"T"};
    edited.save(prefs, &loaded);
    const UserSettings now = UserSettings::load(prefs);
    EXPECT_EQ(now.mouseSensitivity, 3);
    EXPECT_EQ(now.bindings.at("Reload"), std::vector<std::string>{"T"});
    EXPECT_EQ(now.musicVolume, 0.2f);
    EXPECT_TRUE(now.bindings.at("Fire").empty());
}

TEST(UserSettings, CorruptValuesFallBackAndOutOfRangeOnesAreClamped) {
    struct Case {
        const char* what;
        void (*store)(Prefs&);
        bool (*check)(const UserSettings&);
    };
    // A wrong type, a NaN or a bad binding gives the default, while a number outside its range
    // moves to the nearest limit: a volume of -2 becomes 0. The int 3 would be a valid sensitivity
    // as a float, yet it loads as 1, so the stored type counts too.
    const Case cases[] = {
        {"sensitivity as int", [](Prefs& p) { p.setInt("settings.mouseSensitivity", 3); },
         [](const UserSettings& s) { return s.mouseSensitivity == 1; }},
        {"sensitivity NaN", [](Prefs& p) { p.setFloat("settings.mouseSensitivity", std::numeric_limits<float>::quiet_NaN()); },
         [](const UserSettings& s) { return s.mouseSensitivity == 1; }},
        {"fov too wide", [](Prefs& p) { p.setFloat("settings.fieldOfView", 200); },
         [](const UserSettings& s) { return s.fieldOfView == UserSettings::kMaxFieldOfView; }},
        {"volume negative", [](Prefs& p) { p.setFloat("settings.musicVolume", -2); },
         [](const UserSettings& s) { return s.musicVolume == 0; }},
        {"bool out of range", [](Prefs& p) { p.setInt("settings.invertY", 7); },
         [](const UserSettings& s) { return !s.invertY; }},
        {"key count too large", [](Prefs& p) { p.setInt("settings.binding.Fire.count", 99); },
         [](const UserSettings& s) { return s.bindings.at("Fire") == UserSettings::defaultBindings().at("Fire"); }},
        {"key index out of the table", [](Prefs& p) {
             // The count of 1 is valid and its slot exists, which leaves the index 9999 as the one
             // reason to fall back.
             p.setInt("settings.binding.Fire.count", 1);
             p.setInt("settings.binding.Fire.0", 9999);
         },
         [](const UserSettings& s) { return s.bindings.at("Fire") == UserSettings::defaultBindings().at("Fire"); }},
        {"key slot missing", [](Prefs& p) { p.setInt("settings.binding.Reload.count", 2); },
         [](const UserSettings& s) { return s.bindings.at("Reload") == UserSettings::defaultBindings().at("Reload"); }},
    };
    for (const Case& c : cases) {
        MemoryPrefs prefs;
        c.store(prefs);
        // A new log and store for each case, so a message from one bad value can't satisfy the
        // check for the next.
        Log log;
        const UserSettings s = UserSettings::load(prefs, &log);
        EXPECT_TRUE(c.check(s)) << c.what;
        EXPECT_FALSE(log.recent().empty()) << c.what;
    }
}

TEST(UserSettings, ApplySetsTheVolumesAndTheBindings) {
    Runtime rt;
    changedSettings().apply(rt);
    EXPECT_EQ(rt.audioSettings.masterVolume, 0.5f);
    EXPECT_EQ(rt.audioSettings.musicVolume, 0);
    EXPECT_EQ(rt.audioSettings.effectsVolume, 0.25f);
    EXPECT_EQ(rt.input().keysFor("Fire"), (std::vector<std::string>{"F", "Mouse2"}));
    EXPECT_TRUE(rt.input().keysFor("Reload").empty());
    rt.input().queuePress("F");
    rt.frame(1.0 / 60);
    EXPECT_TRUE(rt.input().actionDown("Fire"));
}

}  // namespace
}  // namespace orrin
