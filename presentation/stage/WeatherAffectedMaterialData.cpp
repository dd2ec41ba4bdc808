/*
 * Answers lookups for one material slot that follows the weather: which material sits there now,
 * which edits it has for a weather and whether a value was already saved. The material is looked
 * up anew on each call, so a swapped one is found.
 */
#include "presentation/stage/WeatherAffectedMaterialData.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

engine::Material* WeatherAffectedMaterialData::Material() const {
  // The negative index is ruled out first, because the cast to size_t below would turn -1 into a
  // huge number.
  if (!renderer || materialIdx < 0) return nullptr;
  const auto& shared = renderer->sharedMaterials();
  return static_cast<size_t>(materialIdx) < shared.size() ? shared[static_cast<size_t>(materialIdx)].get() : nullptr;
}

const WeatherManager::ParamList* WeatherAffectedMaterialData::GetParamsForWeather(
    WeatherManager::WeatherType weather) const {
  for (const auto& variation : customWeatherVariations) {
    if (variation.weatherType == weather) return &variation.materialParams;
  }
  return nullptr;
}

bool WeatherAffectedMaterialData::HasDefaultParam(WeatherManager::ParamType paramType, const std::string& paramId) const {
  if (!defaultMaterialParams) return false;
  using P = WeatherManager::ParamType;
  for (const auto& saved : *defaultMaterialParams) {
    // Saved entries carry the type that RecordedAs gives, so the edit's type is mapped the same
    // way before comparing.
    if (saved.paramType != WeatherManager::RecordedAs(paramType)) continue;
    if (paramType == P::Shader || paramType == P::ShaderWithTexture || saved.paramId == paramId) return true;
  }
  return false;
}

WeatherAffectedMaterialData::WeatherAffectedMaterialData(const void* requestor, engine::Renderer* renderer_,
                                                         int32_t materialIdx_)
    : requestors{requestor}, renderer(renderer_), materialIdx(materialIdx_) {}

void WeatherAffectedMaterialData::AddRequestor(const void* requestor) {
  // A requestor is listed once, so a single RemoveRequestor takes it out.
  if (!HasRequestor(requestor)) requestors.push_back(requestor);
}

bool WeatherAffectedMaterialData::HasRequestor(const void* requestor) const {
  return std::find(requestors.begin(), requestors.end(), requestor) != requestors.end();
}

void WeatherAffectedMaterialData::RemoveRequestor(const void* requestor) {
  auto it = std::find(requestors.begin(), requestors.end(), requestor);
  if (it != requestors.end()) requestors.erase(it);
}
