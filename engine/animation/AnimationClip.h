#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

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

// A clip as the headless engine knows it: no curves, only what timing needs.
class AnimationClip {
public:
    AnimationClip() = default;
    AnimationClip(std::string name, float length, bool loop);

    std::string name;
    float length = 0.0f;  // seconds
    // Looping for animator states; Loop/PingPong for legacy playback.
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationEvent> events;  // sorted by time

    bool isLooping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }

    // Clip object of a controller or clip file:
    //   {"name": "Run", "length": 0.8, "loop": true,
    //    "wrapMode": "Once|Loop|PingPong|ClampForever",   (optional, legacy playback)
    //    "events": [{"time": 0.2, "function": "OnStep", "int": 1}]}   (optional)
    // An event takes at most one of "int", "float", "string". `where` prefixes errors.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& j, const std::string& where);

    // Clip assets live in data/animators/clips/<name>.json (override controllers
    // and legacy Animation components take them by name). Cached until the engine
    // resets; a missing or malformed file logs an error and gives nullptr.
    static std::shared_ptr<const AnimationClip> Load(std::string_view name);
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
