/*
 * Lays replacement clips over another controller, slot by slot. The state machine itself comes
 * from the root of the chain through definition(), while a clip look-up tries this level's table
 * first and then falls through to the base. Names become slots through the root's FindClip, so
 * overrides_ must hold one entry per clip of that definition; SetRuntimeAnimatorController sizes
 * it.
 */
#include "engine/animation/AnimatorOverrideController.h"

#include <typeinfo>

namespace engine {
namespace {

const AnimatorController& EmptyController() {
    static const AnimatorController empty;
    return empty;
}

}  // namespace

AnimatorOverrideController::AnimatorOverrideController(std::shared_ptr<const RuntimeAnimatorController> base) {
    SetRuntimeAnimatorController(std::move(base));
}

void AnimatorOverrideController::SetRuntimeAnimatorController(std::shared_ptr<const RuntimeAnimatorController> base) {
    base_ = std::move(base);
    DefinitionChanged();
    // Sized after base_ is replaced, because definition() reads through base_. The assign also
    // clears old entries, whose slots belonged to the previous definition.
    overrides_.assign(definition().clips.size(), nullptr);
}

const std::string& AnimatorOverrideController::name() const {
    if (!overrideName.empty() || !base_) {
        return overrideName;
    }
    return base_->name();
}

const AnimatorController& AnimatorOverrideController::definition() const {
    return base_ ? base_->definition() : EmptyController();
}

AnimationClipPtr AnimatorOverrideController::clip(int32_t slot) const {
    if (slot < 0 || static_cast<size_t>(slot) >= overrides_.size()) {
        return nullptr;
    }
    if (const auto& own = overrides_[static_cast<size_t>(slot)]) {
        return own;
    }
    // Without a base the table is empty, so a slot that passed the range check implies base_ is
    // set.
    return base_->clip(slot);
}

const AnimationClip* ClipPointer(const RuntimeAnimatorController& controller, int32_t slot) {
    // Every layer asks for its states' clips on every update; copying the
    // shared pointers down an override chain would cost two atomics a step.
    const RuntimeAnimatorController* at = &controller;
    for (;;) {
        if (slot < 0) return nullptr;
        const AnimatorController& def = at->definition();
        // A controller that is its own definition is the root, where the chain ends.
        if (static_cast<const RuntimeAnimatorController*>(&def) == at) {
            return static_cast<size_t>(slot) < def.clips.size() ? def.clips[static_cast<size_t>(slot)].get() : nullptr;
        }
        // The class is final, so an exact type match makes the cast below valid.
        if (typeid(*at) != typeid(AnimatorOverrideController)) return at->clip(slot).get();
        const auto& o = static_cast<const AnimatorOverrideController&>(*at);
        // An empty table returns here, which keeps the walk from following a null base_.
        if (static_cast<size_t>(slot) >= o.overrides_.size()) return nullptr;
        if (const auto& own = o.overrides_[static_cast<size_t>(slot)]) return own.get();
        at = o.base_.get();
    }
}

std::vector<AnimatorOverrideController::ClipPair> AnimatorOverrideController::GetOverrides() const {
    const AnimatorController& root = definition();
    std::vector<ClipPair> pairs;
    pairs.reserve(root.clips.size());
    for (size_t i = 0; i < root.clips.size(); ++i) {
        pairs.emplace_back(root.clips[i], overrides_[i]);
    }
    return pairs;
}

void AnimatorOverrideController::ApplyOverrides(const std::vector<ClipPair>& pairs) {
    const AnimatorController& root = definition();
    for (const auto& [original, replacement] : pairs) {
        if (!original) {
            continue;
        }
        const int32_t slot = root.FindClip(original->name);
        if (slot >= 0) {
            // A null replacement is stored too and lets the slot fall back to the base.
            overrides_[static_cast<size_t>(slot)] = replacement;
        }
    }
}

AnimationClipPtr AnimatorOverrideController::Get(std::string_view originalClipName) const {
    const int32_t slot = definition().FindClip(originalClipName);
    // Reads this level alone; an override held by a controller further down the chain is not
    // reported.
    return slot >= 0 ? overrides_[static_cast<size_t>(slot)] : nullptr;
}

bool AnimatorOverrideController::Set(std::string_view originalClipName, AnimationClipPtr clip) {
    const int32_t slot = definition().FindClip(originalClipName);
    if (slot < 0) {
        return false;
    }
    overrides_[static_cast<size_t>(slot)] = std::move(clip);
    return true;
}

}  // namespace engine
