/*
 * Builds the scope data of the ten rifles in two layers: the built-in list made from the
 * catalogue, then the sound entries of the document laid over it. The result therefore has one
 * element per rifle, at the index of its number, whatever the document holds. Entries are checked
 * in full before they replace anything, and each one refused is reported.
 */
#include "content/loaders/rifle_data.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "content/loaders/rifle_catalog.h"
#include "platform/json_text.h"

namespace orrin {

namespace {
constexpr int kRifles = content::kRifleCount;
constexpr char kEveryBuiltIn[] = "every rifle uses its built-in scope";
// Far above any animal's health: the hit zones multiply it, so it must stay far from
// the int range.
constexpr int kMaxDamage = 100000;
constexpr std::size_t kMaxZoomLevels = 10;

// A sound entry, or a text saying what is wrong with it.
bool readEntry(const nlohmann::json& e, RifleInfo& out, std::string& why) {
    // The comma expression sets the reason and then returns false.
    if (!e.is_object()) return why = "not an object", false;
    const auto zoom = e.find("zoom");
    if (zoom == e.end() || !zoom->is_array() || zoom->empty() || zoom->size() > kMaxZoomLevels)
        return why = "\"zoom\" wants a list of 1 to " + std::to_string(kMaxZoomLevels) + " fields of view", false;
    for (const auto& z : *zoom) {
        // The type is tested first because get<double>() throws on a value that is not a number.
        if (!z.is_number() || !std::isfinite(z.get<double>()) || z.get<double>() <= 0 || z.get<double>() > 90)
            return why = "a field of view outside (0, 90]", false;
        // A later failure leaves `out` half filled, so the caller must discard it when this
        // returns false.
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
    // The damage is optional: an entry without it is still sound and keeps RifleInfo's default of
    // 40.
    if (const auto damage = e.find("damage"); damage != e.end()) {
        const std::optional<int> points = wholeIn(*damage, 1, kMaxDamage);
        if (!points) return why = "\"damage\" wants a whole number from 1 to " + std::to_string(kMaxDamage), false;
        out.damage = *points;
    }
    return true;
}
}  // namespace

const std::vector<RifleInfo>& builtInRifles() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const std::vector<RifleInfo> kBuiltIn = [] {
        std::vector<RifleInfo> out;
        for (int k = 0; k < kRifles; ++k) {
            const content::RifleFacts& facts = content::kRifleCatalogue[static_cast<std::size_t>(k)];
            RifleInfo r;
            r.rifle = k;
            // The zero that pads a short list is skipped: 30, 20, 12, 8, 0 gives four zoom levels.
            for (float z : facts.fieldsOfView)
                if (z > 0) r.zoom.push_back(z);
            // Each rifle starts the three reticles one further on: rifle 4 gets Reticle1,
            // Reticle2, Reticle0.
            for (int n = 0; n < 3; ++n) r.reticles[static_cast<std::size_t>(n)] = "Reticle" + std::to_string((n + k) % 3);
            r.damage = facts.bulletDamage;
            out.push_back(std::move(r));
        }
        return out;
    }();
    return kBuiltIn;
}

std::vector<RifleInfo> readRifles(const nlohmann::json& doc, DataProblems& problems) {
    std::vector<RifleInfo> out = builtInRifles();
    // The key is looked for before it is indexed, since reading a missing key of a const object is
    // undefined.
    if (!doc.is_object() || !doc.contains("rifles") || !doc["rifles"].is_array()) {
        problems.push_back("not a {\"rifles\": [...]} document; " + std::string(kEveryBuiltIn));
        return out;
    }
    std::array<bool, kRifles> seen{};
    for (const auto& e : doc["rifles"]) {
        // An entry that is no object yields end() as well, so the next line treats it like one
        // without a number.
        const auto number = e.is_object() ? e.find("rifle") : e.end();
        const std::optional<int> k = number == e.end() ? std::nullopt : wholeIn(*number, 0, kRifles - 1);
        if (!k) {
            problems.push_back("an entry without a rifle number 0-9 is skipped: " + json_text::shown(e));
            continue;
        }
        RifleInfo info;
        info.rifle = *k;
        std::string why;
        if (!readEntry(e, info, why)) {
            problems.push_back("rifle " + std::to_string(*k) + " has " + why + "; using its built-in scope");
            continue;
        }
        // When two sound entries carry the same number, the later one wins.
        out[static_cast<std::size_t>(*k)] = std::move(info);
        seen[static_cast<std::size_t>(*k)] = true;
    }
    for (int k = 0; k < kRifles; ++k)
        if (!seen[static_cast<std::size_t>(k)])
            problems.push_back("no usable entry for rifle " + std::to_string(k) + "; using its built-in scope");
    return out;
}

std::vector<RifleInfo> parseRifles(std::string_view text, DataProblems& problems) {
    std::string error;
    const std::optional<nlohmann::json> doc = json_text::tryParse(text, error);
    if (!doc) {
        problems.push_back(error + "; " + kEveryBuiltIn);
        return builtInRifles();
    }
    return readRifles(*doc, problems);
}

std::vector<RifleInfo> loadRifles(const std::filesystem::path& file, DataProblems& problems) {
    return loadDataFile(file, problems, kEveryBuiltIn, builtInRifles(), readRifles);
}

}  // namespace orrin
