#include "app/frame_loop.h"

namespace orrin::app {

LoopEnd runFrames(Runtime& rt, FrameDriver& driver, const QuitFlag& quit, const LoopRun& run) {
    // The driver draws inside the frame, so the scene it draws is the one the frame's
    // labels were made for, before a requested scene replaces it.
    struct DrawerScope {
        Runtime& rt;
        ~DrawerScope() { rt.setFrameDrawer(nullptr); }
    } scope{rt};
    rt.setFrameDrawer([&driver](Runtime& r) { driver.draw(r); });
    for (std::int64_t frames = 0;; ++frames) {
        // The hunter reads the state the frame left before a script step changes it.
        if (run.beforeFrame && run.beforeFrame()) return LoopEnd::HuntDone;
        if (run.script && run.script->advance(*run.context)) return LoopEnd::ScriptDone;
        if (quit.requested()) return LoopEnd::Quit;
        if (run.frameLimit && frames >= *run.frameLimit) return LoopEnd::FrameLimit;
        const std::optional<double> elapsed = driver.beginFrame(rt);
        if (!elapsed) return LoopEnd::DriverStopped;
        rt.frame(run.frameStarting ? run.frameStarting(*elapsed) : *elapsed);
        driver.endFrame(rt);
        if (run.afterFrame) run.afterFrame();
    }
}

}  // namespace orrin::app
