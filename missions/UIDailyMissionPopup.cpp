#include "missions/UIDailyMissionPopup.h"

#include <algorithm>
#include <cstdio>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "missions/ReroraMissionProgressBar.h"
#include "missions/ReroraMissionsManager.h"
#include "persistence/LocalizationManager.h"
#include "ui/UIRoot.h"
#include "config/ConfigurationManager.h"
#include "config/records/ProductData.h"
#include "missions/ReroraMission.h"
#include "ui/panels/UIFeedbackMessageDoubleLine.h"
#include "ui/panels/UIYesOrNoPanel.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIElement.h"

namespace {

void SetLabel(engine::ui::Text* text, const std::string& value) {
  if (text != nullptr) text->SetText(value);
}

void Activate(engine::GameObject* go, bool active) {
  if (go != nullptr) go->SetActive(active);
}

}  // namespace

// ---- cell ----

void ReroraMissionItem::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("tfTitle", tfTitle);
  v.Field("tfDesc", tfDesc);
  v.Field("tfPrizeAmount", tfPrizeAmount);
  v.Field("tfMissionPointsAmount", tfMissionPointsAmount);
  v.Field("tfProgress", tfProgress);
  v.Field("progressBar", progressBar);
  v.Field("rerollButtonGO", rerollButtonGO);
  v.Field("claimRewardGO", claimRewardGO);
  v.Field("descriptionGO", descriptionGO);
  v.Field("activeMissionGO", activeMissionGO);
  v.Field("emptySlotGO", emptySlotGO);
  v.Field("timerShower", timerShower);
}

const engine::MessageTable& ReroraMissionItem::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("ClaimButtonPressed", &ReroraMissionItem::ClaimButtonPressed),
       engine::Message("BuyNewMission", &ReroraMissionItem::BuyNewMission),
       engine::Message("RerollButtonPressed", &ReroraMissionItem::RerollButtonPressed)});
  return table;
}

std::string ReroraMissionItem::WithGoal(const std::string& text, uint32_t goal) {
  std::string digits = std::to_string(goal);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
  std::string out;
  for (char c : text) {
    if (c == '$') out += digits;
    else out += c;
  }
  return out;
}

void ReroraMissionItem::Setup(RYMissions::Mission* mission) {
  currentMission = mission;
  Activate(emptySlotGO.get(), mission == nullptr);
  Activate(activeMissionGO.get(), mission != nullptr);
  if (mission == nullptr) {
    Update();
    return;
  }
  const auto* rerora = dynamic_cast<const ReroraMission*>(mission);
  const uint32_t goal = mission->GetTotal();
  SetLabel(tfTitle.get(), WithGoal(LocalizationManager::Localized(rerora != nullptr ? rerora->GetTitle() : mission->Id), goal));
  SetLabel(tfDesc.get(), WithGoal(LocalizationManager::Localized(rerora != nullptr ? rerora->GetDescr() : std::string()), goal));
  if (ReroraMissionProgressBar* bar = progressBar.get()) {
    bar->Setup(static_cast<float>(std::min(mission->GetProgress(), goal)), static_cast<float>(goal));
  } else {
    SetLabel(tfProgress.get(), std::to_string(std::min(mission->GetProgress(), goal)) + "/" + std::to_string(goal));
  }
  SetLabel(tfMissionPointsAmount.get(), std::to_string(mission->bigPrizePoints));
  SetLabel(tfPrizeAmount.get(), mission->prizes.empty() ? std::string() : std::to_string(mission->prizes.front().amount));
  Activate(claimRewardGO.get(), mission->IsCompleted());
  Activate(descriptionGO.get(), !mission->IsCompleted());
  const auto& config = mission->GetMissionConfigData();
  Activate(rerollButtonGO.get(), !mission->IsCompleted() && config && config->isSkippable);
}

void ReroraMissionItem::RerollButtonPressed() {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  ReroraMissionsManager* missions = ReroraMissionsManager::Get();
  if (missions == nullptr || !missions->AreInputsEnabled() || !missions->GetStatus()) return;
  if (currentMission == nullptr || currentMission->IsCompleted()) return;
  UIDailyMissionPopup::PlayMissionSound("click");
  auto* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (dynamic == nullptr) return;
  // The answer names the slot, not the mission: the cell may show another one by then.
  const std::string slot = currentMission->SlotId;
  const auto replace = [slot] {
    ReroraMissionsManager* manager = ReroraMissionsManager::Get();
    int32_t index = -1;
    if (manager == nullptr) return;
    if (auto mission = manager->GetMissionBySlotId(slot, index); mission && !mission->IsCompleted())
      manager->SendReplaceMissionRequest(*mission);
  };
  auto* rerora = dynamic_cast<ReroraMission*>(currentMission);
  const std::string title = WithGoal(LocalizationManager::Localized(rerora != nullptr ? rerora->GetTitle() : currentMission->Id), currentMission->GetTotal());
  if (missions->GetStatus()->CanReplace) {
    UIYesOrNoPanel* panel = dynamic->Show<UIYesOrNoPanel>();
    if (panel == nullptr) return;
    std::string top = LocalizationManager::Localized("missions_replace_free_top");
    for (size_t at = top.find('$'); at != std::string::npos; at = top.find('$', at + title.size())) top.replace(at, 1, title);
    panel->Configure("missions_replace_popup_title", top, "missions_replace_free_bottom", "menu_yes", "menu_cancel",
                     [replace](bool yes) {
                       if (yes) replace();
                     });
    return;
  }
  UIFeedbackMessageDoubleLine* popup = dynamic->Show<UIFeedbackMessageDoubleLine>();
  if (popup == nullptr) return;
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const std::shared_ptr<ProductData> product =
      config != nullptr ? config->GetProductInfo(ReroraMissionsManager::REPLACE_MISSION_PRODUCT_ID) : nullptr;
  const std::string price = product != nullptr ? std::to_string(product->price) : std::string();
  popup->Setup(LocalizationManager::Localized("missions_replace_popup_title"), LocalizationManager::Localized("missions_replace_cost"), "", price + "   ", "",
               0.58f, replace, true, true, true);
}

void ReroraMissionItem::ClaimButtonPressed() {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  ReroraMissionsManager* missions = ReroraMissionsManager::Get();
  if (missions == nullptr || !missions->AreInputsEnabled()) return;
  if (currentMission == nullptr || !currentMission->IsCompleted()) return;
  UIDailyMissionPopup::PlayMissionSound("menu_button_collect");
  const auto& big = missions->GetStatus()->bigPrizeStatus;
  if (big && big->total > 0 && big->IsCompleted()) {
    // The big prize is collected first; its button is not built yet, so the claim waits.
    engine::Debug::Log("missions: collect the big prize before claiming a mission");
    return;
  }
  missions->SendClaimMissionPrizeRequest(*currentMission);
  Activate(claimRewardGO.get(), false);
}

void ReroraMissionItem::Update() {
  if (currentMission != nullptr || !timerShower) return;
  ReroraMissionsManager* missions = ReroraMissionsManager::Get();
  const float left = missions != nullptr ? missions->GetTimeToNextGeneration() : 0.0f;
  const auto seconds = static_cast<int64_t>(left > 0 ? left : 0);
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  if (timerShower->text() != text) timerShower->SetText(text);
}

void ReroraMissionItem::BuyNewMission() {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  ReroraMissionsManager* missions = ReroraMissionsManager::Get();
  if (missions == nullptr || !missions->AreInputsEnabled() || currentMission != nullptr) return;
  UIDailyMissionPopup::PlayMissionSound("click");
  missions->SendGetNewMissionRequest();
}

// ---- popup ----

void UIDailyMissionPopup::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPopup::Fields(v);
  v.Field("title", title);
  v.Field("description", description);
  v.Field("cells", cells);
}

const engine::MessageTable& UIDailyMissionPopup::Messages() const {
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPopup::Messages(),
      {engine::Message("Signal_OnBackRelease", &UIDailyMissionPopup::Signal_OnBackRelease)});
  return table;
}

std::vector<RYMissions::Mission*> UIDailyMissionPopup::GetOrderedMission() {
  std::vector<RYMissions::Mission*> ordered;
  ReroraMissionsManager* missions = ReroraMissionsManager::Get();
  if (missions == nullptr || !missions->GetStatus()) return ordered;
  for (const auto& mission : missions->GetStatus()->missions) ordered.push_back(mission.get());
  std::stable_sort(ordered.begin(), ordered.end(), [](const RYMissions::Mission* a, const RYMissions::Mission* b) {
    if (a->IsCompleted() != b->IsCompleted()) return a->IsCompleted();
    return a->SlotId < b->SlotId;
  });
  return ordered;
}

void UIDailyMissionPopup::SetScroller() {
  std::vector<RYMissions::Mission*> entries = GetOrderedMission();
  const ReroraMissionsManager* missions = ReroraMissionsManager::Get();
  // One empty-slot cell however many slots are free.
  bool withEmpty = missions != nullptr && static_cast<int32_t>(entries.size()) < missions->MaxMissions;
  for (size_t i = 0; i < cells.size(); ++i) {
    ReroraMissionItem* cell = cells[i].get();
    if (cell == nullptr) continue;
    const bool used = i < entries.size() || (withEmpty && i == entries.size());
    cell->gameObject()->SetActive(used);
    if (used) cell->Setup(i < entries.size() ? entries[i] : nullptr);
  }
}

void UIDailyMissionPopup::Show() {
  Unsubscribe();
  if (ReroraMissionsManager* missions = ReroraMissionsManager::Get()) {
    statusToken_ = missions->OnMissionsStatusChangedAction.Subscribe([this] { OnStatusChanged(); });
    changedToken_ = missions->onMissionChanged.Subscribe([this] { OnStatusChanged(); });
  }
  UIDynamic::UIDynamicPopup::Show();
  SetScroller();
  SetLabel(title.get(), LocalizationManager::Localized("missions_popup_title"));
  SetLabel(description.get(), LocalizationManager::Localized("missions_popup_description"));
}

void UIDailyMissionPopup::Hide(bool animate) { UIDynamic::UIDynamicPopup::Hide(animate); }

void UIDailyMissionPopup::Signal_OnBackRelease() {
  Unsubscribe();
  onPopupClose.Invoke();
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide<UIDailyMissionPopup>(true);
}

void UIDailyMissionPopup::Unsubscribe() {
  ReroraMissionsManager* missions = ReroraMissionsManager::Get();
  if (missions != nullptr) {
    if (statusToken_ != 0) missions->OnMissionsStatusChangedAction.Unsubscribe(statusToken_);
    if (changedToken_ != 0) missions->onMissionChanged.Unsubscribe(changedToken_);
  }
  statusToken_ = changedToken_ = 0;
}

void UIDailyMissionPopup::OnDestroy() {
  Unsubscribe();
  UIDynamic::UIDynamicPopup::OnDestroy();
}

ENGINE_REGISTER_TYPE(ReroraMissionItem, engine::MonoBehaviour);
ENGINE_REGISTER_TYPE(UIDailyMissionPopup, UIDynamic::UIDynamicPopup);
