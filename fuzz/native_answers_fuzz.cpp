// Texts the device's native side sends back: named messages to the
// dispatcher ("name|payload") and the games platform's answers ("id|1").
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/GameObject.h"
#include "fuzz/FuzzHarness.h"
#include "platform/DesktopGamesPlatform.h"
#include "services/GooglePlayServicesManager.h"
#include "services/NativeBridges.h"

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
  return 0;
}
