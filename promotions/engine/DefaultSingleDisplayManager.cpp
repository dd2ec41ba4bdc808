/*
 * Puts one view at a time under the placeholder, adds an exit button to it and keeps its holder
 * until removal. The active layout delegate can refuse a view and is told when one is shown or
 * closed. A press on the button runs back through the manager to the component, which closes the
 * display.
 */
#include "promotions/engine/DefaultSingleDisplayManager.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "promotions/PromoManager.h"
#include "promotions/engine/ExitButton.h"
#include "promotions/engine/PromoDelegates.h"
#include "promotions/engine/SingleDisplayComponent.h"

namespace Quillon::PromoSystem {

ENGINE_REGISTER_TYPE(DefaultSingleDisplayManager, engine::Behaviour);

void DefaultSingleDisplayManager::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("displayPlaceholderTransform", displayPlaceholderTransform);
  v.Field("component", component);
}

engine::GameObject* DefaultSingleDisplayManager::GetExitButton() {
  if (!component) return nullptr;
  engine::Ref<DefaultSingleDisplayManager> self(this);
  // The handler holds a Ref and tests it on each press instead of relying on a bare this.
  return MakeExitButton(component->exitButtonTemplate, [self] {
    if (self) self->OnExitButtonPress();
  });
}

bool DefaultSingleDisplayManager::ShowDisplay(const std::any& holder) {
  ILayoutDelegate* layout = PromoManager::ActiveLayout();
  if (layout != nullptr && !layout->CanShowPromotionDisplayForComponent(component.get())) return false;
  engine::GameObject* view = PromotionComponent::ViewObject(holder);
  if (view == nullptr) return false;
  // Made only after both refusals, so a view that is turned down leaves no stray button behind.
  engine::GameObject* exitButton = GetExitButton();
  displayHolder = holder;
  view->transform()->SetParent(displayPlaceholderTransform.get(), false);
  view->SetActive(true);
  if (exitButton != nullptr) {
    exitButton->transform()->SetParent(view->transform(), true);
    // The button sits half the view's size from its origin: an 800 by 600 view gives (400, 300).
    // Without a RectTransform the size counts as zero and the button stays at the origin.
    const auto* rect = dynamic_cast<engine::ui::RectTransform*>(view->transform());
    const engine::Vector2 size = rect != nullptr ? rect->rect().size() : engine::Vector2::zero();
    exitButton->transform()->SetLocalPosition({size.x / 2.0f, size.y / 2.0f, 0.0f});
    exitButton->transform()->SetLocalScale({1.0f, 1.0f, 0.0f});
  }
  if (layout != nullptr) layout->ComponentWillShowDisplay(component.get());
  return true;
}

// The flag is ignored. The view is detached, not destroyed, and the holder is emptied last so that
// the same view is not removed twice.
void DefaultSingleDisplayManager::RemoveDisplay(bool) {
  engine::GameObject* view = PromotionComponent::ViewObject(displayHolder);
  if (view == nullptr) return;
  if (ILayoutDelegate* layout = PromoManager::ActiveLayout()) layout->ComponentClosedDisplay(component.get());
  view->transform()->SetParent(nullptr, true);
  displayHolder.reset();
}

void DefaultSingleDisplayManager::OnExitButtonPress() {
  if (!component) return;
  component->OnBackButtonPress();
  component->CloseDisplay();
}

}  // namespace Quillon::PromoSystem
