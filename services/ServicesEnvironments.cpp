#include "services/ServicesEnvironments.h"

#include "engine/PlayerPrefs.h"
#include "engine/Ref.h"
#include "engine/TypeRegistry.h"
#include "services/PluginsUtils.h"

ENGINE_REGISTER_TYPE(ServicesEnvironments, engine::Behaviour);

namespace {
engine::Ref<ServicesEnvironments>& Live() {
  static engine::Ref<ServicesEnvironments> instance;
  return instance;
}

const char* LowerName(Service service) {
  switch (service) {
    case Service::ADS: return "ads";
    case Service::GDPR: return "gdpr";
    case Service::Firebase: return "firebase";
  }
  return "";
}
}  // namespace

const std::vector<Service> ServicesEnvironments::ListOfServices = {Service::ADS, Service::GDPR, Service::Firebase};
const std::vector<ServiceEnvironment> ServicesEnvironments::ListOfEnvironments = {ServiceEnvironment::Live,
                                                                                  ServiceEnvironment::Development};

ServicesEnvironments* ServicesEnvironments::Instance() { return Live().get(); }

bool ServicesEnvironments::IsForSureNotLive() { return PluginsUtils::IsDevelopmentBuild(); }

std::string ServicesEnvironments::StoreKey(Service service) {
  return std::string(LowerName(service)) + pprefsKey_serviceEnvironment;
}

void ServicesEnvironments::Awake() {
  Live() = this;
  InitializeServices();
}

void ServicesEnvironments::OnDestroy() {
  if (Live().get() == this) Live().Reset();
}

void ServicesEnvironments::InitializeServices() {
  environments.clear();
  const bool development = IsForSureNotLive();
  for (Service service : ListOfServices) {
    ServiceEnvironment environment = ServiceEnvironment::Live;
    if (development && engine::PlayerPrefs::GetString(StoreKey(service), "Development") == "Development") {
      environment = ServiceEnvironment::Development;
    }
    environments[service] = environment;
  }
}

ServiceEnvironment ServicesEnvironments::GetEnvironment(Service service) {
  auto found = environments.find(service);
  return found == environments.end() ? ServiceEnvironment::Live : found->second;
}
