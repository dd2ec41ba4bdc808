/*
 * Declares a light component that holds settings and does no drawing of its own. Setters store
 * their argument as given, apart from intensity, which is kept from going negative. Code that
 * needs lights asks GetLights for one type at a time, and the raw pointers it gets back carry no
 * ownership.
 */
#pragma once
// Light: type, colour, intensity, range and shadows, kept for the game to read.

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Spot, Directional, Point, Area };
enum class LightShadows { None, Hard, Soft };

class Light : public Behaviour {
 public:
  Light();
  ~Light() override;

  LightType type() const { return type_; }
  void SetType(LightType type) { type_ = type; }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float intensity() const { return intensity_; }
  // A negative value is stored as 0, so SetIntensity(-2) reads back 0.
  void SetIntensity(float value) { intensity_ = value < 0.0f ? 0.0f : value; }
  float range() const { return range_; }
  void SetRange(float value) { range_ = value; }
  float spotAngle() const { return spotAngle_; }
  void SetSpotAngle(float degrees) { spotAngle_ = degrees; }
  LightShadows shadows() const { return shadows_; }
  void SetShadows(LightShadows shadows) { shadows_ = shadows; }
  float shadowStrength() const { return shadowStrength_; }
  void SetShadowStrength(float value) { shadowStrength_ = value; }
  int32_t cullingMask() const { return cullingMask_; }
  void SetCullingMask(int32_t mask) { cullingMask_ = mask; }

  // Enabled lights on active objects, in creation order.
  static std::vector<Light*> GetLights(LightType type);

  void Fields(FieldVisitor& v) override;

 private:
  LightType type_ = LightType::Point;
  // A warm white: green is 244/255 and blue 214/255.
  Color color_{1.0f, 0.95686275f, 0.8392157f, 1.0f};
  float intensity_ = 1.0f;
  float range_ = 10.0f;
  float spotAngle_ = 30.0f;
  LightShadows shadows_ = LightShadows::None;
  float shadowStrength_ = 1.0f;
  // -1 has all 32 bits set, so a test against any single bit passes.
  int32_t cullingMask_ = -1;
};

}  // namespace engine
