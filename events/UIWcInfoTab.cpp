/*
 * Fills the competition popup's information tab from the event being shown. OnShow takes that
 * event and its art, sets the badge, avatar and titles, empties the panel pool and then has
 * SetupPrizes add a panel for each stage that pays. The panels sit in prizesPool, which
 * StartAnimations, StopAnimations and Clear work on afterwards. activeEvent, so and soCup are
 * shared with the base popup and must be set before SetupPrizes runs, as it reads all three.
 */
#include "events/UIWcInfoTab.h"

#include <string>
#include <vector>

#include "config/records/SpecialEventDescription.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "events/art/SpecialEventCupSO.h"
#include "events/art/SpecialEventDataSO.h"
#include "events/cups/SpecialEventCupPrizeInfo.h"
#include "events/panels/SpecialEventViewParts.h"
#include "persistence/LocalizedText.h"
#include "persistence/PlayerData.h"
#include "ui/shell/UIData.h"
#include "ui/widgets/UISliderElement.h"

ENGINE_REGISTER_TYPE(UIWcInfoTab, UISpecialEventCupInfoPopup);

void UIWcInfoTab::Fields(engine::FieldVisitor& v) {
  UISpecialEventCupInfoPopup::Fields(v);
  v.Field("scrollbarGo", scrollbarGo);
  v.Field("scrollRect", scrollRect);
}

// The popup argument is ignored, which lets Show() pass null.
void UIWcInfoTab::OnShow(UIPopup* /*popup*/) {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  activeEvent = event_view::ShownEvent();
  exiting = false;
  if (activeEvent == nullptr || activeEvent->thisEvent == nullptr) {
    // With no event to show, panels left from an earlier show are cleared instead of staying on
    // screen.
    Clear();
    return;
  }
  const int32_t eventId = activeEvent->thisEventId;
  // The art may still be absent after this, so SetupPrizes tests so and soCup and falls back to
  // empty template names.
  event_view::ArtInMemory(*events, eventId, so, soCup);
  ShowCupBadge();
  if (userIcon) {
    // The profile's picture may not have come yet.
    const PlayerData* player = PlayerData::Instance();
    const UIData* data = UIData::Get();
    std::shared_ptr<engine::Sprite> avatar = player != nullptr && player->avatarReceived ? player->userData.avatar : nullptr;
    if (avatar == nullptr && data != nullptr) avatar = data->DefaultAvatarSprite;
    userIcon->SetSprite(avatar);
  }
  ShowTitles();
  // The pool is cleared here because SetupPrizes resets only stagesWithPrize, not the panels.
  ClearPool();
  SetupPrizes();
  ShowVipOffer(*events, eventId);
  exiting = false;
}

// Every paying stage is listed, also those passed in this run, whose counts are one lower.
void UIWcInfoTab::SetupPrizes() {
  stagesWithPrize.clear();
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  if (events == nullptr || activeEvent == nullptr || activeEvent->thisEvent == nullptr) return;
  const SpecialEventDescription& description = *activeEvent->thisEvent;
  const int32_t eventId = activeEvent->thisEventId;
  // Stays -1 unless the event is ongoing, being played and its current stage is found; no stage at
  // position 0 or above then has its count lowered.
  int32_t current = -1;
  if (activeEvent->IsInOngoingState(true) && activeEvent->isPlaying && activeEvent->currentProgress) {
    if (const auto stage = description.GetStageById(activeEvent->currentProgress->currentStageId)) {
      current = stage->stagePosition;
    }
  }
  for (const auto& [key, stage] : description.stages) {
    if (stage != nullptr && activeEvent->StageHasAnyPrize(stage->stagePosition, false)) stagesWithPrize.push_back(stage);
  }
  const PlayerData* player = PlayerData::Instance();
  const int32_t level = player != nullptr ? player->userData.level() : 0;
  const bool vipOffered = events->SpecialEventCanBeVip(eventId) && !events->HasVipPass(eventId);
  engine::GameObject* parent = cupPrizeInfoContainer ? cupPrizeInfoContainer->gameObject() : gameObject();
  float height = 0;
  for (const auto& stage : stagesWithPrize) {
    const int32_t position = stage->stagePosition;
    int32_t counter = activeEvent->GetCounterForStagePosition(position, false);
    int32_t vipCounter = activeEvent->GetCounterForStagePositionVip(position, false, false);
    // With the player at position 3, a count of 2 for position 1 is shown as 1, while position 3
    // and later ones keep their counts.
    if (position < current) {
      --counter;
      --vipCounter;
    }
    // While the pass is still on offer the VIP prizes are looked up as for a count of zero,
    // whatever the event reports.
    if (vipOffered) vipCounter = 0;
    const bool vipPrize = stage->HasAnyVipPrize(vipCounter, level);
    const std::string templateName = vipPrize ? cupPrizeInfoVipTemplate : cupPrizeInfoTemplate;
    // One stage with a VIP prize is enough to bring up the bonus label.
    if (vipPrize && tfVipBonusLabel) event_view::Show(tfVipBonusLabel->gameObject(), true);
    SpecialEventCupPrizeInfo* panel = AddPrizePanel(templateName, "Competition info tab");
    // A panel that could not be made is skipped and adds nothing to the height.
    if (panel == nullptr) continue;
    const auto vipRewards = stage->GetVipRewards(vipCounter, level);
    panel->Setup(stage->GetRewards(counter, level), soCup ? soCup->CupUITemplate : std::string(),
                 so ? so->cupSpriteLogoTransformTemplate : std::string(), static_cast<int32_t>(stage->cup) - 1, position,
                 so, counter == 0, true, false, vipRewards.value_or(std::vector<SpecialEventReward>{}));
    if (auto* rect = panel->gameObject()->GetComponent<engine::ui::RectTransform>()) height += rect->rect().height;
  }
  // Three paying stages stay fixed; a fourth turns scrolling on.
  const bool scrolls = static_cast<int32_t>(stagesWithPrize.size()) > kStagesWithoutScroll;
  if (scrolls) {
    if (auto* container = parent->GetComponent<engine::ui::RectTransform>()) {
      container->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, height);
      // Returns the list to y 0, so an earlier scroll offset does not carry over; x is kept.
      container->SetAnchoredPosition({container->anchoredPosition().x, 0});
    }
  }
  event_view::Show(scrollbarGo.get(), scrolls);
  if (scrollRect) scrollRect->SetEnabled(scrolls);
}

void UIWcInfoTab::StartAnimations() {
  for (const auto& panel : prizesPool) {
    // A pooled reference can outlive its panel, hence the null test before the call.
    if (SpecialEventCupPrizeInfo* info = panel.get()) info->RestartAnimations();
  }
}

void UIWcInfoTab::StopAnimations() {
  for (const auto& panel : prizesPool) {
    if (SpecialEventCupPrizeInfo* info = panel.get()) info->StopRoutines();
  }
}

void UIWcInfoTab::Clear() { ClearPool(); }
