/*
 * Holds the stage configurations and turns them into bundle declarations, download marks and
 * answers about the current stage. The map comes from Start or OnConfigDataParsed; arriving
 * effects bundles pass through OnRequestedBundleLoaded into loadedCustomizationEffects, where the
 * getters find them by the current stage's effects package. ReleaseHolds undoes this, giving back
 * bundles and sounds together. Lighting is copied from the render settings once a stage is loaded,
 * so menu and stage lighting can then be exchanged.
 */
#include "presentation/stage/StageGraphicManager.h"

#include <algorithm>


#include "downloads/RYAssetBundles/AssetBundleLoadedData.h"
#include "engine/AssetBundle.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "presentation/audio/GameAudioManager.h"
#include "presentation/stage/IStageAssetSource.h"
#include "presentation/stage/StadiumCustomizationEffects.h"

ENGINE_REGISTER_TYPE(StageGraphicManager, engine::Component);

namespace {
// One shared slot for the live component, emptied on engine reset so the next run does not begin
// with the previous run's instance.
engine::Ref<StageGraphicManager>& Current() {
  static engine::Ref<StageGraphicManager> current;
  static const bool hooked = (engine::OnEngineReset([] { current.Reset(); }), true);
  (void)hooked;
  return current;
}
// Skips empty names and duplicates and keeps first-seen order: adding "a", "", "b", "a" gives "a",
// "b".
void AddOnce(std::vector<std::string>& list, const std::string& name) {
  if (!name.empty() && std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}
}  // namespace

// ---- set-up ----

StageGraphicManager::Hooks& StageGraphicManager::hooks() {
  static std::unique_ptr<Hooks> storage;
  static const bool hooked = (engine::OnEngineReset([] { storage.reset(); }), true);
  (void)hooked;
  // Made again on the first call after a reset, so a reference to the hooks must not be kept
  // across one. The code here tests a hook before calling it.
  if (!storage) storage = std::make_unique<Hooks>();
  return *storage;
}

StageGraphicManager* StageGraphicManager::Instance() { return Current().get(); }

// The component that woke last is the one Instance returns.
void StageGraphicManager::Awake() { Current() = this; }

void StageGraphicManager::OnDestroy() {
  // The download manager holds this requestor by address: withdraw it, so no bundle that
  // arrives later calls a manager that is gone, and hand back its stadium sounds.
  if (currentLoadedStage) ReleaseHolds(*currentLoadedStage);
  // Cleared only after ReleaseHolds, which reads the configuration through a reference that this
  // pointer helps keep alive.
  currentLoadedStage = nullptr;
  // If a newer component has already taken the slot, it stays registered.
  if (Current().get() == this) Current().Reset();
}

void StageGraphicManager::Start() {
  // A map delivered through OnConfigDataParsed before Start is kept. An empty map counts as
  // delivered too; only a missing one is parsed here.
  if (!allStageConfigurations && hooks().parseStagesConfigs) {
    allStageConfigurations = hooks().parseStagesConfigs();
    DeclareBundles();
  }
}

void StageGraphicManager::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("offgameSpec", offgameSpec);
  visitor.Field("m_pPlayerOffgameLight", m_pPlayerOffgameLight);
}

IStageAssetSource* StageGraphicManager::Assets() const {
  // Asked afresh on each use, because the source can come and go with its download manager.
  // Callers check for null.
  return hooks().stageAssets ? hooks().stageAssets() : nullptr;
}

void StageGraphicManager::OnConfigDataParsed(std::optional<StageMap> stages) {
  // Replaces the whole map. A stage already loading or loaded keeps its old configuration, since
  // currentLoadedStage shares ownership of it.
  allStageConfigurations = std::move(stages);
  DeclareBundles();
}

void StageGraphicManager::DeclareBundles() {
  IStageAssetSource* assets = Assets();
  if (!allStageConfigurations || assets == nullptr) return;
  // UIPackageName is only declared; the download marks, loads and releases of this class deal with
  // the other two packages. A bundle shared by two stages is declared twice.
  for (const auto& [name, stage] : *allStageConfigurations) {
    if (!stage) continue;
    // The scene's name is not a bundle.
    for (const std::string* bundle : {&stage->PackageName, &stage->EffectsPackageName, &stage->UIPackageName}) {
      if (!bundle->empty()) assets->DeclareBundle(*bundle, true);
    }
  }
}

StageGraphicManager::StagePtr StageGraphicManager::GetStageConfig(const std::string& stageName) const {
  if (!allStageConfigurations) return nullptr;
  auto it = allStageConfigurations->find(stageName);
  // Null stands both for an unknown name and for an entry without a configuration.
  return it == allStageConfigurations->end() ? nullptr : it->second;
}

std::optional<std::string> StageGraphicManager::GetOverriddenStage(const std::string& triggerName,
                                                                   const std::string& originalStageName) const {
  // With an override of "Stage_02" for trigger "derby" naming "Stage_07", "derby" gives "Stage_07"
  // and another trigger gives "Stage_02". An unknown original gives nullopt. The overriding name
  // is not looked up here, so callers still have to check it with GetStageConfig.
  StagePtr original = GetStageConfig(originalStageName);
  if (!original) return std::nullopt;
  if (original->PossibleOverrides) {
    auto it = original->PossibleOverrides->find(triggerName);
    if (it != original->PossibleOverrides->end() && it->second) return it->second->StageName;
  }
  return originalStageName;
}

void StageGraphicManager::OnOverrideTriggerReceived(const std::string& triggerName) {
  std::vector<std::string> bundles;
  // Both base stages are resolved, and a base without an override adds its own bundles. If both
  // lead to the same stage, AddOnce leaves its two bundles in the list once.
  for (const char* base : {kDefaultStage, kOtherBaseStage}) {
    const std::optional<std::string> resolved = GetOverriddenStage(triggerName, base);
    if (!resolved) continue;
    if (StagePtr stage = GetStageConfig(*resolved)) {
      AddOnce(bundles, stage->PackageName);
      AddOnce(bundles, stage->EffectsPackageName);
    }
  }
  if (!bundles.empty()) {
    if (IStageAssetSource* assets = Assets()) assets->SetBundlesAsDownloadable(bundles, true);
  }
}

void StageGraphicManager::OnSpecialEventRequiresStages(const std::vector<std::string>& possibleStadiums) {
  if (possibleStadiums.empty()) return;
  std::vector<std::string> bundles;
  for (const std::string& name : possibleStadiums) {
    // Names are taken as they come, without applying overrides; unknown ones are skipped.
    if (StagePtr stage = GetStageConfig(name)) {
      AddOnce(bundles, stage->PackageName);
      AddOnce(bundles, stage->EffectsPackageName);
    }
  }
  if (!bundles.empty()) {
    if (IStageAssetSource* assets = Assets()) assets->SetBundlesAsDownloadable(bundles, true);
  }
}

// ---- effects and their sounds ----

void StageGraphicManager::OnRequestedBundleLoaded(
    const std::string& bundleName, const std::shared_ptr<Quillon::RYAssetBundles::AssetBundleLoadedData>& loadedData) {
  // The cast gives null for missing data as well as for another kind of bundle. LoadStageTask also
  // calls this method directly when the effects bundle is already in RAM, so both ways register
  // the effects alike.
  auto content = std::dynamic_pointer_cast<Quillon::RYAssetBundles::ContentBundleLoadedData>(loadedData);
  if (!content) return;
  for (const auto& asset : content->allAssets) {
    if (!asset) continue;
    std::shared_ptr<StadiumCustomizationEffects> effects = StadiumCustomizationEffects::FromAsset(*asset);
    if (!effects) continue;
    // The same bundle can arrive again. Without removing the old entry first, its clips would stay
    // with the audio manager after the map had forgotten them. If a bundle holds several effects
    // assets, the last one stays.
    RemoveEffects(bundleName);
    loadedCustomizationEffects[bundleName] = effects;
    if (GameAudioManager* audio = GameAudioManager::Instance()) {
      for (const ClipPtr& clip : effects->RegisteredSounds()) audio->AddSound(clip);
    }
  }
}

void StageGraphicManager::RemoveEffects(const std::string& effectsBundle) {
  auto it = loadedCustomizationEffects.find(effectsBundle);
  if (it == loadedCustomizationEffects.end()) return;
  // Sounds go back before the erase, because the list of clips is read from the entry itself.
  if (GameAudioManager* audio = GameAudioManager::Instance()) {
    if (it->second) {
      for (const ClipPtr& clip : it->second->RegisteredSounds()) audio->RemoveSound(clip);
    }
  }
  loadedCustomizationEffects.erase(it);
}

void StageGraphicManager::ReleaseHolds(const StageConfiguration& stage) {
  // Without a source there is nobody to give the bundles back to, but the effects and their sounds
  // are still removed below.
  if (IStageAssetSource* assets = Assets()) {
    if (!stage.PackageName.empty()) assets->RequestUnloadBundle(stage.PackageName, this);
    if (!stage.EffectsPackageName.empty()) assets->RequestUnloadBundle(stage.EffectsPackageName, this);
  }
  if (!stage.EffectsPackageName.empty()) RemoveEffects(stage.EffectsPackageName);
}

const StadiumCustomizationEffects* StageGraphicManager::CurrentEffects() const {
  // currentLoadedStage is set when a load starts, so the answers already concern the incoming
  // stage; until its effects have arrived they are null and defaults apply. The pointer belongs to
  // the map and lasts only until that entry is removed or replaced.
  if (!currentLoadedStage || currentLoadedStage->EffectsPackageName.empty()) return nullptr;
  auto it = loadedCustomizationEffects.find(currentLoadedStage->EffectsPackageName);
  return it == loadedCustomizationEffects.end() ? nullptr : it->second.get();
}

float StageGraphicManager::GetShadowYOffset() const {
  return currentLoadedStage ? currentLoadedStage->ShadowYOffset : 0.01f;
}

bool StageGraphicManager::HasPenaltyPoint() const {
  return currentLoadedStage ? currentLoadedStage->HasPenaltyPoint : true;
}

std::shared_ptr<engine::Material> StageGraphicManager::GetOverriddenStadiumMaterial(const std::string& forUse) const {
  const StadiumCustomizationEffects* e = CurrentEffects();
  return e != nullptr ? e->GetMaterialForUsage(forUse) : nullptr;
}

std::optional<std::string> StageGraphicManager::GetOverriddenStadiumParticleSystem(const std::string& forUse) const {
  const StadiumCustomizationEffects* e = CurrentEffects();
  return e != nullptr ? e->GetParticleForUsage(forUse) : std::nullopt;
}

namespace {

// A template asset of the loaded bundles, the named bundle's first.
std::shared_ptr<engine::Template> BundledTemplate(const std::string& name, const std::string& firstBundle) {
  std::vector<std::shared_ptr<engine::AssetBundle>> bundles = engine::AssetBundle::GetAllLoadedAssetBundles();
  // Moves the named bundle to the front and keeps the others in order: A, B, C with B named
  // becomes B, A, C. Null entries count as not matching and are skipped in the loop.
  std::stable_partition(bundles.begin(), bundles.end(),
                        [&](const std::shared_ptr<engine::AssetBundle>& b) { return b && b->name() == firstBundle; });
  for (const std::shared_ptr<engine::AssetBundle>& bundle : bundles) {
    if (!bundle) continue;
    // Named as assets are: a path without its ".json".
    std::shared_ptr<engine::BundleAsset> asset = bundle->LoadAsset(name + ".json");
    // "fx/rain" is tried as "fx/rain.json" first, then as written. The first bundle with either
    // one ends the search.
    if (!asset) asset = bundle->LoadAsset(name);
    if (asset) return asset->AsTemplate();
  }
  return nullptr;
}

}  // namespace

engine::ParticleSystem* StageGraphicManager::GetOverriddenStadiumParticleObject(const std::string& forUse) {
  const std::optional<std::string> name = GetOverriddenStadiumParticleSystem(forUse);
  engine::GameObject* stage = m_pLoadedStageObject.get();
  if (!name || stage == nullptr) return nullptr;
  // The lookup adds an empty entry for a new name, which reads as not made yet. A failed attempt
  // leaves it empty, so the next call tries again.
  if (const engine::Ref<engine::ParticleSystem>& made = stadiumParticles_[*name]) return made.get();
  // currentLoadedStage cannot be null here: a name is only found through CurrentEffects, which
  // needs a current stage.
  const std::shared_ptr<engine::Template> source = BundledTemplate(*name, currentLoadedStage->EffectsPackageName);
  if (!source) {
    engine::Debug::LogWarning("StageGraphicManager: the stage's particles '" + *name + "' (" + forUse +
                              ") are in no loaded bundle; the default stays");
    return nullptr;
  }
  // An inactive holder: what is made under it neither wakes nor plays.
  engine::Transform* holderTransform = stage->transform()->Find("StadiumParticles");
  engine::GameObject* holder = holderTransform != nullptr ? holderTransform->gameObject() : nullptr;
  if (holder == nullptr) {
    holder = engine::GameObject::Create("StadiumParticles", stage);
    holder->SetActive(false);
  }
  engine::GameObject* made = engine::Instantiate(*source, holder);
  engine::ParticleSystem* particles = made != nullptr ? made->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
  if (particles == nullptr) {
    engine::Debug::LogWarning("StageGraphicManager: '" + *name + "' makes no particle system; the default stays");
    // A copy without particles would otherwise stay under the holder, and repeated calls would
    // pile up more.
    if (made != nullptr) engine::Destroy(made);
    return nullptr;
  }
  made->SetName(source->name());
  // Stored by template name, not by usage, so two usages naming the same template share one
  // object.
  stadiumParticles_[*name] = engine::Ref<engine::ParticleSystem>(particles);
  return particles;
}

StageGraphicManager::ClipPtr StageGraphicManager::GetOverriddenStadiumAmbientSound() const {
  const StadiumCustomizationEffects* e = CurrentEffects();
  // Null covers both a stage without effects and effects without this clip; the three getters
  // below work alike.
  return e != nullptr ? e->supportersSound : nullptr;
}
StageGraphicManager::ClipPtr StageGraphicManager::GetOverriddenStadiumCrowdGoalSound() const {
  const StadiumCustomizationEffects* e = CurrentEffects();
  return e != nullptr ? e->crowdGoalSound : nullptr;
}
StageGraphicManager::ClipPtr StageGraphicManager::GetOverriddenStadiumUuhSound() const {
  const StadiumCustomizationEffects* e = CurrentEffects();
  return e != nullptr ? e->uuhSound : nullptr;
}
StageGraphicManager::ClipPtr StageGraphicManager::GetOverriddenStadiumOohSound() const {
  const StadiumCustomizationEffects* e = CurrentEffects();
  return e != nullptr ? e->oohSound : nullptr;
}
std::vector<StageGraphicManager::ClipPtr> StageGraphicManager::GetOverriddenStadiumRandomCrowdSound() const {
  const StadiumCustomizationEffects* e = CurrentEffects();
  // An empty list means the stage offers none of its own. The list is returned by value, so it
  // outlives the effects entry.
  return e != nullptr ? e->randomCrowdSounds : std::vector<ClipPtr>{};
}
std::vector<StageGraphicManager::ClipPtr> StageGraphicManager::GetOverriddenStadiumCrowdExultSound() const {
  const StadiumCustomizationEffects* e = CurrentEffects();
  return e != nullptr ? e->randomCrowdExultSounds : std::vector<ClipPtr>{};
}

// ---- lighting ----

void StageGraphicManager::CaptureLighting() {
  using engine::RenderSettings;
  // LoadStageTask calls this before SetupOffgameAmbientLight, which overwrites these shared
  // settings; the other way round, menu lighting would be stored as the stage's.
  const engine::AmbientMode mode = RenderSettings::ambientMode();
  // A skybox ambient is kept as the custom mode it was baked to.
  m_stageLighting.mode = mode == engine::AmbientMode::Skybox ? engine::AmbientMode::Custom : mode;
  m_stageLighting.intensity = RenderSettings::ambientIntensity();
  m_stageLighting.colours[0] = RenderSettings::ambientGroundColor();
  m_stageLighting.colours[1] = RenderSettings::ambientEquatorColor();
  m_stageLighting.colours[2] = RenderSettings::ambientSkyColor();
  m_stageLighting.colours[3] = RenderSettings::ambientLight();
  m_stageLighting.reflectionMode = RenderSettings::defaultReflectionMode();
  m_stageLighting.customReflection = RenderSettings::customReflection();
  m_stageLighting.reflectionIntensity = RenderSettings::reflectionIntensity();
  m_stageLighting.skyBox = RenderSettings::skybox();
}

void StageGraphicManager::SetupIngameAmbientLight() {
  using engine::RenderSettings;
  // Writes back what CaptureLighting stored, using the same colour indices, so a change to one
  // method needs the same change in the other. Before the first capture, and after UnloadStage,
  // the defaults of Lighting apply.
  RenderSettings::SetAmbientMode(m_stageLighting.mode);
  RenderSettings::SetAmbientIntensity(m_stageLighting.intensity);
  RenderSettings::SetAmbientGroundColor(m_stageLighting.colours[0]);
  RenderSettings::SetAmbientEquatorColor(m_stageLighting.colours[1]);
  RenderSettings::SetAmbientSkyColor(m_stageLighting.colours[2]);
  RenderSettings::SetAmbientLight(m_stageLighting.colours[3]);
  RenderSettings::SetCustomReflection(m_stageLighting.customReflection);
  RenderSettings::SetReflectionIntensity(m_stageLighting.reflectionIntensity);
  RenderSettings::SetSkybox(m_stageLighting.skyBox);
  RenderSettings::SetDefaultReflectionMode(m_stageLighting.reflectionMode);
}

void StageGraphicManager::SetupOffgameAmbientLight() {
  using engine::RenderSettings;
  // Fixed menu values. Ground, equator and sky colours are not touched, and m_stageLighting is
  // left alone, so SetupIngameAmbientLight can bring the stage's look back, skybox included.
  RenderSettings::SetAmbientIntensity(0.5f);
  RenderSettings::SetAmbientLight(engine::Color(0.38f, 0.38f, 0.38f, 1.0f));
  RenderSettings::SetAmbientMode(engine::AmbientMode::Flat);
  RenderSettings::SetCustomReflection(offgameSpec);
  RenderSettings::SetReflectionIntensity(0.9f);
  RenderSettings::SetSkybox(nullptr);
  RenderSettings::SetDefaultReflectionMode(engine::DefaultReflectionMode::Custom);
}

void StageGraphicManager::SetPlayerLightActive(bool flag) {
  engine::GameObject* go = m_pPlayerOffgameLight.get();
  if (go == nullptr) return;
  // Only the light component is switched; its object stays as active as it was, and an object
  // without a light is left alone.
  if (auto* light = go->GetComponent<engine::Light>()) light->SetEnabled(flag);
}
