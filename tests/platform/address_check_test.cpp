/*
 * Pins down which addresses may be opened and how they are written to the log. A refusal is a
 * piece of text and acceptance is an empty one, so the table goes straight through addressRefusal.
 * RecordingAddressOpener is then driven as a caller would drive it, and its two lists and the log
 * line show the outcome.
 */
#include "platform/address_check.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/recording_address_opener.h"

namespace orrin {
namespace {

TEST(AddressCheck, OnlyPlainWebAndStoreAddressesPass) {
    const struct {
        const char* address;
        bool accepted;
    } cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org/a?b=c&d=e#f", true},
        {"market://details?id=com.example.game", true},
        {"market://search?q=pub:Example", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"JAVASCRIPT:alert(1)", false},
        {"ftp://example.org", false},
        {"https://", false},
        {"", false},
        {"https://example.org/a b", false},
        {"https://example.org/\"quoted\"", false},
        {"https://example.org/it's", false},
        {"https://example.org/$(reboot)`x`", false},
        {"https://example.org/\n--help", false},
        {"https://example.org/\x7f", false},
        {"https://example.org\\..\\x", false},
        {"  https://example.org", false},
        {"-https://example.org", false},
    };
    for (const auto& c : cases) EXPECT_EQ(addressRefusal(c.address).empty(), c.accepted) << c.address;
    // These 3000 letters are acceptable characters, so the length alone brings the refusal.
    EXPECT_FALSE(addressRefusal("https://example.org/" + std::string(3000, 'a')).empty());
}

TEST(AddressCheck, LogLinesShowNoControlCharacters) {
    // A newline and a tab each become one question mark, and the quotes are part of the result.
    EXPECT_EQ(addressForLog("https://x/\n\ty"), "\"https://x/??y\"");
    // 250 letters are cut to 200, with the dots inside the closing quote.
    EXPECT_EQ(addressForLog(std::string(250, 'a')), "\"" + std::string(200, 'a') + "...\"");
}

TEST(RecordingAddressOpener, RecordsWhatItOpensAndLogsRefusals) {
    Log log;
    RecordingAddressOpener opener(&log);
    EXPECT_TRUE(opener.openAddress("https://example.org"));
    EXPECT_FALSE(opener.openAddress("file:///tmp/x"));
    EXPECT_EQ(opener.opened, std::vector<std::string>{"https://example.org"});
    EXPECT_EQ(opener.refused, std::vector<std::string>{"file:///tmp/x"});
    EXPECT_TRUE(log.contains("open address: refused \"file:///tmp/x\": only http, https and market addresses are opened"));
}

}  // namespace
}  // namespace orrin
