/*
 * Keeps one stack of popup objects, legacy and dynamic alike, with the front one at the back of
 * the vector. Pushing, enqueuing and popping change the order, and ShowTop brings up whatever is
 * then in front, by the page manager for a legacy popup and by its own Show for a dynamic one.
 * When onGoToPage is raised, the stacked popups are swept away.
 */
#include "ui/shell/UIMediator.h"

#include <algorithm>

#include "engine/TypeRegistry.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIDynamicPage.h"
#include "ui/shell/UIDynamicPopup.h"
#include "ui/shell/UIPopup.h"

void UIMediator::Awake() {
  showPageToken = onGoToPage.Subscribe([this](bool fromDynamic) { OnShowPage(fromDynamic); });
}

// The callback captures this, so it must be unsubscribed before the object goes.
void UIMediator::OnDestroy() { onGoToPage.Unsubscribe(showPageToken); }

// Hides the old front only; the new popup is stacked but not shown here.
void UIMediator::PushPopup(engine::GameObject* popup) {
  if (popup == nullptr) return;
  if (!popupsStack.empty()) {
    if (engine::GameObject* top = popupsStack.back().get()) top->SetActive(false);
  }
  popupsStack.emplace_back(popup);
}

void UIMediator::EnqueuePopup(engine::GameObject* popup) {
  if (popup != nullptr) popupsStack.insert(popupsStack.begin(), engine::Ref<engine::GameObject>(popup));
}

void UIMediator::ShowTop() {
  if (hidingAll || popupsStack.empty()) return;
  engine::GameObject* top = popupsStack.back().get();
  if (top == nullptr) return;
  if (auto* legacy = top->GetComponent<UIPopup>()) {
    // Through the page manager: an enqueued popup takes its pause when first shown.
    if (UIManager* manager = UIManager::Instance()) {
      manager->ShowStackedPopup(legacy);
    } else {
      top->SetActive(true);
    }
  } else if (auto* dynamic = top->GetComponent<UIDynamic::UIDynamicPopup>()) {
    dynamic->Show();
  }
}

void UIMediator::PopPopup() {
  if (hidingAll || popupsStack.empty()) return;
  popupsStack.pop_back();
  ShowTop();
}

void UIMediator::PopPopup(engine::GameObject* popup) {
  if (hidingAll || popupsStack.empty()) return;
  // Only the popup's own entry leaves; what is above it stays in front.
  if (popupsStack.back().get() == popup) {
    PopPopup();
    return;
  }
  RemoveFromStack(popup);
}

// Removes the topmost matching entry and shows nothing; RemoveAndShowFront adds the showing.
bool UIMediator::RemoveFromStack(engine::GameObject* popup) {
  for (auto it = popupsStack.rbegin(); it != popupsStack.rend(); ++it) {
    if (it->get() == popup) {
      popupsStack.erase(std::next(it).base());
      return true;
    }
  }
  return false;
}

bool UIMediator::RemoveAndShowFront(engine::GameObject* popup) {
  // Taken before the removal, after which this can no longer be told.
  const bool wasFront = !popupsStack.empty() && popupsStack.back().get() == popup;
  if (!RemoveFromStack(popup)) return false;
  if (wasFront) ShowTop();
  return true;
}

UIPopup* UIMediator::FrontPopup() const {
  if (popupsStack.empty() || !popupsStack.back()) return nullptr;
  return popupsStack.back()->GetComponent<UIPopup>();
}

// A destroyed front popup counts as neither kind: this gives false and FrontPopup null.
bool UIMediator::FrontPopupIsDynamic() const {
  return !popupsStack.empty() && popupsStack.back() && popupsStack.back()->GetComponent<UIPopup>() == nullptr;
}

// hidingAll makes PopPopup and ShowTop return at once, so hiding one popup cannot uncover the next
// or pop a further entry while the loop runs.
void UIMediator::HideAllPopup() {
  hidingAll = true;
  while (!popupsStack.empty()) {
    engine::Ref<engine::GameObject> top = popupsStack.back();
    popupsStack.pop_back();
    if (!top) continue;
    if (auto* dynamic = top->GetComponent<UIDynamic::UIDynamicPopup>()) {
      if (UIDynamic::UIDynamicManager* manager = UIDynamic::UIDynamicManager::Instance()) {
        manager->HideImmediately(dynamic);
      }
    } else if (UIManager* manager = UIManager::Instance()) {
      // This pops the manager's own front popup, not top itself, so both stacks must hold the
      // legacy popups in the same order.
      manager->PopPopup();
    }
  }
  hidingAll = false;
}

std::string UIMediator::GetActivePageName() const {
  UIDynamic::UIDynamicManager* manager = UIDynamic::UIDynamicManager::Instance();
  if (manager == nullptr || !manager->activePage) return {};
  return manager->activePage->name();
}

void UIMediator::OnShowPage(bool /*fromDynamic*/) {
  if (!popupsStack.empty()) HideAllPopup();
}

// Destroyed popups stay in as null, so positions match the stack.
std::vector<engine::GameObject*> UIMediator::Entries() const {
  std::vector<engine::GameObject*> out;
  for (const auto& entry : popupsStack) out.push_back(entry.get());
  return out;
}

ENGINE_REGISTER_TYPE(UIMediator, engine::Component);
