/*
 * Ties a run to frame numbers, so that what one run recorded can be fed back at the same points of
 * another. Recorder and replayer each count frames from 0 in frame_ and move on in frameEnded, so
 * a frame needs one frameStarting and then one frameEnded. The recorder reads the sampled input
 * after a frame has run, while the replayer queues it before the frame runs. Both hook the
 * runtime's load readiness, one to note the frame and the other to impose it.
 */
#include "app/run_recorder.h"

#include <algorithm>

#include "app/buttons.h"
#include "platform/ui.h"

namespace orrin::app {

namespace {
// The operation a click is recorded under: its first live binding's.
std::string firstOp(const Button& b) {
    // A binding whose target is gone is skipped. With no live binding the operation is empty, and
    // the replayer then matches the button by path alone.
    for (const Binding& binding : b.onClick)
        if (binding.target.get()) return binding.op;
    return {};
}
}  // namespace

RunRecorder::RunRecorder(Runtime& rt, const std::filesystem::path& file, std::uint64_t seed, double frameTime,
                         const std::vector<std::string>& args, const std::vector<Prefs::Entry>& startPrefs)
    : rt_(rt), writer_(file, seed, frameTime, args, startPrefs), frameTime_(frameTime) {
    // A click inside a frame follows from that frame's input (or from the game
    // itself): only those made between frames (a person, a script, the hunter) count.
    rt_.setClickObserver([this](const Button& b) {
        // Between frames frame_ already names the next frame: a click after frame 4 has ended is
        // stored under 5 and replayed before frame 5's input.
        if (!inFrame_ && b.hasObject()) writer_.click({frame_, b.gameObject().path(), firstOp(b)});
    });
    rt_.setLoadReadiness([this](const std::string& scene, bool prepared) {
        if (prepared) writer_.loadReady({frame_, scene});
        return prepared;
    });
}

RunRecorder::~RunRecorder() {
    // Both callbacks capture this, so they must not stay in the runtime after the recorder is
    // gone.
    rt_.setClickObserver(nullptr);
    rt_.setLoadReadiness(nullptr);
}

void RunRecorder::frameStarting(double seconds) {
    inFrame_ = true;
    seconds_ = seconds;
}

void RunRecorder::frameEnded() {
    const Input& input = rt_.input();
    RecordedInput in;
    in.frame = frame_;
    in.down = input.pressedKeys();
    in.up = input.releasedKeys();
    in.look = input.sampledLook();
    in.scroll = input.sampledScroll();
    // The pointer is stored only when it moved since the last stored position; pointer_ starts
    // empty, so the first frame counts as a move.
    if (!pointer_ || pointer_->x != input.pointer().x || pointer_->y != input.pointer().y) {
        in.pointer = input.pointer();
        pointer_ = input.pointer();
    }
    // Left empty for a frame of the usual length: with a frameTime of 0.02, a 0.05 frame is stored
    // and a 0.02 one is not. The replayer fills the gap with the recording's frameTime.
    if (seconds_ != frameTime_) in.seconds = seconds_;
    const bool any = !in.down.empty() || !in.up.empty() || in.look.x != 0 || in.look.y != 0 || in.scroll != 0 ||
                     (in.pointer && frame_ > 0) || in.seconds;
    if (any) writer_.input(in);
    inFrame_ = false;
    ++frame_;
}

void RunRecorder::finish() {
    // A second call writes nothing. The destructor does not call this, so the owner has to.
    if (finished_) return;
    finished_ = true;
    writer_.end(frame_);
}

RunReplayer::RunReplayer(Runtime& rt, const Recording& recording)
    : rt_(rt), recording_(recording), loads_(recording.loads.begin(), recording.loads.end()) {
    rt_.setLoadReadiness([this](const std::string& scene, bool prepared) { return loadReady(scene, prepared); });
}

void RunReplayer::restorePrefs(Runtime& rt, const Recording& recording) {
    Prefs& prefs = rt.prefs();
    // Clearing first keeps keys that the recording does not hold from leaking into the replay.
    prefs.deleteAll();
    for (const Prefs::Entry& e : recording.prefs) {
        if (e.isFloat) prefs.setFloat(e.key, e.floatValue);
        else prefs.setInt(e.key, e.intValue);
    }
}

RunReplayer::~RunReplayer() { rt_.setLoadReadiness(nullptr); }

bool RunReplayer::loadReady(const std::string& scene, bool prepared) {
    const auto it = std::find_if(loads_.begin(), loads_.end(), [&](const RecordedLoad& l) { return l.scene == scene; });
    // A load the recording never saw finish goes as it goes.
    if (it == loads_.end()) return prepared;
    // Holds back even a prepared load: one recorded ready in frame 12 gets false in frames 0 to
    // 11.
    if (it->frame > frame_) return false;
    // Each entry serves once, so a scene loaded twice takes its recorded frames in order.
    loads_.erase(it);
    if (!prepared) rt_.log().write("replay: waiting for the preparation of " + scene + " (recorded ready in frame " + std::to_string(frame_) + ")");
    return true;
}

double RunReplayer::frameStarting() {
    const auto& clicks = recording_.clicks;
    for (; nextClick_ < clicks.size() && clicks[nextClick_].frame <= frame_; ++nextClick_) {
        const RecordedClick& c = clicks[nextClick_];
        // The button at the recorded path bound to the recorded operation.
        Button* button = nullptr;
        for (Button* b : rt_.findObjectsOfType<Button>())
            if (clickable(*b) && b->gameObject().path() == c.path && (c.op.empty() || b->isBoundTo(c.op))) {
                button = b;
                break;
            }
        if (!button)
            throw ReplayDiverged("replay: frame " + std::to_string(frame_) + ": there is no button " + c.path + " (" + c.op +
                                 ") to click: the replay has gone another way than the recording");
        button->click();
    }
    double seconds = recording_.frameTime;
    const auto& inputs = recording_.inputs;
    // Relies on inputs being in ascending frame order with one entry per frame, as the recorder
    // writes them; an entry for a frame already passed would block those after it.
    if (nextInput_ < inputs.size() && inputs[nextInput_].frame == frame_) {
        const RecordedInput& in = inputs[nextInput_++];
        Input& input = rt_.input();
        for (const auto& k : in.down) input.queuePress(k);
        for (const auto& k : in.up) input.queueRelease(k);
        input.addLook(in.look);
        input.addScroll(in.scroll);
        if (in.pointer) input.setPointer(*in.pointer);
        if (in.seconds) seconds = *in.seconds;
    }
    return seconds;
}

}  // namespace orrin::app
