/*
 * Keeps one process-wide set of lighting values behind static getters and setters, all of which go
 * through S(). The first access builds the set and registers a reset hook, so an engine reset puts
 * back the defaults written in Settings. A few setters limit their input; the others store it as
 * given. No call order is needed, since any accessor can be the first.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

ENGINE_REGISTER_ENUM(engine::AmbientMode, Skybox, Trilight, Flat, Custom);
ENGINE_REGISTER_ENUM(engine::FogMode, Linear, Exponential, ExponentialSquared);
ENGINE_REGISTER_ENUM(engine::DefaultReflectionMode, Skybox, Custom);

namespace engine {

namespace {

// The initialisers are the single source of defaults: Reset() assigns a fresh Settings, so a new
// field with an initialiser here is reset without further code.
struct Settings {
  AmbientMode ambientMode = AmbientMode::Skybox;
  Color ambientSky = RenderSettings::kDefaultAmbientSky;
  Color ambientEquator = RenderSettings::kDefaultAmbientEquator;
  Color ambientGround = RenderSettings::kDefaultAmbientGround;
  float ambientIntensity = 1.0f;
  bool fog = false;
  FogMode fogMode = FogMode::ExponentialSquared;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fogDensity = 0.01f;
  float fogStart = 0.0f;
  float fogEnd = 300.0f;
  std::shared_ptr<Material> skybox;
  DefaultReflectionMode reflectionMode = DefaultReflectionMode::Skybox;
  std::shared_ptr<Texture> customReflection;
  float reflectionIntensity = 1.0f;
  int32_t reflectionBounces = 1;
};

// Statics inside the function are built on first use, so a call made during another file's static
// initialisation still finds valid settings.
Settings& S() {
  static Settings settings;
  // The lambda runs only when this static is initialised, so the hook is registered once however
  // often S() is called. When the hook calls Reset(), S() is already set up and just returns the
  // settings.
  static const bool hooked = [] {
    OnEngineReset([] { RenderSettings::Reset(); });
    return true;
  }();
  (void)hooked;
  return settings;
}

}  // namespace

AmbientMode RenderSettings::ambientMode() { return S().ambientMode; }
void RenderSettings::SetAmbientMode(AmbientMode mode) { S().ambientMode = mode; }
Color RenderSettings::ambientLight() { return S().ambientSky; }
// Shares its field with SetAmbientSkyColor, so whichever is called last decides both getters.
void RenderSettings::SetAmbientLight(Color color) { S().ambientSky = color; }
Color RenderSettings::ambientSkyColor() { return S().ambientSky; }
void RenderSettings::SetAmbientSkyColor(Color color) { S().ambientSky = color; }
Color RenderSettings::ambientEquatorColor() { return S().ambientEquator; }
void RenderSettings::SetAmbientEquatorColor(Color color) { S().ambientEquator = color; }
Color RenderSettings::ambientGroundColor() { return S().ambientGround; }
void RenderSettings::SetAmbientGroundColor(Color color) { S().ambientGround = color; }
float RenderSettings::ambientIntensity() { return S().ambientIntensity; }
// Negative values become 0; there is no upper limit.
void RenderSettings::SetAmbientIntensity(float value) { S().ambientIntensity = std::max(value, 0.0f); }

bool RenderSettings::fog() { return S().fog; }
void RenderSettings::SetFog(bool enabled) { S().fog = enabled; }
FogMode RenderSettings::fogMode() { return S().fogMode; }
void RenderSettings::SetFogMode(FogMode mode) { S().fogMode = mode; }
Color RenderSettings::fogColor() { return S().fogColor; }
void RenderSettings::SetFogColor(Color color) { S().fogColor = color; }
float RenderSettings::fogDensity() { return S().fogDensity; }
// Density and the two distances are stored unchecked, and nothing here keeps the start below the
// end.
void RenderSettings::SetFogDensity(float density) { S().fogDensity = density; }
float RenderSettings::fogStartDistance() { return S().fogStart; }
void RenderSettings::SetFogStartDistance(float d) { S().fogStart = d; }
float RenderSettings::fogEndDistance() { return S().fogEnd; }
void RenderSettings::SetFogEndDistance(float d) { S().fogEnd = d; }

std::shared_ptr<Material> RenderSettings::skybox() { return S().skybox; }
void RenderSettings::SetSkybox(std::shared_ptr<Material> material) { S().skybox = std::move(material); }

DefaultReflectionMode RenderSettings::defaultReflectionMode() { return S().reflectionMode; }
void RenderSettings::SetDefaultReflectionMode(DefaultReflectionMode mode) { S().reflectionMode = mode; }
std::shared_ptr<Texture> RenderSettings::customReflection() { return S().customReflection; }
void RenderSettings::SetCustomReflection(std::shared_ptr<Texture> cube) { S().customReflection = std::move(cube); }
float RenderSettings::reflectionIntensity() { return S().reflectionIntensity; }
void RenderSettings::SetReflectionIntensity(float value) { S().reflectionIntensity = std::clamp(value, 0.0f, 1.0f); }
int32_t RenderSettings::reflectionBounces() { return S().reflectionBounces; }
// 0 becomes 1 and 9 becomes 5, so readers can count on at least one bounce.
void RenderSettings::SetReflectionBounces(int32_t bounces) { S().reflectionBounces = std::clamp(bounces, 1, 5); }

// Also drops the shared references to the skybox material and the reflection texture, which are
// freed if nobody else holds them.
void RenderSettings::Reset() { S() = Settings{}; }

}  // namespace engine
