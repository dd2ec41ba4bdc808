/*
 * Drives the career map from loading to teardown. StartCareer queues the building work on the
 * FrameDelayer, whose fulfilled event leads to ShowCareerPage, by way of BundleWait when downloads
 * are still busy. OnShowCareer and OnHideCareer then switch the view on and off, and EndCareer
 * takes the map down and resets the career flags. State passes between these steps in flags such
 * as isLoaded, isShowing and restartCompletely, which decide whether a late event, a focus change
 * or a second call still has an effect. The handlers report back through events that Awake
 * subscribes to and OnDestroy gives up.
 */
#include "career/map/Career3DManager.h"

#include <chrono>

#include "career/UICareer3DPage.h"
#include "career/CareerSnapsDownloadsManager.h"
#include "career/core/CareerManager.h"
#include "career/map/scroller/QuantizedDragMovementFollower.h"
#include "career/map/scroller/QuantizedDragMovementHandler.h"
#include "career/map/stadiums/Career3DStadiumHandler.h"
#include "career/map/stages/Career3DStageHandler.h"
#include "career/map/stages/Career3DStageInstance.h"
#include "career/map/stages/Career3DStageInstantiator.h"
#include "career/tiers/TiersAndStadiumsDownloadsManager.h"
#include "controller/GameManager.h"
#include "core/FrameDelayer.h"
#include "core/TimeManager.h"
#include "downloads/ResourcesUnloaderManager.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "presentation/LightingManager.h"
#include "presentation/audio/GameAudioManager.h"
#include "presentation/stage/StadiumPersonalization.h"
#include "presentation/stage/WeatherManager.h"
#include "ui/UIRoot.h"
#include "ui/panels/UILoader.h"
#include "ui/shell/UIBackgroundController.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIFader.h"
#include "ui/shell/UIManager.h"

ENGINE_REGISTER_TYPE(Career3DManager, engine::Component);
ENGINE_REGISTER_TYPE(UIPlayerLabel, engine::Component);

using Quillon::RYAssetBundles::PriorityLayer;
using RYPlayerPref::PlayerPrefWrapper;

namespace {

// The comma expression runs the registration while statics are initialised and gives the constant
// its value. Hooks and PREWARM are static, so without this reset they would carry over from one
// engine run to the next.
const bool kResetRegistered = (engine::OnEngineReset([] {
                                 Career3DManager::hooks() = {};
                                 Career3DManager::PREWARM = false;
                               }),
                               true);

int64_t UnixNow() {
  if (Career3DManager::hooks().unixNow) return Career3DManager::hooks().unixNow();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void SetFaderLoading(bool loading) {
  if (UIFader* fader = UIFader::Instance()) fader->loading = loading;
}

}  // namespace

// A function-local static is built on the first call, so hooks can be set from static initialisers
// elsewhere whatever order those run in.
Career3DManager::Hooks& Career3DManager::hooks() {
  static Hooks h;
  return h;
}

// ---- the player's label ----

void UIPlayerLabel::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("avatarImage", avatarImage);
  visitor.Field("loadingAvatar", loadingAvatar);
  visitor.Field("tfLevel", tfLevel);
}

void UIPlayerLabel::SetupAvatarImage(const std::shared_ptr<engine::Sprite>& sprite) {
  if (engine::ui::Image* image = avatarImage.get()) image->SetSprite(sprite);
}

// Until the avatar has arrived the spinner is on and the default sprite stands in. Nothing here
// waits for the arrival, so the label has to be filled again to show the real avatar and stop the
// spinner. Without a PlayerData the level reads 0.
void UIPlayerLabel::FillData() {
  PlayerData* player = PlayerData::Instance();
  const bool arrived = player != nullptr && player->avatarReceived;
  if (engine::GameObject* spinner = loadingAvatar.get()) spinner->SetActive(!arrived);
  if (arrived) {
    SetupAvatarImage(player->userData.avatar);
  } else if (UIData* data = UIData::Get()) {
    SetupAvatarImage(data->DefaultAvatarSprite);
  }
  if (engine::ui::Text* level = tfLevel.get()) level->SetText(std::to_string(player != nullptr ? player->userData.level() : 0));
}

void UIPlayerLabel::Update() {
  engine::GameObject* spinner = loadingAvatar.get();
  // The spinner's active state is the only switch: once FillData turns it off, the frame's work
  // ends here.
  if (spinner == nullptr || !spinner->activeSelf()) return;
  const engine::Vector3 f = spinner->transform()->forward();
  spinner->transform()->Rotate(engine::Vector3{-f.x, -f.y, -f.z}, 150.0f * TimeManager::deltaTime(), engine::Space::Self);
}

// ---- creation ----

void Career3DManager::Fields(engine::FieldVisitor& visitor) {
  Manager<Career3DManager>::Fields(visitor);
  visitor.Field("quantizedDragMovementHandler", quantizedDragMovementHandler);
  visitor.Field("career3DStadiumHandler", career3DStadiumHandler);
  visitor.Field("career3DStageHandler", career3DStageHandler);
  visitor.Field("career3DCamera", career3DCamera);
  visitor.Field("playerLabelCanvas", playerLabelCanvas);
  visitor.Field("uiPlayerLabel", uiPlayerLabel);
  visitor.Field("frameDelayer", frameDelayer);
  visitor.Field("bundleWaitTimeout", bundleWaitTimeout);
}

void Career3DManager::Awake() {
  Manager<Career3DManager>::Awake();
  isLoaded = false;
  if (engine::ui::Canvas* canvas = playerLabelCanvas.get())
    playerLabelCanvasGroup = canvas->gameObject()->GetComponent<engine::ui::CanvasGroup>();
  // The callbacks hold a Ref instead of a bare this and test it on each call, so an event that
  // comes after the manager is gone does nothing.
  engine::Ref<Career3DManager> self(this);
  if (Career3DStadiumHandler* stadiums = career3DStadiumHandler.get()) {
    centerToken_ = stadiums->OnCenterStadiumChanged.Subscribe(
        [self](Career3DStadiumHandler*, const Career3DStadiumHandler::OnStadiumEventArgs& e) {
          Career3DManager* me = self.get();
          if (me == nullptr) return;
          me->currentVisualizedChapter = e.id;
          // stageToShow holds a chapter ID here. Keeping the last centred chapter lets the next
          // OnShowCareer open the map where the player left it, until EndCareer clears it.
          me->stageToShow = e.id;
          me->HandleOnCurrentVisualizedChapterChanged(e.id);
        });
    moveToken_ = stadiums->OnMoveAnimationEnded.Subscribe([self](Career3DStadiumHandler*) {
      Career3DManager* me = self.get();
      if (me == nullptr) return;
      // While a progress sequence runs, the end of a move belongs to the sequence, and taps and
      // drags are not given back here. Otherwise this is where the lock set by
      // AnimateToPlayerStage is lifted.
      if (me->progressAnimationData) {
        me->OnProgressMoveAnimationEnded();
        return;
      }
      UICareer3DPage::canTap = true;
      me->SetUserDragEnabled(true);
    });
  }
  if (FrameDelayer* delayer = frameDelayer.get()) {
    fulfilledToken_ = delayer->OnAllCurrentRequestsFulfilled.Subscribe([self](FrameDelayer*) {
      if (Career3DManager* me = self.get()) me->OnAllRequestsFulfilled();
    });
    failedToken_ = delayer->OnAllCurrentRequestsFailed.Subscribe([self](FrameDelayer*) {
      if (Career3DManager* me = self.get()) me->OnAllRequestsFailed();
    });
  }
  SubscribeProgressEvents();
  if (PREWARM) {
    if (Career3DStadiumHandler* stadiums = career3DStadiumHandler.get()) stadiums->Prewarm();
    if (Career3DStageHandler* stages = career3DStageHandler.get()) stages->Prewarm();
  }
  setCameraFov();
}

void Career3DManager::Start() {
  if (ServerConnection* connection = ServerConnection::Instance()) {
    connection->Subscribe(this);
    // Remembered so that OnDestroy unsubscribes only a manager that did subscribe; one destroyed
    // before Start never did.
    subscribedToConnection_ = true;
  }
  if (hooks().created) hooks().created(*this);
}

void Career3DManager::OnDestroy() {
  // The connection outlives the map's scene: it must not call a gone listener.
  if (subscribedToConnection_)
    if (ServerConnection* connection = ServerConnection::Instance()) connection->Unsubscribe(this);
  if (Career3DStadiumHandler* stadiums = career3DStadiumHandler.get()) {
    stadiums->OnCenterStadiumChanged.Unsubscribe(centerToken_);
    stadiums->OnMoveAnimationEnded.Unsubscribe(moveToken_);
  }
  if (FrameDelayer* delayer = frameDelayer.get()) {
    delayer->OnAllCurrentRequestsFulfilled.Unsubscribe(fulfilledToken_);
    delayer->OnAllCurrentRequestsFailed.Unsubscribe(failedToken_);
  }
  if (Career3DStageHandler* stages = career3DStageHandler.get()) stages->OnStagesChaged.Unsubscribe(stagesChangedToken_);
  UnsubscribeProgressEvents();
  Manager<Career3DManager>::OnDestroy();
}

// The camera component sits on the follower's own object, so without a follower there is no map
// camera and callers must accept null.
engine::Camera* Career3DManager::MapCamera() const {
  QuantizedDragMovementFollower* follower = career3DCamera.get();
  return follower != nullptr ? follower->gameObject()->GetComponent<engine::Camera>() : nullptr;
}

void Career3DManager::setCameraFov() {
  // Only screens narrower than kNarrowAspect are changed: an aspect of 0.45 gets a field of view
  // of 68, while 0.5625 keeps the angle set in the scene.
  if (engine::Camera* camera = MapCamera())
    if (camera->aspect() < kNarrowAspect) camera->SetFieldOfView(kNarrowFieldOfView);
}

// ---- starting ----

bool Career3DManager::StartCareer() {
  // Set even when the start is put off below, so that EndCareer still does its teardown. The
  // function returns true only when there is nothing left to wait for and the caller should show
  // the page itself. False means the page comes later, from the FrameDelayer's event, the bundle
  // wait or the return of focus.
  isLoaded = true;
  ComputeWeatherForStadiums();
  FrameDelayer* delayer = frameDelayer.get();
  // With a FrameDelayer, a start without focus is put off whole: OnApplicationFocus calls
  // StartCareer again. The career mode flag is still untouched at this point.
  if (!hasFocus && delayer != nullptr) {
    restartCompletely = true;
    return false;
  }
  GameManager::isInCareerMode = true;
  // Dragging stays off while the map is built; OnShowCareer turns it on again.
  if (QuantizedDragMovementHandler* qdmh = quantizedDragMovementHandler.get()) qdmh->SetUserInteractable(false);
  // Clears an earlier AbortLoading, which would otherwise make OnAllRequestsFulfilled drop this
  // load as well.
  loadingAborted = false;
  if (CareerManager* career = CareerManager::Instance()) {
    const int32_t current = career->GetCurrentChapterID();
    const int32_t stars = career->GetPlayerStars();
    for (int32_t id : career->GetChapterIdsList()) {
      if (std::shared_ptr<CareerChapterData> chapter = career->FindChapter(id))
        chapter->thisSessionRequiredStars = id > current ? chapter->requiredStars : stars;
    }
  }
  if (hooks().snapsOnStartCareer) hooks().snapsOnStartCareer();
  if (delayer != nullptr) {
    cameraWasPaused = false;
    if (QuantizedDragMovementHandler* qdmh = quantizedDragMovementHandler.get()) qdmh->TempBypassUserInteraction(false);
    // The camera is on during loading because the gameplay hook's requests are drawn in front of
    // it.
    if (QuantizedDragMovementFollower* camera = career3DCamera.get()) camera->gameObject()->SetActive(true);
    SetFaderLoading(true);
    auto label = std::make_shared<FrameDelayedObjectActivationRequest>();
    // Creates the optional list, which the next line dereferences. Without a canvas the request
    // still goes in, with an empty list.
    label->ObjectsToBeActivated.emplace();
    if (engine::ui::Canvas* canvas = playerLabelCanvas.get()) label->ObjectsToBeActivated->emplace_back(canvas->gameObject());
    delayer->AddRequest(label);
    if (Career3DStadiumHandler* stadiums = career3DStadiumHandler.get()) stadiums->FillInFrameDelayer(delayer);
    if (Career3DStageHandler* stages = career3DStageHandler.get())
      if (Career3DStageInstantiator* maker = stages->instantiator.get()) maker->FillInFrameDelayer(delayer);
    if (hooks().gameplayFillInFrameDelayer) hooks().gameplayFillInFrameDelayer(*delayer);
    return false;
  }
  // Reached only without a FrameDelayer: nothing was queued, so busy bundles are the one thing
  // that can hold back the page.
  if (BundlesWorking()) {
    StartBundleWait();
    return false;
  }
  return true;
}

void Career3DManager::OnAllRequestsFulfilled() {
  // Comes before the abort test, so the gameplay side hears that the delayer has ended for an
  // aborted load too.
  if (hooks().gameplayOnFrameDelayerEnded) hooks().gameplayOnFrameDelayerEnded();
  if (loadingAborted) return;
  if (BundlesWorking()) {
    StartBundleWait();
    return;
  }
  SetFaderLoading(false);
  ShowCareerPage();
}

void Career3DManager::OnAllRequestsFailed() {
  EndCareer(false);
  // The retry is not immediate: the flag is read when the application next gains focus, and
  // StartCareer then runs from the beginning.
  restartCompletely = true;
}

void Career3DManager::OnApplicationFocus(bool focused) {
  // Stored before the restart because StartCareer reads it; with the old value it would put itself
  // off again.
  hasFocus = focused;
  if (focused && restartCompletely) {
    restartCompletely = false;
    if (StartCareer()) ShowCareerPage();
  }
}

// The queued requests are not cancelled here. The flag makes OnAllRequestsFulfilled stop before it
// shows anything, and clearing restartCompletely keeps a later focus gain from starting the map
// again.
void Career3DManager::AbortLoading() {
  restartCompletely = false;
  loadingAborted = true;
  if (QuantizedDragMovementFollower* camera = career3DCamera.get()) camera->gameObject()->SetActive(false);
}

void Career3DManager::ShowCareerPage() {
  UIRoot* root = UIRoot::Instance();
  engine::GameObject* page = root != nullptr ? root->Career3DPage.get() : nullptr;
  UICareer3DPage* careerPage = page != nullptr ? page->GetComponent<UICareer3DPage>() : nullptr;
  if (careerPage != nullptr) {
    careerPage->ShowCareer();
  } else {
    // No page to show the map on (a test scene): show it directly.
    OnShowCareer(false);
  }
}

// ---- the bundle wait ----

bool Career3DManager::BundlesWorking() {
  const TiersAndStadiumsDownloadsManager* stadiums = TiersAndStadiumsDownloadsManager::Get();
  const CareerSnapsDownloadsManager* snaps = CareerSnapsDownloadsManager::Get();
  // A manager that does not exist counts as idle, so it cannot hold back the map.
  return (stadiums != nullptr && stadiums->IsWorking()) || (snaps != nullptr && snaps->IsWorking());
}

float Career3DManager::MeanBundleProgress() {
  float sum = 0;
  auto add = [&sum](const Quillon::RYAssetBundles::RYAssetBundlesManager* manager) {
    if (manager == nullptr) return;
    const std::vector<std::string> high = manager->GetBundlesByPriority(PriorityLayer::High);
    // Each manager adds two values, its download and its load progress over the high-priority
    // bundles, which gives the four parts of the mean. With 1.0 and 0.5 from the stadiums and 0.5
    // and 0 from the snapshots, the bar shows 2.0 / 4 = 0.5.
    sum += manager->GetDownloadProgress(high) + manager->GetLoadProgress(high);
  };
  add(TiersAndStadiumsDownloadsManager::Get());
  add(CareerSnapsDownloadsManager::Get());
  return sum / 4.0f;
}

void Career3DManager::StartBundleWait() {
  // Set before the routine starts because the routine clears it; the other way round, a wait that
  // ended at once would leave it true.
  waitingForBundles_ = true;
  bundleWait_ = StartRoutine(BundleWait(engine::Ref<Career3DManager>(this)));
}

engine::Routine Career3DManager::BundleWait(engine::Ref<Career3DManager> self) {
  // Measured in real time, so a slowed or paused game clock does not stretch the timeout.
  const float started = engine::Time::realtimeSinceStartup();
  for (;;) {
    // Looked up again on every pass, since the manager may have been destroyed while the routine
    // was suspended at the end of a frame.
    Career3DManager* me = self.get();
    if (me == nullptr) co_return;
    // Both managers idle, or the wait ran out: a stuck download must not hold the map.
    const bool timedOut = engine::Time::realtimeSinceStartup() - started > me->bundleWaitTimeout;
    if (!BundlesWorking() || timedOut) {
      if (timedOut) engine::Debug::LogWarning("Career3DManager: bundles still loading after the wait; showing the map");
      if (UILoader* loader = UILoader::Instance()) loader->SetProgressBar(false, 0);
      SetFaderLoading(false);
      // Cleared before the page is shown, so an EndCareer reached from there does not try to stop
      // the routine it is running in.
      me->waitingForBundles_ = false;
      me->ShowCareerPage();
      co_return;
    }
    if (UILoader* loader = UILoader::Instance()) loader->SetProgressBar(true, MeanBundleProgress());
    co_await engine::EndOfFrame{};
  }
}

// ---- showing, hiding, ending ----

void Career3DManager::OnShowCareer(bool dontUpdateGfx) {
  isHiding = false;
  engine::Ref<Career3DManager> self(this);
  Career3DStageHandler* stages = career3DStageHandler.get();
  // A token of 0 means not subscribed. The test keeps a second show without a hide between them
  // from subscribing twice, and OnHideCareer sets the token back to 0. Subscribing ahead of
  // Configure lets the label follow any stage change raised in there.
  if (stages != nullptr && stagesChangedToken_ == 0) {
    stagesChangedToken_ = stages->OnStagesChaged.Subscribe([self](Career3DStageHandler*) {
      if (Career3DManager* me = self.get()) me->SetupPlayerLabel();
    });
  }
  playerLabelAnimationCount = true;
  if (UIPlayerLabel* label = uiPlayerLabel.get()) label->FillData();
  CareerManager* career = CareerManager::Instance();
  // The remembered chapter wins over the player's own: with 5 stored and the current stage in
  // chapter 3, the map opens on 5. If neither is known the value stays empty and Configure gets no
  // centre.
  std::optional<int32_t> centre = stageToShow;
  if (!centre && career != nullptr)
    if (auto stage = career->FindStage(career->GetCurrentStageId())) centre = stage->chapterID;
  // With dontUpdateGfx set, the star count, the current stage and the label's opacity keep their
  // old values; everything after this block still runs. The values are set before Configure so
  // that it can work from them.
  if (!dontUpdateGfx) {
    if (Career3DStadiumHandler* stadiums = career3DStadiumHandler.get())
      stadiums->medalsOwned = career != nullptr ? career->GetPlayerStars() : 0;
    if (stages != nullptr && career != nullptr) stages->currentStage = career->GetCurrentStageId();
    if (engine::ui::CanvasGroup* group = playerLabelCanvasGroup.get()) group->SetAlpha(1);
  }
  if (Career3DStadiumHandler* stadiums = career3DStadiumHandler.get()) {
    static const CareerManager::Stages kNoStages;
    stadiums->Configure(quantizedDragMovementHandler.get(), stages, career != nullptr ? career->StagesData() : kNoStages,
                        career != nullptr ? career->GetAllChaptersUIData() : std::vector<std::shared_ptr<CareerChapterUiData>>{},
                        dontUpdateGfx, centre);
  }
  cameraWasPaused = false;
  if (QuantizedDragMovementHandler* qdmh = quantizedDragMovementHandler.get()) qdmh->TempBypassUserInteraction(false);
  if (QuantizedDragMovementFollower* camera = career3DCamera.get()) {
    camera->gameObject()->SetActive(true);
    camera->SetHandler(quantizedDragMovementHandler.get());
  }
  if (auto* lights = Rerora::Lighting::LightingManager::Instance()) lights->SetState(Rerora::Lighting::LightStates::Career);
  // OnHideCareer leaves the background paused; it is EndCareer that resumes it.
  if (UIBackgroundController* background = UIBackgroundController::Instance()) background->PauseRendering();
  UICareer3DPage::canTap = true;
  routinesPaused = false;
  SetUserDragEnabled(true);
  isShowing = true;
  if (hooks().snapsOnShowCareer) hooks().snapsOnShowCareer();
}

void Career3DManager::OnHideCareer() {
  if (!isShowing) return;
  // Stays true until the next OnShowCareer. EndCareer tests it, so an end that is triggered from
  // inside this hide does not start a second one.
  isHiding = true;
  if (progressAnimationData) {
    // Hidden mid-run: a prize whose popup never opened is still credited.
    StopAllRoutines();
    // The routines are stopped first so that no label step carries on after the sequence has been
    // closed.
    EndShowProgress(true);
  }
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->StopSound("menu_career_unlocked");
  // Drops any pending pause, so that a late ResumeRendering cannot switch the camera of a hidden
  // map back on.
  cameraWasPaused = false;
  if (QuantizedDragMovementHandler* qdmh = quantizedDragMovementHandler.get()) qdmh->TempBypassUserInteraction(false);
  if (QuantizedDragMovementFollower* camera = career3DCamera.get()) camera->gameObject()->SetActive(false);
  if (Career3DStadiumHandler* stadiums = career3DStadiumHandler.get()) stadiums->Free();
  if (Career3DStageHandler* stages = career3DStageHandler.get()) stages->OnStagesChaged.Unsubscribe(stagesChangedToken_);
  stagesChangedToken_ = 0;
  if (engine::ui::Canvas* canvas = playerLabelCanvas.get()) canvas->gameObject()->SetActive(false);
  isShowing = false;
}

void Career3DManager::EndCareer(bool) {
  if (!isLoaded) return;
  // Hiding comes first because it settles a running progress sequence and frees the stadiums,
  // which must happen before the handlers are destroyed below.
  if (isShowing && !isHiding) OnHideCareer();
  if (hooks().snapsUnloadAll) hooks().snapsUnloadAll();
  if (UIBackgroundController* background = UIBackgroundController::Instance()) background->ResumeRendering();
  if (Career3DStadiumHandler* stadiums = career3DStadiumHandler.get()) stadiums->Destroy();
  if (Career3DStageHandler* stages = career3DStageHandler.get())
    if (Career3DStageInstantiator* maker = stages->instantiator.get()) maker->Destroy();
  if (waitingForBundles_) {
    StopRoutine(bundleWait_);
    waitingForBundles_ = false;
    // The stopped routine can no longer turn the fader's loading state off, so it is done here.
    SetFaderLoading(false);
  }
  GameManager::isInCareerMode = false;
  GameManager::wasInCareerModeBefore = false;
  stageToShow.reset();
  // A result the map never played is dropped: the server's status brings its stars.
  careerUpdateData.reset();
  StadiumUnlockAnimationOngoing = false;
  if (ResourcesUnloaderManager* unloader = ResourcesUnloaderManager::Get()) unloader->RequestUnloadUnusedAssets(false, 0.85f);
  isLoaded = false;
}

void Career3DManager::OnConnectionLost(bool requested) {
  // A disconnect the game asked for is ignored, as is one outside the career. EndCareer clears the
  // career flag of a loaded map, so a repeated loss does not lead to a second page change.
  if (requested || !GameManager::isInCareerMode) return;
  EndCareer(false);
  UIManager::GoToPage("MainPage");
  UIRoot::RemovePanelsConnectionLost(true);
}

// ---- chapter in view, label, friends ----

void Career3DManager::HandleOnCurrentVisualizedChapterChanged(int32_t chapterId) {
  // Called for the real chapter in view and for the fake one alike, so listeners and snapshot
  // downloads follow whichever was announced last.
  if (!OnCurrentVisualizedChapterChanged.Empty())
    OnCurrentVisualizedChapterChanged.Invoke(this, OnCurrentVisualizedChapterChangedEventArgs{chapterId});
  if (hooks().downloadSnapsForChapter) hooks().downloadSnapsForChapter(chapterId);
}

void Career3DManager::SetFakeVisualizedChapterValue() {
  const std::optional<int32_t> shown = GetCurrentVisualizedChapter();
  // Compared with the chapter now reported, fake or real. With 3 shown, a new value of 4 is
  // announced and a new value of 3 is stored silently; an empty one removes the fake without an
  // event. The fake is replaced only after the event, so listeners should take the chapter from
  // the arguments and not ask the manager for it.
  if (newValueForFakeVisualizedChapter && newValueForFakeVisualizedChapter != shown)
    HandleOnCurrentVisualizedChapterChanged(*newValueForFakeVisualizedChapter);
  fakeVisualizedChapter = newValueForFakeVisualizedChapter;
}

void Career3DManager::SetupPlayerLabel() {
  CareerManager* career = CareerManager::Instance();
  int32_t stageId = career != nullptr ? career->GetCurrentStageId() : -1;
  // During a progress sequence the label stays on the stage the sequence names, since the career's
  // current stage may already be the next one.
  if (playerLabelAnimationCount && progressAnimationData) stageId = progressAnimationData->playerIsOnStageId;
  Career3DStageHandler* stages = career3DStageHandler.get();
  Career3DStageInstance* stage = stages != nullptr ? stages->GetInGameStage(stageId) : nullptr;
  engine::GameObject* canvas = playerLabelCanvas ? playerLabelCanvas->gameObject() : nullptr;
  // With no instance for the stage on the map, the label is hidden instead of being left over a
  // wrong place.
  if (stage == nullptr) {
    if (canvas != nullptr) canvas->SetActive(false);
  } else if (canvas != nullptr) {
    canvas->SetActive(true);
    engine::Transform* place = stage->playerLabelPlaceholder.get();
    canvas->transform()->SetPosition(place != nullptr ? place->position() : stage->transform()->position());
    // The label grows with its stage: at a stage scale of 2 and the default factor, each axis
    // becomes 2 * 0.01785 = 0.0357.
    const engine::Vector3 s = stage->transform()->localScale();
    canvas->transform()->SetLocalScale(
        {s.x * playerLabelScaleFactor, s.y * playerLabelScaleFactor, s.z * playerLabelScaleFactor});
  }
  // Raised even when the label was hidden, so listeners still learn the stage; a stage the career
  // does not know gives chapter -1.
  if (!OnPlayerLabelSetted.Empty()) {
    std::shared_ptr<CareerStageData> data = career != nullptr ? career->FindStage(stageId) : nullptr;
    OnPlayerLabelSetted.Invoke(this, OnPlayerLabelSettedEventArgs{stageId, data ? data->chapterID : -1});
  }
}

void Career3DManager::PlaceFriends(const std::map<int32_t, std::vector<protocol::friend_progress>>&) {
  if (Career3DStageHandler* stages = career3DStageHandler.get())
    if (Career3DStageInstantiator* maker = stages->instantiator.get()) maker->RefreshFriends();
  if (hooks().updateFriendsAboveAndBelow) hooks().updateFriendsAboveAndBelow();
}

// ---- the view ----

void Career3DManager::SetNormalizedPosition(float pos) {
  if (QuantizedDragMovementHandler* qdmh = quantizedDragMovementHandler.get())
    qdmh->SetAbsoluteNormalizedPosition(pos, true, true);
}

void Career3DManager::SetPositionOnStadium() {
  if (QuantizedDragMovementHandler* qdmh = quantizedDragMovementHandler.get())
    qdmh->AnimateToClosestKeyPositionOfType(10, QuantizedDragMovementHandler::KeyPositionType::Primary, false, true,
                                            0.5f, QuantizedDragMovementHandler::Ease::InOutSin);
}

void Career3DManager::AnimateToPlayerStage() {
  // A progress sequence moves the map itself, so this request is dropped while one runs. Otherwise
  // taps and drags are locked for the journey and given back by the move-ended callback made in
  // Awake.
  if (progressAnimationData) return;
  UICareer3DPage::canTap = false;
  SetUserDragEnabled(false);
  CareerManager* career = CareerManager::Instance();
  std::shared_ptr<CareerStageData> stage = career != nullptr ? career->FindStage(career->GetCurrentStageId()) : nullptr;
  if (Career3DStadiumHandler* stadiums = career3DStadiumHandler.get()) stadiums->AnimateMoveToStage(stage ? stage->chapterID : -1);
}

void Career3DManager::SetUserDragEnabled(bool enabled) {
  if (QuantizedDragMovementHandler* qdmh = quantizedDragMovementHandler.get()) qdmh->SetUserInteractable(enabled);
}

void Career3DManager::PauseRendering() {
  QuantizedDragMovementFollower* camera = career3DCamera.get();
  // cameraWasPaused is set only when this call is what turns the camera off. A camera that was
  // already off, as on a hidden map, is therefore not switched on by ResumeRendering.
  if (camera == nullptr || !camera->gameObject()->activeSelf()) return;
  camera->gameObject()->SetActive(false);
  cameraWasPaused = true;
  if (QuantizedDragMovementHandler* qdmh = quantizedDragMovementHandler.get()) qdmh->TempBypassUserInteraction(true);
}

void Career3DManager::ResumeRendering() {
  if (!cameraWasPaused) return;
  cameraWasPaused = false;
  if (QuantizedDragMovementHandler* qdmh = quantizedDragMovementHandler.get()) qdmh->TempBypassUserInteraction(false);
  if (QuantizedDragMovementFollower* camera = career3DCamera.get()) camera->gameObject()->SetActive(true);
}

// ---- weather ----

void Career3DManager::ComputeWeatherForStadiums() {
  // Drawn weather is kept in the player's preferences, so stadiums look the same from one start to
  // the next until the interval has passed.
  WeatherManager* weather = WeatherManager::Instance();
  PlayerData* player = PlayerData::Instance();
  CareerManager* career = CareerManager::Instance();
  if (weather == nullptr || career == nullptr) return;
  // Below the minimum level nothing is touched, neither the configurations nor the timestamp. A
  // missing PlayerData does not stop the draw.
  if (player != nullptr && player->userData.level() < weather->minLevel) return;
  static constexpr const char* kTimestampKey = "LastCareerWeatherUpdateTimestamp";
  const int32_t last = PlayerPrefWrapper::GetInt(kTimestampKey, -1);
  const int64_t now = UnixNow();
  // The interval is in hours and -1 means no draw has been made yet. With an interval of 6 the
  // limit is 21600 seconds: 21600 elapsed is not yet due, 21601 is.
  const bool due = last == -1 || now - last > static_cast<int64_t>(weather->CareerUpdateInterval * 3600.0f);
  if (due) PlayerPrefWrapper::SaveInt(kTimestampKey, static_cast<int32_t>(now));
  StadiumPersonalization* personalization = StadiumPersonalization::Get();
  if (personalization == nullptr || !personalization->GetAllStadiumConfigurations()) return;
  for (const std::shared_ptr<CareerChapterUiData>& look : career->GetAllChaptersUIData()) {
    std::shared_ptr<StadiumConfiguration> configuration = personalization->GetStadiumConfiguration(look->configurationId);
    if (!configuration) {
      engine::Debug::LogWarning("Career3DManager: chapter " + std::to_string(look->ID) +
                                " names no stadium configuration; no weather");
      continue;
    }
    // The key goes by stadium configuration while the draw list goes by chapter, so chapters that
    // share a configuration also share one stored weather.
    const std::string key = "Stadium" + std::to_string(configuration->id) + "LastWeather";
    const std::string stored = PlayerPrefWrapper::GetString(key, "");
    // True when a draw is due or nothing is stored, so a stadium without saved weather gets its
    // first draw even in the middle of an interval.
    if (!(!due && !stored.empty())) {
      auto list = weather->CareeWPS.find(look->ID);
      if (list != weather->CareeWPS.end()) {
        const WeatherType drawn = weather->GetWeatherTypeFromRandomList(list->second);
        configuration->weatherCondition = static_cast<int32_t>(drawn);
        PlayerPrefWrapper::SaveString(key, engine::TypeRegistry::Instance().EnumName(drawn));
        continue;
      }
    }
    // Reached when the stored weather still holds, or when the chapter has no list to draw from.
    // The enum's name was what the draw saved, so it is turned back into a value here; with
    // nothing stored the stadium is sunny.
    configuration->weatherCondition =
        static_cast<int32_t>(stored.empty() ? WeatherType::Sunny : WeatherManager::WeatherFromString(stored));
  }
}
