// JSON read from edited files and scripts: the nesting cap and the cut quotation.
#include "platform/json_text.h"

#include <gtest/gtest.h>

#include <string>

namespace orrin {
namespace {

// Alternates arrays and objects so that both count towards the depth, and closes them in reverse
// order: nested(3) is [{"k":[1]}].
std::string nested(int depth, const std::string& inner = "1") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += i % 2 ? "{\"k\":" : "[";
    text += inner;
    for (int i = depth - 1; i >= 0; --i) text += i % 2 ? "}" : "]";
    return text;
}

TEST(JsonText, NestingUpToTheCapParsesAndOnePastItIsRefusedBeforeItIsBuilt) {
    struct Case {
        std::string text;
        bool parses;
        const char* message;  // part of the error
    };
    // Sixteen levels is the default cap. A million open brackets must report the depth, not the
    // missing ends, which shows that the cap acts during reading. The inner text "[1," leaves a
    // trailing comma before its closing bracket.
    for (const Case& c : {Case{nested(16), true, ""}, Case{nested(17), false, "nested deeper than 16 levels"},
                          Case{std::string(1000000, '['), false, "nested deeper than 16 levels"},
                          Case{nested(3, "[1,"), false, "not valid JSON"},
                          Case{"\"" + std::string(100000, 'x'), false, "not valid JSON"}}) {
        std::string error;
        const auto value = json_text::tryParse(c.text, error);
        EXPECT_EQ(value.has_value(), c.parses) << c.text.substr(0, 40);
        if (!c.parses) {
            EXPECT_NE(error.find(c.message), std::string::npos) << error;
            // The error must stay short even when the input is a 100000-character unclosed string.
            EXPECT_LE(error.size(), 200u);
            EXPECT_THROW(json_text::parse(c.text), json_text::Error);
        }
    }
    std::string error;
    // The third argument replaces the default cap.
    EXPECT_TRUE(json_text::tryParse(nested(3), error, 3));
    EXPECT_FALSE(json_text::tryParse(nested(4), error, 3));
}

TEST(JsonText, ShownValuesAreCutToTheirLengthWithoutWalkingTheWholeValue) {
    nlohmann::json deep = nlohmann::json::array();  // built in place, not parsed: no cap
    nlohmann::json* inner = &deep;
    // Each new array is the only child of the one before, so later additions never move an element
    // that inner has passed.
    for (int i = 0; i < 10000; ++i) inner = &inner->emplace_back(nlohmann::json::array());
    EXPECT_EQ(json_text::shown(nlohmann::json::parse(R"({"a":[1,"two",null]})")), R"({"a":[1,"two",null]})");
    // The default limit is 60 bytes: the opening quote, 56 letters and three dots.
    EXPECT_EQ(json_text::shown(std::string(100, 'y')), "\"" + std::string(56, 'y') + "...");
    EXPECT_EQ(json_text::shown(deep, 20), std::string(17, '[') + "...");
    // A cut never splits a character: "é" is two bytes.
    std::string accents;
    for (int i = 0; i < 40; ++i) accents += "\xC3\xA9";
    const std::string cut = json_text::shown(accents, 20);
    EXPECT_LE(cut.size(), 20u);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    // Strips the opening quote and the dots, then quotes the rest again; the parser rejects
    // invalid UTF-8, so half a character would throw.
    EXPECT_NO_THROW(nlohmann::json::parse("\"" + cut.substr(1, cut.size() - 4) + "\""));
}

}  // namespace
}  // namespace orrin
