#include "engine/physics/PhysicMaterial.h"

#include <algorithm>

namespace engine {

namespace {
struct Surface {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
};

Surface Of(const PhysicMaterial* m) {
    if (!m) return {};
    return {m->dynamicFriction, m->staticFriction, m->bounciness, m->frictionCombine, m->bounceCombine};
}
}  // namespace

float PhysicMaterial::Combine(float a, float b, PhysicMaterialCombine mode) {
    switch (mode) {
        case PhysicMaterialCombine::Average: return (a + b) * 0.5f;
        case PhysicMaterialCombine::Minimum: return std::min(a, b);
        case PhysicMaterialCombine::Multiply: return a * b;
        case PhysicMaterialCombine::Maximum: return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

float PhysicMaterial::CombinedDynamicFriction(const PhysicMaterial* a, const PhysicMaterial* b) {
    const Surface sa = Of(a), sb = Of(b);
    return Combine(sa.dynamicFriction, sb.dynamicFriction, Resolve(sa.frictionCombine, sb.frictionCombine));
}

float PhysicMaterial::CombinedStaticFriction(const PhysicMaterial* a, const PhysicMaterial* b) {
    const Surface sa = Of(a), sb = Of(b);
    return Combine(sa.staticFriction, sb.staticFriction, Resolve(sa.frictionCombine, sb.frictionCombine));
}

float PhysicMaterial::CombinedBounciness(const PhysicMaterial* a, const PhysicMaterial* b) {
    const Surface sa = Of(a), sb = Of(b);
    return Combine(sa.bounciness, sb.bounciness, Resolve(sa.bounceCombine, sb.bounceCombine));
}

}  // namespace engine
