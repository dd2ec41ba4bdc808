/*
 * Plays the layers of a bound controller: it moves state times forward, follows transitions and
 * appends notifications to the caller's list. Bind and Reset fill layers_ and values_, which run
 * parallel to the definition's layers and parameters. Play and CrossFade record a request on a
 * layer; Update applies it, advances the playing state or both sides of a blend, and then lets
 * FollowTransitions take what conditions and exit times allow. Parameter setters raise
 * valuesVersion_, which lets a layer skip its conditions until a value changes.
 */
#include "engine/animation/AnimatorStateMachine.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationTiming.h"
#include "engine/animation/AnimatorOverrideController.h"

namespace engine {

using animation_timing::CrossesOnce;
using animation_timing::CrossesRepeating;

void AnimatorStateMachine::Bind(std::shared_ptr<const RuntimeAnimatorController> controller) {
    controller_ = std::move(controller);
    // Comes before Reset, which builds the layers and values from the new controller's definition.
    RefreshDefinition();
    Reset();
}

void AnimatorStateMachine::RefreshDefinition() const {
    definitionGeneration_ = RuntimeAnimatorController::definitionGeneration();
    ++valuesVersion_;  // other transitions, other parameters
    definition_ = controller_ ? &controller_->definition() : nullptr;
    // True when the controller is its own definition, so no override level lies between a slot and
    // its clip.
    direct_ = definition_ != nullptr && static_cast<const RuntimeAnimatorController*>(definition_) == controller_.get();
}

// Needs a bound controller, as controller_ is dereferenced without a check.
const AnimationClip* AnimatorStateMachine::ClipPointerOf(int32_t slot) const { return ClipPointer(*controller_, slot); }

void AnimatorStateMachine::Reset() {
    layers_.clear();
    values_.clear();
    // Values return to their defaults, so conditions that failed before may hold now.
    ++valuesVersion_;
    const AnimatorController* def = definition();
    if (def == nullptr) {
        return;
    }
    for (const auto& l : def->layers) {
        Layer layer;
        layer.weight = l.defaultWeight;
        layer.current = l.defaultState;
        // No notification goes out here; Update reports the entry into the starting state when
        // needsEnter is set.
        layers_.push_back(layer);
    }
    for (const auto& p : def->parameters) {
        values_.push_back(Value{p.defaultFloat, p.defaultInt, p.defaultBool});
    }
}

// Neither index is checked: the layer must be in range and the state must come from that layer's
// definition.
const AnimatorState& AnimatorStateMachine::StateOf(int32_t layer, int32_t state) const {
    return definition()->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
}

// Takes a share of the clip, for notifications and clip infos that hold on to it. The timing code
// uses the plain pointer from ClipAt instead. A negative slot marks a state without a clip.
AnimationClipPtr AnimatorStateMachine::ClipOf(int32_t layer, int32_t state) const {
    const int32_t slot = StateOf(layer, state).clip;
    return slot >= 0 ? controller_->clip(slot) : nullptr;
}

// A missing clip, or one without a positive length, counts as one second. This keeps the division
// in Advance defined and lets a state without a clip still reach its exit time.
double AnimatorStateMachine::ClipSeconds(const AnimationClip* clip) {
    return (clip != nullptr && clip->length > 0.0f) ? static_cast<double>(clip->length) : 1.0;
}

namespace {
// A state's speed multiplier from the parameter values.
template <class Values>
double MultiplierOf(const AnimatorState& s, const Values& values) {
    return s.speedParameter >= 0 ? static_cast<double>(values[static_cast<size_t>(s.speedParameter)].f) : 1.0;
}
}  // namespace

double AnimatorStateMachine::SpeedMultiplier(int32_t layer, int32_t state) const {
    return MultiplierOf(StateOf(layer, state), values_);
}

double AnimatorStateMachine::StateSpeed(int32_t layer, int32_t state) const {
    // Asked by every playing layer on every update: one look-up of the state
    // down the controller chain serves both factors.
    const AnimatorState& s = StateOf(layer, state);
    return static_cast<double>(s.speed) * MultiplierOf(s, values_);
}

// Seconds for one pass, ignoring the direction of play: a 2 s clip at speed -0.5 takes 2 / 0.5 = 4
// s. At speed 0 the clip's own length stands in, which avoids a division by zero.
double AnimatorStateMachine::StateSeconds(int32_t layer, int32_t state) const {
    const double seconds = ClipSeconds(ClipAt(StateOf(layer, state).clip));
    const double speed = std::fabs(StateSpeed(layer, state));
    return speed > 0.0 ? seconds / speed : seconds;
}

// The target's share of the blend: 0 outside a transition, and 0.25 when 0.1 s of a 0.4 s blend
// has elapsed. A duration of zero counts as fully blended.
double AnimatorStateMachine::BlendOf(const Layer& L) {
    if (L.next < 0) return 0.0;
    return L.duration > 0.0 ? std::clamp(L.elapsed / L.duration, 0.0, 1.0) : 1.0;
}

AnimatorStateInfo AnimatorStateMachine::InfoOf(int32_t layer, int32_t state, double time) const {
    const AnimatorState& s = StateOf(layer, state);
    const AnimationClip* clip = ClipAt(s.clip);
    AnimatorStateInfo info;
    info.fullPathHash = s.fullPathHash;
    info.shortNameHash = s.nameHash;
    info.tagHash = s.tagHash;
    info.normalizedTime = static_cast<float>(time);
    info.length = static_cast<float>(StateSeconds(layer, state));
    info.speed = s.speed;
    info.speedMultiplier = static_cast<float>(SpeedMultiplier(layer, state));
    info.loop = clip != nullptr && clip->isLooping();
    return info;
}

// Accepts either of two types so that GetBool can read both bools and triggers; the other callers
// pass one type twice. The index may be used only when the result is Ok: it is negative for
// Missing and points at a parameter of another type for WrongType.
AnimatorStateMachine::ParameterResult AnimatorStateMachine::Find(int32_t hash, AnimatorControllerParameterType a,
                                                                 AnimatorControllerParameterType b,
                                                                 int32_t& index) const {
    const AnimatorController* def = definition();
    index = def != nullptr ? def->FindParameter(hash) : -1;
    if (index < 0) {
        return ParameterResult::Missing;
    }
    const auto type = def->parameters[static_cast<size_t>(index)].type;
    return (type == a || type == b) ? ParameterResult::Ok : ParameterResult::WrongType;
}

AnimatorStateMachine::ParameterResult AnimatorStateMachine::SetFloat(int32_t hash, float value) {
    int32_t i = 0;
    auto r = Find(hash, AnimatorControllerParameterType::Float, AnimatorControllerParameterType::Float, i);
    if (r == ParameterResult::Ok) {
        values_[static_cast<size_t>(i)].f = value;
        // Raised even if the value is the same as before, which costs one more pass over the
        // conditions. Leaving it out would keep a quiet layer asleep although a condition now
        // holds.
        ++valuesVersion_;
    }
    return r;
}

AnimatorStateMachine::ParameterResult AnimatorStateMachine::SetInteger(int32_t hash, int32_t value) {
    int32_t i = 0;
    auto r = Find(hash, AnimatorControllerParameterType::Int, AnimatorControllerParameterType::Int, i);
    if (r == ParameterResult::Ok) {
        values_[static_cast<size_t>(i)].i = value;
        ++valuesVersion_;
    }
    return r;
}

AnimatorStateMachine::ParameterResult AnimatorStateMachine::SetBool(int32_t hash, bool value) {
    int32_t i = 0;
    auto r = Find(hash, AnimatorControllerParameterType::Bool, AnimatorControllerParameterType::Bool, i);
    if (r == ParameterResult::Ok) {
        values_[static_cast<size_t>(i)].b = value;
        ++valuesVersion_;
    }
    return r;
}

AnimatorStateMachine::ParameterResult AnimatorStateMachine::SetTrigger(int32_t hash, bool set) {
    int32_t i = 0;
    auto r = Find(hash, AnimatorControllerParameterType::Trigger, AnimatorControllerParameterType::Trigger, i);
    if (r == ParameterResult::Ok) {
        // A trigger shares the bool field and stays set until a transition that names it is taken
        // or it is cleared here.
        values_[static_cast<size_t>(i)].b = set;
        ++valuesVersion_;
    }
    return r;
}

AnimatorStateMachine::ParameterResult AnimatorStateMachine::GetFloat(int32_t hash, float& value) const {
    int32_t i = 0;
    auto r = Find(hash, AnimatorControllerParameterType::Float, AnimatorControllerParameterType::Float, i);
    // A failed look-up still writes the output, as zero, so the caller never reads a stale value.
    value = r == ParameterResult::Ok ? values_[static_cast<size_t>(i)].f : 0.0f;
    return r;
}

AnimatorStateMachine::ParameterResult AnimatorStateMachine::GetInteger(int32_t hash, int32_t& value) const {
    int32_t i = 0;
    auto r = Find(hash, AnimatorControllerParameterType::Int, AnimatorControllerParameterType::Int, i);
    value = r == ParameterResult::Ok ? values_[static_cast<size_t>(i)].i : 0;
    return r;
}

AnimatorStateMachine::ParameterResult AnimatorStateMachine::GetBool(int32_t hash, bool& value) const {
    int32_t i = 0;
    auto r = Find(hash, AnimatorControllerParameterType::Bool, AnimatorControllerParameterType::Trigger, i);
    value = r == ParameterResult::Ok && values_[static_cast<size_t>(i)].b;
    return r;
}

// A layer index of zero or more restricts the search to that layer. A negative one searches the
// layers in order and takes the first that has the state. On failure both the result and
// stateIndex are -1.
int32_t AnimatorStateMachine::ResolveLayer(int32_t stateHash, int32_t layer, int32_t& stateIndex) const {
    const AnimatorController* def = definition();
    stateIndex = -1;
    if (def == nullptr) {
        return -1;
    }
    if (layer >= 0) {
        if (layer >= layerCount()) {
            return -1;
        }
        stateIndex = def->layers[static_cast<size_t>(layer)].FindState(stateHash);
        return stateIndex >= 0 ? layer : -1;
    }
    for (int32_t l = 0; l < layerCount(); ++l) {
        stateIndex = def->layers[static_cast<size_t>(l)].FindState(stateHash);
        if (stateIndex >= 0) {
            return l;
        }
    }
    return -1;
}

bool AnimatorStateMachine::Play(int32_t stateHash, int32_t layer, float normalizedTime) {
    int32_t state = -1;
    const int32_t l = ResolveLayer(stateHash, layer, state);
    if (l < 0) {
        return false;
    }
    // A layer holds one request, so a second Play or CrossFade before the next Update replaces the
    // first.
    Pending& p = layers_[static_cast<size_t>(l)].pending;
    p.kind = Pending::Kind::Play;
    p.state = state;
    // Stored unfiltered, because ApplyPending compares it with kKeepTime before it turns
    // non-finite times into 0.
    p.time = normalizedTime;
    return true;
}

bool AnimatorStateMachine::CrossFade(int32_t stateHash, float duration, bool fixedDuration, int32_t layer,
                                     float normalizedOffset) {
    int32_t state = -1;
    const int32_t l = ResolveLayer(stateHash, layer, state);
    if (l < 0) {
        return false;
    }
    Pending& p = layers_[static_cast<size_t>(l)].pending;
    p.kind = Pending::Kind::CrossFade;
    p.state = state;
    p.time = std::isfinite(normalizedOffset) ? normalizedOffset : 0.0f;
    // A negative, infinite or NaN duration becomes 0, which makes the switch immediate.
    p.duration = std::isfinite(duration) && duration > 0.0f ? duration : 0.0f;
    p.fixedDuration = fixedDuration;
    return true;
}

// Only reports the entry; the caller changes the layer's fields. The info is taken now, with the
// parameter values of this moment.
void AnimatorStateMachine::Enter(int32_t layer, int32_t state, double time, std::vector<AnimatorNotification>& out) {
    AnimatorNotification n;
    n.kind = AnimatorNotification::Kind::StateEnter;
    n.layer = layer;
    n.state = state;
    n.info = InfoOf(layer, state, time);
    out.push_back(std::move(n));
}

void AnimatorStateMachine::Exit(int32_t layer, int32_t state, double time, std::vector<AnimatorNotification>& out) {
    AnimatorNotification n;
    n.kind = AnimatorNotification::Kind::StateExit;
    n.layer = layer;
    n.state = state;
    n.info = InfoOf(layer, state, time);
    out.push_back(std::move(n));
}

// With a positive duration the source stays current and keeps playing beside the target, and its
// exit is reported later by FinishTransition. With zero or less, the source's exit, the target's
// entry and the switch all happen here. Listeners therefore see the target enter before the source
// exits in a blend, but after it in an immediate switch.
void AnimatorStateMachine::StartTransition(int32_t layer, int32_t state, double offset, double seconds,
                                           std::vector<AnimatorNotification>& out) {
    Layer& L = layers_[static_cast<size_t>(layer)];
    // A blend cut short: its target stops playing.
    if (L.next >= 0) Exit(layer, L.next, L.nextTime, out);
    if (seconds <= 0.0) Exit(layer, L.current, L.time, out);
    L.next = state;
    L.nextTime = offset;
    // Marks that the target has not moved yet, so that its first Advance includes the starting
    // point.
    L.nextFresh = true;
    L.elapsed = 0.0;
    L.duration = seconds;
    Enter(layer, state, offset, out);
    if (seconds <= 0.0) {
        // Nothing to blend: the target takes over within this update.
        L.current = L.next;
        L.time = L.nextTime;
        L.fresh = true;
        L.next = -1;
    }
}

void AnimatorStateMachine::ApplyPending(int32_t layer, std::vector<AnimatorNotification>& out) {
    Layer& L = layers_[static_cast<size_t>(layer)];
    // Copied and cleared first, so the request is applied once.
    const Pending p = L.pending;
    L.pending = Pending{};
    if (p.kind == Pending::Kind::Play) {
        // During a blend this shortcut does not apply: the blend is dropped and the state is
        // entered again.
        if (p.time == kKeepTime && p.state == L.current && L.next < 0) {
            return;  // already playing: carry on
        }
        if (L.next >= 0) Exit(layer, L.next, L.nextTime, out);
        Exit(layer, L.current, L.time, out);
        L.current = p.state;
        L.time = std::isfinite(p.time) ? p.time : 0.0;
        L.fresh = true;
        L.next = -1;
        Enter(layer, p.state, L.time, out);
    } else if (p.kind == Pending::Kind::CrossFade) {
        // A relative duration counts passes of the source state: 0.25 with a source of 2 s gives
        // 0.5 s.
        const double seconds = p.fixedDuration ? p.duration : p.duration * StateSeconds(layer, L.current);
        StartTransition(layer, p.state, p.time, seconds, out);
    }
}

// Moves one state by dt seconds and reports the clip events passed on the way. The caller's time
// and fresh are updated in place, so anyone needing the values from before the move must copy them
// first.
void AnimatorStateMachine::Advance(int32_t layer, int32_t state, double& time, bool& fresh, double dt,
                                   std::vector<AnimatorNotification>& out) {
    const AnimatorState& s = StateOf(layer, state);
    const AnimationClip* clip = ClipAt(s.clip);
    const double clipSeconds = ClipSeconds(clip);
    const double prev = time;
    // Time counts passes, not seconds: 0.5 s at speed 2 on a 4 s clip adds 0.25. A negative
    // product moves it backwards.
    time += dt * (static_cast<double>(s.speed) * MultiplierOf(s, values_)) / clipSeconds;  // StateSpeed
    // The starting point is included only in the first move after entry. Later moves start where
    // the previous one ended, and including that point again could report an event twice.
    const bool inclusive = fresh;
    fresh = false;
    if (!clip || clip->events.empty()) {
        return;
    }
    const double prevSeconds = prev * clipSeconds;
    const double nowSeconds = time * clipSeconds;
    for (const AnimationEvent& e : clip->events) {
        const bool hit = clip->isLooping() && clipSeconds > 0.0
                             ? CrossesRepeating(e.time, clipSeconds, prevSeconds, nowSeconds, inclusive)
                             : CrossesOnce(e.time, prevSeconds, nowSeconds, inclusive);
        // An event is reported at most once per move, even when a long step covers several passes
        // of a looping clip.
        if (hit) {
            AnimatorNotification n;
            n.kind = AnimatorNotification::Kind::Event;
            n.layer = layer;
            n.state = state;
            // Shows the state at the end of the move, not at the event's own time.
            n.info = InfoOf(layer, state, time);
            n.event = e;
            n.clip = ClipOf(layer, state);
            out.push_back(std::move(n));
        }
    }
}

// All conditions must hold. An empty list holds too, which leaves the transition to its exit time,
// if it has one.
bool AnimatorStateMachine::ConditionsHold(const AnimatorTransition& t) const {
    const AnimatorController* def = definition();
    for (const AnimatorCondition& c : t.conditions) {
        const Value& v = values_[static_cast<size_t>(c.parameter)];
        const bool isInt = def->parameters[static_cast<size_t>(c.parameter)].type == AnimatorControllerParameterType::Int;
        const double value = isInt ? static_cast<double>(v.i) : static_cast<double>(v.f);
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = v.b; break;
            case AnimatorConditionMode::IfNot: ok = !v.b; break;
            case AnimatorConditionMode::Greater: ok = value > c.threshold; break;
            case AnimatorConditionMode::Less: ok = value < c.threshold; break;
            // Equality looks at the integer value and drops the threshold's fraction, so 3.0 is
            // compared as 3.
            case AnimatorConditionMode::Equals: ok = v.i == static_cast<int32_t>(c.threshold); break;
            case AnimatorConditionMode::NotEqual: ok = v.i != static_cast<int32_t>(c.threshold); break;
        }
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Times here count passes. On a looping clip an exit time below 1 can be met in every pass: with
// 0.75, a move from 1.7 to 1.8 crosses at 1.75. Otherwise it is one fixed point, and once that is
// behind, the test stays met. The crossing tells the caller where in the move the transition
// began; without an exit time it is the end of the move.
bool AnimatorStateMachine::ExitTimeMet(const AnimatorTransition& t, bool loop, double prev, double now, bool fresh,
                                       double& crossing) const {
    crossing = now;
    if (!t.hasExitTime) {
        return true;
    }
    const double e = t.exitTime;
    if (loop && e < 1.0) {
        const auto point = animation_timing::FirstRepeatingCrossing(e, 1.0, prev, now, fresh);
        if (point) crossing = std::min(*point, now);
        return point.has_value();
    }
    if (!animation_timing::Reached(now, e)) {
        return false;
    }
    // Met within this move, or long before (then it starts now).
    if (e > prev || (fresh && e == prev)) crossing = std::min(e, now);
    return true;
}

// Picks the first transition whose conditions and exit time are both met. Those from any state
// come before the state's own, and within each list the definition's order decides, so reordering
// either list changes behaviour.
const AnimatorTransition* AnimatorStateMachine::Choose(int32_t layer, double prev, double now, bool fresh,
                                                       double& crossing) {
    const AnimatorControllerLayer& def = definition()->layers[static_cast<size_t>(layer)];
    Layer& L = layers_[static_cast<size_t>(layer)];
    const int32_t current = L.current;
    // Most updates change no parameter: what held no condition still holds none.
    if (L.quietState == current && L.quietVersion == valuesVersion_) {
        return nullptr;
    }
    const AnimationClip* clip = ClipAt(def.states[static_cast<size_t>(current)].clip);
    const bool loop = clip != nullptr && clip->isLooping();
    // Conditions first: they read parameters only, while the exit time is
    // the one that writes `crossing`.
    bool anyHolds = false;
    for (const AnimatorTransition& t : def.anyStateTransitions) {
        // Without this skip, a condition that stays true would restart the state over and over.
        if (t.destination == current && !t.canTransitionToSelf) {
            continue;
        }
        if (!ConditionsHold(t)) continue;
        anyHolds = true;
        if (ExitTimeMet(t, loop, prev, now, fresh, crossing)) {
            return &t;
        }
    }
    for (const AnimatorTransition& t : def.states[static_cast<size_t>(current)].transitions) {
        if (!ConditionsHold(t)) continue;
        anyHolds = true;
        if (ExitTimeMet(t, loop, prev, now, fresh, crossing)) {
            return &t;
        }
    }
    // Quiet only when every condition list failed. A transition that merely waits for its exit
    // time must be tested again next update, since time alone can complete it.
    if (!anyHolds) {
        L.quietState = current;
        L.quietVersion = valuesVersion_;
    }
    return nullptr;
}

// Makes the target current. Its entry was already reported when the blend began, so only the
// source's exit goes out, and it must go before L.current is overwritten.
void AnimatorStateMachine::FinishTransition(int32_t layer, std::vector<AnimatorNotification>& out) {
    Layer& L = layers_[static_cast<size_t>(layer)];
    Exit(layer, L.current, L.time, out);
    L.current = L.next;
    L.time = L.nextTime;
    // Carried over so that a target that has not moved yet still includes its starting point.
    L.fresh = L.nextFresh;
    L.next = -1;
}

// Takes transitions in a row until none is ready, a blend is still running or a state would be
// entered twice. played describes the current state's last move: its start, its end, whether it
// was the first, and the seconds it may pass on. Each round replaces it with the new state's move,
// so one long update can run through several short states.
void AnimatorStateMachine::FollowTransitions(int32_t layer, Played played, double step,
                                             std::vector<AnimatorNotification>& out) {
    const AnimatorController* def = definition();
    const auto& states = def->layers[static_cast<size_t>(layer)].states;
    Layer& L = layers_[static_cast<size_t>(layer)];
    if (L.quietState == L.current && L.quietVersion == valuesVersion_) {
        return;  // as Choose would answer
    }
    // Each state is entered at most once per update, so transitions that need
    // no time cannot go round for ever.
    std::vector<bool> entered;
    for (;;) {
        double crossing = played.now;
        const AnimatorTransition* t = Choose(layer, played.prev, played.now, played.fresh, crossing);
        if (t == nullptr) {
            return;
        }
        // An exit transition leads back to the layer's default state.
        const int32_t target =
            t->destination == AnimatorTransition::kExit ? def->layers[static_cast<size_t>(layer)].defaultState : t->destination;
        // Allocated when the first transition is taken, so an update without one costs nothing
        // here.
        if (entered.empty()) entered.assign(states.size(), false);
        // Leaves before the triggers are cleared, so they are still set when the next update tries
        // again.
        if (entered[static_cast<size_t>(target)]) {
            return;  // the next update takes it
        }
        entered[static_cast<size_t>(target)] = true;
        for (const AnimatorCondition& c : t->conditions) {
            if (def->parameters[static_cast<size_t>(c.parameter)].type == AnimatorControllerParameterType::Trigger) {
                // Spends the triggers named by the chosen transition. Parameters are shared by all
                // layers and Update visits them in index order, so a later layer finds the trigger
                // already cleared.
                values_[static_cast<size_t>(c.parameter)].b = false;
                ++valuesVersion_;
            }
        }
        // Must be read before StartTransition, which may replace L.current.
        const double seconds = t->fixedDuration ? t->duration : t->duration * StateSeconds(layer, L.current);
        // The transition began where the source passed its exit point: what
        // the source played since then counts for the transition too.
        double carry = 0.0;
        if (t->hasExitTime && step > 0.0 && StateSpeed(layer, L.current) > 0.0) {
            // Turns the passes played beyond the exit point into seconds: with a state of 2 s, an
            // exit at 0.9 and an end at 1.0, carry is 0.1 * 2 = 0.2 s. The clamp keeps it within
            // the time this state had in the update. Without an exit time, or when not playing
            // forwards, carry stays 0.
            carry = std::clamp((played.now - crossing) * StateSeconds(layer, L.current), 0.0, played.seconds);
        }

        StartTransition(layer, target, 0.0, seconds, out);  // takes over at once without a blend
        const bool blending = L.next >= 0;
        const int32_t playing = blending ? L.next : L.current;
        double& time = blending ? L.nextTime : L.time;
        bool& fresh = blending ? L.nextFresh : L.fresh;
        // Copied before Advance changes time and fresh through the references, since the next
        // round needs the start of this move.
        Played next{time, time, fresh, carry};
        if (carry > 0.0) {
            Advance(layer, playing, time, fresh, carry, out);
        }
        next.now = time;
        if (blending) {
            // The carried seconds count as blend time as well. The source is not advanced again,
            // as it has already played them.
            L.elapsed = carry;
            if (!animation_timing::Reached(L.elapsed, L.duration)) {
                return;
            }
            // What the blend did not use remains for the target: a carry of 0.5 s and a blend of
            // 0.3 s leave 0.2 s, which limits the next round's carry.
            next.seconds = std::max(0.0, L.elapsed - L.duration);
            FinishTransition(layer, out);
        }
        played = next;
    }
}

void AnimatorStateMachine::Update(float dt, std::vector<AnimatorNotification>& out) {
    const AnimatorController* def = definition();
    if (def == nullptr) {
        return;
    }
    const double step = static_cast<double>(dt) * static_cast<double>(speed);
    for (int32_t l = 0; l < layerCount(); ++l) {
        Layer& L = layers_[static_cast<size_t>(l)];
        // Comes before any pending request, so a Play made before the first update still reports
        // the starting state's entry, then its exit, then the new state's entry.
        if (L.needsEnter) {
            L.needsEnter = false;
            Enter(l, L.current, L.time, out);
        }
        if (L.pending.kind != Pending::Kind::None) {
            ApplyPending(l, out);
        }
        Played played;
        if (L.next >= 0) {
            // Saved before Advance overwrites both; FollowTransitions needs where the target's
            // move began.
            played.prev = L.nextTime;
            played.fresh = L.nextFresh;
            Advance(l, L.current, L.time, L.fresh, step, out);
            Advance(l, L.next, L.nextTime, L.nextFresh, step, out);
            // The blend moves forward even when the step is negative and the states play
            // backwards.
            L.elapsed += std::fabs(step);
            if (!animation_timing::Reached(L.elapsed, L.duration)) {
                // Transitions are not tested while a blend is running; until it ends, only Play or
                // CrossFade can cut it short.
                continue;
            }
            // The blend ended within this update: the target, now current,
            // may leave at once.
            played.seconds = std::clamp(L.elapsed - L.duration, 0.0, std::fabs(step));
            FinishTransition(l, out);
        } else {
            played.prev = L.time;
            played.fresh = L.fresh;
            played.seconds = std::fabs(step);
            Advance(l, L.current, L.time, L.fresh, step, out);
        }
        played.now = L.time;
        FollowTransitions(l, played, step, out);
    }
}

// Matches the exact name; the first match wins when names repeat, and -1 means none.
int32_t AnimatorStateMachine::FindLayer(const std::string& name) const {
    const AnimatorController* def = definition();
    if (def == nullptr) {
        return -1;
    }
    for (size_t i = 0; i < def->layers.size(); ++i) {
        if (def->layers[i].name == name) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

float AnimatorStateMachine::GetLayerWeight(int32_t layer) const {
    if (layer < 0 || layer >= layerCount()) {
        return 0.0f;
    }
    return layers_[static_cast<size_t>(layer)].weight;
}

void AnimatorStateMachine::SetLayerWeight(int32_t layer, float weight) {
    // A bad layer or a non-finite weight is ignored. Finite weights are stored as given, without
    // clamping.
    if (layer < 0 || layer >= layerCount() || !std::isfinite(weight)) {
        return;
    }
    layers_[static_cast<size_t>(layer)].weight = weight;
}

AnimatorStateInfo AnimatorStateMachine::GetCurrentStateInfo(int32_t layer) const {
    if (layer < 0 || layer >= layerCount()) {
        return {};
    }
    const Layer& L = layers_[static_cast<size_t>(layer)];
    return InfoOf(layer, L.current, L.time);
}

AnimatorStateInfo AnimatorStateMachine::GetNextStateInfo(int32_t layer) const {
    if (layer < 0 || layer >= layerCount()) {
        return {};
    }
    const Layer& L = layers_[static_cast<size_t>(layer)];
    return L.next >= 0 ? InfoOf(layer, L.next, L.nextTime) : AnimatorStateInfo{};
}

bool AnimatorStateMachine::IsInTransition(int32_t layer) const {
    return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].next >= 0;
}

std::vector<AnimatorClipInfo> AnimatorStateMachine::GetCurrentClipInfo(int32_t layer) const {
    if (layer < 0 || layer >= layerCount()) {
        return {};
    }
    const Layer& L = layers_[static_cast<size_t>(layer)];
    AnimationClipPtr clip = ClipOf(layer, L.current);
    if (!clip) {
        return {};
    }
    return {AnimatorClipInfo{std::move(clip), static_cast<float>(1.0 - BlendOf(L))}};
}

std::vector<AnimatorClipInfo> AnimatorStateMachine::GetNextClipInfo(int32_t layer) const {
    if (layer < 0 || layer >= layerCount()) {
        return {};
    }
    const Layer& L = layers_[static_cast<size_t>(layer)];
    // Checked before the look-up, because a negative L.next is no valid state index for ClipOf.
    AnimationClipPtr clip = L.next >= 0 ? ClipOf(layer, L.next) : nullptr;
    if (!clip) {
        return {};
    }
    return {AnimatorClipInfo{std::move(clip), static_cast<float>(BlendOf(L))}};
}

}  // namespace engine
