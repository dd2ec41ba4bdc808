#pragma once
// An equipped item's material that follows the weather: the renderer and
// material slot, the weather it shows now, its own variations and the values
// saved before the weather first edited it. The character's customisation
// keeps one per equipped item; the weather reads and writes them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "presentation/stage/WeatherManager.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

struct WeatherAffectedMaterialData {
  // The worn item models that asked for this slot, by identity only (the
  // customisation owns them); the record lives while any is left.
  std::vector<const void*> requestors;
  engine::Ref<engine::Renderer> renderer;
  // Index into the renderer's shared materials.
  int32_t materialIdx = 0;
  // The weather the material shows now (written by the weather).
  WeatherManager::WeatherType currentType = WeatherManager::WeatherType::Sunny;
  // Used when the item has no variation of its own.
  std::string defaultWeatherVariationsCategory;
  std::vector<WeatherManager::MaterialVariation> customWeatherVariations;
  // Values saved before the first edit; made on first need.
  std::optional<WeatherManager::ParamList> defaultMaterialParams;

  WeatherAffectedMaterialData() = default;
  WeatherAffectedMaterialData(const void* requestor, engine::Renderer* renderer, int32_t materialIdx);

  void AddRequestor(const void* requestor);
  bool HasRequestor(const void* requestor) const;
  void RemoveRequestor(const void* requestor);
  bool HasRequestors() const { return !requestors.empty(); }

  // The renderer's shared material at materialIdx; null when there is none.
  engine::Material* Material() const;
  // The first own variation of that weather; null when none.
  const WeatherManager::ParamList* GetParamsForWeather(WeatherManager::WeatherType weather) const;
  // A saved entry of the type and property (shaders by type alone).
  bool HasDefaultParam(WeatherManager::ParamType paramType, const std::string& paramId) const;
};
