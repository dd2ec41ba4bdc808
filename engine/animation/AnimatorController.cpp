/*
 * Turns controller JSON into an AnimatorController and answers lookups on it. Parse reads
 * parameters, then clips, then layers, because conditions and states store indices looked up by
 * name in the lists already filled. Within a layer, transitions first keep their destination as a
 * name and get a state index once the layer's states are all known. A broken rule goes to Fail,
 * which ends the parse with an exception; the location text passed down grows at each level, so
 * the message points at the faulty element. Lookups are linear scans that give -1 when nothing
 * matches.
 */
#include "engine/animation/AnimatorController.h"

#include <unordered_set>

#include "engine/animation/AnimationJson.h"
#include "engine/animation/AnimatorHash.h"
#include "engine/animation/AnimatorStateInfo.h"

namespace engine {

using namespace animation_json;

// Accepts the short name as well as the full path, so "Kick" and "Base Layer.Kick" can both match
// one state. When both stored hashes are 0 nothing matches, not even a name that itself hashes to
// 0.
bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int32_t hash = StringToHash(name);
    return (hash == fullPathHash || hash == shortNameHash) && (fullPathHash != 0 || shortNameHash != 0);
}

// Has the same guard as IsName: with both name hashes 0 the answer is false, whatever tagHash
// holds.
bool AnimatorStateInfo::IsTag(std::string_view tag) const {
    return StringToHash(tag) == tagHash && (fullPathHash != 0 || shortNameHash != 0);
}

// The slot count comes from the root definition, but each clip comes from the virtual clip(), so
// the swaps of an override controller show up here. Null clips are kept, so that index i stays
// equal to slot i.
std::vector<AnimationClipPtr> RuntimeAnimatorController::animationClips() const {
    const AnimatorController& root = definition();
    std::vector<AnimationClipPtr> result;
    result.reserve(root.clips.size());
    for (size_t i = 0; i < root.clips.size(); ++i) {
        result.push_back(clip(static_cast<int32_t>(i)));
    }
    return result;
}

// A slot outside the list gives null, including the -1 that a state without a clip holds. The sign
// is tested before the cast, since a negative value cast to size_t becomes a huge one.
AnimationClipPtr AnimatorController::clip(int32_t slot) const {
    if (slot < 0 || static_cast<size_t>(slot) >= clips.size()) {
        return nullptr;
    }
    return clips[static_cast<size_t>(slot)];
}

// Compares hashes only, so callers pass StringToHash(name). Conditions and speed parameters keep
// the returned index, so reordering the parameters after a parse would point them at the wrong
// entries.
int32_t AnimatorController::FindParameter(int32_t nameHash) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].nameHash == nameHash) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// Compares the whole name, case included, and dereferences each clip on the way, so the list must
// hold no null entries.
int32_t AnimatorController::FindClip(std::string_view clipName) const {
    for (size_t i = 0; i < clips.size(); ++i) {
        if (clips[i]->name == clipName) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// The first state in file order that matches by either hash wins. The full path includes the
// layer's name, so the hash of "Head.Look" finds nothing in a layer called "Base Layer".
int32_t AnimatorControllerLayer::FindState(int32_t hash) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].fullPathHash == hash || states[i].nameHash == hash) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

namespace {

// The spelling must match exactly; "float" is refused. There is no return after Fail, so this
// relies on Fail throwing, as ParseMode does too.
AnimatorControllerParameterType ParseParameterType(const std::string& text, const std::string& where) {
    if (text == "Float") return AnimatorControllerParameterType::Float;
    if (text == "Int") return AnimatorControllerParameterType::Int;
    if (text == "Bool") return AnimatorControllerParameterType::Bool;
    if (text == "Trigger") return AnimatorControllerParameterType::Trigger;
    Fail(where, "unknown parameter type \"" + text + "\"");
}

AnimatorControllerParameter ParseParameter(const nlohmann::json& j, const std::string& where) {
    CheckObject(j, where, {"name", "type", "default"});
    AnimatorControllerParameter p;
    p.name = RequireString(j, "name", where);
    if (p.name.empty()) {
        Fail(where, "parameter name is empty");
    }
    p.nameHash = StringToHash(p.name);
    p.type = ParseParameterType(RequireString(j, "type", where), where);
    // From here on the name is known, so messages about the default can quote it, as in: Test.json
    // parameter 1 ("speed").
    const std::string here = where + " (\"" + p.name + "\")";
    // The type decides how "default" is read, so it has to be parsed first. Only the field of that
    // type is filled; the other two keep their initial values.
    switch (p.type) {
        case AnimatorControllerParameterType::Float:
            p.defaultFloat = OptionalFloat(j, "default", here, 0.0f);
            break;
        case AnimatorControllerParameterType::Int:
            p.defaultInt = OptionalInt(j, "default", here, 0);
            break;
        case AnimatorControllerParameterType::Bool:
        case AnimatorControllerParameterType::Trigger:
            p.defaultBool = OptionalBool(j, "default", here, false);
            break;
    }
    return p;
}

AnimatorConditionMode ParseMode(const std::string& text, const std::string& where) {
    if (text == "If") return AnimatorConditionMode::If;
    if (text == "IfNot") return AnimatorConditionMode::IfNot;
    if (text == "Greater") return AnimatorConditionMode::Greater;
    if (text == "Less") return AnimatorConditionMode::Less;
    if (text == "Equals") return AnimatorConditionMode::Equals;
    if (text == "NotEqual") return AnimatorConditionMode::NotEqual;
    Fail(where, "unknown condition mode \"" + text + "\"");
}

// Needs the controller's parameters to be complete, since the name is turned into an index at
// once. The mode is then checked against the parameter's type, so that code evaluating the
// condition can rely on the two fitting together.
AnimatorCondition ParseCondition(const nlohmann::json& j, const std::string& where, const AnimatorController& c) {
    CheckObject(j, where, {"parameter", "mode", "threshold"});
    AnimatorCondition cond;
    const std::string name = RequireString(j, "parameter", where);
    cond.parameter = c.FindParameter(StringToHash(name));
    if (cond.parameter < 0) {
        Fail(where, "unknown parameter \"" + name + "\"");
    }
    cond.mode = ParseMode(RequireString(j, "mode", where), where);
    const auto type = c.parameters[static_cast<size_t>(cond.parameter)].type;
    const bool isSwitch =
        type == AnimatorControllerParameterType::Bool || type == AnimatorControllerParameterType::Trigger;
    switch (cond.mode) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot:
            if (!isSwitch) Fail(where, "If/IfNot need a Bool or Trigger parameter");
            // A threshold here would have no effect, so it is refused rather than dropped
            // silently.
            if (j.contains("threshold")) Fail(where, "If/IfNot take no threshold");
            break;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
            if (isSwitch) Fail(where, "Greater/Less need a Float or Int parameter");
            // An Int parameter is also compared with a float threshold here, whereas Equals and
            // NotEqual below read an integer.
            cond.threshold = RequireFloat(j, "threshold", where);
            break;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual:
            if (type != AnimatorControllerParameterType::Int) Fail(where, "Equals/NotEqual need an Int parameter");
            // The value is read as an integer and stored as a float, so 2 becomes 2.0. The
            // fallback 0 never gets through: the next line refuses a missing threshold.
            cond.threshold = static_cast<float>(OptionalInt(j, "threshold", where, 0));
            if (!j.contains("threshold")) Fail(where, "\"threshold\" is missing");
            break;
    }
    if (type == AnimatorControllerParameterType::Trigger && cond.mode == AnimatorConditionMode::IfNot) {
        Fail(where, "a trigger can only be tested with If");
    }
    return cond;
}

// A transition whose destination is still a name. It may lead to a state further down the list
// that has no index yet. The location is kept so that an unknown name can still be reported at the
// transition that used it.
struct PendingTransition {
    AnimatorTransition transition;
    std::string to;
    std::string where;
};

// Checks what can be judged without the layer's states and leaves the destination to
// ResolveTransition. The anyState flag allows canTransitionToSelf and forbids "Exit".
PendingTransition ParseTransition(const nlohmann::json& j, const std::string& where, const AnimatorController& c,
                                  bool anyState) {
    CheckObject(j, where,
                {"to", "conditions", "hasExitTime", "exitTime", "duration", "fixedDuration", "canTransitionToSelf"});
    PendingTransition p;
    p.where = where;
    p.to = RequireString(j, "to", where);
    AnimatorTransition& t = p.transition;
    if (const nlohmann::json* conds = OptionalArray(j, "conditions", where)) {
        for (size_t i = 0; i < conds->size(); ++i) {
            t.conditions.push_back(ParseCondition((*conds)[i], where + " condition " + std::to_string(i), c));
        }
    }
    t.hasExitTime = OptionalBool(j, "hasExitTime", where, false);
    t.exitTime = OptionalFloat(j, "exitTime", where, 1.0f);
    // There is no upper limit: 2.5 means two and a half plays of the source state.
    if (t.exitTime < 0.0f) Fail(where, "exitTime is negative");
    t.duration = OptionalFloat(j, "duration", where, 0.0f);
    if (t.duration < 0.0f) Fail(where, "duration is negative");
    t.fixedDuration = OptionalBool(j, "fixedDuration", where, true);
    // Tests for the key, not its value, so even an explicit false is refused on a state's own
    // transition.
    if (j.contains("canTransitionToSelf") && !anyState) {
        Fail(where, "canTransitionToSelf belongs to any-state transitions");
    }
    t.canTransitionToSelf = OptionalBool(j, "canTransitionToSelf", where, false);
    if (!t.hasExitTime && t.conditions.empty()) {
        Fail(where, "a transition needs conditions or an exit time");
    }
    if (anyState && p.to == "Exit") {
        Fail(where, "an any-state transition cannot lead to Exit");
    }
    return p;
}

// Moves the transition out of p, so p must not be used again. Appending keeps the file order
// within the target list.
void ResolveTransition(PendingTransition& p, const AnimatorControllerLayer& layer,
                       std::vector<AnimatorTransition>& into) {
    if (p.to == "Exit") {
        p.transition.destination = AnimatorTransition::kExit;
    } else {
        // The value -1 is also kExit, so a name that was not found must fail below; otherwise the
        // transition would pass for one that leads to Exit.
        p.transition.destination = -1;
        for (size_t i = 0; i < layer.states.size(); ++i) {
            if (layer.states[i].name == p.to) {
                p.transition.destination = static_cast<int32_t>(i);
                break;
            }
        }
        if (p.transition.destination < 0) {
            Fail(p.where, "unknown destination state \"" + p.to + "\"");
        }
    }
    into.push_back(std::move(p.transition));
}

// Builds one layer in two passes: the states with their pending transitions first, then the
// destinations. The controller passed in must already hold its parameters and clips, as states
// refer to both by index.
AnimatorControllerLayer ParseLayer(const nlohmann::json& j, const std::string& where, const AnimatorController& c,
                                   bool first) {
    CheckObject(j, where, {"name", "defaultState", "weight", "ikPass", "anyState", "states"});
    AnimatorControllerLayer layer;
    layer.name = RequireString(j, "name", where);
    if (layer.name.empty()) Fail(where, "layer name is empty");
    const std::string here = where + " (\"" + layer.name + "\")";
    // The first layer's "weight" is not even read: with 0.2 in the file the layer still gets 1.
    layer.defaultWeight = first ? 1.0f : OptionalFloat(j, "weight", here, 1.0f);
    if (!first && (layer.defaultWeight < 0.0f || layer.defaultWeight > 1.0f)) {
        Fail(here, "weight must lie in [0, 1]");
    }
    layer.ikPass = OptionalBool(j, "ikPass", here, false);

    const nlohmann::json* states = OptionalArray(j, "states", here);
    if (states == nullptr || states->empty()) Fail(here, "a layer needs at least one state");

    // Runs parallel to layer.states: pending[i] holds the transitions of state i, so both lists
    // must grow together, once per state.
    std::vector<std::vector<PendingTransition>> pending;
    std::unordered_set<std::string> names;
    for (size_t i = 0; i < states->size(); ++i) {
        const nlohmann::json& s = (*states)[i];
        const std::string sw = here + " state " + std::to_string(i);
        CheckObject(s, sw, {"name", "tag", "clip", "speed", "speedParameter", "behaviours", "transitions"});
        AnimatorState state;
        state.name = RequireString(s, "name", sw);
        if (state.name.empty()) Fail(sw, "state name is empty");
        if (!names.insert(state.name).second) Fail(sw, "duplicate state \"" + state.name + "\"");
        // ResolveTransition treats this name as the way out before it looks at the states, so no
        // transition could reach a state called that.
        if (state.name == "Exit") Fail(sw, "\"Exit\" is reserved");
        const std::string sh = here + " state \"" + state.name + "\"";
        state.nameHash = StringToHash(state.name);
        // For layer "Base Layer" and state "Idle" the hashed path is "Base Layer.Idle".
        state.fullPathHash = StringToHash(layer.name + "." + state.name);
        state.tag = OptionalString(s, "tag", sh, "");
        state.tagHash = StringToHash(state.tag);
        state.speed = OptionalFloat(s, "speed", sh, 1.0f);
        // Without the key speedParameter stays -1 and only "speed" counts. The type is checked
        // here because the value multiplies a float speed.
        if (s.contains("speedParameter")) {
            const std::string parameter = RequireString(s, "speedParameter", sh);
            state.speedParameter = c.FindParameter(StringToHash(parameter));
            if (state.speedParameter < 0) Fail(sh, "unknown speed parameter \"" + parameter + "\"");
            if (c.parameters[static_cast<size_t>(state.speedParameter)].type != AnimatorControllerParameterType::Float) {
                Fail(sh, "the speed parameter \"" + parameter + "\" must be a Float");
            }
        }
        if (s.contains("clip")) {
            const std::string clipName = RequireString(s, "clip", sh);
            state.clip = c.FindClip(clipName);
            if (state.clip < 0) Fail(sh, "unknown clip \"" + clipName + "\"");
        }
        if (const nlohmann::json* behaviours = OptionalArray(s, "behaviours", sh)) {
            for (const auto& b : *behaviours) {
                // Only the form is checked here, not whether a behaviour of that name is
                // registered.
                if (!b.is_string() || b.get<std::string>().empty()) Fail(sh, "behaviours are type names");
                state.behaviours.push_back(b.get<std::string>());
            }
        }
        std::vector<PendingTransition> own;
        if (const nlohmann::json* ts = OptionalArray(s, "transitions", sh)) {
            for (size_t k = 0; k < ts->size(); ++k) {
                own.push_back(ParseTransition((*ts)[k], sh + " transition " + std::to_string(k), c, false));
            }
        }
        pending.push_back(std::move(own));
        layer.states.push_back(std::move(state));
    }
    // Starts only after the last state was added, so a transition may name a later state or its
    // own.
    for (size_t i = 0; i < pending.size(); ++i) {
        for (auto& p : pending[i]) {
            ResolveTransition(p, layer, layer.states[i].transitions);
        }
    }
    // The states are complete by now, so these need no pending list and are resolved one by one.
    if (const nlohmann::json* any = OptionalArray(j, "anyState", here)) {
        for (size_t k = 0; k < any->size(); ++k) {
            auto p = ParseTransition((*any)[k], here + " any-state transition " + std::to_string(k), c, true);
            ResolveTransition(p, layer, layer.anyStateTransitions);
        }
    }
    const std::string defaultName = RequireString(j, "defaultState", here);
    layer.defaultState = -1;
    for (size_t i = 0; i < layer.states.size(); ++i) {
        // Names are unique within the layer, so at most one state matches and the loop needs no
        // break.
        if (layer.states[i].name == defaultName) layer.defaultState = static_cast<int32_t>(i);
    }
    if (layer.defaultState < 0) Fail(here, "unknown defaultState \"" + defaultName + "\"");
    return layer;
}

}  // namespace

// Returns a complete controller or throws. The controller is local until the end, so a failed
// parse leaves no half-built one behind.
std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view jsonText, const std::string& source) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(jsonText);
    } catch (const nlohmann::json::exception& e) {
        // Rethrows the library's error as our own type, so callers have a single exception to
        // handle and the message names the source.
        Fail(source, std::string("not valid JSON: ") + e.what());
    }
    CheckObject(j, source, {"name", "parameters", "clips", "layers"});
    auto c = std::make_shared<AnimatorController>();
    // A file without a name is called after its source: "data/animators/Popup.json" gives "Popup".
    c->controllerName = OptionalString(j, "name", source, std::filesystem::path(source).stem().string());

    if (const nlohmann::json* params = OptionalArray(j, "parameters", source)) {
        for (size_t i = 0; i < params->size(); ++i) {
            auto p = ParseParameter((*params)[i], source + " parameter " + std::to_string(i));
            // Compared by hash, because conditions find parameters by hash: two different names
            // with the same hash could not be told apart and are refused as well.
            if (c->FindParameter(p.nameHash) >= 0) Fail(source, "duplicate parameter \"" + p.name + "\"");
            c->parameters.push_back(std::move(p));
        }
    }
    if (const nlohmann::json* clips = OptionalArray(j, "clips", source)) {
        for (size_t i = 0; i < clips->size(); ++i) {
            auto clip = AnimationClip::FromJson((*clips)[i], source + " clip " + std::to_string(i));
            if (c->FindClip(clip->name) >= 0) Fail(source, "duplicate clip \"" + clip->name + "\"");
            c->clips.push_back(std::move(clip));
        }
    }
    const nlohmann::json* layers = OptionalArray(j, "layers", source);
    if (layers == nullptr || layers->empty()) Fail(source, "a controller needs at least one layer");
    std::unordered_set<std::string> layerNames;
    for (size_t i = 0; i < layers->size(); ++i) {
        // Parsed before its name is checked for duplicates, so a fault inside a repeated layer is
        // the one reported.
        auto layer = ParseLayer((*layers)[i], source + " layer " + std::to_string(i), *c, i == 0);
        if (!layerNames.insert(layer.name).second) Fail(source, "duplicate layer \"" + layer.name + "\"");
        c->layers.push_back(std::move(layer));
    }
    return c;
}

// The path serves as the source too, so errors begin with it and an unnamed controller takes the
// file's stem. Each call reads the file anew.
std::shared_ptr<AnimatorController> AnimatorController::LoadFile(const std::string& path) {
    return Parse(animation_json::ReadText(path), path);
}

}  // namespace engine
