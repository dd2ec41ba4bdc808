#pragma once
// The page and popup manager: named pages (one active at a time), the named
// popups stacked above them, the page history and the notice that the page
// is about to change. Pages and popups are addressed by their object names.
// It lives in the interface scene; before that scene has loaded there is no
// page to go to.

#include <string>
#include <vector>

#include "core/Manager.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class TimeSource;
class UIPage;
class UIPopup;

class UIManager : public Manager<UIManager> {
 public:
  struct OnChangingPageEventArgs {
    explicit OnChangingPageEventArgs(std::string name) : newPageName(std::move(name)) {}
    std::string newPageName;
  };

  // The existing manager, or null; never creates one (a manager without its
  // pages would answer nothing useful).
  static UIManager* Instance() { return Get(); }

  // Raised after the old page was left and before the new one is entered.
  engine::Event<UIManager*, const OnChangingPageEventArgs&> OnChangingPage;

  // Scene data.
  engine::Ref<engine::GameObject> pagesRoot;
  bool dontDestroyOnLoad = false;

  engine::Ref<UIPage> prevPage;
  engine::Ref<UIPage> nextPage;

  // ---- pages ----
  // Forward to the live manager; without one there is no active page, and a
  // page change is refused with a warning.
  static std::string ActivePageName();
  // False when the page was refused (no interface, or no page of that name: the player stays).
  static bool GoToPage(const std::string& name);
  // Leaves the active page for one shown as a dynamic element, under that page's name, so the
  // page the player comes back to knows where from; no page of the manager's is entered.
  static void LeaveForElementPage(const std::string& name);
  virtual UIPage* ActivePage();
  virtual UIPage* GetPage(const std::string& name) const;
  void GoToPage(UIPage* page);
  UIPage* PreviousPage() const { return prevPage.get(); }
  UIPage* NextPage() const { return nextPage.get(); }
  // True while the active page is left for itself (shown again, as the shop's
  // way back does): its exit is no leave.
  bool LeavingForItself() const { return leavingForItself_; }
  std::string PreviousPageName() const;
  void PauseCurrentPage();
  void ResumeCurrentPage();
  bool CanGoBack() const { return !pagesStack.empty(); }
  UIPage* PeekPreviousPageFromStack() const;
  UIPage* PopPreviousPageFromStack();
  void GoBack();
  const std::vector<engine::Ref<UIPage>>& PageHistory() const { return pagesStack; }

  // ---- popups ----
  virtual UIPopup* FrontPopup();
  virtual void PushPopup(UIPopup* popup);
  void PushPopup(const std::string& name);
  virtual bool PopPopup();
  virtual bool RemovePopupFromStack(UIPopup* popup);
  bool RemovePopupFromStack(const std::string& name);
  // Shown at once on an empty stack; otherwise it waits below the others and
  // shows (and pauses) only when its turn comes.
  void EnqueuePopup(UIPopup* popup);
  void EnqueuePopup(const std::string& name);
  bool BringPopupToFront(UIPopup* popup);
  bool BringPopupToFront(const std::string& name);
  void ClearPopups();
  UIPopup* GetPopup(const std::string& name) const;
  bool IsPopupInStack(const UIPopup* popup) const;
  bool IsPopupInStack(const std::string& name) const;
  // Bottom first; the last entry is the front popup.
  std::vector<engine::Ref<UIPopup>> PopupStack() const;
  // Shows a stacked popup that has come to the front again. An enqueued
  // popup shown here for the first time takes its pause now.
  void ShowStackedPopup(UIPopup* popup);

  void AddPage(UIPage* page);
  void RemovePage(UIPage* page);
  void AddPopup(UIPopup* popup);
  void RemovePopup(UIPopup* popup);

  TimeSource* UITimeSource() const { return uiTimeSource.get(); }

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;

 protected:
  // The page change behind the static GoToPage(name).
  bool ChangePage(const std::string& name);
  // The steps of leaving the active page for `name`, up to announcing the change.
  void LeaveFor(const std::string& name);
  // How ChangePage leaves the old page; UICorvell adds the popup sweep and
  // the shared-stack notice.
  virtual void LeaveForPageChange() { LeaveActivePage(); }
  virtual std::string CurrentPageName();
  // Leaves the active page: onExit, deactivated, no page active.
  void LeaveActivePage();
  // The history rule of a page entered from prevPage.
  void RecordHistory(UIPage* entering);
  void EnterPage(UIPage* page);
  void RaiseChangingPage(const std::string& name);
  void SetNextPageByName(const std::string& name);
  bool leavingForItself_ = false;
  // One entry of the legacy stack. An enqueued popup waits unshown, and a
  // popup holds a pause only once shown, so every resume has its pause.
  struct StackEntry {
    engine::Ref<UIPopup> popup;
    bool shown = false;
    bool holdsPause = false;
  };

  // Takes `popup` out of the legacy stack, hides it and releases its pause;
  // true when it was in the stack. `wasTop` tells whether it was in front.
  bool TakeOutOfStack(UIPopup* popup, bool& wasTop);
  // The top of the legacy stack (FrontPopup may answer for the shared one).
  UIPopup* LegacyTop() const;
  // Called by PushPopup once `popup` is stacked, before it shows.
  virtual void OnPopupPushed(UIPopup* /*popup*/) {}
  // Called by EnqueuePopup once `popup` waits at the bottom of the stack.
  virtual void OnPopupEnqueued(UIPopup* /*popup*/) {}
  // Called by PopPopup once `popup` (null when destroyed) left the stack;
  // the plain manager shows the popup below it.
  virtual void OnPopupPopped(UIPopup* popup);
  // Called by RemovePopupFromStack once `popup` left the stack; the plain
  // manager shows the popup below it when `popup` was in front.
  virtual void OnPopupRemoved(UIPopup* popup, bool wasTop);
  // Leaves the entry's popup hidden and releases the pause it holds.
  void ReleaseEntry(const StackEntry& entry);
  static void PauseGame();
  static void ResumeGame();

  std::vector<engine::Ref<UIPage>> pages;
  std::vector<engine::Ref<UIPopup>> popups;
  std::vector<StackEntry> popupsStack;
  engine::Ref<TimeSource> uiTimeSource;
  engine::Ref<UIPage> activePage;
  std::vector<engine::Ref<UIPage>> pagesStack;
  engine::Ref<UIPage> pausedPage;
};
