// Loading a stage, its fall-back, and showing or hiding it.

#include <cmath>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "presentation/stage/EventCustomVisualHandler.h"
#include "presentation/stage/IStageAssetSource.h"
#include "presentation/stage/StadiumPersonalization.h"
#include "presentation/stage/StageGraphicManager.h"

namespace {

void FadeToTransparent(float duration, float delay) {
  if (StageGraphicManager::hooks().fadeToTransparent) StageGraphicManager::hooks().fadeToTransparent(duration, delay);
}

bool FaderActive() { return StageGraphicManager::hooks().faderActive && StageGraphicManager::hooks().faderActive(); }

bool InCareerMode() { return StageGraphicManager::hooks().isInCareerMode && StageGraphicManager::hooks().isInCareerMode(); }

}  // namespace

void StageGraphicManager::LoadStage(const std::string& strStageName, bool bActivateAfter, bool fadeAfter,
                                    CallBack callBack) {
  StagePtr stage = GetStageConfig(strStageName);
  if (!stage) {
    // A caller that faded out for the load would otherwise wait on a black screen for ever.
    engine::Debug::LogWarning("StageGraphicManager: no stage configuration named '" + strStageName + "'; nothing loaded");
    // From wherever the fade stands, a fade towards black still running included.
    if (fadeAfter && hooks().fadeInFromWhereItStands) hooks().fadeInFromWhereItStands(0.4f, 0.1f);
    return;
  }
  m_bShouldBeActive = bActivateAfter;
  m_bFadeAfter = fadeAfter;
  // During the pause after a failed load the failed stage is still the one asked for.
  const StagePtr& asked = currentLoadedStage ? currentLoadedStage : failedStage_;
  if (asked && asked->SceneBundleName == stage->SceneBundleName) {
    if (m_bFinishedLoading) {
      if (callBack) callBack();
      FadeToTransparent(0.4f, 0.1f);
      return;
    }
    // The same scene is on its way (or its fall-back is): this caller hears when it ends.
    m_bActivateAfter = bActivateAfter;
    if (callBack) waitingCallbacks_.push_back(std::move(callBack));
    return;
  }
  StartLoad(stage, std::move(callBack), false);
}

void StageGraphicManager::StartLoad(const StagePtr& stage, CallBack callBack, bool isFallback) {
  // A fall-back keeps the callers waiting for the stage that failed.
  std::vector<CallBack> waiting;
  if (isFallback) waiting.swap(waitingCallbacks_);
  Interrupt(isFallback);
  waitingCallbacks_ = std::move(waiting);
  currentLoadedStage = stage;
  m_bActivateAfter = m_bShouldBeActive;
  m_iCurrentLoadPercent = 0;
  loadRoutine_ =
      StartRoutine(LoadStageTask(engine::Ref<StageGraphicManager>(this), stage, std::move(callBack), isFallback));
}

void StageGraphicManager::InterruptLoading() { Interrupt(false); }

void StageGraphicManager::UnloadStage() {
  Interrupt(false);
  // What the stage holds for others (the boards' adverts) goes back before the scene is destroyed.
  if (stageScene_.isLoaded()) onStagePreUnload.Invoke();
  m_pLoadedStageObject.Reset();
  m_bShouldBeActive = m_bActivateAfter = m_bFadeAfter = false;
  if (stageScene_.isLoaded()) engine::SceneManager::UnloadSceneAsync(stageScene_);
  stageScene_ = engine::Scene{};
  m_stageLighting = Lighting{};
}

void StageGraphicManager::Interrupt(bool keepActivations) {
  if (keepActivations) {
    StopRoutine(loadRoutine_);
  } else {
    StopAllRoutines();
  }
  pendingFallback_.reset();
  failedStage_ = nullptr;
  waitingCallbacks_.clear();
  if (currentLoadedStage) ReleaseHolds(*currentLoadedStage);
  m_iCurrentLoadPercent = 0;
  m_bFinishedLoading = false;
  currentLoadedStage = nullptr;
}

bool StageGraphicManager::LoadInFlight() const {
  return (currentLoadedStage && !m_bFinishedLoading) || failedStage_ || pendingFallback_;
}

void StageGraphicManager::FinishCallbacks(CallBack callBack) {
  std::vector<CallBack> waiting;
  waiting.swap(waitingCallbacks_);
  if (callBack) callBack();
  for (CallBack& c : waiting) {
    if (c) c();
  }
}

engine::Routine StageGraphicManager::LoadStageTask(engine::Ref<StageGraphicManager> self, StagePtr stage,
                                                   CallBack callBack, bool isFallback) {
  // At least one frame; go on once a wait began while the preloader was idle.
  while (true) {
    const bool preloading = hooks().preloaderLoadingScene && hooks().preloaderLoadingScene();
    co_await engine::EndOfFrame{};
    if (!self) co_return;
    if (!preloading) break;
  }

  std::vector<std::string> toLoad;
  if (IStageAssetSource* assets = self->Assets()) {
    if (!stage->PackageName.empty() && !assets->IsBundleInRam(stage->PackageName)) toLoad.push_back(stage->PackageName);
    if (!stage->EffectsPackageName.empty()) {
      if (assets->IsBundleInRam(stage->EffectsPackageName)) {
        self->OnRequestedBundleLoaded(stage->EffectsPackageName, assets->GetBundleLoadedData(stage->EffectsPackageName));
      } else {
        toLoad.push_back(stage->EffectsPackageName);
      }
    }
    if (!toLoad.empty()) assets->RequestLoadBundles(toLoad, self.get());
  } else {
    if (!stage->PackageName.empty()) toLoad.push_back(stage->PackageName);
    if (!stage->EffectsPackageName.empty()) toLoad.push_back(stage->EffectsPackageName);
  }

  // Real frame time: a paused game must not hold the load forever.
  float budget = kBundleWaitSeconds;
  bool exceeded = false;
  while (!toLoad.empty()) {
    IStageAssetSource* assets = self->Assets();
    if (assets != nullptr && assets->AreAllBundlesInRam(toLoad)) break;
    co_await engine::NextFrame{};
    if (!self) co_return;
    budget -= engine::Time::unscaledDeltaTime();
    if (budget <= 0.0f) {
      exceeded = true;
      break;
    }
  }

  self->onStagePreUnload.Invoke();
  self->onStagePreLoad.Invoke();

  const std::string sceneName = stage->SceneBundleName.empty() ? std::string(kDefaultStage) : stage->SceneBundleName;
  std::shared_ptr<engine::SceneOperation> operation;
  // Beside the game's scenes: a single-mode load would take the game controller, the
  // interface and the match scene with it. The stage scene before it goes once it is in.
  if (!exceeded) operation = engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
  if (operation) {
    while (!operation->isDone()) {
      self->m_iCurrentLoadPercent = static_cast<int32_t>(std::lround(operation->progress() * 100.0f));
      self->onStageLoading.Invoke(operation->progress() * 100.0f);
      co_await engine::NextFrame{};
      if (!self) co_return;
    }
  }

  if (!operation || operation->failed()) {
    engine::Debug::LogWarning("StageGraphicManager: stage " + stage->StageName +
                              (exceeded ? " not in RAM in time" : " could not be loaded"));
    self->ReleaseHolds(*stage);
    self->currentLoadedStage = nullptr;
    self->m_bFinishedLoading = false;
    self->failedStage_ = stage;
    co_await engine::WaitForSecondsRealtime{kFallbackPauseSeconds};
    if (!self) co_return;
    self->failedStage_ = nullptr;
    if (!isFallback) {
      // Started from the next frame, outside this routine.
      self->pendingFallback_ = std::move(callBack);
      co_return;
    }
    engine::Debug::LogError("StageGraphicManager: the packaged stage " + std::string(kDefaultStage) +
                            " could not be loaded either");
    self->m_bFadeAfter = false;
    FadeToTransparent(0.4f, 0.0f);
    self->FinishCallbacks(std::move(callBack));
    co_return;
  }

  self->CaptureLighting();
  self->SetupOffgameAmbientLight();
  const engine::Scene scene = operation->scene();
  const engine::Scene before = self->stageScene_;
  // Before the notice: its listeners tell the stage that came from the one on its way out.
  self->stageScene_ = scene;
  self->onStageLoaded.Invoke();
  self->m_pLoadedStageObject.Reset();
  if (before != scene && before.isLoaded()) engine::SceneManager::UnloadSceneAsync(before);
  for (engine::GameObject* root : scene.GetRootGameObjects()) {
    if (root->name() == sceneName) {
      self->m_pLoadedStageObject = root;
      if (root->activeSelf() != self->m_bActivateAfter) root->SetActive(self->m_bActivateAfter);
      break;
    }
  }

  self->m_bFinishedLoading = true;
  self->m_bShouldBeActive = self->m_bActivateAfter;
  self->m_bActivateAfter = false;
  self->FinishCallbacks(std::move(callBack));
  if (self && self->m_bFadeAfter) {
    self->SetupIngameAmbientLight();
    FadeToTransparent(0.4f, 0.0f);
  }
}

void StageGraphicManager::Update() {
  if (pendingFallback_) {
    CallBack callBack = std::move(*pendingFallback_);
    pendingFallback_.reset();
    StagePtr fallback = GetStageConfig(kDefaultStage);
    if (!fallback) {
      // Packaged with the game: it loads from the data without bundles.
      fallback = std::make_shared<StageConfiguration>();
      fallback->StageName = kDefaultStage;
    }
    m_bShouldBeActive = false;
    m_bFadeAfter = false;
    StartLoad(fallback, std::move(callBack), true);
  }
  engine::GameObject* root = m_pLoadedStageObject.get();
  if (root != nullptr && root->activeSelf() != m_bShouldBeActive) root->SetActive(m_bShouldBeActive);
}

void StageGraphicManager::SetStageActive(bool bActivate) {
  // A newer wish replaces one still waiting; each menu/match switch asks again.
  StopRoutine(activationRoutine_);
  activationRoutine_ = StartRoutine(SetStageActiveTask(engine::Ref<StageGraphicManager>(this), bActivate));
}

engine::Routine StageGraphicManager::SetStageActiveTask(engine::Ref<StageGraphicManager> self, bool bActivate) {
  self->m_bShouldBeActive = bActivate;
  // Nothing loaded and nothing on its way (an unlisted stage): the wish stands for the root.
  if (!self->m_bFinishedLoading && !self->LoadInFlight()) co_return;
  // Until the load ends, loaded or given up.
  while (!self->m_bFinishedLoading && self->LoadInFlight()) {
    co_await engine::EndOfFrame{};
    if (!self) co_return;
  }
  // The load (a fall-back's included) set its own wish; this later one wins, or the
  // per-frame check would undo the showing below.
  self->m_bShouldBeActive = bActivate;
  if (engine::GameObject* root = self->m_pLoadedStageObject.get(); root != nullptr && root->activeSelf() != bActivate) {
    if (!bActivate) self->onStagePreUnload.Invoke();
    root->SetActive(bActivate);
    if (bActivate) self->onStagePreLoad.Invoke();
  }
  if (bActivate) self->ApplyPersonalization();
  self->onStageLoaded.Invoke();
  if (self->m_bFadeAfter && FaderActive()) {
    for (int i = 0; i < 3; ++i) {
      co_await engine::EndOfFrame{};
      if (!self) co_return;
    }
    FadeToTransparent(0.4f, 0.0f);
  }
  self->m_bFadeAfter = false;
}

void StageGraphicManager::ApplyPersonalization() {
  int32_t number = -1;
  if (!InCareerMode()) {
    number = hooks().currentTierStadiumId ? hooks().currentTierStadiumId() : -1;
    const std::string tierStage = hooks().currentTierStageName ? hooks().currentTierStageName() : std::string();
    EventCustomVisualHandler* visuals = EventCustomVisualHandler::Get();
    if (visuals != nullptr && visuals->customStadiumActive && visuals->flag && !tierStage.empty()) {
      if (StagePtr overriding = GetStageConfig(visuals->ComputeStageOverrides(tierStage, false))) {
        if (overriding->CustomizationStadiumId != -1) number = overriding->CustomizationStadiumId;
      }
    }
  } else if (hooks().currentCareerChapterConfigurationId) {
    if (std::optional<int32_t> id = hooks().currentCareerChapterConfigurationId()) number = *id;
  }
  StadiumPersonalization* personalization = StadiumPersonalization::Get();
  if (personalization != nullptr && number >= 0 && number != personalization->currentStadiumNumber) {
    personalization->UpdateStadiumPerosnalization(number);
  }
}
