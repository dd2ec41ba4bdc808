#include "presentation/stage/WeatherAffectedMaterialData.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

engine::Material* WeatherAffectedMaterialData::Material() const {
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
    if (saved.paramType != paramType) continue;
    if (paramType == P::Shader || paramType == P::ShaderWithTexture || saved.paramId == paramId) return true;
  }
  return false;
}
