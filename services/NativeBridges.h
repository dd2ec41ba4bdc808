#pragma once
// The game's thin bridges to the device: named messages coming back from
// native code, the native alert, web pages and the messaging app.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

// Receives "name|payload" messages that native code sends to "__dispatcher".
class NativeDispatcher : public engine::MonoBehaviour {
 public:
  using Callback = std::function<void(const std::optional<std::string>& payload)>;

  // Creates the receiver on first use; it lives across scene loads.
  static NativeDispatcher* Instance();

  void RegisterEvent(const std::string& name, Callback callback);
  void RemoveEvent(const std::string& name);
  // Only the first "|" splits; a bare name has no payload. Unknown names are dropped.
  void dispatch(const std::string& message);

  void Awake() override;
  void OnDestroy() override;

 private:
  std::map<std::string, Callback> events;
};

class AlertViewBindings {
 public:
  // The pressed button comes back as the "alertButtonClicked" message.
  static void AlertBox(const std::string& title, const std::string& message, const std::string& button,
                       const std::vector<std::string>& otherButtons, bool pauseLoam);
  static void OpenAndroidDialog(const std::string& title, const std::string& message, const std::string& button,
                                const std::vector<std::string>& otherButtons, bool pauseLoam);
};

namespace Quillon::ZOPrime {
class Webpage {
 public:
  static void OpenWebpage(const std::string& url);
};
}  // namespace Quillon::ZOPrime

class WhatsappUtils {
 public:
  static bool IsAppInstalled();
  static void OpenApp(const std::string& message);
};
