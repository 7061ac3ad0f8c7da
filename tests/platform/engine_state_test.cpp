// Engine-side state a headless run keeps: UI elements wired to operations, the legacy
// animation player, audio sources and particle effects, stepped with chosen frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "platform/runtime.h"
#include "platform/ui.h"

namespace orrin {
namespace {

// Frame lengths that are exact in binary, so times compare exactly.
constexpr double kFrame = 0.125;

// Records what its operations receive.
class Receiver : public Component {
public:
    // Registers the operations by name, which is how bindings and clip events find them. The four
    // differ in what they take: nothing, a whole number, a button or a float.
    Receiver() {
        op("Ping", &Receiver::ping);
        op("Hit", &Receiver::hit);
        op("Pressed", &Receiver::pressed);
        op("Value", &Receiver::value);
    }
    void ping() { ++pings; }
    void hit(int n) { hits.push_back(n); }
    void pressed(Button* b) { pressedBy.push_back(b); }
    void value(float v) { values.push_back(v); }

    int pings = 0;
    std::vector<int> hits;
    std::vector<Button*> pressedBy;
    std::vector<float> values;
};

// Runs whole frames of equal length. With the default, eight frames make exactly one second of
// real time.
void step(Runtime& rt, int frames, double length = kFrame) {
    for (int i = 0; i < frames; ++i) rt.frame(length);
}

// ---------------------------------------------------------------- buttons

class EngineStateButton : public ::testing::Test {
protected:
    // The runtime is declared first because the references below are initialised from it, in
    // order. The receiver has an object of its own, so it can be destroyed while the button lives
    // on, and the canvas above the button lets a test switch off a parent.
    Runtime rt;
    GameObject& root = rt.createObject("canvas");
    GameObject& object = rt.createObject("button", &root);
    Button& button = object.addComponent<Button>();
    Receiver& receiver = rt.createObject("receiver").addComponent<Receiver>();
};

TEST_F(EngineStateButton, ClickFiresEveryBindingWithItsFixedArgument) {
    button.bind(receiver, "Hit", 7);
    button.bind(receiver, "Ping");
    rt.frame(1.0 / 60);
    EXPECT_TRUE(button.click());
    EXPECT_EQ(receiver.hits, std::vector<int>{7});
    EXPECT_EQ(receiver.pings, 1);
    // Pressed by name, as a script does.
    EXPECT_TRUE(button.callOp("Click"));
    // The click by name goes through the same bindings, so the fixed 7 arrives a second time.
    EXPECT_EQ(receiver.hits, (std::vector<int>{7, 7}));
    EXPECT_TRUE(button.isBoundTo("Hit"));
    EXPECT_FALSE(button.isBoundTo("Value"));
}

TEST_F(EngineStateButton, DoesNotFireWhenNotInteractableDisabledOrInactive) {
    struct Case {
        const char* what;
        // The lambdas below capture nothing, so they convert to this plain function pointer.
        void (*block)(Button& button, GameObject& object, GameObject& root);
    };
    const Case cases[] = {
        {"not interactable", [](Button& b, GameObject&, GameObject&) { b.interactable = false; }},
        {"component disabled", [](Button& b, GameObject&, GameObject&) { b.setEnabled(false); }},
        {"object inactive", [](Button&, GameObject& o, GameObject&) { o.setActive(false); }},
        {"parent inactive", [](Button&, GameObject&, GameObject& r) { r.setActive(false); }},
    };
    button.bind(receiver, "Ping");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.block(button, object, root);
        EXPECT_FALSE(button.click());
        EXPECT_EQ(receiver.pings, 0);
        // Undo for the next case.
        button.interactable = true;
        button.setEnabled(true);
        object.setActive(true);
        root.setActive(true);
        // Shows that the undo worked. Without it, a block left over from one case could make the
        // next one pass for the wrong reason. The click also raises pings to 1, hence the reset
        // after it.
        ASSERT_TRUE(button.click());
        receiver.pings = 0;
    }
}

TEST_F(EngineStateButton, PassingItselfReachesAnOpTakingAButton) {
    button.bind(receiver, "Pressed", Ref<Component>(button));
    rt.frame(1.0 / 60);
    button.click();
    // The argument was bound as a component reference, yet the operation receives it as a Button
    // pointer to the same object.
    EXPECT_EQ(receiver.pressedBy, std::vector<Button*>{&button});
}

TEST_F(EngineStateButton, DestroyedTargetIsSkipped) {
    button.bind(receiver, "Ping");
    // The first click comes before a frame has run since the destroy, the second after one;
    // neither may reach the target. The receiver's count is read only before that frame, and later
    // checks ask the button alone.
    rt.destroy(receiver.gameObject());
    EXPECT_TRUE(button.click());  // the button still works; nobody hears it
    EXPECT_EQ(receiver.pings, 0);
    rt.frame(1.0 / 60);
    EXPECT_TRUE(button.click());
    EXPECT_FALSE(button.isBoundTo("Ping"));
}

// ---------------------------------------------------------------- sliders

TEST(EngineStateSlider, FiresOnlyWhenTheValueChanges) {
    Runtime rt;
    auto& o = rt.createObject("ui");
    auto& slider = o.addComponent<Slider>();
    auto& receiver = o.addComponent<Receiver>();
    // No fixed argument here, so the operation is handed the slider's new value.
    slider.onValueChanged.push_back({Ref<Component>(receiver), "Value", {}});
    std::vector<float> heard;
    slider.listeners.push_back([&](float v) { heard.push_back(v); });

    slider.setValue(0.5f);
    slider.setValue(0.5f);  // same value: silent
    slider.setValue(3.0f);  // clamped to 1
    slider.setValue(9.0f);  // still 1: silent
    slider.setValueWithoutNotify(0.25f);
    // Of the five calls two are heard: 0.5, and 3.0 as 1. The last one stores 0.25 but tells
    // nobody, neither the binding nor the listener.
    EXPECT_EQ(receiver.values, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(heard, receiver.values);
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);

    // A fixed argument on the binding wins over the value.
    slider.onValueChanged.push_back({Ref<Component>(receiver), "Hit", 4});
    // The value moves from 0.25 to 0.75, so the change does fire. The new binding passes its 4,
    // while the older one on the same slider has no argument and passes the value.
    slider.setValue(0.75f);
    EXPECT_EQ(receiver.hits, std::vector<int>{4});
}

// Each case gives the range, the rounding flag, the input, the stored value and its place in the
// range from 0 to 1. With whole numbers 4.6 becomes 5, which is 0.5 of 0 to 10, and 12.7 ends at
// 10. A range of no width, 3 to 3, has no meaningful place and gives 0 instead of a division by
// zero. The backwards range 5 to 1 ends at its minimum.
TEST(EngineStateSlider, ClampsAndRounds) {
    struct Case {
        float min, max;
        bool whole;
        float in, value, normalized;
    };
    const Case cases[] = {
        {0, 1, false, -2, 0, 0},     {0, 1, false, 0.3f, 0.3f, 0.3f}, {2, 6, false, 7, 6, 1},
        {0, 10, true, 4.6f, 5, 0.5f}, {0, 10, true, 4.4f, 4, 0.4f},   {0, 10, true, 12.7f, 10, 1},
        {3, 3, false, 5, 3, 0},       {5, 1, false, 9, 5, 0},  // a range entered backwards
    };
    Runtime rt;
    // One slider serves all cases and keeps the value of the case before, so setValue has to work
    // from the limits just written.
    auto& slider = rt.createObject("s").addComponent<Slider>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " whole=" << c.whole << " in=" << c.in);
        slider.minValue = c.min;
        slider.maxValue = c.max;
        slider.wholeNumbers = c.whole;
        slider.setValue(c.in);
        EXPECT_FLOAT_EQ(slider.value(), c.value);
        EXPECT_FLOAT_EQ(slider.normalizedValue(), c.normalized);
    }
}

TEST(EngineStateSlider, ScrollbarClampsToUnitRangeAndFiresOnChange) {
    Runtime rt;
    auto& o = rt.createObject("ui");
    auto& bar = o.addComponent<Scrollbar>();
    auto& receiver = o.addComponent<Receiver>();
    bar.onValueChanged.push_back({Ref<Component>(receiver), "Value", {}});
    bar.setValue(-1);  // already 0
    bar.setValue(0.5f);
    bar.setValue(4);
    bar.setValue(1);
    // 4 is clamped to 1 and heard; the 1 that follows equals what is stored and stays silent.
    EXPECT_EQ(receiver.values, (std::vector<float>{0.5f, 1.0f}));
}

TEST(EngineStateImage, FillIsClamped) {
    Runtime rt;
    auto& image = rt.createObject("i").addComponent<Image>();
    image.setFill(1.5f);
    // Exact comparison works here because 1, 0 and 0.25 have exact float values.
    EXPECT_EQ(image.fillAmount, 1.0f);
    image.setFill(-0.5f);
    EXPECT_EQ(image.fillAmount, 0.0f);
    image.setFill(0.25f);
    EXPECT_EQ(image.fillAmount, 0.25f);
}

// ---------------------------------------------------------------- animation

class EngineStateAnimation : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so the clips declared further down already
    // exist when they are added. The runtime, the object and the player must keep their order, as
    // each is made from the one before.
    EngineStateAnimation() {
        anim.playAutomatically = false;
        anim.addClip(walk);
        anim.addClip(die);
        anim.addClip(idle);
    }
    Runtime rt;
    GameObject& object = rt.createObject("animal");
    Animation& anim = object.addComponent<Animation>();
    Receiver& receiver = object.addComponent<Receiver>();
    AnimationClipRef walk = makeAnimationClip("walk", 1.0f, true);
    AnimationClipRef die = makeAnimationClip("die", 0.5f, false);
    AnimationClipRef idle = makeAnimationClip("idle", 2.0f, true);
};

TEST_F(EngineStateAnimation, PlayStartsFromZeroAndStopsTheOthers) {
    ASSERT_TRUE(anim.play("walk"));
    step(rt, 3);
    // Three frames of 0.125 s. The clip is 1 s long, so time and normalized time are the same
    // number.
    EXPECT_FLOAT_EQ(anim.state("walk")->time, 0.375f);
    EXPECT_FLOAT_EQ(anim.state("walk")->normalizedTime(), 0.375f);

    ASSERT_TRUE(anim.play("die"));
    EXPECT_FALSE(anim.isPlaying("walk"));
    // Being pushed out by another clip rewinds a state and takes its weight away, unlike reaching
    // the end of a clip, which keeps the time.
    EXPECT_EQ(anim.state("walk")->time, 0.0f);
    EXPECT_EQ(anim.state("walk")->weight, 0.0f);
    EXPECT_EQ(anim.state("die")->weight, 1.0f);
    EXPECT_EQ(anim.current(), "die");

    anim.state("die")->speed = 0.5f;
    step(rt, 2);
    // Two frames at half speed move 0.125 s, a quarter of the 0.5 s clip.
    EXPECT_FLOAT_EQ(anim.state("die")->normalizedTime(), 0.25f);
    // An unknown name is reported by the return value and by a log line that names it.
    EXPECT_FALSE(anim.play("fly"));
    EXPECT_TRUE(rt.log().contains("fly"));
}

TEST_F(EngineStateAnimation, NonLoopingStopsAtItsEndLoopingWraps) {
    anim.play("die");
    step(rt, 3);
    EXPECT_TRUE(anim.isPlaying("die"));
    step(rt, 1);  // lands on the end exactly
    EXPECT_FALSE(anim.isPlaying());
    // The clip has stopped but its time stays at the end, so the last pose can still be read from
    // the state.
    EXPECT_EQ(anim.state("die")->time, 0.5f);
    step(rt, 2);
    EXPECT_EQ(anim.state("die")->normalizedTime(), 1.0f);

    anim.play("walk");
    step(rt, 10);  // 1.25 s into a 1 s loop
    EXPECT_TRUE(anim.isPlaying("walk"));
    EXPECT_FLOAT_EQ(anim.state("walk")->time, 0.25f);
}

TEST_F(EngineStateAnimation, AdvancesInGameTime) {
    anim.play("walk");
    // A scale of 0 gives frames of no game time: the clip counts as started but does not move. At
    // 0.5 the four later frames add 4 * 0.0625 = 0.25 s.
    rt.setTimeScale(0);
    step(rt, 4);
    EXPECT_EQ(anim.state("walk")->time, 0.0f);
    rt.setTimeScale(0.5f);
    step(rt, 4);
    EXPECT_FLOAT_EQ(anim.state("walk")->time, 0.25f);
}

TEST_F(EngineStateAnimation, CrossFadeFadesTheOldOutOverGameTimeThenStopsIt) {
    anim.play("walk");
    step(rt, 2);
    // Nothing is stopped yet: both clips play while their weights cross, but current() already
    // names the new one.
    anim.crossFade("idle", 1.0f);
    EXPECT_TRUE(anim.isPlaying("walk"));
    EXPECT_EQ(anim.state("idle")->time, 0.0f);
    EXPECT_EQ(anim.current(), "idle");

    rt.setTimeScale(0.5f);  // 0.0625 s of game time a frame
    step(rt, 8);
    // Eight frames are 0.5 s of game time, half of the fade. Walk had reached 0.25 s before it and
    // is now at 0.75 s.
    EXPECT_FLOAT_EQ(anim.state("walk")->weight, 0.5f);
    EXPECT_FLOAT_EQ(anim.state("idle")->weight, 0.5f);
    EXPECT_FLOAT_EQ(anim.state("walk")->time, 0.75f);  // the fading one keeps moving
    EXPECT_FLOAT_EQ(anim.state("idle")->time, 0.5f);

    step(rt, 8);
    // At the end of the fade the old clip is stopped and the new one holds the full weight. Idle
    // has run for the whole fade, so its time is 1 s.
    EXPECT_FALSE(anim.isPlaying("walk"));
    EXPECT_EQ(anim.state("walk")->weight, 0.0f);
    EXPECT_EQ(anim.state("idle")->weight, 1.0f);
    EXPECT_FLOAT_EQ(anim.state("idle")->time, 1.0f);
}

TEST_F(EngineStateAnimation, CrossFadeDuringAFadeEndsTheFirstFadeAtOnce) {
    anim.play("walk");
    step(rt, 1);
    anim.crossFade("idle", 0.5f);
    step(rt, 2);  // half way: both at weight 0.5
    // Walk was still fading out and is dropped here. Idle turns from the clip fading in to the one
    // fading out, and starts from the weight it has, 0.5, not from 1.
    anim.crossFade("die", 0.5f);
    EXPECT_FALSE(anim.isPlaying("walk"));
    EXPECT_TRUE(anim.isPlaying("idle"));
    step(rt, 2);
    // Half of the second fade has passed: idle went from 0.5 to 0.25 and die from 0 to 0.5. The
    // weights add up to 0.75 here, so they need not sum to 1 during such a fade.
    EXPECT_FLOAT_EQ(anim.state("idle")->weight, 0.25f);
    EXPECT_FLOAT_EQ(anim.state("die")->weight, 0.5f);
    // The second fade ends here. Die, itself 0.5 s long, reaches its own end in the same step.
    step(rt, 2);
    EXPECT_FALSE(anim.isPlaying("idle"));
}

TEST_F(EngineStateAnimation, EventsFireOnceEachTimeThePlayheadPassesThem) {
    // Events are set on the shared clip after it was added. They are listed out of time order but
    // fire in the order in which the playhead meets them.
    walk->events = {{0.5f, "Hit", 5}, {0.0f, "Hit", 0}};
    auto& second = object.addComponent<Receiver>();
    anim.play("walk");
    step(rt, 3);
    EXPECT_EQ(receiver.hits, std::vector<int>{0});  // leaving the start
    step(rt, 13);  // to 2.0 s: the 0.5 s mark twice, the start again at the wrap
    // Sixteen frames make 2.0 s: start, 0.5, start again at 1.0, then 1.5. The playhead now rests
    // on the start for the third time, and that mark is not counted until it is left.
    EXPECT_EQ(receiver.hits, (std::vector<int>{0, 5, 0, 5}));
    EXPECT_EQ(second.hits, receiver.hits);  // every component with the op hears it

    // A playhead standing still passes nothing.
    anim.state("walk")->speed = 0;
    // With speed 0 the playhead does not leave the start, so the mark it rests on stays silent.
    step(rt, 4);
    EXPECT_EQ(receiver.hits.size(), 4u);
}

TEST_F(EngineStateAnimation, EndEventOfANonLoopingClipFiresOnce) {
    // The first event lies on the very end of the clip. A clip that does not loop never runs past
    // that point, so arriving there has to count as passing it.
    die->events = {{0.5f, "Ping", {}}, {0.25f, "Hit", 1}};
    anim.play("die");
    // The end is reached after four frames; the other six must not fire anything again.
    step(rt, 10);
    EXPECT_EQ(receiver.pings, 1);
    EXPECT_EQ(receiver.hits, std::vector<int>{1});
}

TEST_F(EngineStateAnimation, AStepLongerThanTheClipFiresEveryPass) {
    auto shiver = makeAnimationClip("shiver", 0.125f, true);
    shiver->events = {{0.0625f, "Ping", {}}};
    anim.addClip(shiver);
    anim.play("shiver");
    // Set after play, on the state and not on the clip. One frame covers 0.125 * 4 = 0.5 s, so
    // each of the four rounds meets the mark at 0.0625 s.
    anim.state("shiver")->speed = 4;  // 0.5 s of clip per frame: four passes
    step(rt, 1);
    EXPECT_EQ(receiver.pings, 4);
}

TEST_F(EngineStateAnimation, ReverseSpeedRunsBackToTheStartAndStops) {
    die->events = {{0.125f, "Hit", 1}, {0.375f, "Hit", 3}};
    anim.play("die");
    // The playhead is moved after play, because play starts a clip from zero.
    anim.state("die")->setNormalizedTime(1);
    anim.state("die")->speed = -1;
    step(rt, 5);
    // The frames land on 0.375, 0.25, 0.125 and 0, so both marks are hit exactly. Each counts
    // once, on arrival and not again on leaving, and the later mark comes first.
    EXPECT_EQ(receiver.hits, (std::vector<int>{3, 1}));
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_EQ(anim.state("die")->time, 0.0f);
}

// An event handler that swaps the clip, adding one on the way (the state list moves).
class Swapper : public Component {
public:
    Swapper() { op("Swap", &Swapper::swap); }
    // Runs while the player is in the middle of stepping walk. The added clip can move the state
    // list, so the player must not rely on a state it held before calling the handler.
    void swap() {
        // The result is used without a check, so this component belongs on an object that has an
        // Animation.
        auto& anim = *getComponent<Animation>();
        anim.addClip(makeAnimationClip("fall", 2.0f));
        anim.play("fall");
    }
};

TEST_F(EngineStateAnimation, AHandlerThatChangesPlaybackTakesOver) {
    // Both events share one time, and Swap is listed first. The second frame lands on 0.25 s and
    // calls it, which ends walk before Ping gets its turn.
    walk->events = {{0.25f, "Swap", {}}, {0.25f, "Ping", {}}};
    object.addComponent<Swapper>();
    anim.play("walk");
    step(rt, 2);
    EXPECT_EQ(anim.current(), "fall");
    EXPECT_FALSE(anim.isPlaying("walk"));
    EXPECT_EQ(anim.state("fall")->time, 0.0f);  // starts moving next step
    step(rt, 1);
    EXPECT_FLOAT_EQ(anim.state("fall")->time, 0.125f);
    EXPECT_EQ(receiver.pings, 0);  // the rest of walk's step, its second event too, was dropped
}

TEST(EngineStateAnimationStart, PlaysTheDefaultClipWhenAutomatic) {
    for (bool automatic : {true, false}) {
        Runtime rt;
        auto& anim = rt.createObject("door").addComponent<Animation>();
        anim.addClip(makeAnimationClip("open", 1.0f));
        anim.defaultClip = "open";
        anim.playAutomatically = automatic;
        // The default clip starts and advances within this first frame, so its time is already
        // 0.125. The flag may be set after the component was added, as long as no frame has run.
        rt.frame(kFrame);
        EXPECT_EQ(anim.isPlaying("open"), automatic);
        EXPECT_FLOAT_EQ(anim.state("open")->time, automatic ? 0.125f : 0.0f);
    }
}

TEST(EngineStateAnimator, ParametersDefaultAndTriggersAreConsumedOnce) {
    Runtime rt;
    auto& a = rt.createObject("a").addComponent<Animator>();
    // Parameters that were never set read as zero or false; no declaration is needed first.
    EXPECT_EQ(a.getFloat("speed"), 0.0f);
    EXPECT_FALSE(a.getBool("run"));
    EXPECT_EQ(a.getInteger("state"), 0);
    a.setFloat("speed", 2.5f);
    a.setBool("run", true);
    a.setInteger("state", 3);
    EXPECT_EQ(a.getFloat("speed"), 2.5f);
    EXPECT_TRUE(a.getBool("run"));
    EXPECT_EQ(a.getInteger("state"), 3);
    a.setTrigger("jump");
    // Reading the trigger this way also clears it, so the second call finds nothing.
    EXPECT_TRUE(a.consumeTrigger("jump"));
    EXPECT_FALSE(a.consumeTrigger("jump"));
    EXPECT_FALSE(a.isTriggerSet("jump"));
}

// ---------------------------------------------------------------- audio

class EngineStateAudio : public ::testing::Test {
protected:
    Runtime rt;
    GameObject& object = rt.createObject("speaker");
    AudioSource& source = object.addComponent<AudioSource>();
    AudioClipRef shot = makeClip("shot", 1.0f);
};

TEST_F(EngineStateAudio, NonLoopingClipStopsAtItsEndInRealTimeEvenWhenGameTimeStands) {
    source.clip = shot;
    rt.setTimeScale(0);
    source.play();
    step(rt, 7);
    EXPECT_TRUE(source.isPlaying());
    // Sound follows the real frame length: seven frames give 0.875 s although game time stands
    // still.
    EXPECT_FLOAT_EQ(source.time(), 0.875f);
    step(rt, 1);
    EXPECT_FALSE(source.isPlaying());
    // A finished source goes back to zero, while a finished animation clip keeps its end time.
    EXPECT_EQ(source.time(), 0.0f);
}

TEST_F(EngineStateAudio, LoopingClipWrapsAtItsPitch) {
    source.clip = shot;
    source.loop = true;
    source.pitch = 2;
    source.play();
    step(rt, 5);  // 1.25 s of sound
    EXPECT_TRUE(source.isPlaying());
    // Pitch scales the clock: 5 * 0.125 * 2 = 1.25 s, which wraps to 0.25 in the 1 s clip.
    EXPECT_FLOAT_EQ(source.time(), 0.25f);
}

TEST_F(EngineStateAudio, PauseListenerPauseAndRestart) {
    source.clip = shot;
    source.play();
    step(rt, 2);
    source.pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    step(rt, 4);
    source.unPause();
    step(rt, 1);
    // Two frames before the pause and one after it make 0.375 s; the four paused ones add nothing,
    // and resuming does not rewind.
    EXPECT_FLOAT_EQ(source.time(), 0.375f);

    rt.audioSettings.listenerPaused = true;  // freezes every source's clock
    step(rt, 4);
    // A paused listener stops the clock but leaves the source playing, unlike pause(), which makes
    // isPlaying false.
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.375f);
    rt.audioSettings.listenerPaused = false;

    source.play();  // restarts
    EXPECT_EQ(source.time(), 0.0f);
    source.stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(EngineStateAudio, PlaysOnEnableOnlyWithAClipAndNeverWhenDisabled) {
    auto& parked = rt.createObject("parked");
    // The object is switched off first, so clip and playOnAwake are in place when it is switched
    // on. That moment, not adding the component, starts the sound.
    parked.setActive(false);
    auto& awakeSource = parked.addComponent<AudioSource>();
    awakeSource.clip = shot;
    awakeSource.playOnAwake = true;
    auto& silent = parked.addComponent<AudioSource>();
    silent.playOnAwake = true;  // no clip
    parked.setActive(true);
    EXPECT_TRUE(awakeSource.isPlaying());
    EXPECT_FALSE(silent.isPlaying());

    parked.setActive(false);  // disabling stops
    EXPECT_FALSE(awakeSource.isPlaying());
    // On a disabled source both calls are refused: nothing starts, no one-shot is counted, and the
    // log says why.
    awakeSource.play();
    awakeSource.playOneShot(shot);
    EXPECT_FALSE(awakeSource.isPlaying());
    EXPECT_EQ(awakeSource.oneShotsPlayed(), 0);
    EXPECT_TRUE(rt.log().contains("disabled audio source"));
}

TEST_F(EngineStateAudio, OneShotsAreCountedAndWiredPlayWorks) {
    source.playOneShot(shot);
    source.playOneShot(nullptr);
    source.playOneShot(shot, 0.5f);
    // Three calls but two sounds, as the null clip is ignored. One-shots run beside the main clip,
    // so they do not make isPlaying true.
    EXPECT_EQ(source.oneShotsPlayed(), 2);
    EXPECT_EQ(source.lastOneShot(), shot);
    EXPECT_FALSE(source.isPlaying());

    source.clip = shot;
    auto& button = rt.createObject("b").addComponent<Button>();
    // The source registers its own "Play" operation, so a button can start it with no script
    // between them.
    button.bind(source, "Play");
    button.click();
    EXPECT_TRUE(source.isPlaying());
}

// ---------------------------------------------------------------- particles and materials

TEST(EngineStateParticles, NonLoopingEffectStopsAfterItsDurationInGameTime) {
    Runtime rt;
    auto& o = rt.createObject("dust");
    // Off while the effects are set up, so activation sees the finished settings. Effect never
    // sets playOnAwake, so its start shows that the default is on.
    o.setActive(false);
    auto& effect = o.addComponent<ParticleSystem>();
    effect.loop = false;
    effect.duration = 0.5f;
    auto& idle = o.addComponent<ParticleSystem>();
    idle.playOnAwake = false;
    o.setActive(true);
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_FALSE(idle.isPlaying());

    rt.setTimeScale(0.5f);  // 0.0625 s a frame
    step(rt, 7);
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_FLOAT_EQ(effect.playTime(), 0.4375f);
    step(rt, 1);
    // The eighth frame brings the time to 8 * 0.0625 = 0.5 s, exactly the duration, which is
    // enough to stop.
    EXPECT_FALSE(effect.isPlaying());

    effect.loop = true;
    effect.play();
    step(rt, 10);  // 0.625 s
    EXPECT_TRUE(effect.isPlaying());
    // Play starts again from zero, and 0.625 s wraps at the 0.5 s duration to 0.125.
    EXPECT_FLOAT_EQ(effect.playTime(), 0.125f);
}

TEST(EngineStateRender, MaterialLookupsAndRendererSlots) {
    auto m = makeMaterial("fur", Color::red());
    EXPECT_EQ(m->color, Color::red());
    // A name that was never set is no error: textures come back null and numbers as 0.
    EXPECT_EQ(m->texture("_MainTex"), nullptr);
    EXPECT_EQ(m->getFloat("_Glossiness"), 0.0f);
    auto tex = makeTexture("fur_albedo");
    m->setTexture("_MainTex", tex);
    m->setFloat("_Glossiness", 0.5f);
    EXPECT_EQ(m->texture("_MainTex"), tex);
    EXPECT_EQ(m->getFloat("_Glossiness"), 0.5f);

    Runtime rt;
    auto& r = rt.createObject("mesh").addComponent<MeshRenderer>();
    // With no materials yet, this creates slot 0.
    r.setMaterial(m);
    ASSERT_EQ(r.materials.size(), 1u);
    auto other = makeMaterial("thermal");
    r.materials.push_back(m);
    // Replaces slot 0 and leaves the others alone, so the second slot still holds m.
    r.setMaterial(other);
    ASSERT_EQ(r.materials.size(), 2u);
    EXPECT_EQ(r.material(), other);
    EXPECT_EQ(r.materials[1], m);
}

}  // namespace
}  // namespace orrin
