/*
 * Runs a carousel of offers whose views are all requested together and placed by the manager one
 * at a time. Each move marks the current offer as shown, changes the index and calls for layouts;
 * answers are kept by ReceivedObject, and only the current offer's view goes on to
 * AddDisplayToScene. When that view cannot be placed, hasOfferInQueue stays set until Refresh asks
 * again and the switch succeeds. Layouts are looked up by position, so DisplaysToShow must stay
 * parallel to OffersOfType.
 */
#include "promotions/PopupCyclicTable.h"

#include <climits>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "promotions/PromoManager.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/OfferCycling.h"
#include "promotions/engine/PromoAnalytics.h"
#include "promotions/engine/PromoDelegates.h"

namespace Quillon::PromoSystem {

ENGINE_REGISTER_TYPE(PopupCyclicTable, engine::Behaviour);

void PopupCyclicTable::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  DisplayFields(v);
  v.Field("ActiveOffersContainer", ActiveOffersContainer);
}

void PopupCyclicTable::Enable(IPromotionComponentManager* manager) {
  displayGenerationType = DisplayGenerationType::Cycle;
  PromotionComponent::Enable(manager);
}

void PopupCyclicTable::Disable() {
  // Raised before unregistering and lowered last, so every step of the shutdown runs under the
  // flag.
  disabling = true;
  UnregisterFromEngine();
  StopWait();
  CloseDisplay();
  refreshObjectsToShowAction = nullptr;
  disabling = false;
}

// ---------------------------------------------------------------- moving between offers

void PopupCyclicTable::OnRegister(const std::vector<Offer*>& offers) {
  numberOfDisplays = -1;
  PromotionComponent::OnRegister(offers);
  ShowNextOfferNotShown();
}

void PopupCyclicTable::ShowNextOfferNotShown() {
  // Marking works on the current offer, so it has to come before the index moves.
  MarkCurrentOfferAsShown();
  SetCurrentOfferIndex(OffersOfType.empty() ? INT32_MIN : currentOfferIndex + 1);
  if (CurrentOffer == nullptr) return;
  const PromotionDisplay* display = CurrentOffer->GetDisplay(displayType);
  // An offer already seen becomes current without a request being made for it here.
  if (display != nullptr && !display->shown) RequestOffersAssets();
}

void PopupCyclicTable::GetNextOffer() {
  if (CurrentOffer != nullptr) {
    MarkCurrentOfferAsShown();
    SetCurrentOfferIndex(currentOfferIndex + 1);
  } else {
    SetCurrentOfferIndex(OffersOfType.empty() ? INT32_MIN : currentOfferIndex + 1);
  }
  RequestOffersAssets();
}

void PopupCyclicTable::GetPreviousOffer() {
  if (CurrentOffer == nullptr) return;
  MarkCurrentOfferAsShown();
  SetCurrentOfferIndex(currentOfferIndex - 1);
  RequestOffersAssets();
}

// The manager hears of the click only after the index has moved and the layouts have been
// requested; the click is reported even when there is no manager.
void PopupCyclicTable::ShowNextOffer() {
  GetNextOffer();
  if (IPromotionCyclicTableComponentManager* manager = PromotionComponentManager()) manager->OnNextOfferButtonClick();
  SendCycleClick();
}

void PopupCyclicTable::ShowPreviousOffer() {
  GetPreviousOffer();
  if (IPromotionCyclicTableComponentManager* manager = PromotionComponentManager()) manager->OnPreviousOfferButtonClick();
  SendCycleClick();
}

void PopupCyclicTable::RequestLayout(size_t at) {
  // Both lists are checked, since the position indexes each of them and an earlier answer may have
  // shortened either.
  if (at >= OffersOfType.size() || at >= DisplaysToShow.size()) return;
  PromoManager* manager = PromoManager::Instance();
  PromoDeliveryDelegate* delivery = manager != nullptr ? manager->DeliveryDelegate() : nullptr;
  if (delivery == nullptr) return;
  const OfferConfig& config = OffersOfType[at]->Config();
  engine::Ref<PopupCyclicTable> self(this);
  delivery->LoadLayoutForOffer(config.campaignId, config.offerId, DisplaysToShow[at].layoutName,
                               [self](std::any view, const std::string& id) {
                                 // A late answer for a carousel that is gone is dropped.
                                 if (PopupCyclicTable* table = self.get()) table->ReceivedObject(std::move(view), id);
                               });
}

// Asks for the neighbours as well as the current offer, so their views can arrive before the
// player moves to them.
void PopupCyclicTable::RequestOffersAssets() {
  // By position: an answer may come at once and change the lists.
  for (size_t i = 0; i < DisplaysToShow.size(); ++i) RequestLayout(i);
}

// ---------------------------------------------------------------- views

void PopupCyclicTable::ReceivedObject(std::any view, const std::string& offerId) {
  // The view is kept even if its offer is not current; only placing it on screen depends on that.
  const std::any instance = KeepReceivedView(view, offerId);
  if (ViewObject(instance) == nullptr) return;
  if (CurrentOffer != nullptr && CurrentOffer->Config().offerId == offerId) AddDisplayToScene(instance, offerId);
}

void PopupCyclicTable::AddDisplayToScene(const std::any& view, const std::string& offerId) {
  if (CurrentOffer == nullptr || CurrentOffer->Config().offerId != offerId) return;
  engine::GameObject* object = ViewObject(view);
  // A repeated request can return the object already on display; switching to it again would be
  // pointless, so it is ignored and not queued.
  if (object == nullptr || object == ViewObject(currentDisplayObject)) return;
  std::any holder = AddFrame(view);
  IPromotionCyclicTableComponentManager* manager = PromotionComponentManager();
  // The manager is asked only when showing is allowed, and the state changes only if it accepts
  // the switch.
  if (CanShow() && manager != nullptr && manager->SwitchDisplay(holder, DisplayDirection::FromLeft)) {
    currentDisplayObject = holder;
    PromotionComponent::AddDisplayToScene(view, offerId);
    hasOfferInQueue = false;
    return;
  }
  hasOfferInQueue = true;
}

// Takes over the new offer list and fits the newcomer's display into the parallel list. With
// displays for A and C and offers now A, B, C, B's display goes in at 1; if C was current at 1 its
// index becomes 2, and B then takes over as current only if it has not been shown.
void PopupCyclicTable::OnOfferIsReady(Offer& offer, const std::vector<Offer*>& offers) {
  if (!OfferMeetsRequirementsToShow(offer)) return;
  OffersOfType = offers;
  const int32_t at = GetOfferIndexInList(offer.Config().offerId);
  const PromotionDisplay* display = offer.GetDisplay(displayType);
  // At its offer's place, once: the displays stay parallel to the offers.
  if (OfferIndexInListIsValid(at) && DisplaysToShow.size() < OffersOfType.size()) {
    OfferCycling::InsertDisplayAt(DisplaysToShow, at, *display);
    if (currentOfferIndex != -1 && currentOfferIndex >= at) SetCurrentOfferIndex(currentOfferIndex + 1);
  }
  // An offer not yet seen comes to the front.
  if (!display->shown && OfferIndexInListIsValid(at)) SetCurrentOfferIndex(at);
  RequestOffersAssets();
}

bool PopupCyclicTable::IsOfferInFocus(Offer& offer, std::function<void()> callback) {
  // Read before the branch below overwrites lastCurrentOffer; a call for the offer already
  // remembered ends with none remembered. The callback is not run here: its presence alone decides
  // whether the offer is acted on.
  const bool wasLast = lastCurrentOffer == &offer;
  if (!callback) return false;
  if (&offer == CurrentOffer) {
    lastCurrentOffer = &offer;
    OnOfferDeactivated(offer);
  }
  if (wasLast) lastCurrentOffer = nullptr;
  return false;
}

bool PopupCyclicTable::ShowOffer(Offer& offer) {
  const int32_t at = GetOfferIndexInList(offer.Config().offerId);
  // An unlisted offer is refused before anything changes, so the present wait and the current
  // offer carry on.
  if (at < 0) return false;
  StopWait();
  PromotionComponent::ShowOffer(offer);
  SetCurrentOfferIndex(at);
  RequestOffersAssets();
  return true;
}

void PopupCyclicTable::CloseDisplay() {
  lastCurrentOffer = nullptr;
  // The table is removed even when no offer is showing; the steps after the next check apply only
  // to a visible display.
  if (IPromotionCyclicTableComponentManager* manager = PromotionComponentManager()) manager->RemoveTable();
  if (CurrentOffer == nullptr || !IsShowingDisplay()) return;
  // Must precede the index reset, which leaves no current offer to mark.
  MarkCurrentOfferAsShown();
  StopWait();
  SetCurrentOfferIndex(INT32_MIN);
  currentDisplayObject.reset();
}

void PopupCyclicTable::Refresh() {
  if (!hasOfferInQueue || IsShowingDisplay() || CurrentOffer == nullptr || !CanShow()) return;
  // Only the current layout is requested again. The queue mark is left for AddDisplayToScene to
  // clear, so a failed retry can be repeated at the next Refresh.
  if (OfferIndexInListIsValid(currentOfferIndex)) RequestLayout(static_cast<size_t>(currentOfferIndex));
}

}  // namespace Quillon::PromoSystem
