// Transform curves of legacy clips: sampling, wrapping, holding, blending and binding.
#include <gtest/gtest.h>

#include "platform/animation.h"
#include "runtime_fixture.h"

namespace orrin {
namespace {

// Builds Root/Shoulder/Arm with the player on Root, so curve paths are relative to Root and leave
// its name out. Automatic play is off: a clip runs only once a test starts it.
class AnimationCurves : public testing::RuntimeFixture {
protected:
    GameObject* root = nullptr;
    GameObject* arm = nullptr;
    Animation* anim = nullptr;

    AnimationCurves() {
        root = &rt.createObject("Root");
        arm = &rt.createObject("Arm", &rt.createObject("Shoulder", root));
        arm->transform().localPosition = {0, 5, 0};
        anim = &root->addComponent<Animation>();
        anim->playAutomatically = false;
    }

    // Turns "Shoulder/Arm" about y from `from` to `to` degrees over a second.
    AnimationClipRef swing(const char* name, float from, float to, bool loop) {
        AnimationClipRef clip = makeAnimationClip(name, 1, loop);
        // A curve holds its path, then rotation keys, then position keys, each key a time and a
        // value. The empty last list leaves the position to whatever the arm already has.
        clip->curves.push_back({"Shoulder/Arm", {{0, {0, from, 0}}, {1, {0, to, 0}}}, {}});
        anim->addClip(clip);
        return clip;
    }
    // Folds the angle into a signed one, so a turn to -30 reads as -30 and not as 330.
    float armYaw() const { return mathf::deltaAngle(0, arm->transform().localEulerAngles().y); }
    // Frames of 0.1 s.
    void advance(int frames) { step(frames, 0.1); }
};

TEST_F(AnimationCurves, ACurveMovesTheChildLinearlyBetweenKeys) {
    AnimationClipRef clip = makeAnimationClip("lift", 2, false);
    // Rotation and position have keys at different times. At 0.5 s the yaw is 80 * 0.5 / 2 = 20
    // and y is half way from 1 to 3; at 1.5 s z is half way from 0 to 4.
    clip->curves.push_back({"Shoulder/Arm", {{0, {0, 0, 0}}, {2, {0, 80, 0}}}, {{0, {0, 1, 0}}, {1, {0, 3, 0}}, {2, {0, 3, 4}}}});
    anim->addClip(clip);
    anim->play("lift");
    advance(5);  // 0.5 s
    EXPECT_NEAR(armYaw(), 20, 1e-3);
    EXPECT_NEAR(arm->transform().localPosition.y, 2, 1e-4);
    advance(10);  // 1.5 s
    EXPECT_NEAR(arm->transform().localPosition.z, 2, 1e-4);
    advance(20);  // long past the end: the last key holds
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_NEAR(armYaw(), 80, 1e-3);
    EXPECT_NEAR(arm->transform().localPosition.z, 4, 1e-4);
}

TEST_F(AnimationCurves, ALoopWrapsFromTheLastKeyBackToTheFirst) {
    AnimationClipRef clip = makeAnimationClip("sway", 1, true);
    // Keys up to 0.5 s: the rest of the round runs from the last key back to the first.
    clip->curves.push_back({"Shoulder/Arm", {{0, {0, 0, 0}}, {0.5f, {0, 40, 0}}}, {}});
    anim->addClip(clip);
    anim->play("sway");
    advance(7);  // 0.7 s: 40 towards 0 at 1.0
    EXPECT_NEAR(armYaw(), 40 - 40 * 0.2f / 0.5f, 1e-3);
    advance(5);  // 1.2 s: round two
    // 0.2 s into the second round, between the two keys again: 40 * 0.2 / 0.5 = 16.
    EXPECT_NEAR(armYaw(), 16, 1e-3);
}

TEST_F(AnimationCurves, ACrossFadeBlendsThePosesByTheirWeights) {
    swing("left", -30, -30, true);
    swing("right", 50, 50, true);
    anim->play("left");
    advance(1);
    EXPECT_NEAR(armYaw(), -30, 1e-3);
    anim->crossFade("right", 1.0f);
    advance(5);  // half way: weights 0.5 and 0.5
    EXPECT_NEAR(anim->state("right")->weight, 0.5f, 1e-4);
    // -30 * 0.5 + 50 * 0.5 = 10.
    EXPECT_NEAR(armYaw(), 10, 1e-2);
    // Eleven frames in all, one more than the fade needs, since sums of 0.1 are not exact in
    // binary.
    advance(6);
    EXPECT_FALSE(anim->isPlaying("left"));
    EXPECT_NEAR(armYaw(), 50, 1e-3);
}

TEST_F(AnimationCurves, AFadeInFromNothingStartsFromTheRestPose) {
    swing("right", 60, 60, true);
    arm->transform().setLocalEulerAngles({0, 0, 0});
    anim->crossFade("right", 1.0f);
    advance(5);
    // Only half the weight is taken by the clip; the rest pose at 0 fills the other half, giving
    // 30.
    EXPECT_NEAR(armYaw(), 30, 1e-2);
    EXPECT_EQ(arm->transform().localPosition, (Vec3{0, 5, 0}));  // no position curve: left alone
}

TEST_F(AnimationCurves, AMissingPathIsSkippedWithOneLogLine) {
    AnimationClipRef clip = swing("reach", 0, 90, true);
    // The clip is shared, so this reaches the player although the clip was added before. The bad
    // curve goes in front, so giving up at the first missing path would leave the arm still.
    clip->curves.insert(clip->curves.begin(), TransformCurve{"Shoulder/Hand", {{0, {10, 0, 0}}}, {}});
    anim->play("reach");
    advance(25);
    int lines = 0;
    for (const std::string& line : rt.log().recent())
        if (line.find("Shoulder/Hand") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    EXPECT_NEAR(armYaw(), 45, 1e-2);  // 2.5 s into a 1 s loop: the good curve still runs
}

TEST_F(AnimationCurves, ACopyAnimatesItsOwnChildrenAndLeavesTheOriginal) {
    GameObject& original = rt.createTemplate("Animal");
    GameObject& leg = rt.createTemplate("Leg", &original);
    Animation& a = original.addComponent<Animation>();
    AnimationClipRef clip = makeAnimationClip("walk", 1, true);
    clip->curves.push_back({"Leg", {{0, {20, 0, 0}}}, {}});
    a.addClip(clip);
    a.defaultClip = "walk";
    GameObject& first = rt.instantiate(original, {0, 0, 0}, Quat::identity());
    advance(2);
    // Copied from a copy that is already playing: the second must find its own Leg and not keep
    // driving the first one's.
    GameObject& second = rt.instantiate(first, {5, 0, 0}, Quat::identity());
    advance(2);
    for (GameObject* copy : {&first, &second})
        EXPECT_NEAR(copy->transform().find("Leg")->transform().localEulerAngles().x, 20, 1e-3) << copy->name();
    EXPECT_EQ(leg.transform().localRotation, Quat::identity());
}

}  // namespace
}  // namespace orrin
