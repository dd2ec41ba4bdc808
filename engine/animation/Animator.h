#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/animation/AnimatorClipInfo.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorHash.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/AnimatorStateMachine.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class AnimatorUpdateMode : int32_t { Normal = 0, UnscaledTime = 2 };

// Plays a controller's state machine on its game object. While active and
// enabled it advances once per frame in the AfterUpdate phase (after Update and
// routines, before LateUpdate) by Time::deltaTime, or by the unscaled delta in
// UnscaledTime mode; Update(dt) advances it by hand, also while disabled.
//
// Play and CrossFade take effect at the next update, so code that reads the
// state right after asking for one follows with Update(0).
//
// After each update, in this order: OnStateEnter and OnStateExit of the
// behaviours of states entered and left (in the order it happened), animation
// events (SendMessage to the object's components, no receiver required), then
// OnAnimatorIK(layer) to the object's components for each layer with an IK pass.
//
// Disabling the animator or deactivating its object puts it back to the
// default states and parameter values, unless keepAnimatorStateOnDisable.
//
// Fields: "controller" (name under data/animators), "speed", "updateMode",
// "keepAnimatorStateOnDisable", "applyRootMotion".
//
// Clips carry no curves here, so root motion moves nothing; the flag is kept
// for the code that switches it.
class Animator : public Behaviour {
public:
    static constexpr float kKeepTime = AnimatorStateMachine::kKeepTime;

    Animator();
    ~Animator() override;

    static int32_t StringToHash(std::string_view name) { return engine::StringToHash(name); }

    // ---- controller ----
    const std::shared_ptr<const RuntimeAnimatorController>& runtimeAnimatorController() const {
        return machine_.controller();
    }
    // Binds the controller afresh: default states, default parameters, new
    // behaviour instances. Null unbinds.
    void SetRuntimeAnimatorController(std::shared_ptr<const RuntimeAnimatorController> controller);
    // Loads data/animators/<name>.json (cached); an empty name unbinds. False
    // (logged) when it cannot be loaded; the animator is then left unbound.
    bool SetController(std::string_view name);
    const std::string& controllerName() const { return controllerName_; }

    // ---- playback ----
    float speed() const { return machine_.speed; }
    void SetSpeed(float value);
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool keepAnimatorStateOnDisable = false;
    bool applyRootMotion = false;

    // layer -1: the first layer that has the state. normalizedTime kKeepTime:
    // carry on when the state already plays, else start it from 0.
    void Play(std::string_view stateName, int32_t layer = -1, float normalizedTime = kKeepTime);
    void Play(int32_t stateHash, int32_t layer = -1, float normalizedTime = kKeepTime);
    // Duration as a fraction of the current state's length.
    void CrossFade(std::string_view stateName, float normalizedDuration, int32_t layer = -1,
                   float normalizedTimeOffset = 0.0f);
    void CrossFade(int32_t stateHash, float normalizedDuration, int32_t layer = -1,
                   float normalizedTimeOffset = 0.0f);
    // Duration in seconds.
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, int32_t layer = -1,
                              float normalizedTimeOffset = 0.0f);
    void CrossFadeInFixedTime(int32_t stateHash, float seconds, int32_t layer = -1,
                              float normalizedTimeOffset = 0.0f);

    // Advances by dt seconds (times speed). 0 applies pending requests and
    // transitions that need no time.
    void Update(float dt);
    // The per-frame hook does nothing here: the engine advances animators in their own phase.
    using Behaviour::Update;

    // ---- parameters ----
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value, name); }
    void SetBool(int32_t hash, bool value) { SetBool(hash, value, {}); }
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name), name); }
    bool GetBool(int32_t hash) const { return GetBool(hash, {}); }
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value, name); }
    void SetFloat(int32_t hash, float value) { SetFloat(hash, value, {}); }
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name), name); }
    float GetFloat(int32_t hash) const { return GetFloat(hash, {}); }
    void SetInteger(std::string_view name, int32_t value) { SetInteger(StringToHash(name), value, name); }
    void SetInteger(int32_t hash, int32_t value) { SetInteger(hash, value, {}); }
    int32_t GetInteger(std::string_view name) const { return GetInteger(StringToHash(name), name); }
    int32_t GetInteger(int32_t hash) const { return GetInteger(hash, {}); }
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name), true, name); }
    void SetTrigger(int32_t hash) { SetTrigger(hash, true, {}); }
    void ResetTrigger(std::string_view name) { SetTrigger(StringToHash(name), false, name); }
    void ResetTrigger(int32_t hash) { SetTrigger(hash, false, {}); }

    // The controller's parameters with their defaults (empty when unbound).
    const std::vector<AnimatorControllerParameter>& parameters() const;
    int32_t parameterCount() const { return static_cast<int32_t>(parameters().size()); }

    // ---- state ----
    int32_t layerCount() const { return machine_.layerCount(); }
    std::string GetLayerName(int32_t layer) const;
    int32_t GetLayerIndex(const std::string& name) const { return machine_.FindLayer(name); }
    float GetLayerWeight(int32_t layer) const { return machine_.GetLayerWeight(layer); }
    void SetLayerWeight(int32_t layer, float weight) { machine_.SetLayerWeight(layer, weight); }

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int32_t layer) const { return machine_.GetCurrentStateInfo(layer); }
    AnimatorStateInfo GetNextAnimatorStateInfo(int32_t layer) const { return machine_.GetNextStateInfo(layer); }
    bool IsInTransition(int32_t layer) const { return machine_.IsInTransition(layer); }
    // The clip the current (next) state plays, with its weight in the layer.
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int32_t layer) const {
        return machine_.GetCurrentClipInfo(layer);
    }
    std::vector<AnimatorClipInfo> GetNextAnimatorClipInfo(int32_t layer) const { return machine_.GetNextClipInfo(layer); }
    int32_t GetCurrentAnimatorClipInfoCount(int32_t layer) const {
        return static_cast<int32_t>(GetCurrentAnimatorClipInfo(layer).size());
    }
    int32_t GetNextAnimatorClipInfoCount(int32_t layer) const {
        return static_cast<int32_t>(GetNextAnimatorClipInfo(layer).size());
    }

    // ---- head look-at, set from OnAnimatorIK ----
    void SetLookAtPosition(const Vector3& position) { lookAtPosition_ = position; }
    void SetLookAtWeight(float weight) { lookAtWeight_ = weight; }
    const Vector3& lookAtPosition() const { return lookAtPosition_; }
    float lookAtWeight() const { return lookAtWeight_; }

    // ---- component ----
    void Awake() override;
    // Final: the frame's pass relies on it to find animators enabled again.
    void OnEnable() final;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

private:
    void SetBool(int32_t hash, bool value, std::string_view name);
    bool GetBool(int32_t hash, std::string_view name) const;
    void SetFloat(int32_t hash, float value, std::string_view name);
    float GetFloat(int32_t hash, std::string_view name) const;
    void SetInteger(int32_t hash, int32_t value, std::string_view name);
    int32_t GetInteger(int32_t hash, std::string_view name) const;
    void SetTrigger(int32_t hash, bool set, std::string_view name);

    bool Bound(const char* operation) const;
    void Report(AnimatorStateMachine::ParameterResult result, int32_t hash, std::string_view name) const;
    void RequestPlay(bool played, int32_t hash, std::string_view name, int32_t layer, const char* operation) const;
    void MakeBehaviours();
    void Deliver(std::vector<AnimatorNotification>& notes);

    // Each frame's pass over live animators (AfterUpdate).
    static void UpdateAll();
    static void EnsureSystem();

    AnimatorStateMachine machine_;
    std::string controllerName_;
    // [layer][state] -> this animator's behaviour instances
    std::vector<std::vector<std::vector<std::shared_ptr<StateMachineBehaviour>>>> behaviours_;
    Vector3 lookAtPosition_;
    float lookAtWeight_ = 0.0f;
    mutable bool warnedUnbound_ = false;
    uint64_t liveOrder_ = 0;  // place in the engine's list of animators
};

}  // namespace engine
