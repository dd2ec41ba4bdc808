/*
 * Adds a stage label and a cup picture to the start popup. OnShow lets the base take up the event,
 * then either uses the event's tag as the label id or looks up the event's extra data package.
 * When the package is not present, it subscribes to OnExtraDataLoaded and requests the bundle. The
 * callback then applies the data and ends the subscription.
 */
#include "events/panels/UIWCStartPopup.h"

#include "config/records/SpecialEventDescription.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsDownloadsManager.h"
#include "events/SpecialEventsManager.h"
#include "events/VisibleEventState.h"
#include "events/art/SpecialEventExtraDataSO.h"
#include "persistence/LocalizedText.h"

ENGINE_REGISTER_TYPE(UIWCStartPopup, UISpecialEventStartPopup);

void UIWCStartPopup::Fields(engine::FieldVisitor& v) {
  UISpecialEventStartPopup::Fields(v);
  v.Field("stageLabel", stageLabel);
  v.Field("cup", cup);
}

// The subscribed callback captures this, so it has to be removed while the object still exists.
void UIWCStartPopup::OnDestroy() {
  if (extraSubscribed_) {
    if (SpecialEventsManager* events = SpecialEventsManager::Instance()) events->OnExtraDataLoaded.Unsubscribe(extraToken_);
    extraSubscribed_ = false;
  }
  UISpecialEventStartPopup::OnDestroy();
}

void UIWCStartPopup::OnShow(UIPopup* popup) {
  UISpecialEventStartPopup::OnShow(popup);
  const std::string tag =
      activeEvent != nullptr && activeEvent->thisEvent != nullptr ? activeEvent->thisEvent->customEventTag.value_or("") : "";
  // The two phases name themselves; any other edition takes its label from its art package.
  if (tag == "world_group_phase" || tag == "world_final_phase") {
    if (stageLabel) stageLabel->SetLocalizationId(tag, true, true);
    return;
  }
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  if (events == nullptr) return;
  std::shared_ptr<SpecialEventDescription> description = activeEvent != nullptr ? activeEvent->thisEvent : nullptr;
  // Falls back to the visible event when the base took up no event or one without a description.
  if (description == nullptr && events->HasVisibleEvent()) description = events->GetVisibleEvent()->thisEvent;
  package_ = description != nullptr ? description->extraDataPackageName.value_or("") : "";
  std::shared_ptr<SpecialEventExtraDataSO> data;
  if (events->GetExtraDataIfPresent(package_, data) && data != nullptr) {
    Apply(*data);
    return;
  }
  if (package_.empty()) return;
  // One subscription serves repeated shows: the callback compares against package_, which each new
  // lookup updates.
  if (!extraSubscribed_) {
    extraToken_ = events->OnExtraDataLoaded.Subscribe(
        [this](const std::string& name, std::shared_ptr<SpecialEventExtraDataSO> loaded) { OnExtraDataLoaded(name, loaded); });
    extraSubscribed_ = true;
  }
  // Requested after subscribing, so a load that finishes at once still reaches the callback.
  if (SpecialEventsDownloadsManager* downloads = SpecialEventsDownloadsManager::Get()) {
    downloads->SetLoadBundleByDefault(package_, true);
  }
}

void UIWCStartPopup::OnExtraDataLoaded(const std::string& pckName, const std::shared_ptr<SpecialEventExtraDataSO>& data) {
  // The notification carries the name of the package that loaded, so others are ignored and the
  // wait goes on.
  if (pckName != package_ || data == nullptr) return;
  Apply(*data);
  if (SpecialEventsManager* events = SpecialEventsManager::Instance(); events != nullptr && extraSubscribed_) {
    events->OnExtraDataLoaded.Unsubscribe(extraToken_);
  }
  extraSubscribed_ = false;
}

void UIWCStartPopup::Apply(const SpecialEventExtraDataSO& data) {
  if (stageLabel) stageLabel->SetLocalizationId(data.GetLocalizationById("phase_text").value_or(""), true, true);
  if (cup) cup->SetSprite(data.cupSprite);
}
