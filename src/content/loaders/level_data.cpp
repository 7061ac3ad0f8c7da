/*
 * Turns the JSON text of a level file into a LevelTable, in two ways that share readLevel. The
 * strict way, parseLevelTable, gives up at the first bad level; the merging way, mergeLevelTable,
 * replaces a bad or absent level with the fallback's copy and collects a line for it. EntryReader
 * does the field checks and words the errors, which callers up the chain extend with the file's
 * name or the fallback used. loadLevelData sits on top of the merging way and ends with a table
 * whatever the file holds.
 */
#include "content/loaders/level_data.h"
#include "content/loaders/shipped_levels.h"
#include "platform/json_text.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace orrin {
namespace {

using nlohmann::json;

// A value as it appears in the file, cut short so an error line stays readable.
std::string shown(const json& value) { return json_text::shown(value, 40); }

// More animals or kills than any level needs, and a longer clock than a day: a file
// that says so is damaged (and two billion animals would not fit in memory).
constexpr std::int64_t kMaxCount = 1000;
constexpr double kMaxSeconds = 24 * 60 * 60;

// Reads the fields of one level entry. Each failure leaves a text naming the
// level and the field in `error`; `label` is how the field is named there.
class EntryReader {
public:
    EntryReader(const json& entry, std::string where, std::string& error)
        : entry_(entry), where_(std::move(where)), error_(error) {}

    // Returns false so a bool reader can fail in one statement. The text replaces any earlier one,
    // so the readers stop at their first failure.
    bool fail(const std::string& text) {
        error_ = where_ + ": " + text;
        return false;
    }

    bool has(const char* key) const { return entry_.contains(key); }

    // A whole number from 0 up to kMaxCount (the level field up to the last level).
    std::optional<int> count(const json& obj, const char* key, const std::string& label, std::int64_t max = kMaxCount) {
        const auto it = obj.find(key);
        if (it == obj.end()) return missing(label);
        const json& v = *it;
        // The test is on how the number is written: 12 passes, while 12.0 is stored as a
        // floating-point value and is refused.
        if (!v.is_number_integer()) {
            fail(label + " must be a whole number, found " + shown(v));
            return std::nullopt;
        }
        if (!v.is_number_unsigned() && v.get<std::int64_t>() < 0) {
            fail(label + " is " + shown(v) + ", must not be negative");
            return std::nullopt;
        }
        // Compared as unsigned 64-bit, after negatives are gone, so a number beyond the signed
        // range is found too large instead of wrapping to a negative one.
        if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(max)) {
            fail(label + " is " + shown(v) + ", too large (at most " + std::to_string(max) + ")");
            return std::nullopt;
        }
        return static_cast<int>(v.get<std::int64_t>());
    }
    std::optional<int> count(const char* key, std::int64_t max = kMaxCount) { return count(entry_, key, key, max); }

    // Seconds: positive, representable as a float, and at most a day.
    std::optional<float> seconds(const char* key) {
        const auto it = entry_.find(key);
        if (it == entry_.end()) return missing(key);
        // A value that is not a number becomes 0 here, so the test below refuses it with the same
        // message as a zero or negative time.
        const double value = it->is_number() ? it->get<double>() : 0.0;
        // The range test is written as a negation so that NaN fails it too. The float check
        // catches a tiny value such as 1e-60, which is positive as a double but rounds to 0 as a
        // float.
        if (!(value > 0.0 && value <= kMaxSeconds) || static_cast<float>(value) <= 0.0f) {
            fail(std::string(key) + " must be a positive number of seconds, found " + shown(*it));
            return std::nullopt;
        }
        return static_cast<float>(value);
    }

    // A label text; when not required, an absent one reads as empty.
    std::optional<std::string> text(const json& obj, const char* key, const std::string& label,
                                    bool required) {
        const auto it = obj.find(key);
        if (it == obj.end()) {
            if (required) return missing(label);
            return std::string();
        }
        // A present value must be a text even when the field is optional; an empty text is refused
        // only for a required field.
        if (!it->is_string() || (required && it->get_ref<const std::string&>().empty())) {
            fail(label + " must be a" + (required ? " non-empty" : "") + " text, found " + shown(*it));
            return std::nullopt;
        }
        return it->get<std::string>();
    }
    std::optional<std::string> text(const char* key) { return text(entry_, key, key, false); }

private:
    // Returning nullopt_t lets the readers of whole numbers, seconds and texts all return this
    // result directly, though their optional types differ.
    std::nullopt_t missing(const std::string& label) {
        fail(label + " is missing");
        return std::nullopt;
    }

    // The entry and the error text are held by reference, so both must outlive the reader.
    const json& entry_;
    std::string where_;
    std::string& error_;
};

// The animals a mission places: "mix" of `obj`, named `prefix` + "mix" in errors.
bool readMix(EntryReader& in, const json& obj, const std::string& prefix, std::vector<MixEntry>& out) {
    const auto it = obj.find("mix");
    if (it == obj.end()) return in.fail(prefix + "mix is missing (a mission level lists the animals it places)");
    if (!it->is_array() || it->empty()) return in.fail(prefix + "mix must be a non-empty list, found " + shown(*it));
    // Collected in a local list and moved to `out` at the end, so a failure leaves `out` as it was
    // and a success replaces its content rather than adding to it.
    std::vector<MixEntry> mixes;
    std::int64_t total = 0;
    for (std::size_t i = 0; i < it->size(); ++i) {
        const json& item = (*it)[i];
        const std::string field = prefix + "mix[" + std::to_string(i) + "]";
        if (!item.is_object()) return in.fail(field + " must be an object, found " + shown(item));
        MixEntry mix;
        const auto animal = in.text(item, "animal", field + ".animal", true);
        if (!animal) return false;
        const auto count = in.count(item, "count", field + ".count");
        if (!count) return false;
        if (*count == 0) return in.fail(field + ".count must be at least 1");
        mix.animal = *animal;
        mix.count = *count;
        total += mix.count;
        // The limit applies to the sum as well as to each count: entries of 600 and 500 pass one
        // by one, but the total of 1100 fails at the second. Checking inside the loop also stops a
        // very long list early.
        if (total > kMaxCount)
            return in.fail(prefix + "mix places too many animals (at most " + std::to_string(kMaxCount) + ")");
        mixes.push_back(std::move(mix));
    }
    out = std::move(mixes);
    return true;
}

// The hunt of the challenge mode: the easy one with what the "challenge" object
// names instead (its briefing may name other animals; the quota stays the level's).
bool readChallenge(EntryReader& in, const json& entry, LevelInfo& info) {
    // The copy is the starting point for the overrides below, so info.easy must be complete before
    // this call. Without a "challenge" object both modes hunt the same.
    info.challenge = info.easy;
    const auto it = entry.find("challenge");
    if (it == entry.end()) return true;
    if (!it->is_object()) return in.fail("challenge must be an object, found " + shown(*it));
    // Unknown keys fail the level, so a misspelt field or a "kills" given here is reported instead
    // of being silently ignored.
    for (const auto& [key, value] : it->items()) {
        if (key != "animal" && key != "group" && key != "mix")
            return in.fail("challenge." + key + " is not a field of a mode's hunt (animal, group, mix)");
    }
    if (it->contains("animal")) {
        const auto animal = in.text(*it, "animal", "challenge.animal", true);
        if (!animal) return false;
        info.challenge.animal = *animal;
    }
    if (it->contains("group")) {
        const auto group = in.text(*it, "group", "challenge.group", true);
        if (!group) return false;
        info.challenge.group = *group;
    }
    // A challenge mix replaces the easy one as a whole; the two are not combined.
    if (it->contains("mix")) {
        if (!info.isMission())
            return in.fail("challenge.mix is only for mission levels (" + std::to_string(kFirstMissionLevel) + " and up)");
        if (!readMix(in, *it, "challenge.", info.challenge.mix)) return false;
    }
    return true;
}

std::optional<LevelInfo> readLevel(const json& entry, int index, std::string& error) {
    EntryReader in(entry, "level " + std::to_string(index), error);
    // Checked before any field is looked up; otherwise an entry that is a plain number would be
    // reported as lacking its level field.
    if (!entry.is_object()) {
        in.fail("expected an object, found " + shown(entry));
        return std::nullopt;
    }
    LevelInfo info;
    const auto level = in.count("level", kLevelCount - 1);
    if (!level) return std::nullopt;
    // The field must repeat the entry's position, which exposes a swapped, duplicated or left-out
    // level: if level 7 is dropped from the list, entry 7 says 8 and fails.
    if (*level != index) {
        in.fail("level field is " + std::to_string(*level) + "; levels must be listed 0 to " +
                std::to_string(kLevelCount - 1) + " in order");
        return std::nullopt;
    }
    // Set before the first isMission call, which decides from this number which fields are
    // allowed.
    info.level = *level;

    const auto time = in.seconds("time");
    if (!time) return std::nullopt;
    const auto kills = in.count("kills");
    if (!kills) return std::nullopt;
    const auto animal = in.text("animal");
    if (!animal) return std::nullopt;
    const auto group = in.text("group");
    if (!group) return std::nullopt;
    info.time = *time;
    info.kills = *kills;
    info.easy.animal = *animal;
    info.easy.group = *group;

    // Each kind of level refuses the other's field: a mission has a mix and no "animals", a
    // single-species level has "animals" and no mix. A leftover field is therefore an error, not a
    // value nobody reads.
    if (info.isMission()) {
        if (in.has("animals")) {
            in.fail("animals is only for single-species levels; a mission level places its mix");
            return std::nullopt;
        }
        if (!readMix(in, entry, "", info.easy.mix)) return std::nullopt;
    } else {
        if (in.has("mix")) {
            in.fail("mix is only for mission levels (" + std::to_string(kFirstMissionLevel) + " and up)");
            return std::nullopt;
        }
        const auto animals = in.count("animals");
        if (!animals) return std::nullopt;
        info.animals = *animals;
    }
    // Comes after the easy hunt is filled, which it copies, and before the quota check, which
    // needs both hunts.
    if (!readChallenge(in, entry, info)) return std::nullopt;

    // The quota is shared by both modes, so it must be reachable in both. With kills at 8, an easy
    // mix of 5 and 4 places 9 and passes, but a challenge mix of 6 fails the level. A quota equal
    // to the number placed is allowed.
    for (const bool challenge : {false, true}) {
        if (info.kills > info.placed(challenge)) {
            in.fail("kills (" + std::to_string(info.kills) + ") is more than the " +
                    std::to_string(info.placed(challenge)) + " animals placed" + (challenge ? " in the challenge mode" : ""));
            return std::nullopt;
        }
    }
    return info;
}

// The "levels" list of a level file, or null with the reason in `error`.
const json* levelList(const json& doc, std::string& error) {
    // The contains test must come before the lookup below, because operator[] on a const JSON
    // object requires the key to exist.
    if (!doc.is_object() || !doc.contains("levels")) {
        error = "levels: expected an object with a \"levels\" list";
        return nullptr;
    }
    const json& list = doc["levels"];
    if (!list.is_array()) {
        error = "levels: expected a list of " + std::to_string(kLevelCount) + " levels, found " + shown(list);
        return nullptr;
    }
    // Points into `doc`, so the caller must keep the document alive while it uses the list.
    return &list;
}

std::optional<json> parseJson(std::string_view text, std::string& error) { return json_text::tryParse(text, error); }

std::optional<LevelTable> readTable(std::string_view text, std::string& error) {
    const std::optional<json> doc = parseJson(text, error);
    if (!doc) return std::nullopt;
    const json* list = levelList(*doc, error);
    if (!list) return std::nullopt;
    // The exact size is checked first, so the loop below can index each entry without a bounds
    // test.
    if (list->size() != static_cast<std::size_t>(kLevelCount)) {
        error = "levels: expected a list of " + std::to_string(kLevelCount) + " levels, found " +
                std::to_string(list->size()) + " entries";
        return std::nullopt;
    }
    LevelTable table;
    table.levels.reserve(list->size());
    for (int i = 0; i < kLevelCount; ++i) {
        auto info = readLevel((*list)[static_cast<std::size_t>(i)], i, error);
        if (!info) return std::nullopt;
        table.levels.push_back(std::move(*info));
    }
    return table;
}

std::optional<LevelTable> mergeTable(std::string_view text, const LevelTable& fallback,
                                     std::vector<std::string>& problems) {
    std::string error;
    const std::optional<json> doc = parseJson(text, error);
    // When the text does not parse, `error` already holds the parser's reason and the list is
    // null, so both kinds of failure leave through the same branch. nullopt here means that no
    // level could be read at all.
    const json* list = doc ? levelList(*doc, error) : nullptr;
    if (!list) {
        problems.push_back(error);
        return std::nullopt;
    }
    LevelTable table;
    for (int i = 0; i < kLevelCount; ++i) {
        const std::string builtIn = "; playing the built-in level " + std::to_string(i);
        std::optional<LevelInfo> info;
        // A list that is too short is not fatal: with 58 entries, levels 58 and 59 are reported
        // missing and taken from the fallback.
        if (static_cast<std::size_t>(i) < list->size()) {
            info = readLevel((*list)[static_cast<std::size_t>(i)], i, error);
            // `error` is reused from level to level; it is copied into the problems at once,
            // before the next failure overwrites it.
            if (!info) problems.push_back(error + builtIn);
        } else {
            problems.push_back("level " + std::to_string(i) + " is missing" + builtIn);
        }
        // The fallback's copy is taken whole, so a level with one bad field does not mix values
        // from the file with built-in ones.
        if (!info)
            if (const LevelInfo* own = fallback.find(i)) info = *own;
        // A level that neither the file nor the fallback can supply is left out, so the table may
        // hold fewer than kLevelCount levels.
        if (info) table.levels.push_back(std::move(*info));
    }
    if (list->size() > static_cast<std::size_t>(kLevelCount))
        problems.push_back("levels: " + std::to_string(list->size() - kLevelCount) + " entries after level " +
                           std::to_string(kLevelCount - 1) + " ignored");
    return table;
}

}  // namespace

// On a single-species level the mode makes no difference, as both modes place `animals`. On a
// mission the chosen hunt's mix is summed: entries of 4 and 3 give 7.
int LevelInfo::placed(bool challengeMode) const {
    if (!isMission()) return animals;
    int total = 0;
    for (const MixEntry& entry : hunt(challengeMode).mix) total += entry.count;
    return total;
}

// Searches by the level field rather than by position, so it also works on a table with levels
// left out. The pointer goes into `levels` and is valid until that vector changes or is destroyed.
const LevelInfo* LevelTable::find(int level) const {
    const auto it = std::find_if(levels.begin(), levels.end(),
                                 [level](const LevelInfo& info) { return info.level == level; });
    return it == levels.end() ? nullptr : &*it;
}

// Filled in table order, so an entry's index equals its level number as long as no earlier level
// is left out.
std::vector<float> LevelTable::timeCounts() const {
    std::vector<float> out;
    for (const LevelInfo& info : levels) out.push_back(info.time);
    return out;
}

// Mission levels add no entry, so the array is shorter than the other two: a complete table gives
// 15 entries, for levels 0 to 14.
std::vector<int> LevelTable::targetCounts() const {
    std::vector<int> out;
    for (const LevelInfo& info : levels)
        if (!info.isMission()) out.push_back(info.animals);
    return out;
}

std::vector<int> LevelTable::killQuotas() const {
    std::vector<int> out;
    for (const LevelInfo& info : levels) out.push_back(info.kills);
    return out;
}

std::optional<LevelTable> parseLevelTable(std::string_view json, std::string* error) {
    std::string message;
    std::optional<LevelTable> table;
    try {
        table = readTable(json, message);
    } catch (const std::exception& e) {  // only out of memory is left to land here
        message = e.what();
        table.reset();
    }
    // `error` is written on failure only; after a success it keeps whatever the caller had in it.
    if (!table && error) *error = message;
    return table;
}

std::optional<LevelTable> loadLevelTable(const std::filesystem::path& file, std::string* error) {
    const std::optional<std::string> text = readDataText(file);
    if (!text) {
        if (error) *error = file.string() + ": cannot read the file";
        return std::nullopt;
    }
    std::string message;
    // A local text is passed on so the file's name can be put in front of the reason, and so a
    // null `error` needs handling only here.
    auto table = parseLevelTable(*text, &message);
    if (!table && error) *error = file.string() + ": " + message;
    return table;
}

// Parsed on the first call and kept, so later calls return the same table and the reference stays
// usable. The shipped text goes through the strict parser; should it be refused, the result is an
// empty table, in which find returns nullptr for any level.
const LevelTable& builtInLevelTable() {
    static const LevelTable table = [] {
        std::optional<LevelTable> parsed = parseLevelTable(shippedLevelsJson(), nullptr);
        return parsed ? std::move(*parsed) : LevelTable{};
    }();
    return table;
}

std::optional<LevelTable> mergeLevelTable(std::string_view json, const LevelTable& fallback,
                                          std::vector<std::string>& problems) {
    try {
        return mergeTable(json, fallback, problems);
    } catch (const std::exception& e) {  // only out of memory is left to land here
        // Lines added before the exception stay in `problems`, and this reason follows them.
        problems.push_back(e.what());
        return std::nullopt;
    }
}

std::optional<LevelTable> mergeLevelFile(const std::filesystem::path& file, const LevelTable& fallback,
                                         std::vector<std::string>& problems) {
    const std::optional<std::string> text = readDataText(file);
    if (!text) {
        problems.push_back(file.string() + ": cannot read the file");
        return std::nullopt;
    }
    // Marks where this file's lines begin, so the loop prefixes just those and leaves lines the
    // caller had already gathered untouched.
    const std::size_t first = problems.size();
    auto table = mergeLevelTable(*text, fallback, problems);
    for (std::size_t i = first; i < problems.size(); ++i) problems[i] = file.string() + ": " + problems[i];
    return table;
}

// Gives the merged table when the file has a usable list, else a copy of the whole fallback. The
// caller tells the cases apart by `problems`, which gains no line when the file is sound.
LevelTable loadLevelData(const std::filesystem::path& file, const LevelTable& fallback, DataProblems& problems) {
    std::optional<LevelTable> table = mergeLevelFile(file, fallback, problems);
    if (table) return std::move(*table);
    // A failed merge has just added its reason as the last line, so the note about the built-in
    // table is joined to that one.
    if (!problems.empty()) problems.back() += "; playing the built-in level table";
    return fallback;
}

}  // namespace orrin
