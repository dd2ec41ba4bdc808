// The shell's screen-wide pieces in the shipped client, started as the app
// starts it: the menu background follows the pages.

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "testing/ClientFixture.h"
#include "engine/render/Sprite.h"
#include "ui/shell/UIBackgroundController.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIManager.h"

namespace {

using freekick::testing::ClientFixture;
using States = UIBackgroundController::States;

class ShellScreensJourneyTest : public ClientFixture {
 protected:
  static void ChangeTo(const std::string& page) {
    GameManager::Instance()->OnChangingToPage(page, false);
    UIManager::GoToPage(page);
  }
};

TEST_F(ShellScreensJourneyTest, TheMenuBackgroundFollowsThePages) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  RunSeconds(1.0);
  // Pages tell the game controller where they go; the controller picks the background.
  ChangeTo("MainPage");
  RunSeconds(0.6);
  UIBackgroundController* background = UIBackgroundController::Instance();
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->State(), States::Offgame_MainPage);
  EXPECT_TRUE(background->background->activeInHierarchy());
  EXPECT_FLOAT_EQ(background->backgroundImage->color().r, 1.0f) << "faded to white";
  EXPECT_FALSE(background->logoCanvasGroup->gameObject()->activeSelf());

  ChangeTo("TiersPage");
  RunSeconds(0.2);
  EXPECT_EQ(background->State(), States::Offgame_OtherPage);
  EXPECT_TRUE(background->logoCanvasGroup->gameObject()->activeInHierarchy());

  ChangeTo("ChallengeTiersPage");
  RunSeconds(0.2);
  EXPECT_EQ(background->State(), States::Offgame_ChallengeTiersPage);
  ChangeTo("MainPage");
  RunSeconds(0.2);
  EXPECT_EQ(background->State(), States::Offgame_MainPage);
  EXPECT_FALSE(background->logoCanvasGroup->gameObject()->activeSelf());
}

TEST_F(ShellScreensJourneyTest, IconsComeFromThePackagedSpriteDatabase) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  const UIData* data = UIData::Get();
  ASSERT_NE(data, nullptr);
  ASSERT_NE(data->GetHardCurrencyIconByQuantity(201), nullptr);
  EXPECT_EQ(data->GetHardCurrencyIconByQuantity(201)->name(), "icon_cash_03");
  EXPECT_EQ(data->GetSoftCurrencyIconByQuantity(800001)->name(), "icon_coins_7");
  EXPECT_EQ(data->GetCountryFlagSprite("EN")->name(), "UK");
  EXPECT_EQ(data->GetBagSprite("promo_bag_vip")->name(), "icon_bag_vip");
}

}  // namespace
