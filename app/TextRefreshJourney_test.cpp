// The texts refresh at every new session (the session's A/B tests) and at
// every configuration the client processes: only a language switch the
// player asked for takes the waiting panel down then. Another wait, a
// purchase's, keeps its panel until its own answer.

#include <string>

#include <gtest/gtest.h>

#include "config/ConfigurationServices.h"
#include "persistence/LocalizationManager.h"
#include "testing/ClientFixture.h"
#include "ui/panels/UIWaitingPanel.h"
#include "ui/shell/UIDynamicManager.h"

namespace text_refresh_journey_test {

using freekick::testing::ClientFixture;

class TextRefreshJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] {
      const LocalizationManager* texts = LocalizationManager::Instance();
      return SessionOpen() && texts != nullptr && texts->TextCount() > 0 && UIDynamic::UIDynamicManager::Instance();
    }));
    LocalizationManager::Instance()->OnLanguageChanged.Subscribe(
        [this](LocalizationManager*, const LocalizationManager::OnLanguageChangedEventArgs&) { ++refreshes_; });
  }
  static bool WaitingPanelUp() {
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    return dynamic != nullptr && dynamic->IsElementActive<UIWaitingPanel>();
  }
  // The waiting panel as a purchase shows it while its answer is on the way.
  static void AWaitBegins() {
    UIWaitingPanel* panel = UIDynamic::UIDynamicManager::Instance()->Show<UIWaitingPanel>();
    ASSERT_NE(panel, nullptr);
    panel->Setup(LocalizationManager::Localized("feedback_please_wait"), true, 0.0f);
  }

  int32_t refreshes_ = 0;
};

TEST_F(TextRefreshJourneyTest, AnotherWaitKeepsItsPanelWhenTheTextsRefresh) {
  struct Case {
    const char* name;
    void (*refresh)();
  };
  const Case cases[] = {
      {"the session's A/B tests", [] { LocalizationManager::Instance()->OnABTestProcessed(); }},
      {"a configuration's texts", [] { Rerora::Config::ConfigurationServices::ReloadTexts(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AWaitBegins();
    ASSERT_TRUE(RunUntil([] { return WaitingPanelUp(); }, 60));
    const int32_t before = refreshes_;
    c.refresh();
    ASSERT_TRUE(RunUntil([this, before] { return refreshes_ > before; }, 600)) << "the texts refresh";
    RunSeconds(1.0);
    EXPECT_TRUE(WaitingPanelUp()) << "the purchase has not been answered";
    UIDynamic::UIDynamicManager::Instance()->Hide<UIWaitingPanel>(true);
    ASSERT_TRUE(RunUntil([] { return !WaitingPanelUp(); }, 60));
  }
}

}  // namespace text_refresh_journey_test
