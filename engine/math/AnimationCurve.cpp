/*
 * Evaluates a cubic Hermite curve through keys sorted by time, and keeps them sorted while they
 * are edited. Evaluate answers the empty, single-key and NaN cases itself; for the rest WrapTime
 * folds the time into the key range and EvaluateClamped finds the segment and blends it. The
 * constructors and setKeys sort the whole list, while AddKey inserts at the right place and
 * MoveKey goes through it. The binary searches depend on that order, so code that changes keys_
 * must preserve it.
 */
#include "engine/math/AnimationCurve.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) { Sort(); }

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { Sort(); }

void AnimationCurve::setKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    Sort();
}

void AnimationCurve::Sort() {
    // The sort is stable, so keys with equal times stay in the order given. Unlike AddKey, this
    // path does not reject duplicates.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero below, so the result is a single key and valueEnd is
    // dropped.
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    // With the line's own slope on both inner tangents, the cubic becomes a straight line.
    return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    // Zero tangents leave only the two value terms, so the curve starts and ends level.
    return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, 0.0f), Keyframe(timeEnd, valueEnd, 0.0f, 0.0f)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, value)};
    return AnimationCurve{Keyframe(timeStart, value, 0.0f, 0.0f), Keyframe(timeEnd, value, 0.0f, 0.0f)};
}

int AnimationCurve::AddKey(float time, float value) {
    // A key added on an existing curve keeps the curve's slope there, so the shape does
    // not kink; on an empty curve it is flat.
    float slope = 0.0f;
    if (keys_.size() >= 2 && time > keys_.front().time && time < keys_.back().time) {
        // The half step is 1e-4 of the key span, but at least 1e-4: a span of 100 gives 0.01, a
        // span of 0.5 gives 1e-4.
        const float h = 1e-4f * Mathf::Max(1.0f, keys_.back().time - keys_.front().time);
        // Skips WrapTime, since time + h may pass the last key, where Loop would jump back to the
        // start and spoil the slope.
        slope = (EvaluateClamped(time + h) - EvaluateClamped(time - h)) / (2.0f * h);
    }
    return AddKey(Keyframe(time, value, slope, slope));
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    // lower_bound gives the first key not earlier than key.time, so this one comparison is enough
    // to find a duplicate.
    if (it != keys_.end() && it->time == key.time) return -1;
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) return -1;
    Keyframe moved = key;
    const float oldTime = keys_[static_cast<size_t>(index)].time;
    // Erased before the search, so that a key keeping its own time does not clash with itself.
    keys_.erase(keys_.begin() + index);
    for (const Keyframe& k : keys_) {
        if (k.time == moved.time) {
            // Only the time falls back; the value and tangents still come from key.
            moved.time = oldTime;
            break;
        }
    }
    return AddKey(moved);
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return;
    keys_.erase(keys_.begin() + index);
}

float AnimationCurve::WrapTime(float time) const {
    const float start = keys_.front().time;
    const float end = keys_.back().time;
    const float span = end - start;
    // Keys that all share one time leave no range to repeat over.
    if (span <= 0.0f) return start;
    WrapMode mode;
    if (time < start) {
        mode = preWrapMode;
    } else if (time > end) {
        mode = postWrapMode;
    } else {
        // Both ends are included, so with Loop the exact end time still gives the last key's
        // value, not the first's.
        return time;
    }
    switch (mode) {
        case WrapMode::Loop: return start + Mathf::Repeat(time - start, span);
        case WrapMode::PingPong: return start + Mathf::PingPong(time - start, span);
        case WrapMode::Clamp: break;
    }
    return Mathf::Clamp(time, start, end);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1) return keys_.front().value;
    // NaN fails every comparison, so it would pass the range checks, upper_bound would return
    // end(), and k1 would read past the keys.
    if (std::isnan(time)) return keys_.front().value;
    return EvaluateClamped(WrapTime(time));
}

float AnimationCurve::EvaluateClamped(float time) const {
    // Needs at least one key. These two returns also guarantee that hi is neither begin() nor
    // end(), so both hi - 1 and hi can be read.
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // First key strictly after time; the segment is [hi - 1, hi].
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k0 = *(hi - 1);
    const Keyframe& k1 = *hi;
    const float dt = k1.time - k0.time;
    if (dt <= 0.0f) return k1.value;
    // One non-finite tangent on either side of the segment is enough to turn it into a step.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;

    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per second while s runs from 0 to 1, so they are scaled by dt.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace engine
