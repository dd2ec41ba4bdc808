// Texts the device's native side sends back: named messages to the
// dispatcher ("name|payload"), the games platform's answers ("id|1"), the
// social network's graph answers (permissions, friends, token for business,
// pending app requests) and the consent service's stored answers.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "fuzz/FuzzHarness.h"
#include "platform/DesktopGamesPlatform.h"
#include "presentation/quality/NotchUtils.h"
#include "services/GooglePlayServicesManager.h"
#include "services/NativeBridges.h"
#include "services/PluginsUtils.h"
#include "services/consents/DesktopGdpr.h"
#include "services/facebook/LoamSdkFacebookImplementation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::string text(fuzz::AsText(data, size));
  fuzz::FuzzEngine harness;
  NativeDispatcher* dispatcher = NativeDispatcher::Instance();
  dispatcher->RegisterEvent("alertButtonClicked", [dispatcher](const auto&) { dispatcher->RemoveEvent("alertButtonClicked"); });
  dispatcher->dispatch(text);

  platform::DesktopGamesPlatform::Reset();
  platform::DesktopGamesPlatform::SetConnected(true);
  platform::DesktopGamesPlatform::HoldAchievementAnswers(true);
  auto* go = engine::GameObject::Create("GooglePlayServices");
  auto* manager = go->AddComponent<Vel_GooglePlayServices::GooglePlayServicesManager>();
  const std::string id = text.substr(0, text.find('|'));
  manager->UnlockAchievement(id, [](bool) {});
  manager->ProgressAchievement(id, 2, [](bool) {});
  for (const char* message : {"OnGooglePlayLoginResult", "OnGooglePlayUnlockAchievementDone",
                              "OnGooglePlaySetstepsAchievementDone", "OnGooglePlayAchievementsUiDismissed"}) {
    platform::DesktopGamesPlatform::Post({message, text});
  }
  harness.Step();
  platform::DesktopGamesPlatform::Reset();

  using Vel_Facebook::Implementations::LoamSdkFacebookImplementation;
  std::vector<std::string> declined{"kept"};
  std::vector<std::string> expired;
  if (!LoamSdkFacebookImplementation::ParsePermissions(text, declined, expired) && declined.size() != 1) __builtin_trap();
  for (const auto& [id, name] : LoamSdkFacebookImplementation::ParseFriends(text)) {
    (void)name;
    // An id from an answer must never change the picture address's path.
    const auto url = Vel_Facebook::Utils::FacebookUtil::GetPictureURL(id, 128, 128);
    if (url.find('/', 1) != url.size() - std::string("/picture?g&width=128&height=128").size()) __builtin_trap();
  }
  (void)LoamSdkFacebookImplementation::ParseTokenForBusiness(text);
  (void)LoamSdkFacebookImplementation::ParseAppRequests(text);

  // The screen's notches: only known sides of some height come out.
  PluginsUtils::SetNotchesData(text);
  for (const NotchUtils::NotchData& notch : NotchUtils::GetNotchesData()) {
    if (notch.position == NotchUtils::NotchPosition::None || notch.height <= 0) __builtin_trap();
  }
  PluginsUtils::SetNotchesData("{}");

  // Whatever the stored file held, a new answer is written back readable.
  using Vel_Consents::DesktopGdpr;
  const std::filesystem::path stored = harness.persistentPath() / DesktopGdpr::kAnswersFile;
  std::ofstream(stored, std::ios::binary) << text;
  {
    DesktopGdpr service;
    service.SetupWithCustomToken("u-fuzz", "token", "https://consents.invalid", "FR");
    service.SetUserAnswer(Vel_Consents::GDPR::ConsentType::TargetedAds, true);
  }
  std::ifstream in(stored, std::ios::binary);
  std::ostringstream written;
  written << in.rdbuf();
  std::string error;
  const DesktopGdpr::StoredAnswers answers = DesktopGdpr::ReadStoredAnswers(written.str(), "u-fuzz", &error);
  if (!error.empty() || !answers[1].value_or(false)) __builtin_trap();
  return 0;
}
