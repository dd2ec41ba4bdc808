/*
 * Runs page changes and a stack of popups. A page change wakes a paused page, sets nextPage and
 * prevPage, leaves the active page, announces the change and then enters the new one. The popup
 * stack is a vector whose back is in front; each entry records whether it was shown and whether it
 * holds a pause, and that pause is released when the entry leaves. Subclasses hook in through
 * virtual steps such as LeaveForPageChange and the OnPopup calls.
 */
#include "ui/shell/UIManager.h"

#include <algorithm>

#include "core/TimeManager.h"
#include "core/TimeSource.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIPage.h"
#include "ui/shell/UIPopup.h"

namespace {

template <class T>
void Unlink(std::vector<engine::Ref<T>>& list, const T* item) {
  auto it = std::find_if(list.begin(), list.end(), [&](const engine::Ref<T>& r) { return r.get() == item; });
  if (it != list.end()) list.erase(it);
}

template <class T>
bool Contains(const std::vector<engine::Ref<T>>& list, const T* item) {
  return std::any_of(list.begin(), list.end(), [&](const engine::Ref<T>& r) { return r.get() == item; });
}

}  // namespace

// ---------------------------------------------------------------- statics

std::string UIManager::ActivePageName() {
  if (UIManager* manager = Instance()) return manager->CurrentPageName();
  return {};
}

bool UIManager::GoToPage(const std::string& name) {
  // The club page is a dynamic element shown over the page below, not a page
  // the manager holds: as a page name it would leave the player on none.
  if (name == "ClubsPage") {
    // Without a dynamic manager the name goes on to ChangePage like any other, which refuses a
    // name it does not hold.
    if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) {
      dynamic->ShowElement("UIClubPage");
      return true;
    }
  }
  if (UIManager* manager = Instance()) return manager->ChangePage(name);
  engine::Debug::LogWarning("[UIManager] no interface to show the page " + name + " on");
  return false;
}

void UIManager::PauseGame() {
  if (TimeManager* clock = TimeManager::Instance()) {
    if (TimeSource* master = clock->MasterSource()) master->Pause();
  }
}

void UIManager::ResumeGame() {
  if (TimeManager* clock = TimeManager::Instance()) {
    if (TimeSource* master = clock->MasterSource()) master->Resume();
  }
}

// ---------------------------------------------------------------- lifecycle

void UIManager::Awake() {
  Manager<UIManager>::Awake();
  uiTimeSource = GetComponent<TimeSource>();
  if (dontDestroyOnLoad) engine::SceneManager::DontDestroyOnLoad(gameObject());
  engine::GameObject* root = pagesRoot.get();
  if (root == nullptr) return;
  engine::Transform* t = root->transform();
  for (int32_t i = 0; i < t->childCount(); ++i) {
    if (UIPage* page = t->GetChild(i)->gameObject()->GetComponent<UIPage>()) AddPage(page);
  }
  for (int32_t i = 0; i < t->childCount(); ++i) {
    if (UIPopup* popup = t->GetChild(i)->gameObject()->GetComponent<UIPopup>()) AddPopup(popup);
  }
}

void UIManager::OnDestroy() { Manager<UIManager>::OnDestroy(); }

void UIManager::Fields(engine::FieldVisitor& visitor) {
  Manager<UIManager>::Fields(visitor);
  visitor.Field("pagesRoot", pagesRoot);
  visitor.Field("dontDestroyOnLoad", dontDestroyOnLoad);
}

// ---------------------------------------------------------------- lists

void UIManager::AddPage(UIPage* page) {
  if (page != nullptr && !Contains(pages, page)) pages.emplace_back(page);
}
void UIManager::RemovePage(UIPage* page) { Unlink(pages, page); }
void UIManager::AddPopup(UIPopup* popup) {
  if (popup != nullptr && !Contains(popups, popup)) popups.emplace_back(popup);
}
void UIManager::RemovePopup(UIPopup* popup) {
  // Off the stack first, so its pause is released and the popup below can show before this one is
  // unlisted.
  RemovePopupFromStack(popup);
  Unlink(popups, popup);
}

// The first live match wins; references to destroyed pages test false and are passed over.
UIPage* UIManager::GetPage(const std::string& name) const {
  for (const auto& page : pages) {
    if (page && page->name() == name) return page.get();
  }
  return nullptr;
}

UIPopup* UIManager::GetPopup(const std::string& name) const {
  for (const auto& popup : popups) {
    if (popup && popup->name() == name) return popup.get();
  }
  return nullptr;
}

bool UIManager::IsPopupInStack(const UIPopup* popup) const {
  // Without the null check, a null argument would match the entry of a destroyed popup.
  return popup != nullptr && std::any_of(popupsStack.begin(), popupsStack.end(),
                                         [&](const StackEntry& e) { return e.popup.get() == popup; });
}
bool UIManager::IsPopupInStack(const std::string& name) const { return IsPopupInStack(GetPopup(name)); }

std::vector<engine::Ref<UIPopup>> UIManager::PopupStack() const {
  std::vector<engine::Ref<UIPopup>> out;
  out.reserve(popupsStack.size());
  for (const StackEntry& entry : popupsStack) out.push_back(entry.popup);
  return out;
}

// ---------------------------------------------------------------- pages

UIPage* UIManager::ActivePage() { return activePage.get(); }

std::string UIManager::CurrentPageName() { return activePage ? activePage->name() : std::string(); }

std::string UIManager::PreviousPageName() const { return prevPage ? prevPage->name() : std::string(); }

// Hides the page without onExit and keeps it as activePage, so this is no page change.
void UIManager::PauseCurrentPage() {
  if (!activePage) return;
  activePage->gameObject()->SetActive(false);
  pausedPage = activePage;
}

// Does nothing once another page has become active. pausedPage is cleared before the activation,
// so a nested call returns at once.
void UIManager::ResumeCurrentPage() {
  if (!pausedPage || pausedPage.get() != activePage.get()) return;
  UIPage* page = pausedPage.get();
  pausedPage.Reset();
  page->gameObject()->SetActive(true);
}

UIPage* UIManager::PeekPreviousPageFromStack() const { return pagesStack.empty() ? nullptr : pagesStack.back().get(); }

UIPage* UIManager::PopPreviousPageFromStack() {
  if (pagesStack.empty()) return nullptr;
  UIPage* page = pagesStack.back().get();
  pagesStack.pop_back();
  return page;
}

// Entering the popped page can record the page just left, and the last line takes that entry off
// again. With history [A], B active and kept in the stack, and A having a back button: A is
// popped, entering it records B, and B is popped, leaving the history empty.
void UIManager::GoBack() {
  const bool leftKeepsInStack = activePage && activePage->keepInStack;
  UIPage* page = PopPreviousPageFromStack();
  GoToPage(page);
  if (leftKeepsInStack && !pagesStack.empty()) pagesStack.pop_back();
}

void UIManager::SetNextPageByName(const std::string& name) {
  for (const auto& page : pages) {
    if (page && page->name() == name) nextPage = page;
  }
}

// onExit runs while the page is still active and still activePage; only then is it hidden and the
// reference cleared.
void UIManager::LeaveActivePage() {
  if (!activePage) return;
  UIPage* page = activePage.get();
  page->onExit.Invoke(page);
  if (page) page->gameObject()->SetActive(false);
  activePage.Reset();
}

// Nothing is recorded unless the entered page has a back button and the left one is kept in the
// stack. Unlinking first keeps a page in the history once, at its latest place: leaving A with
// history [A, B] gives [B, A].
void UIManager::RecordHistory(UIPage* entering) {
  UIPage* from = prevPage.get();
  if (entering == nullptr || !entering->hasBackButton || from == nullptr || !from->keepInStack) return;
  Unlink(pagesStack, from);
  pagesStack.emplace_back(from);
}

// activePage is set first, so code run by the activation or by onEnter already sees the new page.
void UIManager::EnterPage(UIPage* page) {
  activePage = page;
  page->gameObject()->SetActive(true);
  page->onEnter.Invoke(page);
}

void UIManager::RaiseChangingPage(const std::string& name) {
  if (OnChangingPage.Empty()) return;
  OnChangingPage.Invoke(this, OnChangingPageEventArgs(name));
}

bool UIManager::ChangePage(const std::string& name) {
  UIPage* page = GetPage(name);
  // Leaving for a page the interface does not hold would leave the player on none.
  if (page == nullptr) {
    engine::Debug::LogError("[UIManager] no page named \"" + name + "\"; staying on " +
                            (activePage ? activePage->name() : std::string("no page")));
    return false;
  }
  LeaveFor(name);
  RecordHistory(page);
  EnterPage(page);
  return true;
}

// prevPage has to be taken before leaving, which clears activePage, because RecordHistory reads it
// afterwards. The flag is up only during the leave, for onExit handlers to ask LeavingForItself.
void UIManager::LeaveFor(const std::string& name) {
  ResumeCurrentPage();
  SetNextPageByName(name);
  prevPage = activePage;
  leavingForItself_ = activePage && activePage->name() == name;
  LeaveForPageChange();
  leavingForItself_ = false;
  RaiseChangingPage(name);
}

void UIManager::LeaveForElementPage(const std::string& name) {
  if (UIManager* manager = Instance()) manager->LeaveFor(name);
}

void UIManager::GoToPage(UIPage* page) {
  if (page == nullptr) return;
  ResumeCurrentPage();
  SetNextPageByName(page->name());
  prevPage = activePage;
  RecordHistory(page);
  leavingForItself_ = activePage.get() == page;
  LeaveActivePage();
  leavingForItself_ = false;
  RaiseChangingPage(page->name());
  if (Contains(pages, page)) EnterPage(page);
}

// ---------------------------------------------------------------- popups

UIPopup* UIManager::LegacyTop() const { return popupsStack.empty() ? nullptr : popupsStack.back().popup.get(); }

UIPopup* UIManager::FrontPopup() { return LegacyTop(); }

// The covered popup is hidden but its entry keeps its pause, which only ReleaseEntry gives back.
// pausesGame is read once, so the entry records exactly the pause taken here.
void UIManager::PushPopup(UIPopup* popup) {
  if (popup == nullptr) return;
  if (UIPopup* top = LegacyTop()) top->gameObject()->SetActive(false);
  const bool pauses = popup->pausesGame;
  popupsStack.push_back({engine::Ref<UIPopup>(popup), true, pauses});
  OnPopupPushed(popup);
  if (pauses) PauseGame();
  popup->gameObject()->SetActive(true);
}

void UIManager::PushPopup(const std::string& name) {
  if (UIPopup* popup = GetPopup(name)) PushPopup(popup);
}

bool UIManager::PopPopup() {
  if (popupsStack.empty()) return false;
  // Copied because pop_back destroys the entry. It leaves the stack before ReleaseEntry, so
  // OnRemoveFromStack runs with the stack already shortened.
  const StackEntry top = popupsStack.back();
  popupsStack.pop_back();
  ReleaseEntry(top);
  OnPopupPopped(top.popup.get());
  return true;
}

void UIManager::OnPopupPopped(UIPopup* /*popup*/) {
  if (UIPopup* next = LegacyTop()) ShowStackedPopup(next);
}

void UIManager::OnPopupRemoved(UIPopup* /*popup*/, bool wasTop) {
  if (!wasTop) return;
  if (UIPopup* next = LegacyTop()) ShowStackedPopup(next);
}

// For a pausing popup enqueued below another, the entry starts with shown and holdsPause false;
// its first turn in front sets both and pauses the game. Later calls find shown true and only
// activate it, so no second pause is taken.
void UIManager::ShowStackedPopup(UIPopup* popup) {
  if (popup == nullptr) return;
  // The topmost entry is the one uncovered (a popup may be stacked twice).
  for (auto it = popupsStack.rbegin(); it != popupsStack.rend(); ++it) {
    if (it->popup.get() != popup) continue;
    if (!it->shown) {
      it->shown = true;
      it->holdsPause = popup->pausesGame;
      if (it->holdsPause) PauseGame();
    }
    break;
  }
  popup->gameObject()->SetActive(true);
}

void UIManager::ReleaseEntry(const StackEntry& entry) {
  if (UIPopup* popup = entry.popup.get()) {
    popup->OnRemoveFromStack();
    popup->gameObject()->SetActive(false);
  }
  // Also for a popup destroyed meanwhile: its pause must not stay behind.
  if (entry.holdsPause) ResumeGame();
}

bool UIManager::TakeOutOfStack(UIPopup* popup, bool& wasTop) {
  wasTop = false;
  if (popup == nullptr) return false;
  // The topmost entry: a popup pushed twice leaves one entry behind.
  for (auto it = popupsStack.rbegin(); it != popupsStack.rend(); ++it) {
    if (it->popup.get() != popup) continue;
    wasTop = it == popupsStack.rbegin();
    const StackEntry entry = *it;
    // A reverse iterator's base() is one element further on, so next(it).base() is the entry
    // itself: in [A, B, C] with it at B, it.base() is C and next(it).base() is B.
    popupsStack.erase(std::next(it).base());
    ReleaseEntry(entry);
    return true;
  }
  return false;
}

bool UIManager::RemovePopupFromStack(UIPopup* popup) {
  bool wasTop = false;
  if (!TakeOutOfStack(popup, wasTop)) return false;
  OnPopupRemoved(popup, wasTop);
  return true;
}

bool UIManager::RemovePopupFromStack(const std::string& name) {
  UIPopup* popup = GetPopup(name);
  return popup != nullptr && RemovePopupFromStack(popup);
}

// New entries go to the very bottom, so waiting popups show in the order they came: with X in
// front, enqueuing A and then B gives [B, A, X], and pops uncover A, then B.
void UIManager::EnqueuePopup(UIPopup* popup) {
  if (popup == nullptr) return;
  if (popupsStack.empty()) {
    PushPopup(popup);
    return;
  }
  // Not shown and not pausing until everything above it has gone.
  popupsStack.insert(popupsStack.begin(), StackEntry{engine::Ref<UIPopup>(popup), false, false});
  OnPopupEnqueued(popup);
}

void UIManager::EnqueuePopup(const std::string& name) { EnqueuePopup(GetPopup(name)); }

// Moves the popup's topmost entry with its flags, so a pause it holds is neither released nor
// taken again; one still waiting takes its first pause in ShowStackedPopup. Bringing A forward in
// [A, B, C] gives [B, C, A].
bool UIManager::BringPopupToFront(UIPopup* popup) {
  if (!IsPopupInStack(popup)) return false;
  if (LegacyTop() == popup) return true;
  if (UIPopup* top = LegacyTop()) top->gameObject()->SetActive(false);
  for (auto it = popupsStack.rbegin(); it != popupsStack.rend(); ++it) {
    if (it->popup.get() == popup) {
      const StackEntry entry = *it;
      popupsStack.erase(std::next(it).base());
      popupsStack.push_back(entry);
      break;
    }
  }
  ShowStackedPopup(popup);
  return true;
}

bool UIManager::BringPopupToFront(const std::string& name) { return BringPopupToFront(GetPopup(name)); }

// In the plain manager each pop shows the popup below before the next pop removes it, so a waiting
// popup takes its pause and gives it back.
void UIManager::ClearPopups() {
  while (PopPopup()) {
  }
}

ENGINE_REGISTER_TYPE(UIManager, engine::Component);
