#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    // Slopes (value per second) arriving at and leaving the key. An infinite tangent
    // makes the segment a step that holds the left key's value.
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};

// Cubic Hermite spline through keys sorted by time.
class AnimationCurve {
public:
    // How the curve continues before its first and after its last key. Nested so it
    // stays apart from the clips' own wrap mode.
    enum class WrapMode { Clamp, Loop, PingPong };

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // 0 for an empty curve; the key's value for a single key.
    float Evaluate(float time) const;

    // Index of the new key, or -1 when a key already sits at that time.
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    // Replaces key index with key, re-sorting; returns its new index, or -1 for a bad
    // index. If another key already has key.time, the old key's time is kept.
    int MoveKey(int index, const Keyframe& key);
    // Ignores a bad index.
    void RemoveKey(int index);

    const std::vector<Keyframe>& keys() const { return keys_; }
    void setKeys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int index) const { return keys_[static_cast<std::size_t>(index)]; }

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

private:
    float EvaluateClamped(float time) const;
    float WrapTime(float time) const;
    void Sort();

    std::vector<Keyframe> keys_;
};

}  // namespace engine
