// Engine math types as fields: fixed-length arrays of numbers.
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// The type name given here is the one errors show, as in "unknown CurveWrapMode value 'Bounce'".
ENGINE_REGISTRATION {
  using Wrap = AnimationCurve::WrapMode;
  TypeRegistry::Instance().RegisterEnum<Wrap>(
      "CurveWrapMode", {{"Clamp", Wrap::Clamp}, {"Loop", Wrap::Loop}, {"PingPong", Wrap::PingPong}});
}

// Pointers to the members let one call both read and write them; their order is the order in the
// JSON array.
void FieldVisitor::Visit(Vector2& v) {
  float* parts[] = {&v.x, &v.y};
  Floats(parts, 2);
}

void FieldVisitor::Visit(Vector3& v) {
  float* parts[] = {&v.x, &v.y, &v.z};
  Floats(parts, 3);
}

void FieldVisitor::Visit(Vector4& v) {
  float* parts[] = {&v.x, &v.y, &v.z, &v.w};
  Floats(parts, 4);
}

void FieldVisitor::Visit(Quaternion& v) {
  float* parts[] = {&v.x, &v.y, &v.z, &v.w};
  Floats(parts, 4);
}

void FieldVisitor::Visit(Color& v) {
  float* parts[] = {&v.r, &v.g, &v.b, &v.a};
  Floats(parts, 4);
}

// The last two numbers are a size: [10, 20, 300, 400] gives width 300 and height 400.
void FieldVisitor::Visit(Rect& v) {
  float* parts[] = {&v.x, &v.y, &v.width, &v.height};
  Floats(parts, 4);
}

// {"keys": [[time, value, inTangent, outTangent], ...], "preWrapMode": "Clamp", "postWrapMode": "Loop"}
void FieldVisitor::Visit(AnimationCurve& curve) {
  if (!BeginStruct()) return;
  // Works on a copy, so a curve whose data has no "keys" gets its own keys back below.
  std::vector<Keyframe> keys = curve.keys();
  if (BeginField("keys")) {
    size_t count = keys.size();
    if (BeginArray(count)) {
      // Reading sets count from the data, so the copy must have that size before keys[i] is used.
      if (IsReading()) keys.resize(count);
      for (size_t i = 0; i < count; ++i) {
        BeginElement(i);
        Keyframe& k = keys[i];
        float* parts[] = {&k.time, &k.value, &k.inTangent, &k.outTangent};
        Floats(parts, 4);
        EndElement();
      }
      EndArray();
    }
    EndField();
  }
  Field("preWrapMode", curve.preWrapMode);
  Field("postWrapMode", curve.postWrapMode);
  // Only when reading; writing leaves the curve's keys untouched.
  if (IsReading()) curve.setKeys(std::move(keys));
  EndStruct();
}

}  // namespace engine
