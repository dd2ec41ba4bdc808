/*
 * Checks clip playback through the engine's own frame stepping: a fixture builds one object with
 * an Animation holding a 0.5 s "Open" and a 1 s "Spin", advances frames by chosen amounts, and
 * reads back state times, sent messages, logged warnings or the object's position. Two small
 * behaviours receive clip events: one records the calls, the other starts states on other
 * components while the frame's pass is still running. Further tests load clips from data, and a
 * pair without the fixture parses and samples position curves directly. Expected times are sums of
 * the steps since a state last started or rewound, so inserting a step shifts the numbers after
 * it.
 */
#include "engine/animation/Animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/FieldsJson.h"
#include "testing/EngineFixture.h"

namespace engine {
namespace {

// Records received events as text, so a test can compare number, order and argument in one vector
// comparison.
class AnimationTestListener : public Behaviour {
public:
    std::vector<std::string> calls;
    // Hundredths as an integer keep float formatting out of the expected strings: 0.25 * 100 gives
    // "OnMark 25".
    void OnMark(float at) { calls.push_back("OnMark " + std::to_string(static_cast<int>(at * 100.0f))); }
    const MessageTable& Messages() const override {
        // Built on the first call and shared by the instances of this class; the entry ties the
        // name used in clip events to the method.
        static const MessageTable table({Message("OnMark", &AnimationTestListener::OnMark)});
        return table;
    }
};

// Starts the "Spin" state of other components from a clip event, mid-pass.
class AnimationTestStarter : public Behaviour {
public:
    std::vector<Animation*> targets;
    void OnMark(float) {
        // Sets the flag directly instead of calling Play, so the flag itself has to bring the
        // component back into the pass. GetState's result is dereferenced unchecked: a target must
        // already have a "Spin" clip.
        for (Animation* a : targets) a->GetState("Spin")->enabled = true;
    }
    const MessageTable& Messages() const override {
        static const MessageTable table({Message("OnMark", &AnimationTestStarter::OnMark)});
        return table;
    }
};

// The wrap mode set here decides how the clip repeats, apart from the constructor's last argument:
// "Spin" passes false there and still loops.
std::shared_ptr<AnimationClip> Clip(const char* name, float length, WrapMode mode) {
    auto c = std::make_shared<AnimationClip>(name, length, false);
    c->wrapMode = mode;
    return c;
}

class AnimationTest : public EngineFixture {
protected:
    // The listener sits on the same object as the Animation because clip events are delivered to
    // that object's components.
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* go = CreateObject("Legacy");
        listener = go->AddComponent<AnimationTestListener>();
        anim = go->AddComponent<Animation>();
        anim->AddClip(Clip("Open", 0.5f, WrapMode::Once));
        anim->AddClip(Clip("Spin", 1.0f, WrapMode::Loop));
        // Makes "Open" the clip that Play() without a name starts.
        anim->SetClip(anim->GetState("Open")->clip());
    }
    Animation* anim = nullptr;
    AnimationTestListener* listener = nullptr;
};

TEST_F(AnimationTest, PlaysTheDefaultClipOnceThenStopsAndRewinds) {
    ASSERT_TRUE(anim->Play());
    EXPECT_TRUE(anim->IsPlaying("Open"));
    EXPECT_TRUE(anim->isPlaying());
    Step(0.2);
    AnimationState* open = anim->GetState("Open");
    EXPECT_NEAR(open->time, 0.2f, 1e-6f);
    // Normalized time is time over length: 0.2 / 0.5 = 0.4.
    EXPECT_NEAR(open->normalizedTime(), 0.4f, 1e-6f);
    EXPECT_FLOAT_EQ(open->length(), 0.5f);
    // 0.2 + 0.3 lands on the 0.5 s length, which already counts as the end: Once stops the state
    // and puts its time back to 0.
    Step(0.3);
    EXPECT_FALSE(anim->IsPlaying("Open"));
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(open->time, 0.0f);
}

TEST_F(AnimationTest, PlayStopsTheOthersWithoutRewindingItsOwnState) {
    anim->Play("Spin");
    Step(0.25);
    anim->Play("Spin");  // already playing: keeps its time
    EXPECT_NEAR(anim->GetState("Spin")->time, 0.25f, 1e-6f);
    // Starting another clip stops "Spin" and rewinds it from 0.25 to 0, unlike the repeated Play
    // above.
    anim->Play("Open");
    EXPECT_FALSE(anim->IsPlaying("Spin"));
    EXPECT_FLOAT_EQ(anim->GetState("Spin")->time, 0.0f);
    // An unknown name returns false with a warning and must leave the current playback alone, so
    // "Open" is still playing afterwards.
    EXPECT_FALSE(anim->Play("Missing"));
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "no state 'Missing'"));
    EXPECT_TRUE(anim->IsPlaying("Open"));
}

TEST_F(AnimationTest, LoopsKeepCountingAndSpeedAndWrapModesApply) {
    AnimationState* spin = anim->GetState("Spin");
    spin->speed = 2.0f;
    anim->Play("Spin");
    // Six frames of 0.25 s at speed 2 add up to 3.0. A looping state's time is not folded back
    // into the clip's length, so with a length of 1 the normalized time is 3.0 too.
    StepFrames(6, 0.25);
    EXPECT_TRUE(anim->IsPlaying("Spin"));
    EXPECT_NEAR(spin->time, 3.0f, 1e-6f);
    EXPECT_NEAR(spin->normalizedTime(), 3.0f, 1e-6f);

    // A component-wide mode for states left at Default; ClampForever holds on.
    anim->Stop();
    // The mode is looked up in the order state, clip, component, and Once when all three are
    // Default. The checks below remove one source at a time.
    anim->wrapMode = WrapMode::ClampForever;
    AnimationState* open = anim->GetState("Open");
    open->wrapMode = WrapMode::Default;
    EXPECT_EQ(open->effectiveWrapMode(), WrapMode::Once);  // the clip's own mode wins over Default...
    auto plain = std::make_shared<AnimationClip>("Plain", 0.5f, false);
    plain->wrapMode = WrapMode::Default;
    anim->AddClip(plain);
    EXPECT_EQ(anim->GetState("Plain")->effectiveWrapMode(), WrapMode::ClampForever);  // ...not over the component's
    anim->wrapMode = WrapMode::Default;
    EXPECT_EQ(anim->GetState("Plain")->effectiveWrapMode(), WrapMode::Once);
    // The state's own mode overrides the clip's Once.
    open->wrapMode = WrapMode::ClampForever;
    anim->Play("Open");
    Step(2.0 / 3.0);  // past its end (maximumDeltaTime caps each frame at 1/3 s)
    // A single capped frame gives 1/3 s, short of the 0.5 s length, so a second is needed: 2/3 s
    // in total is a normalized time of about 1.33.
    Step(1.0 / 3.0);
    EXPECT_TRUE(anim->IsPlaying("Open"));
    EXPECT_GT(open->normalizedTime(), 1.0f);
}

TEST_F(AnimationTest, StopRewindSampleAndEnabled) {
    anim->Play("Spin");
    Step(0.3);
    // Rewind only resets the time; the state goes on playing, so the next 0.2 s step ends at 0.2,
    // not 0.5.
    anim->Rewind();
    EXPECT_TRUE(anim->IsPlaying("Spin"));
    EXPECT_FLOAT_EQ(anim->GetState("Spin")->time, 0.0f);
    Step(0.2);
    // Sample takes the pose at the present time without advancing it, and lastSample lists the
    // states that took part.
    anim->Sample();
    ASSERT_EQ(anim->lastSample().size(), 1u);
    EXPECT_EQ(anim->lastSample()[0].name, "Spin");
    EXPECT_NEAR(anim->lastSample()[0].time, 0.2f, 1e-6f);

    // A disabled component keeps its states and their times but is not stepped: "Spin" stays at
    // 0.2.
    anim->SetEnabled(false);
    Step(0.2);
    EXPECT_NEAR(anim->GetState("Spin")->time, 0.2f, 1e-6f);
    anim->SetEnabled(true);

    // Sampling a stopped state at a chosen time takes that pose without playing.
    anim->Stop();
    AnimationState* open = anim->GetState("Open");
    open->enabled = true;
    open->time = 0.0f;
    anim->Sample();
    // Cleared before another frame runs, so the state never advances. The recorded sample remains
    // readable afterwards.
    open->enabled = false;
    ASSERT_EQ(anim->lastSample().size(), 1u);
    EXPECT_EQ(anim->lastSample()[0].name, "Open");
    EXPECT_FALSE(anim->isPlaying());

    anim->Stop("Spin");
    // Removing a clip takes its state with it: GetState then gives null and only "Open" is
    // counted.
    anim->RemoveClip("Spin");
    EXPECT_EQ(anim->GetClipCount(), 1);
    EXPECT_EQ(anim->GetState("Spin"), nullptr);
}

TEST_F(AnimationTest, ClipEventsAreSentAsPlaybackPassesThem) {
    auto marked = std::make_shared<AnimationClip>("Marked", 1.0f, true);
    // The first 0.25 is when the event fires, the later one the float argument it carries. The
    // argument kind selects which of the three stored values is sent.
    marked->events.push_back(AnimationEvent{0.25f, "OnMark", AnimationEvent::Argument::Float, 0, 0.25f, ""});
    anim->AddClip(marked);
    anim->Play("Marked");
    // Fifteen steps of 0.1 s reach 1.5 s, so the mark is crossed once in each loop: two calls,
    // with none lost at the wrap and none repeated.
    StepFrames(15, 0.1);  // passes 0.25 and 1.25
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"OnMark 25", "OnMark 25"}));
}

// Covers three ways of starting after idle frames: setting the flag, Play with a name and Play
// without one.
TEST_F(AnimationTest, AStateStartedAfterIdleFramesIsSteppedAgain) {
    // Idle frames let the component go from the frame's pass; each way of
    // starting a state must bring it back.
    Step(0.1);
    anim->GetState("Spin")->enabled = true;
    Step(0.2);
    EXPECT_NEAR(anim->GetState("Spin")->time, 0.2f, 1e-6f);
    anim->Stop();
    Step(0.1);
    ASSERT_TRUE(anim->Play("Open"));
    Step(0.1);
    EXPECT_NEAR(anim->GetState("Open")->time, 0.1f, 1e-6f);
    // 0.1 + 2 * 0.2 reaches the 0.5 s end. The state is rewound there, so the later Play() counts
    // from 0 and reads 0.1 after one step.
    StepFrames(2, 0.2);  // Once: ends and stops
    EXPECT_FALSE(anim->isPlaying());
    Step(0.1);
    ASSERT_TRUE(anim->Play());
    Step(0.1);
    EXPECT_NEAR(anim->GetState("Open")->time, 0.1f, 1e-6f);

    // A copied flag keeps its owner: copying into a state of another
    // component starts that one.
    GameObject* other = CreateObject("Other");
    auto* copy = other->AddComponent<Animation>();
    copy->AddClip(Clip("Spin", 1.0f, WrapMode::Loop));
    // Gives the new component an idle frame, so it has left the pass before the flag is copied.
    Step(0.1);
    // Only the value is taken over. "Open" keeps running through both steps, 0.1 + 0.1 + 0.1 =
    // 0.3, while the copy begins at 0 and reaches 0.1.
    copy->GetState("Spin")->enabled = anim->GetState("Open")->enabled;
    Step(0.1);
    EXPECT_NEAR(copy->GetState("Spin")->time, 0.1f, 1e-6f);
    EXPECT_NEAR(anim->GetState("Open")->time, 0.3f, 1e-6f);
}

// The order of creation matters here, because the pass visits components in that order: before,
// source, after.
TEST_F(AnimationTest, AStateStartedMidPassIsSteppedWhenItsComponentComesLater) {
    // Made before the starter and after it, both idle.
    auto makeIdle = [&](const char* name) {
        auto* a = CreateObject(name)->AddComponent<Animation>();
        a->AddClip(Clip("Spin", 1.0f, WrapMode::Loop));
        return a;
    };
    Animation* before = makeIdle("Before");
    GameObject* go = CreateObject("Starter");
    auto* starter = go->AddComponent<AnimationTestStarter>();
    // Shares the starter's object, so the event of its clip reaches the starter's OnMark.
    auto* source = go->AddComponent<Animation>();
    Animation* after = makeIdle("After");
    starter->targets = {before, after};
    auto marked = std::make_shared<AnimationClip>("Marked", 1.0f, true);
    marked->events.push_back(AnimationEvent{0.25f, "OnMark", AnimationEvent::Argument::Float, 0, 0.25f, ""});
    source->AddClip(marked);
    source->Play("Marked");
    // Stops short of the mark at 0.25 while the two idle components drop out of the pass.
    Step(0.2);
    Step(0.1);  // passes the mark
    // The pass had gone by the earlier one: it starts next frame.
    EXPECT_FLOAT_EQ(before->GetState("Spin")->time, 0.0f);
    // The later component is visited after the event in the same pass and gets the full 0.1 s step
    // at once, so it stays one step ahead of the earlier one.
    EXPECT_NEAR(after->GetState("Spin")->time, 0.1f, 1e-6f);
    Step(0.1);
    EXPECT_NEAR(before->GetState("Spin")->time, 0.1f, 1e-6f);
    EXPECT_NEAR(after->GetState("Spin")->time, 0.2f, 1e-6f);
}

TEST_F(AnimationTest, DataNamesClipAssetsAndTheDefaultPlaysOnEnable) {
    GameObject* go = CreateObject("Scroller");
    // Deactivated before the component is added, so Awake and OnEnable wait until the data has
    // been read.
    go->SetActive(false);
    auto* a = go->AddComponent<Animation>();
    // The inner braces around one string make a JSON array of one name, while the outer pairs make
    // an object.
    nlohmann::json data = {{"clip", "SpriteScroller"}, {"clips", {"SpriteScroller"}}, {"playAutomatically", true}};
    JsonFieldReader reader(data, "scene.json");
    ASSERT_TRUE(reader.Read(*a));
    go->SetActive(true);  // Awake loads the clips, OnEnable plays the default
    ASSERT_NE(a->clip(), nullptr);
    // The clip is named both as the default and in the list, yet is added once.
    EXPECT_EQ(a->GetClipCount(), 1);
    EXPECT_FLOAT_EQ(a->clip()->length, 2.0f);
    EXPECT_TRUE(a->IsPlaying("SpriteScroller"));
    EXPECT_EQ(a->GetState("SpriteScroller")->effectiveWrapMode(), WrapMode::Loop);

    EXPECT_EQ(AnimationClip::Load("../Popup"), nullptr);
    EXPECT_EQ(AnimationClip::Load("NoSuchClip"), nullptr);
    EXPECT_EQ(log().Count(LogLevel::Error, "NoSuchClip"), 1u);
    EXPECT_EQ(AnimationClip::Load("NoSuchClip"), nullptr);  // reported once
    EXPECT_EQ(log().Count(LogLevel::Error, "NoSuchClip"), 1u);
}

// A button shown only later, or a notice hidden until its first points, is
// played while its object has never been active: its clips are there anyway.
TEST_F(AnimationTest, TheClipsDataNamesPlayBeforeTheObjectWasEverActive) {
    // Both overloads are tried on a new object each, since the first Play already makes the clips
    // available on its object.
    for (const bool byName : {true, false}) {
        SCOPED_TRACE(byName ? "Play(name)" : "Play()");
        GameObject* go = CreateObject("Hidden");
        go->SetActive(false);
        auto* a = go->AddComponent<Animation>();
        nlohmann::json data = {{"clip", "SpriteScroller"}, {"clips", {"SpriteScroller"}}, {"playAutomatically", false}};
        JsonFieldReader reader(data, "template.json");
        ASSERT_TRUE(reader.Read(*a));
        EXPECT_TRUE(byName ? a->Play("SpriteScroller") : a->Play());
        EXPECT_TRUE(a->IsPlaying("SpriteScroller"));
        EXPECT_EQ(a->GetClipCount(), 1);
        go->SetActive(true);  // Awake adds nothing twice
        EXPECT_EQ(a->GetClipCount(), 1);
    }
    // Checked after both rounds: neither overload may have warned about a state it could not find.
    EXPECT_EQ(log().Count(LogLevel::Warning, "Animation.Play"), 0u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A square path: right, up, left, over one second.
std::shared_ptr<AnimationClip> SquareClip(bool loop) {
    // The last leg lasts 0.5 s, twice as long as the others, and ends at (0, 1, 0) rather than at
    // the start, so a loop jumps back to the origin.
    return AnimationClip::FromJson(nlohmann::json::parse(R"({
        "name": "Square", "length": 1, "loop": )" + std::string(loop ? "true" : "false") + R"(,
        "localPosition": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.25, "value": [1, 0, 0]},
                          {"time": 0.5, "value": [1, 1, 0]}, {"time": 1, "value": [0, 1, 0]}]})"),
                                   "test");
}

TEST(AnimationClipPositionTest, SamplesLinearlyBetweenKeysAndHoldsPastTheEnds) {
    const auto clip = SquareClip(false);
    ASSERT_TRUE(clip->hasPositionCurve());
    struct Case {
        float time;
        Vector3 expected;
    };
    // 0.125 is halfway to the key at 0.25 and gives x = 0.5; 0.75 is halfway between the keys at
    // 0.5 and 1. The times -1 and 2 lie outside the keys and hold the first and last value.
    const Case cases[] = {{-1.0f, {0, 0, 0}}, {0.0f, {0, 0, 0}},   {0.125f, {0.5f, 0, 0}}, {0.25f, {1, 0, 0}},
                          {0.75f, {0.5f, 1, 0}}, {1.0f, {0, 1, 0}}, {2.0f, {0, 1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        const Vector3 at = clip->SamplePosition(c.time);
        EXPECT_NEAR((at - c.expected).magnitude(), 0.0f, 1e-6f);
    }
    EXPECT_FALSE(AnimationClip("Still", 1, false).hasPositionCurve());
}

TEST(AnimationClipPositionTest, RefusesMalformedPositionKeys) {
    // Each entry stands in for the "localPosition" value of a clip of length 1 and breaks one
    // rule. The last is an object where a list is required.
    const char* bad[] = {
        R"([{"time": 2, "value": [0, 0, 0]}])",                                    // past the clip's end
        R"([{"time": -0.1, "value": [0, 0, 0]}])",                                 // before its start
        R"([{"time": 0.5, "value": [0, 0, 0]}, {"time": 0.5, "value": [1, 0, 0]}])",  // times must increase
        R"([{"time": 0, "value": [0, 0]}])",                                       // two numbers
        R"([{"time": 0, "value": [0, "up", 0]}])",
        R"([{"time": 0}])",
        R"([{"time": 0, "value": [0, 0, 0], "tangent": 1}])",
        R"({"time": 0})",
    };
    for (const char* keys : bad) {
        SCOPED_TRACE(keys);
        // Parsed outside EXPECT_THROW: the entries are well-formed JSON, so the expected error has
        // to come from FromJson.
        const auto j = nlohmann::json::parse(std::string(R"({"name": "Bad", "length": 1, "localPosition": )") + keys + "}");
        EXPECT_THROW(AnimationClip::FromJson(j, "test"), AnimationDataError);
    }
}

TEST_F(AnimationTest, APositionCurveMovesTheObjectAsItPlaysAndWhenSampled) {
    GameObject* parent = CreateObject("Rail");
    parent->transform()->SetPosition(Vector3{10, 0, 0});
    // With false the local position is kept instead of the world position, so the object starts at
    // the rail's origin.
    anim->transform()->SetParent(parent->transform(), false);
    anim->AddClip(SquareClip(true));
    anim->Play("Square");
    // At 0.25 the curve is at (1, 0, 0), which is (11, 0, 0) in the world because the parent
    // stands at x = 10.
    StepFrames(5, 0.25);  // 1.25 s: the loop wraps to a quarter
    EXPECT_NEAR((anim->transform()->localPosition() - Vector3{1, 0, 0}).magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR((anim->transform()->position() - Vector3{11, 0, 0}).magnitude(), 0.0f, 1e-5f) << "local to its parent";
    // Sampling at a chosen time places it at once, without a step.
    anim->GetState("Square")->SetNormalizedTime(0.75f);
    anim->Sample();
    EXPECT_NEAR((anim->transform()->localPosition() - Vector3{0.5f, 1, 0}).magnitude(), 0.0f, 1e-5f);
    // A clip without a curve leaves the object where it is.
    anim->Play("Spin");
    Step(0.25);
    EXPECT_NEAR((anim->transform()->localPosition() - Vector3{0.5f, 1, 0}).magnitude(), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
