/*
 * Shows the popup for the active knockout event and leads on to the VIP pass offer. OnShow fills
 * pictures, colours and texts from the event's records, then takes sizes and visible parts from
 * LayoutFor, which depends on nothing but the player's level and the pass. A press on the VIP
 * button arrives through the message table and opens UIKnockoutVIPPopup. The button and the layout
 * both ask PlayerHoldsPass, so the two agree on who already owns the pass.
 */
#include "events/knockout/UIKnockoutStartPopup.h"

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "config/records/SpecialEventDescription.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "events/VipTournamentHandler.h"
#include "events/art/SpecialEventDataSO.h"
#include "events/art/SpecialEventExtraDataSO.h"
#include "events/knockout/UIKnockoutVIPPopup.h"
#include "persistence/LocalizationManager.h"
#include "persistence/LocalizedText.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"

ENGINE_REGISTER_TYPE(UIKnockoutStartPopup, UISpecialEventStartPopup);

namespace {

// Accepts an unset reference, and skips SetActive when the object is already in the wanted state.
void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

// True needs an event, the manager, an event that can be VIP and a pass held for it; a null event
// counts as no pass.
bool PlayerHoldsPass(const ActiveEventState* event) {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  return event != nullptr && events != nullptr && events->SpecialEventCanBeVip(event->thisEventId) &&
         events->HasVipPass(event->thisEventId);
}

}  // namespace

// Level 5 gives 535 by 485 with requireSide, pass or not. Level 6 gives 535 by 770 with the VIP
// text for a holder, and 535 by 885 with the join button for the rest.
UIKnockoutStartPopup::Layout UIKnockoutStartPopup::LayoutFor(int32_t level, bool vip) {
  Layout layout;
  const bool full = level > 5;
  layout.vipDescription = vip && full;
  layout.joinVip = !vip && full;
  layout.bottomSide = full;
  layout.requireSide = level < 6;
  layout.size = !full ? engine::Vector2{535, 485} : vip ? engine::Vector2{535, 770} : engine::Vector2{535, 885};
  return layout;
}

void UIKnockoutStartPopup::Fields(engine::FieldVisitor& v) {
  UISpecialEventStartPopup::Fields(v);
  v.Field("prizeImage", prizeImage);
  v.Field("logoGradientLeft", logoGradientLeft);
  v.Field("logoGradientRight", logoGradientRight);
  v.Field("joinVipBtn", joinVipBtn);
  v.Field("bottomSide", bottomSide);
  v.Field("requireSide", requireSide);
  v.Field("popupContainer", popupContainer);
}

const engine::MessageTable& UIKnockoutStartPopup::Messages() const {
  // The string is the key for the handler and differs from the method's name, so renaming the
  // method must leave the string as it is.
  static const engine::MessageTable table(
      UISpecialEventStartPopup::Messages(),
      {engine::Message("Signal_OnVipPassRelease", &UIKnockoutStartPopup::Signal_OnKnockoutVipPassRelease)});
  return table;
}

void UIKnockoutStartPopup::OnShow(UIPopup* popup) {
  UISpecialEventStartPopup::OnShow(popup);
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  // Without an event record the base popup stays as it was shown; no text, part or size below is
  // touched.
  if (events == nullptr || activeEvent == nullptr || activeEvent->thisEvent == nullptr) return;
  const SpecialEventDescription& description = *activeEvent->thisEvent;
  // Dropped first, so that data from an earlier showing is not kept when this event has none.
  soExtraData.reset();
  if (events->GetExtraDataIfPresent(description.extraDataPackageName.value_or(""), soExtraData) && soExtraData) {
    if (prizeImage) {
      if (auto sprite = soExtraData->GetSpriteById("FK_prizes")) prizeImage->SetSprite(std::move(sprite));
    }
  }
  if (so != nullptr) {
    if (logoGradientLeft) logoGradientLeft->SetColor(so->LogoBgColor);
    if (logoGradientRight) logoGradientRight->SetColor(so->LogoBgColor);
  }
  if (requiresValue) {
    // The label shows the event's own minEntryLevel, which LayoutFor does not take into account.
    requiresValue->SetText(LocalizationManager::Localized("level_label") + " " + std::to_string(description.minEntryLevel));
  }
  const PlayerData* player = PlayerData::Instance();
  // With no player data the level counts as 0, which gives the small layout.
  const Layout layout = LayoutFor(player != nullptr ? player->userData.level() : 0, PlayerHoldsPass(activeEvent.get()));
  if (desc) {
    desc->SetLocalizationId(layout.vipDescription ? "knockout_popup_start_vip_desc" : "knockout_popup_start_no_vip_desc",
                            true, true);
  }
  Show(joinVipBtn, layout.joinVip);
  Show(bottomSide, layout.bottomSide);
  Show(requireSide, layout.requireSide);
  if (popupContainer) popupContainer->SetSizeDelta(layout.size);
}

void UIKnockoutStartPopup::Signal_OnKnockoutVipPassRelease() {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled() || PlayerHoldsPass(activeEvent.get())) return;
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", false);
  // The flag and the placement are set before the popup opens, so both already hold when a
  // purchase starts from it.
  VipTournamentHandler::fromRewardPage = false;
  if (ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance()) {
    analytics->SetVipPassPurchasePlacement(ReroraAnalyticsEvents::VipPassPlacement::TournamentTeaser);
  }
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Show<UIKnockoutVIPPopup>();
}
