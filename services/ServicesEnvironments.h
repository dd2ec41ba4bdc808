#pragma once
// Which back end each outside service talks to: always live in a release
// build; in a development build the choice stored on the device per service.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/Behaviour.h"

enum class Service : int32_t { ADS = 0, GDPR = 1, Firebase = 2 };
enum class ServiceEnvironment : int32_t { Live = 0, Development = 1 };

class EnvironmentGetter {
 public:
  virtual ~EnvironmentGetter() = default;
  virtual ServiceEnvironment GetEnvironment(Service service) = 0;
};

class ServicesEnvironments : public engine::MonoBehaviour, public EnvironmentGetter {
 public:
  static constexpr const char* pprefsKey_serviceEnvironment = "_ppk_env";
  static const std::vector<Service> ListOfServices;
  static const std::vector<ServiceEnvironment> ListOfEnvironments;

  static ServicesEnvironments* Instance();
  static bool IsForSureNotLive();
  // The device's store key of a service's choice: "ads_ppk_env", ...
  static std::string StoreKey(Service service);

  // Live for a service without a stored choice.
  ServiceEnvironment GetEnvironment(Service service) override;
  void InitializeServices();

  void Awake() override;
  void OnDestroy() override;

 private:
  std::map<Service, ServiceEnvironment> environments;
};
