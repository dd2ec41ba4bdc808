/*
 * Advances a controller's state machine once per frame for the animators in a shared live list,
 * then turns what happened during the step into behaviour callbacks and messages. Binding a
 * controller also builds this animator's behaviour instances, in a table shaped like the
 * controller's layers and states, so the two have to change together. Play, cross-fade and
 * parameter calls first check that a controller is bound, then forward a name hash to the machine
 * and log a failure instead of throwing. Delivery comes last in an update, because handlers may
 * rebind the controller or destroy the animator.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/LiveList.h"

namespace engine {

ENGINE_REGISTER_TYPE(engine::Animator, engine::Behaviour);
ENGINE_REGISTER_TYPE(engine::StateMachineBehaviour);
ENGINE_REGISTER_ENUM(engine::AnimatorUpdateMode, Normal, UnscaledTime);

namespace {

animation_detail::LiveList<Animator>& Animators() { return animation_detail::LiveList<Animator>::Of(); }

// Calls made by hash have no text, so the message falls back to the number: "'Run'" against "with
// hash 42".
std::string Describe(int32_t hash, std::string_view name) {
    return name.empty() ? "with hash " + std::to_string(hash) : "'" + std::string(name) + "'";
}

MessageArg ArgumentOf(const AnimationEvent& e) {
    switch (e.argument) {
        case AnimationEvent::Argument::Int: return e.intParameter;
        case AnimationEvent::Argument::Float: return e.floatParameter;
        case AnimationEvent::Argument::String: return e.stringParameter;
        case AnimationEvent::Argument::None: break;
    }
    // An event without an argument sends an empty MessageArg.
    return {};
}

// The one layer with an IK pass, -1 when none, -2 when several.
int32_t OnlyIKLayer(const AnimatorController& definition) {
    int32_t only = -1;
    for (size_t l = 0; l < definition.layers.size(); ++l) {
        if (!definition.layers[l].ikPass) continue;
        if (only >= 0) return -2;
        only = static_cast<int32_t>(l);
    }
    return only;
}

}  // namespace

// The order number is drawn once and used for each later Add and Remove, so an animator that was
// dropped and listed again returns to its old place. OnEnable may add one that is still listed,
// which the list has to accept.
Animator::Animator() : liveOrder_(Animators().NextOrder()) { Animators().Add(this, liveOrder_); }

// Without this the next pass would step a destroyed animator.
Animator::~Animator() { Animators().Remove(this, liveOrder_); }

void Animator::EnsureSystem() { Animators().EnsureSystem(&Animator::UpdateAll); }

void Animator::UpdateAll() {
    // Most animators sit on inactive objects: one that is not active and
    // enabled leaves the list, and OnEnable, which the engine runs whenever it
    // becomes both, lists it again.
    Animators().StepAll(
        [](Animator& a) {
            // The clock is chosen at each step, so a changed updateMode applies from the
            // animator's next one.
            a.Update(a.updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
        },
        [](const Animator& a) {
            // An animator without a game object counts as inactive and leaves the list too.
            const GameObject* go = a.gameObject();
            return a.enabled() && go != nullptr && go->activeInHierarchy();
        });
}

void Animator::Awake() {
    EnsureSystem();
    // Loads by name only when nothing is bound yet, so a controller set in code before Awake is
    // kept.
    if (!controllerName_.empty() && !machine_.controller()) {
        SetController(controllerName_);
    }
}

void Animator::OnEnable() { Animators().Add(this, liveOrder_); }

void Animator::OnDisable() {
    // The look-at values are cleared with the machine, so the target from before the disable does
    // not carry over. The animator is not unlisted here; the next pass drops it.
    if (!keepAnimatorStateOnDisable) {
        machine_.Reset();
        lookAtWeight_ = 0.0f;
        lookAtPosition_ = Vector3::zero();
    }
}

void Animator::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    // The visitor works on copies of the name and speed: a read speed then goes through SetSpeed's
    // check, and a read name can be compared with the old one.
    std::string name = controllerName_;
    v.Field("controller", name);
    float playbackSpeed = machine_.speed;
    v.Field("speed", playbackSpeed);
    v.Field("updateMode", updateMode);
    v.Field("keepAnimatorStateOnDisable", keepAnimatorStateOnDisable);
    v.Field("applyRootMotion", applyRootMotion);
    if (v.IsReading()) {
        SetSpeed(playbackSpeed);
        // Reading the same name again does not rebind, so the running states and parameter values
        // are kept.
        if (name != controllerName_) {
            controllerName_ = name;
            // Before Awake the controller is bound there, once every field is set.
            if (awakened()) {
                SetController(name);
            }
        }
    }
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<const RuntimeAnimatorController> controller) {
    machine_.Bind(std::move(controller));
    // Lets an animator that is unbound again later give its warning once more.
    warnedUnbound_ = false;
    // Must follow Bind, because it takes the layers and states from the controller the machine now
    // holds. controllerName_ is not touched here; only SetController updates both.
    MakeBehaviours();
}

bool Animator::SetController(std::string_view name) {
    // `name` may view controllerName_ itself (Awake passes it): assigning
    // frees a long name's old buffer, so read the new one from here on.
    controllerName_ = std::string(name);
    if (controllerName_.empty()) {
        SetRuntimeAnimatorController(nullptr);
        return true;
    }
    auto controller = AnimatorController::Load(controllerName_);
    // A failed load passes null on, which unbinds the previous controller as well. The name stays
    // stored, so reading the same name through Fields does not try again.
    SetRuntimeAnimatorController(controller);
    return controller != nullptr;
}

void Animator::MakeBehaviours() {
    behaviours_.clear();
    const auto& controller = machine_.controller();
    if (!controller) {
        return;
    }
    const AnimatorController& def = controller->definition();
    // The table gets a slot for each layer and state, including states without behaviours, because
    // Deliver indexes it without a bounds check.
    behaviours_.resize(def.layers.size());
    for (size_t l = 0; l < def.layers.size(); ++l) {
        const auto& states = def.layers[l].states;
        behaviours_[l].resize(states.size());
        for (size_t s = 0; s < states.size(); ++s) {
            for (const std::string& type : states[s].behaviours) {
                // Unknown names are logged by the registry and skipped.
                if (auto made = TypeRegistry::Instance().Create<StateMachineBehaviour>(type)) {
                    // Instances are kept in the order the data names them, which is also the order
                    // Deliver calls them. Shared ownership lets Deliver's copy keep them alive
                    // through a rebind.
                    behaviours_[l][s].push_back(std::shared_ptr<StateMachineBehaviour>(std::move(made)));
                }
            }
        }
    }
}

void Animator::SetSpeed(float value) {
    // The speed multiplies each time step, so a stored NaN would spoil the ones that follow. The
    // old speed stays; zero and negative values pass.
    if (!std::isfinite(value)) {
        Debug::LogWarning("Animator.speed: ignoring a value that is not finite");
        return;
    }
    machine_.speed = value;
}

bool Animator::Bound(const char* operation) const {
    if (machine_.controller()) {
        return true;
    }
    // One warning per unbound period, naming the first operation that hit it: Play followed by
    // SetBool logs only Play. The flag is mutable because const getters come through here.
    if (!warnedUnbound_) {
        warnedUnbound_ = true;
        const std::string owner = gameObject() ? gameObject()->name() : name();
        Debug::LogWarning(std::string("Animator.") + operation + ": animator on '" + owner +
                          "' has no controller");
    }
    return false;
}

void Animator::RequestPlay(bool played, int32_t hash, std::string_view name, int32_t layer,
                           const char* operation) const {
    // Only reports: the caller has already made the request and passes its result. The layer is
    // named only from 0 up, since -1 means that any layer would have done.
    if (!played) {
        Debug::LogWarning(std::string("Animator.") + operation + ": state " + Describe(hash, name) +
                          " not found" + (layer >= 0 ? " on layer " + std::to_string(layer) : std::string()));
    }
}

void Animator::Play(std::string_view stateName, int32_t layer, float normalizedTime) {
    if (!Bound("Play")) return;
    // The text is kept next to the hash only so that the warning can show it.
    const int32_t hash = StringToHash(stateName);
    RequestPlay(machine_.Play(hash, layer, normalizedTime), hash, stateName, layer, "Play");
}

void Animator::Play(int32_t stateHash, int32_t layer, float normalizedTime) {
    if (!Bound("Play")) return;
    RequestPlay(machine_.Play(stateHash, layer, normalizedTime), stateHash, {}, layer, "Play");
}

void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int32_t layer,
                         float normalizedTimeOffset) {
    if (!Bound("CrossFade")) return;
    const int32_t hash = StringToHash(stateName);
    // The false marks the duration as a fraction of the current state's length; the fixed-time
    // variants pass true for seconds.
    RequestPlay(machine_.CrossFade(hash, normalizedDuration, false, layer, normalizedTimeOffset), hash, stateName,
                layer, "CrossFade");
}

void Animator::CrossFade(int32_t stateHash, float normalizedDuration, int32_t layer, float normalizedTimeOffset) {
    if (!Bound("CrossFade")) return;
    RequestPlay(machine_.CrossFade(stateHash, normalizedDuration, false, layer, normalizedTimeOffset), stateHash, {},
                layer, "CrossFade");
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int32_t layer,
                                    float normalizedTimeOffset) {
    if (!Bound("CrossFadeInFixedTime")) return;
    const int32_t hash = StringToHash(stateName);
    RequestPlay(machine_.CrossFade(hash, seconds, true, layer, normalizedTimeOffset), hash, stateName, layer,
                "CrossFadeInFixedTime");
}

void Animator::CrossFadeInFixedTime(int32_t stateHash, float seconds, int32_t layer, float normalizedTimeOffset) {
    if (!Bound("CrossFadeInFixedTime")) return;
    RequestPlay(machine_.CrossFade(stateHash, seconds, true, layer, normalizedTimeOffset), stateHash, {}, layer,
                "CrossFadeInFixedTime");
}

void Animator::Update(float dt) {
    if (!machine_.controller()) {
        return;
    }
    // Rejected before the machine sees it, so a pending Play stays pending. A step of 0 is finite
    // and goes through.
    if (!std::isfinite(dt)) {
        Debug::LogWarning("Animator.Update: ignoring a time step that is not finite");
        return;
    }
    // Local to this call, so a handler that calls Update again fills a list of its own and leaves
    // the one being delivered alone.
    std::vector<AnimatorNotification> notes;
    machine_.Update(dt, notes);
    // Has to stay the last statement: a handler may have destroyed this animator by the time it
    // returns.
    Deliver(notes);
}

void Animator::Deliver(std::vector<AnimatorNotification>& notes) {
    if (notes.empty()) {
        // Most updates of most animators: nothing, or one IK message and
        // nothing after it that a handler could invalidate.
        const int32_t only = OnlyIKLayer(*machine_.definition());
        if (only == -1) return;
        // With several IK layers the result is -2 and control falls through: the loops over the
        // empty notes do nothing, and the last one sends the messages with a check before each.
        if (only >= 0) {
            if (GameObject* go = gameObject())
                go->SendMessage("OnAnimatorIK", MessageArg(only), SendMessageOptions::DontRequireReceiver);
            return;
        }
    }
    // Handlers may play states, set parameters, swap the controller or destroy
    // this object: check what is still valid after each call.
    const std::shared_ptr<detail::ObjectLife> alive = life();
    // Held so that a swapped-out controller cannot be freed (and its address
    // reused) while we compare against it.
    const std::shared_ptr<const RuntimeAnimatorController> controller = machine_.controller();
    // The order of the test matters: the life record is held locally and can be read after
    // destruction, while machine_ is a member and cannot.
    const auto stillOurs = [&] { return alive->alive && machine_.controller() == controller; };

    for (const AnimatorNotification& n : notes) {
        const bool enter = n.kind == AnimatorNotification::Kind::StateEnter;
        // Events wait for the second loop, so behaviours hear of entered and left states first
        // even where an event was recorded between them.
        if (!enter && n.kind != AnimatorNotification::Kind::StateExit) continue;
        // Checked before indexing, because a rebind gives behaviours_ the shape of another
        // controller. Returning also drops the remaining events and IK messages, which belong to
        // the old one.
        if (!stillOurs()) return;
        // A copy: a behaviour may rebind the controller while we iterate.
        const auto list = behaviours_[static_cast<size_t>(n.layer)][static_cast<size_t>(n.state)];
        for (const auto& b : list) {
            if (enter)
                b->OnStateEnter(*this, n.info, n.layer);
            else
                b->OnStateExit(*this, n.info, n.layer);
            if (!stillOurs()) return;
        }
    }
    // Without a game object the behaviours above are still called, but there is nothing to send
    // messages to.
    GameObject* go = gameObject();
    if (go == nullptr) {
        return;
    }
    for (const AnimatorNotification& n : notes) {
        if (n.kind != AnimatorNotification::Kind::Event) continue;
        if (!stillOurs()) return;
        go->SendMessage(n.event.functionName, ArgumentOf(n.event), SendMessageOptions::DontRequireReceiver);
    }
    // The event loop checks before each send, not after, so the last handler's effect has to be
    // tested here before the definition is read.
    if (!stillOurs()) return;
    const size_t layers = machine_.definition()->layers.size();
    for (size_t l = 0; l < layers; ++l) {
        if (!stillOurs()) return;
        if (!machine_.definition()->layers[l].ikPass) continue;
        go->SendMessage("OnAnimatorIK", MessageArg(static_cast<int32_t>(l)), SendMessageOptions::DontRequireReceiver);
    }
}

// ---- parameters ----

void Animator::Report(AnimatorStateMachine::ParameterResult result, int32_t hash, std::string_view name) const {
    // Any other result is silent, so a successful access logs nothing.
    if (result == AnimatorStateMachine::ParameterResult::Missing) {
        Debug::LogWarning("Animator: parameter " + Describe(hash, name) + " does not exist");
    } else if (result == AnimatorStateMachine::ParameterResult::WrongType) {
        Debug::LogWarning("Animator: parameter " + Describe(hash, name) + " has another type");
    }
}

void Animator::SetBool(int32_t hash, bool value, std::string_view name) {
    if (Bound("SetBool")) Report(machine_.SetBool(hash, value), hash, name);
}

bool Animator::GetBool(int32_t hash, std::string_view name) const {
    // Returned whatever the outcome, so an unbound animator answers false. The float and integer
    // getters work the same way with 0.
    bool value = false;
    if (Bound("GetBool")) Report(machine_.GetBool(hash, value), hash, name);
    return value;
}

void Animator::SetFloat(int32_t hash, float value, std::string_view name) {
    if (Bound("SetFloat")) Report(machine_.SetFloat(hash, value), hash, name);
}

float Animator::GetFloat(int32_t hash, std::string_view name) const {
    float value = 0.0f;
    if (Bound("GetFloat")) Report(machine_.GetFloat(hash, value), hash, name);
    return value;
}

void Animator::SetInteger(int32_t hash, int32_t value, std::string_view name) {
    if (Bound("SetInteger")) Report(machine_.SetInteger(hash, value), hash, name);
}

int32_t Animator::GetInteger(int32_t hash, std::string_view name) const {
    int32_t value = 0;
    if (Bound("GetInteger")) Report(machine_.GetInteger(hash, value), hash, name);
    return value;
}

void Animator::SetTrigger(int32_t hash, bool set, std::string_view name) {
    // One path serves both operations; the flag also picks the name shown in the unbound warning.
    if (Bound(set ? "SetTrigger" : "ResetTrigger")) Report(machine_.SetTrigger(hash, set), hash, name);
}

const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
    // Static because a reference is returned: the empty list has to outlive the call. When bound,
    // the reference points into the controller and lasts only as long as that does.
    static const std::vector<AnimatorControllerParameter> none;
    return machine_.controller() ? machine_.controller()->definition().parameters : none;
}

std::string Animator::GetLayerName(int32_t layer) const {
    // With two layers only 0 and 1 pass; others give an empty string. The test for negative values
    // must precede the cast, which would turn -1 into a huge index.
    if (!machine_.controller() || layer < 0 || layer >= layerCount()) {
        return {};
    }
    return machine_.controller()->definition().layers[static_cast<size_t>(layer)].name;
}

}  // namespace engine
