#include "app/state_dump.h"

#include <fstream>
#include <stdexcept>

#include "app/ads_dump.h"
#include "app/scene_view.h"
#include "app/value_format.h"
#include "missions/timer.h"
#include "platform/prefs.h"

namespace orrin::app {

nlohmann::json dumpState(Runtime& rt, const RunState& run) {
    nlohmann::json out;
    out["scene"] = rt.activeScene() ? nlohmann::json(rt.activeScene()->name()) : nlohmann::json(nullptr);
    out["scenes"] = nlohmann::json::array();
    for (const Scene* s : rt.loadedScenes()) out["scenes"].push_back(s->name());
    out["time_scale"] = floatJson(rt.timeScale());
    out["frame"] = rt.time().frameCount;
    out["time"] = rt.time().time;
    out["realtime"] = rt.time().realtime;

    out["prefs"] = nlohmann::json::object();
    if (rt.hasPrefs())
        for (const Prefs::Entry& e : rt.prefs().entries()) out["prefs"][e.key] = prefJson(e);
    out["run"] = run.toJson();
    // The mission clock's remaining time, while a gameplay scene holds one.
    const Timer* clock = Timer::timemanager.get();
    out["clock"] = clock && !clock->isDestroyed() ? floatJson(clock->time) : nlohmann::json(nullptr);

    out["texts"] = nlohmann::json::object();
    for (const ShownText& t : shownTexts(rt)) {
        std::string key = t.path;
        for (int n = 2; out["texts"].contains(key); ++n) key = t.path + "#" + std::to_string(n);
        out["texts"][key] = t.text;
    }
    out["active"] = activePaths(rt);
    out["ads"] = adsJson();
    out["log"] = rt.log().recent();
    return out;
}

void writeJsonFile(const nlohmann::json& json, const std::filesystem::path& file) {
    std::ofstream stream(file, std::ios::trunc);
    stream << json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    stream.close();
    if (!stream) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace orrin::app
