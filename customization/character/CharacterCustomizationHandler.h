#pragma once
// The scene component that dresses one displayed character body. Least form:
// it keeps what the catalogue tells it, and the equipped items whose
// materials follow the weather; equip sessions, worn objects and attachments
// come with the character handler.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/records/CharacterCustomizationJsonData.h"
#include "customization/character/AttachableMeshesListSO.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "presentation/stage/WeatherManager.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

class CharacterCustomizationHandler : public engine::MonoBehaviour {
 public:
  CharacterFilterFlag character = CharacterFilterFlag::ManStriker;

  // The catalogue was rebuilt.
  void Initialize() { ++initializeCount; }
  // Items whose models just arrived.
  void ConfigureNewItems(const std::vector<int32_t>& ids) { newItemIds.insert(newItemIds.end(), ids.begin(), ids.end()); }
  // A bundle is about to lose its models.
  void UnloadItems(const std::string& bundleName) { unloadedBundles.push_back(bundleName); }
  void AddMeshesToAttach(const std::vector<AttachableMeshesListSO::Entry>& meshes) {
    meshesToAttach.insert(meshesToAttach.end(), meshes.begin(), meshes.end());
  }

  int32_t initializeCount = 0;
  std::vector<int32_t> newItemIds;
  std::vector<std::string> unloadedBundles;
  std::vector<AttachableMeshesListSO::Entry> meshesToAttach;

  struct WeatherAffectedMaterialData {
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

    // The renderer's shared material at materialIdx; null when there is none.
    engine::Material* Material() const;
    // The first own variation of that weather; null when none.
    const WeatherManager::ParamList* GetParamsForWeather(WeatherManager::WeatherType weather) const;
    // A saved entry of the type and property (shaders by type alone).
    bool HasDefaultParam(WeatherManager::ParamType paramType, const std::string& paramId) const;
  };

  std::vector<WeatherAffectedMaterialData> currentlyEquippedWeatherAffectdMaterials;
};
