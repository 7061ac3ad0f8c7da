/*
 * Checks that the rifle loader hands back ten rifles whatever its input: a sound entry is used,
 * and a bad entry, a broken text or a missing file leaves the built-in values in place. Reasons
 * are added to a problem list instead of stopping the load, so the tests look at both the returned
 * rifles and the reported lines.
 */
#include "content/loaders/rifle_data.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace orrin {
namespace {

TEST(RifleData, TheShippedFileIsTheBuiltInCopy) {
    DataProblems problems;
    const std::vector<RifleInfo> shipped = loadRifles(std::filesystem::path(ORRIN_SOURCE_DATA_DIR) / "rifles.json", problems);
    const std::vector<RifleInfo>& builtIn = builtInRifles();
    // Stops the test before the loop if the count is off, as the loop indexes the built-in list by
    // the shipped one's size.
    ASSERT_EQ(shipped.size(), 10u);
    for (std::size_t k = 0; k < shipped.size(); ++k) {
        EXPECT_EQ(shipped[k].zoom, builtIn[k].zoom) << k;
        EXPECT_EQ(shipped[k].reticles, builtIn[k].reticles) << k;
        EXPECT_EQ(shipped[k].damage, builtIn[k].damage) << k;
    }
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// True if at least one line contains the text; other lines may be present too.
bool mentions(const DataProblems& problems, const std::string& text) {
    for (const std::string& line : problems)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

TEST(RifleData, ABadEntryComesFromTheBuiltInCopyAndIsReported) {
    struct Case {
        std::string text;
        std::string reported;
    };
    // The entries aim at rifle 3 because the checks below read index 3. 4294967336 is 2^32 + 40,
    // which cut to 32 bits would pass as a damage of 40, and 4294967299 would likewise pass as
    // rifle 3. 3.0 is refused because the number must be written as an integer. In the case with
    // the extra "x" key the rifle entry is sound, yet the deep nesting rejects the whole text.
    const Case kCases[] = {
        {R"({"rifles": [{"rifle": 3, "zoom": [], "reticles": ["a", "b", "c"]}]})", "rifle 3 has \"zoom\""},
        {R"({"rifles": [{"rifle": 3, "zoom": [20, 120], "reticles": ["a", "b", "c"]}]})", "rifle 3 has a field of view"},
        {R"({"rifles": [{"rifle": 3, "zoom": [20], "reticles": ["a"]}]})", "rifle 3 has \"reticles\""},
        {R"({"rifles": [{"rifle": 3, "zoom": [20], "reticles": ["a", "b", "c"], "damage": -4}]})", "rifle 3 has \"damage\""},
        {R"({"rifles": [{"rifle": 12}]})", "without a rifle number"},
        {R"({"rifles": [{"rifle": 3, "zoom": [20], "reticles": ["a", "b", "c"], "damage": 4294967336}]})",
         "rifle 3 has \"damage\" wants a whole number from 1 to 100000"},
        {R"({"rifles": [{"rifle": 3, "zoom": [20, 1e400], "reticles": ["a", "b", "c"]}]})", "not valid JSON"},
        {R"({"rifles": [{"rifle": 3, "zoom": [20, NaN], "reticles": ["a", "b", "c"]}]})", "not valid JSON"},
        {R"({"rifles": [{"rifle": 4294967299, "zoom": [20], "reticles": ["a", "b", "c"]}]})", "without a rifle number"},
        {R"({"rifles": [{"rifle": 3.0, "zoom": [20], "reticles": ["a", "b", "c"]}]})", "without a rifle number"},
        {R"({"rifles": [{"rifle": 3, "zoom": [[[[[[[[[[[[[[[[[[20]]]]]]]]]]]]]]]]]], "reticles": ["a", "b", "c"]}]})",
         "nested deeper than 16 levels"},
        {R"({"rifles": [{"rifle": 3, "zoom": [20], "reticles": ["a", "b", "c"]}], "x": )" + std::string(100000, '[') +
             std::string(100000, ']') + "}",
         "nested deeper than 16 levels"},
        {R"({"rifles": 5})", "every rifle uses its built-in scope"},
        {"not json", "not valid JSON"},
    };
    for (const Case& c : kCases) {
        // Cut short because one text holds 200000 brackets.
        SCOPED_TRACE(c.text.substr(0, 120));
        DataProblems problems;
        const std::vector<RifleInfo> rifles = parseRifles(c.text, problems);
        ASSERT_EQ(rifles.size(), 10u);
        // Rifle 3 must match the built-in copy even where only one of its fields was bad.
        EXPECT_EQ(rifles[3].zoom, builtInRifles()[3].zoom);
        EXPECT_EQ(rifles[3].damage, builtInRifles()[3].damage);
        EXPECT_TRUE(mentions(problems, c.reported)) << (problems.empty() ? "no problems" : problems.front());
        for (const std::string& line : problems) EXPECT_LT(line.size(), 300u) << line.substr(0, 300);
    }
    // A sound entry is taken, the others stay as built in.
    DataProblems problems;
    const std::vector<RifleInfo> one =
        parseRifles(R"({"rifles": [{"rifle": 2, "zoom": [25, 5], "reticles": ["x", "y", "z"], "damage": 90}]})", problems);
    // The given order, 25 before 5, is kept and not sorted.
    EXPECT_EQ(one[2].zoom, (std::vector<float>{25, 5}));
    EXPECT_EQ(one[2].damage, 90);
    EXPECT_EQ(one[5].zoom, builtInRifles()[5].zoom);
}

TEST(RifleData, AMissingFilePlaysTheBuiltInCopy) {
    DataProblems problems;
    const std::vector<RifleInfo> rifles = loadRifles("/nonexistent/rifles.json", problems);
    EXPECT_EQ(rifles.size(), 10u);
    ASSERT_EQ(problems.size(), 1u);
    // The whole line is compared, so the path prefix and the wording are both fixed here.
    EXPECT_EQ(problems[0], "/nonexistent/rifles.json: cannot read the file; every rifle uses its built-in scope");
}

}  // namespace
}  // namespace orrin
