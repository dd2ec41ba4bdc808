/*
 * Builds UI elements from named templates, caches them by name and shows and hides them through a
 * stack whose last entry is on top. A show finds or creates the element, pushes it and, for a page
 * or popup, tells the mediator. Apart from a page pause, hides go through HideOffStack, which
 * subscribes to the element's exit event; DisableOrDestroyElement finishes the work when that
 * event comes. During an animated exit isExiting_ makes ordinary hides refuse, until the exit
 * ends, a show or sweep cuts the wait short, or a game-time limit runs out.
 */
#include "ui/shell/UIDynamicManager.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "platform/Stopwatch.h"
#include "ui/shell/UIDynamicPage.h"
#include "ui/shell/UIDynamicPanel.h"
#include "ui/shell/UIDynamicPopup.h"
#include "ui/shell/UIHandlerElementsDatabase.h"
#include "ui/shell/UIMediator.h"

namespace UIDynamic {

std::shared_ptr<engine::Template> UIFolderElementsDatabase::Get(const std::string& name) const {
  const std::string path = "ui/" + name;
  // An unknown name is an ordinary answer here, not an error to log.
  if (!engine::Resources::IsSafeRelativePath(path) ||
      !engine::Resources::DataFileExists("templates/" + path + ".json")) {
    return nullptr;
  }
  // The index lists most elements under their own name, by which the start-up read
  // them: that name finds the document read then instead of parsing the file again.
  if (engine::TemplateIndex::Packaged().FileOf(name) == path + ".json") return engine::Template::Load(name);
  // Taken when the index has no entry of this name for this file. With "Waiting" listed for
  // ui/UIWaitingPanel.json, asking for "UIWaitingPanel" loads by the path "ui/UIWaitingPanel".
  return engine::Template::Load(path);
}

std::vector<std::string> UIFolderElementsDatabase::GetElementsToInizializeOnStart() const {
  std::vector<std::string> names = startUpNames_;
  const engine::TemplateIndex& index = engine::TemplateIndex::Packaged();
  constexpr std::string_view kFolder = "ui/";
  constexpr std::string_view kExtension = ".json";
  for (const std::string& listed : index.NamesWithRootFlag("initializeOnStart")) {
    // The index may list a template under another name than its file's; Get goes by the file.
    const std::optional<std::string> file = index.FileOf(listed);
    // The length test must come first: without it the subtraction below could wrap around. The
    // prefix and extension take 3 + 5 characters, so a file needs at least 9.
    if (!file || file->size() <= kFolder.size() + kExtension.size() || file->compare(0, kFolder.size(), kFolder) != 0) {
      continue;
    }
    // "ui/pages/Intro.json" has 19 characters, so this takes 11 from position 3 and gives
    // "pages/Intro", which Get turns back into the same file.
    std::string name = file->substr(kFolder.size(), file->size() - kFolder.size() - kExtension.size());
    // A name already given by the caller keeps its earlier place and is not added twice.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
  }
  return names;
}

// ---------------------------------------------------------------- lifecycle

void UIDynamicManager::Awake() { Manager<UIDynamicManager>::Awake(); }

void UIDynamicManager::Start() {
  if (UIMediator* mediator = uiMediator.get()) {
    pageToken = mediator->onGoToPage.Subscribe([this](bool fromDynamic) { ManagePageCallback(fromDynamic); });
  }
  // A database set before Start is kept; only an empty pointer gets the packaged default.
  if (!uiElementsDatabase) {
    uiElementsDatabase =
        std::make_shared<UIHandlerElementsDatabase>(std::make_shared<UIFolderElementsDatabase>(elementsToInitializeOnStart));
  }
  StartRoutine(InitializeOnStart(uiElementsDatabase->GetElementsToInizializeOnStart()));
}

void UIDynamicManager::OnDestroy() {
  // This handler and the exit handlers below capture this manager, so none may stay subscribed
  // once it is gone. Elements destroyed earlier give a null reference and are skipped.
  if (UIMediator* mediator = uiMediator.get()) mediator->onGoToPage.Unsubscribe(pageToken);
  for (auto& [key, watch] : exitTokens) {
    if (UIElement* element = watch.element.get()) element->OnElementExitEnded.Unsubscribe(watch.token);
  }
  exitTokens.clear();
  Manager<UIDynamicManager>::OnDestroy();
}

void UIDynamicManager::Fields(engine::FieldVisitor& visitor) {
  Manager<UIDynamicManager>::Fields(visitor);
  visitor.Field("uiParent", uiParent);
  visitor.Field("uiMediator", uiMediator);
  visitor.Field("elementsToInitializeOnStart", elementsToInitializeOnStart);
}

// ---------------------------------------------------------------- creation

UIElement* UIDynamicManager::FindCreated(const std::string& name) const {
  auto it = initializedElements.find(name);
  return it == initializedElements.end() ? nullptr : it->second.get();
}

bool UIDynamicManager::ElementExists(const std::string& name) const {
  return uiElementsDatabase && uiElementsDatabase->Get(name) != nullptr;
}

// The place is the sorting type plus the layer offset, plus one for each living element of the
// same type with a lower offset. For offset 2 with two such elements, that is the type's value +
// 4, then clamped to the last child.
int32_t UIDynamicManager::SiblingIndexFor(const UIElement* element) const {
  int32_t index = static_cast<int32_t>(element->sortingType) + element->layerOffset;
  for (const auto& other : createdOrder) {
    if (other && other.get() != element && other->sortingType == element->sortingType &&
        other->layerOffset < element->layerOffset) {
      ++index;
    }
  }
  const int32_t children = uiParent ? uiParent->transform()->childCount() : 1;
  return std::clamp(index, 0, std::max(0, children - 1));
}

UIElement* UIDynamicManager::Create(const std::string& name) {
  // A show before Start can get here with no database. The one set here then stays, because Start
  // fills only an empty pointer.
  if (!uiElementsDatabase) uiElementsDatabase = std::make_shared<UIFolderElementsDatabase>(elementsToInitializeOnStart);
  std::shared_ptr<engine::Template> original = uiElementsDatabase->Get(name);
  if (!original) return nullptr;
  engine::GameObject* go = engine::Instantiate(original, uiParent.get());
  if (go == nullptr) return nullptr;
  UIElement* element = go->GetComponent<UIElement>();
  if (element == nullptr) {
    engine::Debug::LogError("[UI Dynamic] Template '" + name + "' has no UIElement");
    // The instance is already under uiParent, so it must go before the failure is reported as
    // null.
    engine::Object::DestroyImmediate(go);
    return nullptr;
  }
  // The object's name comes from the template and may differ from the requested name, which is the
  // cache key. Name searches on the stack compare the object's name.
  go->SetName(original->data().value("name", name));
  if (uiParent) go->transform()->SetSiblingIndex(SiblingIndexFor(element));
  // This also replaces an entry whose element has been destroyed, since FindCreated reports such
  // an entry as missing.
  initializedElements[name] = element;
  createdOrder.emplace_back(element);
  element->OnInstantiate();
  return element;
}

// The names are taken by value so that they live in the coroutine across its waits; a reference to
// Start's temporary list would dangle after the first one.
engine::Routine UIDynamicManager::InitializeOnStart(std::vector<std::string> names) {
  co_await engine::EndOfFrame{};
  size_t next = 0;
  platform::Stopwatch sw;
  while (next < names.size()) {
    sw.Start();
    // At least one name is handled per frame, however slow it is. Against the limit of 0.005, an
    // elapsed 0 ms lets the batch go on and 1 ms ends it, so a batch stops at the first check
    // after a full millisecond.
    do {
      const std::string& name = names[next++];
      // An element shown while the routine was waiting already exists and must not be created
      // twice.
      if (FindCreated(name) == nullptr) Create(name);
    } while (next < names.size() &&
             static_cast<float>(sw.ElapsedMilliseconds()) < MAX_EXECUTE_TIME_PER_FRAME);
    sw.Reset();
    if (next < names.size()) co_await engine::EndOfFrame{};
  }
}

// ---------------------------------------------------------------- show and hide

void UIDynamicManager::EndExitWait() {
  // Only the wait ends here. The element's exit and its subscription in exitTokens go on, so it is
  // still disabled or destroyed when its exit ends.
  isExiting_ = false;
  if (safeExitingCO.valid()) {
    StopRoutine(safeExitingCO);
    safeExitingCO = {};
  }
}

engine::Routine UIDynamicManager::SafeExit() {
  // Scaled engine time: it stands still while the game is paused.
  co_await engine::WaitForSeconds{kSafeExitSeconds};
  isExiting_ = false;
  // The routine is finishing by itself, so the handle is cleared for EndExitWait not to stop a
  // routine that has run out.
  safeExitingCO = {};
}

UIElement* UIDynamicManager::ShowElement(const std::string& name) {
  // A show cuts the wait short even when the name then turns out to be unknown.
  if (isExiting_) EndExitWait();
  UIElement* element = FindCreated(name);
  if (element == nullptr) element = Create(name);
  if (element == nullptr) return nullptr;
  if (auto* page = dynamic_cast<UIDynamicPage*>(element)) activePage = page;
  // Each show adds an entry, so an element shown twice without a hide stands on the stack twice.
  elementOrder.emplace_back(element);
  switch (element->kind()) {
    case UIElement::Kind::Page:
      // The flag true makes ManagePageCallback ignore this notice; otherwise it would hide the
      // page that has just become active.
      if (uiMediator) uiMediator->onGoToPage.Invoke(true);
      break;
    case UIElement::Kind::Popup:
      if (uiMediator) uiMediator->PushPopup(element->gameObject());
      break;
    case UIElement::Kind::Panel:
      break;
  }
  if (element) element->Show();
  return element;
}

void UIDynamicManager::HideByType(bool animate, const std::string& name, const std::type_info& type,
                                  bool skipHidden) {
  if (isExiting_) {
    engine::Debug::LogWarning("[UI Dynamic] Already exiting...");
    return;
  }
  UIElement* element = FindCreated(name);
  if (element == nullptr) return;
  // The entry removed is the topmost of exactly this type, which need not be the named element.
  // With gift, news and a gift copy on the stack, hiding gift by type hides gift but removes the
  // copy's entry, leaving gift and news.
  for (auto it = elementOrder.rbegin(); it != elementOrder.rend(); ++it) {
    if (*it && typeid(*it->get()) == type) {
      elementOrder.erase(std::next(it).base());
      break;
    }
  }
  // The stack entry is already gone at this point, so a sweep cleans the stack even for an element
  // that is hidden.
  if (skipHidden && !element->IsShown()) return;
  HideOffStack(element, animate);
}

void UIDynamicManager::Hide(UIElement* element, bool animate) {
  // HideOffStack checks this too, but by then the entry would be gone: a refused hide has to leave
  // the stack as it was.
  if (isExiting_) {
    engine::Debug::LogWarning("[UI Dynamic] Already exiting...");
    return;
  }
  if (element == nullptr) return;
  // An element hiding itself leaves the stack too, or it stays "on top" for the back key.
  TakeOffStack(element);
  HideOffStack(element, animate);
}

void UIDynamicManager::TakeOffStack(const UIElement* element) {
  for (auto it = elementOrder.rbegin(); it != elementOrder.rend(); ++it) {
    if (it->get() == element) {
      // A reverse iterator's base lies one past its element, hence the step. For the top of three
      // entries, it.base() is the end and std::next(it).base() is index 2, the entry meant.
      elementOrder.erase(std::next(it).base());
      return;
    }
  }
}

void UIDynamicManager::HideOffStack(UIElement* element, bool animate) {
  if (isExiting_) {
    engine::Debug::LogWarning("[UI Dynamic] Already exiting...");
    return;
  }
  if (element == nullptr) return;
  // A second hide before the first exit has ended must replace the old subscription, or the
  // handler would run twice for one exit.
  auto old = exitTokens.find(element);
  // An entry for a destroyed element at the same address holds nothing here.
  if (old != exitTokens.end() && old->second.element.get() == element) {
    element->OnElementExitEnded.Unsubscribe(old->second.token);
  }
  exitTokens[element] = {engine::Ref<UIElement>(element),
                         element->OnElementExitEnded.Subscribe(
                             [this](bool mustDestroy, UIElement* e) { DisableOrDestroyElement(mustDestroy, e); })};
  // The name is released before the exit starts, so a show during the animation creates a new
  // element instead of reviving one about to be destroyed.
  if (element->destroyOnHide) {
    for (auto it = initializedElements.begin(); it != initializedElements.end(); ++it) {
      if (it->second.get() == element) {
        initializedElements.erase(it);
        break;
      }
    }
  }
  // This must be set before element->Hide, which may end the exit before it returns; set
  // afterwards, the flag would block hides although nothing is exiting.
  isExiting_ = animate;
  if (animate) {
    // The time limit restarts with each animated hide. An exit begun at game second 10 that never
    // reports its end stops blocking at 15.
    if (safeExitingCO.valid()) StopRoutine(safeExitingCO);
    safeExitingCO = StartRoutine(SafeExit());
  }
  // The hide may destroy the element, so its kind and object are read beforehand, and this
  // reference tells afterwards whether the object can still be passed on.
  engine::Ref<UIElement> alive(element);
  const bool isPopup = element->kind() == UIElement::Kind::Popup;
  engine::GameObject* object = element->gameObject();
  element->Hide(animate);
  // Only the popup's own entry leaves the shared stack (see UIMediator).
  if (isPopup && uiMediator) uiMediator->PopPopup(alive ? object : nullptr);
}

void UIDynamicManager::HideElement(const std::string& name, bool animate) {
  const UIElement* element = FindCreated(name);
  // The runtime type of the element is used. For an unknown name the type does not matter, because
  // HideByType returns before it looks at the stack.
  HideByType(animate, name, element != nullptr ? typeid(*element) : typeid(UIElement));
}

void UIDynamicManager::HideElementNow(const std::string& name) {
  EndExitWait();
  const UIElement* element = FindCreated(name);
  HideByType(false, name, element != nullptr ? typeid(*element) : typeid(UIElement), true);
}

void UIDynamicManager::HideImmediately(UIElement* element) {
  EndExitWait();
  if (element == nullptr) return;
  // A popup swept away by a page change leaves the stack as well: left there,
  // hidden, it would take the back key from the panel still shown under it.
  TakeOffStack(element);
  if (!element->IsShown()) return;
  HideOffStack(element, false);
}

void UIDynamicManager::HideLatest(bool animate) {
  // Tested before the pop, so that a refused hide does not lose the top entry.
  if (isExiting_) {
    engine::Debug::LogWarning("[UI Dynamic] Already exiting...");
    return;
  }
  if (elementOrder.empty()) return;
  engine::Ref<UIElement> top = elementOrder.back();
  elementOrder.pop_back();
  HideOffStack(top.get(), animate);
}

void UIDynamicManager::DisableOrDestroyElement(bool mustDestroy, UIElement* element) {
  // The subscription serves one exit only; the next hide makes a new one.
  auto token = exitTokens.find(element);
  if (token != exitTokens.end()) {
    element->OnElementExitEnded.Unsubscribe(token->second.token);
    exitTokens.erase(token);
  }
  if (mustDestroy) {
    engine::Object::Destroy(element->gameObject());
  } else if (element->canvas) {
    element->canvas->SetEnabled(false);
  } else {
    element->gameObject()->SetActive(false);
  }
  // There is one wait for the whole manager, so the end of any watched exit lifts it.
  EndExitWait();
}

void UIDynamicManager::TakeOffStack(const std::string& objectName) {
  for (auto it = elementOrder.rbegin(); it != elementOrder.rend(); ++it) {
    // Compares object names, not cache keys, and passes over entries whose element is gone.
    if (*it && (*it)->name() == objectName) {
      elementOrder.erase(std::next(it).base());
      return;
    }
  }
}

void UIDynamicManager::ManagePageCallback(bool fromDynamic) {
  if (fromDynamic || !activePage) return;
  // A named page takes over at once: with the flag still set, HideOffStack would refuse and the
  // old page would stay shown.
  isExiting_ = false;
  engine::Ref<UIDynamicPage> page = activePage;
  // The name is copied before the hide, which may destroy the page, and is needed afterwards to
  // find its entry.
  const std::string pageName = page->name();
  HideOffStack(page.get(), true);
  TakeOffStack(pageName);
  previousPage = page;
  activePage.Reset();
}

void UIDynamicManager::OnConnectionLost(const std::function<bool(const UIElement&)>& spare) {
  auto spared = [&spare](const engine::Ref<UIElement>& element) { return spare && element && spare(*element); };
  // Each element leaves the stack before it hides, so a hide that starts
  // another animated exit cannot stall the sweep (HideLatest would refuse).
  std::vector<engine::Ref<UIElement>> kept;
  // Elements shown by a hide during the sweep land on the stack and are swept too, as the loop
  // runs until it is empty.
  while (!elementOrder.empty()) {
    engine::Ref<UIElement> top = elementOrder.back();
    elementOrder.pop_back();
    if (spared(top)) {
      kept.push_back(top);
      continue;
    }
    HideImmediately(top.get());
  }
  // Entries were kept from the top down, so they go back reversed. From A, B, C with A and C
  // spared, kept holds C, A and the stack becomes A, C.
  elementOrder.insert(elementOrder.end(), kept.rbegin(), kept.rend());
  // The active page may have no entry on the stack. One already hidden is left alone by
  // HideImmediately.
  if (activePage && !spared(activePage)) HideImmediately(activePage.get());
}

void UIDynamicManager::MarkShownUnasked(UIElement* element) {
  shownUnasked_ = element;
  // For an element marked in frame 100, ManageBackButton ignores presses read in frames 100 and
  // 101 and passes on one in 102.
  shownUnaskedFrame_ = engine::Time::frameCount();
}

void UIDynamicManager::ManageBackButton() {
  if (elementOrder.empty()) return;
  // The hook is optional, so it is tested before it is called.
  if (isSoftTutorialInProgress && isSoftTutorialInProgress()) return;
  UIElement* top = elementOrder.back().get();
  if (top == nullptr) return;
  // A press read now was made during the last frame at the earliest: an element
  // that came up unasked in that frame or this one was not yet on the screen it
  // was made on, so it is no answer to it.
  if (top == shownUnasked_.get() && engine::Time::frameCount() - shownUnaskedFrame_ <= 1) return;
  top->ManageBackButton();
}

void UIDynamicManager::PauseCurrentPage() {
  if (!activePage) return;
  pausedPage = activePage;
  // Hidden directly and not through HideOffStack, so the page keeps its stack entry, stays the
  // active page and does not block other hides.
  activePage->Hide(true);
}

void UIDynamicManager::ResumeCurrentPage() {
  if (!pausedPage) return;
  pausedPage.Reset();
  // Shows the page that is active now; pausedPage only marks that a pause is on and answers
  // IsPaused.
  if (activePage) activePage->Show();
}

bool UIDynamicManager::IsPaused(const std::string& name) const { return pausedPage && pausedPage->name() == name; }

// ---------------------------------------------------------------- questions

bool UIDynamicManager::IsElementActive(const UIElement* element) {
  if (element == nullptr || !element->gameObject()->activeInHierarchy()) return false;
  // The object alone does not tell: after an exit, an element with a canvas keeps its object
  // active and only the canvas is disabled.
  const engine::ui::Canvas* canvas = element->canvas.get();
  return canvas != nullptr && canvas->isActiveAndEnabled();
}

bool UIDynamicManager::isDynamicPopup() const { return uiMediator && uiMediator->FrontPopupIsDynamic(); }

bool UIDynamicManager::isDynamicPanel() const {
  if (elementOrder.empty() || !elementOrder.back()) return false;
  // A dynamic popup at the front of the mediator's stack wins over a panel that is last on this
  // one.
  return dynamic_cast<const UIDynamicPanel*>(elementOrder.back().get()) != nullptr && !isDynamicPopup();
}

bool UIDynamicManager::PopupOrPanelOnTop() const {
  if (elementOrder.empty() || !elementOrder.back()) return false;
  const UIElement::Kind kind = elementOrder.back()->kind();
  return kind == UIElement::Kind::Popup || kind == UIElement::Kind::Panel;
}

std::vector<UIElement*> UIDynamicManager::ElementStack() const {
  std::vector<UIElement*> out;
  // Entries of destroyed elements come out as null, so callers must test each pointer.
  for (const auto& e : elementOrder) out.push_back(e.get());
  return out;
}

}  // namespace UIDynamic

ENGINE_REGISTER_TYPE(UIDynamic::UIDynamicManager, engine::Component);
