/*
 * Shows one weather at a time in the stadium by switching effect objects, the rain sound, material
 * edits and the sky. SetWeatherType and ResetWeather store currentWeatherType first, and the steps
 * after it read that field to pick what applies. Automated materials and balls go through
 * ApplyFromRecorded, which puts the saved values back before it applies new edits, so one weather
 * does not build on another. Weather names and weighted lists from the configuration are turned
 * into a weather type here too. The first manager to wake is the one Instance returns.
 */
#include "presentation/stage/WeatherManager.h"

#include <algorithm>
#include <set>

#include "core/extensions/StringExtensions.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "presentation/CameraManager.h"
#include "presentation/audio/GameAudioManager.h"
#include "presentation/quality/DevicePerformanceEvaluator.h"
#include "presentation/stage/StadiumPersonalization.h"
#include "presentation/stage/WeatherAffectedMaterialData.h"

ENGINE_REGISTER_TYPE(WeatherManager, engine::Component);
ENGINE_REGISTER_ENUM(WeatherManager::WeatherType, Sunny, Snow, Rain, Sakura, Fog, Default);
ENGINE_REGISTER_ENUM(WeatherManager::ParamType, Shader, Color, Texture, Vector3, Float, Boolean, Tiling, Offset,
                     RandomOffset, ShaderWithTexture);
ENGINE_REGISTER_ENUM(WeatherManager::OperationType, Set, Multiply, Divide, Add, Subtract);

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using WeatherType = WeatherManager::WeatherType;

namespace {

// The reference lives in a function static, so it exists before its first use. The second static
// registers the reset just once, however often this is called, and an engine reset then clears the
// reference for the next run.
engine::Ref<WeatherManager>& Current() {
  static engine::Ref<WeatherManager> current;
  static const bool hooked = (engine::OnEngineReset([] { current.Reset(); }), true);
  (void)hooked;
  return current;
}

constexpr const char* kRain = "rain";
constexpr float kRainVolume = 0.37f;

// Matches the exact spelling, including case. An empty result is not an error: WeatherFromString
// goes on to look for an alias.
std::optional<WeatherType> MemberNamed(const std::string& name) {
  static const std::pair<const char*, WeatherType> kNames[] = {
      {"Sunny", WeatherType::Sunny}, {"Snow", WeatherType::Snow}, {"Rain", WeatherType::Rain},
      {"Sakura", WeatherType::Sakura}, {"Fog", WeatherType::Fog}, {"Default", WeatherType::Default}};
  for (const auto& [n, type] : kNames) {
    if (name == n) return type;
  }
  return std::nullopt;
}

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r\n");
  // Text of nothing but blanks ends here, so the second search is sure to find a character.
  if (b == std::string::npos) return {};
  const size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// Set ends in the default branch and returns the current value, so callers handle Set themselves
// before coming here. Multiply with a current 0.8 and by 0.5 gives 0.4.
float Combine(WeatherManager::OperationType op, float current, float by) {
  using Op = WeatherManager::OperationType;
  switch (op) {
    case Op::Multiply: return current * by;
    case Op::Divide: return current / by;
    case Op::Add: return current + by;
    case Op::Subtract: return current - by;
    default: return current;
  }
}

bool SameRecord(const WeatherManager::MaterialParam& saved, const WeatherManager::MaterialParam& edit) {
  using P = WeatherManager::ParamType;
  if (saved.paramType != WeatherManager::RecordedAs(edit.paramType)) return false;
  // A material has one shader at a time, so the type is enough. Comparing ids would also miss a
  // saved ShaderWithTexture, which GetCurrentParam stores under the edit's second id.
  if (edit.paramType == P::Shader || edit.paramType == P::ShaderWithTexture) return true;
  return saved.paramId == edit.paramId;
}

}  // namespace

// ---------------------------------------------------------------- data

void WeatherManager::MaterialParam::Fields(engine::FieldVisitor& v) {
  v.Field("paramType", paramType);
  v.Field("operationType", operationType);
  v.Field("paramId", paramId);
  v.Field("paramId2", paramId2);
  v.Field("shader", shader);
  v.Field("color", color);
  v.Field("texture", texture);
  v.Field("vector3", vector3);
  v.Field("floating", floating);
  v.Field("boolean", boolean);
  v.Field("tiling", tiling);
  v.Field("offset", offset);
  v.Field("randomOffset", randomOffset);
}

void WeatherManager::MaterialVariation::Fields(engine::FieldVisitor& v) {
  v.Field("weatherType", weatherType);
  v.Field("materialParams", materialParams);
}

void WeatherManager::WeatherMaterial::Fields(engine::FieldVisitor& v) {
  v.Field("category", category);
  v.Field("materialVariations", materialVariations);
}

void WeatherManager::AutomatedMaterial::Fields(engine::FieldVisitor& v) {
  v.Field("material", material);
  v.Field("category", category);
}

void WeatherManager::SkyColorByWeather::Fields(engine::FieldVisitor& v) {
  v.Field("hasSkybox", hasSkybox);
  v.Field("color", color);
  v.Field("weather", weather);
}

void WeatherManager::WeaterEffect::Fields(engine::FieldVisitor& v) {
  v.Field("obj", obj);
  v.Field("activeOnLowPerf", activeOnLowPerf);
  v.Field("disableOnMatchEnd", disableOnMatchEnd);
  v.Field("rateOverTimeHighPerf", rateOverTimeHighPerf);
  v.Field("rateOverTimeLowPerf", rateOverTimeLowPerf);
  v.Field("changeTransform", changeTransform);
  v.Field("yPos", yPos);
  v.Field("distFromStriker", distFromStriker);
  v.Field("distFromGoalkeeper", distFromGoalkeeper);
  v.Field("extraRotation", extraRotation);
}

void WeatherManager::WeatherEffctGroup::Fields(engine::FieldVisitor& v) {
  v.Field("weatherType", weatherType);
  v.Field("effects", effects);
}

void WeatherManager::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("autoConfigurableCharacters", autoConfigurableCharacters);
  v.Field("autoConfigurableBalls", autoConfigurableBalls);
  v.Field("weatherMaterials", weatherMaterials);
  v.Field("automatedMaterials", automatedMaterials);
  v.Field("weatherEffectGroups", weatherEffectGroups);
}

// ---------------------------------------------------------------- lifecycle

WeatherManager* WeatherManager::Instance() { return Current().get(); }

// Made on first use and dropped at an engine reset, so callbacks set in one run do not reach the
// next. After a reset the next call returns a fresh, unset Hooks, and a reference kept from before
// is no longer valid.
WeatherManager::Hooks& WeatherManager::hooks() {
  static std::unique_ptr<Hooks> storage;
  static const bool hooked = (engine::OnEngineReset([] { storage.reset(); }), true);
  (void)hooked;
  if (!storage) storage = std::make_unique<Hooks>();
  return *storage;
}

// Holds no value until a table is assigned, and again after an engine reset; WeatherFromString
// then knows the member names only.
std::optional<std::map<std::string, std::string>>& WeatherManager::weatherNameFallbacks() {
  static std::optional<std::map<std::string, std::string>> fallbacks;
  static const bool hooked = (engine::OnEngineReset([] { fallbacks.reset(); }), true);
  (void)hooked;
  return fallbacks;
}

void WeatherManager::Awake() {
  // A second manager does not displace the first; it still runs, but Instance does not return it.
  if (!Current()) Current() = this;
}

void WeatherManager::Start() {
  if (Rerora::Cameras::CameraManager* cameras = Rerora::Cameras::CameraManager::Instance()) gameCamera = cameras->cam;
  // The stadium scene comes after the configuration's parse, which found no manager to hand the career weather to.
  if (CareeWPS.empty() && hooks().careerWeather) {
    if (std::optional<CareerWeather> career = hooks().careerWeather()) {
      CareeWPS = std::move(career->chances);
      CareerUpdateInterval = career->updateInterval;
      minLevel = career->minLevel;
    }
  }
}

void WeatherManager::OnDestroy() {
  // Only the registered manager clears the reference, so destroying a second one leaves Instance
  // as it was.
  if (Current().get() == this) Current().Reset();
}

// ---------------------------------------------------------------- names and draws

WeatherType WeatherManager::WeatherFromString(const std::string& weatherString) {
  if (weatherString.empty()) return WeatherType::Sunny;
  std::string name = StringExtensions::Capitalize(weatherString);
  const auto& fallbacks = weatherNameFallbacks();
  std::set<std::string> seen;
  while (true) {
    // Member names come before aliases. With an alias from "Storm" to "Rain", "Storm" is no
    // member, the loop follows the alias, and "Rain" is found on the second pass.
    if (std::optional<WeatherType> member = MemberNamed(name)) return *member;
    if (!fallbacks) break;
    // An alias that leads back to a name already passed would never resolve.
    if (!seen.insert(name).second) {
      engine::Debug::LogWarning("[WeatherManager] the weather aliases of '" + weatherString + "' form a cycle; Sunny");
      break;
    }
    const auto it = fallbacks->find(name);
    // A name without an alias, or with an empty one, ends the search and gives Sunny.
    if (it == fallbacks->end() || it->second.empty()) break;
    // The alias target is used as written, without capitalizing, so it has to match a member or
    // another alias letter for letter.
    name = it->second;
  }
  return WeatherType::Sunny;
}

// Walks the list with a running sum and takes the entry whose share r falls in. With chances 30
// and 70, r from 0 to 30 gives the first and 31 to 100 the second. When r lies above the total,
// nothing matches and the result is Sunny.
WeatherType WeatherManager::PickFromRandomList(const std::vector<StadiumWP>& sorted, int32_t r) {
  std::string chosen = "Sunny";
  int32_t sum = 0;
  for (const StadiumWP& entry : sorted) {
    // Without the test for a chance above zero, r = 0 would pick a leading entry of chance 0,
    // since 0 + 0 >= 0 holds.
    if (r >= sum && entry.weatherProbability > 0 && sum + entry.weatherProbability >= r) {
      chosen = entry.weatherType;
      break;
    }
    sum += entry.weatherProbability;
  }
  // Trimmed before capitalizing, so that a leading blank does not stand where the first letter
  // should be.
  return WeatherFromString(StringExtensions::Capitalize(Trim(chosen)));
}

WeatherType WeatherManager::GetWeatherTypeFromRandomList(std::vector<StadiumWP>& weatherProb) {
  // Sorts the caller's own list, smallest chance first. The stable sort keeps entries of equal
  // chance in their given order, so the same draw leads to the same weather.
  std::stable_sort(weatherProb.begin(), weatherProb.end(), [](const StadiumWP& a, const StadiumWP& b) {
    return a.weatherProbability < b.weatherProbability;
  });
  return PickFromRandomList(weatherProb, engine::Random::Range(0, 100));
}

// ---------------------------------------------------------------- weather

bool WeatherManager::MayShow(const WeaterEffect& effect) {
  if (effect.activeOnLowPerf) return true;
  DevicePerformanceEvaluator* grade = DevicePerformanceEvaluator::Instance();
  // Without an evaluator the device counts as a weak one, and only effects marked activeOnLowPerf
  // are shown.
  return grade != nullptr && grade->GetIsBestPerformance();
}

void WeatherManager::ApplyEffects() {
  // Goes through the groups of all weathers, not just the current one, because that is how the
  // effects of the previous weather are switched off.
  for (const WeatherEffctGroup& group : weatherEffectGroups) {
    for (const WeaterEffect& effect : group.effects) {
      if (effect.obj) effect.obj->SetActive(group.weatherType == currentWeatherType && MayShow(effect));
    }
  }
}

void WeatherManager::SetWeatherType(WeatherType type) {
  // Has to come first: ApplyEffects, ApplyFromRecorded and ApplySky all read this field.
  currentWeatherType = type;
  ApplyEffects();
  if (GameAudioManager* audio = GameAudioManager::Instance()) {
    if (type == WeatherType::Rain) {
      audio->PlayAmbientSound(kRain, kRainVolume);
    } else {
      audio->StopAmbientSound(kRain);
    }
  }
  // Runs for every weather, also one without edits of its own, since this is what takes the
  // previous weather's edits off again.
  for (const AutomatedMaterial& entry : automatedMaterials) ApplyFromRecorded(entry.material, entry.category);
  ApplySky();
}

// Goes back to Sunny and, unlike SetWeatherType, also passes through the configurable characters
// and balls.
void WeatherManager::ResetWeather(bool /*withLight*/) {
  currentWeatherType = WeatherType::Sunny;
  ApplyEffects();
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->StopAmbientSound(kRain);
  for (const AutomatedMaterial& entry : automatedMaterials) ApplyFromRecorded(entry.material, entry.category);
  SetupAutoConfigurableCharacters(false);
}

void WeatherManager::SetupAutoConfigurableCharacters(bool onlyOverride) {
  const auto& materialsOf = hooks().weatherAffectedMaterials;
  for (const auto& character : autoConfigurableCharacters) {
    if (!character || !materialsOf) continue;
    // The hook hands out a pointer to the character's own records, so the set-up below changes
    // them in place; null means the character has none.
    std::vector<WeatherAffectedMaterialData>* materials = materialsOf(*character);
    if (materials == nullptr) continue;
    for (auto& data : *materials) SetupCharacterWeatherAffectedMaterial(data, onlyOverride);
  }
  // Reached even when no hook is set, because the loop above then merely skips each character.
  SetupAutoConfigurableBalls();
}

void WeatherManager::SetupAutoConfigurableBalls() {
  for (const auto& ball : autoConfigurableBalls) {
    if (!ball) continue;
    auto* renderer = ball->GetComponent<engine::MeshRenderer>();
    if (renderer == nullptr) continue;
    // Balls may share one material, which is then handled once for each. The saved values go back
    // first, so a Multiply is not applied on top of itself.
    ApplyFromRecorded(renderer->sharedMaterial(), "ball");
  }
}

// Applies the edits directly, with no saving and no putting back: a Multiply by 0.5 called twice
// takes a value of 1 to 0.25. Without a weather argument the current one is used.
void WeatherManager::SetupMaterialForWeather(engine::Material* material, const std::string& category,
                                             std::optional<WeatherType> weather) {
  if (material == nullptr) return;
  const ParamList* edits = GetMaterialParamsByWeather(GetWeatherMaterialByCategory(category),
                                                      weather.value_or(currentWeatherType));
  ApplayParametersToMaterial(edits, material);
}

// Puts saved values back, saves what the new edits will touch for the first time, then applies
// them. A float of 0.8 that Rain multiplies by 0.5 becomes 0.4 with 0.8 saved; if Snow then
// multiplies by 0.25, the result is 0.2 and not 0.1.
void WeatherManager::ApplyFromRecorded(const std::shared_ptr<engine::Material>& shared, const std::string& category) {
  engine::Material* material = shared.get();
  if (material == nullptr) return;
  // Records are found by address, and a new material can get the address of a destroyed one, so
  // dead records must go before the search. Erasing also has to come before the iterator is taken,
  // as it would make it invalid.
  std::erase_if(recorded_, [](const Recorded& r) { return r.material.expired(); });
  auto it = std::find_if(recorded_.begin(), recorded_.end(), [&](const Recorded& r) { return r.key == material; });
  // Done before the edits are looked up, so a weather that has none still brings the material back
  // to its saved values.
  if (it != recorded_.end()) ApplayParametersToMaterial(&it->values, material);
  const ParamList* edits = GetMaterialParamsByWeather(GetWeatherMaterialByCategory(category), currentWeatherType);
  if (edits == nullptr) return;
  for (const MaterialParam& edit : *edits) {
    // A property is saved once per material; later weathers that edit it rely on that first saved
    // value.
    if (it != recorded_.end() && std::any_of(it->values.begin(), it->values.end(),
                                             [&](const MaterialParam& saved) { return SameRecord(saved, edit); })) {
      continue;
    }
    std::optional<MaterialParam> saved = GetCurrentParam(edit, *material);
    if (!saved) continue;
    // The record is made only when there is a value to save, so materials without one do not enter
    // the list.
    if (it == recorded_.end()) {
      Recorded record;
      record.material = shared;
      record.key = material;
      recorded_.push_back(std::move(record));
      // push_back may move the whole vector, so the iterator is taken again from the new end.
      it = std::prev(recorded_.end());
    }
    it->values.push_back(std::move(*saved));
  }
  ApplayParametersToMaterial(edits, material);
}

const WeatherManager::WeatherMaterial* WeatherManager::GetWeatherMaterialByCategory(const std::string& category) const {
  // The first entry of a category wins. Null for an unknown one is passed on by
  // GetMaterialParamsByWeather and ignored by ApplayParametersToMaterial, so the calls can be
  // chained without checks.
  for (const WeatherMaterial& entry : weatherMaterials) {
    if (entry.category == category) return &entry;
  }
  return nullptr;
}

const WeatherManager::ParamList* WeatherManager::GetMaterialParamsByWeather(const WeatherMaterial* weatherMat,
                                                                            WeatherType weather) {
  if (weatherMat == nullptr) return nullptr;
  for (const MaterialVariation& variation : weatherMat->materialVariations) {
    if (variation.weatherType == weather) return &variation.materialParams;
  }
  return nullptr;
}

void WeatherManager::ApplayParametersToMaterial(const ParamList* materialParams, engine::Material* material) {
  if (materialParams == nullptr || material == nullptr) return;
  // Edits run in list order and each sees the result of those before it: a Float set to 2 and then
  // an Add of 1 on the same property gives 3.
  for (const MaterialParam& p : *materialParams) {
    // The operation counts for Color, Vector3 and Float only; the other types write their value
    // whatever it says.
    const bool set = p.operationType == OperationType::Set;
    switch (p.paramType) {
      case ParamType::Shader:
        material->SetShaderName(p.shader);
        break;
      case ParamType::Color:
        if (set) {
          material->SetColor(p.paramId, p.color);
        } else {
          // Alpha is combined like the other three, so a Multiply that should leave it alone needs
          // an alpha of 1, and an Add needs 0.
          const engine::Color c = material->GetColor(p.paramId);
          material->SetVector(p.paramId, Vector4{Combine(p.operationType, c.r, p.color.r), Combine(p.operationType, c.g, p.color.g),
                                                 Combine(p.operationType, c.b, p.color.b), Combine(p.operationType, c.a, p.color.a)});
        }
        break;
      case ParamType::Texture:
        material->SetTexture(p.paramId, p.texture);
        break;
      case ParamType::Vector3:
        if (set) {
          // The fourth component becomes 0, here and in the combined case below, whatever the
          // material held there.
          material->SetVector(p.paramId, Vector4{p.vector3.x, p.vector3.y, p.vector3.z, 0});
        } else {
          const Vector4 c = material->GetVector(p.paramId);
          material->SetVector(p.paramId, Vector4{Combine(p.operationType, c.x, p.vector3.x),
                                                 Combine(p.operationType, c.y, p.vector3.y),
                                                 Combine(p.operationType, c.z, p.vector3.z), 0});
        }
        break;
      case ParamType::Float:
        material->SetFloat(p.paramId, set ? p.floating : Combine(p.operationType, material->GetFloat(p.paramId), p.floating));
        break;
      case ParamType::Boolean:
        material->SetFloat(p.paramId, p.boolean ? 1.0f : 0.0f);
        break;
      case ParamType::Tiling:
        material->SetTextureScale(p.paramId, p.tiling);
        break;
      case ParamType::Offset:
        material->SetTextureOffset(p.paramId, p.offset);
        break;
      case ParamType::RandomOffset: {
        // The x and y of randomOffset are the two ends of one range, not two axes. Each axis gets
        // its own draw from it, and applying the edit again draws anew.
        const float a = engine::Random::Range(p.randomOffset.x, p.randomOffset.y);
        const float b = engine::Random::Range(p.randomOffset.x, p.randomOffset.y);
        material->SetTextureOffset(p.paramId, Vector2{a, b});
        break;
      }
      case ParamType::ShaderWithTexture: {
        // A material that already has the shader is left alone, so applying the edit twice does
        // not move the texture a second time.
        if (material->shaderName() == p.shader || !material->HasProperty(p.paramId)) break;
        // Read before the shader changes, while the texture is still known under the old shader's
        // name; it is then set under the new one's.
        std::shared_ptr<engine::Texture> carried = material->GetTexture(p.paramId);
        material->SetShaderName(p.shader);
        material->SetTexture(p.paramId2, std::move(carried));
        break;
      }
    }
  }
}

std::optional<WeatherManager::MaterialParam> WeatherManager::GetCurrentParam(const MaterialParam& item,
                                                                             const engine::Material& material) {
  // A property the material lacks has no value to go back to, so nothing is saved for it.
  if (!material.HasProperty(item.paramId)) return std::nullopt;
  MaterialParam saved;
  saved.paramType = RecordedAs(item.paramType);
  saved.paramId = item.paramId;
  // The value is stored as it stands now, so it must be set and not combined when it is applied
  // again, whatever operation the edit uses.
  saved.operationType = OperationType::Set;
  switch (item.paramType) {
    case ParamType::Shader: saved.shader = material.shaderName(); break;
    case ParamType::Color: saved.color = material.GetColor(item.paramId); break;
    case ParamType::Texture: saved.texture = material.GetTexture(item.paramId); break;
    case ParamType::Vector3: {
      const Vector4 v = material.GetVector(item.paramId);
      saved.vector3 = Vector3{v.x, v.y, v.z};
      break;
    }
    case ParamType::Float: saved.floating = material.GetFloat(item.paramId); break;
    case ParamType::Boolean: saved.floating = 1; break;
    case ParamType::Tiling: saved.tiling = material.GetTextureScale(item.paramId); break;
    case ParamType::Offset:
    // Both types save the offset the material has now; the random range itself is not copied.
    case ParamType::RandomOffset: saved.offset = material.GetTextureOffset(item.paramId); break;
    case ParamType::ShaderWithTexture:
      // Applying it moves the texture back.
      saved.shader = material.shaderName();
      // The two ids trade places: an edit that moves a texture from "_A" to "_B" is saved as one
      // from "_B" to "_A".
      saved.paramId = item.paramId2;
      saved.paramId2 = item.paramId;
      break;
    default:
      return std::nullopt;
  }
  return saved;
}

// ---------------------------------------------------------------- sky, placement, match end

void WeatherManager::SetupSkyColors(const std::vector<SkyColorByWeather>& skyComb) {
  // Kept, so that each later SetWeatherType can choose from them again.
  skyColors = skyComb;
  ApplySky();
}

void WeatherManager::ApplySky() {
  // Does nothing until both the colours and the camera are there; the camera is only taken in
  // Start.
  if (!skyColors || !gameCamera) return;
  for (const SkyColorByWeather& entry : *skyColors) {
    const auto mode = entry.hasSkybox ? engine::CameraClearFlags::Skybox : engine::CameraClearFlags::SolidColor;
    // A Default entry sets the clear mode alone and the search goes on, so a later entry for the
    // current weather overrides it. An entry for the current weather that stands before it ends
    // the search first.
    if (entry.weather == WeatherType::Default) {
      gameCamera->SetClearFlags(mode);
    } else if (entry.weather == currentWeatherType) {
      gameCamera->SetClearFlags(mode);
      gameCamera->SetBackgroundColor(entry.color);
      return;
    }
  }
}

void WeatherManager::OnPlayerPositionChanged(const engine::Transform& trans, bool isPlayer, bool displace) {
  // Only the turn about the vertical axis is used; the effects get a fixed pitch of their own.
  OnPlayerPositionChanged(trans.position(), trans.eulerAngles().y, isPlayer, displace);
}

void WeatherManager::OnPlayerPositionChanged(Vector3 p, float yaw, bool isPlayer, bool displace) {
  if (currentWeatherType == WeatherType::Sunny) return;
  // A unit direction along the line between p and the point (0, 0, -20): towards that point for
  // the player, from it towards p otherwise. With p = (0, 0, -8) that is (0, 0, -1) for the player
  // and (0, 0, 1) for the other side.
  const Vector3 d = isPlayer ? Vector3{-p.x, -p.y, -20 - p.z}.normalized() : Vector3{p.x, p.y, p.z + 20}.normalized();
  bool best = false;
  // As in MayShow, a missing evaluator counts as a weak device.
  if (DevicePerformanceEvaluator* grade = DevicePerformanceEvaluator::Instance()) best = grade->GetIsBestPerformance();
  for (const WeatherEffctGroup& group : weatherEffectGroups) {
    if (group.weatherType != currentWeatherType) continue;
    for (const WeaterEffect& effect : group.effects) {
      if (!effect.obj) continue;
      engine::Transform* t = effect.obj->transform();
      if (effect.changeTransform) {
        float x = p.x, z = p.z;
        if (displace) {
          // With p = (0, 0, -8) and both distances 3, the player's effect lands at z = -8 - 3 =
          // -11 and the other at z = -20 + 3 = -17. Only x and z are taken from here; the height
          // is yPos.
          const Vector3 at = isPlayer ? p + d * effect.distFromStriker : Vector3{0, 0, -20} + d * effect.distFromGoalkeeper;
          x = at.x;
          z = at.z;
        }
        t->SetPosition(Vector3{x, effect.yPos, z});
        t->SetEulerAngles(Vector3{90, yaw + (isPlayer ? 0.0f : 180.0f), 0});
        // The line above replaces the whole rotation, so the extra turn starts from the same base
        // on each call and does not add up.
        t->Rotate(effect.extraRotation);
      }
      // A low rate of -1 leaves the emission untouched on strong devices too, even if a high rate
      // is given.
      if (effect.rateOverTimeLowPerf != -1) {
        if (auto* particles = effect.obj->GetComponentInChildren<engine::ParticleSystem>(true)) {
          particles->SetEmissionRate(static_cast<float>(best ? effect.rateOverTimeHighPerf : effect.rateOverTimeLowPerf));
        }
      }
    }
  }
}

void WeatherManager::OnMatchEnd() {
  for (const WeatherEffctGroup& group : weatherEffectGroups) {
    if (group.weatherType != currentWeatherType) continue;
    for (const WeaterEffect& effect : group.effects) {
      // Effects of the current weather that are not marked disableOnMatchEnd are switched on here,
      // also when they were off before. Those MayShow refuses keep their state.
      if (effect.obj && MayShow(effect)) effect.obj->SetActive(!effect.disableOnMatchEnd);
    }
  }
}

// Only the rain sound follows the chapter's stadium; currentWeatherType, effects and materials
// stay as they are.
void WeatherManager::OnCareerChapterChanged(int32_t configurationId) {
  GameAudioManager* audio = GameAudioManager::Instance();
  if (audio == nullptr) return;
  StadiumPersonalization* stadiums = StadiumPersonalization::Get();
  const auto stadium = stadiums != nullptr ? stadiums->GetStadiumConfiguration(configurationId) : nullptr;
  // An unknown stadium, or no StadiumPersonalization at all, counts as dry and stops the sound.
  if (stadium && stadium->weatherCondition == static_cast<int32_t>(WeatherType::Rain)) {
    audio->PlayAmbientSound(kRain, kRainVolume);
  } else {
    audio->StopAmbientSound(kRain);
  }
}
