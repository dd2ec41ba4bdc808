/*
 * Connects a rate manager to a native popup library reached through named entry points.
 * StartWithDelegate stores the manager, then hands the library the limits, the texts and a set of
 * static callbacks. A callback goes through Queue, or through OnShowRatePopup when the game draws
 * the popup, onto a shared event queue; Update runs that queue, and the event calls the manager.
 * Manager and queue are shared statics because the plain C callbacks carry no object to find them
 * by.
 */
#include "services/rate/CApiRateImplementation.h"

#include <cstdint>

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "platform/DesktopRateLibrary.h"
#include "services/CallbackEvents.h"
#include "services/NativeEntryPoint.h"

namespace Vel_ZoServices::Rate::Implementations {

namespace {

using Library = platform::DesktopRateLibrary;

// Finds a native function at its first use and remembers the result. Get returns null when the
// function is missing, so a caller must test it before calling. Both names are kept as bare
// pointers and must outlive the entry, as string literals do.
template <class Fn>
class Entry {
 public:
  Entry(const char* library, const char* name) : library_(library), name_(name) {}
  Fn Get() {
    if (!lookedUp_) {
      // Set before the search, so a miss is remembered too: ten calls to a missing function give
      // one search and one log line, not ten.
      lookedUp_ = true;
      address_ = platform::NativeLibrary::FindAs<Fn>(library_, name_);
      if (address_ == nullptr) engine::Debug::LogError(std::string("native entry point missing: ") + name_);
    }
    return address_;
  }

 private:
  const char* library_;
  const char* name_;
  bool lookedUp_ = false;
  Fn address_ = nullptr;
};

// The first three are called for their effect. The last two return an answer, so they use Entry,
// whose null lets the caller answer false.
struct Entries {
  Vel_ServicesUtils::NativeEntryPoint<Library::UnsignedEntry> setLogsEnabled{"zoservices", "zo_rate_setLogsEnabled"};
  Vel_ServicesUtils::NativeEntryPoint<platform::NativeLibrary::VoidEntry> loadHelper{"zoprime", "zo_connection_load_helper"};
  Vel_ServicesUtils::NativeEntryPoint<Library::StartEntry> start{"zoservices", "zo_rate_startWithDelegate"};
  Entry<Library::BoolEntry> canShow{"zoservices", "zo_rate_canShowRatePopup"};
  Entry<Library::BoolEntry> show{"zoservices", "zo_rate_showRatePopup"};
};

Entries& Native() {
  static Entries entries;
  return entries;
}

struct Shared {
  ManagerDelegate::RateManagerDeleagate* manager = nullptr;
  std::shared_ptr<Vel_ServicesUtils::CallbackEvents> events = std::make_shared<Vel_ServicesUtils::CallbackEvents>();
};

// The first call registers a reset that forgets the manager and swaps in a new queue, so a later
// Update does not run events left in the old one.
Shared& State() {
  static Shared shared;
  static const bool registered = (engine::OnEngineReset([] {
                                    shared = Shared{};
                                    Library::Reset();
                                  }),
                                  true);
  (void)registered;
  return shared;
}

// The desktop library's script goes with the engine, whether or not a bridge started.
[[maybe_unused]] const bool kDesktopReset = (engine::OnEngineReset([] { Library::Reset(); }), true);

}  // namespace

// Returns a reference, so assigning to manager() changes the shared pointer itself.
ManagerDelegate::RateManagerDeleagate*& CApiRateImplementation::manager() { return State().manager; }
std::shared_ptr<Vel_ServicesUtils::CallbackEvents>& CApiRateImplementation::callbackEvents() { return State().events; }

void CApiRateImplementation::Queue(void (ManagerDelegate::RateManagerDeleagate::*operation)()) {
  const std::shared_ptr<Vel_ServicesUtils::CallbackEvents> events = callbackEvents();
  if (!events || manager() == nullptr) return;
  events->AddEvent([operation] {
    // Looked up when the event runs. A popup notice queued before OnDestroy and run after it finds
    // null and does nothing.
    if (ManagerDelegate::RateManagerDeleagate* target = manager()) (target->*operation)();
  });
}

void CApiRateImplementation::OnWillAppear() { Queue(&ManagerDelegate::RateManagerDeleagate::PopupWillAppearBehaviour); }
void CApiRateImplementation::OnWillDisappear() { Queue(&ManagerDelegate::RateManagerDeleagate::PopupWillDisappearBehaviour); }
void CApiRateImplementation::OnDidDisappear() { Queue(&ManagerDelegate::RateManagerDeleagate::PopupDidDisappearBehaviour); }

// Asks the game to draw the popup itself. The library's two function pointers are wrapped with a
// null test, so the manager can call either action without checking whether the library supplied
// it.
void CApiRateImplementation::OnShowRatePopup(void (*rateBehaviour)(), void (*cancelBehaviour)()) {
  const std::shared_ptr<Vel_ServicesUtils::CallbackEvents> events = callbackEvents();
  if (!events || manager() == nullptr) return;
  std::function<void()> rate = [rateBehaviour] {
    if (rateBehaviour != nullptr) rateBehaviour();
  };
  std::function<void()> cancel = [cancelBehaviour] {
    if (cancelBehaviour != nullptr) cancelBehaviour();
  };
  events->AddEvent([rate, cancel] {
    if (ManagerDelegate::RateManagerDeleagate* target = manager()) target->ShowRatePopupBehaviour(rate, cancel);
  });
}

void CApiRateImplementation::StartWithDelegate(ManagerDelegate::RateManagerDeleagate* managerDelegate) {
  // Stored before the library starts, because Queue drops a callback that finds no manager.
  manager() = managerDelegate;
  Native().loadHelper();
  const Settings::RateSettings settings = managerDelegate->GetSettings();
  // With the native popup chosen, the library gets no custom callback and so cannot ask the game
  // to draw one.
  const Library::CustomPopupCallback custom = settings.WillUseNativePopup ? nullptr : &CApiRateImplementation::OnShowRatePopup;
  const Settings::RateTexts& texts = settings.Texts;
  // Arguments are matched by position, and several share a type, so two swapped limits would still
  // compile. Counts are cast to unsigned: -1 would arrive as 4294967295, so they must be zero or
  // more. The text pointers point into the local settings copy and are valid until this method
  // returns. The null among the callbacks is the did-appear notice, which this bridge does not
  // forward.
  Native().start(static_cast<uint32_t>(settings.QuestionLimitPerVersion),
                 static_cast<double>(settings.MinimumActiveTimePerSession),
                 static_cast<uint32_t>(settings.MinimumSessionStarts), static_cast<double>(settings.MinimumDaysInterval),
                 static_cast<uint32_t>(settings.MinimumPositiveExperiences), texts.Title().c_str(),
                 texts.Message().c_str(), texts.LaterButton().c_str(), texts.OkButton().c_str(),
                 &CApiRateImplementation::OnWillAppear, static_cast<Library::Callback>(nullptr),
                 &CApiRateImplementation::OnWillDisappear, &CApiRateImplementation::OnDidDisappear, custom,
                 settings.ShouldUseIOSNativePopup ? 1u : 0u);
}

bool CApiRateImplementation::CanShowRatePopup() {
  const Library::BoolEntry entry = Native().canShow.Get();
  // A missing function counts as no. Otherwise a nonzero answer is yes, so 2 is as good as 1.
  return entry != nullptr && entry() != 0;
}

bool CApiRateImplementation::ShowRatePopup() {
  const Library::BoolEntry entry = Native().show.Get();
  return entry != nullptr && entry() != 0;
}

// The identifier is ignored: the library's show function takes none.
bool CApiRateImplementation::ShowRatePopupWithId(const std::string&) { return ShowRatePopup(); }

void CApiRateImplementation::SetLogsEnabled(bool enabled) { Native().setLogsEnabled(enabled ? 1u : 0u); }

void CApiRateImplementation::Update() {
  if (const std::shared_ptr<Vel_ServicesUtils::CallbackEvents> events = callbackEvents()) events->TryInvokeEvents();
}

void CApiRateImplementation::OnDestroy() {
  // The manager lives on this object: a callback after it is gone is dropped.
  manager() = nullptr;
}

}  // namespace Vel_ZoServices::Rate::Implementations

ENGINE_REGISTER_TYPE(Vel_ZoServices::Rate::Implementations::CApiRateImplementation, engine::Component);
