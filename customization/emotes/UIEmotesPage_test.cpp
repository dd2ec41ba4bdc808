/*
 * Tests which emotes the page lists, how taps equip and loop them, how cells cope with assets that
 * arrive late, and what the tabs remember. The list rule is checked on plain data. The other tests
 * run against an engine fixture that fills the emote system and lends it a striker through a hook.
 * From there a test builds the page, shows it with Signal_OnShow, taps or calls a handler, and
 * steps frames to let the loop run. Results are read back from the page, the emote system and the
 * clip set on the striker's controller.
 */
#include "customization/emotes/UIEmotesPage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/TimeManager.h"
#include "customization/character/CharacterCustomVariant.h"
#include "customization/emotes/EmoteScriptableBase.h"
#include "customization/emotes/EmoteScriptableVictory.h"
#include "customization/emotes/EmoteUtils.h"
#include "customization/emotes/EmotesListAdapter.h"
#include "customization/emotes/UICustomizeEmoteItem.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/render/Texture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "persistence/PlayerData.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"
#include "testing/PageDriver.h"

namespace emotes_page_test {

using Type = EmoteSystem::EmoteType;
using R = CustomizationItemRarity;

TEST(EmotesPageList, ListsWhatThePlayerMaySeeOwnedFirstThenTheRarest) {
  const std::vector<EmoteConfigData> catalogue = {
      {.id = 1, .rarity = R::common},                       // unowned, not in bags, not default: hidden
      {.id = 2, .foundInBags = true, .rarity = R::vip},     // unowned but can be won
      {.id = 3, .rarity = R::common},                       // owned
      {.id = 4, .rarity = R::vip},                          // owned
      {.id = 5, .rarity = R::common, .isDefault = true},    // default, unowned
      {.id = 6, .rarity = R::common},                       // owned, ties with 3
      {.id = 7, .foundInBags = true, .rarity = R::premium}, // unowned but can be won
  };
  // 1 is neither owned, found in bags nor default, so it drops out. The owned come first: 4 by
  // rarity, then 3 and 6, which tie and keep the catalogue's order. The unowned follow as 2 (vip),
  // 7 (premium), 5 (common), so the vip 2 still comes after the common 3 and 6.
  const auto owns = [](int32_t id) { return id == 3 || id == 4 || id == 6; };
  EXPECT_EQ(UIEmotesPage::ListedEmotes(catalogue, owns), (std::vector<int32_t>{4, 3, 6, 2, 7, 5}));
  // With no ownership test nothing counts as owned, so 3, 4 and 6 vanish too: they are neither in
  // bags nor default.
  EXPECT_EQ(UIEmotesPage::ListedEmotes(catalogue, nullptr), (std::vector<int32_t>{2, 7, 5}));
}

// Holds the striker, the emotes and the page's surroundings for one test. Page() builds the page
// but doesn't show it; a test calls Signal_OnShow itself.
class EmotesPageTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    TimeManager::Instance();
    prefs = CreateObject("Keys")->AddComponent<UserPlayerPrefsHandler>();
    EmoteSystem& emotes = EmoteSystem::Instance();
    striker = CreateObject("Striker");
    striker->AddComponent<engine::Animator>()->SetController("Striker");
    auto* variant = striker->AddComponent<AnimatorAvatarCustomVariant>();
    variant->AnimatorAvatars = {{CharacterFilterFlag::Male, "Striker", ""}};
    variant->myAnimator = striker->GetComponent<engine::Animator>();
    // The lambda reads the striker through this fixture when it is called, so it must not outlast
    // the fixture; TearDown clears it.
    EmoteUtils::hooks().sceneObjects = [this] {
      EmoteUtils::SceneObjects s;
      s.striker = striker;
      return s;
    };
    // Both are default, so they are listed without being owned. They differ in rarity, which lets
    // a test see the sorting.
    for (int32_t id : {35000, 35007}) {
      auto asset = std::make_shared<EmoteScriptableVictory>();
      // The id also names the clip, so the clip's name tells which emote the striker is playing.
      asset->id = "emote_" + std::to_string(id);
      asset->clipsData.push_back({std::make_shared<engine::AnimationClip>(asset->id, 1.0f, false), 15, {}});
      emotes.AddEmote({.id = id, .nameId = "emote_name_" + std::to_string(id), .type = Type::Victory,
                       .rarity = id == 35007 ? R::premium : R::common, .isDefault = true},
                      asset);
    }
    emotes.AddEmote({.id = 35001, .type = Type::MatchMaking, .isDefault = true},
                    std::make_shared<EmoteScriptableBase>());
    // These two come with a package name and no asset, so their cells wait until a test binds one.
    // The assets bound later carry the tag as their id.
    emotes.AddEmote({.id = 36000, .tag = "dance", .type = Type::Victory, .foundInBags = true, .packageName = "pack"});
    emotes.AddEmote({.id = 36001, .tag = "bow", .type = Type::Victory, .foundInBags = true, .packageName = "pack"});
    // One emote of either type is equipped at the start, which leaves 35007 free to be equipped by
    // a tap.
    emotes.SetEquippedEmotes(std::vector<int32_t>{35001, 35000});
  }
  void TearDown() override {
    EmoteUtils::hooks() = {};
    EngineFixture::TearDown();
  }
  // The clip the scene's striker plays in place of the win clip; none when it plays its own.
  std::string StrikerEmoteClip() const {
    // A missing controller and a controller without a clip for "Victory" both come back as the
    // empty string.
    const auto controller = EmoteUtils::MaleStrikerController();
    const auto clip = controller ? controller->Get("Victory") : nullptr;
    return clip ? clip->name : "";
  }
  bool StrikerPlays(const char* state) const {
    auto* animator = striker->GetComponent<engine::Animator>();
    // A zero-length update lets a state that was just asked for take effect before it is read,
    // without moving the animation on.
    animator->Update(0);
    return animator->GetCurrentAnimatorStateInfo(0).IsName(state);
  }
  UIEmotesPage* Page() {
    canvas = engine::ui::testsupport::MakeCanvas(1280, 720);
    driver = std::make_unique<PageDriver>(harness());
    engine::GameObject* go = engine::Instantiate(engine::Template::Load("ui/pages/EmotesPage"), canvas.go);
    go->SetActive(true);
    return go->GetComponent<UIEmotesPage>();
  }
  // Finds the cell by the emote it shows at the moment, among the visible ones; null when none
  // shows it. Cells are reused, so a pointer kept from here may show another emote after a later
  // Setup.
  UICustomizeEmoteItem* Cell(UIEmotesPage* page, int32_t id) {
    for (UICustomizeEmoteItem* cell : page->listAdapter->VisibleCells())
      if (cell->Shown() && cell->Shown()->id == id) return cell;
    return nullptr;
  }
  UserPlayerPrefsHandler* prefs = nullptr;
  engine::GameObject* striker = nullptr;
  engine::ui::testsupport::TestCanvas canvas;
  std::unique_ptr<PageDriver> driver;
};

TEST_F(EmotesPageTest, ATapEquipsAndLoopsTheEmoteAndUnequippingStopsIt) {
  UIEmotesPage* page = Page();
  ASSERT_NE(page, nullptr);
  page->Signal_OnShow();
  EXPECT_EQ(page->selectedEmoteType, Type::Victory) << "the first visit opens on the victory tab";
  // 35007 was added after 35000 but leads by rarity, 36000 and 36001 keep the order they were
  // added in, and 35001 is absent because it belongs to the other tab.
  EXPECT_EQ(page->scrollerEntries(), (std::vector<int32_t>{35007, 35000, 36000, 36001}));
  UICustomizeEmoteItem* cell = Cell(page, 35007);
  ASSERT_NE(cell, nullptr);
  EXPECT_FALSE(cell->equippedGo->activeSelf());

  ASSERT_TRUE(driver->Tap(cell->gameObject())) << driver->lastError();
  EXPECT_TRUE(EmoteSystem::Instance().IsEquipped(35007));
  EXPECT_TRUE(cell->equippedGo->activeSelf());
  ASSERT_TRUE(page->Playing());
  EXPECT_EQ(page->currentlySelectedEmote, 35007);
  EXPECT_TRUE(page->titleRibbon->activeSelf());
  // The scene's striker plays it, with the emote's own clip.
  EXPECT_TRUE(StrikerPlays("Reward_Win"));
  EXPECT_EQ(StrikerEmoteClip(), "emote_35007");
  // It plays again and again until told otherwise: a pass lasts 1 s.
  StepFrames(150, 1.0 / 60.0);
  // 150 frames of 1/60 s make 2.5 s, so with passes of 1 s this looks at the middle of the third
  // pass, not at the seam between two.
  EXPECT_TRUE(page->Playing());
  EXPECT_TRUE(StrikerPlays("Reward_Win")) << "the third pass began at 2 s";
  EXPECT_EQ(StrikerEmoteClip(), "emote_35007");

  ASSERT_TRUE(driver->Tap(cell->gameObject())) << driver->lastError();
  EXPECT_FALSE(EmoteSystem::Instance().IsEquipped(35007));
  EXPECT_FALSE(page->Playing());
  EXPECT_FALSE(page->titleRibbon->activeSelf());
  EXPECT_EQ(StrikerEmoteClip(), "") << "stopping undoes the pass at once";

  // The last victory emote stays and plays again.
  ASSERT_TRUE(driver->Tap(Cell(page, 35000)->gameObject())) << driver->lastError();
  // 35007 was taken off by the tap before, so 35000 is the one victory emote still equipped. 35001
  // is equipped as well but is of the other type and doesn't count here.
  EXPECT_TRUE(EmoteSystem::Instance().IsEquipped(35000));
  EXPECT_TRUE(page->Playing());
  EXPECT_EQ(StrikerEmoteClip(), "emote_35000");
}

// A pass of 0 s ends as soon as it starts. If the loop didn't wait for a frame between passes,
// StepFrames would never return, so reaching the last check is part of the test.
TEST_F(EmotesPageTest, AnEmoteOfNoLengthLoopsPassByPassInsteadOfWithinOneFrame) {
  auto still = std::make_shared<EmoteScriptableVictory>();
  still->id = "still";
  still->clipsData.push_back({std::make_shared<engine::AnimationClip>("still", 0.0f, false), 15, {}});
  EmoteSystem::Instance().AddEmote({.id = 35010, .type = Type::Victory, .isDefault = true}, still);
  UIEmotesPage* page = Page();
  page->Signal_OnShow();
  // OnEmoteClick expects the emote to have been toggled already. The cell does that on a tap; here
  // the test goes around the cell and equips it by hand.
  EmoteSystem::Instance().EquipEmote(35010);
  page->OnEmoteClick(35010);
  StepFrames(60, 1.0 / 60.0);
  EXPECT_TRUE(page->Playing());
}

TEST_F(EmotesPageTest, CellsOfUnusableOrLoadingEmotesTakeNoTapAndARecycledCellIgnoresTheOldAsset) {
  UIEmotesPage* page = Page();
  page->Signal_OnShow();
  UICustomizeEmoteItem* cell = Cell(page, 36000);
  ASSERT_NE(cell, nullptr);
  // 36000 can be won but isn't owned or default, hence the lock; its asset hasn't been bound,
  // hence the loading sign.
  EXPECT_TRUE(cell->lockedGo->activeSelf());
  EXPECT_TRUE(cell->loadingGo->activeSelf());
  Step(0.1);
  cell->OnItemClick();
  EXPECT_FALSE(EmoteSystem::Instance().IsEquipped(36000));

  // The cell now shows 36001; 36000's asset arrives first.
  cell->Setup(36001, nullptr);
  auto dance = std::make_shared<EmoteScriptableBase>();
  dance->id = "dance";
  EmoteSystem::Instance().BindPackageAsset("pack", dance);
  // The asset that arrived belongs to the emote the cell showed before, so the cell must go on
  // waiting for its own.
  EXPECT_EQ(cell->ShownAsset(), nullptr);
  EXPECT_TRUE(cell->loadingGo->activeSelf());
  auto bow = std::make_shared<EmoteScriptableBase>();
  bow->id = "bow";
  EmoteSystem::Instance().BindPackageAsset("pack", bow);
  EXPECT_EQ(cell->ShownAsset(), bow);
  EXPECT_FALSE(cell->loadingGo->activeSelf());
}

// The shop switches the page off under it and may close without leaving it.
TEST_F(EmotesPageTest, ACellSwitchedOffWhileItLoadsShowsItsAssetWhenOnAgainAndARecycledCellDropsTheOldPicture) {
  UIEmotesPage* page = Page();
  page->Signal_OnShow();
  UICustomizeEmoteItem* cell = Cell(page, 36000);
  ASSERT_NE(cell, nullptr);
  // The asset must still be missing here, or the rest would not show that the cell catches up.
  ASSERT_TRUE(cell->loadingGo->activeSelf());
  // Only the object goes inactive; Signal_OnHide isn't called, so the visit isn't over. The asset
  // is bound while the cell is off, and the cell has to pick it up on its way back on.
  page->gameObject()->SetActive(false);
  auto dance = std::make_shared<EmoteScriptableBase>();
  dance->id = "dance";
  dance->icon = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4});
  EmoteSystem::Instance().BindPackageAsset("pack", dance);
  page->gameObject()->SetActive(true);
  EXPECT_EQ(cell->ShownAsset(), dance);
  EXPECT_FALSE(cell->loadingGo->activeSelf());
  EXPECT_EQ(cell->icon->sprite(), dance->icon);
  EXPECT_TRUE(cell->icon->enabled());

  // The same cell for an emote whose asset has no picture shows none, not dance's.
  auto bow = std::make_shared<EmoteScriptableBase>();
  bow->id = "bow";
  // Bound before the cell is set up, so the asset is there at once and no loading phase gets a
  // chance to clear dance's picture.
  EmoteSystem::Instance().BindPackageAsset("pack", bow);
  cell->Setup(36001, nullptr);
  EXPECT_EQ(cell->ShownAsset(), bow);
  EXPECT_EQ(cell->icon->sprite(), nullptr);
  EXPECT_FALSE(cell->icon->enabled());
}

TEST_F(EmotesPageTest, TabsKeepTheirChoiceAndClosingClearsTheNewMarks) {
  // One new emote of either type, so that both tabs get a badge.
  prefs->AddNewItem(36000);
  prefs->AddNewItem(35001);
  UIEmotesPage* page = Page();
  page->Signal_OnShow();
  EXPECT_TRUE(page->victoryBadge->activeSelf());
  EXPECT_TRUE(page->matchMakingBadge->activeSelf());
  EXPECT_TRUE(Cell(page, 36000)->notificationBadgeGo->activeSelf());

  page->Signal_OnMatchMakingClick();
  EXPECT_EQ(page->scrollerEntries(), (std::vector<int32_t>{35001}));
  page->Signal_OnHide();
  // With no type given the count spans both types, so the hide must have cleared the marks of the
  // victory tab as well as those of the tab that was open.
  EXPECT_EQ(EmoteSystem::Instance().GetNumberOfNewEmotes(std::nullopt), 0);

  page->Signal_OnShow();
  EXPECT_EQ(page->selectedEmoteType, Type::MatchMaking) << "a later visit opens on the tab last used";
  EXPECT_FALSE(page->victoryBadge->activeSelf());
  EXPECT_FALSE(page->matchMakingBadge->activeSelf());
}

}  // namespace emotes_page_test
