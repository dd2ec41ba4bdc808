/*
 * Ties the popup to the app's minor state: the state is named before the popup shows and emptied
 * before it hides, and both steps are skipped without a state manager.
 */
#include "clubs/pages/UIClubTypePopup.h"

#include <string>

#include "core/state/AppStateManager.h"
#include "engine/TypeRegistry.h"

void UIClubTypePopup::Show() {
  if (auto* states = StateManagement::AppStateManager::Get()) states->ChangeMinorState(std::string("Club Type Info Panel"));
  UIDynamic::UIDynamicPopup::Show();
}

void UIClubTypePopup::Hide(bool animate) {
  if (auto* states = StateManagement::AppStateManager::Get()) states->ChangeMinorState(std::string());
  UIDynamic::UIDynamicPopup::Hide(animate);
}

ENGINE_REGISTER_TYPE(UIClubTypePopup, UIDynamic::UIDynamicPopup);
