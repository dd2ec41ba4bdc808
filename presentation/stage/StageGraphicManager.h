#pragma once
// The stadium stages: every stage known from configuration, its bundles
// declared to the stadium download manager, one stage loaded at a time from
// its bundles (its scene is loaded beside the game's own scenes and replaces
// only the stage scene loaded before it), its root kept active or not as
// asked, the menu and stage lighting, and what the loaded stage offers
// (shadow offset, penalty spot, its own materials, particles and sounds).
//
// A stage whose bundles are not in RAM within 5 s, or whose scene cannot be
// loaded, gives its holds back; 3 s later "Stage_02" (packaged) is loaded in
// its place, once. When that fails too, the load ends: holds released,
// IsLoaded false, the screen faded back, waiting activations and the
// callback ended.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "config/records/StageConfiguration.h"
#include "downloads/RYAssetBundles/IBundleRequestor.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/math/Color.h"
#include "engine/render/RenderSettings.h"

namespace engine {
class ParticleSystem;
class AudioClip;
class GameObject;
class Material;
class Texture;
}  // namespace engine

class IStageAssetSource;
struct StadiumCustomizationEffects;

class StageGraphicManager : public engine::MonoBehaviour, public Quillon::RYAssetBundles::IBundleRequestor {
 public:
  static constexpr const char* kDefaultStage = "Stage_02";
  static constexpr const char* kOtherBaseStage = "Stage_03";
  static constexpr float kBundleWaitSeconds = 5.0f;
  static constexpr float kFallbackPauseSeconds = 3.0f;

  using StageConfiguration = ::StageConfiguration;
  using StagePtr = std::shared_ptr<StageConfiguration>;
  using StageMap = StageConfigurationMap;
  using CallBack = std::function<void()>;
  using ClipPtr = std::shared_ptr<engine::AudioClip>;

  // What the stage loader asks of areas not reached directly.
  struct Hooks {
    FK_HOOKS_OF("StageGraphicManager::Hooks", Quillon::Core::Area::kPresentation);
    // The stadium download manager; null when there is none.
    FK_HOOK(stageAssets, IStageAssetSource*());
    // The configuration's stage map (ConfigurationManager::ParseStagesConfigs).
    FK_HOOK(parseStagesConfigs, std::optional<StageMap>());
    // Outside career mode: the current tier's stadium number (-1 without a tier) and stage.
    FK_HOOK(currentTierStadiumId, int32_t());
    FK_HOOK(currentTierStageName, std::string());
    // In career mode: the configuration id of the current career stage's chapter.
    FK_HOOK(currentCareerChapterConfigurationId, std::optional<int32_t>());
    // The start-up preloader is loading a scene.
    FK_HOOK(preloaderLoadingScene, bool());
    // The career is being played (the game controller's mode).
    FK_HOOK(isInCareerMode, bool());
    // The screen fader (the interface's): back to transparent once it stands
    // at black or fades towards it; back to transparent from wherever it
    // stands; whether it covers anything.
    FK_HOOK(fadeToTransparent, void(float duration, float delay));
    FK_HOOK(fadeInFromWhereItStands, void(float duration, float delay));
    FK_HOOK(faderActive, bool());
  };
  static Hooks& hooks();

  static StageGraphicManager* Instance();

  // ---- scene data ----
  std::shared_ptr<engine::Texture> offgameSpec;
  engine::Ref<engine::GameObject> m_pPlayerOffgameLight;

  // ---- state ----
  std::optional<StageMap> allStageConfigurations;
  std::map<std::string, std::shared_ptr<StadiumCustomizationEffects>> loadedCustomizationEffects;

  engine::Event<> onStageLoaded;
  engine::Event<> onStagePreLoad;
  engine::Event<> onStagePreUnload;
  engine::Event<float> onStageLoading;

  // ---- configuration and overrides ----
  void OnConfigDataParsed(std::optional<StageMap> stages);
  StagePtr GetStageConfig(const std::string& stageName) const;
  std::optional<std::string> GetOverriddenStage(const std::string& triggerName,
                                                const std::string& originalStageName) const;
  void OnOverrideTriggerReceived(const std::string& triggerName);
  void OnSpecialEventRequiresStages(const std::vector<std::string>& possibleStadiums);

  // ---- loading and showing ----
  void LoadStage(const std::string& strStageName, bool bActivateAfter, bool fadeAfter, CallBack callBack);
  void PreloadStageIfNeverLoaded(const std::string& strStageName) { LoadStage(strStageName, false, false, nullptr); }
  void SetStageActive(bool bActivate);
  void InterruptLoading();
  // Stops any load and takes the stage away: its scene, its holds and its
  // lighting, so what runs next finds no stage, as before the first load.
  void UnloadStage();

  // ---- lighting ----
  void SetupOffgameAmbientLight();
  void SetupIngameAmbientLight();
  void SetPlayerLightActive(bool flag);

  // ---- the loaded stage ----
  float GetShadowYOffset() const;
  bool HasPenaltyPoint() const;
  std::shared_ptr<engine::Material> GetOverriddenStadiumMaterial(const std::string& forUse) const;
  std::optional<std::string> GetOverriddenStadiumParticleSystem(const std::string& forUse) const;
  // That particle system itself, made once from its template in the loaded
  // bundles (the stage's effects package first) and kept switched off under
  // the stage, for callers to copy; null when the stage has none or it cannot be made.
  engine::ParticleSystem* GetOverriddenStadiumParticleObject(const std::string& forUse);
  ClipPtr GetOverriddenStadiumAmbientSound() const;
  ClipPtr GetOverriddenStadiumCrowdGoalSound() const;
  ClipPtr GetOverriddenStadiumUuhSound() const;
  ClipPtr GetOverriddenStadiumOohSound() const;
  std::vector<ClipPtr> GetOverriddenStadiumRandomCrowdSound() const;
  std::vector<ClipPtr> GetOverriddenStadiumCrowdExultSound() const;

  int32_t LoadPercent() const { return m_iCurrentLoadPercent; }
  bool IsLoaded() const { return m_bFinishedLoading; }
  const StagePtr& CurrentLoadedStage() const { return currentLoadedStage; }
  engine::GameObject* LoadedStage() const { return m_pLoadedStageObject.get(); }
  // The scene of the stage loaded last, already the new one when its load is announced.
  const engine::Scene& StageScene() const { return stageScene_; }

  // ---- bundle callbacks ----
  void OnRequestedBundleLoaded(const std::string& bundleName,
                               const std::shared_ptr<Quillon::RYAssetBundles::AssetBundleLoadedData>& loadedData) override;
  void OnRequestedBundleLoadingFailed(const std::string& /*bundleName*/) override {}

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  struct Lighting {
    engine::AmbientMode mode = engine::AmbientMode::Skybox;
    float intensity = 1.0f;
    // Ground, equator, sky, ambient light. Before a stage is captured, those of a
    // scene without lighting of its own: black would leave every shaded face unlit.
    engine::Color colours[4] = {engine::RenderSettings::kDefaultAmbientGround,
                                engine::RenderSettings::kDefaultAmbientEquator,
                                engine::RenderSettings::kDefaultAmbientSky, engine::RenderSettings::kDefaultAmbientSky};
    engine::DefaultReflectionMode reflectionMode = engine::DefaultReflectionMode::Skybox;
    std::shared_ptr<engine::Texture> customReflection;
    float reflectionIntensity = 1.0f;
    std::shared_ptr<engine::Material> skyBox;
  };

  void DeclareBundles();
  IStageAssetSource* Assets() const;
  const StadiumCustomizationEffects* CurrentEffects() const;
  void ReleaseHolds(const StageConfiguration& stage);
  void RemoveEffects(const std::string& effectsBundle);
  void CaptureLighting();
  void StartLoad(const StagePtr& stage, CallBack callBack, bool isFallback);
  // A fall-back keeps the activations waiting for it.
  void Interrupt(bool keepActivations);
  void FinishCallbacks(CallBack callBack);
  void ApplyPersonalization();
  // A stage is on its way: its bundles, its scene, or the pause before the packaged stage.
  bool LoadInFlight() const;

  static engine::Routine LoadStageTask(engine::Ref<StageGraphicManager> self, StagePtr stage, CallBack callBack,
                                       bool isFallback);
  static engine::Routine SetStageActiveTask(engine::Ref<StageGraphicManager> self, bool bActivate);

  StagePtr currentLoadedStage;
  engine::Ref<engine::GameObject> m_pLoadedStageObject;
  // The stage's particle systems made so far, by template name; they go with the stage.
  std::map<std::string, engine::Ref<engine::ParticleSystem>> stadiumParticles_;
  int32_t m_iCurrentLoadPercent = 0;
  bool m_bFinishedLoading = false;
  bool m_bActivateAfter = false;
  bool m_bShouldBeActive = false;
  bool m_bFadeAfter = false;
  Lighting m_stageLighting;

  // Callers that asked for the stage being loaded; told when the load ends.
  std::vector<CallBack> waitingCallbacks_;
  // The stage whose load failed, during the pause before the packaged stage.
  StagePtr failedStage_;
  // Set by a failed first attempt: the packaged stage loads next frame.
  std::optional<CallBack> pendingFallback_;
  engine::RoutineHandle loadRoutine_;
  // The one activation waiting for its load; a newer wish replaces it.
  engine::RoutineHandle activationRoutine_;
  // The scene of the loaded stage; the next stage's scene replaces it.
  engine::Scene stageScene_;
};
