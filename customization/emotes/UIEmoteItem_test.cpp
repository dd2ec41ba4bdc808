#include "customization/emotes/UIEmoteItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "customization/emotes/EmoteScriptableBase.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/Template.h"
#include "persistence/PlayerData.h"
#include "rewards/panels/UIGenericPrizePopup.h"
#include "testing/EngineFixture.h"

namespace emote_item_test {

using Type = EmoteSystem::EmoteType;

class UIEmoteItemTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    player = CreateObject("PlayerData")->AddComponent<PlayerData>();
    EmoteSystem& emotes = EmoteSystem::Instance();
    emotes.AddEmote({.id = 35001, .nameId = "emote_default", .type = Type::MatchMaking, .isDefault = true},
                    std::make_shared<EmoteScriptableMatchmaking>());
    emotes.AddEmote({.id = 36000, .tag = "dance", .nameId = "emote_dance", .type = Type::Victory, .packageName = "pack"});
    emotes.AddEmote({.id = 36001, .tag = "bow", .nameId = "emote_bow", .type = Type::Victory, .packageName = "other"});
    emotes.SetEquippedEmotes(std::vector<int32_t>{35001});
    engine::GameObject* go = CreateObject("Cell");
    cell = go->AddComponent<UIEmoteItem>();
    cell->icon = CreateObject("Icon", go)->AddComponent<engine::ui::Image>();
    cell->tfName = CreateObject("Name", go)->AddComponent<engine::ui::Text>();
    cell->loadingGo = CreateObject("Loading", go);
    cell->equippedGo = CreateObject("Equipped", go);
    cell->lockedGo = CreateObject("Locked", go);
  }
  UIEmoteItem* cell = nullptr;
  PlayerData* player = nullptr;
  std::vector<int32_t> taps;
};

TEST_F(UIEmoteItemTest, ADefaultEmoteThePlayerDoesNotOwnIsLockedAndIgnoresTaps) {
  cell->Setup(35001, [this](int32_t id) { taps.push_back(id); });
  EXPECT_EQ(cell->tfName->text(), "menu_locked");
  EXPECT_TRUE(cell->lockedGo->activeSelf());
  EXPECT_TRUE(cell->equippedGo->activeSelf());
  cell->OnItemClick();
  EXPECT_TRUE(taps.empty());

  player->productsOwned[35001] = {};
  cell->Refresh();
  EXPECT_FALSE(cell->lockedGo->activeSelf());
  StepSeconds(1);  // past the refused tap's input guard
  cell->OnItemClick();
  // Only reported: the owner decides, the cell neither equips nor unequips.
  EXPECT_EQ(taps, (std::vector<int32_t>{35001}));
  EXPECT_TRUE(EmoteSystem::Instance().IsEquipped(35001));
}

TEST_F(UIEmoteItemTest, ALoadingCellTakesNoTapAndShowsOnlyItsOwnPackagesAsset) {
  player->productsOwned[36000] = {};
  cell->Setup(36000, [this](int32_t id) { taps.push_back(id); });
  EXPECT_TRUE(cell->loadingGo->activeSelf());
  EXPECT_FALSE(cell->icon->enabled());
  cell->OnItemClick();
  EXPECT_TRUE(taps.empty());

  auto bow = std::make_shared<EmoteScriptableBase>();
  cell->OnEmoteReady("other", bow);
  EXPECT_EQ(cell->bundleData, nullptr);
  auto dance = std::make_shared<EmoteScriptableBase>();
  dance->icon = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4});
  dance->id = "dance";
  EmoteSystem::Instance().BindPackageAsset("pack", dance);
  EXPECT_EQ(cell->bundleData, dance);
  EXPECT_EQ(cell->icon->sprite(), dance->icon);
  EXPECT_TRUE(cell->icon->enabled());
  EXPECT_FALSE(cell->loadingGo->activeSelf());
  cell->OnItemClick();
  EXPECT_EQ(taps, (std::vector<int32_t>{36000}));

  // An id the catalogue does not have leaves the cell as it was.
  cell->Setup(99999, nullptr);
  EXPECT_EQ(cell->configData->id, 36000);
}

TEST_F(UIEmoteItemTest, ThePrizePopupsEmoteCellShowsTheWonEmote) {
  engine::GameObject* popupObject = engine::Instantiate(engine::Template::Load("UIGenericPrizePopup"));
  ASSERT_NE(popupObject, nullptr);
  auto* popup = popupObject->GetComponent<UIGenericPrizePopup>();
  ASSERT_NE(popup, nullptr);
  popup->FeedData(36000, "title", "desc", "", nullptr, nullptr, 1);
  popup->FillItem();
  auto* prizeCell = popup->emoteItemGO->GetComponent<UIEmoteItem>();
  ASSERT_NE(prizeCell, nullptr);
  ASSERT_TRUE(prizeCell->configData);
  EXPECT_EQ(prizeCell->configData->id, 36000);
  EXPECT_FALSE(prizeCell->icon->enabled()) << "no picture while the package loads";
  auto dance = std::make_shared<EmoteScriptableBase>();
  dance->id = "dance";
  dance->icon = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4});
  EmoteSystem::Instance().BindPackageAsset("pack", dance);
  EXPECT_EQ(prizeCell->icon->sprite(), dance->icon);
}

}  // namespace emote_item_test
