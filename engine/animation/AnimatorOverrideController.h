#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/AnimatorController.h"

namespace engine {

// Plays a controller's state machine with some clips replaced. Clips are
// addressed by the name of the original clip of the root controller; states keep
// their names, hashes and transitions. Changing an override while an animator
// plays takes effect at that animator's next update, keeping normalized times.
class AnimatorOverrideController final : public RuntimeAnimatorController {
public:
    using ClipPair = std::pair<AnimationClipPtr, AnimationClipPtr>;  // (original, override or null)

    AnimatorOverrideController() = default;
    explicit AnimatorOverrideController(std::shared_ptr<const RuntimeAnimatorController> base);

    // The controller overridden; setting it drops every override.
    const std::shared_ptr<const RuntimeAnimatorController>& runtimeAnimatorController() const { return base_; }
    void SetRuntimeAnimatorController(std::shared_ptr<const RuntimeAnimatorController> base);

    const std::string& name() const override;
    const AnimatorController& definition() const override;
    AnimationClipPtr clip(int32_t slot) const override;

    int32_t overridesCount() const { return static_cast<int32_t>(overrides_.size()); }

    // One pair per original clip, in the root controller's clip order.
    std::vector<ClipPair> GetOverrides() const;
    // Pairs are matched by the original clip's name; unknown names are skipped.
    void ApplyOverrides(const std::vector<ClipPair>& pairs);

    // The override for the original clip of that name, or null when none (or
    // when there is no such clip).
    AnimationClipPtr Get(std::string_view originalClipName) const;
    // Null clears the override. Returns false when there is no such original clip.
    bool Set(std::string_view originalClipName, AnimationClipPtr clip);

    std::string overrideName;  // shown as name(); falls back to the base's

private:
    friend const AnimationClip* ClipPointer(const RuntimeAnimatorController& controller, int32_t slot);

    std::shared_ptr<const RuntimeAnimatorController> base_;
    std::vector<AnimationClipPtr> overrides_;  // one per slot of the definition
};

// The clip a slot of any controller plays, without taking a share of it: the
// controller's chain holds it. Null where clip() would give null.
const AnimationClip* ClipPointer(const RuntimeAnimatorController& controller, int32_t slot);

}  // namespace engine
