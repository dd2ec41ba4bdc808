/*
 * Completes a start-up event with facts about the device, app and screen, leaving fields the
 * caller has set alone, and hands it to a callback. Most values are read at once on the calling
 * thread. If the advertising identifier is needed, the event waits in a shared record until the
 * answer or a time-out finishes it, whichever comes first. The remaining functions turn engine
 * values into the texts the event carries. Delay, time-out and hooks sit in one state that an
 * engine reset puts back to its defaults.
 */
#include "analytics/HalvardFill.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>

#include "analytics/Halvard.h"
#include "analytics/events/HalvardCustom.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/SystemInfo.h"
#include "platform/AdvertisingIdentifier.h"
#include "platform/DateTime.h"
#include "platform/ThreadPool.h"

namespace Quillon {

namespace {

using HalvardCustom::ClientInit;
using HalvardCustom::FieldType;

// An empty delay means the time-out runs on the shared thread pool; a set one replaces it.
struct FillState {
  HalvardFill::Delay delay;
  int32_t timeoutMs = 5000;
  HalvardFill::Hooks hooks;
};

FillState& state() {
  static FillState s;
  // The reset handler is registered once, on the first call; the comma expression exists only to
  // give the static a value. The handler assigns to s in place, so references handed out earlier
  // stay valid and see the defaults.
  static const bool reset = (engine::OnEngineReset([] {
                               s = FillState();
                               platform::AdvertisingIdentifier::Reset();
                             }),
                             true);
  (void)reset;
  return s;
}

// One fill waiting for the advertising identifier; the first of the answer and
// the time-out queues it.
struct PendingFill {
  // Guards the other members, as the answer and the time-out may arrive on different threads.
  std::mutex mutex;
  bool done = false;
  ClientInit payload;
  HalvardFill::Callback cb;

  // May be called more than once: the first call takes the callback and later ones return. The
  // lock must not be held by the caller, since this takes it again.
  void Finish() {
    ClientInit filled;
    HalvardFill::Callback callback;
    {
      std::lock_guard lock(mutex);
      if (done) return;
      done = true;
      filled = payload;
      callback = std::move(cb);
    }
    // Runs outside the lock, so a slow callback does not hold up the other finisher, and one that
    // leads back here cannot deadlock.
    if (callback) callback(filled);
  }
};

// Searched from the top in both directions, so order matters where a code repeats: "zh" gives back
// "Chinese", not one of its two variants.
constexpr std::pair<const char*, const char*> kLanguages[] = {
    {"Afrikaans", "af"}, {"Arabic", "ar"},     {"Basque", "eu"},         {"Belarusian", "be"}, {"Bulgarian", "bg"},
    {"Catalan", "ca"},   {"Chinese", "zh"},    {"ChineseSimplified", "zh"}, {"ChineseTraditional", "zh"},
    {"Czech", "cs"},     {"Danish", "da"},     {"Dutch", "nl"},          {"English", "en"},    {"Estonian", "et"},
    {"Faroese", "fo"},   {"Finnish", "fi"},    {"French", "fr"},         {"German", "de"},     {"Greek", "el"},
    {"Hebrew", "he"},    {"Hungarian", "hu"},  {"Icelandic", "is"},      {"Indonesian", "id"}, {"Italian", "it"},
    {"Japanese", "ja"},  {"Korean", "ko"},     {"Latvian", "lv"},        {"Lithuanian", "lt"}, {"Norwegian", "no"},
    {"Polish", "pl"},    {"Portuguese", "pt"}, {"Romanian", "ro"},       {"Russian", "ru"},    {"SerboCroatian", "sr"},
    {"Slovak", "sk"},    {"Slovenian", "sl"},  {"Spanish", "es"},        {"Swedish", "sv"},    {"Thai", "th"},
    {"Turkish", "tr"},   {"Ukrainian", "uk"},  {"Vietnamese", "vi"},
};

}  // namespace

// Gives the stored object itself, so assigning through the reference changes what later fills use.
HalvardFill::Hooks& HalvardFill::hooks() { return state().hooks; }
int32_t& HalvardFill::advertisingIdTimeoutMilliseconds() { return state().timeoutMs; }
void HalvardFill::SetDelay(Delay delay) { state().delay = std::move(delay); }

// A name that matches no property is ignored without a log line, so a misspelt name simply leaves
// its field unfilled.
void HalvardFill::SetAutofillFieldValue(ClientInit& evt, std::string_view fieldName, Core::Json::Value value) {
  const HalvardCustom::FieldInfo* infos = ClientInit::Fields();
  for (size_t i = 0; i < ClientInit::kFieldCount; ++i) {
    if (fieldName != infos[i].property) continue;
    // Bit i stands for field i, so the field at index 3 is tested with mask 8. The 64-bit one is
    // needed for indexes past 31, and the scheme holds for at most 64 fields.
    if ((evt.wasSet() & (uint64_t{1} << i)) != 0) return;
    // A plain int is converted to the field's own type: 4096 becomes 4096.0 for a Double field.
    // The pointer refers into value and is dead once value is assigned; a field has one type, so
    // only one of the two conversions runs.
    if (const auto* small = value.TryAs<int32_t>()) {
      if (infos[i].type == FieldType::Double) value = static_cast<double>(*small);
      if (infos[i].type == FieldType::Int64) value = static_cast<int64_t>(*small);
    }
    // Relies on the field table and the Field enum having the same order.
    evt.SetField(static_cast<ClientInit::Field>(i), std::move(value));
    return;
  }
}

void HalvardFill::RequestFillClientInit(const ClientInit& evt, Callback cb) {
  // Shared because the answer and the time-out both hold it and can outlive this call. The
  // caller's event is copied and stays unchanged.
  auto pending = std::make_shared<PendingFill>();
  pending->payload = evt;
  pending->cb = std::move(cb);
  ClientInit& payload = pending->payload;
  try {
    // No lock is taken for these fields, as no other thread can know the record before the request
    // below is made.
    SetAutofillFieldValue(payload, "BundleId", engine::Application::identifier());
    SetAutofillFieldValue(payload, "Timezone", GetTimezoneOffset());
    SetAutofillFieldValue(payload, "VendorId", engine::Application::identifier());
    SetAutofillFieldValue(payload, "DeviceName", engine::SystemInfo::deviceModel());
    SetAutofillFieldValue(payload, "DeviceType", GetDeviceType());
    SetAutofillFieldValue(payload, "DeviceArchitecture", engine::SystemInfo::processorType());
    SetAutofillFieldValue(payload, "OsVersion", engine::SystemInfo::operatingSystem());
    SetAutofillFieldValue(payload, "DeviceLanguage", GetSystemLanguage());
    SetAutofillFieldValue(payload, "ClientGameVersion", engine::Application::version());
    SetAutofillFieldValue(payload, "DeviceDisplayHeight", engine::Screen::height());
    SetAutofillFieldValue(payload, "DeviceDisplayWidth", engine::Screen::width());
    SetAutofillFieldValue(payload, "DeviceNrCores", engine::SystemInfo::processorCount());
    SetAutofillFieldValue(payload, "DeviceRam", engine::SystemInfo::systemMemorySize());
    SetAutofillFieldValue(payload, "ClientModuleVersion", kModuleVersion);
    SetAutofillFieldValue(payload, "Platform", GetPlatform());

    // One request serves both fields. If the caller set just one of them, that one is kept and the
    // answer fills the other.
    if (!payload.IsDeviceIdSet() || !payload.IsAdvertisingTrackingEnabledSet()) {
      const bool accepted = platform::AdvertisingIdentifier::Request(
          [pending](const std::string& identifier, bool tracking, const std::string&) {
            {
              // Held while writing, so that the time-out cannot copy a half-filled event. The
              // block ends before Finish, which locks the same mutex.
              std::lock_guard lock(pending->mutex);
              // An answer that comes after the time-out is dropped, since the event has already
              // been handed over.
              if (pending->done) return;
              SetAutofillFieldValue(pending->payload, "DeviceId", identifier);
              SetAutofillFieldValue(pending->payload, "AdvertisingTrackingEnabled", tracking);
            }
            pending->Finish();
          });
      if (accepted) {
        // A request that never answers must not hold the start-up event back for good.
        Delay delay = state().delay;
        const int32_t timeout = state().timeoutMs;
        auto expire = [pending, timeout] {
          {
            // This look only avoids a warning for a request already answered. The check that
            // decides who hands the event over is the one in Finish.
            std::lock_guard lock(pending->mutex);
            if (pending->done) return;
          }
          Logger::Log("[WARN ] The advertising identifier did not answer within " + std::to_string(timeout) +
                      " ms: the start-up event goes without it");
          pending->Finish();
        };
        if (delay) {
          delay(timeout, std::move(expire));
        } else {
          platform::ThreadPool::Shared().QueueDelayed(platform::TimeSpan::FromMilliseconds(timeout), std::move(expire));
        }
        // From here the answer or the time-out finishes the event; falling through would send it
        // off before the identifier had a chance to arrive.
        return;
      }
      Logger::Log("[WARN ] The advertising identifier request is not supported on this platform");
      SetAutofillFieldValue(payload, "DeviceId", std::string());
    }
  } catch (const std::exception& e) {
    // A failing value ends the filling but not the event, which still goes out with the fields set
    // so far.
    Logger::Log(std::string("[ERROR] Error filling the ClientInit event: ") + e.what());
  }
  // Reached when no identifier was needed, when the request was not accepted, or after an
  // exception.
  pending->Finish();
}

std::string HalvardFill::GetTimezoneOffset(const platform::TimeSpan& offset) {
  int64_t minutes = offset.Ticks() / platform::TimeSpan::TicksPerMinute;
  // The sign is taken off first because division and remainder would otherwise both be negative:
  // -210 minutes becomes 210 and gives "GMT-03:30". Zero counts as positive, "GMT+00:00".
  const char sign = minutes < 0 ? '-' : '+';
  if (minutes < 0) minutes = -minutes;
  char text[32];
  std::snprintf(text, sizeof(text), "GMT%c%02lld:%02lld", sign, static_cast<long long>(minutes / 60),
                static_cast<long long>(minutes % 60));
  return text;
}

std::string HalvardFill::GetTimezoneOffset() {
  return GetTimezoneOffset(platform::DateTime::LocalUtcOffset(platform::DateTime::Now()));
}

std::string HalvardFill::GetDeviceType(const std::string& platform, const std::string& model, float width,
                                       float height, float dpi) {
  // Here the model name alone decides; the screen size and density are not looked at.
  if (platform == "ios") {
    if (model.find("iPhone") != std::string::npos || model.find("iPod") != std::string::npos) return "Phone";
    if (model.find("iPad") != std::string::npos) return "Tablet";
    return "Unknown (model=\"" + model + "\")";
  }
  if (platform == "android") {
    // Pixels over dots per inch give inches: 1080 x 1920 at 420 is about 2.57 x 4.57, a diagonal
    // near 5.2 and so a phone; 1600 x 2560 at 320 is 5 x 8, about 9.4 and a tablet. Exactly 7
    // counts as a tablet.
    const float w = width / dpi;
    const float h = height / dpi;
    const float diagonal = std::sqrt(w * w + h * h);
    // A density of 0 gives an endless diagonal (or none at all for an empty screen): a tablet.
    return diagonal < 7.0f ? "Phone" : "Tablet";
  }
  return "Unknown (platform=\"" + platform + "\")";
}

std::string HalvardFill::GetDeviceType() {
  return GetDeviceType(GetPlatform(), engine::SystemInfo::deviceModel(), static_cast<float>(engine::Screen::width()),
                       static_cast<float>(engine::Screen::height()), engine::Screen::dpi());
}

std::string HalvardFill::GetSystemLanguage(const std::string& languageName) {
  if (languageName.empty() || languageName == "Unknown") return "--";
  for (const auto& [name, code] : kLanguages) {
    if (languageName == name) return code;
  }
  return "??";
}

std::string HalvardFill::GetSystemLanguage() {
  // With no hook installed the name is empty, so the result is "--".
  return GetSystemLanguage(hooks().systemLanguage ? hooks().systemLanguage() : std::string());
}

// Not a full inverse of the lookup above, as several names share a code. An unknown code gives an
// empty string.
std::string HalvardFill::LanguageNameForCode(std::string_view code) {
  for (const auto& [name, languageCode] : kLanguages) {
    if (code == languageCode) return name;
  }
  return {};
}

// GetDeviceType compares against "ios" and "android" from here, so a change to either text must be
// made in both places.
std::string HalvardFill::GetPlatform() {
  switch (engine::Application::platform()) {
    case engine::RuntimePlatform::Android: return "android";
    case engine::RuntimePlatform::IPhonePlayer: return "ios";
    case engine::RuntimePlatform::LinuxPlayer: return "linux";
    case engine::RuntimePlatform::WindowsPlayer: return "windows";
    case engine::RuntimePlatform::OSXPlayer: return "osx";
  }
  // Reached for a platform value outside the cases. With no default label, a compiler can warn
  // when an enumerator is not handled.
  return "?";
}

}  // namespace Quillon
