/*
 * Shows a page by switching on its object and canvas, and raises the exit event inside Hide, with
 * no animation to wait for.
 */
#include "ui/shell/UIDynamicPage.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace UIDynamic {

void UIDynamicPage::Show() {
  UIElement::Show();
  gameObject()->SetActive(true);
  if (canvas) canvas->SetEnabled(true);
}

void UIDynamicPage::Hide(bool animate) {
  UIElement::Hide(animate);
  RaiseExitEnded();
}

}  // namespace UIDynamic

ENGINE_REGISTER_TYPE(UIDynamic::UIDynamicPage, UIDynamic::UIElement);
