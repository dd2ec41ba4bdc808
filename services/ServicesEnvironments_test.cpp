#include "services/ServicesEnvironments.h"

#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "services/PluginsUtils.h"
#include "testing/EngineFixture.h"

namespace services_environments_test {

class ServicesEnvironmentsTest : public EngineFixture {};

TEST_F(ServicesEnvironmentsTest, ReleaseIsLiveAndDevelopmentReadsTheStoredChoice) {
  using E = ServiceEnvironment;
  struct Case {
    bool development;
    const char* storedGdpr;  // nullptr: nothing stored
    E ads, gdpr, firebase;
  } cases[] = {
      {false, "Development", E::Live, E::Live, E::Live},
      {true, nullptr, E::Development, E::Development, E::Development},
      {true, "Live", E::Development, E::Live, E::Development},
      {true, "development", E::Development, E::Live, E::Development},
  };
  for (const Case& c : cases) {
    engine::PlayerPrefs::DeleteAll();
    PluginsUtils::SetDevelopmentBuild(c.development);
    if (c.storedGdpr != nullptr) engine::PlayerPrefs::SetString("gdpr_ppk_env", c.storedGdpr);
    auto* environments = CreateWith<ServicesEnvironments>("ServicesEnvironments");
    ASSERT_EQ(ServicesEnvironments::Instance(), environments);
    EXPECT_EQ(environments->GetEnvironment(Service::ADS), c.ads);
    EXPECT_EQ(environments->GetEnvironment(Service::GDPR), c.gdpr);
    EXPECT_EQ(environments->GetEnvironment(Service::Firebase), c.firebase);
    engine::Object::DestroyImmediate(environments->gameObject());
  }
  EXPECT_EQ(ServicesEnvironments::Instance(), nullptr);
}

}  // namespace services_environments_test
