#pragma once
// The shipped client with the desktop store over the packaged catalogue and
// the loopback game server answering purchases: a returning guest with 1,000
// coins and 50 cash (header only).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/ZeviveDoVari.h"
#include "engine/Application.h"
#include "platform/DesktopPurchasePlugin.h"
#include "protocol/req.pb.h"
#include "testing/ClientFixture.h"
#include "testing/PurchaseAnswers.h"
#include "testing/UserInfoAnswer.h"

namespace freekick::testing {

class StoreClientFixture : public ClientFixture {
 protected:
  using InAppPurchase = InAppsFlowWrapper::Utils::InAppPurchase;

  // Call from SetUp, after ClientFixture::SetUp.
  void ServeStore(const std::string& userId, const std::string& token) {
    const std::filesystem::path data = engine::Application::streamingAssetsPath();
    plugin_ = std::make_shared<platform::DesktopPurchasePlugin>(
        platform::DesktopStoreCatalogue::Load((data / "store" / "DesktopStoreProducts.json").string()));
    platform::PurchasePlugin::Install(plugin_);
    answers_ = std::make_unique<PurchaseAnswers>((data / "config" / "GameConfiguration.json").string(), 1000, 50);
    ReturningGuest(userId, token, 4, [](protocol::session_state& s) {
      s.set_user_coins(1000);
      s.set_user_bucks(50);
    });
    peer_->SetResponder([this](const protocol::req& request, std::vector<protocol::req>& replies) {
      if (request.type() == protocol::req::UserInfoRequest) {
        replies.push_back(UserInfoAnswer(request.user_info_request_data(), 4));
        return;
      }
      answers_->Answer(request, replies);
    });
  }
  void TearDown() override {
    ClientFixture::TearDown();
    platform::PurchasePlugin::Install(nullptr);
  }

  // Signed in, with the store's products loaded; the manager's reports are recorded.
  bool StartWithProducts() {
    if (!StartClient()) return false;
    const bool loaded = RunUntil([] {
      const ZeviveDoVari* purchases = ZeviveDoVari::Instance();
      return Reached("page MainPage") && purchases != nullptr && purchases->ProductsHaveBeenLoadedOnce();
    });
    if (!loaded) return false;
    ZeviveDoVari::Instance()->OnPurchaseReported.Subscribe([this](const InAppPurchase& p) { reports_.push_back(p); });
    return true;
  }
  void SignedInWithProducts() { ASSERT_TRUE(StartWithProducts()); }

  std::shared_ptr<platform::DesktopPurchasePlugin> plugin_;
  std::unique_ptr<PurchaseAnswers> answers_;
  std::vector<InAppPurchase> reports_;
};

}  // namespace freekick::testing
