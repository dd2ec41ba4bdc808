/*
 * Keeps the list of lobby-button offers, asks the delivery delegate for each one's layout, and
 * passes the resulting view to the component manager. Registration, readiness and deactivation
 * change the list and the current index; asset answers then come back through ReceivedObject and
 * AddDisplayToScene, at once or later. The offer ids kept beside the displays must stay in step
 * with them, because requests pair the two by position. View instances are cached by offer id and
 * reused while their object exists.
 */
#include "promotions/LobbyButtonDisplayComponent.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "promotions/PromoManager.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PromoDelegates.h"

ENGINE_REGISTER_TYPE(LobbyButtonDisplayComponent, engine::Behaviour);

using Quillon::PromoSystem::DisplayGenerationType;
using Quillon::PromoSystem::IPromotionComponentManager;
using Quillon::PromoSystem::PromoManager;

// Registers the reset hook once, on first use, so the static reference does not keep pointing at
// an object from before an engine reset.
engine::Ref<LobbyButtonDisplayComponent>& LobbyButtonDisplayComponent::Lobby() {
  static engine::Ref<LobbyButtonDisplayComponent> lobby;
  static const bool registered = (engine::OnEngineReset([] { lobby = {}; }), true);
  (void)registered;
  return lobby;
}

void LobbyButtonDisplayComponent::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  DisplayFields(v);
}

void LobbyButtonDisplayComponent::OnEnable() {
  // Set before Enable, so that whatever enabling triggers already finds manual generation in
  // place.
  displayGenerationType = DisplayGenerationType::Manual;
  Enable(GetComponent<IPromotionComponentManager>());
}

void LobbyButtonDisplayComponent::OnDisable() {
  // The flag stays raised through both unregistering and closing, and drops only when the two are
  // done.
  disabling = true;
  UnregisterFromEngine();
  CloseDisplay();
  disabling = false;
}

// Requires a display of this component's type too. OnOfferIsReady relies on this when it
// dereferences the display without a check.
bool LobbyButtonDisplayComponent::OfferMeetsRequirementsToShow(Offer& offer) {
  return PromotionComponent::OfferMeetsRequirementsToShow(offer) && offer.GetDisplay(displayType) != nullptr;
}

void LobbyButtonDisplayComponent::OnRegister(const std::vector<Offer*>& offers) {
  numberOfDisplays = -1;
  PromotionComponent::OnRegister(offers);
  // Rebuilt after the base call, because it is derived from the offer list being registered. The
  // final GetNextOffer selects an offer and requests the assets.
  displayOfferIds_.clear();
  for (const Offer* offer : OffersOfType) displayOfferIds_.push_back(offer->Config().offerId);
  GetNextOffer();
}

void LobbyButtonDisplayComponent::OnOfferIsReady(Offer& offer, const std::vector<Offer*>& offers) {
  if (!OfferMeetsRequirementsToShow(offer)) return;
  OffersOfType = offers;
  const std::string& id = offer.Config().offerId;
  // An offer can become ready repeatedly; its display is added only the first time, so the
  // displays hold no duplicate.
  if (std::find(displayOfferIds_.begin(), displayOfferIds_.end(), id) == displayOfferIds_.end()) {
    DisplaysToShow.push_back(*offer.GetDisplay(displayType));
    displayOfferIds_.push_back(id);
  }
  SetCurrentOfferIndex(GetOfferIndexInList(id));
  RequestOffersAssets();
}

// Removes the offer, its display and its cached view, then repairs the current index. What happens
// to the index depends on whether the removed offer was the current one.
void LobbyButtonDisplayComponent::OnOfferDeactivated(Offer& offer) {
  if (OffersOfType.empty()) return;
  const std::string id = offer.Config().offerId;
  const int32_t index = GetOfferIndexInList(id);
  if (index >= 0) {
    // Determined before the erase, while the index still refers to the same offer.
    const bool current = &offer == CurrentOffer;
    OffersOfType.erase(OffersOfType.begin() + index);
    const auto display = std::find(displayOfferIds_.begin(), displayOfferIds_.end(), id);
    if (display != displayOfferIds_.end()) {
      // Display and id are erased at the same position, which keeps the two lists paired.
      DisplaysToShow.erase(DisplaysToShow.begin() + (display - displayOfferIds_.begin()));
      displayOfferIds_.erase(display);
    }
    if (!current) {
      // Later offers move down one place: with index 1 removed and 2 current, the current offer is
      // now at 1.
      if (currentOfferIndex >= index) SetCurrentOfferIndex(currentOfferIndex - 1);
    } else if (OffersOfType.empty()) {
      currentDisplayObject.reset();
      SetCurrentOfferIndex(INT32_MIN);
    } else {
      // The offer that moved into the gap becomes current. If the last of three was removed, index
      // 2 is clamped to 1.
      SetCurrentOfferIndex(std::min<int32_t>(index, GetNumOffers() - 1));
    }
  }
  offerIdToView.erase(id);
}

// An offer that is not in the list gives false before any state changes.
bool LobbyButtonDisplayComponent::ShowOffer(Offer& offer) {
  const int32_t index = GetOfferIndexInList(offer.Config().offerId);
  if (!OfferIndexInListIsValid(index)) return false;
  PromotionComponent::ShowOffer(offer);
  SetCurrentOfferIndex(index);
  RequestOffersAssets();
  return true;
}

void LobbyButtonDisplayComponent::Refresh() {
  // Requests a view only when an offer is queued, none is on display and showing is allowed, so
  // repeated calls do not load again over a visible button.
  if (!hasOfferInQueue || IsShowingDisplay() || CurrentOffer == nullptr || !CanShow()) return;
  // The index is also checked against the displays, since they are a separate list from the
  // offers.
  if (OfferIndexInListIsValid(currentOfferIndex) && static_cast<size_t>(currentOfferIndex) < DisplaysToShow.size())
    RequestObjectFromPromotionDisplay(&DisplaysToShow[static_cast<size_t>(currentOfferIndex)]);
}

void LobbyButtonDisplayComponent::GetNextOffer() {
  if (CurrentOffer != nullptr) {
    // Marking comes first because it applies to the current offer, which the index change
    // replaces.
    MarkCurrentOfferAsShown();
    SetCurrentOfferIndex(currentOfferIndex + 1);
  } else if (!OffersOfType.empty()) {
    SetCurrentOfferIndex(currentOfferIndex + 1);
  } else {
    SetCurrentOfferIndex(INT32_MIN);
  }
  RequestOffersAssets();
}

void LobbyButtonDisplayComponent::RequestOffersAssets() {
  PromoManager* manager = PromoManager::Instance();
  Quillon::PromoSystem::PromoDeliveryDelegate* delivery = manager != nullptr ? manager->DeliveryDelegate() : nullptr;
  if (delivery == nullptr) return;
  // The answer may come at once and change the lists: work on copies.
  const std::vector<Quillon::PromoSystem::PromotionDisplay> displays = DisplaysToShow;
  const std::vector<std::string> ids = displayOfferIds_;
  for (size_t i = 0; i < displays.size() && i < ids.size(); ++i) {
    const Offer* offer = GetOffer(ids[i]);
    // An offer that has left the list, possibly through an earlier answer in this same loop, or
    // one without a layout name is skipped.
    if (offer == nullptr || displays[i].layoutName.empty()) continue;
    engine::Ref<LobbyButtonDisplayComponent> self(this);
    delivery->LoadLayoutForOffer(offer->Config().campaignId, ids[i], displays[i].layoutName,
                                 [self](std::any view, const std::string& offerId) {
                                   // A late answer for a component that is gone is dropped.
                                   if (LobbyButtonDisplayComponent* component = self.get())
                                     component->ReceivedObject(std::move(view), offerId);
                                 });
  }
}

void LobbyButtonDisplayComponent::ReceivedObject(std::any view, const std::string& offerId) {
  Offer* offer = GetOffer(offerId);
  // The offer may have been deactivated while its layout was loading; such an answer, or one
  // without a view, is dropped.
  if (offer == nullptr || !view.has_value()) return;
  // The side-badge columns copy the view; this instance is their template.
  const auto cached = offerIdToView.find(offerId);
  // A cached instance is reused only while its object still exists; otherwise a new one is made
  // from the delivered template.
  std::any instance = cached != offerIdToView.end() && ViewObject(cached->second) != nullptr
                          ? cached->second
                          : InstantiateTemplate(view, *offer);
  if (ViewObject(instance) == nullptr) return;
  offerIdToView[offerId] = instance;
  AddDisplayToScene(instance, offerId);
}

void LobbyButtonDisplayComponent::AddDisplayToScene(const std::any& view, const std::string& offerId) {
  if (GetOffer(offerId) == nullptr) return;
  // A view already handed over (the list registered again) is not shown twice.
  if (IsShowingDisplay() && ViewObject(currentDisplayObject) == ViewObject(view)) return;
  IPromotionComponentManager* manager = Manager();
  // If the manager is absent or refuses the view, the current display stays unchanged and the
  // instance remains cached for a later attempt.
  if (manager == nullptr || !manager->ShowDisplay(view)) return;
  currentDisplayObject = view;
  PromotionComponent::AddDisplayToScene(view, offerId);
}

void LobbyButtonDisplayComponent::CloseDisplay() {
  // Closing needs both a current offer and a view, so a second call does nothing and does not mark
  // an offer twice.
  if (CurrentOffer == nullptr || !currentDisplayObject.has_value()) return;
  MarkCurrentOfferAsShown();
  SetCurrentOfferIndex(INT32_MIN);
  // The view itself belongs to the side-badge columns.
  currentDisplayObject.reset();
}

LobbyButtonDisplayComponent::Offer* LobbyButtonDisplayComponent::GetOffer(const std::string& offerId) const {
  for (Offer* offer : OffersOfType)
    if (offer != nullptr && offer->Config().offerId == offerId) return offer;
  return nullptr;
}
