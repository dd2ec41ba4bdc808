#pragma once

// Animator controllers: the editor data of an animator's state machine, kept in
// data/animators/<name>.json.
//
// {
//   "name": "Popup",                        optional, defaults to the file name
//   "parameters": [
//     {"name": "entering", "type": "Bool", "default": false},     Bool | Float | Int | Trigger
//     {"name": "speed", "type": "Float", "default": 1.0}
//   ],
//   "clips": [                              clip objects, see AnimationClip::FromJson
//     {"name": "PopupEnter", "length": 0.25, "loop": false,
//      "events": [{"time": 0.25, "function": "OnEntered"}]}
//   ],
//   "layers": [{
//     "name": "Base Layer", "defaultState": "PopupStart",
//     "weight": 1.0,                        optional; the first layer always weighs 1
//     "ikPass": false,                      optional; sends OnAnimatorIK(layer) after each update
//     "anyState": [ transition... ],        optional; tried before the current state's own
//     "states": [{
//       "name": "PopupEnter", "tag": "Ui",  tag optional
//       "clip": "PopupEnter",               optional; a name from "clips"
//       "speed": 1.0,                       optional
//       "speedParameter": "IdleSpeed",      optional; a Float parameter multiplying "speed"
//       "behaviours": ["PopupSound"],       optional; registered StateMachineBehaviour types
//       "transitions": [{
//         "to": "PopupExit",                a state of the same layer, or "Exit" (back to defaultState)
//         "conditions": [{"parameter": "entering", "mode": "IfNot"}],
//                       modes: If, IfNot (Bool, Trigger); Greater, Less (Float, Int);
//                       Equals, NotEqual (Int); "threshold" for the numeric modes
//         "hasExitTime": false, "exitTime": 1.0,
//         "duration": 0.1, "fixedDuration": true,   seconds, or a fraction of the source clip
//         "canTransitionToSelf": false      any-state transitions only
//       }]
//     }]
//   }]
// }
//
// Timing rules the runtime follows (see AnimatorStateMachine):
// - a state without a clip, or with a clip of length 0, times itself as 1 s long;
// - exit time: on a looping clip an exit time below 1 is met each time the state
//   passes that point of a loop; otherwise it is met once the normalized time has
//   reached it, and stays met. A transition met at its exit point within an
//   update starts there: the time the source played past it already counts
//   for the transition and its target;
// - a state that becomes current within an update (a transition that takes no
//   time, or one whose blend ends) checks its own transitions in that update,
//   each state at most once;
// - a transition needs all its conditions; one with neither conditions nor exit
//   time is refused at load, since it would fire on every update;
// - triggers that a firing transition tests are consumed.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

enum class AnimatorControllerParameterType : int32_t { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    int32_t nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
    float defaultFloat = 0.0f;
    int32_t defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode : int32_t { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int32_t parameter = -1;  // index into the controller's parameters
    float threshold = 0.0f;
};

struct AnimatorTransition {
    static constexpr int32_t kExit = -1;

    int32_t destination = kExit;  // state index in the layer, or kExit
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
    bool fixedDuration = true;
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name;
    std::string tag;
    int32_t nameHash = 0;      // short name
    int32_t fullPathHash = 0;  // "<layer>.<name>"
    int32_t tagHash = 0;
    int32_t clip = -1;         // slot in the controller's clips, or -1
    float speed = 1.0f;
    int32_t speedParameter = -1;  // a Float parameter multiplying speed, or -1
    std::vector<std::string> behaviours;
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorControllerLayer {
    std::string name;
    int32_t defaultState = 0;
    float defaultWeight = 1.0f;
    bool ikPass = false;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;

    // Index of the state with this full-path or short-name hash, or -1.
    int32_t FindState(int32_t hash) const;
};

class AnimatorController;

// What an Animator plays: a controller, or an override controller that swaps
// some of its clips. Every one shares the state machine of the controller at
// the root of its chain.
class RuntimeAnimatorController {
public:
    virtual ~RuntimeAnimatorController() = default;

    virtual const std::string& name() const = 0;
    virtual const AnimatorController& definition() const = 0;
    // The clip a clip slot of the definition plays; may be null.
    virtual AnimationClipPtr clip(int32_t slot) const = 0;

    // The clips played, one per slot (overrides applied), in slot order.
    std::vector<AnimationClipPtr> animationClips() const;

    // Moves on whenever any controller's definition() may have changed (an
    // override given another base), so that players may keep the answer.
    static uint64_t definitionGeneration() { return definitionGeneration_; }

protected:
    static void DefinitionChanged() { ++definitionGeneration_; }

private:
    static inline uint64_t definitionGeneration_ = 0;
};

class AnimatorController final : public RuntimeAnimatorController {
public:
    std::string controllerName;
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimationClipPtr> clips;
    std::vector<AnimatorControllerLayer> layers;

    const std::string& name() const override { return controllerName; }
    const AnimatorController& definition() const override { return *this; }
    AnimationClipPtr clip(int32_t slot) const override;

    int32_t FindParameter(int32_t nameHash) const;
    int32_t FindClip(std::string_view clipName) const;

    // Throws AnimationDataError naming `source` and the faulty element.
    static std::shared_ptr<AnimatorController> Parse(std::string_view jsonText, const std::string& source);
    static std::shared_ptr<AnimatorController> LoadFile(const std::string& path);

    // data/animators/<name>.json, cached until the engine resets. A bad name or
    // file logs an error and gives nullptr.
    static std::shared_ptr<const AnimatorController> Load(std::string_view name);
};

}  // namespace engine
