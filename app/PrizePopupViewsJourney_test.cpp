// The generic prize popup of the running client draws a won outfit item, a
// trail or goal effect and a season badge with the views and art the client
// has for them.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "customization/balls/BallsCustomizationDataManager.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "customization/page/UICustomizationItemData.h"
#include "customization/panels/UIBallCustomizationItem.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "events/BadgesManager.h"
#include "persistence/PlayerData.h"
#include "rewards/panels/UIGenericPrizePopup.h"
#include "testing/ClientFixture.h"
#include "ui/shell/UIDynamicManager.h"

namespace prize_popup_views_journey {

using freekick::testing::ClientFixture;

class PrizePopupViewsJourneyTest : public ClientFixture {
 protected:
  void TearDown() override {
    UIGenericPrizePopup::FeedData(0, "", "", "", nullptr, nullptr, 0);
    ClientFixture::TearDown();
  }

  UIGenericPrizePopup* ShowPrize(int32_t id) {
    UIGenericPrizePopup::FeedData(id, "Title", "Desc", "", nullptr, nullptr, 1);
    UIGenericPrizePopup* popup = UIDynamic::UIDynamicManager::Instance()->Show<UIGenericPrizePopup>();
    RunSeconds(0.5);
    return popup;
  }
  void HidePrize() {
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    dynamic->HideElement("UIGenericPrizePopup", false);
    ASSERT_TRUE(RunUntil([dynamic] { return !dynamic->IsNamedElementActive("UIGenericPrizePopup"); }));
  }
};

TEST_F(PrizePopupViewsJourneyTest, AnOutfitItemAndATrailShowInTheirOwnViews) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  RunSeconds(1.0);
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  const BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::Get();
  ASSERT_TRUE(catalogue != nullptr && cosmetics != nullptr);

  int32_t itemId = -1;
  for (int32_t id : catalogue->GetCustomizationItemIds())
    if (PlayerData::ProductIsCustomizationItem(id)) {
      itemId = id;
      break;
    }
  ASSERT_GE(itemId, 0);
  const CustomizationItemData* item = catalogue->GetCustomizationItem(itemId);
  UIGenericPrizePopup* popup = ShowPrize(itemId);
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->itemGO && popup->itemGO->activeSelf());
  EXPECT_FALSE(popup->ballCustomizationItemGO->activeSelf());
  // The cell shows the won item; its internal tag stays out of sight.
  auto* itemCell = popup->itemGO->GetComponent<UICustomizationItemData>();
  ASSERT_NE(itemCell, nullptr);
  EXPECT_EQ(itemCell->GetCustomizationItemData(), item);
  ASSERT_NE(itemCell->tfIDDebug.get(), nullptr);
  EXPECT_FALSE(itemCell->tfIDDebug->gameObject()->activeSelf());
  HidePrize();

  int32_t trailId = -1;
  for (int32_t id : cosmetics->GetAllBallCustomizationsIds())
    if (PlayerData::ProductIsBallCustomization(id)) {
      trailId = id;
      break;
    }
  ASSERT_GE(trailId, 0);
  popup = ShowPrize(trailId);
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->ballCustomizationItemGO && popup->ballCustomizationItemGO->activeSelf());
  EXPECT_FALSE(popup->itemGO->activeSelf());
  auto* cell = popup->ballCustomizationItemGO->GetComponent<UIBallCustomizationItem>();
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->customizationData().id, trailId);
  HidePrize();
}

TEST_F(PrizePopupViewsJourneyTest, ASeasonBadgeIsHeldWhileShownAndItsArtArrivesLate) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  RunSeconds(1.0);
  BadgesManager* badges = BadgesManager::Get();
  ASSERT_NE(badges, nullptr);
  int32_t badgeId = -1;
  for (const auto& badge : badges->GetAllBadgeDescriptions())
    if (PlayerData::ProductIsSeasonPassBadge(badge.id)) {
      badgeId = badge.id;
      break;
    }
  ASSERT_GE(badgeId, 0);
  const size_t holdersBefore = badges->ListenerCount(badgeId);

  UIGenericPrizePopup* popup = ShowPrize(badgeId);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(badges->ListenerCount(badgeId), holdersBefore + 1);
  ASSERT_TRUE(popup->singleImg);
  // The art of another badge is not this prize's.
  auto art = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4});
  popup->OnBadgeLoaded(badgeId + 1, art);
  EXPECT_NE(popup->singleImg->sprite(), art);
  popup->OnBadgeLoaded(badgeId, art);
  EXPECT_EQ(popup->singleImg->sprite(), art);

  HidePrize();
  EXPECT_EQ(badges->ListenerCount(badgeId), holdersBefore);
}

}  // namespace prize_popup_views_journey
