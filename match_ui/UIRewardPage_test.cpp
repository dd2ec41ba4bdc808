// The reward page opened from its packaged template: what it applies to the
// player's data, what it writes for the sequence, and its exits.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Event.h"

#include "config/records/CareerStageData.h"
#include "config/records/TierData.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "core/behaviourtree/BehaviourTree.h"
#include "core/behaviourtree/BlackBoard.h"
#include "core/qrt/Json.h"
#include "customization/BallsBonuses.h"
#include "engine/Template.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "config/ReroraABTests.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"
#include "config/records/SpecialEventDescription.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "match/control/TurnManager.h"
#include "net/ServerConnection.h"
#include "persistence/GrantApplier.h"
#include "persistence/PlayerData.h"
#include "presentation/stage/EventCustomVisualHandler.h"
#include "presentation/stage/StageGraphicManager.h"
#include "presentation/stage/StageTestSupport.h"
#include "rewards/TimedBagManager.h"
#include "customization/page/UICustomizePage.h"
#include "match_ui/UIRewardPage.h"
#include "rewards/page/UIRewardElements.h"
#include "social/PlayWithFriendsManager.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UICurrencyBar.h"
#include "testing/EngineFixture.h"
#include "ui/shell/UI3DManager.h"

namespace {

using Quillon::BehaviourTree::Value;
using Status = ServerConnection::EndGameStatus;

// Builds the managers the page reads, then the page from its packaged template. The tests change
// the shared tier, player and hooks and call Open, which plays the part of arriving from a match.
// Much of the state is static, so SetUp and TearDown both put it back.
class RewardPageTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    TimeManager::Instance();
    game_ = CreateWith<GameManager>("GameManager");
    config_ = CreateWith<ConfigurationManager>("configuration");
    player_ = CreateWith<PlayerData>("player");
    // Level 3 with 40 of the 100 points set up below: a win's 30 make 70, so by default there is
    // no level-up.
    player_->userData.SetLevel(3);
    player_->userData.xp = 40;
    player_->userData.softCurrency = 1000;
    player_->dataPlayerReady = true;
    player_->userData.diplay_name = "Kicker";
    config_->progressDictionary[3] =
        *QRT::JSON::Json::Deserialize(R"({"level": 3, "xpNeeded_new": {"_value": "100"}, "bagAward": {"_value": "common"}})").AsObject();
    connection_ = CreateWith<ServerConnection>("ServerConnection");
    bonuses_ = CreateWith<BallsBonuses>("bonuses");
    CreateWith<TimedBagManager>("TimedBags");
    // Off by default, so a test about something else does not have to deal with a timed bag.
    TimedBagManager::AreTimedBagsEnabled = false;
    tier_ = std::make_shared<Rerora::TierData>();
    tier_->id = 2;
    // A win pays 1000 less 15 percent, so 850 is the figure to expect wherever the defaults are
    // used.
    tier_->prize = 1000;
    tier_->taxes = 15;
    tier_->entryFee = 250;
    tier_->rewardXpWin = 30;
    tier_->rewardXpLoss = 10;
    game_->CurrentTierData = tier_;
    GameManager::isInCareerMode = false;
    GameManager::BotEnabled = false;
    UIRewardPage::justReturned = false;
    // The hooks are static and are emptied before the page is made, so nothing set by an earlier
    // test is used.
    UIRewardPage::hooks() = {};
    // Exits are recorded instead of taken: a test compares left_ with the pages it expects.
    UIRewardPage::hooks().showAdBreakOrGoToPage = [this](const std::string& page, bool) { left_.push_back(page); };
    engine::GameObject* go = engine::Instantiate(engine::Template::Load("ui/pages/RewardPage"));
    ASSERT_NE(go, nullptr);
    go->SetActive(true);
    page_ = go->GetComponent<UIRewardPage>();
    ASSERT_NE(page_, nullptr);
    // Gives the new page two frames to start up before a test opens it.
    StepFrames(2);
  }
  void TearDown() override {
    // The lambdas hold references to the fixture and to locals of the test, so they must be gone
    // before those are.
    UIRewardPage::hooks() = {};
    UIRewardPage::justReturned = false;
    GameManager::isInCareerMode = false;
    GameManager::isInSpecialEventMode = false;
    GameManager::wasInCareerModeBefore = false;
    GameManager::BotEnabled = false;
    TimedBagManager::AreTimedBagsEnabled = true;
    PlayWithFriendsManager::Instance().ChallengeActive = false;
    EngineFixture::TearDown();
  }
  // The status has to be set first, because OnShow reads it to decide between a win and a loss.
  void Open(Status status) {
    connection_->CurrentEndGameStatus.status = status;
    page_->OnShow();
  }
  // Adds a loss bonus in the common category together with its percentage. The table must not
  // already hold that category, so a test that calls this in a loop clears it first.
  void LossBonus(float percent) {
    using Cat = BallJsonData::BallCategory;
    bonuses_->bonuses.Add(Cat::common, BallsBonuses::BallCategoryBonus(Cat::common, 1, 100, BallsBonuses::BallBonusType::loss,
                                                                       std::nullopt, std::nullopt));
    bonuses_->ballBonusesValues[Cat::common] = percent;
  }
  Value Key(const char* key) { return page_->Blackboard()->ReadProperty(key); }
  template <class T>
  T KeyAs(const char* key) {
    // Checks the exact type as well as the value: a key written as a 64-bit number and read as a
    // 32-bit one fails here with the key's name. A default is returned so the test can go on.
    const Value v = Key(key);
    const T* typed = std::get_if<T>(&v);
    EXPECT_NE(typed, nullptr) << key;
    return typed != nullptr ? *typed : T{};
  }
  bool Active(const char* path) {
    engine::Transform* t = page_->transform()->Find(path);
    // Looks at the whole chain of parents, so a child of a hidden panel counts as hidden even if
    // its own switch is on.
    return t != nullptr && t->gameObject()->activeInHierarchy();
  }
  std::string TextOf(const char* path) {
    engine::Transform* t = page_->transform()->Find(path);
    auto* text = t != nullptr ? t->gameObject()->GetComponent<engine::ui::Text>() : nullptr;
    return text != nullptr ? text->text() : std::string("<none>");
  }

  GameManager* game_ = nullptr;
  ConfigurationManager* config_ = nullptr;
  PlayerData* player_ = nullptr;
  ServerConnection* connection_ = nullptr;
  BallsBonuses* bonuses_ = nullptr;
  std::shared_ptr<Rerora::TierData> tier_;
  UIRewardPage* page_ = nullptr;
  std::vector<std::string> left_;
};

TEST_F(RewardPageTest, TheMatchsCoinsReachThePlayersDataAtOnce) {
  struct Case {
    const char* name;
    Status status;
    int32_t prize, taxes, fee;
    float lossBonus;
    bool challenge;
    int64_t change;
    int32_t cashPrize;
  };
  // The tax on 999 is 149.85, cut to 149, which leaves 850. On a loss the expected change is minus
  // the bonus share of the fee: 10 percent of 250 is 25, and 1 percent is 2.5, which rounds to the
  // even 2. On a loss cashPrize is the fee itself.
  const Case cases[] = {
      {"a win pays the prize less the truncated tax", Status::Winner, 1000, 15, 250, 0, false, 850, 850},
      {"a tax that leaves a fraction is cut", Status::Winner, 999, 15, 250, 0, false, 850, 850},
      {"a loss gives back the loss-bonus share of the fee", Status::Looser, 1000, 15, 250, 10, false, -25, 250},
      {"half a coin goes to the even coin", Status::Looser, 1000, 15, 250, 1, false, -2, 250},
      {"a friend challenge has no loss bonus", Status::Looser, 1000, 15, 250, 10, true, 0, 250},
      {"a free match changes nothing", Status::Looser, 1000, 15, 0, 10, false, 0, 0},
      {"a draw counts as not won", Status::Draw, 1000, 15, 250, 10, false, -25, 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tier_->prize = c.prize;
    tier_->taxes = c.taxes;
    tier_->entryFee = c.fee;
    // The previous case's bonus is removed before the next one is added under the same category.
    bonuses_->bonuses.clear();
    bonuses_->ballBonusesValues.clear();
    LossBonus(c.lossBonus);
    PlayWithFriendsManager::Instance().ChallengeActive = c.challenge;
    // The balance is put back each time, since the page changes the real player data and the cases
    // would otherwise add up.
    player_->userData.softCurrency = 1000;
    Open(c.status);
    // The balance is unsigned; without the cast a loss would wrap round to a huge number instead
    // of giving a negative change.
    EXPECT_EQ(static_cast<int64_t>(player_->userData.softCurrency) - 1000, c.change);
    EXPECT_EQ(KeyAs<int32_t>("cashPrize"), c.cashPrize);
    // Expected to be the balance from before the match's coins, as that is where the count starts.
    EXPECT_EQ(KeyAs<int64_t>("cashOnEnter"), 1000);
    EXPECT_EQ(KeyAs<bool>("won"), c.status == Status::Winner);
  }
}

// An event's page pays its reward just before this page opens: the coins then
// count up from the balance before that reward, once.
TEST_F(RewardPageTest, AfterAnEventsRewardTheCoinsCountFromTheBalanceBeforeIt) {
  struct Case {
    const char* name;
    bool eventMatch, rewardJustPaid;
    int64_t cashOnEnter;
  };
  const Case cases[] = {
      {"an event's match just paid", true, true, 700},
      {"an event's match with nothing paid", true, false, 1000},
      {"a tier match", false, true, 1000},
  };
  // A free match that is lost moves no coins, so the cases differ only in where the count begins.
  tier_->entryFee = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameManager::isInSpecialEventMode = c.eventMatch;
    GameManager::receivedSpecialEventReward = c.rewardJustPaid;
    player_->userData.prevSoftCurrency = 700;
    player_->userData.softCurrency = 1000;
    Open(Status::Looser);
    // 700 is expected only when the match was an event's and its reward has just been paid; one of
    // the two is not enough.
    EXPECT_EQ(KeyAs<int64_t>("cashOnEnter"), c.cashOnEnter);
    // The mark is used up by any opening, even that of a tier match which takes no notice of it.
    // Left standing, it would give a later event match the wrong start.
    EXPECT_FALSE(GameManager::receivedSpecialEventReward) << "the next match counts from its own balance";
  }
}

TEST_F(RewardPageTest, TheOpeningWritesEveryKeyTheSequenceReadsAndStartsItOnceOnTheNextFrame) {
  Open(Status::Winner);
  // The list stands for what the sequence relies on. A key added to the sequence has to be written
  // at the opening too, and belongs here.
  for (const char* key : {"eventJustLost", "specialEventIsPlayable", "won", "cashOnEnter", "cashPrize", "rewardElements",
                          "isCareerInSinglePlayer", "enterTimer", "feeTimer", "showShareBtnsDone", "winnerDone",
                          "returningFromShop", "expPoints", "levelUp", "extraLifeInTournament",
                          "extraLifeInTournamentPopupShown", "shouldShowSpecial", "specialShown", "levelUpComplete",
                          "levelUpPopupShown", "showLevelUpFlyerTime", "showLevelUpPopupTime", "feeDone", "showBagDone",
                          "seasonPointsDone"}) {
    EXPECT_FALSE(Quillon::BehaviourTree::IsEmpty(Key(key))) << key;
  }
  // Still false right after opening and true one frame later: the opening writes the keys but does
  // not run the sequence itself.
  EXPECT_FALSE(KeyAs<bool>("winnerDone"));
  EXPECT_EQ(KeyAs<float>("feeTimer"), -1.0f);
  // The tier's experience for a win; a loss would give 10.
  EXPECT_EQ(KeyAs<int32_t>("expPoints"), 30);
  EXPECT_FALSE(KeyAs<bool>("feeDone"));
  Step();
  EXPECT_TRUE(KeyAs<bool>("winnerDone"));
  EXPECT_EQ(KeyAs<int32_t>("tierData"), 2);
  EXPECT_FALSE(Quillon::BehaviourTree::IsEmpty(Key("uiRewardElement")));
  EXPECT_EQ(TextOf("Jackpot/Amount"), "850");
  EXPECT_EQ(TextOf("PlayerPanel/Name"), "Kicker");
}

TEST_F(RewardPageTest, ATierWithoutPrizeHidesTheJackpotAndHasNothingToCount) {
  // With no prize there is nothing to count up, so the count's step is marked done at the opening
  // and the match points are asked for directly.
  tier_->prize = 0;
  Open(Status::Winner);
  EXPECT_FALSE(Active("Jackpot"));
  EXPECT_TRUE(Active("RewardElements/MultiPlayer/MatchPointsMulti"));
  EXPECT_TRUE(KeyAs<bool>("feeDone"));
  EXPECT_TRUE(page_->anim->GetBool("showMatchPoints"));
  EXPECT_EQ(player_->userData.softCurrency, 1000u);
}

TEST_F(RewardPageTest, ExperienceEqualToWhatIsMissingIsALevelUpPaidOnceWithItsBag) {
  auto bag = std::make_shared<BagData>();
  // The bag has the category "common", the one that level 3 names as its award in the fixture's
  // progress table.
  bag->id = 3001;
  bag->category = BagData::BagCategory::common;
  config_->bagsDictionary.Add(3001, bag);
  struct Case {
    int32_t xp;
    bool levelUp;
    bool bag;  // level 4's bag is paid once, by the first opening that reaches it
  };
  // Level 3 needs 100 and a win gives 30: 69 makes 99 and stays, 70 makes exactly 100 and rises,
  // 90 makes 120 and rises. The order of the cases matters, because the third finds level 4's bag
  // already paid by the second.
  for (const Case c : {Case{69, false, false}, Case{70, true, true}, Case{90, true, false}}) {
    SCOPED_TRACE(c.xp);
    player_->userData.xp = c.xp;
    // Emptied so the check below sees just what this opening added. The record that the bag was
    // granted is kept elsewhere and remains.
    player_->bagsOwned.clear();
    Open(Status::Winner);
    EXPECT_EQ(KeyAs<bool>("levelUp"), c.levelUp);
    EXPECT_EQ(page_->levelUp, c.levelUp);
    if (c.levelUp) {
      EXPECT_EQ(KeyAs<int32_t>("levelUpValue"), 4);
    }
    EXPECT_EQ(player_->GetBagsInfo(3001).has_value(), c.bag);
  }
}

// The page opened again for the same match, before the server's new level
// has come, reaches the same level: its bag is not added a second time.
TEST_F(RewardPageTest, ASecondOpeningBeforeTheServersLevelAddsNoSecondLevelUpBag) {
  auto bag = std::make_shared<BagData>();
  bag->id = 3001;
  bag->category = BagData::BagCategory::common;
  config_->bagsDictionary.Add(3001, bag);
  player_->userData.xp = 90;
  // 90 and 30 reach level 4 both times, as the player's own level is not raised in between. The
  // second opening therefore tries the same grant again.
  for (int32_t opening = 0; opening < 2; ++opening) {
    Open(Status::Winner);
    EXPECT_TRUE(page_->levelUp);
    page_->Signal_OnHide(nullptr);
  }
  ASSERT_TRUE(player_->GetBagsInfo(3001).has_value());
  EXPECT_EQ(player_->GetBagsInfo(3001)->quantity, 1);
  // The grant is recorded under the level reached, which is 4 and not the 3 the player still has.
  EXPECT_TRUE(GrantApplier::Instance().WasApplied(GrantApplier::Key("levelup_bag", "4")));
}

TEST_F(RewardPageTest, ACareerSinglePlayerStageHasNoOpponentJackpotExperienceOrBag) {
  GameManager::isInCareerMode = true;
  auto stage = std::make_shared<CareerStageData>(1, 1, 0, 0, engine::Vector3{}, engine::Vector3{1, 1, 1}, "Stage_02",
                                                 std::nullopt, Rerora::CareerStageTypes::single, 100, 300,
                                                 Rerora::CareerPrizeTypes::none, "", 0, 0, 0.0f, 1.0f, false);
  game_->CurrentCareerStageData = stage;
  // The single-player panel shows this count of hits, not a score against somebody.
  game_->PlayerHits = 7;
  Open(Status::Winner);
  EXPECT_TRUE(KeyAs<bool>("isCareerInSinglePlayer"));
  // The steps for the prize and the bag are marked done at the opening, so the sequence does not
  // wait for something this stage does not have.
  EXPECT_TRUE(KeyAs<bool>("feeDone"));
  EXPECT_TRUE(KeyAs<bool>("showBagDone"));
  EXPECT_EQ(KeyAs<int32_t>("expPoints"), 0);
  EXPECT_FALSE(Active("OpponentPanel"));
  EXPECT_FALSE(Active("Versus"));
  EXPECT_FALSE(Active("Jackpot"));
  EXPECT_EQ(TextOf("RewardElements/SinglePlayer/MatchPointsSingle/Points"), "7");
}

// The bag opening page shows in the page's place and comes back: the sequence
// goes on from the step it stood at and ends with its buttons.
TEST_F(RewardPageTest, BackFromTheBagPageKeepsTheSequenceWhereItWas) {
  Open(Status::Winner);
  Step();
  ASSERT_NE(page_->bt, nullptr);
  ASSERT_TRUE(page_->bt->Executing());
  // The node the tree stands on is kept so that, after the return, the test can tell going on from
  // starting over.
  const Quillon::BehaviourTree::Node* stood = page_->bt->CurrentNode();
  ASSERT_NE(stood, nullptr);
  const float entered = KeyAs<float>("enterTimer");
  page_->Blackboard()->WriteProperty("showBagDone", Value{true});

  page_->GoToOpenBagPage(TimedBag{});
  page_->gameObject()->SetActive(false);
  // Time passes while the page is hidden, so a timer that was written afresh on the return would
  // show a different value.
  StepSeconds(2.0);
  // This mark is what makes the next OnShow resume rather than open anew. OnShow takes it back, as
  // the check below shows, so it serves one return.
  UIRewardPage::justReturned = true;
  // Read after the first opening has paid, so a second payment of 850 would be noticed.
  const uint64_t coins = player_->userData.softCurrency;
  page_->gameObject()->SetActive(true);
  page_->OnShow();
  EXPECT_FALSE(UIRewardPage::justReturned);
  EXPECT_EQ(KeyAs<float>("enterTimer"), entered);
  EXPECT_TRUE(KeyAs<bool>("showBagDone"));
  EXPECT_TRUE(KeyAs<bool>("winnerDone"));
  EXPECT_TRUE(page_->bt->Executing());
  EXPECT_EQ(page_->bt->CurrentNode(), stood);
  // The panels are filled again, but the match's prize is not paid a second time.
  EXPECT_EQ(player_->userData.softCurrency, coins);
  EXPECT_EQ(KeyAs<int32_t>("cashPrize"), 850);

  auto buttonsIn = [this] { return Active("Sequence/Buttons/Rematch") && Active("Sequence/Buttons/Back"); };
  // Allows 30 seconds of frames at 60 a second, so a sequence that gets stuck fails the test
  // instead of running forever.
  for (int32_t frame = 0; frame < 60 * 30 && !buttonsIn(); ++frame) Step();
  EXPECT_TRUE(buttonsIn());
  // The buttons appear within the last step; the tree needs a moment more to report that it has
  // ended.
  StepFrames(2);
  EXPECT_FALSE(page_->bt->Executing()) << "the sequence ends with its buttons";
}

// The spaces in the expected scores are part of the check, as they keep the dash in place. The
// names cover a suffix, the two prefixes that stay whole, a leading underscore and a name with two
// underscores.
TEST_F(RewardPageTest, ScoreSpacingAndOpponentNames) {
  EXPECT_EQ(UIRewardPage::ScoreText(5, 12, false), " 5 - 12");
  EXPECT_EQ(UIRewardPage::ScoreText(12, 5, false), "12 - 5 ");
  EXPECT_EQ(UIRewardPage::ScoreText(12, 5, true), "12 -  5");
  EXPECT_EQ(UIRewardPage::ScoreText(3, 4, false), "3 - 4");
  EXPECT_EQ(UIRewardPage::OpponentDisplayName("striker_1234"), "striker");
  EXPECT_EQ(UIRewardPage::OpponentDisplayName("Guest_77"), "Guest_77");
  EXPECT_EQ(UIRewardPage::OpponentDisplayName("Player_5"), "Player_5");
  EXPECT_EQ(UIRewardPage::OpponentDisplayName("_lonely"), "_lonely");
  EXPECT_EQ(UIRewardPage::OpponentDisplayName("a_b_9"), "a_b");
}

TEST_F(RewardPageTest, TheOpponentPanelShowsTheCutNameAndTheLevelTheMatchShowed) {
  // Has to exist before the page opens, because the opponent's panel is not filled without it.
  TurnManager* turns = CreateWith<TurnManager>("turns");
  turns->SetOpponentName("keeper_991");
  turns->SetVisibleOpponentLevel(12);
  Open(Status::Looser);
  EXPECT_EQ(TextOf("OpponentPanel/Name"), "keeper");
  EXPECT_EQ(TextOf("OpponentPanel/Level"), "12");
}

TEST_F(RewardPageTest, BackWaitsForTheLevelUpPopupAndActsOncePerFrame) {
  // 90 and the win's 30 pass the 100 needed, so a level-up is due and the way back is held until
  // its popup has been shown.
  player_->userData.xp = 90;
  Open(Status::Winner);
  Step();
  page_->Signal_OnBackReleaseNew();
  EXPECT_TRUE(left_.empty());
  page_->Blackboard()->WriteProperty("levelUpPopupShown", Value{true});
  Step();
  page_->Signal_OnBackReleaseNew();
  // A second press in the same frame; the list below must hold one exit, not two.
  page_->Signal_OnBackReleaseNew();
  EXPECT_EQ(left_, std::vector<std::string>{"MainPage"});
}

// The customise page comes back to the reward page it was opened from.
TEST_F(RewardPageTest, CustomisingFromThePageComesBackToIt) {
  // Set to another page first, so the check proves that the press changed it.
  UICustomizePage::prevPage = "MainPage";
  Open(Status::Winner);
  Step();
  page_->Signal_OnCustomizeRelease();
  EXPECT_EQ(left_, std::vector<std::string>{"HubPage"});
  EXPECT_EQ(UICustomizePage::prevPage, "RewardPage");
  // The fixture does not reset this static, so the test does it.
  UICustomizePage::prevPage.clear();
}

TEST_F(RewardPageTest, RematchTwiceSendsOnceAndWithoutCoinsWaitsForTheShop) {
  // Less than the tier's fee of 250, so the first press cannot send.
  player_->userData.softCurrency = 100;
  Open(Status::Looser);
  Step();
  page_->Signal_OnRematchRelease();
  EXPECT_TRUE(page_->rematchInsufficientFounds);
  EXPECT_FALSE(page_->rematchStartRequested);
  // Coins bought while the shop was open: the next frame sends, untapped.
  player_->userData.softCurrency = 5000;
  // The page repeats the press by itself on the next frame; the test does not touch the button
  // again.
  Step();
  EXPECT_FALSE(page_->rematchInsufficientFounds);
  EXPECT_TRUE(page_->rematchStartRequested);
  EXPECT_EQ(connection_->CurrentState(), ClientState::Rematching);
  // Lowered by hand so that a second sending would raise it again. The press returns early because
  // the player's request still stands.
  page_->rematchStartRequested = false;
  page_->Signal_OnRematchRelease();
  EXPECT_FALSE(page_->rematchStartRequested);
}

// An event's match hides the rematch balloons only while its event runs, and
// runs the event's step only for an event the player plays or played, away
// from the career.
TEST_F(RewardPageTest, TheEventsStepAndTheRematchBalloonsFollowTheRunningEvent) {
  SpecialEventsManager* events = CreateWith<SpecialEventsManager>("events");
  auto event = std::make_shared<CustomSpecialEventDescription>();
  event->id = 7;
  event->numberOfLifes = 3;
  auto stage = std::make_shared<SpecialEventStageDescription>();
  stage->stageId = 11;
  event->stages[0] = stage;
  events->Initialize({{7, event}}, {});
  // The hook is ready to set up the event's step in each case, so a false result comes from the
  // page's own conditions.
  UIRewardPage::hooks().setupSpecialEvent = [](UIRewardPage&) { return true; };
  GameManager::isInSpecialEventMode = true;
  struct Case {
    const char* name;
    bool running, playing, fromCareer;
    bool step, balloon;
  };
  // In this order: a state once played stays played.
  const Case cases[] = {
      {"the event gone by the match's end", false, false, false, false, true},
      {"an event neither played nor being played", true, false, false, false, false},
      {"an event the player plays", true, true, false, true, false},
      {"an event's match left from the career", true, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.running) {
      EventProgressData progress;
      progress.stageId = 11;
      progress.lifesRemaining = 3;
      progress.isPlaying = c.playing;
      events->SetActiveEvent(7, progress, EventCountdowns{-1, -1, 3600, 3600, 3600, 7200}, false);
    }
    // Makes sure the case starts from the state it names before the page is judged by it.
    ASSERT_EQ(events->HasActiveEvent(), c.running);
    GameManager::wasInCareerModeBefore = c.fromCareer;
    // Enough for the fee, so the press gets as far as the balloon instead of ending in the shop.
    player_->userData.softCurrency = 5000;
    Open(Status::Looser);
    Step();
    EXPECT_EQ(page_->shouldShowSpecial, c.step);
    EXPECT_EQ(KeyAs<bool>("shouldShowSpecial"), c.step);
    page_->Signal_OnRematchRelease();
    EXPECT_TRUE(page_->rematchPlayerRequested);
    // In the first case the event mode is on but no event is active, and the balloon shows. In the
    // others the running event holds it back, though the request itself is made.
    EXPECT_EQ(Active("content/Balloons/balloonRematch"), c.balloon);
  }
}

TEST_F(RewardPageTest, ShopClosedWithoutTheCoinsDropsTheWait) {
  player_->userData.softCurrency = 100;
  Open(Status::Looser);
  Step();
  page_->Signal_OnRematchRelease();
  ASSERT_TRUE(page_->rematchInsufficientFounds);
  // The balance is still 100 when the page asks again on its own, so it takes the player as having
  // given up and makes no request.
  Step();
  EXPECT_FALSE(page_->rematchInsufficientFounds);
  EXPECT_FALSE(page_->rematchPlayerRequested);
}

TEST_F(RewardPageTest, TheComputerRefusesARematchAfterHalfToOneAndAThirdSeconds) {
  // The delay is drawn at random, so it is measured four times. Each round opens the page again,
  // which must also hide the refusal from the round before.
  for (int32_t round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    GameManager::BotEnabled = true;
    Open(Status::Winner);
    Step();
    page_->Signal_OnRematchRelease();
    EXPECT_FALSE(page_->rematchStartRequested);
    engine::GameObject* refusal = page_->balloonOpponentRefusedAnim->gameObject();
    const float start = TimeManager::time();
    float shownAt = -1;
    // 120 frames are 2 seconds at 60 a second, more than the longest delay of 1.35.
    for (int32_t frame = 0; frame < 120 && shownAt < 0; ++frame) {
      Step();
      if (refusal->activeSelf()) shownAt = TimeManager::time() - start;
    }
    EXPECT_GE(shownAt, 0.5f - 1e-3f);
    // The balloon can appear no sooner than the first frame after the delay, hence one frame of
    // room above the limit; the last term covers float rounding.
    EXPECT_LE(shownAt, 1.35f + 1.0f / 60 + 1e-3f);
    EXPECT_TRUE(page_->balloonPlayerRematchAnim->gameObject()->activeSelf());
  }
}

TEST_F(RewardPageTest, TheOpponentsRefusalAfterAPressShowsAtOnceAndALaterPressSendsNothing) {
  Open(Status::Winner);
  Step();
  page_->OnRematchOpponentRequested();
  EXPECT_TRUE(page_->balloonOpponentRematchAnim->gameObject()->activeSelf());
  // The refusal comes before the player has pressed, so it only takes the request's balloon away
  // and is remembered.
  page_->OnRematchOpponentRefused();
  EXPECT_FALSE(page_->balloonOpponentRematchAnim->gameObject()->activeSelf());
  page_->Signal_OnRematchRelease();
  EXPECT_FALSE(page_->rematchStartRequested);
  // Longer than the 1.35 seconds the refusal may take after the press.
  StepSeconds(1.5);
  EXPECT_TRUE(page_->balloonOpponentRefusedAnim->gameObject()->activeSelf());
}

TEST_F(RewardPageTest, LeavingABotMatchRemembersItWasOneAfterTheSwitchIsCleared) {
  GameManager::BotEnabled = true;
  Open(Status::Winner);
  EXPECT_TRUE(page_->botMatch);
  page_->Signal_OnHide(nullptr);
  // Leaving clears the static switch for the next match, while the page's own mark stays, so a
  // rematch pressed later is still treated as one against the computer.
  EXPECT_FALSE(GameManager::BotEnabled);
  EXPECT_TRUE(page_->botMatch);
}

// Both calls come from outside the sequence, which learns of them through these keys.
TEST_F(RewardPageTest, TheLevelUpCompletionAndTheShopsReturnReachTheBlackboard) {
  Open(Status::Winner);
  page_->OnLevelUpCompleted();
  EXPECT_TRUE(KeyAs<bool>("levelUpComplete"));
  page_->ResetComingBackFromShop();
  EXPECT_TRUE(KeyAs<bool>("returningFromShop"));
}

}  // namespace

namespace {

TEST_F(RewardPageTest, TimedBagsGroupAShowsOneMoreVictoryAfterAWinWithoutABag) {
  auto* tests = CreateWith<ReroraABTests>("tests");
  tests->TreatABTestData(std::vector<ReroraABTests::Registration>{{"timed_bags_setup", "A"}});
  TimedBagManager::AreTimedBagsEnabled = true;
  struct Case {
    Status status;
    bool showBagDone, noBagWon;
    const char* text;
  };
  // A lost match has its bag step done from the start, while a win without a bag leaves it open
  // and sets noBagWon so the sequence can show the message.
  for (const Case c : {Case{Status::Looser, true, false, "one_more_victory"}, Case{Status::Winner, false, true, "one_more_victory"}}) {
    SCOPED_TRACE(c.text);
    Open(c.status);
    EXPECT_EQ(KeyAs<bool>("showBagDone"), c.showBagDone);
    EXPECT_EQ(KeyAs<bool>("noBagWon"), c.noBagWon);
    EXPECT_EQ(TextOf("Sequence/NoTimedBagAnim/Text"), c.text);
  }
  // Outside the group a won match without a bag has nothing to show.
  tests->TreatABTestData(std::vector<ReroraABTests::Registration>{{"timed_bags_setup", "B"}});
  Open(Status::Winner);
  EXPECT_TRUE(KeyAs<bool>("showBagDone"));
  EXPECT_FALSE(KeyAs<bool>("noBagWon"));
}

TEST_F(RewardPageTest, TheFirstBadgeSourceOfThePriorityThatHasASpriteWins) {
  // Each call makes a new sprite, so comparing the pointers tells which source was used.
  auto sprite = [] { return engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4}); };
  const auto kit = sprite(), trail = sprite();
  UIRewardPage::hooks().badgeSprite = [&](bool opponent, const std::string& source) -> std::shared_ptr<engine::Sprite> {
    if (opponent) return nullptr;
    if (source == "ok") return kit;
    if (source == "trail") return trail;
    return nullptr;
  };
  struct Case {
    const char* priority;
    std::shared_ptr<engine::Sprite> shown;
  };
  // "none" is not a source the hook knows, yet the "ok" sprite is expected, so BadgeOrder must
  // return an order that contains "ok". "item" is asked for but has no sprite, so the holder
  // hides.
  for (const Case& c : {Case{"trail,ok,item", trail}, Case{"none", kit}, Case{"ok,trail,item", kit}, Case{"item", nullptr}}) {
    SCOPED_TRACE(c.priority);
    config_->generalDictionary =
        *QRT::JSON::Json::Deserialize(std::string(R"({"customBadgePriority": {"_value": ")") + c.priority + "\"}}").AsObject();
    Open(Status::Winner);
    EXPECT_EQ(Active("PlayerPanel/BadgeHolder"), c.shown != nullptr);
    if (c.shown) { EXPECT_EQ(page_->badgeLogoPlayer->sprite(), c.shown); }
    // Nothing for the opponent: its holder hides.
    EXPECT_FALSE(Active("OpponentPanel/BadgeHolder"));
  }
}

}  // namespace

namespace {

TEST_F(RewardPageTest, TheOpponentsDataArrivingShowsTheLevelThePlayerRemembers) {
  Open(Status::Winner);
  // Set after the opening, so it affects just the level that arrives later: 9 becomes 7 for this
  // id.
  UIRewardPage::hooks().visibleLevel = [](const std::string& id, int32_t level) { return id == "opp-1" ? level - 2 : level; };
  page_->OnOpponentInfoReceived("opp-1", 9);
  EXPECT_EQ(TextOf("OpponentPanel/Level"), "7");
  player_->userData.diplay_name = "Renamed";
  page_->OnPlayerDataReceived();
  EXPECT_EQ(TextOf("PlayerPanel/Name"), "Renamed");
}

}  // namespace

namespace {

TEST_F(RewardPageTest, TheLeaderboardLimitIsShownOnlyWhenOnAndNotEligible) {
  // Switches the limit on. Without it the notice would stay hidden for both values, and the loop
  // would prove nothing about eligibility.
  config_->generalDictionary =
      *QRT::JSON::Json::Deserialize(R"({"maxWinsPerDayForLeaderboardEligibilityEnabled": {"_value": "true"}})").AsObject();
  for (const bool eligible : {true, false}) {
    page_->EligibleForLeadeboardPrize = eligible;
    Open(Status::Winner);
    EXPECT_EQ(Active("LeaderboardMaxReached"), !eligible);
  }
}

}  // namespace

namespace {

TEST_F(RewardPageTest, TheFooterWaitsForTheLevelUpPopupToo) {
  player_->userData.xp = 90;
  Open(Status::Winner);
  Step();
  // Home and shop are both tried while the level-up popup is still due, and neither may leave the
  // page.
  page_->OnHomeClick(nullptr);
  page_->OnShopClick(nullptr);
  EXPECT_TRUE(left_.empty());
  page_->Blackboard()->WriteProperty("levelUpPopupShown", Value{true});
  Step();
  page_->OnHomeClick(nullptr);
  EXPECT_EQ(left_, std::vector<std::string>{"MainPage"});
}

TEST_F(RewardPageTest, LeavingKeepsTheOpponentsLooksOnlyForARematchOrAReplay) {
  struct Case {
    bool rematchSent, replay;
    int32_t unloads;
  };
  // One unload is expected when the player simply leaves. A rematch or a replay needs the same
  // opponent's looks again, so there the hook must not be called.
  for (const Case c : {Case{false, false, 1}, Case{true, false, 0}, Case{false, true, 0}}) {
    SCOPED_TRACE(c.unloads);
    int32_t unloads = 0;
    UIRewardPage::hooks().unloadOpponentLooks = [&unloads] { ++unloads; };
    Open(Status::Winner);
    page_->rematchStartRequested = c.rematchSent;
    page_->careerRetryRequested = c.replay;
    page_->Signal_OnHide(nullptr);
    EXPECT_EQ(unloads, c.unloads);
  }
}

}  // namespace

namespace {

TEST_F(RewardPageTest, TheLevelUpBagIsGrantedOnceEvenWhenTheBagPageReturns) {
  auto bag = std::make_shared<BagData>();
  bag->id = 3001;
  bag->category = BagData::BagCategory::common;
  config_->bagsDictionary.Add(3001, bag);
  player_->userData.xp = 90;
  Open(Status::Winner);
  Step();
  // Acts as the return from the bag page, which goes through OnShow again while the player still
  // has the experience for a level-up.
  UIRewardPage::justReturned = true;
  page_->OnShow();
  Step();
  ASSERT_TRUE(player_->GetBagsInfo(3001).has_value());
  EXPECT_EQ(player_->GetBagsInfo(3001)->quantity, 1);
}

}  // namespace

namespace {

TEST_F(RewardPageTest, TheThreeDSceneTagsBothCharactersAndIsClearedWhenThePageIsLeft) {
  // No customization holder is created, so both characters take the male tags; the player's tag
  // comes first.
  auto* scenes = CreateWith<UI3DManager>("ui3d");
  Open(Status::Winner);
  EXPECT_EQ(scenes->definedTags, (std::vector<std::string>{"Player_Male", "Opp_Male"}));
  page_->Signal_OnHide(nullptr);
  EXPECT_TRUE(scenes->definedTags.empty());
  EXPECT_TRUE(scenes->currentVariants.empty());
}

// A pass bought while the page shows plays the VIP looks; right after the
// event's last life was lost it also asks for the event to be playable again.
// The page listens only while it shows.
TEST_F(RewardPageTest, APassBoughtWhileShownPlaysTheVipLooksAndRevivesALostEvent) {
  engine::Event<> bought;
  int32_t refreshed = 0, panelUnlocks = 0;
  // The hook returns the function that ends the watch. The page has to keep it and call it on
  // leaving, or a hidden page would go on hearing purchases.
  UIRewardPage::hooks().watchVipPassBought = [&](std::function<void()> tell) -> std::function<void()> {
    const engine::EventToken token = bought.Subscribe(std::move(tell));
    return [&bought, token] { bought.Unsubscribe(token); };
  };
  int32_t waiting = 0;  // status answers the page still waits for
  // Here too the returned function takes back the wait, so waiting shows whether the page
  // cancelled the request when it was left.
  UIRewardPage::hooks().refreshEventAfterVipPass = [&](UIRewardPage&) -> std::function<void()> {
    ++refreshed;
    ++waiting;
    return [&waiting] { --waiting; };
  };
  UIRewardPage::hooks().playEventPanelVipAnimation = [&](UIRewardPage&) { ++panelUnlocks; };
  struct Case {
    bool justLost;
    int32_t refreshed;
  };
  for (const Case& c : {Case{false, 0}, Case{true, 1}}) {
    refreshed = panelUnlocks = waiting = 0;
    Open(Status::Looser);
    Open(Status::Looser);  // opening again listens once, not twice
    // Written after the opening, because the opening writes this key itself and would replace the
    // value.
    page_->Blackboard()->WriteProperty("eventJustLost", Value{c.justLost});
    bought.Invoke();
    EXPECT_EQ(refreshed, c.refreshed) << c.justLost;
    // Two openings and one purchase must play the animation once; a second subscription would make
    // it 2. This holds whether or not the event was just lost.
    EXPECT_EQ(panelUnlocks, 1) << c.justLost;
    EXPECT_EQ(waiting, c.refreshed) << "the status answer is awaited while the page shows";
    page_->Signal_OnHide(nullptr);
    EXPECT_EQ(waiting, 0) << "a page left stops waiting for the status answer";
    bought.Invoke();
    EXPECT_EQ(panelUnlocks, 1) << "a hidden page does not listen";
  }
}

// The special stadium's badge on the reward page waits for its bundle, then
// shows the sprite meant for this page.
class RewardPageStadiumBadgeTest : public RewardPageTest {
 protected:
  void SetUp() override {
    RewardPageTest::SetUp();
    StageGraphicManager::hooks().stageAssets = [this] { return &assets; };
    // A fixed clock keeps the event's start and end apart from the day the test runs.
    EventCustomVisualHandler::hooks().unixNow = [] { return kNow; };
    EventCustomVisualHandler::hooks().playerLevel = [] { return 20; };
    auto* stages = CreateWith<StageGraphicManager>("Stages");
    handler = CreateWith<EventCustomVisualHandler>("Visuals");
    ConfigureHalloweenStadium(*stages, *handler);
    Step();
  }
  static constexpr int64_t kNow = 1'700'000'000;
  FakeStageAssets assets;
  EventCustomVisualHandler* handler = nullptr;
};

TEST_F(RewardPageStadiumBadgeTest, TheBadgeWaitsForItsBundleThenShowsTheRewardPagesSprite) {
  Open(Status::Winner);
  EXPECT_FALSE(page_->specialStadiumBadge->activeSelf()) << "no special stadium";
  // With no special stadium the page must not wait for a bundle at all.
  EXPECT_TRUE(handler->allStadiumBadgesBundleDataListeners["halloween_ui"].empty());

  // The event began a second ago and ends in 1000 seconds by the fixed clock, so it is running.
  handler->Initialize("halloween", static_cast<int32_t>(kNow - 1), static_cast<int32_t>(kNow + 1000));
  Open(Status::Winner);
  EXPECT_FALSE(page_->specialStadiumBadge->activeSelf());
  // The sprite is not there yet, so the page listens once for the bundle and keeps the badge
  // hidden.
  ASSERT_EQ(handler->allStadiumBadgesBundleDataListeners["halloween_ui"].size(), 1u);
  handler->DownloadBundles({"halloween_ui"});
  // The arrival calls the page back, which fills the badge without the page being opened again.
  assets.Arrive("halloween_ui",
                {{"badges.json", R"({"type": "StadiumBadgesHandler", "fields": {"allSpritesToUsage": [
                    {"badgeSprite": {"file": "samples/ui", "sprite": "star"}, "usageName": "RewardPageLogo"}]}})"}});
  EXPECT_TRUE(page_->specialStadiumBadge->activeSelf());
  ASSERT_NE(page_->specialStadiumLogo->sprite(), nullptr);
  EXPECT_EQ(page_->specialStadiumLogo->sprite(), handler->GetSpriteFromBadgesHandler("halloween_ui", "RewardPageLogo"));
  // The page listens for one arrival and then stops.
  EXPECT_TRUE(handler->allStadiumBadgesBundleDataListeners["halloween_ui"].empty());
}

}  // namespace


// After an event's page paid its coins, the bar starts from the coins before them and counts
// them in; the cash, which that reward left alone, shows the wallet's, not the figure from
// before an older change.
TEST_F(RewardPageTest, AfterAnEventsRewardTheBarShowsTheCoinsBeforeItAndTheCashAsItIs) {
  GameManager::isInSpecialEventMode = true;
  GameManager::receivedSpecialEventReward = true;
  player_->userData.prevHardCurrency = 20;  // before a bag's 5 cash, opened earlier
  player_->userData.hardCurrency = 25;
  player_->userData.prevSoftCurrency = 1000;  // before the event's 200 coins
  player_->userData.softCurrency = 1200;
  Open(Status::Winner);
  const CurrencyBarManager* bars = CurrencyBarManager::Get();
  ASSERT_NE(bars, nullptr);
  const UICurrencyBar* bar = bars->currencyBar.get();
  ASSERT_NE(bar, nullptr);
  // The bar starts at 1000 so that the event's 200 coins can be seen coming in.
  EXPECT_EQ(bar->SoftCurrencyValue(), 1000u);
  // 25 and not 20: the earlier cash figure is older than this reward and must not be counted from.
  EXPECT_EQ(bar->HardCurrencyValue(), 25u);
  EXPECT_EQ(page_->cashOnEnter, 1000u);
}

// An event's match shows the event's logo panel; its art is asked again while
// it is not in memory, the phases of the country competition show their own
// logo, and only a won match tells the events.
TEST_F(RewardPageTest, AnEventsMatchShowsItsArtsLogoAndOnlyAWinTellsTheEvents) {
  GameManager::isInSpecialEventMode = true;
  const auto sprite = [] { return engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4}); };
  const auto art = sprite();
  // A sprite other than the art's own, so the check can tell which of the two was used.
  page_->wcSprite = sprite();
  struct Case {
    const char* tag;
    Status status;
    bool phaseLogo;
    int wins;
  };
  // The tags of the two phases take the page's own sprite and the others take the art's. Whether
  // the events are told depends on the status alone: both wins count, the loss and the draw do
  // not.
  for (const Case& c : {Case{"cup", Status::Winner, false, 1}, Case{"world_group_phase", Status::Winner, true, 1},
                        Case{"world_final_phase", Status::Looser, true, 0}, Case{"", Status::Draw, false, 0}}) {
    SCOPED_TRACE(c.tag);
    int wins = 0;
    // Held by reference in the hook, so changing it later makes the art appear without a new
    // opening.
    bool inMemory = false;
    UIRewardPage::hooks().eventMatchWon = [&wins] { ++wins; };
    UIRewardPage::hooks().eventArt = [&]() -> std::optional<UIRewardPage::EventArt> {
      if (!inMemory) return std::nullopt;
      return UIRewardPage::EventArt{art, engine::Color{0.5f, 0.25f, 1, 1}, "", c.tag};
    };
    Open(c.status);
    EXPECT_TRUE(Active("TierPanelForEvents"));
    EXPECT_FALSE(Active("TierPanel"));
    // Takes away what the opening or an earlier case left, so the check for no art looks at the
    // coming frames.
    page_->eventImageLogo->SetSprite(nullptr);
    StepFrames(2);
    EXPECT_EQ(page_->eventImageLogo->sprite(), nullptr) << "no art yet";
    EXPECT_EQ(wins, 0);
    inMemory = true;
    // The page does not have to ask on each frame; 40 frames give it time for at least one more
    // try.
    StepFrames(40);  // the page asks again
    ASSERT_TRUE(page_->eventImageLogo->gameObject()->activeSelf());
    EXPECT_EQ(page_->eventImageLogo->sprite(), c.phaseLogo ? page_->wcSprite : art);
    EXPECT_FLOAT_EQ(page_->eventImageBgLeft->color().g, 0.25f);
    // Still 1 after 40 frames, so the win is not told again once the art has been applied.
    EXPECT_EQ(wins, c.wins);
  }
}
