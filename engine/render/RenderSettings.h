#pragma once
// Scene-wide lighting: ambient, fog, sky and reflections. The game swaps
// these when it loads an environment; everything resets with the engine.

#include <memory>

#include "engine/math/Color.h"

namespace engine {

class Material;
class Texture;

enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
enum class DefaultReflectionMode { Skybox, Custom };

class RenderSettings {
 public:
  // The ambient colours of a scene that brings no lighting of its own (and after Reset).
  static constexpr Color kDefaultAmbientSky{0.212f, 0.227f, 0.259f, 1.0f};
  static constexpr Color kDefaultAmbientEquator{0.114f, 0.125f, 0.133f, 1.0f};
  static constexpr Color kDefaultAmbientGround{0.047f, 0.043f, 0.035f, 1.0f};

  static AmbientMode ambientMode();
  static void SetAmbientMode(AmbientMode mode);
  // Flat ambient uses ambientLight (the same value as ambientSkyColor).
  static Color ambientLight();
  static void SetAmbientLight(Color color);
  static Color ambientSkyColor();
  static void SetAmbientSkyColor(Color color);
  static Color ambientEquatorColor();
  static void SetAmbientEquatorColor(Color color);
  static Color ambientGroundColor();
  static void SetAmbientGroundColor(Color color);
  static float ambientIntensity();
  static void SetAmbientIntensity(float value);

  static bool fog();
  static void SetFog(bool enabled);
  static FogMode fogMode();
  static void SetFogMode(FogMode mode);
  static Color fogColor();
  static void SetFogColor(Color color);
  static float fogDensity();
  static void SetFogDensity(float density);
  static float fogStartDistance();
  static void SetFogStartDistance(float d);
  static float fogEndDistance();
  static void SetFogEndDistance(float d);

  static std::shared_ptr<Material> skybox();
  static void SetSkybox(std::shared_ptr<Material> material);

  static DefaultReflectionMode defaultReflectionMode();
  static void SetDefaultReflectionMode(DefaultReflectionMode mode);
  // Cube map used when the reflection mode is Custom.
  static std::shared_ptr<Texture> customReflection();
  static void SetCustomReflection(std::shared_ptr<Texture> cube);
  static float reflectionIntensity();
  static void SetReflectionIntensity(float value);
  static int32_t reflectionBounces();
  static void SetReflectionBounces(int32_t bounces);

  static void Reset();
};

}  // namespace engine
