/*
 * Passes session and purchase reports to the mobile analytics SDK, or to a fake that drops them.
 * Start() chooses the implementation once from the device's environment and initializes it; the
 * reports then go through whichever was chosen. The SDK's dependency answer arrives on another
 * thread, so its handling is queued for the main thread, where the SDK settings are applied.
 */
#include "analytics/ReroraFirebase.h"

#include <utility>

#include "core/TaskExecutorScript.h"
#include "engine/TypeRegistry.h"
#include "engine/Debug.h"
#include "engine/SceneManager.h"
#include "persistence/PlayerData.h"
#include "services/ServicesEnvironments.h"

ENGINE_REGISTER_TYPE(ReroraFirebase, engine::Behaviour);

namespace Vel_Firebase::Implementations {

using platform::MobileAnalyticsDependencyStatus;
using platform::MobileAnalyticsSdk;

LoamSdkFirebaseImplementation::LoamSdkFirebaseImplementation(std::shared_ptr<MobileAnalyticsSdk> sdk)
    : sdk_(std::move(sdk)) {}

void LoamSdkFirebaseImplementation::Initialize() {
  if (sdk_ == nullptr) {
    engine::Debug::LogError("Could not resolve all Firebase dependencies: no SDK");
    return;
  }
  // The answer comes on the SDK's thread; the main thread's queue takes it.
  TaskExecutorScript::GetOrCreate(true);
  // The callbacks capture weak pointers instead of this, so a late answer neither keeps the SDK
  // alive nor touches a destroyed implementation.
  std::weak_ptr<MobileAnalyticsSdk> sdk = sdk_;
  std::weak_ptr<bool> initialized = isInitialized_;
  sdk_->CheckAndFixDependenciesAsync([sdk, initialized](MobileAnalyticsDependencyStatus status) {
    // On the SDK's thread the executor is only looked up; it was created above, before the check
    // began. If it is gone by now, the answer is dropped.
    TaskExecutorScript* executor = TaskExecutorScript::Instance();
    if (executor == nullptr) return;
    executor->ScheduleTask([sdk, initialized, status] {
      // On failure isInitialized_ stays false and none of the settings below are applied.
      if (status != MobileAnalyticsDependencyStatus::Available) {
        engine::Debug::LogError(std::string("Could not resolve all Firebase dependencies: ") +
                                platform::MobileAnalyticsDependencyStatusName(status));
        return;
      }
      std::shared_ptr<MobileAnalyticsSdk> app = sdk.lock();
      std::shared_ptr<bool> done = initialized.lock();
      // Destroying the implementation releases its flag, so the settings are skipped even if
      // someone else still holds the SDK. The locked pointers keep both alive until the task ends.
      if (app == nullptr || done == nullptr) return;
      app->SetLogLevelErrorsOnly();
      app->SetAnalyticsCollectionEnabled(true);
      app->SetSessionTimeoutSeconds(30 * 60);
      *done = true;
    });
  });
}

void LoamSdkFirebaseImplementation::OnSessionState(const std::string& userId) {
  if (sdk_ == nullptr) return;
  // The user id is set before the events are logged. isInitialized_ is not consulted, so reports
  // reach the SDK even before the dependency answer or after a failed one.
  sdk_->SetUserId(userId);
  // The flag belongs to this object: the first session state logs app open and then the
  // connection, later ones log only the connection.
  if (appHasBeenJustLaunched_) {
    sdk_->LogEvent(MobileAnalyticsSdk::kEventAppOpen, {});
    appHasBeenJustLaunched_ = false;
  }
  sdk_->LogEvent(EVT_GAME_SERVER_CONNECTION, {});
}

void LoamSdkFirebaseImplementation::OnPurchase(const std::string& productId, double amount,
                                               const std::string& currencyCode) {
  if (sdk_ == nullptr) return;
  sdk_->LogEvent(MobileAnalyticsSdk::kEventPurchase, {{MobileAnalyticsSdk::kParameterTransactionId, productId},
                                                      {MobileAnalyticsSdk::kParameterValue, amount},
                                                      {MobileAnalyticsSdk::kParameterCurrency, currencyCode}});
}

void FirebaseManager::Awake() {
  Manager<FirebaseManager>::Awake();
  engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void FirebaseManager::Start() {
  // The choice is not repeated, so an environment changed after this point has no effect on this
  // manager.
  if (IsInLiveEnvironment()) {
    implementation_ = std::make_unique<LoamSdkFirebaseImplementation>(MobileAnalyticsSdk::Current());
  } else {
    implementation_ = std::make_unique<FakeFirebaseImplementation>();
  }
  implementation_->Initialize();
}

}  // namespace Vel_Firebase::Implementations

ReroraFirebase* ReroraFirebase::Instance() {
  return dynamic_cast<ReroraFirebase*>(Vel_Firebase::Implementations::FirebaseManager::instance());
}

bool ReroraFirebase::IsInLiveEnvironment() const {
  // Without the environments component the device counts as not live, and the manager takes the
  // fake.
  ServicesEnvironments* environments = ServicesEnvironments::Instance();
  return environments != nullptr && environments->GetEnvironment(Service::Firebase) == ServiceEnvironment::Live;
}

void ReroraFirebase::OnSessionStateReceived() {
  // Chosen at the manager's start; a session before it has nobody to tell.
  if (implementation() == nullptr) return;
  const PlayerData* player = PlayerData::Instance();
  // With no player data the session is still reported, with an empty user id.
  implementation()->OnSessionState(player != nullptr ? player->userData.id : std::string());
}

void ReroraFirebase::TrackPurchase(const std::string& productId, double amount, const std::string& currencyCode) {
  if (implementation() != nullptr) implementation()->OnPurchase(productId, amount, currencyCode);
}
