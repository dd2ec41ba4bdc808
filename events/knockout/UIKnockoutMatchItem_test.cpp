/*
 * Runs bracket rows against a four-stage event whose player stands at position 2. The fixture
 * builds the scheduler, the events manager and the event; MakeRow then gives each test a partly
 * wired row, which is bound through SetupItem and judged by its widgets. Time moves only when a
 * test steps it, so the state before and after a delayed animation can be checked separately. The
 * last test adds a connection and a picture cache, without which rows request no pictures.
 */
#include "events/knockout/UIKnockoutMatchItem.h"

#include <gtest/gtest.h>

#include "config/records/SpecialEventDescription.h"
#include "core/Scheduler.h"
#include "downloads/SpriteCacheManager.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "net/ServerConnection.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "events/SpecialEventsManager.h"
#include "testing/config/ConfigSheetsFixture.h"

namespace knockout_row_test {

constexpr int32_t kEvent = 77;

class KnockoutRowTest : public config_test::SheetsFixture {
 protected:
  // The order counts: the scheduler has to exist before a row queues a delayed step, and the event
  // has to be known to the manager before it is made active.
  void SetUp() override {
    SheetsFixture::SetUp();
    Load("{}");
    CreateWith<Scheduler>("scheduler");
    events = CreateWith<SpecialEventsManager>("events");
    auto description = std::make_shared<CustomSpecialEventDescription>();
    description->id = kEvent;
    description->customEventTag = "knockout_cup";
    // Ids 31 to 34 sit at positions 0 to 3, so an id cannot be mistaken for a position. The stages
    // carry no rewards, which is why the rows below show the no-rewards text.
    for (int32_t i = 0; i < 4; ++i) {
      auto stage = std::make_shared<SpecialEventStageDescription>();
      stage->stageId = 31 + i;
      stage->stagePosition = i;
      description->stages[i] = stage;
    }
    events->Initialize({{kEvent, description}}, {});
    EventProgressData progress;
    progress.isPlaying = true;
    progress.stageId = 33;  // position 2
    progress.lifesRemaining = 1;
    events->SetActiveEvent(kEvent, progress, EventCountdowns{-1, -1, 3600, 3600, 3600, 3600}, false);
    Step();
  }

  // Only the widgets that the tests look at are wired. The other references stay empty, so each
  // set-up also exercises the null checks in the row's helpers.
  UIKnockoutMatchItem* MakeRow() {
    engine::GameObject* root = CreateObject("Row");
    auto* row = root->AddComponent<UIKnockoutMatchItem>();
    const auto child = [root](const char* name) { return engine::Ref<engine::GameObject>(engine::GameObject::Create(name, root)); };
    row->vsBadge = child("vs");
    row->itemLinkRegular = child("link");
    row->activeMatchGlow = child("glow");
    row->lockedMatchOverlay = child("locked");
    row->opponentProfileEmpty = child("opponentEmpty");
    row->opponentProfilePicCircle = child("opponentCircle");
    row->opponentLevelBadge = child("opponentBadge");
    row->noRewardsText = child("noRewards");
    row->vipRewardCollected = child("vipCollected");
    row->opponentLevelText = engine::GameObject::Create("opponentLevel", root)->AddComponent<engine::ui::Text>();
    row->txtStageName = engine::GameObject::Create("stageName", root)->AddComponent<engine::ui::Text>();
    return row;
  }

  SpecialEventsManager* events = nullptr;
};

TEST_F(KnockoutRowTest, StageRelationsFollowTheRowAgainstThePlayersStage) {
  struct Case {
    int32_t position, current;
    bool played, last, toPlay, player, first;
  };
  // The last case puts the player at 4, past the final position 3: the final then counts as played
  // and as the last one played, and no row is left to be played.
  for (const Case& c : {Case{0, 2, true, false, false, true, true}, Case{1, 2, true, true, false, true, false},
                        Case{2, 2, false, false, true, true, false}, Case{3, 2, false, false, false, false, false},
                        Case{3, 4, true, true, false, true, false}}) {
    const UIKnockoutMatchItem::StageRelations r{c.position, c.current};
    EXPECT_EQ(r.IsStageAlreadyPlayed(), c.played) << c.position << " against " << c.current;
    EXPECT_EQ(r.IsStageLastPlayed(), c.last) << c.position << " against " << c.current;
    EXPECT_EQ(r.IsStageToBePlayed(), c.toPlay) << c.position << " against " << c.current;
    EXPECT_EQ(r.CanShowPlayerProfile(), c.player) << c.position << " against " << c.current;
    EXPECT_EQ(r.IsFirstStage(), c.first) << c.position << " against " << c.current;
  }
}

TEST_F(KnockoutRowTest, BagPrizesAreLargeAloneAndCountedFromTwo) {
  EXPECT_FLOAT_EQ(UIKnockoutMatchItem::BagScale(1, false), 1.8f);
  EXPECT_FLOAT_EQ(UIKnockoutMatchItem::BagScale(1, true), 1.25f);
  EXPECT_FLOAT_EQ(UIKnockoutMatchItem::BagScale(3, false), 1.25f);
  EXPECT_EQ(UIKnockoutMatchItem::BagQuantityText(1), "");
  EXPECT_EQ(UIKnockoutMatchItem::BagQuantityText(3), "3x ");
}

TEST_F(KnockoutRowTest, PlayedRowsShowTheirOpponentAndLaterRowsNone) {
  UIKnockoutMatchItem* row = MakeRow();
  struct Case {
    int32_t stage;
    const char* user;
    uint32_t level;
    bool opponentShown;
    const char* levelText;
    bool link;
    const char* label;
  };
  // One row is bound to all four stages in turn, so each case also checks that nothing is left
  // over from the one before. Stages 2 and 3 carry an opponent and a level in their data, yet both
  // must stay hidden because the player has not played them. Their level text is not compared,
  // since the row does not write it there.
  for (const Case& c : {Case{0, "bot", 0, true, "?", false, "tournament_stage_3"},
                        Case{1, "", 12, true, "12", true, "tournament_stage_2"},
                        Case{2, "u-next", 5, false, nullptr, true, "tournament_stage_1"},
                        Case{3, "u-later", 5, false, nullptr, true, "tournament_stage_0"}}) {
    row->SetupItem({c.stage, c.level, c.user});
    EXPECT_EQ(row->opponentLevelBadge->activeSelf(), c.opponentShown) << "stage " << c.stage;
    EXPECT_EQ(row->opponentProfileEmpty->activeSelf(), !c.opponentShown) << "stage " << c.stage;
    if (c.levelText != nullptr) { EXPECT_EQ(row->opponentLevelText->text(), c.levelText) << "stage " << c.stage; }
    EXPECT_EQ(row->itemLinkRegular->activeSelf(), c.link) << "stage " << c.stage;
    EXPECT_EQ(row->txtStageName->text(), c.label);
    // The player stands at position 2, so only position 3 stays locked.
    EXPECT_EQ(row->lockedMatchOverlay->activeSelf(), c.stage > 2) << "stage " << c.stage;
    EXPECT_TRUE(row->noRewardsText->activeSelf()) << "the stages pay nothing";
  }
}

TEST_F(KnockoutRowTest, AfterAWonMatchTheNextStageAnimatesInOnceItsDelayHasPassed) {
  UIKnockoutMatchItem* row = MakeRow();
  // Has to come before SetupItem, which reads the flag once to decide whether the row animates.
  events->SetLastGameAsWon();
  row->SetupItem({2, 0, ""});
  EXPECT_FALSE(row->vsBadge->activeSelf()) << "the look before the animation";
  EXPECT_TRUE(row->lockedMatchOverlay->activeSelf());
  // Just past the row's default delay of 1 second, so the queued steps and the clearing of the
  // flag have both run.
  StepSeconds(1.2);
  EXPECT_TRUE(row->vsBadge->activeSelf());
  EXPECT_FALSE(events->IsLastGameWon()) << "the animated row clears the flag";
}

// A recycled row must not play the animations of the stage it showed before.
TEST_F(KnockoutRowTest, ARowSetUpAgainOrDestroyedDropsItsPendingAnimations) {
  UIKnockoutMatchItem* recycled = MakeRow();
  UIKnockoutMatchItem* destroyed = MakeRow();
  events->SetLastGameAsWon();
  recycled->SetupItem({2, 0, ""});
  destroyed->SetupItem({2, 0, ""});
  // With the flag cleared, the second set-up queues no animation of its own, so the only steps
  // still waiting are those from the first binding to stage 2.
  events->ResetIsLastGameWon();
  recycled->SetupItem({3, 0, ""});
  // Destroyed while its steps are still queued: they run during the wait below and must not touch
  // the dead row.
  engine::Object::DestroyImmediate(destroyed->gameObject());
  // Longer than the 1 second delay, so a step that had survived would already have shown the
  // badge.
  StepSeconds(1.5);
  EXPECT_FALSE(recycled->vsBadge->activeSelf()) << "the final is not the stage to be played";
}

TEST_F(KnockoutRowTest, ABoughtPassMarksThePlayedRowsVipPrizeAsComingInAndLeavesLaterRowsAlone) {
  UIKnockoutMatchItem* played = MakeRow();
  UIKnockoutMatchItem* later = MakeRow();
  played->SetupItem({1, 0, "bot"});
  later->SetupItem({3, 0, ""});
  // The rows subscribed during SetupItem, so raising the event reaches both. Position 1 lies
  // before the player's 2 and gets the mark at once; position 3 does not.
  events->OnVipPassBought();
  EXPECT_TRUE(played->vipRewardCollected->activeSelf());
  EXPECT_FLOAT_EQ(played->vipRewardCollected->transform()->localScale().x, 0.0f) << "it grows in later";
  EXPECT_FALSE(later->vipRewardCollected->activeSelf());
  // Covers the later of the two steps, which is due at 1.5 seconds: the delay of 1 plus 0.5 for
  // the mark.
  StepSeconds(2.0);  // the padlock and mark animations have no clips here: nothing breaks
  EXPECT_TRUE(played->vipRewardCollected->activeSelf());
}

// A recycled row: the picture of the opponent its last element met gives way
// to the default picture, which the cache already holds and gives at once.
TEST_F(KnockoutRowTest, ARowBoundAgainToABotDropsThePreviousOpponentsPicture) {
  CreateWith<ServerConnection>("connection");
  auto* cache = CreateWith<SpriteCacheManager>("sprites");
  // Answers inside the call and with a new texture each time, so pictures for different addresses
  // are different sprites and can be told apart by pointer.
  SpriteCacheManager::SetImageRequest([](const std::string&, int32_t, auto onTexture, auto) {
    onTexture(std::make_shared<engine::Texture2D>(16, 16));
  });
  UIKnockoutMatchItem* row = MakeRow();
  row->opponentProfilePicSprite = engine::GameObject::Create("opponentPic", row->gameObject())->AddComponent<engine::ui::Image>();
  // The default picture is requested first and answered at once; the rival's then replaces it,
  // which is the state the second binding has to undo.
  row->SetupItem({0, 9, "u-rival"});
  const auto rival = row->opponentProfilePicSprite->sprite();
  // Asks the cache for the same default address as the row did, to get the sprite the row is
  // expected to fall back to.
  const auto fallback = cache->GetSpriteFromCache(ServerConnection::Instance()->GetDefaultAvatarUrl(), "p", -1, {}, {});
  ASSERT_NE(rival, nullptr);
  ASSERT_NE(fallback, nullptr);
  ASSERT_NE(rival, fallback) << "the rival's own picture first";
  // A bot has no picture request, so the row accepts the default picture. If the rival's address
  // were still remembered from the first binding, that answer would be dropped and the rival's
  // picture would stay.
  row->SetupItem({1, 0, "bot"});
  EXPECT_EQ(row->opponentProfilePicSprite->sprite(), fallback);
  EXPECT_EQ(row->opponentLevelText->text(), "?");
  // The request hook is static and would otherwise carry over into tests that run later in the
  // same process.
  SpriteCacheManager::SetImageRequest(nullptr);
}

}  // namespace knockout_row_test
