#include "missions/DailyMissionEntry.h"

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "missions/ReroraMissionsManager.h"
#include "missions/UIDailyMissionPopup.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIElement.h"

namespace {

constexpr float kBalloonSeconds = 2.0f;

int32_t EntryPlayerLevel() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr ? player->userData.level() : 0;
}

void Show(engine::GameObject* go, bool active) {
  if (go != nullptr) go->SetActive(active);
}

}  // namespace

void DailyMissionEntry::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("UnlockedLevel3Bubble", UnlockedLevel3Bubble);
  v.Field("unlockLevelBubbleText", unlockLevelBubbleText);
  v.Field("NotificationCircle", NotificationCircle);
  v.Field("notificationCircleText", notificationCircleText);
  v.Field("ClaimPrizeText", ClaimPrizeText);
  v.Field("ClaimRewardRays", ClaimRewardRays);
  v.Field("challengedTxt", challengedTxt);
}

const engine::MessageTable& DailyMissionEntry::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("OnButtonPressed", &DailyMissionEntry::OnButtonPressed),
       engine::Message("DisableBalloon", &DailyMissionEntry::DisableBalloon)});
  return table;
}

void DailyMissionEntry::Start() {
  if (ReroraMissionsManager* missions = ReroraMissionsManager::Get()) {
    changedToken_ = missions->onMissionChanged.Subscribe([this] { UpdateEntry(); });
    claimedToken_ = missions->onMissionPrizeClaimed.Subscribe([this] { UpdateEntry(); });
    statusToken_ = missions->OnMissionsStatusChangedAction.Subscribe([this] { UpdateEntry(); });
  }
  UpdateEntry();
}

void DailyMissionEntry::OnEnable() {
  Show(UnlockedLevel3Bubble.get(), false);
  baloonShowing = false;
  const ReroraMissionsManager* missions = ReroraMissionsManager::Get();
  if (missions == nullptr || !missions->status) {
    currentState = MissionState::LevelTooLow;
    SetupVisuals();
    return;
  }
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
  if (baloonShowing) {
    balloonLeft -= engine::Time::deltaTime();
    if (balloonLeft <= 0) DisableBalloon();
  }
  const ReroraMissionsManager* missions = ReroraMissionsManager::Get();
  if (currentState != prevState && missions != nullptr && missions->status) {
    prevState = currentState;
    DetermineState();
    SetupVisuals();
    UpdateNotification();
  }
}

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

void DailyMissionEntry::DetermineState() {
  const ReroraMissionsManager* missions = ReroraMissionsManager::Get();
  if (missions == nullptr || EntryPlayerLevel() < missions->MinLevelForFeature) {
    currentState = MissionState::LevelTooLow;
    return;
  }
  const auto& big = missions->status ? missions->status->bigPrizeStatus : std::nullopt;
  const bool bigComplete = big && big->total > 0 && big->IsCompleted();
  currentState = bigComplete || IsMissionComplete() ? MissionState::Complete : MissionState::InProgress;
}

void DailyMissionEntry::Reset() {
  Show(NotificationCircle.get(), false);
  Show(ClaimPrizeText.get(), false);
  Show(ClaimRewardRays.get(), false);
}

void DailyMissionEntry::SetupVisuals() {
  Reset();
  const bool complete = currentState == MissionState::Complete;
  Show(ClaimPrizeText.get(), complete);
  Show(ClaimRewardRays.get(), complete);
  Show(challengedTxt.get(), !complete);
}

void DailyMissionEntry::UpdateNotification() {
  const ReroraMissionsManager* missions = ReroraMissionsManager::Get();
  const int32_t count = missions != nullptr ? missions->GetClaimableMissionCount() : 0;
  if (notificationCircleText) notificationCircleText->SetText(std::to_string(count));
  Show(NotificationCircle.get(), count > 0);
}

void DailyMissionEntry::UpdateEntry() {
  const ReroraMissionsManager* missions = ReroraMissionsManager::Get();
  if (missions == nullptr || !missions->status) return;
  DetermineState();
  SetupVisuals();
  UpdateNotification();
}

void DailyMissionEntry::OnButtonPressed() {
  ReroraMissionsManager* missions = ReroraMissionsManager::Get();
  if (missions == nullptr) return;
  if (EntryPlayerLevel() < missions->MinLevelForFeature) {
    if (baloonShowing) return;
    if (unlockLevelBubbleText) {
      const LocalizationManager* localization = LocalizationManager::Instance();
      std::string text = localization != nullptr ? localization->GetLocaleString("missions_low_level_bubble")
                                                 : std::string("missions_low_level_bubble");
      const std::string level = std::to_string(missions->MinLevelForFeature);
      for (size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at + level.size()))
        text.replace(at, 1, level);
      unlockLevelBubbleText->SetText(text);
    }
    baloonShowing = true;
    balloonLeft = kBalloonSeconds;
    Show(UnlockedLevel3Bubble.get(), true);
    UIDailyMissionPopup::PlayMissionSound("baloon_rematch_yes");
    return;
  }
  if (!missions->status) {
    engine::Debug::Log("Status is null");
    return;
  }
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Show<UIDailyMissionPopup>();
}

void DailyMissionEntry::DisableBalloon() {
  Show(UnlockedLevel3Bubble.get(), false);
  baloonShowing = false;
}

ENGINE_REGISTER_TYPE(DailyMissionEntry, engine::MonoBehaviour);
