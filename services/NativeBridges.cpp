/*
 * Connects game code and device in both directions. Outgoing calls show an alert, open a web page
 * through the native library or open an app link. Incoming messages reach NativeDispatcher, which
 * runs the callback registered under the message's name. The alert uses both ways: the pressed
 * button is dispatched as a message, so a listener must be registered to hear it.
 */
#include "services/NativeBridges.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "platform/NativeAlert.h"
#include "platform/UrlOpener.h"
#include "services/NativeEntryPoint.h"
#include "services/PercentEncode.h"
#include "services/PluginsUtils.h"

namespace {
engine::Ref<NativeDispatcher>& LiveDispatcher() {
  static engine::Ref<NativeDispatcher> instance;
  return instance;
}
}  // namespace

NativeDispatcher* NativeDispatcher::Instance() {
  if (NativeDispatcher* live = LiveDispatcher().get()) return live;
  engine::GameObject* go = engine::GameObject::Create("__dispatcher");
  engine::SceneManager::DontDestroyOnLoad(go);
  // Adding the component runs Awake, which sets the live reference returned on the next line.
  go->AddComponent<NativeDispatcher>();
  return LiveDispatcher().get();
}

void NativeDispatcher::Awake() { LiveDispatcher() = this; }

void NativeDispatcher::OnDestroy() {
  // Left alone if another dispatcher has become the live one since.
  if (LiveDispatcher().get() == this) LiveDispatcher().Reset();
}

// One callback per name: registering again replaces the earlier one.
void NativeDispatcher::RegisterEvent(const std::string& name, Callback callback) { events[name] = std::move(callback); }

void NativeDispatcher::RemoveEvent(const std::string& name) { events.erase(name); }

void NativeDispatcher::dispatch(const std::string& message) {
  const size_t bar = message.find('|');
  const std::string name = bar == std::string::npos ? message : message.substr(0, bar);
  // The optional keeps "name", which has no payload, apart from "name|", whose payload is empty.
  std::optional<std::string> payload;
  if (bar != std::string::npos) payload = message.substr(bar + 1);
  auto found = events.find(name);
  if (found == events.end() || !found->second) return;
  // A copy: the callback may remove itself.
  Callback callback = found->second;
  callback(payload);
}

void AlertViewBindings::AlertBox(const std::string& title, const std::string& message, const std::string& button,
                                 const std::vector<std::string>& otherButtons, bool pauseLoam) {
  OpenAndroidDialog(title, message, button, otherButtons, pauseLoam);
}

void AlertViewBindings::OpenAndroidDialog(const std::string& title, const std::string& message,
                                          const std::string& button, const std::vector<std::string>& otherButtons,
                                          bool /*pauseLoam*/) {
  platform::NativeAlert::Show({title, message, button, otherButtons}, [](const std::string& clicked) {
    // The dispatcher is fetched when the button is pressed, not when the alert opens, so it is
    // created then if none is live. A bar inside the button's label survives, as only the first
    // one splits.
    NativeDispatcher::Instance()->dispatch("alertButtonClicked|" + clicked);
  });
}

namespace Quillon::ZOPrime {
void Webpage::OpenWebpage(const std::string& url) {
  static Vel_ServicesUtils::NativeEntryPoint<platform::NativeLibrary::TextEntry> openWebpage{"zoprimec",
                                                                                             "zo_open_webpage"};
  openWebpage(url.c_str());
}
}  // namespace Quillon::ZOPrime

bool WhatsappUtils::IsAppInstalled() { return PluginsUtils::IsAppInstalled("com.whatsapp"); }

void WhatsappUtils::OpenApp(const std::string& message) {
  // Encoding keeps characters such as "&" inside the text parameter, where they would otherwise
  // end it.
  platform::UrlOpener::Open("whatsapp://send?text=" + Vel_ServicesUtils::PercentEncode(message));
}
