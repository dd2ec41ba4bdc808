#pragma once

#include "engine/animation/AnimationClip.h"

namespace engine {

// A clip a layer plays now and its share of the layer's pose: 1 outside a
// transition; during one the source's share falls from 1 to 0 as the
// target's rises.
struct AnimatorClipInfo {
    AnimationClipPtr clip;
    float weight = 0.0f;
};

}  // namespace engine
