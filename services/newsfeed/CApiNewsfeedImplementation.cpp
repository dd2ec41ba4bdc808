/*
 * Drives a newsfeed board through C entry points that are looked up by name on first use. The C
 * callbacks carry no context argument, so the manager and its event queue sit in state shared by
 * the whole process. StartNewsfeed stores the manager, hooks up the callbacks, passes the settings
 * on and then starts the library. Board and video notifications are queued and reach the manager
 * from Update, while the two action callbacks call it at once because the library waits for their
 * answer. OnDestroy clears the manager, which turns later callbacks into no-ops.
 */
#include "services/newsfeed/CApiNewsfeedImplementation.h"

#include <string>
#include <type_traits>
#include <utility>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "platform/DesktopNewsfeedLibrary.h"
#include "platform/NativeLibrary.h"
#include "services/CallbackEvents.h"

namespace Vel_ZoServices::Newsfeed::Implementations {

namespace {

using Delegate = ManagerDelegate::NewsfeedManagerDeleagate;
using Callback = void (*)();
using ActionCallback = uint32_t (*)(const char*, const char*);

// An entry point looked up once; a missing one is reported once and answers 0.
template <class Fn>
class Entry {
 public:
  // Keeps both pointers without copying the text, so the names must outlive the entry; the string
  // literals in Entries do.
  Entry(const char* library, const char* name) : library_(library), name_(name) {}
  Fn Get() {
    if (!lookedUp_) {
      // Set before the lookup, so a failed one is remembered too: later calls get the stored null
      // without a new search or a second log line.
      lookedUp_ = true;
      address_ = platform::NativeLibrary::FindAs<Fn>(library_, name_);
      if (address_ == nullptr) engine::Debug::LogError(std::string("native entry point missing: ") + name_);
    }
    return address_;
  }
  // With the address missing, a void call does nothing and any other call gives a
  // value-initialised result. Without zo_newsfeed_showBoard, for example, showBoard() yields 0 and
  // ShowBoard returns false.
  template <class... Args>
  auto operator()(Args... args) {
    using Result = decltype(std::declval<Fn>()(args...));
    const Fn fn = Get();
    if constexpr (std::is_void_v<Result>) {
      if (fn != nullptr) fn(args...);
    } else {
      return fn != nullptr ? fn(args...) : Result{};
    }
  }

 private:
  const char* library_;
  const char* name_;
  bool lookedUp_ = false;
  Fn address_ = nullptr;
};

// Each template argument is the exact signature the call is made with, so it has to match the C
// function behind the name. Flags travel as uint32_t 0 or 1, not as bool.
struct Entries {
  Entry<void (*)()> loadHelper{"zoprime", "zo_connection_load_helper"};
  Entry<void (*)(Callback)> didAppear{"zoservices", "zo_newsfeed_setNewsfeedBoardDidAppearCallback"};
  Entry<void (*)(Callback)> didDisappear{"zoservices", "zo_newsfeed_setNewsfeedBoardDidDisappearCallback"};
  Entry<void (*)(ActionCallback)> validAction{"zoservices", "zo_newsfeed_setNewsfeedValidActionCallback"};
  Entry<void (*)(ActionCallback)> performAction{"zoservices", "zo_newsfeed_setNewsfeedPerformActionCallback"};
  Entry<void (*)(Callback)> videoStarts{"zoservices", "zo_newsfeed_setNewsfeedBoardWillShowVideoCallback"};
  Entry<void (*)(Callback)> videoEnds{"zoservices", "zo_newsfeed_setNewsfeedBoardFinishedShowingVideoCallback"};
  Entry<void (*)(uint32_t)> sandBox{"zoservices", "zo_newsfeed_setSandBox"};
  Entry<void (*)(uint32_t)> showBadge{"zoservices", "zo_newsfeed_setShowBadge"};
  Entry<void (*)(int32_t)> minimumSession{"zoservices", "zo_newsfeed_setMinimumSessionDuration"};
  Entry<void (*)(const char*)> start{"zoservices", "zo_newsfeed_start"};
  Entry<uint32_t (*)()> showBoard{"zoservices", "zo_newsfeed_showBoard"};
  Entry<uint32_t (*)()> showUrgentBoard{"zoservices", "zo_newsfeed_showUrgentBoard"};
  Entry<void (*)()> dismissBoard{"zoservices", "zo_newsfeed_dismissBoard"};
  Entry<void (*)(uint32_t)> payingUser{"zoservices", "zo_newsfeed_setPayingUser"};
  Entry<void (*)(uint32_t)> videoTimeout{"zoservices", "zo_newsfeed_setVideoTimeout"};
  Entry<void (*)(uint32_t)> videoMemory{"zoservices", "zo_newsfeed_setVideoMinimumMemory"};
  Entry<void (*)(uint32_t, uint32_t, uint32_t, uint32_t)> videoOs{"zoservices", "zo_newsfeed_setVideoMinimumOS"};
  Entry<uint32_t (*)()> unread{"zoservices", "zo_newsfeed_unreadMessagesCount"};
  Entry<uint32_t (*)()> unreadUrgent{"zoservices", "zo_newsfeed_unreadUrgentMessagesCount"};
  Entry<uint32_t (*)()> messages{"zoservices", "zo_newsfeed_messagesCount"};
  Entry<uint32_t (*)()> canShowUrgent{"zoservices", "zo_newsfeed_canShowUrgentBoard"};
  Entry<void (*)(uint32_t)> language{"zoservices", "zo_newsfeed_setLanguage"};
};

// Built on the first call and left alone by the engine resets below, so addresses once found stay
// in use.
Entries& Native() {
  static Entries entries;
  return entries;
}

// The manager is borrowed, not owned. The queue is shared so that a function using it can hold it
// while this state is replaced.
struct Shared {
  Delegate* manager = nullptr;
  std::shared_ptr<Vel_ServicesUtils::CallbackEvents> events = std::make_shared<Vel_ServicesUtils::CallbackEvents>();
};

Shared& State() {
  static Shared shared;
  // The comma expression makes the hook register just once, on first use. A reset puts back a null
  // manager and a new queue, so notifications still waiting in the old one are not carried over.
  static const bool registered = (engine::OnEngineReset([] { shared = Shared{}; }), true);
  (void)registered;
  return shared;
}

// Registered during static initialisation, so it does not depend on State() ever having been
// called.
[[maybe_unused]] const bool kDesktopReset =
    (engine::OnEngineReset([] { platform::DesktopNewsfeedLibrary::Reset(); }), true);

void Queue(void (Delegate::*operation)()) {
  const std::shared_ptr<Vel_ServicesUtils::CallbackEvents> events = State().events;
  if (!events || State().manager == nullptr) return;
  events->AddEvent([operation] {
    // The manager is read again when the event runs, since OnDestroy or a reset may have cleared
    // it after queueing.
    if (Delegate* target = State().manager) (target->*operation)();
  });
}

void OnDidAppear() { Queue(&Delegate::OnBoardDidAppear); }
void OnDidDisappear() { Queue(&Delegate::OnBoardDidDisappear); }
void OnVideoStarts() { Queue(&Delegate::OnVideoWillStartPlaying); }
void OnVideoEnds() { Queue(&Delegate::OnVideoFinishedPlaying); }

// Building a std::string from a null pointer is undefined, so null becomes an empty text.
std::string Text(const char* text) { return text != nullptr ? text : ""; }

// Runs on the thread the library calls from, not through the queue. Without a manager the answer
// is 0.
uint32_t OnValidAction(const char* actionType, const char* parameters) {
  Delegate* target = State().manager;
  return target != nullptr && target->OnValidateActionCheck(Text(actionType), Text(parameters)) ? 1u : 0u;
}

uint32_t OnPerformAction(const char* actionType, const char* parameters) {
  Delegate* target = State().manager;
  return target != nullptr && target->OnPerformAction(Text(actionType), Text(parameters)) ? 1u : 0u;
}

}  // namespace

// The match is exact and case-sensitive: "de" gives German, while "DE", "pt-BR" and an empty id
// fall through to English.
CApiNewsfeedImplementation::NewsfeedLanguage CApiNewsfeedImplementation::LanguageOf(const std::string& id) {
  using L = NewsfeedLanguage;
  static const std::pair<const char*, L> order[] = {{"en", L::NewsfeedLanguageEnglish}, {"fr", L::NewsfeedLanguageFrench},
                                                    {"es", L::NewsfeedLanguageSpanish}, {"de", L::NewsfeedLanguageGerman},
                                                    {"it", L::NewsfeedLanguageItalian}, {"pt", L::NewsfeedLanguagePortuguese}};
  for (const auto& [name, value] : order) {
    if (id == name) return value;
  }
  return L::NewsfeedLanguageEnglish;
}

void CApiNewsfeedImplementation::StartNewsfeed(Delegate* managerDelegate) {
  Native().loadHelper();
  // Stored before the callbacks are registered, because one arriving with no manager set is
  // dropped or answered with 0. The delegate must not be null, as its settings are read next.
  State().manager = managerDelegate;
  const Settings::NewsfeedSettings settings = managerDelegate->GetSettings();
  Native().didAppear(&OnDidAppear);
  Native().didDisappear(&OnDidDisappear);
  Native().validAction(&OnValidAction);
  Native().performAction(&OnPerformAction);
  Native().videoStarts(&OnVideoStarts);
  Native().videoEnds(&OnVideoEnds);
  Native().sandBox(settings.IsSandbox ? 1u : 0u);
  Native().showBadge(settings.HasToShowBadge ? 1u : 0u);
  Native().minimumSession(settings.MinimumSessionDuration);
  // Comes last, once callbacks and settings are in place. The id points into the local settings
  // copy and is valid only until this method returns.
  Native().start(settings.ApplicationId.c_str());
}

bool CApiNewsfeedImplementation::ShowBoard() { return Native().showBoard() != 0; }
bool CApiNewsfeedImplementation::ShowUrgentBoard() { return Native().showUrgentBoard() != 0; }
void CApiNewsfeedImplementation::DismissBoard() { Native().dismissBoard(); }
void CApiNewsfeedImplementation::SetPayingUser(uint32_t isPayingUser) { Native().payingUser(isPayingUser); }
// A missing entry point reads as 0 messages.
int32_t CApiNewsfeedImplementation::GetUnreadMessagesCount() { return static_cast<int32_t>(Native().unread()); }
int32_t CApiNewsfeedImplementation::GetUnreadUrgentMessagesCount() { return static_cast<int32_t>(Native().unreadUrgent()); }
int32_t CApiNewsfeedImplementation::GetMessagesCount() { return static_cast<int32_t>(Native().messages()); }
void CApiNewsfeedImplementation::SetVideoTimeout(uint32_t seconds) { Native().videoTimeout(seconds); }
void CApiNewsfeedImplementation::SetVideoMinimumOS(uint32_t os, uint32_t major, uint32_t minor, uint32_t patch) {
  Native().videoOs(os, major, minor, patch);
}
void CApiNewsfeedImplementation::SetVideoMinimumMemory(uint32_t minMemory) { Native().videoMemory(minMemory); }
bool CApiNewsfeedImplementation::CanShowUrgentBoard() { return Native().canShowUrgent() != 0; }
void CApiNewsfeedImplementation::SetLanguage(const std::string& language) {
  // The enum's numeric value is what crosses to the library, so renumbering NewsfeedLanguage would
  // change the language requested.
  Native().language(static_cast<uint32_t>(LanguageOf(language)));
}

void CApiNewsfeedImplementation::Update() {
  // The local copy keeps the queue alive if one of its events triggers a reset that replaces the
  // shared state.
  if (const std::shared_ptr<Vel_ServicesUtils::CallbackEvents> events = State().events) events->TryInvokeEvents();
}

// The manager lives on this object: a callback after it is gone is dropped.
void CApiNewsfeedImplementation::OnDestroy() { State().manager = nullptr; }

}  // namespace Vel_ZoServices::Newsfeed::Implementations

ENGINE_REGISTER_TYPE(Vel_ZoServices::Newsfeed::Implementations::CApiNewsfeedImplementation, engine::Component);
