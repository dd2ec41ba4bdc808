#pragma once
// A match's weather: one of six types, shown through groups of particle
// effects placed around the striker or the keeper, the "rain" ambience,
// edits of material properties (stadium materials, balls, the players'
// outfits) and the camera's background. It also turns the server's weather
// text into a type (with aliases from configuration) and draws a weather
// from a weighted list (engine random).
//
// Stadium materials and balls keep the values they had before their first
// edit, and every weather is applied from those, so edits that multiply or
// add do not compound from match to match. Outfits keep theirs with the
// equipped item (WeatherAffectedMaterialData), which the character's
// customisation holds.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "config/records/StadiumWeather.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class GameObject;
class Material;
class Texture;
class Transform;
}  // namespace engine

struct WeatherAffectedMaterialData;

class WeatherManager : public engine::MonoBehaviour {
 public:
  // The career's weather settings as the configuration gives them.
  struct CareerWeather {
    std::map<int32_t, std::vector<StadiumWP>> chances;
    float updateInterval = 8;
    int32_t minLevel = 4;
  };

  struct Hooks {
    FK_HOOKS_OF("WeatherManager::Hooks", Quillon::Core::Area::kPresentation);
    // The career weather once the configuration has been parsed; none before
    // (the configuration hands it over only to a manager that exists then).
    FK_HOOK(careerWeather, std::optional<CareerWeather>());
    // The equipped items' materials that follow the weather on a character
    // (its customisation's); null when it has none.
    FK_HOOK(weatherAffectedMaterials, std::vector<WeatherAffectedMaterialData>*(engine::GameObject& character));
  };
  static Hooks& hooks();

  using WeatherType = ::WeatherType;
  enum class ParamType : int32_t {
    Shader = 0,
    Color = 1,
    Texture = 2,
    Vector3 = 3,
    Float = 4,
    Boolean = 5,
    Tiling = 6,
    Offset = 7,
    RandomOffset = 8,
    ShaderWithTexture = 9,
  };
  enum class OperationType : int32_t { Set = 0, Multiply = 1, Divide = 2, Add = 3, Subtract = 4 };

  // One edit of one material property.
  struct MaterialParam {
    ParamType paramType = ParamType::Float;
    OperationType operationType = OperationType::Set;
    std::string paramId;
    // The second property of ShaderWithTexture.
    std::string paramId2;
    // A shader by name.
    std::string shader;
    engine::Color color{0, 0, 0, 0};
    std::shared_ptr<engine::Texture> texture;
    engine::Vector3 vector3{};
    float floating = 0;
    bool boolean = false;
    engine::Vector2 tiling{1, 1};
    engine::Vector2 offset{};
    // Lower and upper bound.
    engine::Vector2 randomOffset{};

    // Names copied, the texture shared.
    MaterialParam Clone() const { return *this; }
    void Fields(engine::FieldVisitor& v);
  };
  using ParamList = std::vector<MaterialParam>;

  struct MaterialVariation {
    WeatherType weatherType = WeatherType::Sunny;
    ParamList materialParams;
    MaterialVariation Clone() const { return *this; }
    void Fields(engine::FieldVisitor& v);
  };

  struct WeatherMaterial {
    std::string category;
    std::vector<MaterialVariation> materialVariations;
    void Fields(engine::FieldVisitor& v);
  };

  struct AutomatedMaterial {
    std::shared_ptr<engine::Material> material;
    std::string category;
    void Fields(engine::FieldVisitor& v);
  };

  struct SkyColorByWeather {
    bool hasSkybox = false;
    engine::Color color{0, 0, 0, 1};
    WeatherType weather = WeatherType::Sunny;
    void Fields(engine::FieldVisitor& v);
  };

  struct WeaterEffect {
    engine::Ref<engine::GameObject> obj;
    bool activeOnLowPerf = false;
    bool disableOnMatchEnd = false;
    int32_t rateOverTimeHighPerf = 0;
    // -1: the emission rate is left alone.
    int32_t rateOverTimeLowPerf = -1;
    // Follows the players.
    bool changeTransform = false;
    float yPos = 0;
    float distFromStriker = 0;
    float distFromGoalkeeper = 0;
    engine::Vector3 extraRotation{};
    void Fields(engine::FieldVisitor& v);
  };

  struct WeatherEffctGroup {
    WeatherType weatherType = WeatherType::Sunny;
    std::vector<WeaterEffect> effects;
    void Fields(engine::FieldVisitor& v);
  };

  using StadiumWP = ::StadiumWP;

  // The instance everybody uses: the first one created.
  static WeatherManager* Instance();
  // Aliases of weather names ("weatherFallbacks"); none until configuration sets them.
  static std::optional<std::map<std::string, std::string>>& weatherNameFallbacks();

  // ---- configuration ----
  float CareerUpdateInterval = 8;
  std::map<int32_t, std::vector<StadiumWP>> CareeWPS;
  int32_t minLevel = 4;

  // ---- scene data ----
  std::vector<engine::Ref<engine::GameObject>> autoConfigurableCharacters;
  std::vector<engine::Ref<engine::GameObject>> autoConfigurableBalls;
  std::vector<WeatherMaterial> weatherMaterials;
  std::vector<AutomatedMaterial> automatedMaterials;
  std::vector<WeatherEffctGroup> weatherEffectGroups;

  // ---- state ----
  WeatherType currentWeatherType = WeatherType::Sunny;
  engine::Ref<engine::Camera> gameCamera;
  std::optional<std::vector<SkyColorByWeather>> skyColors;

  // Empty text gives Sunny; the first letter is raised; aliases are followed
  // until a member name, and a missing alias or a cycle gives Sunny.
  static WeatherType WeatherFromString(const std::string& weatherString);
  // Sorts the list by probability (stably) and draws 0..99.
  WeatherType GetWeatherTypeFromRandomList(std::vector<StadiumWP>& weatherProb);
  // The pick for a given draw r of a list already sorted.
  static WeatherType PickFromRandomList(const std::vector<StadiumWP>& sorted, int32_t r);

  void SetWeatherType(WeatherType type);
  WeatherType GetWeatherType() const { return currentWeatherType; }
  // Back to Sunny; the sky is left as it is.
  void ResetWeather(bool withLight);
  void SetupAutoConfigurableCharacters(bool onlyOverride);
  void SetupAutoConfigurableBalls();
  void SetupMaterialForWeather(engine::Material* material, const std::string& category,
                               std::optional<WeatherType> weather = std::nullopt);
  const WeatherMaterial* GetWeatherMaterialByCategory(const std::string& category) const;
  static const ParamList* GetMaterialParamsByWeather(const WeatherMaterial* weatherMat, WeatherType weather);
  static void ApplayParametersToMaterial(const ParamList* materialParams, engine::Material* material);
  // The value an edit would overwrite, as a Set edit; none when the material
  // lacks the property.
  static std::optional<MaterialParam> GetCurrentParam(const MaterialParam& item, const engine::Material& material);
  // The kind a saved value is kept as: a random offset is put back as the offset it replaced.
  static ParamType RecordedAs(ParamType type) { return type == ParamType::RandomOffset ? ParamType::Offset : type; }
  // Data is WeatherAffectedMaterialData; a template so that the two headers
  // need not include each other.
  template <class Data>
  void SetupCharacterWeatherAffectedMaterial(Data& data, bool onlyOverride);
  void SetupSkyColors(const std::vector<SkyColorByWeather>& skyComb);
  // Places the current weather's effects around the striker (isPlayer) or the keeper.
  void OnPlayerPositionChanged(const engine::Transform& trans, bool isPlayer, bool displace);
  void OnPlayerPositionChanged(engine::Vector3 position, float yaw, bool isPlayer, bool displace);
  void OnMatchEnd();
  // The career map shows another chapter: rain in its stadium, or none.
  void OnCareerChapterChanged(int32_t configurationId);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  // Effects of a group may show on this device.
  static bool MayShow(const WeaterEffect& effect);
  void ApplyEffects();
  void ApplySky();
  // A stadium material or a ball: back to its first values, then the weather's edits.
  void ApplyFromRecorded(const std::shared_ptr<engine::Material>& material, const std::string& category);

  struct Recorded {
    std::weak_ptr<engine::Material> material;
    const engine::Material* key = nullptr;
    ParamList values;
  };
  std::vector<Recorded> recorded_;
};

// ---- outfits: the equipped item's own record ----

template <class Data>
void WeatherManager::SetupCharacterWeatherAffectedMaterial(Data& data, bool onlyOverride) {
  engine::Material* material = data.Material();
  if (material == nullptr) return;
  const WeatherType now = currentWeatherType;
  const ParamList* ownSunny = data.GetParamsForWeather(WeatherType::Sunny);
  // Back to the sunny look: the item's own sunny edits, else what was saved.
  auto toSunny = [&] {
    const ParamList* back = ownSunny != nullptr ? ownSunny : (data.defaultMaterialParams ? &*data.defaultMaterialParams : nullptr);
    if (back == nullptr) return;
    ApplayParametersToMaterial(back, material);
    data.currentType = WeatherType::Sunny;
  };
  if (now == WeatherType::Sunny && data.currentType == WeatherType::Sunny && !onlyOverride) return;
  if (onlyOverride) {
    if (now != WeatherType::Sunny || ownSunny == nullptr) return;
    if (data.currentType != WeatherType::Sunny) toSunny();
    return;
  }
  if (now == WeatherType::Sunny) {
    if (data.currentType != WeatherType::Sunny) toSunny();
    return;
  }
  const ParamList* edits = data.GetParamsForWeather(now);
  if (edits == nullptr) edits = GetMaterialParamsByWeather(GetWeatherMaterialByCategory(data.defaultWeatherVariationsCategory), now);
  toSunny();
  if (edits == nullptr || edits->empty()) return;
  if (data.currentType == WeatherType::Sunny) {
    for (const MaterialParam& edit : *edits) {
      if (data.HasDefaultParam(edit.paramType, edit.paramId)) continue;
      std::optional<MaterialParam> saved = GetCurrentParam(edit, *material);
      if (!saved) continue;
      if (!data.defaultMaterialParams) data.defaultMaterialParams.emplace();
      data.defaultMaterialParams->push_back(std::move(*saved));
    }
  }
  ApplayParametersToMaterial(edits, material);
  data.currentType = now;
}
