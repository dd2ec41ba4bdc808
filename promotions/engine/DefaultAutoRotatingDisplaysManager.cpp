/*
 * Shows one view at a time and runs its entrance and exit through the view's own animator.
 * ShowDisplay asks the layout delegate, then EnterDisplayAnimation attaches the view and remembers
 * it together with its animator; RemoveDisplay works on that remembered pair. An ordinary removal
 * runs ExitDisplayAnimation over several frames, while a forced one hides the view at once and
 * closes the component's display. HasExitAnimationEnded keeps a second ordinary exit from starting
 * while one is running.
 */
#include "promotions/engine/DefaultAutoRotatingDisplaysManager.h"

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "promotions/PromoManager.h"
#include "promotions/engine/AutoRotatingDisplaysComponent.h"
#include "promotions/engine/PromoDelegates.h"
#include "promotions/engine/RectLayoutExtensions.h"

namespace Quillon::PromoSystem {

ENGINE_REGISTER_TYPE(DefaultAutoRotatingDisplaysManager, engine::Behaviour);

void DefaultAutoRotatingDisplaysManager::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("displayPlaceholderTransform", displayPlaceholderTransform);
}

void DefaultAutoRotatingDisplaysManager::Awake() { FindComponent(); }

// The component may place its first view while its object is being enabled,
// before this manager's own Awake.
void DefaultAutoRotatingDisplaysManager::FindComponent() {
  if (!component) component = GetComponent<AutoRotatingDisplaysComponent>();
}

bool DefaultAutoRotatingDisplaysManager::ShowDisplay(const std::any& holder) {
  FindComponent();
  PromoManager* promo = PromoManager::Instance();
  ILayoutDelegate* layout = promo != nullptr ? promo->LayoutDelegate() : nullptr;
  // With no promo manager or no layout delegate there is nobody to object, and the view is shown.
  // A refusal returns before the view is touched.
  if (layout != nullptr && !layout->CanShowPromotionDisplayForComponent(component.get())) return false;
  EnterDisplayAnimation(PromotionComponent::ViewObject(holder));
  return true;
}

void DefaultAutoRotatingDisplaysManager::EnterDisplayAnimation(engine::GameObject* holder) {
  if (holder == nullptr) return;
  // Parenting comes first, so that the stretch below works against the placeholder and not the
  // view's former parent.
  holder->transform()->SetParent(displayPlaceholderTransform.get(), false);
  holder->SetActive(true);
  if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(holder->transform())) RectLayoutExtensions::Stretch(*rect);
  displayHolder = holder;
  engine::Animator* animator = holder->GetComponent<engine::Animator>();
  if (animator != nullptr)
    animator->SetTrigger(EntranceTrigger);
  else
    engine::Debug::LogError("Instantiate object animator is null");
  displayHolderAnimator = animator;
}

void DefaultAutoRotatingDisplaysManager::RemoveDisplay(bool forceExit) {
  FindComponent();
  if (!displayHolderAnimator) return;
  if (forceExit) {
    displayHolderAnimator->SetEnabled(false);
    if (displayHolder) displayHolder->SetActive(false);
    // Cleared before CloseDisplay: if that call leads back into RemoveDisplay, the check at the
    // top returns at once.
    displayHolderAnimator = nullptr;
    HasExitAnimationEnded = true;
    if (component) component->CloseDisplay();
    return;
  }
  // An exit under way is left to finish.
  if (HasExitAnimationEnded) StartRoutine(ExitDisplayAnimation());
}

engine::Routine DefaultAutoRotatingDisplaysManager::ExitDisplayAnimation() {
  HasExitAnimationEnded = false;
  // The routine keeps its own pair, because the fields may point to a newer view by the time the
  // wait ends.
  engine::Ref<engine::Animator> animator = displayHolderAnimator;
  engine::Ref<engine::GameObject> holder = displayHolder;
  if (animator) {
    if (holder) {
      auto* group = holder->GetComponent<engine::ui::CanvasGroup>();
      if (group == nullptr) group = holder->AddComponent<engine::ui::CanvasGroup>();
      // From here on the leaving view takes no clicks or touches while its exit plays.
      group->SetBlocksRaycasts(false);
    }
    animator->SetTrigger(ExitTrigger);
    // A view destroyed meanwhile has nothing left to wait for.
    while (animator && !animator->GetBool(ExitEnded)) co_await engine::NextFrame{};
    if (holder) holder->SetActive(false);
    // A forced exit meanwhile may have moved on to another view.
    if (displayHolderAnimator.get() == animator.get()) displayHolderAnimator = nullptr;
  }
  HasExitAnimationEnded = true;
}

void DefaultAutoRotatingDisplaysManager::OnExitButtonPress() {
  FindComponent();
  if (!component) return;
  // The component hears of the press first, while the view is still up; the exit starts after
  // that.
  component->OnBackButtonPress();
  RemoveDisplay(false);
}

}  // namespace Quillon::PromoSystem
