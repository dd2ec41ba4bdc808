#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// A snapshot of one layer's current or next state. All zero when there is no
// such state (no controller, or no transition under way).
struct AnimatorStateInfo {
    int32_t fullPathHash = 0;   // hash of "<layer name>.<state name>"
    int32_t shortNameHash = 0;  // hash of "<state name>"
    int32_t tagHash = 0;
    // Loops played so far plus the fraction of the current one; it keeps growing
    // past 1 once a clip that does not loop has ended.
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds one pass takes at the state's speed and multiplier
    float speed = 0.0f;   // the state's own speed
    float speedMultiplier = 0.0f;  // its speed parameter's value; 1 without one
    bool loop = false;

    // True for the short name or the full path.
    bool IsName(std::string_view name) const;
    bool IsTag(std::string_view tag) const;
};

}  // namespace engine
