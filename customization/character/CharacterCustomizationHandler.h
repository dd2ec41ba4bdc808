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
#include "presentation/stage/WeatherAffectedMaterialData.h"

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

  // The record lives with the weather, which edits it.
  using WeatherAffectedMaterialData = ::WeatherAffectedMaterialData;

  std::vector<WeatherAffectedMaterialData> currentlyEquippedWeatherAffectdMaterials;
};
