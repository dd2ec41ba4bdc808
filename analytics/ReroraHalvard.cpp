/*
 * Connects the Halvard analytics client to the engine's lifecycle. ReadSettings() turns JSON text
 * into checked settings, Configure() keeps them in static state, and Awake() uses them to
 * initialize the client with the keys for the build type. Configure() therefore has to run before
 * the component awakes. Without settings or keys initialized_ stays false, and the later methods
 * leave the client alone.
 */
#include "analytics/ReroraHalvard.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "analytics/HalvardFill.h"
#include "config/BuildConfigurationHandling.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Ref.h"

namespace {

struct AdapterState {
  std::optional<ReroraHalvard::Settings> settings;
  engine::Ref<ReroraHalvard> instance;
};

// The settings live here and not in the component, so they can be given before it exists. An
// engine reset clears them too, and they must then be configured again.
AdapterState& state() {
  static AdapterState s;
  static const bool reset = (engine::OnEngineReset([] { s = AdapterState(); }), true);
  (void)reset;
  return s;
}

bool ReadPair(const nlohmann::json& json, const char* name, ReroraHalvard::EnvironmentSettings& pair,
              std::string& error) {
  // A missing pair is not an error: its keys stay as they were, and Awake() decides whether the
  // build can do without them.
  if (!json.contains(name)) return true;
  const nlohmann::json& entry = json[name];
  // The object test comes first because value() throws on anything else. A missing key yields a
  // JSON null, which fails is_string() like a wrong type does. Empty texts pass here and are
  // caught in Awake().
  if (!entry.is_object() || !entry.value("apiKey", nlohmann::json()).is_string() ||
      !entry.value("hmacKey", nlohmann::json()).is_string()) {
    error = std::string("\"") + name + "\" needs the texts \"apiKey\" and \"hmacKey\"";
    return false;
  }
  pair.ApiKey = entry["apiKey"].get<std::string>();
  pair.hmacKey = entry["hmacKey"].get<std::string>();
  return true;
}

}  // namespace

std::optional<ReroraHalvard::Settings> ReroraHalvard::ReadSettings(std::string_view text, std::string& error) {
  // With exceptions turned off, malformed text gives a discarded value instead of a throw.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    error = "the settings are not a JSON object";
    return std::nullopt;
  }
  Settings settings;
  auto readText = [&](const char* key, std::string& into) {
    if (!json.contains(key)) return true;
    if (!json[key].is_string()) {
      error = std::string("\"") + key + "\" is not a text";
      return false;
    }
    into = json[key].get<std::string>();
    return true;
  };
  // The chain stops at the first failure, so error names the first bad entry in this order. Absent
  // entries count as read and keep their defaults.
  if (!readText("domainSuffix", settings.client.domainSuffix) ||
      !readText("collectorAddress", settings.client.collectorAddress) ||
      !readText("collectorCa", settings.client.extraCaFile) ||
      !ReadPair(json, "development", settings.DevelopmentSettings, error) ||
      !ReadPair(json, "release", settings.ProductionSettings, error)) {
    return std::nullopt;
  }
  if (json.contains("queueLimit")) {
    if (!json["queueLimit"].is_number_integer()) {
      error = "\"queueLimit\" is not a whole number";
      return std::nullopt;
    }
    const int64_t limit = json["queueLimit"].get<int64_t>();
    // Out-of-range limits are adjusted, not refused, and clamped while still 64 bits wide so the
    // narrowing cannot overflow: 50,000,000 becomes 10,000,000.
    settings.client.queueLimit = static_cast<int32_t>(
        std::clamp<int64_t>(limit, Quillon::Halvard::kMinimumQueueLimit, 10'000'000));
  }
  if (json.contains("advertisingIdTimeoutSeconds")) {
    // Zero is refused and 600 is accepted. Fractions are allowed: 2.5 seconds becomes 2500
    // milliseconds below.
    if (!json["advertisingIdTimeoutSeconds"].is_number() || json["advertisingIdTimeoutSeconds"].get<double>() <= 0 ||
        json["advertisingIdTimeoutSeconds"].get<double>() > 600) {
      error = "\"advertisingIdTimeoutSeconds\" is not between 0 and 600";
      return std::nullopt;
    }
    settings.advertisingIdTimeoutMilliseconds =
        static_cast<int32_t>(json["advertisingIdTimeoutSeconds"].get<double>() * 1000.0);
  }
  if (settings.client.domainSuffix.empty() && settings.client.collectorAddress.empty()) {
    error = "neither \"domainSuffix\" nor \"collectorAddress\" is set";
    return std::nullopt;
  }
  // rfind() with position 0 can match only at the start, which makes this a case-sensitive prefix
  // test. An empty address gets here only when domainSuffix is set.
  if (!settings.client.collectorAddress.empty() && settings.client.collectorAddress.rfind("https://", 0) != 0) {
    error = "\"collectorAddress\" is not an https address";
    return std::nullopt;
  }
  return settings;
}

void ReroraHalvard::Configure(std::optional<Settings> settings) { state().settings = std::move(settings); }

bool ReroraHalvard::IsConfigured() { return state().settings.has_value(); }

ReroraHalvard* ReroraHalvard::Instance() { return state().instance.get(); }

void ReroraHalvard::Awake() {
  // Registered before the checks, so Instance() finds the component even when analytics stays off.
  state().instance = this;
  const std::optional<Settings>& settings = state().settings;
  if (!settings) return;
  const EnvironmentSettings& keys =
      BuildConfigurationHandling::isDevelopmentBuild ? settings->DevelopmentSettings : settings->ProductionSettings;
  // Both keys of the chosen pair are needed; the other build type's pair is not used as a
  // substitute.
  if (keys.ApiKey.empty() || keys.hmacKey.empty()) {
    engine::Debug::LogWarning(std::string("analytics: no ") +
                              (BuildConfigurationHandling::isDevelopmentBuild ? "development" : "release") +
                              " keys in the settings, analytics is off");
    return;
  }
  // The accessor returns a reference, so this assignment sets the shared timeout. It is done
  // before the client is initialized and started.
  Quillon::HalvardFill::advertisingIdTimeoutMilliseconds() = settings->advertisingIdTimeoutMilliseconds;
  Quillon::Halvard::Instance().Init(keys.ApiKey, keys.hmacKey, settings->client);
  initialized_ = true;
}

void ReroraHalvard::Start() {
  // Sending begins only here, after Awake() has passed the keys and client settings to Init().
  if (initialized_) Quillon::Halvard::Instance().Start();
}

void ReroraHalvard::OnApplicationPause(bool paused) {
  if (!initialized_) {
    engine::Debug::LogWarning(
        "Business Layer: cannot process OnApplicationPause because the Business Layer has not been Setup yet. "
        "Bailing out. Possibly the session will not be reported correctly.");
    return;
  }
  // Pausing stops the client without shutting it down, so a resume needs only Start() and no
  // second Init().
  if (paused) {
    Quillon::Halvard::Instance().Stop();
  } else {
    Quillon::Halvard::Instance().Start();
  }
}

void ReroraHalvard::OnApplicationQuit() {
  if (initialized_) Quillon::Halvard::Instance().Shutdown();
}

// The engine's teardown clears the client next: what is queued must be on disk first.
void ReroraHalvard::OnDestroy() {
  if (initialized_) Quillon::Halvard::Instance().Shutdown();
  // Cleared only if it still points here: when a newer component has awoken in the meantime, its
  // registration must survive this one's destruction.
  if (state().instance.get() == this) state().instance.Reset();
}

void ReroraHalvard::SetGlobalParameters(const std::string& userId, const std::string& sessionId) {
  // Ids given before initialization are dropped, not remembered, so the caller has to set them
  // after Awake().
  if (!initialized_) return;
  Quillon::Halvard::Instance().UserId(userId);
  Quillon::Halvard::Instance().SessionId(sessionId);
}

void ReroraHalvard::StopAnalytics() {
  // Uses the same Stop() as a pause and leaves initialized_ true, so a later resume starts the
  // client again.
  if (initialized_) Quillon::Halvard::Instance().Stop();
}
