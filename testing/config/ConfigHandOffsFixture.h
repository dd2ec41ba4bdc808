#pragma once
// The sheet parser fixture with the parsed sheets handed to their features as
// the client binds them (header only; for the configuration's own tests, which
// link the composition root).

#include "app/ConfigurationSheetsBindings.h"
#include "testing/config/ConfigSheetsFixture.h"

namespace config_test {

class HandOffSheetsFixture : public SheetsFixture {
 protected:
  void SetUp() override {
    SheetsFixture::SetUp();
    freekick::app::BindConfigurationHandOffs();
  }
};

}  // namespace config_test
