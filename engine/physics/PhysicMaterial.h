#pragma once
// Surface of a collider, shared between colliders like any asset.

#include <string>

#include "engine/Object.h"

namespace engine {

class FieldVisitor;

// Higher value wins when two materials ask for different modes.
enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

class PhysicMaterial : public Object {
public:
    PhysicMaterial() : Object("PhysicMaterial") {}
    explicit PhysicMaterial(std::string name) : Object(std::move(name)) {}

    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    // A material file: data/resources/<path>.json naming the type
    // "PhysicMaterial" and these fields.
    void Fields(FieldVisitor& v);
    // The resource path it was loaded from; empty for a material made in code,
    // which copies of a collider do not carry.
    std::string assetPath;

    // a and b combined by `mode`.
    static float Combine(float a, float b, PhysicMaterialCombine mode);
    // The mode two materials use together: the one with the higher priority.
    static PhysicMaterialCombine Resolve(PhysicMaterialCombine a, PhysicMaterialCombine b) {
        return static_cast<int>(a) >= static_cast<int>(b) ? a : b;
    }
    // Friction and bounciness of a contact between two materials (either may
    // be null: the default material stands in).
    static float CombinedDynamicFriction(const PhysicMaterial* a, const PhysicMaterial* b);
    static float CombinedStaticFriction(const PhysicMaterial* a, const PhysicMaterial* b);
    static float CombinedBounciness(const PhysicMaterial* a, const PhysicMaterial* b);
};

}  // namespace engine
