#pragma once
// Completes the start-up event from the device's facts, each only where the
// game has not set it, then calls back exactly once: at once, when the
// advertising identifier answers, or when that answer is overdue.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/Hook.h"
#include "core/Json.h"

namespace platform {
class TimeSpan;
}

namespace Quillon {

namespace HalvardCustom {
class ClientInit;
}

class HalvardFill {
 public:
  // The analytics library's version and the tag that names our engine.
  static constexpr const char* kModuleVersion = "1.4.11.0-headless";

  struct Hooks {
    FK_HOOKS_OF("HalvardFill::Hooks", Quillon::Core::Area::kAnalytics);
    // The system language's English name ("English", "German", ...); empty when the platform cannot tell.
    FK_HOOK(systemLanguage, std::string());
  };
  static Hooks& hooks();

  // How long the advertising identifier may take before the event goes without it.
  static int32_t& advertisingIdTimeoutMilliseconds();
  // Where that wait runs; the default uses the shared thread pool.
  using Delay = std::function<void(int32_t milliseconds, std::function<void()> run)>;
  static void SetDelay(Delay delay);

  using Callback = std::function<void(HalvardCustom::ClientInit& filled)>;
  static void RequestFillClientInit(const HalvardCustom::ClientInit& evt, Callback cb);
  // Sets the field by its property name unless it is set; a 32-bit integer is widened to the field's type.
  static void SetAutofillFieldValue(HalvardCustom::ClientInit& evt, std::string_view fieldName, Core::Json::Value value);

  static std::string GetTimezoneOffset();
  static std::string GetTimezoneOffset(const platform::TimeSpan& offset);
  static std::string GetDeviceType();
  static std::string GetDeviceType(const std::string& platform, const std::string& model, float width, float height,
                                   float dpi);
  static std::string GetSystemLanguage();
  static std::string GetSystemLanguage(const std::string& languageName);
  // The English name of a two-letter language code ("en" gives "English"); empty when unknown.
  static std::string LanguageNameForCode(std::string_view code);
  static std::string GetPlatform();
};

}  // namespace Quillon
