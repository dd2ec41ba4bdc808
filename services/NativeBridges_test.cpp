/*
 * Checks the device bridges against the desktop versions of the native library, the alert and the
 * URL opener, which record what they were asked to do. The fixture clears these before each test,
 * so a test can compare the whole list of native calls. Incoming messages are produced by
 * dispatching directly or by clicking the shown alert. The device facts are set through
 * PluginsUtils and read back.
 */
#include "services/NativeBridges.h"

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "platform/NativeAlert.h"
#include "platform/NativeLibrary.h"
#include "platform/UrlOpener.h"
#include "services/CompanyInfoManager.h"
#include "services/PluginsUtils.h"
#include "testing/EngineFixture.h"

namespace native_bridges_test {

class NativeBridgesTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    platform::NativeLibrary::Reset();
    platform::UrlOpener::Reset();
    platform::NativeAlert::Reset();
  }
};

TEST_F(NativeBridgesTest, DispatcherSplitsAtTheFirstBarOnly) {
  struct Case {
    const char* message;
    bool runs;
    std::optional<std::string> payload;
  } cases[] = {
      {"alertButtonClicked|OK", true, "OK"},
      {"alertButtonClicked|", true, ""},
      {"alertButtonClicked", true, std::nullopt},
      {"alertButtonClicked|b|c", true, "b|c"},
      {"other|OK", false, std::nullopt},
  };
  NativeDispatcher* dispatcher = NativeDispatcher::Instance();
  ASSERT_NE(dispatcher, nullptr);
  EXPECT_EQ(dispatcher->gameObject()->name(), "__dispatcher");
  EXPECT_EQ(NativeDispatcher::Instance(), dispatcher);
  for (const Case& c : cases) {
    // Both are needed: seen is also empty when a bare name arrives, so only the counter tells that
    // case from a message that ran nothing.
    int runs = 0;
    std::optional<std::string> seen;
    dispatcher->RegisterEvent("ignored", [](const auto&) {});
    // Fails the test if it ever runs, which proves that the registration after it replaces this
    // one and doesn't add a second listener.
    dispatcher->RegisterEvent("alertButtonClicked", [&](const auto&) { FAIL() << "replaced"; });
    dispatcher->RegisterEvent("alertButtonClicked", [&](const std::optional<std::string>& payload) {
      ++runs;
      seen = payload;
    });
    dispatcher->dispatch(c.message);
    EXPECT_EQ(runs, c.runs ? 1 : 0) << c.message;
    EXPECT_EQ(seen, c.payload) << c.message;
  }
  // The last callback still refers to runs and seen from the finished loop pass, so it must be
  // removed before anything more is dispatched under its name.
  dispatcher->RemoveEvent("alertButtonClicked");
  dispatcher->dispatch("alertButtonClicked|OK");  // dropped
}

TEST_F(NativeBridgesTest, AlertButtonComesBackAsAMessage) {
  std::optional<std::string> pressed;
  NativeDispatcher::Instance()->RegisterEvent("alertButtonClicked", [&](const std::optional<std::string>& button) {
    pressed = button;
    // Removes its own entry while running, which works because dispatch calls a copy.
    NativeDispatcher::Instance()->RemoveEvent("alertButtonClicked");
  });
  AlertViewBindings::AlertBox("Quit?", "Leave the game?", "No", {"Yes"}, true);
  ASSERT_TRUE(platform::NativeAlert::Shown().has_value());
  // The click runs the handler given to the alert, which dispatches "alertButtonClicked|Yes"; the
  // payload after the bar is what pressed receives.
  EXPECT_TRUE(platform::NativeAlert::Click("Yes"));
  EXPECT_EQ(pressed, std::optional<std::string>("Yes"));
}

TEST_F(NativeBridgesTest, CompanyPagesLoadTheHelperFirstAndCallOncePerRequest) {
  // The helper is loaded in the manager's Awake, so its single entry at the head of the list shows
  // that one manager was set up before the first page and reused for the rest. The policy appears
  // twice because page requests aren't merged.
  PluginsUtils::ShowPrivacyPolicy();
  PluginsUtils::ShowPrivacyPolicy();
  PluginsUtils::ShowMoreGames();
  PluginsUtils::ShowCorporateInfo();
  PluginsUtils::ShowTermsAndConditions();
  EXPECT_EQ(platform::NativeLibrary::Calls(),
            (std::vector<std::string>{"zo_connection_load_helper", "zo_displayPrivacyPolicy", "zo_displayPrivacyPolicy",
                                      "zo_displayMoreGamesPage", "zo_displayCorporateInfo",
                                      "zo_displayTermsAndConditions"}));
  // Asking for a manager with creation allowed gives back the existing one, so the page requests
  // left a live instance behind.
  EXPECT_EQ(Vel_ZoServices::CompanyInfo::CompanyInfoManager::Instance(),
            Vel_ZoServices::CompanyInfo::CompanyInfoManager::GetOrCreate(true));
}

TEST_F(NativeBridgesTest, WebPagesAndTheMessagingApp) {
  Quillon::ZOPrime::Webpage::OpenWebpage("https://example.org/odds");
  EXPECT_EQ(platform::NativeLibrary::Calls(), (std::vector<std::string>{"zo_open_webpage(https://example.org/odds)"}));
  EXPECT_FALSE(WhatsappUtils::IsAppInstalled());
  PluginsUtils::SetInstalledApps({"com.whatsapp"});
  EXPECT_TRUE(WhatsappUtils::IsAppInstalled());
  WhatsappUtils::OpenApp("Play with me & win 100%!");
  // Space becomes %20, "&" becomes %26, "%" becomes %25 and "!" becomes %21, while letters and
  // digits pass through unchanged.
  EXPECT_EQ(platform::UrlOpener::Opened().back(), "whatsapp://send?text=Play%20with%20me%20%26%20win%20100%25%21");
}

TEST_F(NativeBridgesTest, DeviceFactsHaveDesktopValues) {
  // Each default is read before its setter is called, so the order of the steps in this test
  // matters.
  EXPECT_EQ(PluginsUtils::GetVersionType(), "DST");
  PluginsUtils::SetDebugBuild(true);
  EXPECT_EQ(PluginsUtils::GetVersionType(), "DBG");
  EXPECT_EQ(PluginsUtils::GetBundleIdentifier(), engine::Application::identifier());
  EXPECT_EQ(PluginsUtils::GetLocale(), "");
  PluginsUtils::SetLocale("pt-BR");
  EXPECT_EQ(PluginsUtils::GetLocale(), "pt-BR");
  PluginsUtils::SetAppLinkReward("coins:50");
  EXPECT_EQ(PluginsUtils::GetAppLinkReward(), "coins:50");
  // Invalidating brings the reward back to the empty string, the same value that stands for no
  // reward here.
  PluginsUtils::InvalidateAppLinkReward();
  EXPECT_EQ(PluginsUtils::GetAppLinkReward(), "");
  PluginsUtils::StartRegisterTouch();
  EXPECT_TRUE(PluginsUtils::IsRegisteringTouch());
  PluginsUtils::StopRegisterTouch();
  EXPECT_FALSE(PluginsUtils::IsRegisteringTouch());
}

TEST_F(NativeBridgesTest, OnlyAnAppleDeviceOfTheAskedVersionOrLaterCounts) {
  // Versions compare part by part as numbers: "14.10" is newer than "14.9", though as text it
  // would sort before it. A missing part counts as zero, so "14" satisfies "14.0". An empty device
  // version is never new enough, and on the other platforms listed even "17.0" is refused.
  struct Case {
    engine::RuntimePlatform platform;
    const char* device;
    const char* asked;
    bool newer;
  } cases[] = {
      {engine::RuntimePlatform::IPhonePlayer, "14.0", "14.0", true},
      {engine::RuntimePlatform::IPhonePlayer, "14", "14.0", true},
      {engine::RuntimePlatform::IPhonePlayer, "13.7", "14.0", false},
      {engine::RuntimePlatform::IPhonePlayer, "14.10", "14.9", true},
      {engine::RuntimePlatform::IPhonePlayer, "16.1.2", "14.0", true},
      {engine::RuntimePlatform::IPhonePlayer, "", "14.0", false},
      {engine::RuntimePlatform::LinuxPlayer, "17.0", "14.0", false},
      {engine::RuntimePlatform::Android, "17.0", "14.0", false},
  };
  for (const Case& c : cases) {
    engine::Application::SetPlatform(c.platform);
    PluginsUtils::SetIosVersion(c.device);
    EXPECT_EQ(PluginsUtils::IsIosVersionOrNewer(c.asked), c.newer) << c.device << " vs " << c.asked;
  }
}

}  // namespace native_bridges_test
