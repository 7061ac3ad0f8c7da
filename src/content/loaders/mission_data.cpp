#include "content/loaders/mission_data.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace orrin::content {

namespace {

using nlohmann::json;

Place place(const json& j) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        throw std::runtime_error("a place is [distance, bearing]");
    Place p{j[0].get<float>(), j[1].get<float>()};
    if (p.distance < 0 || p.distance > 400) throw std::runtime_error("a place lies off the map");
    return p;
}

std::vector<std::string> names(const json& j, const char* key) {
    std::vector<std::string> out;
    if (!j.contains(key)) return out;
    for (const json& n : j.at(key)) out.push_back(n.get<std::string>());
    return out;
}

SetPiece::Kind kindOf(const std::string& name) {
    static const std::pair<const char*, SetPiece::Kind> kKinds[] = {
        {"pickup", SetPiece::Kind::Pickup}, {"checkpoint", SetPiece::Kind::Checkpoint}, {"bridge", SetPiece::Kind::Bridge},
        {"planks", SetPiece::Kind::Planks}, {"fire", SetPiece::Kind::Fire}};
    for (const auto& [n, k] : kKinds)
        if (name == n) return k;
    throw std::runtime_error("unknown set piece '" + name + "'");
}

MissionSetUp setUp(const json& j) {
    MissionSetUp m;
    m.level = j.at("level").get<int>();
    for (const json& s : j.at("spots")) m.spots.push_back(place(s));
    m.changeAi = names(j, "changeAi");
    m.standing = names(j, "standing");
    if (j.contains("spawners"))
        for (const json& s : j.at("spawners")) {
            SpawnerArea a;
            a.at = place(s.at("at"));
            const json& size = s.at("size");
            a.size = {size.at(0).get<float>(), size.at(1).get<float>()};
            a.max = std::max(0, s.value("max", 10));
            a.animals = names(s, "animals");
            m.spawners.push_back(std::move(a));
        }
    if (j.contains("pieces"))
        for (const json& p : j.at("pieces")) m.pieces.push_back({kindOf(p.at("kind").get<std::string>()), place(p.at("at"))});
    return m;
}

}  // namespace

bool MissionSetUp::turns(const std::string& species) const {
    return std::find(changeAi.begin(), changeAi.end(), species) != changeAi.end();
}

bool MissionSetUp::stands(const std::string& species) const {
    return std::find(standing.begin(), standing.end(), species) != standing.end();
}

void MissionSetUp::keepSpawnersTo(const std::vector<std::string>& species) {
    for (SpawnerArea& area : spawners)
        std::erase_if(area.animals, [&](const std::string& a) { return std::find(species.begin(), species.end(), a) == species.end(); });
    std::erase_if(spawners, [](const SpawnerArea& area) { return area.animals.empty(); });
}

const MissionSetUp* MissionTable::find(int level) const {
    const auto it = std::find_if(missions.begin(), missions.end(), [level](const MissionSetUp& m) { return m.level == level; });
    return it == missions.end() ? nullptr : &*it;
}

std::optional<MissionTable> parseMissionTable(std::string_view text, std::string* error) {
    try {
        const json j = json::parse(text);
        MissionTable table;
        for (const json& m : j.at("missions")) table.missions.push_back(setUp(m));
        return table;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::optional<MissionTable> loadMissionTable(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    std::string text;
    try {
        text.assign(std::istreambuf_iterator<char>(in), {});
    } catch (const std::exception&) {
        in.setstate(std::ios::badbit);
    }
    if (!in && !in.eof()) {
        if (error) *error = file.string() + ": cannot read the file";
        return std::nullopt;
    }
    std::string message;
    auto table = parseMissionTable(text, &message);
    if (!table && error) *error = file.string() + ": " + message;
    return table;
}

}  // namespace orrin::content
