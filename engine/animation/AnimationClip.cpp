/*
 * Builds clips from parsed JSON and samples their position curve. FromJson checks the object's
 * keys, then reads name, length and wrap mode before the events and position keys, whose times are
 * checked against that length. Any fault throws through Fail, so a caller gets either a complete
 * clip or an exception. The ordering set up here, sorted events and strictly increasing key times,
 * is what lets SamplePosition search by time and divide by the gap between keys.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationJson.h"

namespace engine {

using namespace animation_json;

AnimationClip::AnimationClip(std::string name_, float length_, bool loop)
    : name(std::move(name_)), length(length_), wrapMode(loop ? WrapMode::Loop : WrapMode::Once) {}

namespace {

// Matching is exact and case-sensitive. "Default" is refused like any unknown word, so a loaded
// clip always has a concrete mode. No return follows Fail because it never returns.
WrapMode ParseWrapMode(const std::string& text, const std::string& where) {
    if (text == "Once" || text == "Clamp") return WrapMode::Once;
    if (text == "Loop") return WrapMode::Loop;
    if (text == "PingPong") return WrapMode::PingPong;
    if (text == "ClampForever") return WrapMode::ClampForever;
    Fail(where, "unknown wrapMode \"" + text + "\"");
}

AnimationEvent ParseEvent(const nlohmann::json& j, const std::string& where, float clipLength) {
    CheckObject(j, where, {"time", "function", "int", "float", "string"});
    AnimationEvent event;
    event.time = RequireFloat(j, "time", where);
    // Both ends are allowed: in a clip of length 0.8, an event at 0.8 is accepted.
    if (event.time < 0.0f || event.time > clipLength) {
        Fail(where, "event time lies outside the clip");
    }
    event.functionName = RequireString(j, "function", where);
    if (event.functionName.empty()) {
        Fail(where, "\"function\" is empty");
    }
    // Each argument present overwrites event.argument, so the count is what exposes a second one.
    // The fallbacks passed below are never used, since contains() has already found the key.
    int arguments = 0;
    if (j.contains("int")) {
        event.argument = AnimationEvent::Argument::Int;
        event.intParameter = OptionalInt(j, "int", where, 0);
        ++arguments;
    }
    if (j.contains("float")) {
        event.argument = AnimationEvent::Argument::Float;
        event.floatParameter = OptionalFloat(j, "float", where, 0.0f);
        ++arguments;
    }
    if (j.contains("string")) {
        event.argument = AnimationEvent::Argument::String;
        event.stringParameter = RequireString(j, "string", where);
        ++arguments;
    }
    if (arguments > 1) {
        Fail(where, "an event takes at most one argument");
    }
    return event;
}

PositionKey ParsePositionKey(const nlohmann::json& j, const std::string& where, float clipLength) {
    CheckObject(j, where, {"time", "value"});
    PositionKey key;
    key.time = RequireFloat(j, "time", where);
    if (!(key.time >= 0.0f && key.time <= clipLength)) {
        Fail(where, "key time lies outside the clip");
    }
    const auto it = j.find("value");
    if (it == j.end() || !it->is_array() || it->size() != 3) {
        Fail(where, "\"value\" must be three numbers");
    }
    float xyz[3];
    for (size_t i = 0; i < 3; ++i) {
        const nlohmann::json& c = (*it)[i];
        // Finiteness is tested on the double, before the value is narrowed to float.
        if (!c.is_number() || !std::isfinite(c.get<double>())) {
            Fail(where, "\"value\" must be three numbers");
        }
        xyz[i] = c.get<float>();
    }
    key.value = Vector3{xyz[0], xyz[1], xyz[2]};
    return key;
}

}  // namespace

// For keys y=0 at 0 s and y=2 at 0.5 s, time 0.125 gives f = 0.25 and y = 0.5. Without keys the
// result is a default Vector3, so callers should ask hasPositionCurve() first.
Vector3 AnimationClip::SamplePosition(float time) const {
    if (localPosition.empty()) return Vector3{};
    // Written as a negation so that NaN also lands on the first key. After these two guards, time
    // lies strictly between the first and last keys, so upper_bound finds neither begin() nor
    // end() and next - 1 is valid.
    if (!(time > localPosition.front().time)) return localPosition.front().value;
    if (time >= localPosition.back().time) return localPosition.back().value;
    const auto next = std::upper_bound(localPosition.begin(), localPosition.end(), time,
                                       [](float t, const PositionKey& k) { return t < k.time; });
    const PositionKey& b = *next;
    const PositionKey& a = *(next - 1);
    // Never divides by zero, because FromJson refuses keys with equal times. A time exactly on a
    // key makes that key a, with f = 0.
    const float f = (time - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * f;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& j, const std::string& where) {
    CheckObject(j, where, {"name", "length", "loop", "wrapMode", "events", "localPosition"});
    auto clip = std::make_shared<AnimationClip>();
    clip->name = RequireString(j, "name", where);
    if (clip->name.empty()) {
        Fail(where, "clip name is empty");
    }
    // The prefix grows with depth, so a message reads like: path clip "Run" event 0: event time
    // lies outside the clip.
    const std::string here = where + " clip \"" + clip->name + "\"";
    clip->length = RequireFloat(j, "length", here);
    if (clip->length < 0.0f) {
        Fail(here, "length is negative");
    }
    const bool loop = OptionalBool(j, "loop", here, false);
    clip->wrapMode = loop ? WrapMode::Loop : WrapMode::Once;
    if (j.contains("wrapMode")) {
        clip->wrapMode = ParseWrapMode(RequireString(j, "wrapMode", here), here);
        // The two keys are compared only when both are written, since a missing "loop" also reads
        // as false. PingPong counts as looping, so "loop": true with "PingPong" passes and "loop":
        // false with "Loop" fails.
        if (j.contains("loop") && loop != clip->isLooping()) {
            Fail(here, "\"loop\" contradicts \"wrapMode\"");
        }
    }
    if (const nlohmann::json* events = OptionalArray(j, "events", here)) {
        for (size_t i = 0; i < events->size(); ++i) {
            clip->events.push_back(ParseEvent((*events)[i], here + " event " + std::to_string(i), clip->length));
        }
    }
    if (const nlohmann::json* keys = OptionalArray(j, "localPosition", here)) {
        for (size_t i = 0; i < keys->size(); ++i) {
            const std::string at = here + " position key " + std::to_string(i);
            PositionKey key = ParsePositionKey((*keys)[i], at, clip->length);
            // Refuses equal times as well as earlier ones. Keys are not sorted for the author,
            // unlike events, which may be written in any order.
            if (!clip->localPosition.empty() && !(key.time > clip->localPosition.back().time)) {
                Fail(at, "key times must increase");
            }
            clip->localPosition.push_back(key);
        }
    }
    // Events at one time keep their authored order.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return clip;
}

}  // namespace engine
