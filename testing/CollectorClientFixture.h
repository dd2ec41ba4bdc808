#pragma once
// The shipped client with analytics on, reporting to a loopback HTTPS
// collector whose queue is sent only when a test fires it (header only).

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "analytics/Halvard.h"
#include "app/CompositionRoot.h"
#include "net/ServerConnection.h"
#include "testing/ClientFixture.h"
#include "testing/CollectorAnswers.h"
#include "testing/HttpTestHost.h"
#include "testing/ManualCollectorScheduler.h"

namespace freekick::testing {

class CollectorClientFixture : public ClientFixture {
 protected:
  // Call from SetUp, after ClientFixture::SetUp: `name` keeps each suite's
  // settings file and keys apart ("<name>-api", "<name>-hmac", ...).
  void ServeCollector(const std::string& name) {
    collector_ = std::make_unique<HttpTestHost>(persistentPath(), certificates_->Good());
    collector_->SetPostResponder(&CollectorAnswers::Reply);
    settingsFile_ = std::filesystem::path(persistentPath()) / (name + "-analytics-settings.json");
    std::ofstream(settingsFile_) << "{\"domainSuffix\":\".collector.invalid\",\"collectorAddress\":\""
                                 << collector_->BaseUrl() << "\",\"collectorCa\":\"" << certificates_->CaFile().string()
                                 << "\",\"release\":{\"apiKey\":\"" << name << "-api\",\"hmacKey\":\"" << name
                                 << "-hmac\"},\"development\":{\"apiKey\":\"" << name << "-dev-a\",\"hmacKey\":\""
                                 << name << "-dev-h\"}}";
    std::filesystem::permissions(settingsFile_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }
  void TearDown() override {
    ClientFixture::TearDown();
    collector_.reset();
  }

  bool Start() {
    Quillon::Halvard::Instance().SetScheduler(scheduler_);
    freekick::app::ClientOptions options;
    options.gameServer = ServerConnection::LaunchEndpoint{"localhost", GameServerPort(), certificates_->CaFile().string()};
    options.contentHost = contentHost_->BaseUrl();
    options.analyticsSettings = settingsFile_.string();
    return freekick::app::CompositionRoot::Start(options);
  }
  // Sends what waits in the queue until the collector holds `text`.
  bool Collected(const std::string& text) {
    return RunUntil([&] {
      if (Count(text) > 0) return true;
      scheduler_->Fire();
      return false;
    });
  }
  // How many times `text` stands in what the collector received.
  size_t Count(const std::string& text) const {
    size_t n = 0;
    for (const RecordedHttpRequest& post : collector_->Posts()) {
      for (size_t at = post.body.find(text); at != std::string::npos; at = post.body.find(text, at + 1)) ++n;
    }
    return n;
  }

  std::shared_ptr<ManualCollectorScheduler> scheduler_ = std::make_shared<ManualCollectorScheduler>();
  std::unique_ptr<HttpTestHost> collector_;
  std::filesystem::path settingsFile_;
};

}  // namespace freekick::testing
