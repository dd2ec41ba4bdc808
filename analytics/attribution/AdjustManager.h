#pragma once
// The attribution service's general layer: the app token and event-token
// table, the SDK behind an interface, and the SDK's attribution result.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vel_AdJust::Implementations {

struct AttributionData {
  std::string AdGroup, AdId, Campaign, ClickLabel, TrackerName, TrackerToken, Network, Creative;
};

class AdjustImplementation {
 public:
  using AttributionCallback = std::function<void(AttributionData)>;
  virtual ~AdjustImplementation() = default;
  virtual void Initialize(const std::string& appToken, bool isInProduction, bool enableEventBuffering,
                          AttributionCallback callback) = 0;
  virtual void SetTrackingEnabled(bool isEnabled) = 0;
  virtual void TrackEvent(const std::string& eventToken) = 0;
  virtual void TrackEvent(const std::string& eventToken, const std::map<std::string, std::string>& parameters) = 0;
  virtual void TrackRevenue(const std::string& eventToken, const std::string& currencyCode, double amount) = 0;
  virtual void TrackRevenue(const std::string& eventToken, const std::string& currencyCode, double amount,
                            const std::map<std::string, std::string>& parameters) = 0;
};

// The desktop's SDK: keeps what it was asked to report, answers the
// attribution when a test (or the app) tells it to.
class DesktopAdjustImplementation : public AdjustImplementation {
 public:
  struct Call {
    std::string eventToken;
    std::map<std::string, std::string> parameters;
    std::string currencyCode;
    double amount = 0;
  };
  void Initialize(const std::string& appToken, bool isInProduction, bool enableEventBuffering,
                  AttributionCallback callback) override;
  void SetTrackingEnabled(bool isEnabled) override { trackingEnabled = isEnabled; }
  void TrackEvent(const std::string& eventToken) override { calls.push_back({eventToken, {}, "", 0}); }
  void TrackEvent(const std::string& eventToken, const std::map<std::string, std::string>& parameters) override {
    calls.push_back({eventToken, parameters, "", 0});
  }
  void TrackRevenue(const std::string& eventToken, const std::string& currencyCode, double amount) override {
    calls.push_back({eventToken, {}, currencyCode, amount});
  }
  void TrackRevenue(const std::string& eventToken, const std::string& currencyCode, double amount,
                    const std::map<std::string, std::string>& parameters) override {
    calls.push_back({eventToken, parameters, currencyCode, amount});
  }
  // The service's answer, as the SDK would deliver it.
  void Attribute(const AttributionData& data) {
    if (callback) callback(data);
  }

  bool started = false;
  bool isInProduction = false;
  bool trackingEnabled = true;
  bool hasAppToken = false;
  std::vector<Call> calls;

 private:
  AttributionCallback callback;
};

}  // namespace Vel_AdJust::Implementations

namespace Vel_AdJust {

class AdjustManager {
 public:
  struct EventToken {
    std::string iOS_Token;
    std::string Android_Token;
  };
  struct EventTokenData {
    std::string tokenName;
    EventToken tokenIds;
  };
  static constexpr bool ENABLE_EVENT_BUFFERING = false;

  virtual ~AdjustManager() = default;

  // Editor data: the app tokens and the event-token table.
  std::string iosAppToken;
  std::string androidAppToken;
  std::vector<EventTokenData> tokens;
  bool IS_IN_PRODUCTION = false;

  // Builds the table, then starts the SDK with the Android app token, in
  // production only for a release build on the live server.
  void Start(std::shared_ptr<Implementations::AdjustImplementation> sdk);
  void SetProductionFlag();
  bool IsStarted() const { return implementation != nullptr; }
  void SetupTokensDictionary();
  std::string GetEventToken(const std::string& tokenName) const;
  Implementations::AdjustImplementation* Implementation() const { return implementation.get(); }

 protected:
  virtual void OnAttributionReceived(Implementations::AttributionData attributionData) = 0;

  std::map<std::string, EventToken> tokensByName;
  std::string appToken;
  std::shared_ptr<Implementations::AdjustImplementation> implementation;
};

}  // namespace Vel_AdJust
