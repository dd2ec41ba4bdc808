/*
 * Shows the popup of one career stage and starts that stage when play is pressed. Closing goes
 * through exiting: the close methods set it, and Update removes the popup and gives the map its
 * taps back once the exit animation is at rest. Play takes another path: it removes the popup at
 * once, fades to black and loads the stadium, with a watch routine limiting the wait. The shared
 * pending load hands out a ticket that the load callback and the watch both try to end, so just
 * one of them decides what follows.
 */
#include "career/panels/UICareerTierPanel.h"

#include "career/UICareer3DPage.h"
#include "career/core/CareerManager.h"
#include "career/core/CareerStageStarter.h"
#include "career/tiers/UITierItem.h"
#include "config/records/CareerStageData.h"
#include "controller/GameManager.h"
#include "core/GameUtils.h"
#include "core/PendingLoad.h"
#include "core/state/AppStateManager.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/ServerConnection.h"
#include "persistence/LocalizationManager.h"
#include "presentation/audio/GameAudioManager.h"
#include "presentation/stage/EventCustomVisualHandler.h"
#include "presentation/stage/StageGraphicManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIFader.h"

ENGINE_REGISTER_TYPE(UICareerTierPanel, UIScenePanel);

namespace {

const bool kResetRegistered = (engine::OnEngineReset([] { UICareerTierPanel::stageLoadTimeout = 20.0f; }), true);

// The full path with the layer name, as Update compares it with fullPathHash; it is also the state
// OnShow starts from.
int32_t PopupExitId() { return engine::Animator::StringToHash("Base Layer.PopupStart"); }

void PlaySound(const char* name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, false);
}

// The stadium load of a mini-game stage; a load that never ends gives the map back.
PendingLoad& Pending() {
  static PendingLoad pending;
  return pending;
}
const bool kPendingReset = (engine::OnEngineReset([] { Pending() = {}; }), true);

}  // namespace

void UICareerTierPanel::Fields(engine::FieldVisitor& visitor) {
  UIScenePanel::Fields(visitor);
  visitor.Field("tfPlayButtonLabel", tfPlayButtonLabel);
  visitor.Field("btPlay", btPlay);
  visitor.Field("LowerPoint", LowerPoint);
  visitor.Field("HigherPoint", HigherPoint);
  visitor.Field("anim", anim);
  visitor.Field("cam", cam);
  visitor.Field("localTierItem", localTierItem);
}

const engine::MessageTable& UICareerTierPanel::Messages() const {
  static const engine::MessageTable table(UIScenePanel::Messages(), {
      engine::Message("Signal_OnPlayCareerTierRelease", &UICareerTierPanel::Signal_OnPlayCareerTierRelease),
      engine::Message("Signal_OnContinueRelease", &UICareerTierPanel::Signal_OnContinueRelease),
      engine::Message("Signal_OnBtCloseRelease", &UICareerTierPanel::Signal_OnBtCloseRelease),
      engine::Message("OnBackButtonAction", &UICareerTierPanel::OnBackButtonAction),
  });
  return table;
}

void UICareerTierPanel::OnShow(int32_t stageDataId) {
  // The id is kept even when no stage is found for it.
  stageId = stageDataId;
  const CareerManager* career = CareerManager::Instance();
  std::shared_ptr<CareerStageData> stage = career != nullptr ? career->FindStage(stageDataId) : nullptr;
  if (!stage) {
    // Shown without a stage: the play button does nothing and close gives the map back.
    engine::Debug::LogWarning("[Career] no stage " + std::to_string(stageDataId) + " for the stage popup");
    UIScenePanel::OnShow();
    internalStageData.reset();
    exiting = false;
    return;
  }
  OnShow(stage);
}

void UICareerTierPanel::OnShow(const std::shared_ptr<CareerStageData>& stageData) {
  UIScenePanel::OnShow();
  PlaySound("menu_panel");
  PlaySound("menu_congratulation_panel");
  // Pushes the popup's own state. Update pops it after a normal exit and BackToTheMap after a
  // failed start, so a new way of closing must pop it too.
  if (auto* states = StateManagement::AppStateManager::Get())
    states->ChangeState(StateManagement::State::CareerTierPanel, std::nullopt);
  Setup(stageData);
  if (engine::Animator* animator = anim.get()) {
    // Playing from time 0 restarts the entrance even if the animator was left in the middle of an
    // earlier one.
    animator->Play("PopupStart", 0, 0.0f);
    animator->SetBool("entering", true);
  }
  exiting = false;
}

void UICareerTierPanel::Setup(const std::shared_ptr<CareerStageData>& careerStageData) {
  internalStageData = careerStageData;
  if (UITierItem* card = localTierItem.get()) {
    card->SetupForCareer(careerStageData);
    card->SetBtnsEnabled(true);
  }
  // The play button is placed by the next Update and not here; the flag makes that happen once per
  // Setup.
  dirtyLayout = true;
  if (engine::ui::Text* label = tfPlayButtonLabel.get()) {
    const LocalizationManager* texts = LocalizationManager::Instance();
    label->SetText(texts != nullptr ? texts->GetLocaleString("menu_play") : std::string("menu_play"));
  }
}

void UICareerTierPanel::Update() {
  if (exiting) {
    const engine::Animator* animator = anim.get();
    // Without an animator there is no exit to wait for, and the popup goes in the first Update
    // after the close.
    if (animator == nullptr || animator->GetCurrentAnimatorStateInfo(0).fullPathHash == PopupExitId()) {
      exiting = false;
      UIRoot::RemoveCareerTierPanel();
      UICareer3DPage::canTap = true;
      if (auto* states = StateManagement::AppStateManager::Get()) states->Back(true, false, false);
      // The popup has been removed, so the layout step below is skipped.
      return;
    }
  }
  if (dirtyLayout) LayOutPlayButton();
}

// Stretches the play button between two marker points. The flag is cleared first, so with a
// missing reference the layout is skipped until the next Setup instead of being tried in every
// frame.
void UICareerTierPanel::LayOutPlayButton() {
  dirtyLayout = false;
  engine::ui::Button* button = btPlay.get();
  engine::Transform* high = HigherPoint.get();
  engine::Transform* low = LowerPoint.get();
  const engine::Camera* camera = cam.get();
  if (button == nullptr || high == nullptr || low == nullptr || camera == nullptr) return;
  engine::ui::RectTransform* rect = dynamic_cast<engine::ui::RectTransform*>(button->transform());
  if (rect == nullptr) return;
  engine::Vector3 position = rect->position();
  rect->SetPosition({position.x, high->position().y, 0});
  const engine::ui::Canvas* canvas = GameUtils::GetCanvas(transform());
  // A missing canvas or a scale of zero falls back to 1, which keeps the division below valid.
  const float scale = canvas != nullptr && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
  // Screen pixels are divided by the canvas scale to get layout units. With the points at screen y
  // 900 and 300 and a scale of 2, the height is 450 - 150 = 300.
  const float height =
      camera->WorldToScreenPoint(high->position()).y / scale - camera->WorldToScreenPoint(low->position()).y / scale;
  rect->SetSizeDelta({rect->sizeDelta().x, height});
  // SetPosition above put the world z at 0, which under a moved parent can leave another local z,
  // so the local one is cleared as well.
  engine::Vector3 local = rect->localPosition();
  local.z = 0;
  rect->SetLocalPosition(local);
}

void UICareerTierPanel::Signal_OnContinueRelease() {
  // Ignored while input is blocked or the popup is already leaving, before any sound plays. The
  // close button has no such check and relies on the one in ClosePopupInternal.
  if (!UIRoot::IsInputValid() || exiting) return;
  PlaySound("menu_button_collect");
  ClosePopupInternal();
}

void UICareerTierPanel::Signal_OnBtCloseRelease() {
  PlaySound("click");
  ClosePopupInternal();
}

void UICareerTierPanel::ClosePopupInternal() {
  if (exiting) return;
  // Only marks the exit and starts its animation; Update does the removal.
  exiting = true;
  if (engine::Animator* animator = anim.get()) animator->SetBool("entering", false);
}

void UICareerTierPanel::ClosePopupInternalDelayed(float delay) {
  // Set at once, so a close press during the delay starts no second exit; the animation itself
  // begins in CloseDelayed.
  exiting = true;
  StartRoutine(CloseDelayed(engine::Ref<UICareerTierPanel>(this), delay));
}

engine::Routine UICareerTierPanel::CloseDelayed(engine::Ref<UICareerTierPanel> self, float delay) {
  co_await engine::WaitForSeconds{delay};
  // The popup may have been removed during the delay.
  if (!self) co_return;
  if (engine::Animator* animator = self->anim.get()) animator->SetBool("entering", false);
}

// Finds the parts by child name and skips those that are missing. The two stars are switched in
// opposite ways, so a completed objective shows starOn and hides starOff.
void UICareerTierPanel::SetupObjectiveState(engine::GameObject* objective, bool completed) {
  if (objective == nullptr) return;
  if (engine::Transform* on = objective->transform()->Find("starOn")) on->gameObject()->SetActive(completed);
  if (engine::Transform* off = objective->transform()->Find("starOff")) off->gameObject()->SetActive(!completed);
  if (engine::Transform* bg = objective->transform()->Find("bg_part")) {
    if (auto* image = bg->gameObject()->GetComponent<engine::ui::Image>())
      image->SetColor(completed ? objectiveCompletedColor : objectiveUncompletedColor);
  }
}

void UICareerTierPanel::Signal_OnPlayCareerTierRelease() {
  if (!UIRoot::IsInputValid()) return;
  // This local copy keeps the stage alive after the popup is removed below, and the load callback
  // captures it as well.
  std::shared_ptr<CareerStageData> stage = internalStageData;
  if (!stage) return;
  // Taken before the stage starts, so it holds the stars from before this attempt.
  CareerManager::StageStarsBeforeGame = stage->stars;
  const CareerManager* career = CareerManager::Instance();
  std::shared_ptr<CareerChapterData> chapter = career != nullptr ? career->FindChapter(stage->chapterID) : nullptr;
  EventCustomVisualHandler* visuals = EventCustomVisualHandler::Get();
  // The chapter's stadium is handed over before ComputeStageOverrides is asked for one further
  // down.
  if (visuals != nullptr && chapter) visuals->InitializeCareer(chapter->customChapterStadium);
  // A multi stage is passed to the card's own press handler, and the popup stays open here.
  if (stage->stageType == Rerora::CareerStageTypes::multi) {
    if (UITierItem* card = localTierItem.get()) card->Signal_OnPressed();
    return;
  }
  // From here on the code works with locals and shared objects and reads no state of the popup.
  UIRoot::RemoveCareerTierPanel();
  CareerStageStarter::RecordStart(stage);
  GameManager* game = GameManager::Instance();
  if (game != nullptr) {
    game->SetGameplayTypeForOffgame(GameManager::GameplayTypes::Practice);
    game->CurrentTierId = 1;
  }
  // The screen is black from here. The two early ways out below bring it back, one through
  // BackToTheMap and one with its own fade.
  UIFader::FadeToBlack(0, 0);
  const std::string stadium =
      visuals != nullptr ? visuals->ComputeStageOverrides("Stage_02", false) : std::string("Stage_02");
  StageGraphicManager* stages = StageGraphicManager::Instance();
  CareerManager* host = CareerManager::Instance();
  if (stages == nullptr || host == nullptr) {
    engine::Debug::LogError("[Career] no stadium loader for the stage; back to the map");
    BackToTheMap();
    return;
  }
  if (!stages->GetStageConfig(stadium)) {
    // As the match-making page does: the stage plays in the stadium that is there.
    engine::Debug::LogWarning("[Career] no stadium configured as '" + stadium + "'; the stage plays where it is");
    UIFader::FadeToTransparent(0.4f, 0);
    StartStage(stage);
    return;
  }
  // The watch runs on the career manager: this popup is already gone.
  const uint64_t ticket = Pending().Begin();
  host->StartRoutine(StageLoadWatch(stageLoadTimeout));
  // Whichever of callback and watch ends the ticket first acts, and the other finds it ended and
  // does nothing.
  stages->LoadStage(stadium, true, true, [stage, ticket] {
    if (!Pending().End(ticket)) return;  // timed out: the player is back on the map
    StartStage(stage);
  });
}

engine::Routine UICareerTierPanel::StageLoadWatch(float timeout) {
  // Read before the wait, so that this watch can end its own load but not one begun later. If a
  // load finishes after 12 of 20 seconds, the watch wakes at 20, finds the ticket ended and
  // leaves.
  const uint64_t ticket = Pending().Current();
  co_await engine::WaitForSecondsRealtime{timeout};
  if (!Pending().End(ticket)) co_return;
  // A slow download, not a fault of the client: the player tries again from the map.
  engine::Debug::LogWarning("[Career] the stage's stadium did not load in time; back to the map");
  BackToTheMap();
  // The start was abandoned, so no stage stays behind as the current one.
  if (GameManager* game = GameManager::Instance()) game->CurrentCareerStageData.reset();
}

// Returns false and leaves the screen alone when no load is pending. Otherwise it goes back to the
// map just as the timeout does, and returns true.
bool UICareerTierPanel::GiveUpStageLoad() {
  if (!Pending().GiveUp()) return false;
  BackToTheMap();
  if (GameManager* game = GameManager::Instance()) game->CurrentCareerStageData.reset();
  return true;
}

// The common way back for a missing loader, a timed-out load and GiveUpStageLoad. The state check
// below keeps it from popping a state that belongs to another screen.
void UICareerTierPanel::BackToTheMap() {
  UIFader::FadeToTransparent(0.4f, 0);
  UICareer3DPage::canTap = true;
  // The popup went without its exit: the state it pushed goes with it, or the
  // back key keeps closing a popup that is no longer there.
  if (auto* states = StateManagement::AppStateManager::Get();
      states != nullptr && states->CurrentMajor() == StateManagement::State::CareerTierPanel)
    states->Back(true, false, false);
}

// Starts the popup's stage directly, without the recording, fade and stadium load that the play
// button goes through.
void UICareerTierPanel::StartGamePlay() { StartStage(internalStageData); }

void UICareerTierPanel::StartStage(const std::shared_ptr<CareerStageData>& stage) {
  GameManager* game = GameManager::Instance();
  if (game == nullptr) return;
  // The game and the server connection are switched to playing before the stage starts. Without a
  // game manager nothing starts; without a connection just the server state is skipped.
  game->IsOffgame = false;
  if (ServerConnection* connection = ServerConnection::Instance()) connection->SetCurrentState(ClientState::Playing);
  CareerStageStarter::StartMiniGameStage(stage);
}
