/*
 * Drives a lobby button that shows whether missions are locked, running or ready to claim. News
 * from the missions manager and the closing of the popup lead to UpdateEntry, which works out the
 * state, redraws the whole look and then sets the prize icon and the count. The redraw hides the
 * count's circle, so the count has to be refreshed after it. Each frame Update runs the balloon's
 * timer and redraws once more after a state change. A tap opens the popup, or the balloon when the
 * player's level is too low.
 */
#include "missions/DailyMissionEntry.h"

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Text.h"
#include "missions/ReroraMissionProgressBar.h"
#include "missions/ReroraMissionsManager.h"
#include "presentation/effects/UILightEffectShader.h"
#include "missions/UIDailyMissionPopup.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIElement.h"
#include "ui/widgets/AnimationExtensions.h"
#include "ui/widgets/UICustomBalloon.h"

namespace {

// Counted from the tap to the start of the close clip; the clip's own length comes on top.
constexpr float kBalloonSeconds = 2.0f;
// The locked look shows a bag's picture in place of the big prize.
constexpr int32_t kLockedBagProductId = 3101;
// The locked bar's scale: empty, whatever the prize will need.
constexpr float kLockedBarTotal = 40.0f;

// Without player data the level is 0, which is below any positive unlock level, so the button
// shows as locked.
int32_t EntryPlayerLevel() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr ? player->userData.level() : 0;
}

void Show(engine::GameObject* go, bool active) {
  if (go != nullptr) go->SetActive(active);
}

}  // namespace

// Only the references and colours are visited. The state, the balloon's timer and the event tokens
// are left out and start from their defaults.
void DailyMissionEntry::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("UnlockedLevel3Bubble", UnlockedLevel3Bubble);
  v.Field("unlockLevelBubbleText", unlockLevelBubbleText);
  v.Field("NotificationCircle", NotificationCircle);
  v.Field("notificationCircleText", notificationCircleText);
  v.Field("ClaimPrizeText", ClaimPrizeText);
  v.Field("ClaimRewardRays", ClaimRewardRays);
  v.Field("challengedTxt", challengedTxt);
  v.Field("BagPrize", BagPrize);
  v.Field("ProgressBar", ProgressBar);
  v.Field("claimRewardLightEffect", claimRewardLightEffect);
  v.Field("baloonAnimation", baloonAnimation);
  v.Field("blueBGTop", blueBGTop);
  v.Field("blueBGBottom", blueBGBottom);
  v.Field("goldBGTop", goldBGTop);
  v.Field("goldBGBottom", goldBGBottom);
  v.Field("challengeTextBGBlue", challengeTextBGBlue);
  v.Field("challengeTextBGGold", challengeTextBGGold);
}

// The table is built once, on the first call, and extends the base class's, so both methods can be
// reached by name.
const engine::MessageTable& DailyMissionEntry::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("OnButtonPressed", &DailyMissionEntry::OnButtonPressed),
       engine::Message("DisableBalloon", &DailyMissionEntry::DisableBalloon)});
  return table;
}

// The tokens are kept for Unsubscribe, since the callbacks hold a raw `this`. The closing update
// catches up with anything that changed before the subscriptions were made.
void DailyMissionEntry::Start() {
  if (ReroraMissionsManager* missions = ReroraMissionsManager::Get()) {
    changedToken_ = missions->onMissionChanged.Subscribe([this] { UpdateEntry(); });
    claimedToken_ = missions->onMissionPrizeClaimed.Subscribe([this] { UpdateEntry(); });
    statusToken_ = missions->OnMissionsStatusChangedAction.Subscribe([this] { UpdateEntry(); });
  }
  UpdateEntry();
}

// Each time the button is enabled, a balloon left over from before is dropped without its close
// clip. Until the missions' status is there the button takes the locked look, whatever the
// player's level.
void DailyMissionEntry::OnEnable() {
  ChangeBGColour(true);
  AnimationExtensions::Reset(baloonAnimation.get());
  Show(UnlockedLevel3Bubble.get(), false);
  baloonShowing = false;
  balloonClosing_ = false;
  const ReroraMissionsManager* missions = ReroraMissionsManager::Get();
  if (missions == nullptr || !missions->status) {
    currentState = MissionState::LevelTooLow;
    SetupVisuals();
    return;
  }
  if (EntryPlayerLevel() > missions->MinLevelForFeature) SetBagPrize();
  DetermineState();
  SetupVisuals();
  UpdateNotification();
}

void DailyMissionEntry::Update() {
  // The popup is made on first use: follow its closing once it exists.
  if (closeToken_ == 0) {
    auto* dynamic = UIDynamic::UIDynamicManager::Instance();
    if (auto* popup = dynamic != nullptr ? dynamic->GetElement<UIDailyMissionPopup>() : nullptr)
      closeToken_ = popup->onPopupClose.Subscribe([this] { UpdateEntry(); });
  }
  // The balloon has two phases: it counts down while showing, then waits for the close clip. With
  // a frame of 0.5 s, the 2 seconds run out on the fourth frame, and the hiding follows on a later
  // one.
  if (baloonShowing) {
    balloonLeft -= engine::Time::deltaTime();
    if (balloonLeft <= 0) DisableBalloon();
  } else if (balloonClosing_) {
    const engine::Animation* anim = baloonAnimation.get();
    // Without an animation there is nothing to wait for, and the balloon is hidden at once.
    if (anim == nullptr || !anim->IsPlaying(UICustomBalloon::kCloseClip)) {
      balloonClosing_ = false;
      Show(UnlockedLevel3Bubble.get(), false);
    }
  }
  const ReroraMissionsManager* missions = ReroraMissionsManager::Get();
  if (currentState != prevState && missions != nullptr && missions->status) {
    // Stored before DetermineState runs, so a state that changes there differs from prevState
    // again and is redrawn on the next frame.
    prevState = currentState;
    DetermineState();
    SetupVisuals();
    UpdateNotification();
  }
}

// The popup is looked up again instead of being remembered, as it may be gone by now. Clearing the
// tokens makes a second call do nothing.
void DailyMissionEntry::Unsubscribe() {
  if (ReroraMissionsManager* missions = ReroraMissionsManager::Get()) {
    if (changedToken_ != 0) missions->onMissionChanged.Unsubscribe(changedToken_);
    if (claimedToken_ != 0) missions->onMissionPrizeClaimed.Unsubscribe(claimedToken_);
    if (statusToken_ != 0) missions->OnMissionsStatusChangedAction.Unsubscribe(statusToken_);
  }
  auto* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (auto* popup = dynamic != nullptr ? dynamic->GetElement<UIDailyMissionPopup>() : nullptr; popup && closeToken_ != 0)
    popup->onPopupClose.Unsubscribe(closeToken_);
  changedToken_ = claimedToken_ = statusToken_ = closeToken_ = 0;
}

void DailyMissionEntry::OnDestroy() { Unsubscribe(); }

bool DailyMissionEntry::IsMissionComplete() {
  const ReroraMissionsManager* missions = ReroraMissionsManager::Get();
  return missions != nullptr && missions->GetClaimableMissionCount() > 0;
}

// The level is checked first: below the unlock level even a claimable mission leaves the button
// locked. Otherwise one claimable mission is enough for Complete, even with the big prize at 3 of
// 10.
void DailyMissionEntry::DetermineState() {
  const ReroraMissionsManager* missions = ReroraMissionsManager::Get();
  if (missions == nullptr || EntryPlayerLevel() < missions->MinLevelForFeature) {
    currentState = MissionState::LevelTooLow;
    return;
  }
  // The conditional yields a temporary copy, which the const reference keeps alive until the
  // method returns.
  const auto& big = missions->status ? missions->status->bigPrizeStatus : std::nullopt;
  // A big prize with a total of 0 does not count as complete, whatever IsCompleted answers.
  const bool bigComplete = big && big->total > 0 && big->IsCompleted();
  currentState = bigComplete || IsMissionComplete() ? MissionState::Complete : MissionState::InProgress;
}

// The common start of each redraw. It hides the notification circle too, which only
// UpdateNotification brings back.
void DailyMissionEntry::Reset() {
  Show(NotificationCircle.get(), false);
  Show(ClaimPrizeText.get(), false);
  Show(ClaimRewardRays.get(), false);
  SetLightIntensity(0.0f);
}

// Each case sets the background, caption and bar in full, because the button may come from either
// of the other states.
void DailyMissionEntry::SetupVisuals() {
  Reset();
  switch (currentState) {
    case MissionState::LevelTooLow:
      ChangeBGColour(true);
      if (const UIData* ui = UIData::Get(); BagPrize && ui != nullptr)
        BagPrize->SetSprite(ui->GetSpriteById(kLockedBagProductId, 0));
      if (ProgressBar) ProgressBar->Setup(0.0f, 1.0f);
      EnableFillbar(true);
      Show(challengedTxt.get(), true);
      SetCaptionColour(challengeTextBGBlue);
      break;
    case MissionState::InProgress:
      Show(challengedTxt.get(), true);
      SetCaptionColour(challengeTextBGBlue);
      ChangeBGColour(true);
      SetLightIntensity(0.0f);
      SetFillValue();
      EnableFillbar(true);
      break;
    case MissionState::Complete:
      ChangeBGColour(false);
      Show(ClaimPrizeText.get(), true);
      Show(ClaimRewardRays.get(), true);
      EnableFillbar(false);
      Show(challengedTxt.get(), false);
      SetCaptionColour(challengeTextBGGold);
      SetLightIntensity(1.0f);
      break;
  }
}

// When there is no icon the picture stays as it was.
void DailyMissionEntry::SetBagPrize() {
  const ReroraMissionsManager* missions = ReroraMissionsManager::Get();
  if (BagPrize && missions != nullptr)
    if (auto icon = missions->GetBigPrizeIcon()) BagPrize->SetSprite(icon);
}

// A big prize at 12 of 40 is passed on as 12.0 and 40.0. Without a big prize the bar keeps its
// last values.
void DailyMissionEntry::SetFillValue() {
  if (!ProgressBar) return;
  const ReroraMissionsManager* missions = ReroraMissionsManager::Get();
  if (missions == nullptr || EntryPlayerLevel() < missions->MinLevelForFeature) {
    ProgressBar->Setup(0.0f, kLockedBarTotal);
    return;
  }
  const auto& big = missions->status ? missions->status->bigPrizeStatus : std::nullopt;
  if (big) ProgressBar->Setup(static_cast<float>(big->progress), static_cast<float>(big->total));
}

void DailyMissionEntry::EnableFillbar(bool enabled) {
  if (ProgressBar) Show(ProgressBar->gameObject(), enabled);
}

// Blue serves the locked and running states, gold the claimable one.
void DailyMissionEntry::ChangeBGColour(bool isBlue) {
  UILightEffectShader* effect = claimRewardLightEffect.get();
  if (effect == nullptr) return;
  effect->startColor = isBlue ? blueBGTop : goldBGTop;
  effect->endColor = isBlue ? blueBGBottom : goldBGBottom;
  // Switched off and on so the graphic takes the new colours.
  effect->SetEnabled(false);
  effect->SetEnabled(true);
}

void DailyMissionEntry::SetCaptionColour(engine::Color colour) {
  if (!challengedTxt) return;
  if (auto* text = challengedTxt->GetComponent<engine::ui::Text>()) text->SetColor(colour);
}

void DailyMissionEntry::SetLightIntensity(float value) {
  if (claimRewardLightEffect) claimRewardLightEffect->SetLightIntensity(value);
}

void DailyMissionEntry::UpdateNotification() {
  const ReroraMissionsManager* missions = ReroraMissionsManager::Get();
  const int32_t count = missions != nullptr ? missions->GetClaimableMissionCount() : 0;
  if (notificationCircleText) notificationCircleText->SetText(std::to_string(count));
  Show(NotificationCircle.get(), count > 0);
}

// Until a status has arrived the look set by OnEnable stays.
void DailyMissionEntry::UpdateEntry() {
  const ReroraMissionsManager* missions = ReroraMissionsManager::Get();
  if (missions == nullptr || !missions->status) return;
  DetermineState();
  SetupVisuals();
  // After SetupVisuals, whose locked case puts the bag's picture into the same image; the other
  // way round that picture would cover the prize's icon.
  SetBagPrize();
  UpdateNotification();
}

void DailyMissionEntry::OnButtonPressed() {
  ReroraMissionsManager* missions = ReroraMissionsManager::Get();
  if (missions == nullptr) return;
  if (EntryPlayerLevel() < missions->MinLevelForFeature) {
    // Taps do not restart a balloon that is open. One made during the close clip opens it again
    // for the full time.
    if (baloonShowing) return;
    if (unlockLevelBubbleText) {
      const LocalizationManager* localization = LocalizationManager::Instance();
      // Without localization the key itself is the text.
      std::string text = localization != nullptr ? localization->GetLocaleString("missions_low_level_bubble")
                                                 : std::string("missions_low_level_bubble");
      const std::string level = std::to_string(missions->MinLevelForFeature);
      // Each '$' becomes the unlock level, and the search goes on behind the inserted digits: with
      // level 12 and a '$' at index 6, it resumes at 8.
      for (size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at + level.size()))
        text.replace(at, 1, level);
      unlockLevelBubbleText->SetText(text);
    }
    baloonShowing = true;
    balloonClosing_ = false;
    balloonLeft = kBalloonSeconds;
    Show(UnlockedLevel3Bubble.get(), true);
    if (engine::Animation* anim = baloonAnimation.get()) anim->Play(UICustomBalloon::kAppearClip);
    UIDailyMissionPopup::PlayMissionSound("baloon_rematch_yes");
    return;
  }
  if (!missions->status) {
    engine::Debug::Log("Status is null");
    return;
  }
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Show<UIDailyMissionPopup>();
}

// Runs when the time is up, or by its message name. Clearing baloonShowing lets Update enter its
// closing branch, which does the hiding.
void DailyMissionEntry::DisableBalloon() {
  if (engine::Animation* anim = baloonAnimation.get()) anim->Play(UICustomBalloon::kCloseClip);
  baloonShowing = false;
  // Hidden once the close clip has played (next frames).
  balloonClosing_ = true;
}

ENGINE_REGISTER_TYPE(DailyMissionEntry, engine::MonoBehaviour);
