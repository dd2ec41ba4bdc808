/*
 * Takes the offers registered for its display type, asks for the view of the current one and
 * passes the finished instance to its manager. A request goes out from GetNextOffer, ShowOffer or
 * Refresh; the answer arrives in ReceivedObject, which instantiates and caches it, and
 * AddDisplayToScene then offers it to the manager. OffersOfType and DisplaysToShow are parallel
 * lists, so code that removes an entry must remove the same position from both and keep
 * currentOfferIndex in step.
 */
#include "promotions/PomDisplayComponent.h"

#include <climits>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "promotions/PromoManager.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PromoDelegates.h"

namespace Quillon::PromoSystem {

ENGINE_REGISTER_TYPE(PomDisplayComponent, engine::Behaviour);

namespace {

ILayoutDelegate* Layout() {
  PromoManager* manager = PromoManager::Instance();
  return manager != nullptr ? manager->LayoutDelegate() : nullptr;
}

}  // namespace

void PomDisplayComponent::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  DisplayFields(v);
}

void PomDisplayComponent::OnEnable() { Enable(GetComponent<IPromotionComponentManager>()); }

void PomDisplayComponent::OnDisable() { Disable(); }

void PomDisplayComponent::Enable(IPromotionComponentManager* manager) {
  // Set before the base Enable, so that whatever runs from there already finds the type in place.
  displayGenerationType = DisplayGenerationType::Auto;
  PromotionComponent::Enable(manager);
}

// The component leaves the engine first, and the disabling flag stays up while the display closes
// and the views are destroyed, so code called from either step can tell a shutdown from an
// ordinary close.
void PomDisplayComponent::Disable() {
  UnregisterFromEngine();
  disabling = true;
  CloseDisplay();
  DestroyViews();
  disabling = false;
}

// An automatic display or an empty list refuses outright. A missing layout delegate counts as
// consent, so the delegate can only veto.
bool PomDisplayComponent::CanShow() const {
  if (IsCurrentDisplayAuto) return false;
  if (!HasDisplaysToShow()) return false;
  ILayoutDelegate* layout = Layout();
  return layout == nullptr || layout->CanShowPromotionDisplayForComponent(const_cast<PomDisplayComponent*>(this));
}

bool PomDisplayComponent::OfferMeetsRequirementsToShow(Offer& offer) { return offer.GetDisplay(displayType) != nullptr; }

void PomDisplayComponent::OnRegister(const std::vector<Offer*>& offers) {
  numberOfDisplays = -1;
  PromotionComponent::OnRegister(offers);
  GetNextOffer();
}

// Drops the current offer if its display has been shown, then starts again from the front. With
// offers A, B, C and B current and shown, B leaves both lists, the index becomes 0 and A is
// requested.
void PomDisplayComponent::GetNextOffer() {
  if (CurrentOffer != nullptr) {
    const PromotionDisplay* display = CurrentOffer->GetDisplay(displayType);
    if (display != nullptr && display->shown && OfferIndexInListIsValid(currentOfferIndex)) {
      const auto cached = offerIdToView.find(CurrentOffer->Config().offerId);
      if (cached != offerIdToView.end()) {
        engine::GameObject* view = ViewObject(cached->second);
        // The object now on display is spared here; only its cache entry goes, and closing the
        // display deals with the object itself.
        if (view != nullptr && view != ViewObject(currentDisplayObject)) engine::Destroy(view);
        offerIdToView.erase(cached);
      }
      OffersOfType.erase(OffersOfType.begin() + currentOfferIndex);
      if (currentOfferIndex < static_cast<int32_t>(DisplaysToShow.size()))
        DisplaysToShow.erase(DisplaysToShow.begin() + currentOfferIndex);
    }
  }
  if (OffersOfType.empty() || DisplaysToShow.empty()) {
    // INT32_MIN is the index for no current offer.
    SetCurrentOfferIndex(INT32_MIN);
    return;
  }
  SetCurrentOfferIndex(0);
  RequestObjectFromPromotionDisplay(&DisplaysToShow.front());
}

// A listed offer becomes current where it stands, and an unlisted one with a fitting display is
// appended to both lists first. The result is true even when the offer has no such display and
// nothing is requested.
bool PomDisplayComponent::ShowOffer(Offer& offer) {
  PromotionComponent::ShowOffer(offer);
  const int32_t at = GetOfferIndexInList(offer.Config().offerId);
  if (at >= 0) {
    SetCurrentOfferIndex(at);
  } else if (const PromotionDisplay* display = offer.GetDisplay(displayType)) {
    OffersOfType.push_back(&offer);
    DisplaysToShow.push_back(*display);
    SetCurrentOfferIndex(static_cast<int32_t>(OffersOfType.size()) - 1);
  } else {
    return true;
  }
  if (OfferIndexInListIsValid(currentOfferIndex) && static_cast<size_t>(currentOfferIndex) < DisplaysToShow.size())
    RequestObjectFromPromotionDisplay(&DisplaysToShow[static_cast<size_t>(currentOfferIndex)]);
  return true;
}

void PomDisplayComponent::Refresh() {
  if (!hasOfferInQueue || IsShowingDisplay() || CurrentOffer == nullptr || !CanShow()) return;
  // Lowered before the request, so that if the answer comes within the call and queues the offer
  // again, that new mark survives.
  hasOfferInQueue = false;
  if (OfferIndexInListIsValid(currentOfferIndex) && static_cast<size_t>(currentOfferIndex) < DisplaysToShow.size())
    RequestObjectFromPromotionDisplay(&DisplaysToShow[static_cast<size_t>(currentOfferIndex)]);
}

void PomDisplayComponent::ReceivedObject(std::any view, const std::string& offerId) {
  // The current offer may have changed while the view was loading; an answer for another offer is
  // dropped before anything is instantiated.
  if (CurrentOffer == nullptr || CurrentOffer->Config().offerId != offerId) return;
  std::any instance = InstantiateTemplate(view, *CurrentOffer);
  if (ViewObject(instance) == nullptr) {
    engine::Debug::LogError("PomDisplayComponent: the view of '" + offerId + "' did not load");
    return;
  }
  offerIdToView[offerId] = instance;
  if (CanShow()) AddDisplayToScene(instance, offerId);
}

void PomDisplayComponent::AddDisplayToScene(const std::any& view, const std::string& offerId) {
  if (IsShowingDisplay()) return;
  if (ViewObject(view) == nullptr) {
    engine::Debug::LogError("PomDisplayComponent: no view for '" + offerId + "'");
    return;
  }
  if (!CanShow()) {
    hasOfferInQueue = true;
    return;
  }
  IPromotionComponentManager* manager = Manager();
  if (manager == nullptr) return;
  std::any holder = AddFrame(view);
  // The holder is recorded only once the manager has accepted it, so a refusal leaves the
  // component not showing anything.
  if (!manager->ShowDisplay(holder)) return;
  currentDisplayObject = holder;
  PromotionComponent::AddDisplayToScene(view, offerId);
}

void PomDisplayComponent::CloseDisplay() {
  // The callback and the manager below can lead back here; the flag turns such a nested call into
  // a no-op.
  if (isClosingDisplay) return;
  isClosingDisplay = true;
  if (OnCloseDisplayCallback) OnCloseDisplayCallback();
  if (IPromotionComponentManager* manager = Manager()) manager->RemoveDisplay(false);
  IsCurrentDisplayAuto = ShowsAutoDisplays();
  PromotionComponent::CloseDisplay();
  currentDisplayObject.reset();
  isClosingDisplay = false;
}

void PomDisplayComponent::OnOfferDeactivated(Offer& offer) {
  if (&offer == CurrentOffer) {
    CloseDisplay();
    return;
  }
  // An ended offer that was not current must not stay in the lists.
  const int32_t at = GetOfferIndexInList(offer.Config().offerId);
  if (at < 0) return;
  OffersOfType.erase(OffersOfType.begin() + at);
  if (at < static_cast<int32_t>(DisplaysToShow.size())) DisplaysToShow.erase(DisplaysToShow.begin() + at);
  // The same offer stays current, only its position moves: with index 2 and the entry at 0
  // removed, it becomes 1. An entry removed behind the current one changes nothing.
  if (currentOfferIndex > at) --currentOfferIndex;
}

}  // namespace Quillon::PromoSystem
