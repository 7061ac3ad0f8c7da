/*
 * Builds a snapshot of the running game as one JSON object and writes such an object to disk.
 * dumpState reads the scene, clock, preferences, texts, animals and player directly and takes the
 * shooting, run and ads parts from their own helpers. writeJsonFile is separate and knows nothing
 * of the game, so a caller passes it the finished value.
 */
#include "app/state_dump.h"

#include <fstream>
#include <stdexcept>

#include "app/ads_dump.h"
#include "app/scene_view.h"
#include "app/shooting_view.h"
#include "app/value_format.h"
#include "animals/animal_census.h"
#include "shooting/damage_character.h"
#include "missions/timer.h"
#include "platform/prefs.h"

namespace orrin::app {

nlohmann::json dumpState(Runtime& rt, const RunState& run) {
    nlohmann::json out;
    out["scene"] = rt.activeScene() ? nlohmann::json(rt.activeScene()->name()) : nlohmann::json(nullptr);
    // Created as an array up front so that it stays [] when nothing is loaded; "prefs", "texts"
    // and "animals" are prepared likewise.
    out["scenes"] = nlohmann::json::array();
    for (const Scene* s : rt.loadedScenes()) out["scenes"].push_back(s->name());
    out["time_scale"] = floatJson(rt.timeScale());
    out["frame"] = rt.time().frameCount;
    out["time"] = rt.time().time;
    out["realtime"] = rt.time().realtime;

    out["prefs"] = nlohmann::json::object();
    for (const Prefs::Entry& e : rt.prefs().entries()) out["prefs"][e.key] = prefJson(e);
    out["run"] = run.toJson();
    // The mission clock's remaining time, while a gameplay scene holds one.
    const Timer* clock = Timer::timemanager.get();
    // The static reference can be empty or point to a destroyed timer, and both give null.
    out["clock"] = clock && !clock->isDestroyed() ? floatJson(clock->time) : nlohmann::json(nullptr);

    out["texts"] = nlohmann::json::object();
    for (const ShownText& t : shownTexts(rt)) {
        std::string key = t.path;
        // Counts up to the first free key: three texts at HUD/Score become HUD/Score, HUD/Score#2
        // and HUD/Score#3, so none overwrites another.
        for (int n = 2; out["texts"].contains(key); ++n) key = t.path + "#" + std::to_string(n);
        out["texts"][key] = t.text;
    }
    out["animals"] = nlohmann::json::array();
    for (const AnimalStatus& a : livingAnimals(rt))
        out["animals"].push_back({{"name", a.name},
                                  {"species", a.species},
                                  {"position", {floatJson(a.position.x), floatJson(a.position.y), floatJson(a.position.z)}},
                                  {"behaviour", a.behaviour},
                                  {"health", a.health ? floatJson(*a.health) : nlohmann::json(nullptr)}});
    // The player while it is about (hidden behind the briefing, or gone after its death: null).
    if (const GameObject* player = rt.findWithTag("Player")) {
        const Vec3 p = player->transform().position();
        const DamageCharacter* health = player->getComponent<DamageCharacter>();
        out["player"] = {{"position", {floatJson(p.x), floatJson(p.y), floatJson(p.z)}},
                         {"health", health ? floatJson(health->currentHealth) : nlohmann::json(nullptr)}};
    } else {
        out["player"] = nullptr;
    }
    out["shooting"] = dumpShooting(rt);
    out["active"] = activePaths(rt);
    out["ads"] = adsJson();
    out["log"] = rt.log().recent();
    return out;
}

void writeJsonFile(const nlohmann::json& json, const std::filesystem::path& file) {
    std::ofstream stream(file, std::ios::trunc);
    // With the default handler dump throws on invalid UTF-8; replace writes the substitute
    // character instead, so one bad string does not lose the whole dump.
    stream << json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Closing flushes the buffer, so the test after it also catches a write that fails late, such
    // as on a full disk. A failed open ends in the same exception.
    stream.close();
    if (!stream) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace orrin::app
