/*
 * Checks named access to the game's static fields: reading, writing, resetting to start values and
 * converting from JSON. Writes land in the statics themselves, so the tests compare both sides. A
 * value of another type or an unknown name is refused.
 */
#include "app/run_state.h"

#include <gtest/gtest.h>

#include "app_harness.h"
#include "missions/orrin_game_controller.h"
#include "state/global_scripts.h"

namespace orrin::test {
namespace {

using app::RunValue;

TEST(AppRunState, RowsReadAndWriteTheStaticFieldsAndRefuseOtherTypes) {
    AppHarness app;
    app::RunState run;
    EXPECT_TRUE(run.set("CurrLevelIndex", RunValue(12)));
    EXPECT_EQ(GlobalScripts::CurrLevelIndex, 12);
    Orrin_Game_Controller::challenge = true;
    EXPECT_EQ(run.get("challenge"), RunValue(true));

    // A bool is not converted to an int, so the 12 written above must survive both refused writes.
    EXPECT_FALSE(run.set("CurrLevelIndex", RunValue(true)));
    EXPECT_FALSE(run.set("NoSuchField", RunValue(1)));
    EXPECT_EQ(GlobalScripts::CurrLevelIndex, 12);
    EXPECT_FALSE(run.get("NoSuchField"));
}

TEST(AppRunState, ResetPutsEveryFieldBackToItsStartValue) {
    AppHarness app;
    app::RunState run;
    // Moves each field off its start value whatever its type: a start of 0 or false becomes 3 or
    // true, anything else becomes 0. Without this a reset that did nothing could pass.
    for (const app::RunField& f : run.fields())
        std::visit([&](auto v) { f.set(RunValue(static_cast<decltype(v)>(!v ? 3 : 0))); }, f.start);
    for (const app::RunField& f : run.fields()) ASSERT_NE(f.get(), f.start) << f.name;
    EXPECT_EQ(GlobalScripts::CurrLevelIndex, 3);
    run.reset();
    for (const app::RunField& f : run.fields()) EXPECT_EQ(f.get(), f.start) << f.name;
    EXPECT_EQ(GlobalScripts::CurrLevelIndex, 0);
    EXPECT_FALSE(Orrin_Game_Controller::challenge);
}

TEST(AppRunState, JsonValuesMustFitTheFieldType) {
    struct Case {
        nlohmann::json json;
        // Stands for the field's type: false for bool, 0 for int, 0.0f for float.
        RunValue like;
        std::optional<RunValue> read;
    };
    // 4294967296 is 2^32, so narrowing it to 32 bits would silently give 0.
    for (const Case& c : std::vector<Case>{
             {true, RunValue(false), RunValue(true)},
             {1, RunValue(false), std::nullopt},
             {7, RunValue(0), RunValue(7)},
             {7.5, RunValue(0), std::nullopt},
             {4294967296LL, RunValue(0), std::nullopt},
             {"7", RunValue(0), std::nullopt},
             {2, RunValue(0.0f), RunValue(2.0f)},
             {0.25, RunValue(0.0f), RunValue(0.25f)},
             {1e308, RunValue(0.0f), std::nullopt},  // no float holds it
             {-1e39, RunValue(0.0f), std::nullopt},
         })
        EXPECT_EQ(app::runValueFromJson(c.json, c.like), c.read) << c.json.dump();
}

}  // namespace
}  // namespace orrin::test
