#include "content/loaders/rifle_data.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "content/loaders/rifle_catalog.h"
#include "platform/log.h"

namespace orrin {

namespace {
constexpr int kRifles = content::kRifleCount;

void note(Log* log, const std::string& text) {
    if (log) log->write(text);
}

// A sound entry, or a text saying what is wrong with it.
bool readEntry(const nlohmann::json& e, RifleInfo& out, std::string& why) {
    if (!e.is_object()) return why = "not an object", false;
    const auto zoom = e.find("zoom");
    if (zoom == e.end() || !zoom->is_array() || zoom->empty()) return why = "\"zoom\" wants a list of fields of view", false;
    for (const auto& z : *zoom) {
        if (!z.is_number() || !std::isfinite(z.get<double>()) || z.get<double>() <= 0 || z.get<double>() > 90)
            return why = "a field of view outside (0, 90]", false;
        out.zoom.push_back(z.get<float>());
    }
    const auto reticles = e.find("reticles");
    if (reticles == e.end() || !reticles->is_array() || reticles->size() != 3)
        return why = "\"reticles\" wants three sprite names", false;
    for (std::size_t k = 0; k < 3; ++k) {
        if (!(*reticles)[k].is_string() || (*reticles)[k].get<std::string>().empty())
            return why = "a reticle that is not a name", false;
        out.reticles[k] = (*reticles)[k].get<std::string>();
    }
    if (const auto damage = e.find("damage"); damage != e.end()) {
        if (!damage->is_number_integer() || damage->get<int>() <= 0) return why = "\"damage\" wants a whole number above 0", false;
        out.damage = damage->get<int>();
    }
    return true;
}
}  // namespace

const std::vector<RifleInfo>& builtInRifles() {
    static const std::vector<RifleInfo> kBuiltIn = [] {
        std::vector<RifleInfo> out;
        for (int k = 0; k < kRifles; ++k) {
            const content::RifleFacts& facts = content::kRifleCatalogue[static_cast<std::size_t>(k)];
            RifleInfo r;
            r.rifle = k;
            for (float z : facts.fieldsOfView)
                if (z > 0) r.zoom.push_back(z);
            for (int n = 0; n < 3; ++n) r.reticles[static_cast<std::size_t>(n)] = "Reticle" + std::to_string((n + k) % 3);
            r.damage = facts.bulletDamage;
            out.push_back(std::move(r));
        }
        return out;
    }();
    return kBuiltIn;
}

std::vector<RifleInfo> parseRifles(std::string_view text, Log* log) {
    std::vector<RifleInfo> out = builtInRifles();
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("rifles") || !doc["rifles"].is_array()) {
        note(log, "rifle data unusable (not a {\"rifles\": [...]} document); every rifle uses its built-in scope");
        return out;
    }
    std::array<bool, kRifles> seen{};
    for (const auto& e : doc["rifles"]) {
        const auto number = e.is_object() ? e.find("rifle") : e.end();
        if (number == e.end() || !number->is_number_integer() || number->get<int>() < 0 || number->get<int>() >= kRifles) {
            note(log, "rifle data: an entry without a rifle number 0-9 is skipped");
            continue;
        }
        const int k = number->get<int>();
        RifleInfo info;
        info.rifle = k;
        std::string why;
        if (!readEntry(e, info, why)) {
            note(log, "rifle data: rifle " + std::to_string(k) + " has " + why + "; using its built-in scope");
            continue;
        }
        out[static_cast<std::size_t>(k)] = std::move(info);
        seen[static_cast<std::size_t>(k)] = true;
    }
    for (int k = 0; k < kRifles; ++k)
        if (!seen[static_cast<std::size_t>(k)]) note(log, "rifle data: no usable entry for rifle " + std::to_string(k) + "; using its built-in scope");
    return out;
}

std::vector<RifleInfo> loadRifles(const std::filesystem::path& file, Log* log) {
    std::ifstream in(file);
    if (!in) {
        note(log, "rifle data missing (" + file.string() + "); every rifle uses its built-in scope");
        return builtInRifles();
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseRifles(text.str(), log);
}

}  // namespace orrin
