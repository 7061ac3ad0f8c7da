#pragma once
// In-process runs of the app for tests: a temp data folder, captured streams, a
// tiny scene set with buttons of every kind, and the run state put back to its
// process-start values so one test's --play does not leak into the next.
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/process_state.h"
#include "app/run_state.h"
#include "support/temp_dir.h"
#include "platform/app_control.h"
#include "platform/prefs.h"
#include "platform/runtime.h"
#include "platform/ui.h"
#include "state/scene_names.h"

namespace orrin::test {

// The test scene's operations.
class Probe : public Component {
public:
    Probe() {
        op("Go", &Probe::go);
        op("Pick", &Probe::pick);
        op("Freeze", &Probe::freeze);
        op("Quit", &Probe::quit);
        op("Secret", &Probe::go);
        op("Locked", &Probe::go);
        op("Disabled", &Probe::go);
    }
    // Quits by itself at this frame when above 0.
    int quitAtFrame = 0;

    void awake() override { runtime().prefs().setFloat("Ratio", 0.1f); }
    void update() override {
        Input& in = runtime().input();
        const int frame = static_cast<int>(runtime().time().frameCount);
        if (in.keyDown("Escape")) runtime().prefs().setInt("EscDown", frame);
        if (in.keyUp("Escape")) runtime().prefs().setInt("EscUp", frame);
        if (quitAtFrame > 0 && frame == quitAtFrame) quit();
    }

private:
    void go() { runtime().loadScene("Other"); }
    void pick(int n) { runtime().prefs().setInt("Picked", n); }
    void freeze() { runtime().setTimeScale(0); }
    void quit() { runtime().service<AppControl>()->quit(); }
};

inline void buildTestScene(Runtime& rt, int quitAtFrame) {
    GameObject& canvas = rt.createObject("Canvas");
    Probe& probe = canvas.addComponent<Probe>();
    probe.quitAtFrame = quitAtFrame;
    auto button = [&](const std::string& name, const std::string& op, OpArg arg = {}) -> Button& {
        Button& b = rt.createObject(name, &canvas).addComponent<Button>();
        b.bind(probe, op, std::move(arg));
        return b;
    };
    button("Go", "Go");
    button("Pick3", "Pick", 3);
    button("Pick7", "Pick", 7);
    button("Freeze", "Freeze");
    button("Quit", "Quit");
    button("Locked", "Locked").interactable = false;
    button("Disabled", "Disabled").setEnabled(false);
    rt.createObject("Label", &canvas).addComponent<Text>().text = "Hello world";
    GameObject& panel = rt.createObject("Panel", &canvas);
    panel.addComponent<Text>().text = "Hidden text";
    rt.createObject("Secret", &panel).addComponent<Button>().bind(probe, "Secret");
    panel.setActive(false);
}

// "TestScene" (build index 0), "Other" (1) and a stand-in gameplay scene for --play.
inline void registerTestScenes(Runtime& rt, int quitAtFrame = 0) {
    rt.registerScene({"TestScene", [quitAtFrame](Runtime& r, Scene&) { buildTestScene(r, quitAtFrame); }, nullptr});
    rt.registerScene({"Other", [](Runtime& r, Scene&) { r.createObject("Other Root"); }, nullptr});
    rt.registerScene({std::string(scenes::kGamePlay), [](Runtime& r, Scene&) { r.createObject("FPSCamera"); }, nullptr});
    rt.setBuildList({"TestScene", "Other", std::string(scenes::kGamePlay)});
}

inline void resetRunState() { app::resetProcessState(); }

// The test scenes; the probe quits by itself at `quitAtFrame` when above 0.
inline app::AppSetup testSetup(int quitAtFrame = 0) {
    app::AppSetup s;
    s.registerScenes = [quitAtFrame](Runtime& rt) { registerTestScenes(rt, quitAtFrame); };
    return s;
}

struct AppResult {
    int code = -1;
    std::string out, err;
};

class AppHarness {
public:
    AppHarness() { resetRunState(); }
    ~AppHarness() { resetRunState(); }

    const std::filesystem::path& dir() const { return tmp_.path(); }
    std::string path(const std::string& name) const { return (tmp_.path() / name).string(); }

    // Runs the app headless in the temp data folder with the test scenes (or the setup given).
    AppResult run(std::vector<std::string> args, app::AppSetup setup = testSetup()) const {
        args.insert(args.begin(), {"--headless", "--data-dir", dir().string(), "--seed", "42"});
        return runRaw(std::move(args), std::move(setup));
    }
    AppResult runRaw(const std::vector<std::string>& args, app::AppSetup setup = testSetup()) const {
        std::ostringstream out, err;
        AppResult r;
        r.code = app::runApp(args, out, err, setup);
        r.out = out.str();
        r.err = err.str();
        return r;
    }
    // Writes `steps` as a script file and runs it.
    AppResult runScript(const std::string& steps, std::vector<std::string> extra = {}) const {
        writeFile("script.json", steps);
        extra.insert(extra.begin(), {"--script", path("script.json")});
        return run(std::move(extra));
    }
    void writeFile(const std::string& name, const std::string& text) const { std::ofstream(path(name)) << text; }
    nlohmann::json readJson(const std::string& name) const { return nlohmann::json::parse(std::ifstream(path(name))); }

private:
    TempDir tmp_;
};

}  // namespace orrin::test
