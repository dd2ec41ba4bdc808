/*
 * Runs the offer of an extra life for a video. Show takes the active event with its art and cup
 * data, then fills in the prize and the texts. A press on yes asks for the video through a hook
 * and locks the button, which thereby also marks a request as pending. The answer comes back as a
 * message that either closes the popup or unlocks the button. When the exit animation ends, the
 * closing hooks are told before the base class finishes.
 */
#include "events/postmatch/SpecialEventExtraLifePopup.h"

#include "config/records/SpecialEventDescription.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "events/art/SpecialEventCupSO.h"
#include "events/art/SpecialEventDataSO.h"
#include "events/cups/SpecialEventCupPrizeInfo.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIDynamicManager.h"

ENGINE_REGISTER_TYPE(SpecialEventExtraLifePopup, UIDynamic::UIDynamicPopup);

namespace {

void SetLocalized(engine::ui::Text* text, const char* key) {
  if (text != nullptr) text->SetText(UIDynamic::LocalizedText(key));
}

}  // namespace

// One set of hooks is shared by all popups of this type; each hook is tested before its call
// because it may be unbound.
SpecialEventExtraLifePopup::Hooks& SpecialEventExtraLifePopup::hooks() {
  static Hooks h;
  return h;
}

void SpecialEventExtraLifePopup::Fields(engine::FieldVisitor& visitor) {
  UIDynamic::UIDynamicPopup::Fields(visitor);
  visitor.Field("tfTitle", tfTitle);
  visitor.Field("tfDescriptionLow", tfDescriptionLow);
  visitor.Field("tfDescriptionHight", tfDescriptionHight);
  visitor.Field("tfYes", tfYes);
  visitor.Field("yesBt", yesBt);
  visitor.Field("prizeInfo", prizeInfo);
}

// The table is built once, on the first call, on top of the base popup's table. Its strings are
// the names the methods are reached by, so they must stay in step with the senders.
const engine::MessageTable& SpecialEventExtraLifePopup::Messages() const {
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPopup::Messages(),
      {engine::Message("Signal_OnYesRelease", &SpecialEventExtraLifePopup::Signal_OnYesRelease),
       engine::Message("ExtraLifeRewardSuccess", &SpecialEventExtraLifePopup::ExtraLifeRewardSuccess),
       engine::Message("ExtraLifeFail", &SpecialEventExtraLifePopup::ExtraLifeFail)});
  return table;
}

void SpecialEventExtraLifePopup::Show() {
  UIDynamic::UIDynamicPopup::Show();
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  // Without an event the template's own texts stay, and no prize is shown.
  activeEvent = events != nullptr && events->HasActiveEvent() ? events->GetActiveEvent(false) : nullptr;
  if (activeEvent == nullptr) {
    if (SpecialEventCupPrizeInfo* info = prizeInfo.get()) info->gameObject()->SetActive(false);
    return;
  }
  const auto art = events->GetEventRamData(activeEvent->thisEventId, nullptr);
  so = art ? art->data : nullptr;
  const auto cup = events->GetCupRamData(activeEvent->thisEventId, nullptr);
  soCup = cup ? cup->data : nullptr;
  // Must follow the assignments above: it uses activeEvent without a null check and passes on so
  // and soCup.
  ShowNextPrize();
  SetLocalized(tfYes.get(), "menu_yes");
  SetLocalized(tfTitle.get(), "special_event_watch_video_title");
  SetLocalized(tfDescriptionLow.get(), "special_event_watch_video_desc_low");
  SetLocalized(tfDescriptionHight.get(), "special_event_watch_video_desc_high");
  // An earlier press may have left the button locked.
  if (engine::ui::Button* button = yesBt.get()) button->SetInteractable(true);
}

// Takes the first stage, in the order of the description's stages, for which StageHasAnyPrize says
// yes; null stages are skipped.
void SpecialEventExtraLifePopup::ShowNextPrize() {
  SpecialEventCupPrizeInfo* info = prizeInfo.get();
  if (info == nullptr) return;
  const SpecialEventDescription* description = activeEvent->thisEvent.get();
  const SpecialEventStageDescription* next = nullptr;
  if (description != nullptr) {
    for (const auto& [key, stage] : description->stages) {
      if (stage != nullptr && activeEvent->StageHasAnyPrize(stage->stagePosition, false)) {
        next = stage.get();
        break;
      }
    }
  }
  // With no stage left to pay, the offer shows no prize.
  info->gameObject()->SetActive(next != nullptr);
  if (next == nullptr) return;
  // Missing art or cup data gives empty template names. The cup is passed as one less than its
  // value, so cup 1 goes over as 0.
  info->Setup(activeEvent->GetRewards(next->stagePosition, false), soCup ? soCup->CupUITemplate : std::string(),
              so ? so->cupSpriteLogoTransformTemplate : std::string(), static_cast<int32_t>(next->cup) - 1,
              next->stagePosition, so, true, false, false, {});
}

void SpecialEventExtraLifePopup::Signal_OnYesRelease() {
  engine::ui::Button* button = yesBt.get();
  // A second press while the video is asked for sends nothing more.
  if (button != nullptr && !button->IsInteractable()) return;
  if (hooks().requestVideo) hooks().requestVideo(kPlacement);
  if (button != nullptr) button->SetInteractable(false);
}

void SpecialEventExtraLifePopup::ExtraLifeRewardSuccess() {
  // Through the manager, so that the popup also leaves the popup stack once its exit has played.
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) {
    dynamic->Hide(this, true);
    return;
  }
  // Without a manager there is no popup stack to go through, so the popup closes itself.
  ClosePopupInternal();
}

// Makes the button usable again, so the player can ask for another video.
void SpecialEventExtraLifePopup::ExtraLifeFail() {
  if (engine::ui::Button* button = yesBt.get()) button->SetInteractable(true);
}

void SpecialEventExtraLifePopup::OnExitAnimationEnded() {
  if (hooks().offerClosed) hooks().offerClosed();
  const engine::ui::Button* button = yesBt.get();
  // Tests whether the button is showing, not whether it can be pressed: the lock set by a press is
  // a separate flag.
  if (button != nullptr && button->isActiveAndEnabled() && hooks().videoOfferClosed) hooks().videoOfferClosed();
  UIDynamic::UIDynamicPopup::OnExitAnimationEnded();
}
