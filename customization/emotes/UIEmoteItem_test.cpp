/*
 * Drives a hand-built emote cell through its locked, loading, switched-off and recoloured states,
 * then checks the cell inside the prize popup's template. The fixture's catalogue has one default
 * emote that comes with its asset and two whose packages are not in memory, so the id given to
 * Setup decides between a picture at once and a wait. A package arrives when a test calls
 * BindPackageAsset, which reaches waiting cells through OnEmoteReady. Tests grant ownership
 * through productsOwned and read the reported taps from a shared vector.
 */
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
    // Given its asset here, this emote never leaves the cell loading, so its taps depend on
    // ownership and input alone.
    emotes.AddEmote({.id = 35001, .nameId = "emote_default", .type = Type::MatchMaking, .isDefault = true},
                    std::make_shared<EmoteScriptableMatchmaking>());
    // Separate packages let a test announce one emote's asset while the cell waits for the other.
    // The tag is what an asset's id must equal to be taken.
    emotes.AddEmote({.id = 36000, .tag = "dance", .nameId = "emote_dance", .type = Type::Victory, .packageName = "pack"});
    emotes.AddEmote({.id = 36001, .tag = "bow", .nameId = "emote_bow", .type = Type::Victory, .packageName = "other"});
    emotes.SetEquippedEmotes(std::vector<int32_t>{35001});
    engine::GameObject* go = CreateObject("Cell");
    cell = go->AddComponent<UIEmoteItem>();
    cell->icon = CreateObject("Icon", go)->AddComponent<engine::ui::Image>();
    engine::GameObject* top = CreateObject("Header", go);
    header = top->AddComponent<UIEmoteHeader>();
    header->tfName = CreateObject("Name", top)->AddComponent<engine::ui::Text>();
    header->nameOutline = header->tfName->gameObject()->AddComponent<engine::ui::Outline>();
    header->topGradient = CreateObject("TopGradient", top)->AddComponent<engine::ui::Image>();
    header->topImage = CreateObject("Top", top)->AddComponent<engine::ui::Image>();
    header->topDivider = CreateObject("Divider", top)->AddComponent<engine::ui::Image>();
    cell->emoteHeader = header;
    // The entries above name no rarity and count as common, so this one set is enough for the
    // header to be written.
    cell->colorSets = {Set(CustomizationItemRarity::common, 0.1f)};
    cell->loadingGo = CreateObject("Loading", go);
    cell->equippedGo = CreateObject("Equipped", go);
    cell->lockedGo = CreateObject("Locked", go);
  }
  // A set whose colours all carry `shade`, so the set that won can be read back.
  static UIEmoteItem::ColorSet Set(CustomizationItemRarity rarity, float shade) {
    const engine::Color c{shade, shade, shade, 1.0f};
    return {.forRarity = rarity, .topGradientColor = c, .topColor = c, .topDividerColor = c, .nameColor = c,
            .nameOutlineColor = c};
  }
  UIEmoteItem* cell = nullptr;
  UIEmoteHeader* header = nullptr;
  PlayerData* player = nullptr;
  // The ids the cell reported, in order; tests that pass a null callback record nothing.
  std::vector<int32_t> taps;
};

// Being default and equipped does not unlock this cell; only ownership does.
// UICustomizeEmoteItem::Usable differs, as it lets a default emote through.
TEST_F(UIEmoteItemTest, ADefaultEmoteThePlayerDoesNotOwnIsLockedAndIgnoresTaps) {
  cell->Setup(35001, [this](int32_t id) { taps.push_back(id); });
  // Localized gives back the key here, so the tests compare keys and not translated text.
  EXPECT_EQ(header->tfName->text(), "menu_locked");
  EXPECT_TRUE(cell->lockedGo->activeSelf());
  EXPECT_TRUE(cell->equippedGo->activeSelf());
  cell->OnItemClick();
  EXPECT_TRUE(taps.empty());

  // An empty entry is enough to count as owned. Lock and name are drawn only in Setup, hence the
  // refresh that follows.
  player->productsOwned[35001] = {};
  cell->Refresh();
  EXPECT_FALSE(cell->lockedGo->activeSelf());
  EXPECT_EQ(header->tfName->text(), "emote_default");
  StepSeconds(1);  // past the refused tap's input guard
  cell->OnItemClick();
  // Only reported: the owner decides, the cell neither equips nor unequips.
  EXPECT_EQ(taps, (std::vector<int32_t>{35001}));
  EXPECT_TRUE(EmoteSystem::Instance().IsEquipped(35001));
}

TEST_F(UIEmoteItemTest, ALoadingCellTakesNoTapAndShowsOnlyItsOwnPackagesAsset) {
  // Owned, so that a refused tap can only be due to loading.
  player->productsOwned[36000] = {};
  cell->Setup(36000, [this](int32_t id) { taps.push_back(id); });
  EXPECT_TRUE(cell->loadingGo->activeSelf());
  EXPECT_FALSE(cell->icon->enabled());
  cell->OnItemClick();
  EXPECT_TRUE(taps.empty());

  auto bow = std::make_shared<EmoteScriptableBase>();
  // Called directly, because the cell does not wait for this package and would not hear of it
  // otherwise.
  cell->OnEmoteReady("other", bow);
  EXPECT_EQ(cell->bundleData, nullptr);
  auto dance = std::make_shared<EmoteScriptableBase>();
  dance->icon = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4});
  dance->id = "dance";
  // The announcement takes the real path: Setup put the cell on the waiting list of this package.
  EmoteSystem::Instance().BindPackageAsset("pack", dance);
  EXPECT_EQ(cell->bundleData, dance);
  EXPECT_EQ(cell->icon->sprite(), dance->icon);
  EXPECT_TRUE(cell->icon->enabled());
  EXPECT_FALSE(cell->loadingGo->activeSelf());
  // No wait is needed before this tap: the earlier one was turned away as loading before it
  // reached the input check.
  cell->OnItemClick();
  EXPECT_EQ(taps, (std::vector<int32_t>{36000}));

  // An id the catalogue does not have leaves the cell as it was.
  cell->Setup(99999, nullptr);
  EXPECT_EQ(cell->configData->id, 36000);
}

// A package announces each of its assets to every cell waiting for it; a cell
// switched off meanwhile left the waiting list and takes it up again when on.
TEST_F(UIEmoteItemTest, ACellShowsOnlyItsOwnAssetOfAPackageAlsoAfterBeingSwitchedOffWhileItLoads) {
  EmoteSystem& emotes = EmoteSystem::Instance();
  emotes.AddEmote({.id = 36002, .tag = "jig", .type = Type::Victory, .packageName = "pack"});
  emotes.AddEmote({.id = 36003, .tag = "spin", .type = Type::Victory, .packageName = "late"});
  emotes.AddEmote({.id = 36004, .tag = "wave", .type = Type::Victory, .packageName = "later"});
  for (int32_t id : {36000, 36003, 36004}) player->productsOwned[id] = {};
  // Makes an asset whose id is the emote's tag, with a picture so that the icon is enabled.
  const auto asset = [](const char* name) {
    auto a = std::make_shared<EmoteScriptableBase>();
    a->id = name;
    a->icon = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4});
    return a;
  };

  // Another emote of the package never takes the cell's place.
  cell->Setup(36000, nullptr);
  const auto dance = asset("dance");
  emotes.BindPackageAsset("pack", dance);
  // The wrong asset comes second, so a cell that took whatever its package announced would end up
  // showing it.
  emotes.BindPackageAsset("pack", asset("jig"));
  EXPECT_EQ(cell->bundleData, dance);
  EXPECT_EQ(cell->icon->sprite(), dance->icon);

  // The package came while the cell was off.
  cell->Setup(36003, [this](int32_t id) { taps.push_back(id); });
  ASSERT_TRUE(cell->loadingGo->activeSelf());
  // OnDisable takes the cell off the waiting list, so the asset bound next is not announced to it.
  // OnEnable then finds the bundle loaded and fetches the asset itself.
  cell->gameObject()->SetActive(false);
  const auto spin = asset("spin");
  emotes.BindPackageAsset("late", spin);
  cell->gameObject()->SetActive(true);
  EXPECT_EQ(cell->bundleData, spin);
  EXPECT_FALSE(cell->loadingGo->activeSelf());
  StepSeconds(1);
  cell->OnItemClick();
  EXPECT_EQ(taps, (std::vector<int32_t>{36003})) << "a shown asset takes taps again";

  // Off and on while the package is still on its way: the cell still hears of it.
  cell->Setup(36004, nullptr);
  // This time the cell is back on before the asset comes, so OnEnable takes its other branch and
  // registers again.
  cell->gameObject()->SetActive(false);
  cell->gameObject()->SetActive(true);
  const auto wave = asset("wave");
  emotes.BindPackageAsset("later", wave);
  EXPECT_EQ(cell->bundleData, wave);
  EXPECT_FALSE(cell->loadingGo->activeSelf());
}

// Every set of the emote's rarity is applied in turn; without one the header
// keeps what it showed.
TEST_F(UIEmoteItemTest, TheHeaderTakesTheLastColourSetOfTheEmotesRarity) {
  using Rarity = CustomizationItemRarity;
  // Owned, so the header shows the emote's name and not the locked text.
  player->productsOwned[35001] = {};
  struct Case {
    std::vector<UIEmoteItem::ColorSet> sets;
    float shade;  // of every header colour afterwards
    std::string name;
  };
  // The cases share one cell, so their order matters. The first ends on 0.4, its last common set;
  // the second and third have no common set and must leave that 0.4 alone. The fourth passes over
  // vip 0.8 and takes 0.7.
  const std::vector<Case> cases = {
      {{Set(Rarity::common, 0.2f), Set(Rarity::vip, 0.9f), Set(Rarity::common, 0.4f)}, 0.4f, "emote_default"},
      {{Set(Rarity::premium, 0.6f)}, 0.4f, "emote_default"},
      {{}, 0.4f, "emote_default"},
      {{Set(Rarity::vip, 0.8f), Set(Rarity::common, 0.7f)}, 0.7f, "emote_default"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    cell->colorSets = cases[i].sets;
    cell->Setup(35001, nullptr);
    const engine::Color want{cases[i].shade, cases[i].shade, cases[i].shade, 1.0f};
    EXPECT_EQ(header->tfName->text(), cases[i].name) << i;
    EXPECT_EQ(header->tfName->color(), want) << i;
    EXPECT_EQ(header->nameOutline->effectColor, want) << i;
    for (const auto* image : {header->topGradient.get(), header->topImage.get(), header->topDivider.get()})
      EXPECT_EQ(image->color(), want) << i << " " << image->gameObject()->name();
  }
  // A set of the right rarity also writes the name: a locked emote reads as locked.
  player->productsOwned.erase(35001);
  // The cell still has the last case's sets, and their common one is what lets the refresh write
  // the name.
  cell->Refresh();
  EXPECT_EQ(header->tfName->text(), "menu_locked");

  // The header is optional.
  cell->emoteHeader = nullptr;
  // The id changes from 35001 to 36000, so the check below shows that Setup went through without a
  // header.
  cell->Setup(36000, nullptr);
  EXPECT_EQ(cell->configData->id, 36000);
}

// Tests the references set in the popup's template, which the hand-wired cell of the fixture
// cannot show.
TEST_F(UIEmoteItemTest, ThePrizePopupsEmoteCellShowsTheWonEmote) {
  engine::GameObject* popupObject = engine::Instantiate(engine::Template::Load("UIGenericPrizePopup"));
  ASSERT_NE(popupObject, nullptr);
  auto* popup = popupObject->GetComponent<UIGenericPrizePopup>();
  ASSERT_NE(popup, nullptr);
  // The player does not own 36000 and its package is not in memory, so the cell has to come out
  // both locked and loading.
  popup->FeedData(36000, "title", "desc", "", nullptr, nullptr, 1);
  popup->FillItem();
  auto* prizeCell = popup->emoteItemGO->GetComponent<UIEmoteItem>();
  ASSERT_NE(prizeCell, nullptr);
  ASSERT_TRUE(prizeCell->configData);
  EXPECT_EQ(prizeCell->configData->id, 36000);
  EXPECT_FALSE(prizeCell->icon->enabled()) << "no picture while the package loads";
  // The popup's cell has its header: a common emote not owned yet, in the common colours.
  ASSERT_TRUE(prizeCell->emoteHeader);
  // Setup skips parts that are not set, so a gap in the template would go unnoticed there; the
  // checks below also dereference these parts.
  ASSERT_TRUE(prizeCell->emoteHeader->tfName && prizeCell->emoteHeader->topImage && prizeCell->emoteHeader->nameOutline);
  EXPECT_EQ(prizeCell->emoteHeader->tfName->text(), "menu_locked");
  ASSERT_FALSE(prizeCell->colorSets.empty());
  EXPECT_EQ(prizeCell->colorSets.front().forRarity, CustomizationItemRarity::common);
  // The last matching set wins, so comparing with the first also expects no later common set with
  // other colours.
  EXPECT_EQ(prizeCell->emoteHeader->topImage->color(), prizeCell->colorSets.front().topColor);
  EXPECT_EQ(prizeCell->emoteHeader->nameOutline->effectColor, prizeCell->colorSets.front().nameOutlineColor);
  auto dance = std::make_shared<EmoteScriptableBase>();
  dance->id = "dance";
  dance->icon = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4});
  // The popup's cell put itself on the waiting list while being filled, so the picture arrives
  // without another call to the popup.
  EmoteSystem::Instance().BindPackageAsset("pack", dance);
  EXPECT_EQ(prizeCell->icon->sprite(), dance->icon);
}

}  // namespace emote_item_test
