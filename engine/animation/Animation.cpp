/*
 * Plays animation clips on a component, one named state per clip, each with its own time, speed
 * and enabled flag. Switching a flag on puts the component in a shared live list; UpdateAll
 * advances the listed components and drops those with no enabled state. Advance moves the times,
 * gathers the clip events that were crossed, sets the position and only then sends the events as
 * messages. The fresh_ mark tells the next step to count an event lying exactly at the start time,
 * so code that jumps to a new time sets it as well.
 */
#include "engine/animation/Animation.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/AnimationTiming.h"
#include "engine/animation/LiveList.h"
#include "engine/math/Mathf.h"
#include "engine/Transform.h"

namespace engine {

ENGINE_REGISTER_TYPE(engine::Animation, engine::Behaviour);
ENGINE_REGISTER_ENUM(engine::WrapMode, Default, Once, Clamp, Loop, PingPong, ClampForever);

using animation_timing::CrossesOnce;
using animation_timing::CrossesRepeating;

namespace {

animation_detail::LiveList<Animation>& Animations() { return animation_detail::LiveList<Animation>::Of(); }

// Returns null when no state has the name. States are held by unique_ptr, so the pointer survives
// later additions but not the removal of that state.
AnimationState* FindState(const std::vector<std::unique_ptr<AnimationState>>& states, std::string_view name) {
    for (const auto& s : states) {
        if (s->name() == name) return s.get();
    }
    return nullptr;
}

// Clips named in data are loaded once every field is set, and at the latest
// when first played or looked up: a component whose object has never been
// active has not run Awake, yet it is played.
void LoadNamedClips(Animation& animation, const std::vector<std::string>& names, const std::string& defaultName) {
    for (const std::string& name : names) {
        // Names that already have a state are skipped, which makes repeated calls harmless to
        // running states. A clip that failed to load is tried again on the next call.
        if (FindState(animation.states(), name) == nullptr) {
            if (auto c = AnimationClip::Load(name)) animation.AddClip(c);
        }
    }
    if (!defaultName.empty() && !animation.clip()) {
        if (auto c = AnimationClip::Load(defaultName)) animation.SetClip(c);
    }
}

// Keeps its own clip pointer and an index instead of a pointer into the state, because a handler
// may remove the state or swap its clip before this event is sent.
struct PendingEvent {
    AnimationClipPtr clip;
    size_t index;
};

}  // namespace

// ---- AnimationState ----

float AnimationState::normalizedTime() const {
    // The time is not wrapped here: a looping 2 s clip at time 5 gives 2.5. A clip without length
    // gives 0 instead of dividing by zero.
    const float len = length();
    return len > 0.0f ? time / len : 0.0f;
}

void AnimationState::SetNormalizedTime(float value) {
    time = value * length();
    fresh_ = true;
}

// The first setting that is not Default wins: state, then clip, then component, then Once. The
// component is reached through the owner stored in the play flag, which is null for a state that
// AddClip did not make.
WrapMode AnimationState::effectiveWrapMode() const {
    if (wrapMode != WrapMode::Default) return wrapMode;
    if (clip_ && clip_->wrapMode != WrapMode::Default) return clip_->wrapMode;
    if (enabled.owner_ != nullptr && enabled.owner_->wrapMode != WrapMode::Default) return enabled.owner_->wrapMode;
    return WrapMode::Once;
}

// Only a change from off to on wakes the component. Switching off leaves it listed until UpdateAll
// finds nothing playing.
AnimationPlayFlag& AnimationPlayFlag::operator=(bool on) {
    const bool started = on && !on_;
    on_ = on;
    if (started && owner_ != nullptr) owner_->Wake();
    return *this;
}

// ---- Animation ----

Animation::Animation() : liveOrder_(Animations().NextOrder()) {}

Animation::~Animation() { Animations().Remove(this, liveOrder_); }

// The order number is taken once at construction, so a component that left the list returns with
// the same number.
void Animation::Wake() { Animations().Add(this, liveOrder_); }

void Animation::EnsureSystem() { Animations().EnsureSystem(&Animation::UpdateAll); }

void Animation::UpdateAll() {
    // Most components stand idle most of the time: one without a playing
    // state leaves the list until a state starts again.
    Animations().StepAll([](Animation& a) { a.Advance(Time::deltaTime()); },
                         [](const Animation& a) { return a.isPlaying(); });
}

// Data fills in clip names only; the clips themselves are fetched by LoadNamedClips.
void Animation::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("clip", defaultClipName_);
    v.Field("clips", clipNames_);
    v.Field("playAutomatically", playAutomatically);
    v.Field("wrapMode", wrapMode);
}

void Animation::Awake() {
    EnsureSystem();
    LoadNamedClips(*this, clipNames_, defaultClipName_);
}

// Play does not rewind a state that is still enabled, so enabling the component again lets it
// carry on from its time.
void Animation::OnEnable() {
    if (playAutomatically && defaultClip_) {
        Play();
    }
}

void Animation::SetClip(AnimationClipPtr clip) {
    defaultClip_ = std::move(clip);
    if (defaultClip_) {
        defaultClipName_ = defaultClip_->name;
        // Play() starts the default clip through its name, so a state of that name has to exist.
        if (FindState(states_, defaultClip_->name) == nullptr) {
            AddClip(defaultClip_);
        }
    }
}

void Animation::AddClip(AnimationClipPtr clip, std::string name) {
    if (!clip) {
        Debug::LogWarning("Animation.AddClip: no clip given");
        return;
    }
    if (name.empty()) {
        name = clip->name;
    }
    // Only the clip is swapped; time, speed and enabled flag stay, and pointers to the state
    // remain valid.
    if (AnimationState* existing = FindState(states_, name)) {
        existing->clip_ = std::move(clip);
        return;
    }
    auto state = std::make_unique<AnimationState>();
    state->name_ = std::move(name);
    state->clip_ = std::move(clip);
    // Without the owner, switching the flag on could not wake the component, and the component's
    // wrap mode would be ignored.
    state->enabled.owner_ = this;
    states_.push_back(std::move(state));
}

// Destroys the state, so a pointer obtained earlier from GetState must not be used afterwards.
void Animation::RemoveClip(std::string_view name) {
    states_.erase(std::remove_if(states_.begin(), states_.end(), [&](const auto& s) { return s->name() == name; }),
                  states_.end());
}

AnimationState* Animation::GetState(std::string_view name) {
    LoadNamedClips(*this, clipNames_, defaultClipName_);
    return FindState(states_, name);
}

// Being const, this one cannot load named clips and finds only states that exist already. That is
// enough for IsPlaying, as a state not yet made cannot be playing.
const AnimationState* Animation::GetState(std::string_view name) const {
    for (const auto& s : states_) {
        if (s->name() == name) return s.get();
    }
    return nullptr;
}

bool Animation::Play() {
    LoadNamedClips(*this, clipNames_, defaultClipName_);
    if (!defaultClip_) {
        Debug::LogWarning("Animation.Play: no default clip on '" + (gameObject() ? gameObject()->name() : name()) + "'");
        return false;
    }
    return Play(defaultClip_->name);
}

bool Animation::Play(std::string_view name) {
    AnimationState* target = GetState(name);
    if (target == nullptr) {
        Debug::LogWarning("Animation.Play: no state '" + std::string(name) + "' on '" +
                          (gameObject() ? gameObject()->name() : this->name()) + "'");
        return false;
    }
    for (const auto& s : states_) {
        // Only states that were running are rewound; one that was already disabled keeps its time.
        if (s.get() != target && s->enabled) {
            s->enabled = false;
            s->time = 0.0f;
            s->fresh_ = true;
        }
    }
    // A running target is left alone, so calling Play every frame does not restart it. A disabled
    // one resumes from its stored time, and the assignment wakes the component.
    if (!target->enabled) {
        target->enabled = true;
        target->fresh_ = true;
    }
    return true;
}

void Animation::Stop() {
    for (const auto& s : states_) {
        s->enabled = false;
        s->time = 0.0f;
        s->fresh_ = true;
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = GetState(name)) {
        s->enabled = false;
        s->time = 0.0f;
        s->fresh_ = true;
    }
}

// Enabled flags are untouched: a playing state goes on from zero and can send an event at time 0
// again.
void Animation::Rewind() {
    for (const auto& s : states_) {
        s->time = 0.0f;
        s->fresh_ = true;
    }
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* s = GetState(name)) {
        s->time = 0.0f;
        s->fresh_ = true;
    }
}

// Notes the name and time of every enabled state, then poses the object. No time passes and no
// events are sent.
void Animation::Sample() {
    lastSample_.clear();
    for (const auto& s : states_) {
        if (s->enabled) lastSample_.push_back({s->name(), s->time});
    }
    ApplyPose();
}

void Animation::ApplyPose() {
    for (const auto& s : states_) {
        // The first enabled state with a position curve sets the position and ends the search;
        // states are not blended, so their order in the list matters.
        if (!s->enabled || !s->clip_ || !s->clip_->hasPositionCurve()) continue;
        const float len = s->clip_->length;
        float t = s->time;
        switch (s->effectiveWrapMode()) {
            // Wrapping affects only the sampled time, while the state's own time runs on. With a 2
            // s clip, Loop samples time 5 at 1, and PingPong samples time 3 at 1 on the way back.
            case WrapMode::Loop: t = len > 0.0f ? Mathf::Repeat(t, len) : 0.0f; break;
            case WrapMode::PingPong: t = len > 0.0f ? Mathf::PingPong(t, len) : 0.0f; break;
            default: t = std::clamp(t, 0.0f, len); break;
        }
        transform()->SetLocalPosition(s->clip_->SamplePosition(t));
        return;
    }
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* s = GetState(name);
    return s != nullptr && s->enabled;
}

void Animation::Advance(float dt) {
    // A NaN or infinity added to a state's time would stay there through all later steps.
    if (!std::isfinite(dt)) {
        return;
    }
    std::vector<PendingEvent> events;
    for (const auto& s : states_) {
        if (!s->enabled) continue;
        AnimationState& state = *s;
        const double prev = state.time;
        // Read and cleared before the crossing tests, so an event exactly at the start time is
        // included in one step only, not again in the next.
        const bool inclusive = state.fresh_;
        state.fresh_ = false;
        state.time += dt * state.speed;
        const double now = state.time;
        const double len = state.length();
        const WrapMode mode = state.effectiveWrapMode();
        if (state.clip_) {
            const auto& clipEvents = state.clip_->events;
            for (size_t i = 0; i < clipEvents.size(); ++i) {
                const double t = clipEvents[i].time;
                bool hit = false;
                if (mode == WrapMode::Loop) {
                    hit = CrossesRepeating(t, len, prev, now, inclusive);
                } else if (mode == WrapMode::PingPong) {
                    // Forward at t, back again at 2L - t, every 2L.
                    hit = CrossesRepeating(t, 2.0 * len, prev, now, inclusive) ||
                          CrossesRepeating(2.0 * len - t, 2.0 * len, prev, now, false);
                } else {
                    hit = CrossesOnce(t, prev, now, inclusive);
                }
                // Sending waits until the loop is done, since a handler that adds or removes clips
                // would change states_ while it is being walked.
                if (hit) events.push_back({state.clip_, i});
            }
        }
        // Only Once ends by itself; the clamped modes stay enabled while their time runs past the
        // end. With negative speed the end is time zero, so a reversed state must first be given a
        // later time or it stops on its first step.
        if (mode == WrapMode::Once) {
            const bool ended = state.speed >= 0.0f ? animation_timing::Reached(now, len) : now <= animation_timing::kTolerance;
            if (ended) {
                state.enabled = false;
                state.time = 0.0f;
                state.fresh_ = true;
            }
        }
    }
    // Posing comes before the messages, so handlers see the new position.
    ApplyPose();
    if (events.empty()) {
        return;
    }
    // Handlers may change or destroy this component.
    const std::shared_ptr<detail::ObjectLife> alive = life();
    // Fetched while this component surely exists; the loop below must not read members once a
    // handler may have destroyed it.
    GameObject* go = gameObject();
    for (const PendingEvent& p : events) {
        // Tested before each message, so the remaining events are dropped as soon as a handler
        // destroys the component.
        if (!alive->alive || go == nullptr) return;
        const AnimationEvent& e = p.clip->events[p.index];
        MessageArg arg;
        switch (e.argument) {
            case AnimationEvent::Argument::Int: arg = e.intParameter; break;
            case AnimationEvent::Argument::Float: arg = e.floatParameter; break;
            case AnimationEvent::Argument::String: arg = e.stringParameter; break;
            case AnimationEvent::Argument::None: break;
        }
        go->SendMessage(e.functionName, arg, SendMessageOptions::DontRequireReceiver);
    }
}

}  // namespace engine
