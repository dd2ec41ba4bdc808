/*
 * Describes physic materials to the serializer and computes the friction and bounce of a contact
 * between two of them. Enum registration lets combine modes be named as text, Fields lists the
 * stored values, and a material reference is stored as its asset path. The Combined functions read
 * both sides through Of, so either material may be null.
 */
#include "engine/physics/PhysicMaterial.h"

#include <algorithm>

#include "engine/FieldVisitor.h"
#include "engine/Resources.h"
#include "engine/TypeRegistry.h"

namespace engine {

ENGINE_REGISTRATION {
    using C = PhysicMaterialCombine;
    TypeRegistry::Instance().RegisterEnum<C>(
        "PhysicMaterialCombine",
        {{"Average", C::Average}, {"Minimum", C::Minimum}, {"Multiply", C::Multiply}, {"Maximum", C::Maximum}});
}

void PhysicMaterial::Fields(FieldVisitor& v) {
    v.Field("dynamicFriction", dynamicFriction);
    v.Field("staticFriction", staticFriction);
    v.Field("bounciness", bounciness);
    v.Field("frictionCombine", frictionCombine);
    v.Field("bounceCombine", bounceCombine);
}

// Colliders that name the same file share one material, as they would share an asset.
void FieldVisitor::Visit(std::shared_ptr<PhysicMaterial>& material) {
    std::string path = material ? material->assetPath : std::string();
    // Writes the path or reads into it, depending on the visitor; past the next line only reading
    // goes on.
    Value(path);
    if (!IsReading()) return;
    if (path.empty()) {
        material = nullptr;
        return;
    }
    std::shared_ptr<PhysicMaterial> loaded = Resources::Load<PhysicMaterial>(path);
    if (!loaded) {
        Error("physic material '" + path + "' cannot be loaded");
        // A failed load keeps whatever material was there before, unlike an empty path, which
        // clears it.
        return;
    }
    loaded->assetPath = path;
    loaded->SetName(path);
    material = std::move(loaded);
}

namespace {
// These defaults stand in for a collider without a material.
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

// For 0.6 and 0.2: Average 0.4, Minimum 0.2, Multiply 0.12, Maximum 0.6.
float PhysicMaterial::Combine(float a, float b, PhysicMaterialCombine mode) {
    switch (mode) {
        case PhysicMaterialCombine::Average: return (a + b) * 0.5f;
        case PhysicMaterialCombine::Minimum: return std::min(a, b);
        case PhysicMaterialCombine::Multiply: return a * b;
        case PhysicMaterialCombine::Maximum: return std::max(a, b);
    }
    // Reached only by a value outside the enumerators, which is treated as Average.
    return (a + b) * 0.5f;
}

// The two sides may ask for different modes; Resolve settles on one. A null side against 0.2 under
// Average gives (0.6 + 0.2) / 2 = 0.4.
float PhysicMaterial::CombinedDynamicFriction(const PhysicMaterial* a, const PhysicMaterial* b) {
    const Surface sa = Of(a), sb = Of(b);
    return Combine(sa.dynamicFriction, sb.dynamicFriction, Resolve(sa.frictionCombine, sb.frictionCombine));
}

// Uses frictionCombine as well, so static and dynamic friction of a pair follow the same mode.
float PhysicMaterial::CombinedStaticFriction(const PhysicMaterial* a, const PhysicMaterial* b) {
    const Surface sa = Of(a), sb = Of(b);
    return Combine(sa.staticFriction, sb.staticFriction, Resolve(sa.frictionCombine, sb.frictionCombine));
}

// Bounce has its own mode, independent of friction; with two null materials the result is 0.
float PhysicMaterial::CombinedBounciness(const PhysicMaterial* a, const PhysicMaterial* b) {
    const Surface sa = Of(a), sb = Of(b);
    return Combine(sa.bounciness, sb.bounciness, Resolve(sa.bounceCombine, sb.bounceCombine));
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::PhysicMaterial);
