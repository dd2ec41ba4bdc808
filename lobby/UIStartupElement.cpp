/*
 * Holds the gate shared by the start-up offers: it opens only when the main page is in front with
 * nothing over it or on its way. The gate remembers nothing between calls, so it can be asked
 * again at each tick.
 */
#include "lobby/UIStartupElement.h"

#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "engine/TypeRegistry.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIFader.h"
#include "ui/shell/UIManager.h"

bool UIStartupElement::EvaluateShow() {
  if (UIFader::IsActive()) return false;
  // A missing manager has no popup to wait for, so it does not close the gate.
  if (UIManager* pages = UIManager::Instance(); pages != nullptr && pages->FrontPopup() != nullptr) return false;
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
      dynamic != nullptr && dynamic->PopupOrPanelOnTop()) {
    return false;
  }
  if (!UIRoot::InputsEnabled() || UIRoot::IsPanelActive()) return false;
  if (UIManager::ActivePageName() != "MainPage") return false;
  if (GameManager::luckyShotPopupOpening || GameManager::freeSpinPopupOpening) return false;
  return !GameManager::Services().LeaderboardFlowRunning();
}

ENGINE_REGISTER_TYPE(UIStartupElement, engine::MonoBehaviour);
