#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Vector3.h"

namespace engine {

// Raised for malformed animation data (controllers, clips). The message names
// the source and the element at fault.
class AnimationDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How a legacy Animation plays a clip past its end. Clamp and Once are the
// same mode, as in the editor data the game was made with.
enum class WrapMode : int32_t {
    Default = 0,  // take the clip's own mode
    Once = 1,     // stop at the end and rewind
    Clamp = 1,
    Loop = 2,
    PingPong = 4,
    ClampForever = 8,  // hold the last frame and keep playing
};

// A call by method name at a clip time; at most one argument.
struct AnimationEvent {
    enum class Argument { None, Int, Float, String };

    float time = 0.0f;  // seconds into the clip
    std::string functionName;
    Argument argument = Argument::None;
    int32_t intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;
};

// The animated object's local position at a clip time.
struct PositionKey {
    float time = 0.0f;  // seconds into the clip
    Vector3 value;
};

// A clip as the headless engine knows it: what timing needs, and the object's
// own local position when the clip moves it.
class AnimationClip {
public:
    AnimationClip() = default;
    AnimationClip(std::string name, float length, bool loop);

    std::string name;
    float length = 0.0f;  // seconds
    // Looping for animator states; Loop/PingPong for legacy playback.
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationEvent> events;  // sorted by time
    std::vector<PositionKey> localPosition;  // increasing times; empty: the clip moves nothing

    bool hasPositionCurve() const { return !localPosition.empty(); }
    // Linear between keys, held before the first and after the last. `time` is
    // clip time (the caller wraps it).
    Vector3 SamplePosition(float time) const;

    bool isLooping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }

    // Clip object of a controller or clip file:
    //   {"name": "Run", "length": 0.8, "loop": true,
    //    "wrapMode": "Once|Loop|PingPong|ClampForever",   (optional, legacy playback)
    //    "events": [{"time": 0.2, "function": "OnStep", "int": 1}],   (optional)
    //    "localPosition": [{"time": 0, "value": [0, 1, 0]}, ...]}   (optional)
    // An event takes at most one of "int", "float", "string"; position keys lie in
    // the clip, each later than the one before. `where` prefixes errors.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& j, const std::string& where);

    // Clip assets live in data/animators/clips/<name>.json (override controllers
    // and legacy Animation components take them by name). Cached until the engine
    // resets; a missing or malformed file logs an error and gives nullptr.
    static std::shared_ptr<const AnimationClip> Load(std::string_view name);
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
