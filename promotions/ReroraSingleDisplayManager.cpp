/*
 * Carries a single display component's offer into the shared popup and back out, asking the layout
 * delegate before showing and informing it afterwards. The popup's close callback leads to
 * OnBackButtonPress, which hands the step to the component and closes its display. Separately,
 * Update polls the component for an offer still waiting and has it retried at a fixed interval.
 */
#include "promotions/ReroraSingleDisplayManager.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "promotions/PromoManager.h"
#include "promotions/engine/PromoDelegates.h"
#include "promotions/engine/SingleDisplayComponent.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"

namespace Quillon::PromoSystem {

ENGINE_REGISTER_TYPE(ReroraSingleDisplayManager, engine::Behaviour);

namespace {

ILayoutDelegate* Layout() {
  PromoManager* manager = PromoManager::Instance();
  return manager != nullptr ? manager->LayoutDelegate() : nullptr;
}

}  // namespace

void ReroraSingleDisplayManager::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("displayComponent", displayComponent);
}

bool ReroraSingleDisplayManager::ShowDisplay(const std::any& holder) {
  if (UIManager::Instance() == nullptr) return false;
  ILayoutDelegate* layout = Layout();
  if (layout != nullptr && !layout->CanShowPromotionDisplayForComponent(displayComponent.get())) return false;
  // The popup keeps this callback, so it holds a Ref and checks it in case the manager has gone by
  // the time of the press.
  engine::Ref<ReroraSingleDisplayManager> self(this);
  UIRoot::ShowPromoPopupPanel(PromotionComponent::ViewObject(holder), [self] {
    if (self) self->OnBackButtonPress();
  });
  if (layout != nullptr) layout->ComponentWillShowDisplay(displayComponent.get());
  return true;
}

void ReroraSingleDisplayManager::RemoveDisplay(bool) {
  if (ILayoutDelegate* layout = Layout()) layout->ComponentClosedDisplay(displayComponent.get());
  // The shared panel may already be down when the removal arrives, hence the check.
  if (UIRoot::IsPromoPopupPanelVisible()) UIRoot::RemovePromoPopupPanel();
}

void ReroraSingleDisplayManager::OnBackButtonPress() {
  if (!displayComponent) return;
  // The component handles the back step while its display is still open; closing comes second.
  displayComponent->OnBackButtonPress();
  displayComponent->CloseDisplay();
}

void ReroraSingleDisplayManager::Update() {
  if (!displayComponent || !displayComponent->HasOfferWaiting()) {
    // Restarting the count here gives a newly waiting offer a full interval before its first
    // retry.
    sinceRetryLook_ = 0.0f;
    return;
  }
  // Unscaled time keeps the retries going while game time is slowed or stopped. With frames of 0.4
  // s the sum runs 0.4, 0.8, 1.2, so the third frame retries and the count restarts from zero.
  sinceRetryLook_ += engine::Time::unscaledDeltaTime();
  if (sinceRetryLook_ < kRetryIntervalSeconds) return;
  sinceRetryLook_ = 0.0f;
  displayComponent->RetryQueuedOffer();
}

}  // namespace Quillon::PromoSystem
