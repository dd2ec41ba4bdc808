#pragma once
// Editor fields of components and plain data structs.
//
// A class lists its fields once, and the same list serves reading from JSON
// (scene files, templates, data assets, downloads) and writing to JSON
// (copies of live objects):
//
//   void Mover::Fields(engine::FieldVisitor& v) {
//     Behaviour::Fields(v);            // the base's fields first
//     v.Field("speed", speed);
//     v.Field("waypoints", waypoints); // std::vector<Vector3>
//     v.Field("target", target);       // Ref<GameObject>, Ref<SomeComponent>
//   }
//
// Supported members: bool, int32_t, int64_t, uint64_t, float, double,
// std::string, registered enums, Vector2/3/4, Quaternion, Color, Rect,
// AnimationCurve, Ref<GameObject>, Ref<T component>, a shared PhysicMaterial
// (written as its resource path, e.g. "physics/GoalFrame"), shared assets
// (Sprite, Texture, Texture2D, Material, ui::Font, AudioClip, AnimationClip:
// named by resource path, see engine/Assets.h), structs with their own
// `void Fields(FieldVisitor&)`, and std::vector of any of these.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/Messages.h"
#include "engine/Ref.h"

namespace engine {

class Object;
class GameObject;
struct Vector2;
struct Vector3;
struct Vector4;
struct Quaternion;
struct Color;
struct Rect;
class AnimationCurve;
class PhysicMaterial;
class Sprite;
class Texture;
class Texture2D;
class Material;
class AudioClip;
class AnimationClip;
class Component;
struct AssetKind;
namespace ui {
class Font;
}

// A reference field seen without its static type: how to test, set and read it.
struct RefSlot {
  const std::type_info* target = nullptr;      // T of Ref<T>
  bool gameObject = false;                      // Ref<GameObject>
  bool (*accepts)(Object*) = nullptr;           // object is a T
  void (*assign)(void* ref, Object*) = nullptr;
  Object* (*read)(const void* ref) = nullptr;   // null when empty or destroyed
  void* ref = nullptr;
};

// An asset field (a shared sprite, texture, ...) seen without its static type.
struct AssetSlot {
  const AssetKind* kind = nullptr;
  void* field = nullptr;
  // The field's value as, and set from, a pointer of the field's own type.
  std::shared_ptr<void> (*get)(const void* field) = nullptr;
  void (*set)(void* field, std::shared_ptr<void> value) = nullptr;
  // Sets the field from what the kind's loader returned.
  void (*setLoaded)(void* field, std::shared_ptr<void> loaded) = nullptr;
};

class FieldVisitor;

template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) { t.Fields(v); };

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  // True while setting members from data, false while reading them out.
  virtual bool IsReading() const = 0;

  template <class T>
  void Field(std::string_view name, T& value) {
    if (BeginField(name)) {
      Visit(value);
      EndField();
    }
  }

  // ---- dispatch on the member's kind ----
  void Visit(bool& v) { Value(v); }
  void Visit(int32_t& v) { Value(v); }
  void Visit(int64_t& v) { Value(v); }
  void Visit(uint64_t& v) { Value(v); }
  void Visit(float& v) { Value(v); }
  void Visit(double& v) { Value(v); }
  void Visit(std::string& v) { Value(v); }
  void Visit(Vector2& v);
  void Visit(Vector3& v);
  void Visit(Vector4& v);
  void Visit(Quaternion& v);
  void Visit(Color& v);
  void Visit(Rect& v);
  void Visit(AnimationCurve& v);
  void Visit(std::shared_ptr<PhysicMaterial>& v);
  void Visit(std::shared_ptr<Sprite>& v);
  void Visit(std::shared_ptr<Texture>& v);
  void Visit(std::shared_ptr<Texture2D>& v);
  void Visit(std::shared_ptr<Material>& v);
  void Visit(std::shared_ptr<ui::Font>& v);
  void Visit(std::shared_ptr<AudioClip>& v);
  void Visit(std::shared_ptr<const AnimationClip>& v);

  template <class E>
    requires std::is_enum_v<E>
  void Visit(E& v) {
    auto raw = static_cast<int64_t>(v);
    EnumValue(std::type_index(typeid(E)), raw);
    v = static_cast<E>(raw);
  }

  template <class T>
    requires HasFields<T>
  void Visit(T& v) {
    if (BeginStruct()) {
      v.Fields(*this);
      EndStruct();
    }
  }

  template <class T>
  void Visit(std::vector<T>& v) {
    size_t count = v.size();
    if (!BeginArray(count)) return;
    if (IsReading()) v.resize(count);
    for (size_t i = 0; i < count; ++i) {
      BeginElement(i);
      if constexpr (std::is_same_v<T, bool>) {
        bool b = v[i];
        Value(b);
        v[i] = b;
      } else {
        Visit(v[i]);
      }
      EndElement();
    }
    EndArray();
  }

  template <class T>
  void Visit(Ref<T>& r) {
    RefSlot slot;
    slot.target = &typeid(T);
    slot.gameObject = std::is_same_v<T, GameObject>;
    slot.accepts = [](Object* o) { return dynamic_cast<T*>(o) != nullptr; };
    slot.assign = [](void* ref, Object* o) { *static_cast<Ref<T>*>(ref) = Ref<T>(dynamic_cast<T*>(o)); };
    slot.read = [](const void* ref) -> Object* { return static_cast<const Ref<T>*>(ref)->get(); };
    slot.ref = &r;
    Reference(slot);
  }

  // ---- what a concrete visitor implements ----
  virtual void Value(bool& v) = 0;
  virtual void Value(int32_t& v) = 0;
  virtual void Value(int64_t& v) = 0;
  virtual void Value(uint64_t& v) = 0;
  virtual void Value(float& v) = 0;
  virtual void Value(double& v) = 0;
  virtual void Value(std::string& v) = 0;
  // Registered enum `type`, as its underlying value.
  virtual void EnumValue(std::type_index type, int64_t& raw) = 0;
  virtual void Reference(RefSlot& slot) = 0;
  virtual void Asset(AssetSlot& slot) = 0;
  // The reference visited last will have `method` called on it by name with
  // an argument of kind `argument` (none: whatever the event passes). Readers
  // check, once the target is known, that it has such a method (on a
  // component of `componentType` when one is named).
  virtual void ExpectMethod(std::string_view /*method*/, std::string_view /*componentType*/,
                            std::optional<MessageArgKind> /*argument*/) {}
  // Data that parses but names something unusable (a missing asset...).
  virtual void Error(const std::string& message);

  // Member `name` of the current struct; false when the data has no such member.
  virtual bool BeginField(std::string_view name) = 0;
  virtual void EndField() = 0;
  // The current node as a struct; false when it is not one (the error is recorded).
  virtual bool BeginStruct() = 0;
  virtual void EndStruct() = 0;
  // The current node as an array; reading sets `count`, writing takes it.
  virtual bool BeginArray(size_t& count) = 0;
  // An array of exactly `count` elements (vectors, quaternions, colours).
  virtual bool BeginTuple(size_t count) = 0;
  virtual void BeginElement(size_t index) = 0;
  virtual void EndElement() = 0;
  virtual void EndArray() = 0;

 protected:
  void Floats(float* const* parts, size_t count);
};

}  // namespace engine
