#pragma once
// Creates the dynamic elements from their templates on first use (or during
// start-up), caches them by name, orders them by layer under one parent,
// keeps them on an element stack and shows and hides them with their
// animations. Popups go on the shared popup stack; pages take over from the
// named pages through its page notice.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/Manager.h"
#include "core/TypeName.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "ui/shell/UIElement.h"

class UIMediator;

namespace UIDynamic {

class UIDynamicPage;

// Where element templates come from: by name, and the names to create during
// start-up, in database order.
class IUIElementsDatabase {
 public:
  virtual ~IUIElementsDatabase() = default;
  virtual std::shared_ptr<engine::Template> Get(const std::string& name) const = 0;
  virtual std::vector<std::string> GetElementsToInizializeOnStart() const = 0;
};

// The packaged templates: data/templates/ui/<name>.json.
class UIFolderElementsDatabase : public IUIElementsDatabase {
 public:
  explicit UIFolderElementsDatabase(std::vector<std::string> startUpNames = {})
      : startUpNames_(std::move(startUpNames)) {}
  std::shared_ptr<engine::Template> Get(const std::string& name) const override;
  // The names given, then the packaged templates under ui/ flagged
  // "initializeOnStart", in index order, each once and by the name Get takes.
  std::vector<std::string> GetElementsToInizializeOnStart() const override;

 private:
  std::vector<std::string> startUpNames_;
};

class UIDynamicManager : public Manager<UIDynamicManager> {
 public:
  // Elapsed whole milliseconds of one start-up batch stay below this.
  static constexpr float MAX_EXECUTE_TIME_PER_FRAME = 0.005f;
  // Game-time seconds after which an animated exit stops blocking hides.
  static constexpr float kSafeExitSeconds = 5.0f;

  static UIDynamicManager* Instance() { return Get(); }

  // Scene data.
  engine::Ref<engine::GameObject> uiParent;
  engine::Ref<UIMediator> uiMediator;
  // Names created during start-up when no database was installed.
  std::vector<std::string> elementsToInitializeOnStart;

  engine::Ref<UIDynamicPage> activePage;
  engine::Ref<UIDynamicPage> previousPage;

  // Replaces the template source (before Start; tests and the asset area).
  void SetDatabase(std::shared_ptr<IUIElementsDatabase> database) { uiElementsDatabase = std::move(database); }
  // True while a soft tutorial keeps the back key (installed by the tutorials).
  static inline std::function<bool()> isSoftTutorialInProgress;

  template <class T>
  T* Show(const std::string& specificName = {}, const std::string& stateParenthesisName = {}) {
    (void)stateParenthesisName;
    return dynamic_cast<T*>(ShowElement(NameFor<T>(specificName)));
  }
  template <class T>
  void Hide(bool animate, const std::string& specificName = {}) {
    HideByType(animate, NameFor<T>(specificName), typeid(T));
  }
  // A sweep's hide by type: ends a running exit first, never animates, and
  // leaves an element that is already hidden alone.
  template <class T>
  void HideNow(const std::string& specificName = {}) {
    EndExitWait();
    HideByType(false, NameFor<T>(specificName), typeid(T), true);
  }
  void Hide(UIElement* element, bool animate);
  // The same by the element's name, for callers that do not know its type.
  void HideElement(const std::string& name, bool animate);
  void HideElementNow(const std::string& name);
  void HideLatest(bool animate);
  // A sweep's hide: ends a running exit first, never animates, takes the
  // element off the stack, and leaves an element that is already hidden
  // otherwise alone (hiding steps the app state back).
  void HideImmediately(UIElement* element);

  template <class T>
  T* GetElement(const std::string& specificName = {}) const {
    return dynamic_cast<T*>(FindCreated(NameFor<T>(specificName)));
  }
  template <class T>
  bool ElementExists(const std::string& specificName = {}) const {
    return ElementExists(NameFor<T>(specificName));
  }
  bool ElementExists(const std::string& name) const;
  bool IsElementInitialised(const std::string& name) const { return FindCreated(name) != nullptr; }
  // The created element of that name, or null.
  UIElement* FindElement(const std::string& name) const { return FindCreated(name); }
  bool IsNamedElementActive(const std::string& name) const { return IsElementActive(FindCreated(name)); }
  bool IsNamedElementObjectActive(const std::string& name, bool activeInHierarchy) const {
    UIElement* e = FindCreated(name);
    return e != nullptr && (activeInHierarchy ? e->gameObject()->activeInHierarchy() : e->gameObject()->activeSelf());
  }
  template <class T>
  bool IsElementActive() const {
    return IsElementActive(FindCreated(NameFor<T>({})));
  }
  template <class T>
  bool IsElementObjectActive(bool activeInHierarchy, const std::string& specificName = {}) const {
    return IsNamedElementObjectActive(NameFor<T>(specificName), activeInHierarchy);
  }
  bool isDynamicPopup() const;
  bool isDynamicPanel() const;
  bool ThereIsFrontPanel() const { return isDynamicPanel(); }
  bool PopupOrPanelOnTop() const;
  void ManageBackButton();
  // Hides every element at once; `spare` keeps the ones it names shown and
  // on the stack, in their order.
  void OnConnectionLost(const std::function<bool(const UIElement&)>& spare = {});
  void PauseCurrentPage();
  void ResumeCurrentPage();
  bool IsPaused(const std::string& name) const;
  bool isExiting() const { return isExiting_; }
  // The element came up unasked (a notice the server's message brought): a
  // back press read in this frame or the next was made on the screen under it.
  void MarkShownUnasked(UIElement* element);

  // Bottom first.
  std::vector<UIElement*> ElementStack() const;
  UIElement* ShowElement(const std::string& name);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  template <class T>
  static std::string NameFor(const std::string& specificName) {
    return specificName.empty() ? Quillon::Core::ShortTypeName<T>() : specificName;
  }
  UIElement* FindCreated(const std::string& name) const;
  UIElement* Create(const std::string& name);
  static bool IsElementActive(const UIElement* element);
  void HideByType(bool animate, const std::string& name, const std::type_info& type, bool skipHidden = false);
  // The hide itself, for callers that took the element's entry off the stack already.
  void HideOffStack(UIElement* element, bool animate);
  void DisableOrDestroyElement(bool mustDestroy, UIElement* element);
  void ManagePageCallback(bool fromDynamic);
  void EndExitWait();
  void TakeOffStack(const std::string& objectName);
  void TakeOffStack(const UIElement* element);
  int32_t SiblingIndexFor(const UIElement* element) const;
  engine::Routine InitializeOnStart(std::vector<std::string> names);
  engine::Routine SafeExit();

  std::shared_ptr<IUIElementsDatabase> uiElementsDatabase;
  // Creation order kept beside the map for the sorting rule.
  std::map<std::string, engine::Ref<UIElement>> initializedElements;
  std::vector<engine::Ref<UIElement>> createdOrder;
  std::vector<engine::Ref<UIElement>> elementOrder;
  // Exit handlers point at this manager: they go when it goes.
  struct ExitWatch {
    engine::Ref<UIElement> element;
    engine::EventToken token = 0;
  };
  std::map<const UIElement*, ExitWatch> exitTokens;
  engine::RoutineHandle safeExitingCO{};
  bool isExiting_ = false;
  // The element last shown unasked and the frame it showed in.
  engine::Ref<UIElement> shownUnasked_;
  int32_t shownUnaskedFrame_ = -1;
  engine::Ref<UIDynamicPage> pausedPage;
  engine::EventToken pageToken = 0;
};

}  // namespace UIDynamic
