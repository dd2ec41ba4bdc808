#pragma once
// The one popup stack shared by the named popups of the page manager and the
// dynamic popups, so that only the topmost popup of either kind is visible,
// and the notice through which named and dynamic pages take over from each
// other. An entry is a named popup when its object carries a UIPopup.

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class UIPopup;

class UIMediator : public engine::MonoBehaviour {
 public:
  // true when a dynamic page is shown, false when the page manager changes
  // page while no named page is active.
  engine::Event<bool> onGoToPage;

  // Covers the current top (deactivated); the caller shows the new object.
  void PushPopup(engine::GameObject* popup);
  // Takes the top off and re-shows the new top. Nothing while HideAllPopup runs.
  void PopPopup();
  // Takes `popup`'s own entry off: re-shows the one below only when that entry
  // was on top. Nothing while HideAllPopup runs.
  void PopPopup(engine::GameObject* popup);
  // Puts `popup` below every other entry; nothing is covered or shown.
  void EnqueuePopup(engine::GameObject* popup);
  // Nothing is re-shown; false when the object was not in the stack.
  bool RemoveFromStack(engine::GameObject* popup);
  // Takes `popup`'s topmost entry off wherever it stands (also during
  // HideAllPopup) and, when it was in front, re-shows the new front.
  bool RemoveAndShowFront(engine::GameObject* popup);
  // None when empty or when the top is a dynamic popup.
  UIPopup* FrontPopup() const;
  bool FrontPopupIsDynamic() const;
  void HideAllPopup();
  // The active dynamic page's object name, or empty.
  std::string GetActivePageName() const;
  void OnShowPage(bool fromDynamic);

  bool IsEmpty() const { return popupsStack.empty(); }
  // Bottom first.
  std::vector<engine::GameObject*> Entries() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowTop();

  std::vector<engine::Ref<engine::GameObject>> popupsStack;
  bool hidingAll = false;
  engine::EventToken showPageToken = 0;
};
