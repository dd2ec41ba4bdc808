#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/animation/AnimationClip.h"

namespace engine {

class Animation;

// Whether a state plays. Reads and assigns as a bool; switching it on tells
// the owning component it has work, since only components with a playing
// state are stepped each frame.
class AnimationPlayFlag {
public:
    AnimationPlayFlag() = default;
    AnimationPlayFlag(const AnimationPlayFlag&) = default;
    operator bool() const { return on_; }
    AnimationPlayFlag& operator=(bool on);
    // Copies the value only: the owner stays.
    AnimationPlayFlag& operator=(const AnimationPlayFlag& other) { return *this = other.on_; }

private:
    friend class Animation;
    friend class AnimationState;
    bool on_ = false;
    Animation* owner_ = nullptr;
};

// One named clip of a legacy Animation and how far it has played.
class AnimationState {
public:
    const std::string& name() const { return name_; }
    const AnimationClipPtr& clip() const { return clip_; }

    // Playing; setting it starts or pauses the state without rewinding.
    AnimationPlayFlag enabled;
    // Seconds; keeps growing while a Loop, PingPong or ClampForever state plays.
    float time = 0.0f;
    float speed = 1.0f;
    float weight = 1.0f;
    // Default: the clip's own mode.
    WrapMode wrapMode = WrapMode::Default;

    float length() const { return clip_ ? clip_->length : 0.0f; }
    float normalizedTime() const;
    void SetNormalizedTime(float value);
    // The mode in force: the state's own, else the clip's, else the component's, else Once.
    WrapMode effectiveWrapMode() const;

private:
    friend class Animation;
    std::string name_;
    AnimationClipPtr clip_;
    bool fresh_ = true;  // the next step counts events at the current time
};

// Legacy clip playback: named clips, one default clip, no state machine.
// Active and enabled components advance in the AfterUpdate phase by
// Time::deltaTime; clip events are sent to the object's components (no
// receiver required) as playback passes them.
//
// Fields: "clip" (default clip name), "clips" (clip names), both loaded from
// data/animators/clips/; "playAutomatically" (the default clip starts each time
// the component is enabled); "wrapMode" (for states whose state and clip both
// say Default).
class Animation : public Behaviour {
public:
    struct SampledState {
        std::string name;
        float time = 0.0f;
    };

    Animation();
    ~Animation() override;

    // The default clip (added as a state when missing).
    const AnimationClipPtr& clip() const { return defaultClip_; }
    void SetClip(AnimationClipPtr clip);
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Default;

    // Adds (or replaces) the state `name` playing `clip`; the clip's name when empty.
    void AddClip(AnimationClipPtr clip, std::string name = {});
    void RemoveClip(std::string_view name);
    int32_t GetClipCount() const { return static_cast<int32_t>(states_.size()); }
    // Null when there is no such state.
    AnimationState* GetState(std::string_view name);
    const AnimationState* GetState(std::string_view name) const;
    AnimationState* operator[](std::string_view name) { return GetState(name); }
    const std::vector<std::unique_ptr<AnimationState>>& states() const { return states_; }

    // Plays the state (the default clip's without a name) and stops every other
    // one. A state already playing is not rewound. False when there is none.
    bool Play();
    bool Play(std::string_view name);
    // Stopping rewinds.
    void Stop();
    void Stop(std::string_view name);
    void Rewind();
    void Rewind(std::string_view name);
    // Takes the pose of the playing states at their current times now, without
    // advancing; the headless engine keeps what was sampled in lastSample().
    // A clip with a position curve moves this object's local position, as
    // each step of playback does.
    void Sample();
    const std::vector<SampledState>& lastSample() const { return lastSample_; }

    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;

    // Advances every playing state by dt seconds (times its speed).
    void Advance(float dt);

    void Awake() override;
    void OnEnable() override;
    void Fields(FieldVisitor& v) override;

private:
    friend class AnimationPlayFlag;
    static void UpdateAll();
    static void EnsureSystem();
    // Lists the component for the frame's pass (a state started playing).
    void Wake();
    // The first playing state whose clip has a position curve places the object.
    void ApplyPose();

    std::vector<std::unique_ptr<AnimationState>> states_;
    AnimationClipPtr defaultClip_;
    std::string defaultClipName_;        // from data
    std::vector<std::string> clipNames_; // from data
    std::vector<SampledState> lastSample_;
    uint64_t liveOrder_ = 0;  // place in the engine's list of playing animations
};

}  // namespace engine
