/*
 * Presents the active event's VIP pass and starts its purchase. Show looks up the event, then its
 * pass record, and uses the record's purchase_id for both the ticket count and the store price.
 * The buy button arrives through the message table and hands over to SpecialEventsManager; the
 * popup closes when that call returns true. BonusTickets is static so that the claim popup can use
 * the same lookup.
 */
#include "events/knockout/UIKnockoutVIPPopup.h"

#include <string>

#include "config/ConfigurationManager.h"
#include "config/records/ProductExtraData.h"
#include "config/records/SpecialEventDescription.h"
#include "economy/ZeviveDoVari.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "events/art/SpecialEventExtraDataSO.h"
#include "events/knockout/KnockoutText.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIManager.h"
#include "ui/widgets/CountdownShower.h"

ENGINE_REGISTER_TYPE(UIKnockoutVIPPopup, UIDynamic::UIDynamicPopup);

// Find returns a pointer, which keeps a missing entry apart from a stored zero: a pack with
// "50013" at 5 gives 5, one with 0 gives 0, and one without the key gives nullopt.
std::optional<int32_t> UIKnockoutVIPPopup::BonusTickets(const std::shared_ptr<ProductExtraData>& extra) {
  if (extra == nullptr) {
    engine::Debug::LogWarning("[UIKnockoutVIPPopup] the pass purchase has no extra products record");
    return std::nullopt;
  }
  const int32_t* found = extra->ExtraProducts.Find(kTicketProduct);
  if (found == nullptr) {
    engine::Debug::LogWarning("[UIKnockoutVIPPopup] the pass purchase carries no knockout tickets");
    return std::nullopt;
  }
  return *found;
}

void UIKnockoutVIPPopup::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPopup::Fields(v);
  v.Field("topImage", topImage);
  v.Field("ticketsImage", ticketsImage);
  v.Field("bonusTicketsText", bonusTicketsText);
  v.Field("buyButtonPrice", buyButtonPrice);
  v.Field("countdown", countdown);
}

const engine::MessageTable& UIKnockoutVIPPopup::Messages() const {
  // Built once on first use and chained to the base table, so the base popup's messages still
  // work.
  static const engine::MessageTable table(UIDynamic::UIDynamicPopup::Messages(),
                                          {engine::Message("Signal_OnBuyClick", &UIKnockoutVIPPopup::Signal_OnBuyClick)});
  return table;
}

void UIKnockoutVIPPopup::Show() {
  UIDynamic::UIDynamicPopup::Show();
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  const auto active = events != nullptr ? events->GetActiveEvent(false) : nullptr;
  // Everything below hangs on the active event; without one only the base Show has run.
  if (active == nullptr || active->thisEvent == nullptr) return;
  std::shared_ptr<SpecialEventExtraDataSO> extra;
  if (events->GetExtraDataIfPresent(active->thisEvent->extraDataPackageName.value_or(""), extra) && extra != nullptr) {
    if (topImage) topImage->SetSprite(extra->GetSpriteById("FK_prizes"));
    if (ticketsImage) ticketsImage->SetSprite(extra->GetSpriteById("FK_MultipleTicket_icon"));
  }
  // Without a pass record the ticket text and the price keep what they had, while the countdown
  // below still starts.
  if (const auto pass = events->GetVipPassData(active->thisEventId)) {
    const ConfigurationManager* config = ConfigurationManager::Get();
    // A null configuration is passed on as a null record, so BonusTickets logs it and the ticket
    // text is left alone.
    const auto tickets = BonusTickets(config != nullptr ? config->GetExtraProductsData(pass->purchase_id) : nullptr);
    if (bonusTicketsText && tickets) {
      bonusTicketsText->SetText(knockout::LocalizedReplacing("knockout_vip_popup_get_tickets",
                                                                  std::to_string(*tickets)));
    }
    const ZeviveDoVari* store = ZeviveDoVari::Instance();
    if (buyButtonPrice && store != nullptr) {
      buyButtonPrice->SetText(
          knockout::LocalizedReplacing("spin_button_price", store->GetPriceString(pass->purchase_id)));
    }
  }
  if (countdown) countdown->SetRemainigTime(active->secsToUIEnd, "");
}

void UIKnockoutVIPPopup::Signal_OnBuyClick() {
  // Presses are dropped while input is invalid or switched off.
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  // A false return leaves this popup open, so the player can press again.
  if (events == nullptr || !events->TryBuyVipPass()) return;
  if (UIManager* pages = UIManager::Instance()) {
    // The entry and start popups are taken off the stack by name before this one hides; the
    // strings must match the names they are stacked under.
    pages->RemovePopupFromStack("UIKnockoutEnterPopup");
    pages->RemovePopupFromStack("UIKnockoutStartPopup");
  }
  Hide(true);
}
