/*
 * Turns the mission document into a table of per-level set-ups and keeps whatever part of it is
 * sound. Small readers each take one JSON value and throw Unsound at the first thing wrong with
 * it. The throw is caught at two depths: entries() gives up one spawner or set piece,
 * readMissionTable() gives up one whole mission. Both add a line to the caller's problems, so bad
 * data costs a level its set-up but does not stop the load.
 */
#include "content/loaders/mission_data.h"

#include <algorithm>

#include "content/loaders/level_data.h"
#include "platform/json_text.h"

namespace orrin::content {

namespace {

using nlohmann::json;

// Metres from the stand a place may lie, and the spawner area's largest side: the map
// is about 400 across. A spawner keeps at most this many animals in its box.
constexpr double kMaxDistance = 400, kMaxAreaSide = 400;
constexpr int kMaxSpawned = 50;
// Ends the report when the whole document is unusable; kMissionFallback is its counterpart for a
// single mission.
constexpr char kEveryFallback[] = "every mission places its animals at the hunting spots, calm";

// A field that is unsound: its name (empty for the entry itself) and what is wrong.
struct Unsound {
    std::string field, text;
    // "FIELD wants ..., found V" under `where`: "spawners[0]" + ".max".
    std::string line(const std::string& where) const {
        // Either part may be empty. A mission that is no object has neither, so the text stands
        // alone, without a leading space: "mission 3: wants an object, found ...".
        const std::string name = field.empty() ? where : where.empty() ? field : where + "." + field;
        return name + (name.empty() ? "" : " ") + text;
    }
};

// A null `found` means the key is absent. Callers dereference the value they have just tested
// straight after this call, which is sound only because it never returns.
[[noreturn]] void unsound(const std::string& field, const std::string& wanted, const json* found) {
    throw Unsound{field, wanted + (found ? ", found " + json_text::shown(*found) : ", but is missing")};
}

// The pointer leads into the document itself, so it is good only while that document lives
// unchanged.
const json* field(const json& obj, const char* key) {
    const auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

Place place(const json* j, const std::string& name) {
    const char* wanted = "wants [distance 0-400, bearing -180 to 180]";
    // The size is checked before the elements are read, since indexing a const JSON array past its
    // end is undefined.
    if (!j || !j->is_array() || j->size() != 2) unsound(name, wanted, j);
    const auto distance = finiteIn((*j)[0], 0, kMaxDistance);
    const auto bearing = finiteIn((*j)[1], -180, 180);
    if (!distance || !bearing) unsound(name, wanted, j);
    return {*distance, *bearing};
}

std::vector<std::string> names(const json& obj, const char* key) {
    std::vector<std::string> out;
    // A missing list is fine and means no species. A list with one bad name throws, which costs
    // the whole spawner or mission that owns it.
    const json* list = field(obj, key);
    if (!list) return out;
    if (!list->is_array()) unsound(key, "wants a list of species names", list);
    for (const json& n : *list) {
        if (!n.is_string() || n.get_ref<const std::string&>().empty()) unsound(key, "wants species names", &n);
        out.push_back(n.get<std::string>());
    }
    return out;
}

SetPiece::Kind kindOf(const json* kind) {
    static const std::pair<const char*, SetPiece::Kind> kKinds[] = {
        {"pickup", SetPiece::Kind::Pickup}, {"checkpoint", SetPiece::Kind::Checkpoint}, {"bridge", SetPiece::Kind::Bridge},
        {"planks", SetPiece::Kind::Planks}, {"fire", SetPiece::Kind::Fire}};
    if (kind && kind->is_string())
        for (const auto& [n, k] : kKinds)
            if (*kind == n) return k;
    // Reached for a missing kind, one that is not a string and an unknown word alike.
    unsound("kind", "wants pickup, checkpoint, bridge, planks or fire", kind);
}

SpawnerArea spawner(const json& s) {
    if (!s.is_object()) unsound("", "wants an object", &s);
    SpawnerArea a;
    a.at = place(field(s, "at"), "at");
    const json* size = field(s, "size");
    const char* wantedSize = "wants [width, depth], each above 0 and at most 400";
    if (!size || !size->is_array() || size->size() != 2) unsound("size", wantedSize, size);
    const auto width = finiteIn((*size)[0], 0, kMaxAreaSide), depth = finiteIn((*size)[1], 0, kMaxAreaSide);
    // Zero is refused here on top of the range check, because a box needs both a width and a
    // depth.
    if (!width || !depth || *width <= 0 || *depth <= 0) unsound("size", wantedSize, size);
    a.size = {*width, *depth};
    // Without "max" the area keeps SpawnerArea's default of 10. A max of 0 is accepted.
    if (const json* max = field(s, "max")) {
        const auto n = wholeIn(*max, 0, kMaxSpawned);
        if (!n) unsound("max", "wants a whole number from 0 to " + std::to_string(kMaxSpawned), max);
        a.max = *n;
    }
    a.animals = names(s, "animals");
    return a;
}

SetPiece piece(const json& p) {
    if (!p.is_object()) unsound("", "wants an object", &p);
    return {kindOf(field(p, "kind")), place(field(p, "at"), "at")};
}

// The optional list `key` of `m`, entry by entry: an unsound entry is left out alone.
template <class T, class Read>
std::vector<T> entries(const json& m, const char* key, const std::string& where, Read read, DataProblems& problems) {
    std::vector<T> out;
    const json* list = field(m, key);
    if (!list) return out;
    // A value that is no list at all is thrown past this function, so it drops the mission rather
    // than one entry.
    if (!list->is_array()) unsound(key, "wants a list", list);
    for (std::size_t i = 0; i < list->size(); ++i) {
        try {
            out.push_back(read((*list)[i]));
        } catch (const Unsound& e) {
            // The index is the one in the file. If the second of three spawners has a bad max, the
            // line names spawners[1].max, and the result holds the first and third side by side.
            problems.push_back(where + ": " + e.line(key + ("[" + std::to_string(i) + "]")) + "; left out");
        }
    }
    return out;
}

// `where` ("mission 3") gains the level once it is read: "mission 3 (level 18)".
MissionSetUp setUp(const json& j, std::string& where, DataProblems& problems) {
    if (!j.is_object()) unsound("", "wants an object", &j);
    MissionSetUp m;
    // The level is read first so that `where` can name it in every later message. The accepted
    // range is 15 to 59, taken from the level table's own constants.
    const json* level = field(j, "level");
    const auto number = level ? wholeIn(*level, kFirstMissionLevel, kLevelCount - 1) : std::nullopt;
    if (!number)
        unsound("level", "wants a mission level " + std::to_string(kFirstMissionLevel) + "-" + std::to_string(kLevelCount - 1),
                level);
    m.level = *number;
    where += " (level " + std::to_string(m.level) + ")";
    const json* spots = field(j, "spots");
    if (!spots || !spots->is_array()) unsound("spots", "wants a list of places", spots);
    // One bad spot throws and drops the mission, unlike a bad spawner or piece. An empty list of
    // spots passes.
    for (std::size_t i = 0; i < spots->size(); ++i) m.spots.push_back(place(&(*spots)[i], "spots[" + std::to_string(i) + "]"));
    m.changeAi = names(j, "changeAi");
    m.standing = names(j, "standing");
    m.spawners = entries<SpawnerArea>(j, "spawners", where, spawner, problems);
    m.pieces = entries<SetPiece>(j, "pieces", where, piece, problems);
    return m;
}

}  // namespace

bool MissionSetUp::turns(const std::string& species) const {
    return std::find(changeAi.begin(), changeAi.end(), species) != changeAi.end();
}

bool MissionSetUp::stands(const std::string& species) const {
    return std::find(standing.begin(), standing.end(), species) != standing.end();
}

// Names are filtered first and empty areas dropped after. With only "Pig" allowed, an area of Pig
// and Rhinoceros keeps Pig, and an area of Rhinoceros alone disappears. An area that listed no
// animals from the start goes too.
void MissionSetUp::keepSpawnersTo(const std::vector<std::string>& species) {
    for (SpawnerArea& area : spawners)
        std::erase_if(area.animals, [&](const std::string& a) { return std::find(species.begin(), species.end(), a) == species.end(); });
    std::erase_if(spawners, [](const SpawnerArea& area) { return area.animals.empty(); });
}

// The result points into `missions`, so adding or removing missions makes it invalid.
const MissionSetUp* MissionTable::find(int level) const {
    const auto it = std::find_if(missions.begin(), missions.end(), [level](const MissionSetUp& m) { return m.level == level; });
    return it == missions.end() ? nullptr : &*it;
}

MissionTable readMissionTable(const json& doc, DataProblems& problems) {
    MissionTable table;
    const json* list = doc.is_object() ? field(doc, "missions") : nullptr;
    if (!list || !list->is_array()) {
        problems.push_back("expected an object with a \"missions\" list; " + std::string(kEveryFallback));
        return table;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        // Declared outside the try because setUp() extends it by reference: when a later field
        // throws, the handler below still reports the level.
        std::string where = "mission " + std::to_string(i);
        try {
            MissionSetUp m = setUp((*list)[i], where, problems);
            // Only sound missions are in the table, so a broken first set-up does not block a good
            // second one for the same level.
            if (table.find(m.level)) {
                problems.push_back(where + ": level " + std::to_string(m.level) + " is set up twice; the first one is used");
                continue;
            }
            table.missions.push_back(std::move(m));
        } catch (const Unsound& e) {
            problems.push_back(where + ": " + e.line("") + "; " + kMissionFallback);
        }
    }
    return table;
}

MissionTable parseMissionTable(std::string_view text, DataProblems& problems) {
    std::string error;
    const std::optional<json> doc = json_text::tryParse(text, error);
    if (!doc) {
        problems.push_back(error + "; " + kEveryFallback);
        return {};
    }
    return readMissionTable(*doc, problems);
}

MissionTable loadMissionTable(const std::filesystem::path& file, DataProblems& problems) {
    return loadDataFile(file, problems, kEveryFallback, MissionTable{}, readMissionTable);
}

}  // namespace orrin::content
