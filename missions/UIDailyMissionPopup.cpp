/*
 * Runs the daily mission popup and the cells of its list. Button presses in a cell or on the big
 * prize become requests to ReroraMissionsManager, whose change events come back through
 * OnStatusChanged and rebuild the list from the ordered missions. Prize and removal feedback run
 * as routines that hold flags such as isShowingClaimPrizeFeedback until they are done. While a
 * removal plays, it takes over the rebuilding, so its steps and flags must keep their order.
 * Mission pointers belong to the manager's status and can vanish across a wait, which is why long
 * routines keep ids or slots instead.
 */
#include "missions/UIDailyMissionPopup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/Debug.h"
#include "engine/animation/Animation.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "protocol/missions.pb.h"
#include "protocol/prizes.pb.h"
#include "protocol/player.pb.h"
#include "ui/shell/UIManager.h"
#include "presentation/effects/UILightEffectShader.h"
#include "ui/widgets/Gradient.h"
#include "ui/widgets/UIAnimatedIconFeedback.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "missions/ReroraMissionListAdapter.h"
#include "missions/ReroraMissionProgressBar.h"
#include "missions/ReroraMissionsManager.h"
#include "persistence/LocalizationManager.h"
#include "ui/UIRoot.h"
#include "config/ConfigurationManager.h"
#include "core/state/AppStateManager.h"
#include "config/records/ProductData.h"
#include "missions/MissionsDownloadManager.h"
#include "missions/ReroraMission.h"
#include "ui/panels/UIFeedbackMessageDoubleLine.h"
#include "ui/panels/UIYesOrNoPanel.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIElement.h"

namespace {

// A complete big prize is collected before any mission's prize.
bool BigPrizeWaits() {
  // Without a manager, a status or a big prize nothing waits. The check on total keeps a prize
  // with no points to reach from counting as complete and blocking the mission claims.
  ReroraMissionsManager* missions = ReroraMissionsManager::Get();
  if (missions == nullptr || !missions->GetStatus()) return false;
  const auto& big = missions->GetStatus()->bigPrizeStatus;
  return big && big->total > 0 && big->IsCompleted();
}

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
  v.Field("buyNewMissionCost", buyNewMissionCost);
  v.Field("anim", anim);
  v.Field("prizeIcon", prizeIcon);
  v.Field("missionIcon", missionIcon);
  v.Field("categoryIcon", categoryIcon);
  v.Field("claimTopEnabled", claimTopEnabled);
  v.Field("claimBottomEnabled", claimBottomEnabled);
  v.Field("claimTopDisabled", claimTopDisabled);
  v.Field("claimBottomDisabled", claimBottomDisabled);
  v.Field("claimTopEnabledStroke", claimTopEnabledStroke);
  v.Field("claimBottomEnabledStroke", claimBottomEnabledStroke);
  v.Field("claimTopDisabledStroke", claimTopDisabledStroke);
  v.Field("claimBottomDisabledStroke", claimBottomDisabledStroke);
  v.Field("claimEnabledText", claimEnabledText);
  v.Field("claimEnabledTextStroke", claimEnabledTextStroke);
  v.Field("claimDisbledText", claimDisbledText);
  v.Field("claimDisabledTextStroke", claimDisabledTextStroke);
  v.Field("claimButtonShader", claimButtonShader);
  v.Field("claimRewardBtn", claimRewardBtn);
  v.Field("claimGradientStroke", claimGradientStroke);
  v.Field("claimRewardText", claimRewardText);
  v.Field("claimRewardTextOutline", claimRewardTextOutline);
}

void ReroraMissionItem::Awake() {
  // The cell registers itself as a plain pointer, so OnDestroy has to remove it again. listening_
  // records that the registration took place, as the manager may be absent here.
  if (MissionsDownloadManager* downloads = MissionsDownloadManager::Get()) {
    downloads->AddListener(this);
    listening_ = true;
  }
}

void ReroraMissionItem::OnDestroy() {
  if (!listening_) return;
  if (MissionsDownloadManager* downloads = MissionsDownloadManager::Get()) downloads->RemoveListener(this);
  listening_ = false;
}

void ReroraMissionItem::OnManagedContentBundleLoaded(const std::string&,
                                                     const std::vector<std::shared_ptr<engine::BundleAsset>>&) {
  // The bundle's name is not checked: after each load an active cell asks for its icon again. An
  // inactive cell skips this and gets its icon with its next Setup.
  if (gameObject()->activeInHierarchy()) SetCategoryIcon();
}

void ReroraMissionItem::SetCategoryIcon() {
  engine::ui::Image* image = categoryIcon.get();
  if (image == nullptr || currentMission == nullptr) return;
  const ReroraMissionsManager* missions = ReroraMissionsManager::Get();
  const auto& config = currentMission->GetMissionConfigData();
  // A missing manager or configuration clears the sprite, so a reused cell does not keep the icon
  // of its former mission.
  image->SetSprite(missions != nullptr && config ? missions->GetMissionIcon(config->icon) : nullptr);
}

void ReroraMissionItem::UnloadImage() {
  if (engine::ui::Image* image = categoryIcon.get()) image->SetSprite(nullptr);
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
  // Commas go in from the right, so the positions still to come stay valid: 1234567 gets one at 4
  // and then one at 1, giving 1,234,567. Each $ in the text is replaced, and a text without one
  // comes back unchanged.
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
  // The pointer is borrowed from the manager's status, and null stands for the empty slot that
  // offers a new mission. Handlers read currentMission on each press, so it must be set before
  // anything else here.
  currentMission = mission;
  Activate(emptySlotGO.get(), mission == nullptr);
  Activate(activeMissionGO.get(), mission != nullptr);
  if (mission == nullptr) {
    // Writes the countdown at once, so the cell does not show an old time until its next frame.
    Update();
    const ConfigurationManager* config = ConfigurationManager::Instance();
    const std::shared_ptr<ProductData> product =
        config != nullptr ? config->GetProductInfo(ReroraMissionsManager::REQUEST_NEW_MISSION_PRODUCT_ID) : nullptr;
    // If the product is unknown the price is left blank; the cell still shows.
    SetLabel(buyNewMissionCost.get(), product != nullptr ? std::to_string(product->price) : std::string());
    return;
  }
  // A mission that is not a ReroraMission shows its Id as the title and has an empty description.
  const auto* rerora = dynamic_cast<const ReroraMission*>(mission);
  const uint32_t goal = mission->GetTotal();
  SetLabel(tfTitle.get(), WithGoal(LocalizationManager::Localized(rerora != nullptr ? rerora->GetTitle() : mission->Id), goal));
  SetLabel(tfDesc.get(), WithGoal(LocalizationManager::Localized(rerora != nullptr ? rerora->GetDescr() : std::string()), goal));
  if (ReroraMissionProgressBar* bar = progressBar.get()) {
    // Progress is capped at the goal, so 12 of 10 shows as 10 of 10. The plain text label is used
    // only where the cell has no progress bar.
    bar->Setup(static_cast<float>(std::min(mission->GetProgress(), goal)), static_cast<float>(goal));
  } else {
    SetLabel(tfProgress.get(), std::to_string(std::min(mission->GetProgress(), goal)) + "/" + std::to_string(goal));
  }
  SetLabel(tfMissionPointsAmount.get(), std::to_string(mission->bigPrizePoints));
  // The cell shows the first prize of the mission only; without prizes both the amount and the
  // icon are cleared.
  SetLabel(tfPrizeAmount.get(), mission->prizes.empty() ? std::string() : std::to_string(mission->prizes.front().amount));
  if (engine::ui::Image* prize = prizeIcon ? prizeIcon->GetComponent<engine::ui::Image>() : nullptr)
    prize->SetSprite(mission->prizes.empty() ? nullptr : ReroraMissionsManager::GetPrizeSpriteFromID(mission->prizes.front().prizeId));
  SetCategoryIcon();
  Activate(claimRewardGO.get(), mission->IsCompleted());
  Activate(descriptionGO.get(), !mission->IsCompleted());
  // While a complete big prize waits, the claim button takes its disabled colours but still
  // reacts: ClaimButtonPressed then explains that the big prize comes first.
  SetClaimLook(!BigPrizeWaits());
  const auto& config = mission->GetMissionConfigData();
  // Replacement is offered only for an unfinished mission whose configuration allows skipping; a
  // missing configuration counts as not skippable.
  Activate(rerollButtonGO.get(), !mission->IsCompleted() && config && config->isSkippable);
}

void ReroraMissionItem::SetClaimLook(bool enabled) {
  const auto paint = [](Gradient* gradient, engine::Color top, engine::Color bottom) {
    if (gradient == nullptr) return;
    gradient->StartColor = top;
    gradient->EndColor = bottom;
    gradient->Refresh();
  };
  if (UILightEffectShader* face = claimButtonShader.get()) {
    face->startColor = enabled ? claimTopEnabled : claimTopDisabled;
    face->endColor = enabled ? claimBottomEnabled : claimBottomDisabled;
    // Changing the shader's colour fields alone does not redraw the button; the graphic has to be
    // marked for its vertices to be rebuilt.
    if (auto* graphic = face->GetComponent<engine::ui::Graphic>()) graphic->SetVerticesDirty();
  }
  paint(claimGradientStroke.get(), enabled ? claimTopEnabledStroke : claimTopDisabledStroke,
        enabled ? claimBottomEnabledStroke : claimBottomDisabledStroke);
  if (engine::ui::Text* text = claimRewardText.get()) text->SetColor(enabled ? claimEnabledText : claimDisbledText);
  if (engine::ui::Outline* outline = claimRewardTextOutline.get())
    outline->effectColor = enabled ? claimEnabledTextStroke : claimDisabledTextStroke;
}

void ReroraMissionItem::RerollButtonPressed() {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  ReroraMissionsManager* missions = ReroraMissionsManager::Get();
  // Besides the general input checks, a status is required because CanReplace is read from it
  // further down.
  if (missions == nullptr || !missions->AreInputsEnabled() || !missions->GetStatus()) return;
  if (currentMission == nullptr || currentMission->IsCompleted()) return;
  UIDailyMissionPopup::PlayMissionSound("click");
  auto* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (dynamic == nullptr) return;
  // The answer names the slot, not the mission: the cell may show another one by then.
  const std::string slot = currentMission->SlotId;
  // The mission is looked up again when the player confirms. If the slot is empty by then, or its
  // mission has been completed, no request goes out. The slot is copied into the closure, so the
  // closure does not depend on the cell.
  const auto replace = [slot] {
    ReroraMissionsManager* manager = ReroraMissionsManager::Get();
    int32_t index = -1;
    if (manager == nullptr) return;
    if (auto mission = manager->GetMissionBySlotId(slot, index); mission && !mission->IsCompleted())
      manager->SendReplaceMissionRequest(*mission);
  };
  auto* rerora = dynamic_cast<ReroraMission*>(currentMission);
  const std::string title = WithGoal(LocalizationManager::Localized(rerora != nullptr ? rerora->GetTitle() : currentMission->Id), currentMission->GetTotal());
  // The step the analytics and the tutorials see: which replacement is being offered.
  const auto recordStep = [](const char* step) {
    if (StateManagement::AppStateManager* states = StateManagement::AppStateManager::GetOrCreate(true)) states->ChangeMinorState(step);
  };
  // CanReplace selects the free yes-or-no question; otherwise the player sees the popup with the
  // price. Both end in the same replace closure.
  if (missions->GetStatus()->CanReplace) {
    recordStep("FreeReplace");
    UIYesOrNoPanel* panel = dynamic->Show<UIYesOrNoPanel>();
    if (panel == nullptr) return;
    std::string top = LocalizationManager::Localized("missions_replace_free_top");
    // The search goes on behind the inserted title, so a $ inside the title is not replaced again
    // and the loop ends. In "Replace $?" the sign is at 8; with the title "Win 10" the next search
    // starts at 14.
    for (size_t at = top.find('$'); at != std::string::npos; at = top.find('$', at + title.size())) top.replace(at, 1, title);
    panel->Configure("missions_replace_popup_title", top, "missions_replace_free_bottom", "menu_yes", "menu_cancel",
                     [replace](bool yes) {
                       // Only a yes sends the request; a refusal leaves the mission as it is.
                       if (yes) replace();
                     });
    return;
  }
  recordStep("PaidReplace");
  UIFeedbackMessageDoubleLine* popup = dynamic->Show<UIFeedbackMessageDoubleLine>();
  if (popup == nullptr) return;
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const std::shared_ptr<ProductData> product =
      config != nullptr ? config->GetProductInfo(ReroraMissionsManager::REPLACE_MISSION_PRODUCT_ID) : nullptr;
  // As with the empty slot, an unknown product leaves the price blank and the popup still opens.
  const std::string price = product != nullptr ? std::to_string(product->price) : std::string();
  popup->Setup(LocalizationManager::Localized("missions_replace_popup_title"), LocalizationManager::Localized("missions_replace_cost"), "", price + "   ", "",
               0.58f, replace, true, true, true);
}

void ReroraMissionItem::ClaimButtonPressed() {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  ReroraMissionsManager* missions = ReroraMissionsManager::Get();
  if (missions == nullptr || !missions->AreInputsEnabled()) return;
  // Only a completed mission can be claimed, even if a press arrives while the button is still
  // visible.
  if (currentMission == nullptr || !currentMission->IsCompleted()) return;
  UIDailyMissionPopup::PlayMissionSound("menu_button_collect");
  if (BigPrizeWaits()) {
    // The big prize is collected first.
    auto* dynamic = UIDynamic::UIDynamicManager::Instance();
    if (UIFeedbackMessageDoubleLine* popup = dynamic != nullptr ? dynamic->Show<UIFeedbackMessageDoubleLine>() : nullptr)
      popup->Setup(LocalizationManager::Localized("missions_claim_rewards_popup_title"),
                   LocalizationManager::Localized("missions_claim_rewards_popup_descr"), "",
                   LocalizationManager::Localized("menu_ok"), "", 0.58f, nullptr, true, false, false);
    // Leaves before the request, so the mission stays claimable after the big prize has been
    // collected.
    return;
  }
  missions->SendClaimMissionPrizeRequest(*currentMission);
  // Taking the button away at once prevents a second claim while the answer is pending. The next
  // Setup shows it again if the mission is still complete.
  Activate(claimRewardGO.get(), false);
}

bool ReroraMissionItem::isPlaying() const { return anim && anim->isPlaying(); }

void ReroraMissionItem::Play(const char* clip) {
  if (!anim) return;
  // Stop and rewind come first so that a clip interrupted by another, or played twice, starts from
  // its beginning.
  anim->Stop();
  anim->Rewind();
  anim->Play(clip);
}

void ReroraMissionItem::StartShiftAnimation(bool up) { Play(up ? kShiftUpClip : kShiftDownClip); }
void ReroraMissionItem::StartCollapseAnimation() { Play(kClaimedClip); }
void ReroraMissionItem::StartAppearAnimation() { Play(kAppearClip); }

float ReroraMissionItem::GetAppearAnimDuration() const {
  const engine::AnimationState* state = anim ? anim->GetState(kAppearClip) : nullptr;
  // A missing animation or clip counts as 0 seconds, which the smooth scroll in
  // RemoveMissionSequence receives as its duration.
  return state != nullptr ? state->length() : 0.0f;
}

void ReroraMissionItem::AnimatePrizeText(float duration) { StartRoutine(PrizeTextCountDown(duration)); }

engine::Routine ReroraMissionItem::PrizeTextCountDown(float duration) {
  // The amount is read before the first wait, because the mission may be removed while the text
  // counts down.
  const int32_t amount = currentMission != nullptr && !currentMission->prizes.empty() ? currentMission->prizes.front().amount : 0;
  engine::ui::Text* text = tfPrizeAmount.get();
  if (text == nullptr) co_return;
  isShowingTextAnimation = true;
  float elapsed = 0;
  while (elapsed < duration) {
    const float left = 1.0f - elapsed / duration;
    // The shown value falls with the time left and never below 1: of 100, halfway through shows
    // about 50, and the last frames show 1. A duration of 0 skips the loop, so there is no
    // division by zero.
    const auto shown = static_cast<uint32_t>(std::max(1.0f, std::ceil(static_cast<float>(amount) * left)));
    text->SetText(WithGoal("$", shown));
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime();
  }
  // After the count the full amount returns in grey, with the same comma grouping as before.
  text->SetText(WithGoal("$", static_cast<uint32_t>(std::max(amount, 0))));
  text->SetColor(engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
  isShowingTextAnimation = false;
}

engine::Vector3 ReroraMissionItem::GetCurrencySpawnPoint() const {
  // Without a prize icon the effect starts from the cell itself, so callers get a usable position
  // either way.
  const engine::GameObject* at = prizeIcon ? prizeIcon.get() : gameObject();
  return at->transform()->position();
}

engine::Vector3 ReroraMissionItem::GetMissionIconSpawnPoint() const {
  const engine::GameObject* at = missionIcon ? missionIcon.get() : gameObject();
  return at->transform()->position();
}

void ReroraMissionItem::Update() {
  // Only an empty-slot cell counts down; a cell with a mission leaves here each frame.
  if (currentMission != nullptr || !timerShower) return;
  ReroraMissionsManager* missions = ReroraMissionsManager::Get();
  const float left = missions != nullptr ? missions->GetTimeToNextGeneration() : 0.0f;
  // Fractions are cut off and a negative time becomes 0. For example, 3725.8 seconds give 3725,
  // which reads 1:02:05; the hours are not padded and can go past 24.
  const auto seconds = static_cast<int64_t>(left > 0 ? left : 0);
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  // The text changes once a second but this runs every frame, so the label is touched only when
  // its content differs.
  if (timerShower->text() != text) timerShower->SetText(text);
}

void ReroraMissionItem::BuyNewMission() {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  ReroraMissionsManager* missions = ReroraMissionsManager::Get();
  // A new mission can be requested only from the empty-slot cell, so a cell that already holds a
  // mission ignores the press.
  if (missions == nullptr || !missions->AreInputsEnabled() || currentMission != nullptr) return;
  UIDailyMissionPopup::PlayMissionSound("click");
  missions->SendGetNewMissionRequest();
}

// ---- popup ----

void UIDailyMissionPopup::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPopup::Fields(v);
  v.Field("title", title);
  v.Field("description", description);
  v.Field("listAdapter", listAdapter);
  v.Field("prizeName", prizeName);
  v.Field("bigPrizeOpen", bigPrizeOpen);
  v.Field("prizeIcon", prizeIcon);
  v.Field("bigPrizeProgress", bigPrizeProgress);
  v.Field("bigPrizeCompleted", bigPrizeCompleted);
  v.Field("missionIcon", missionIcon);
  v.Field("progressBar", progressBar);
}

const engine::MessageTable& UIDailyMissionPopup::Messages() const {
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPopup::Messages(),
      {engine::Message("Signal_OnBackRelease", &UIDailyMissionPopup::Signal_OnBackRelease),
       engine::Message("Signal_OnCollectBigPrize", &UIDailyMissionPopup::Signal_OnCollectBigPrize)});
  return table;
}

std::vector<RYMissions::Mission*> UIDailyMissionPopup::GetOrderedMission() {
  std::vector<RYMissions::Mission*> ordered;
  ReroraMissionsManager* missions = ReroraMissionsManager::Get();
  if (missions == nullptr || !missions->GetStatus()) return ordered;
  for (const auto& mission : missions->GetStatus()->missions) ordered.push_back(mission.get());
  // Completed missions come first, then both groups follow the slot id. Slot ids compare as text,
  // so "10" sorts before "2". The returned pointers stay owned by the status and should not be
  // kept across a wait.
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
  if (missions != nullptr && static_cast<int32_t>(entries.size()) < missions->MaxMissions) entries.push_back(nullptr);
  if (ReroraMissionListAdapter* list = listAdapter.get()) list->Initialize(entries);
}

void UIDailyMissionPopup::Show() {
  // Dropping earlier subscriptions first means that a repeated Show does not handle each change
  // twice.
  Unsubscribe();
  if (ReroraMissionsManager* missions = ReroraMissionsManager::Get()) {
    statusToken_ = missions->OnMissionsStatusChangedAction.Subscribe([this] { OnStatusChanged(); });
    changedToken_ = missions->onMissionChanged.Subscribe([this] { OnStatusChanged(); });
  }
  UIDynamic::UIDynamicPopup::Show();
  SetScroller();
  SetLabel(title.get(), LocalizationManager::Localized("missions_popup_title"));
  SetLabel(description.get(), LocalizationManager::Localized("missions_popup_description"));
  ReroraMissionsManager* missions = ReroraMissionsManager::Get();
  SetLabel(prizeName.get(), missions != nullptr ? missions->GetBigPrizeStringLocalized() : std::string());
  if (engine::ui::Image* icon = prizeIcon.get()) icon->SetSprite(missions != nullptr ? missions->GetBigPrizeIcon() : nullptr);
  RefreshBigPrizeProgress();
}

void UIDailyMissionPopup::Hide(bool animate) {
  if (ReroraMissionProgressBar* bar = progressBar.get()) bar->SetCurrentlyAnimating(false);
  UIDynamic::UIDynamicPopup::Hide(animate);
}

void UIDailyMissionPopup::OnStatusChanged() {
  // A running removal waits for this change and then rebuilds the list itself.
  if (removeMissionAnimIsWaitingForStatusUpdate) {
    // Lowering the flag is the signal that RemoveMissionSequence waits for. Rebuilding here as
    // well would replace the cells it is about to move.
    removeMissionAnimIsWaitingForStatusUpdate = false;
    return;
  }
  // Further changes during a removal are not drawn at once; the sequence ends with its own
  // SetScroller, which reads the newest status.
  if (!isShowingRemoveAnimation) SetScroller();
}

void UIDailyMissionPopup::RefreshBigPrizeProgress() {
  ReroraMissionsManager* missions = ReroraMissionsManager::Get();
  const auto* big = missions != nullptr && missions->GetStatus() && missions->GetStatus()->bigPrizeStatus
                        ? &*missions->GetStatus()->bigPrizeStatus
                        : nullptr;
  if (big == nullptr) return;
  // The same test as in BigPrizeWaits, so the popup and the claim buttons agree on when the big
  // prize is ready.
  const bool complete = big->total > 0 && big->IsCompleted();
  Activate(bigPrizeProgress.get(), !complete);
  Activate(bigPrizeCompleted.get(), complete);
  if (engine::ui::Text* name = prizeName.get()) name->SetColor(complete ? engine::Color::black() : engine::Color::white());
  if (complete) {
    SetLabel(bigPrizeOpen.get(), LocalizationManager::Localized("timed_bag_open"));
  } else if (ReroraMissionProgressBar* bar = progressBar.get()) {
    bar->Setup(static_cast<float>(big->progress), static_cast<float>(big->total));
  }
  prevBigPrizeProgress = static_cast<int32_t>(big->progress);
}

void UIDailyMissionPopup::Signal_OnCollectBigPrize() {
  if (ReroraMissionsManager* missions = ReroraMissionsManager::Get()) missions->SendClaimBigPrizeRequest();
  Sound("menu_button_collect", false);
}

UIDailyMissionPopup* UIDailyMissionPopup::Showing() {
  auto* dynamic = UIDynamic::UIDynamicManager::Instance();
  UIDailyMissionPopup* popup = dynamic != nullptr ? dynamic->GetElement<UIDailyMissionPopup>() : nullptr;
  // The element can exist while it is closed, so it counts as showing only when its object is
  // active and the component enabled.
  return popup != nullptr && popup->gameObject()->activeInHierarchy() && popup->enabled() ? popup : nullptr;
}

std::vector<ReroraMissionItem*> UIDailyMissionPopup::VisibleCells() const {
  return listAdapter ? listAdapter->VisibleCells() : std::vector<ReroraMissionItem*>{};
}

ReroraMissionItem* UIDailyMissionPopup::VisibleCell(int32_t itemIndex) const {
  // The index is a row of the list, not a slot. A row scrolled out of view, or one whose holder is
  // of another kind, gives null, and callers must allow for that.
  auto* holder = listAdapter ? dynamic_cast<MissionItemViewsHolder*>(listAdapter->GetItemViewsHolderIfVisible(itemIndex)) : nullptr;
  return holder != nullptr ? holder->missionItem.get() : nullptr;
}

ReroraMissionItem* UIDailyMissionPopup::CellOf(const RYMissions::Mission* mission) const {
  return mission != nullptr && listAdapter ? listAdapter->GetItem(mission) : nullptr;
}

bool UIDailyMissionPopup::checkAnimationPlaying(const std::vector<ReroraMissionItem*>& cells) {
  return std::any_of(cells.begin(), cells.end(), [](const ReroraMissionItem* c) { return c != nullptr && c->isPlaying(); });
}

void UIDailyMissionPopup::ClaimBigPrize(const protocol::claim_mission_response& answer) {
  // These pointers refer into the answer and are valid only during this call; OpenReceivedBag
  // copies the items before handing them on.
  std::vector<const protocol::item_won*> items;
  for (const protocol::item_won& won : answer.items_won()) items.push_back(&won);
  OpenReceivedBag(static_cast<int32_t>(answer.timed_bag_id()), items);
  ReroraMissionsManager* missions = ReroraMissionsManager::Get();
  if (missions != nullptr && missions->GetStatus() && missions->GetStatus()->bigPrizeStatus)
    if (ReroraMissionProgressBar* bar = progressBar.get())
      bar->Setup(0.0f, static_cast<float>(missions->GetStatus()->bigPrizeStatus->total));
}

void UIDailyMissionPopup::OpenReceivedBag(int32_t bagId, const std::vector<const protocol::item_won*>& items) {
  // Copies the items so that the bag page does not depend on the lifetime of the server's answer.
  std::vector<protocol::item_won> won;
  for (const protocol::item_won* item : items) won.push_back(*item);
  // The claim's answer paid the items; the page only shows them.
  if (Hooks::prepareBagPage) Hooks::prepareBagPage(bagId, won);
  // The popup goes without its exit animation because the page changes right after. This path also
  // ends the claim feedback, so its caller has no flag left to clear.
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide<UIDailyMissionPopup>(false);
  UIManager::GoToPage("OpenBagPage");
  isShowingClaimPrizeFeedback = false;
}

void UIDailyMissionPopup::ShowClaimPrizeFeedback(const protocol::user_info_update* prize,
                                                 const protocol::claim_mission_response& answer,
                                                 RYMissions::Mission* mission) {
  // The flag stays up until the chosen feedback has ended, and every path below has to lower it,
  // at once or through a routine or callback.
  isShowingClaimPrizeFeedback = true;
  if (prize == nullptr) {
    // Without a direct prize the answer may still carry a bag; if the bag id is 0 there is nothing
    // to show and the feedback ends here.
    if (answer.timed_bag_id() != 0) {
      std::vector<const protocol::item_won*> items;
      for (const protocol::item_won& won : answer.items_won()) items.push_back(&won);
      OpenReceivedBag(static_cast<int32_t>(answer.timed_bag_id()), items);
    } else {
      isShowingClaimPrizeFeedback = false;
    }
    return;
  }
  const auto type = prize->type();
  if (type == protocol::user_info_update::Coins || type == protocol::user_info_update::Cash) {
    StartRoutine(CurrencyFeedback(CellOf(mission), type == protocol::user_info_update::Cash, prize->delta_amount()));
    return;
  }
  if (type == protocol::user_info_update::Product && Hooks::showPrize) {
    // The claim goes on once the prize popup has gone, so it never waits for ever.
    engine::Ref<UIDailyMissionPopup> self(this);
    if (Hooks::showPrize(prize->product_id(), LocalizationManager::Localized("TODO"),
                         LocalizationManager::Localized("TODO"), "x" + std::to_string(prize->delta_amount()),
                         [self] {
                           if (self) self->isShowingClaimPrizeFeedback = false;
                         },
                         prize->delta_amount()))
      return;
  }
  // Reached by other prize types, by a product without a hook, and when the hook returns false.
  // None of them leaves anything to wait for.
  isShowingClaimPrizeFeedback = false;
}

engine::Routine UIDailyMissionPopup::CurrencyFeedback(ReroraMissionItem* cell, bool cash, int32_t amount) {
  (void)amount;
  // The popup's own position is the fallback when the mission has no cell in the list.
  engine::Vector3 from = transform()->position();
  if (cell != nullptr) {
    cell->AnimatePrizeText(0.85f);
    from = cell->GetCurrencySpawnPoint();
  }
  // The balance itself was credited with the server's confirmation; this is its picture.
  if (Hooks::spawnCurrency) Hooks::spawnCurrency(cash, 5, from, 0.1f);
  // Gives the flying currency time before the interface is refreshed: 0.5 s for cash and 0.8 s for
  // coins. The count-down in the cell takes 0.85 s and so runs on a little longer.
  co_await engine::WaitForSeconds{cash ? 0.5f : 0.8f};
  if (UIManager* pages = UIManager::Instance())
    pages->gameObject()->BroadcastMessage("UpdateInterface", {}, engine::SendMessageOptions::DontRequireReceiver);
  isShowingClaimPrizeFeedback = false;
}

void UIDailyMissionPopup::ShowBigPointsFeedback(RYMissions::Mission* mission, const protocol::user_info_update& update) {
  engine::Vector3 from{};
  if (ReroraMissionItem* cell = CellOf(mission)) {
    from = cell->GetMissionIconSpawnPoint();
  } else {
    engine::Debug::Log("missionPrizeUserInfoUpdate is null");
  }
  if (UIAnimatedIconFeedback* icons = UIAnimatedIconFeedback::Get(); icons != nullptr && missionIcon)
    icons->SpawnIcons(UIAnimatedIconFeedback::IconType::MissionPoint, from, missionIcon->transform()->position(),
                      update.delta_amount());
  // The update carries the total after the gain, so the start is found by subtraction: a final 30
  // with a gain of 10 moves the bar from 20 to 30. The refresh then switches to the completed look
  // if the prize is full.
  UpdateBigPrizeProgressBar(static_cast<float>(update.final_amount() - update.delta_amount()),
                            static_cast<float>(update.final_amount()), [this] { RefreshBigPrizeProgress(); });
}

void UIDailyMissionPopup::UpdateBigPrizeProgressBar(float previous, float next, std::function<void()> callback) {
  ReroraMissionProgressBar* bar = progressBar.get();
  ReroraMissionsManager* missions = ReroraMissionsManager::Get();
  if (bar == nullptr || missions == nullptr || !missions->GetStatus() || !missions->GetStatus()->bigPrizeStatus) {
    // The callback runs even without a bar or status, so whatever the caller chained to the
    // animation still happens.
    if (callback) callback();
    return;
  }
  // Setup gives the bar its range and starting point before the movement to the new value begins.
  bar->Setup(previous, static_cast<float>(missions->GetStatus()->bigPrizeStatus->total));
  bar->InvokeAnimateProgress(previous, next, 1.0f, std::move(callback));
}

void UIDailyMissionPopup::ShowRemoveMissionFeedback(RYMissions::Mission* mission) {
  // The two flags end at different times: the first is lowered once the claimed cell has
  // collapsed, the second only when the whole list has settled.
  isShowingRemoveAnimationFeedback = true;
  isShowingRemoveAnimation = true;
  // The id is passed as a copy; an empty id, from a null mission, skips the collapse, and the
  // sequence then only moves cells and shows what is new.
  StartRoutine(RemoveMissionSequence(mission != nullptr ? mission->Id : std::string()));
}

engine::Routine UIDailyMissionPopup::RemoveMissionSequence(std::string missionId) {
  // Ids, not pointers: the manager removes the claimed mission while this waits.
  auto ids = [] {
    std::vector<std::string> out;
    // Joining id and slot makes a replaced mission in the same slot, or the same mission in
    // another slot, count as a different entry.
    for (const RYMissions::Mission* m : GetOrderedMission()) out.push_back(m->Id + "@" + m->SlotId);
    return out;
  };
  const std::vector<std::string> before = ids();
  std::optional<std::string> slot;
  engine::Ref<ReroraMissionItem> removed;
  if (!missionId.empty()) {
    // Only visible cells are searched, so a mission scrolled out of view is removed without a
    // collapse and leaves slot unset.
    for (ReroraMissionItem* cell : VisibleCells())
      if (cell->ThisMission() != nullptr && cell->ThisMission()->Id == missionId) {
        removed = cell;
        slot = cell->ThisMission()->SlotId;
        cell->StartCollapseAnimation();
        break;
      }
  }
  // Raised before the collapse is waited for, so a status change that arrives during the animation
  // is noted and the later wait passes at once. Raised afterwards, it would miss that change and
  // wait for another.
  removeMissionAnimIsWaitingForStatusUpdate = true;
  while (removed && removed->isPlaying()) co_await engine::NextFrame{};
  isShowingRemoveAnimationFeedback = false;
  if (removed) removed->UnloadImage();
  // SetScroller rebuilds the list, so the scroll position is kept here and put back after each
  // rebuild.
  float offset = listAdapter ? listAdapter->normalizedOffset() : 0.0f;
  while (removeMissionAnimIsWaitingForStatusUpdate) co_await engine::NextFrame{};

  const std::vector<std::string> after = ids();
  std::vector<engine::Ref<ReroraMissionItem>> moved;
  for (size_t i = 0; i < before.size(); ++i) {
    // Compares each old row with its new place. If A, B, C becomes B, C, then B goes from 1 to 0
    // and C from 2 to 1, and both play the upward shift; A is not found and is skipped.
    const auto at = std::find(after.begin(), after.end(), before[i]);
    if (at == after.end()) continue;
    const auto j = static_cast<size_t>(at - after.begin());
    ReroraMissionItem* cell = VisibleCell(static_cast<int32_t>(i));
    if (j == i || cell == nullptr) continue;
    cell->StartShiftAnimation(j < i);
    moved.emplace_back(cell);
    // Delays the next cell so the shifts run as a wave. Rows that stay in place or are out of view
    // add no delay.
    co_await engine::WaitForSeconds{0.075f};
  }
  const ReroraMissionsManager* missions = ReroraMissionsManager::Get();
  const int32_t maxMissions = missions != nullptr ? missions->MaxMissions : 0;
  // The order compared above holds missions only, so the empty-slot cell is handled here. With
  // room for 3, going from 2 missions to 1 shifts it up, while going from 2 to 3 collapses it,
  // since no slot is free any more.
  if (before.size() != after.size()) {
    for (ReroraMissionItem* cell : VisibleCells()) {
      if (cell->ThisMission() != nullptr) continue;
      if (static_cast<int32_t>(after.size()) < maxMissions) cell->StartShiftAnimation(after.size() < before.size());
      else cell->StartCollapseAnimation();
      moved.emplace_back(cell);
    }
  }
  auto playing = [&moved] {
    // The references are checked, so a cell destroyed meanwhile counts as finished instead of
    // holding up the sequence.
    return std::any_of(moved.begin(), moved.end(), [](const engine::Ref<ReroraMissionItem>& c) { return c && c->isPlaying(); });
  };
  while (playing()) co_await engine::NextFrame{};
  // The cells keep their old missions until now; rebuilding sooner would change their content in
  // the middle of a movement.
  SetScroller();
  if (listAdapter) listAdapter->SetNormalizedOffset(offset);

  // No collapsed cell gave a slot, so the first entry that was not there before is taken. From A
  // in slot 1 to A in slot 1 and B in slot 2, that is slot 2.
  if (!slot) {
    for (const RYMissions::Mission* m : GetOrderedMission())
      if (std::find(before.begin(), before.end(), m->Id + "@" + m->SlotId) == before.end()) {
        slot = m->SlotId;
        break;
      }
  }
  ReroraMissionItem* appearing = nullptr;
  // If the slot has no new mission, or its row is out of view, nothing appears and the sequence
  // goes straight to its end.
  if (slot)
    for (ReroraMissionItem* cell : VisibleCells())
      if (cell->ThisMission() != nullptr && cell->ThisMission()->SlotId == *slot) appearing = cell;
  if (appearing != nullptr) {
    if (listAdapter)
      listAdapter->ISmoothScrollTo(listAdapter->GetItemIdx(appearing->ThisMission()), appearing->GetAppearAnimDuration(), 0.5f);
    Sound("swish", false);
    appearing->StartAppearAnimation();
    engine::Ref<ReroraMissionItem> held = appearing;
    while (held && held->isPlaying()) co_await engine::NextFrame{};
    // Takes over the position after the scroll; with the older one the last rebuild would jump
    // back.
    if (listAdapter) offset = listAdapter->normalizedOffset();
  }
  // Lowered just before the last rebuild, which also picks up changes that OnStatusChanged passed
  // over; from here on it rebuilds the list itself again.
  isShowingRemoveAnimation = false;
  SetScroller();
  if (listAdapter) listAdapter->SetNormalizedOffset(offset);
}

void UIDailyMissionPopup::Signal_OnBackRelease() {
  Unsubscribe();
  // After Unsubscribe no status change can lower this flag any more, so a removal still waiting
  // for one is released here.
  removeMissionAnimIsWaitingForStatusUpdate = false;
  onPopupClose.Invoke();
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide<UIDailyMissionPopup>(true);
}

void UIDailyMissionPopup::Unsubscribe() {
  ReroraMissionsManager* missions = ReroraMissionsManager::Get();
  if (missions != nullptr) {
    if (statusToken_ != 0) missions->OnMissionsStatusChangedAction.Unsubscribe(statusToken_);
    if (changedToken_ != 0) missions->onMissionChanged.Unsubscribe(changedToken_);
  }
  // The tokens are cleared even if the manager is gone, so a later Show starts with fresh
  // subscriptions.
  statusToken_ = changedToken_ = 0;
}

void UIDailyMissionPopup::OnDestroy() {
  // Covers a popup destroyed without the back button, since the event handlers capture this and
  // must not outlive it.
  Unsubscribe();
  UIDynamic::UIDynamicPopup::OnDestroy();
}

ENGINE_REGISTER_TYPE(ReroraMissionItem, engine::MonoBehaviour);
ENGINE_REGISTER_TYPE(UIDailyMissionPopup, UIDynamic::UIDynamicPopup);
