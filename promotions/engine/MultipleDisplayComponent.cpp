/*
 * Walks through all offers on enabling and requests a view for each, then places every view that
 * arrives through the manager. Requests go out by position in DisplaysToShow, and arrivals are
 * matched to the current offer by id. The manager asks the layout delegate before parenting a view
 * and reports back whether it was shown.
 */
#include "promotions/engine/MultipleDisplayComponent.h"

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "promotions/PromoManager.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PromoDelegates.h"

namespace Quillon::PromoSystem {

ENGINE_REGISTER_TYPE(MultipleDisplayComponent, engine::Behaviour);
ENGINE_REGISTER_TYPE(MultipleDisplayComponentManager, engine::Behaviour);

namespace {

ILayoutDelegate* Layout() {
  PromoManager* manager = PromoManager::Instance();
  return manager != nullptr ? manager->LayoutDelegate() : nullptr;
}

}  // namespace

void MultipleDisplayComponent::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  DisplayFields(v);
}

void MultipleDisplayComponent::OnEnable() { Enable(GetComponent<IPromotionComponentManager>()); }

void MultipleDisplayComponent::OnDisable() { Disable(); }

void MultipleDisplayComponent::Enable(IPromotionComponentManager* manager) {
  displayGenerationType = DisplayGenerationType::Auto;
  PromotionComponent::Enable(manager);
  // The count is read once, so changes to the list during the loop do not alter the number of
  // steps.
  const size_t count = OffersOfType.size();
  for (size_t i = 0; i < count; ++i) GetNextOffer();
}

void MultipleDisplayComponent::GetNextOffer() {
  // Starts at 0 when there is no current offer, otherwise moves one on: three steps from nothing
  // ask for positions 0, 1 and 2, as long as each selects an offer.
  SetCurrentOfferIndex(CurrentOffer != nullptr ? currentOfferIndex + 1 : 0);
  // The index must fit both the offers and DisplaysToShow, as it is used below to address an
  // element of the latter.
  if (CurrentOffer != nullptr && OfferIndexInListIsValid(currentOfferIndex) &&
      currentOfferIndex < static_cast<int32_t>(DisplaysToShow.size()))
    RequestObjectFromPromotionDisplay(&DisplaysToShow[static_cast<size_t>(currentOfferIndex)]);
}

void MultipleDisplayComponent::ReceivedObject(std::any view, const std::string& offerId) {
  // A view that arrives after the position moved on is not this one's.
  if (CurrentOffer == nullptr || CurrentOffer->Config().offerId != offerId) return;
  std::any instance = InstantiateTemplate(view, *CurrentOffer);
  // Only a real view is remembered; an empty one still goes on to AddDisplayToScene, which logs
  // it.
  if (ViewObject(instance) != nullptr) offerIdToView[offerId] = instance;
  if (CanShow()) AddDisplayToScene(instance, offerId);
}

void MultipleDisplayComponent::AddDisplayToScene(const std::any& view, const std::string& offerId) {
  if (ViewObject(view) == nullptr) {
    engine::Debug::LogError("AddDisplayToScene > null gameObject");
    return;
  }
  if (!CanShow()) {
    // Not shown now, but marked as waiting.
    hasOfferInQueue = true;
    return;
  }
  IPromotionComponentManager* manager = Manager();
  // The manager receives the framed view, while the base class gets the bare one, and only after
  // the manager has accepted.
  if (manager == nullptr || !manager->ShowDisplay(AddFrame(view))) return;
  PromotionComponent::AddDisplayToScene(view, offerId);
}

void MultipleDisplayComponentManager::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("displayPlaceholderTransform", displayPlaceholderTransform);
  v.Field("component", component);
}

bool MultipleDisplayComponentManager::ShowDisplay(const std::any& holder) {
  ILayoutDelegate* layout = Layout();
  if (layout != nullptr && !layout->CanShowPromotionDisplayForComponent(component.get())) return false;
  engine::GameObject* view = PromotionComponent::ViewObject(holder);
  if (view == nullptr) return false;
  // Set after both refusals, so a rejected view does not replace the one recorded before.
  displayHolder = holder;
  view->transform()->SetParent(displayPlaceholderTransform.get(), false);
  // Instances are made inactive; left so, the side-by-side views would never be seen.
  view->SetActive(true);
  if (layout != nullptr) layout->ComponentWillShowDisplay(component.get());
  return true;
}

void MultipleDisplayComponentManager::RemoveDisplay(bool) {
  engine::GameObject* view = PromotionComponent::ViewObject(displayHolder);
  if (view == nullptr) return;
  // The layout delegate is told while the view is still in place, before it is detached.
  if (ILayoutDelegate* layout = Layout()) layout->ComponentClosedDisplay(component.get());
  view->transform()->SetParent(nullptr, true);
  displayHolder.reset();
}

void MultipleDisplayComponentManager::OnExitButtonPress() {
  if (!component) return;
  component->OnBackButtonPress();
  // The qualified name bypasses virtual dispatch, so no override in a derived class runs here.
  component->PromotionComponent::CloseDisplay();
}

}  // namespace Quillon::PromoSystem
