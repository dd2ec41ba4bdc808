#pragma once
// The game's reports to the mobile analytics SDK: who the player is, each
// connection to the game server (with the SDK's app-open event at the first
// one after launch) and each validated store purchase. The manager picks, once
// at its start, the implementation over the SDK when the device's environment
// for this service is live, else one that sends nothing. None of the hub's
// events pass through here.

#include <memory>
#include <string>

#include "core/Manager.h"
#include "platform/MobileAnalyticsSdk.h"

namespace Vel_Firebase::Implementations {

class FirebaseImplementation {
 public:
  virtual ~FirebaseImplementation() = default;
  virtual void Initialize() = 0;
  virtual void OnSessionState(const std::string& userId) = 0;
  virtual void OnPurchase(const std::string& productId, double amount, const std::string& currencyCode) = 0;
};

class LoamSdkFirebaseImplementation : public FirebaseImplementation {
 public:
  static constexpr const char* EVT_GAME_SERVER_CONNECTION = "game_server_connection";

  explicit LoamSdkFirebaseImplementation(std::shared_ptr<platform::MobileAnalyticsSdk> sdk);
  void Initialize() override;
  void OnSessionState(const std::string& userId) override;
  void OnPurchase(const std::string& productId, double amount, const std::string& currencyCode) override;
  bool IsInitialized() const { return *isInitialized_; }

 private:
  std::shared_ptr<platform::MobileAnalyticsSdk> sdk_;
  // Shared with the dependency answer, which may come after this is gone.
  std::shared_ptr<bool> isInitialized_ = std::make_shared<bool>(false);
  bool appHasBeenJustLaunched_ = true;
  platform::MobileAnalyticsDependencyStatus dependencyStatus_ = platform::MobileAnalyticsDependencyStatus::UnavailableOther;
};

// Development devices: nothing reaches the SDK.
class FakeFirebaseImplementation : public FirebaseImplementation {
 public:
  void Initialize() override {}
  void OnSessionState(const std::string& /*userId*/) override {}
  void OnPurchase(const std::string& /*productId*/, double /*amount*/, const std::string& /*currencyCode*/) override {}
};

class FirebaseManager : public Manager<FirebaseManager> {
 public:
  static FirebaseManager* instance() { return Get(); }

  void Awake() override;
  void Start() override;
  virtual bool IsInLiveEnvironment() const = 0;
  FirebaseImplementation* implementation() const { return implementation_.get(); }

 private:
  std::unique_ptr<FirebaseImplementation> implementation_;
};

}  // namespace Vel_Firebase::Implementations

class ReroraFirebase : public Vel_Firebase::Implementations::FirebaseManager {
 public:
  // The registered manager when it is a ReroraFirebase; null otherwise.
  static ReroraFirebase* Instance();

  // After the hub's handling of each session state.
  void OnSessionStateReceived();
  // A validated store purchase that is not a restore: the product id without
  // the store's prefix, its localised price and currency.
  void TrackPurchase(const std::string& productId, double amount, const std::string& currencyCode);
  bool IsInLiveEnvironment() const override;
};
