// Emotes through the client's own start-up: the session's emote slot becomes
// the equipped set, every queue request carries the drawn emotes, and a bot
// match plays both players' matchmaking emotes and the winner's victory emote.

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/HeadlessPlayer.h"
#include "clubs/pages/UIClubPage.h"
#include "lobby/FooterBar.h"
#include "lobby/FooterManager.h"
#include "config/ConfigurationArchive.h"
#include "customization/EmotesDownloadManager.h"
#include "customization/character/EyeHandler.h"
#include "customization/equipment/BundleIdsServerSyncher.h"
#include "testing/app/RewardJourneySupport.h"
#include "customization/emotes/EmoteScriptableBase.h"
#include "customization/emotes/EmoteScriptableVictory.h"
#include "customization/emotes/EmoteSystem.h"
#include "customization/emotes/EmoteUtils.h"
#include "customization/emotes/EmotesListAdapter.h"
#include "customization/emotes/UICustomizeEmoteItem.h"
#include "customization/emotes/UIEmoteHeader.h"
#include "customization/emotes/UIEmoteItem.h"
#include "analytics/events/ReroraAnalyticsEvents.h"
#include "customization/emotes/UIEmotePreviewPanel.h"
#include "customization/emotes/UIEmotesPage.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "presentation/LightingManager.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasPainter.h"
#include "match/level/LevelManager.h"
#include "ui/shell/UI3DManager.h"
#include "ui/shell/UIBackgroundController.h"
#include "engine/ui/Mask.h"
#include "ui/UIRoot.h"
#include "ui/widgets/ListViewSnap.h"
#include "ui/shell/UIManager.h"
#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "engine/math/Random.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "platform/DateTime.h"
#include "protocol/RequiredFields.h"
#include "protocol/lifecycle.pb.h"
#include "testing/BotMatchAnswers.h"
#include "testing/ClientFixture.h"

namespace {

using freekick::app::HeadlessPlayer;
using freekick::testing::ClientFixture;
using protocol::req;
using EmoteType = EmoteSystem::EmoteType;

// Shared start-up for the tests of the page, the preview and the queue. A test describes the
// player with ServeSession, starts the client, and then lets Frames step it until a condition
// holds. The peer records what the client sends, so Count and Received show the traffic
// afterwards.
class EmotesJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    // The player's clock follows the frames counted in frames_, not the wall clock, so a run sees
    // the same times whatever the machine's speed. The division is done on the total, so rounding
    // does not add up: 1 frame gives 16 ms, 2 give 33 and 3 give 50. Time run through RunSeconds
    // or a direct Step does not move this clock.
    PlayerData::utcNow = [this] {
      return platform::DateTime::FromUnixTimeMilliseconds(freekick::app::journey::kDeviceStartMs + frames_ * 1000 / 60);
    };
  }
  // The clock's lambda holds this fixture's address and sits in a static, so it must be cleared
  // before the fixture is destroyed. It is cleared last, so the base tear-down still runs with the
  // clock in place.
  void TearDown() override {
    ClientFixture::TearDown();
    PlayerData::utcNow = nullptr;
  }

  // A returning player; `emoteSlot` is slot 10's text, none for no slot 10.
  void ServeSession(const std::optional<std::string>& emoteSlot) {
    req session;
    session.set_type(req::SessionState);
    protocol::session_state* data = session.mutable_session_state_data();
    data->set_user_id("u-emotes");
    data->set_authentication_token("emotes-token");
    data->set_user_coins(5000);
    data->set_equipment_selected_slots("1,2,3");
    // Slots 1 and 2 are fixed for every test. The preview test compares the opponent's slot 2 with
    // the player's, which needs some text here.
    for (const auto& [slot, text] : std::vector<std::pair<int32_t, std::string>>{{1, "5000,30000"}, {2, "100"}}) {
      auto* info = data->add_equipped_items();
      info->set_slot_id(slot);
      info->set_equipped_items(text);
    }
    // An absent value and an empty text are different cases: the first leaves the slot out of the
    // session, the second sends the slot with nothing in it.
    if (emoteSlot) {
      auto* info = data->add_equipped_items();
      info->set_slot_id(EmoteSystem::EMOTES_SLOT_ID);
      info->set_equipped_items(*emoteSlot);
    }
    protocol::RequiredFields::FillDefaults(session);
    peer_->SetSessionState(session);
    // The responder refers to answers_ through this fixture, so one object answers for the whole
    // test, over a restart of the client as well when ServeSession is called again.
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) { answers_.Answer(request, replies); });
  }

  // Tests the condition before each step and once more after the last, so it is called up to
  // maxFrames + 1 times and a limit of 0 only looks. A condition may therefore also act on the
  // client once per frame, as the deadline test's does. Returns false when the limit runs out.
  bool Frames(const std::function<bool()>& condition, int32_t maxFrames) {
    for (int32_t i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      ++frames_;
      Step(kFrame);
      // Simulated frames take almost no real time, so this pause gives threads outside the frame
      // loop a chance to work. With it 600 frames last at least 0.3 s of real time, and 6000 at
      // least 3 s.
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return condition();
  }

  // A returning player on the emotes page, with a matchmaking wave (camera
  // offset (0.5, 0, -1)) among the emotes, worn when `wear`.
  UIEmotesPage* OnTheEmotesPageWithAWave(bool wear) {
    // Each step that misses its limit returns null, so a caller must assert the page before using
    // it.
    ServeSession("35001,35000");
    if (!StartClient() || !Frames([] { return SessionOpen(); }, 6000)) return nullptr;
    EmoteSystem& emotes = EmoteSystem::Instance();
    // An open session does not yet mean the emotes are registered. Finding the built-in 35001
    // shows that they are, and only then is the test's own emote added beside them.
    if (!Frames([&] { return emotes.GetEmote(35001) != nullptr; }, 600)) return nullptr;
    auto wave = std::make_shared<EmoteScriptableMatchmaking>();
    wave->id = "wave";
    wave->clipsData.push_back({std::make_shared<engine::AnimationClip>("wave", 1.5f, false), 15, {}});
    wave->cameraOffset = engine::Vector3(0.5f, 0, -1);
    emotes.AddEmote({.id = 36200, .tag = "wave", .type = EmoteType::MatchMaking}, wave);
    // Without this the wave is known to the system but not worn, and a tap on it plays nothing
    // until the test equips it.
    if (wear) emotes.EquipEmote(36200);
    UIManager::GoToPage("EmotesPage");
    // The page change takes effect over later frames, so the component is fetched only once the
    // page is the active one.
    if (!Frames([] { return UIManager::ActivePageName() == "EmotesPage"; }, 600)) return nullptr;
    return UIRoot::Instance()->EmotesPage->GetComponent<UIEmotesPage>();
  }

  // The count runs over all the peer has received, sign-in traffic included. A test that looks for
  // new requests takes the count first and compares against it.
  size_t Count(req::type_enum type) const { return peer_->CountOf(type); }

  freekick::testing::BotMatchAnswers answers_{"emotes"};
  // Raised only in Frames, and the only thing that moves the clock set in SetUp.
  int64_t frames_ = 0;
};

// Plays a whole bot match and looks at it twice: while both strikers stand in the reward scene,
// and again after the player is done, when the requests, the log and the equipped set are checked.
TEST_F(EmotesJourneyTest, ABotMatchCarriesTheEquippedEmotesAndPlaysBothSidesAndTheWinners) {
  ServeSession("35001,35000");
  ASSERT_TRUE(StartClient());
  HeadlessPlayer* player = HeadlessPlayer::Create(HeadlessPlayer::Mode::Race, 3);
  player->quitWhenDone = false;
  // Stops on the first frame that a victory group exists, so the checks below see the reward scene
  // while it is still on.
  ASSERT_TRUE(Frames([] { return EmoteUtils::LastVictoryGroup() != nullptr; }, freekick::app::journey::kMatchFrames));
  // The menu's dressed strikers stand at the reward spots: the winner plays the
  // built-in victory clip, the loser its lose animation.
  engine::Animator* mine = EmoteUtils::StrikerAnimator();
  engine::Animator* theirs = EmoteUtils::OpponentStrikerAnimator();
  ASSERT_TRUE(mine != nullptr && theirs != nullptr);
  EXPECT_EQ(mine->transform(), UI3DManager::Get()->transform()->Find("Characters/Striker"));
  const LevelManager* level = LevelManager::Instance();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(mine->transform()->position(), level->RewardPos_Player->position());
  EXPECT_EQ(theirs->transform()->position(), level->RewardPos_Opponent->position());
  // Who wins is not fixed, so both strikers' states are gathered and compared as a set at the end.
  // Two winners would leave just "win" and an unexpected state would add "other", and either fails
  // the comparison.
  std::set<std::string> states;
  for (engine::Animator* striker : {mine, theirs}) {
    EXPECT_TRUE(striker->gameObject()->activeInHierarchy());
    // A zero-length update makes the animator evaluate its current state without moving the
    // animation on.
    striker->Update(0);
    const auto info = striker->GetCurrentAnimatorStateInfo(0);
    const std::string state = info.IsName("Reward_Win") ? "win" : info.IsName("Reward_Lose") ? "lose" : "other";
    states.insert(state);
    // Only the winner's clip is checked by name. The loser is held to its state alone.
    if (state != "win") continue;
    const auto clips = striker->GetCurrentAnimatorClipInfo(0);
    ASSERT_FALSE(clips.empty());
    EXPECT_EQ(clips.front().clip->name, "Emote_Default_Victory");
  }
  EXPECT_EQ(states, (std::set<std::string>{"win", "lose"}));
  // The limit is 60 s at 60 frames a second. Both conditions are needed, as the log lines and
  // requests below are read only once the match and its reward scene are over.
  ASSERT_TRUE(Frames([player] { return player->Done() && player->RewardOver(); }, 3600));

  // Without at least one request the loop below would check nothing and still pass.
  ASSERT_GE(Count(req::EnterGameQueueRequest), 1u);
  for (const req& r : peer_->Received()) {
    if (r.type() != req::EnterGameQueueRequest) continue;
    const auto& ids = r.enter_game_queue_request_data().player_selected_emotes();
    // The matchmaking emote comes first and the victory emote second, here 35001 and then 35000.
    EXPECT_EQ(std::vector<int32_t>(ids.begin(), ids.end()), (std::vector<int32_t>{35001, 35000}));
  }
  // The computer opponent brings its own (default) emotes in the match start.
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "[journey] matchmaking emotes: player 35001, opponent 35001"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "[journey] victory emote 35000"));
  EXPECT_EQ(EmoteSystem::Instance().GetAllEquippedEmotesAsCsv(), "35001,35000");
  // The opponent striker's emote state started both sides on the menu's characters.
  const auto group = EmoteUtils::LastMatchmakingGroup();
  ASSERT_TRUE(group);
  // One composite animation for each of the two players.
  EXPECT_EQ(group->compositeAnimations.size(), 2u);
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "EmoteUtils"), 0u);
}

// Equips a second matchmaking emote beside the default, then draws under fixed seeds. The same
// seed must give the same pair, both matchmaking emotes must turn up, and the request sent to the
// queue must hold that same draw.
TEST_F(EmotesJourneyTest, TwoEquippedMatchmakingEmotesAreDrawnAlikeAndTheSameForOneSeed) {
  ServeSession("35001,35000");
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(Frames([] { return SessionOpen(); }, 6000));
  EmoteSystem& emotes = EmoteSystem::Instance();
  ASSERT_TRUE(Frames([&] { return emotes.GetEmote(35001) != nullptr; }, 600)) << "the packaged catalogue";
  // Sign-in may already have sent equipment, so the wait below is for one more than this.
  const size_t sentBefore = Count(req::EquipmentUpdateRequest);
  // An emote with no clips is enough here, since only its id takes part in the draw.
  emotes.AddEmote({.id = 36100, .tag = "wave", .type = EmoteType::MatchMaking},
                  std::make_shared<EmoteScriptableMatchmaking>());
  // Equipping a second matchmaking emote adds to the set and does not replace the first:
  // "35001,35000" becomes "35001,35000,36100".
  emotes.EquipEmote(36100);
  ASSERT_TRUE(peer_->WaitForCountOf(req::EquipmentUpdateRequest, sentBefore + 1));
  EXPECT_EQ(PlayerCustomizationDataHolder::Get()->GetDataCSV(EmoteSystem::EMOTES_SLOT_ID), "35001,35000,36100");

  // What the queue request is built from, as the connection draws it.
  const auto draw = [] { return net::ServerConnectionServices::nextPlayerEmotes(); };
  std::set<int32_t> drawn;
  // Each seed is set twice and must draw the same pair both times. The seeds are fixed, so the
  // outcome over all 40 does not vary between runs.
  for (int32_t seed = 1; seed <= 40; ++seed) {
    engine::Random::InitState(seed);
    const std::vector<int32_t> ids = draw();
    ASSERT_EQ(ids.size(), 2u);
    // Only one victory emote is worn, so the second entry cannot change with the seed.
    EXPECT_EQ(ids[1], 35000);
    drawn.insert(ids[0]);
    engine::Random::InitState(seed);
    EXPECT_EQ(draw(), ids) << "seed " << seed;
  }
  // Over the 40 seeds both matchmaking emotes must have come up, and no other id.
  EXPECT_EQ(drawn, (std::set<int32_t>{35001, 36100}));

  // And the queue itself carries the draw.
  engine::Random::InitState(5);
  // This draw uses up random numbers, so the seed is set again before the request is built.
  // Nothing that draws from the generator may come between that second seeding and EnterGameQueue,
  // or the request would hold another pair.
  const std::vector<int32_t> expected = draw();
  engine::Random::InitState(5);
  ServerConnection::Instance()->EnterGameQueue(1);
  // Nothing in this test queued before, so the first request of this type is the one just made.
  ASSERT_TRUE(peer_->WaitForCountOf(req::EnterGameQueueRequest, 1));
  for (const req& r : peer_->Received()) {
    if (r.type() != req::EnterGameQueueRequest) continue;
    const auto& ids = r.enter_game_queue_request_data().player_selected_emotes();
    EXPECT_EQ(std::vector<int32_t>(ids.begin(), ids.end()), expected);
  }
}

// Runs the same start-up for a missing slot and for an empty one. Both must end with the default
// of each type worn and exactly two equipment updates sent.
TEST_F(EmotesJourneyTest, WithoutAnEmoteSlotBothDefaultsAreEquippedAndTheEquipmentSentTwice) {
  bool first = true;
  // The type is spelled out because {} gives an optional with no value, while {""} gives one that
  // holds an empty text.
  for (const std::optional<std::string>& slot : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
    // This asks whether the optional holds a value, not whether its text is empty, so the empty
    // text counts as a slot.
    SCOPED_TRACE(slot ? "an empty slot 10" : "no slot 10");
    if (!first) Restart();
    first = false;
    // Read after the restart, so the second round does not count the updates of the first.
    const size_t sentBefore = Count(req::EquipmentUpdateRequest);
    ServeSession(slot);
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(Frames([] { return SessionOpen(); }, 6000));
    ASSERT_TRUE(peer_->WaitForCountOf(req::EquipmentUpdateRequest, sentBefore + 2));
    // The wait above ends as soon as the second update arrives. This extra time would let a third
    // one show up, and the exact count below would then fail.
    RunSeconds(0.2);
    EXPECT_EQ(Count(req::EquipmentUpdateRequest), sentBefore + 2);
    EmoteSystem& emotes = EmoteSystem::Instance();
    EXPECT_EQ(emotes.GetEquippedEmotes(EmoteType::MatchMaking), (std::vector<int32_t>{35001}));
    EXPECT_EQ(emotes.GetEquippedEmotes(EmoteType::Victory), (std::vector<int32_t>{35000}));
    EXPECT_EQ(emotes.GetAllEquippedEmotesAsCsv(), "35001,35000");
  }
}

// Shows one panel twice with the same counter behind both callbacks. The first showing is left by
// continue, which must raise it to 1 despite a second tap. The second is closed, which must leave
// it at 1.
TEST_F(EmotesJourneyTest, ThePreviewsContinueRunsItsCallbackOnceAndCloseNever) {
  ServeSession("35001,35000");
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(Frames([] { return SessionOpen(); }, 6000));
  ASSERT_TRUE(Frames([] { return EmoteSystem::Instance().GetEmote(35000) != nullptr; }, 600));
  int32_t continued = 0;
  UIRoot::ShowEmotePreviewPanel("35000", "SEASON", [&continued] { ++continued; });
  // Passing true includes inactive objects in the search, so the panel is found even before it is
  // switched on.
  auto* panel = engine::Object::FindObjectOfType<UIEmotePreviewPanel>(true);
  ASSERT_NE(panel, nullptr);
  // The analytics' preview visit starts with the caller's placement.
  ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->emotesData.placement, "SEASON");
  ASSERT_TRUE(Frames([panel] { return panel->Previewing(); }, 60)) << "the built-in asset is in memory";
  // Kept to compare with the second showing, which must reuse this same texture.
  const auto texture = panel->renderTexture;
  ASSERT_NE(panel->PreviewCamera(), nullptr);
  EXPECT_EQ(panel->PreviewCamera()->targetTexture(), texture);
  // The menu's other striker, in the player's own look, plays the emote.
  engine::Animator* other = EmoteUtils::OpponentStrikerAnimator();
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->transform(), UI3DManager::Get()->transform()->Find("Characters/OpponentStriker"));
  EXPECT_TRUE(other->gameObject()->activeInHierarchy());
  other->Update(0);
  EXPECT_TRUE(other->GetCurrentAnimatorStateInfo(0).IsName("Reward_Win"));
  ASSERT_FALSE(other->GetCurrentAnimatorClipInfo(0).empty());
  EXPECT_EQ(other->GetCurrentAnimatorClipInfo(0).front().clip->name, "Emote_Default_Victory");
  const PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get();
  // The opponent striker wears the player's own kit for the preview, so both sides hold the same
  // text for slot 2, "100" from ServeSession.
  EXPECT_EQ(holder->GetOpponentDataCSV(2), holder->GetDataCSV(2));
  // Past one pass (2.5 s), the next one plays.
  RunSeconds(3.5);
  EXPECT_TRUE(panel->Previewing());
  other->Update(0);
  EXPECT_TRUE(other->GetCurrentAnimatorStateInfo(0).IsName("Reward_Win"));
  RunSeconds(0.5);
  // The second tap comes 0.1 s later, while the panel is on its way out. The half second after the
  // first callback is there to let a wrong second one show.
  panel->Signal_OnContinueRelease();
  RunSeconds(0.1);
  panel->Signal_OnContinueRelease();  // the panel is exiting now
  ASSERT_TRUE(Frames([&continued] { return continued > 0; }, 600));
  RunSeconds(0.5);
  EXPECT_EQ(continued, 1);
  EXPECT_EQ(panel->PreviewCamera(), nullptr) << "the camera goes with the panel";

  // The same panel object serves again, so the pointer found above stays in use. This callback
  // would raise the counter to 2.
  UIRoot::ShowEmotePreviewPanel("35000", "test", [&continued] { ++continued; });
  ASSERT_TRUE(Frames([panel] { return panel->Previewing(); }, 60));
  EXPECT_EQ(panel->renderTexture, texture) << "one picture for the panel's life";
  RunSeconds(0.5);
  panel->Signal_OnButtonClose();
  // Checked before any frame runs, so the striker must be put away within the close call itself
  // and not at the end of the exit.
  EXPECT_FALSE(other->gameObject()->activeSelf()) << "closing puts the other striker away";
  RunSeconds(2.0);
  EXPECT_FALSE(panel->Previewing());
  EXPECT_EQ(continued, 1);
  // The second showing restarted the visit; closing counts its emote as seen.
  EXPECT_EQ(hub->emotesData.placement, "test");
  // The list holds the emote once although it was shown twice, because leaving the first showing
  // by continue did not count it.
  EXPECT_EQ(hub->emotesData.emotesSeen, std::vector<int32_t>{35000});
}

// Continue chosen, the close button still up while the panel slides out is
// no second choice: the caller's callback runs and nothing counts as seen.
TEST_F(EmotesJourneyTest, ACloseTappedWhileThePreviewLeavesAfterContinueKeepsTheCallback) {
  ServeSession("35001,35000");
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(Frames([] { return SessionOpen(); }, 6000));
  ASSERT_TRUE(Frames([] { return EmoteSystem::Instance().GetEmote(35000) != nullptr; }, 600));
  int32_t continued = 0;
  UIRoot::ShowEmotePreviewPanel("35000", "SEASON", [&continued] { ++continued; });
  auto* panel = engine::Object::FindObjectOfType<UIEmotePreviewPanel>(true);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(Frames([panel] { return panel->Previewing(); }, 60));
  RunSeconds(0.5);
  engine::Animator* other = EmoteUtils::OpponentStrikerAnimator();
  ASSERT_NE(other, nullptr);
  // The close must land inside the exit to test anything, so only 0.05 s passes and the exiting
  // flag is asserted before it.
  panel->Signal_OnContinueRelease();
  RunSeconds(0.05);
  ASSERT_TRUE(panel->exiting);
  panel->Signal_OnButtonClose();
  // The callback comes some frames after the tap, so it is waited for. A close that cancelled the
  // exit would leave the counter at 0 until the limit.
  ASSERT_TRUE(Frames([&continued] { return continued > 0; }, 600)) << "the close during the exit dropped the callback";
  RunSeconds(0.5);
  EXPECT_EQ(continued, 1);
  const ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance();
  ASSERT_NE(hub, nullptr);
  EXPECT_TRUE(hub->emotesData.emotesSeen.empty()) << "continue does not count the emote as seen";
}

// The continue button reads the text its caller names: the buy label of the
// scene's buttons, and the season pass's buy or close label.
TEST_F(EmotesJourneyTest, ThePreviewsContinueButtonShowsTheCallersTextNotItsKey) {
  ServeSession("35001,35000");
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(Frames([] { return SessionOpen(); }, 6000));
  ASSERT_TRUE(Frames([] { return EmoteSystem::Instance().GetEmote(35000) != nullptr; }, 600));
  const LocalizationManager* texts = LocalizationManager::Instance();
  ASSERT_NE(texts, nullptr);
  for (const std::string key : {"promo_panel_buy_label", "buy_now_emote_preview", "close_emote_preview"}) {
    // This key is the label expected when the caller names none, so it goes through the call with
    // three arguments. The other two are passed in as the fourth.
    if (key == "promo_panel_buy_label") {
      UIRoot::ShowEmotePreviewPanel("35000", "test", [] {});
    } else {
      UIRoot::ShowEmotePreviewPanel("35000", "SEASON", [] {}, key);
    }
    auto* panel = engine::Object::FindObjectOfType<UIEmotePreviewPanel>(true);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->tfContinue);
    std::string text;
    // The lookup has to succeed on its own account. If the text were missing and the key came back
    // in its place, comparing two lookups would prove nothing, and the next check also rules out a
    // button that shows the bare key.
    EXPECT_TRUE(texts->TryGetLocaleString(key, text)) << key;
    EXPECT_NE(panel->tfContinue->text(), key);
    EXPECT_EQ(panel->tfContinue->text(), texts->GetLocaleString(key));
    panel->Signal_OnButtonClose();
    RunSeconds(1.0);
  }
}

// The preview's picture shows the acting character, not the empty scene
// behind it: for a victory emote the camera rides the emote rig in front of
// the character, for a matchmaking one it keeps its own pose facing the spot.
TEST_F(EmotesJourneyTest, ThePreviewFilmsTheCharacterPlayingTheEmote) {
  ServeSession("35001,35000");
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(Frames([] { return SessionOpen(); }, 6000));
  ASSERT_TRUE(Frames([] { return EmoteSystem::Instance().GetEmote(35000) != nullptr; }, 600));
  // One victory emote and one matchmaking emote, so both ways of placing the camera are covered.
  for (const char* emote : {"35000", "35001"}) {
    SCOPED_TRACE(emote);
    UIRoot::ShowEmotePreviewPanel(emote, "test", [] {});
    auto* panel = engine::Object::FindObjectOfType<UIEmotePreviewPanel>(true);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Frames([panel] { return panel->Previewing(); }, 60));
    RunSeconds(0.2);
    engine::Camera* camera = panel->PreviewCamera();
    ASSERT_NE(camera, nullptr);
    engine::Animator* actor = EmoteUtils::OpponentStrikerAnimator();
    ASSERT_NE(actor, nullptr);
    // Three points up the body, near the shins, the waist and the head, so a camera that catches
    // only part of the character fails.
    for (const float height : {0.3f, 1.0f, 1.6f}) {
      // A viewport point runs from 0 to 1 across the picture and z is the distance in front of the
      // camera. A point at (0.5, 0.5, 2) passes, while x = 0.9 is too close to the side and a
      // negative z lies behind the camera.
      const engine::Vector3 seen = camera->WorldToViewportPoint(actor->transform()->position() + engine::Vector3(0, height, 0));
      EXPECT_GT(seen.z, 0.5f) << "in front of the camera, at height " << height;
      EXPECT_TRUE(seen.x > 0.2f && seen.x < 0.8f && seen.y > 0.05f && seen.y < 0.95f)
          << "in the picture at height " << height << ": " << seen.x << ", " << seen.y;
    }
    // The page picture paints the 3D parts of textures that cameras draw into.
    engine::Texture2D screen(320, 180);
    // The small screen picture itself is not looked at. It is painted because that also fills the
    // panel's texture, whose pixels are read next.
    engine::ui::CanvasPainter::PaintScreen(screen);
    const engine::Color32 clear = engine::Color32(panel->cameraSolidColor);
    const std::vector<engine::Color32>& pixels = panel->renderTexture->drawnPixels();
    ASSERT_FALSE(pixels.empty());
    // A pixel counts as drawn when any channel is more than 8 steps of 255 away from the clear
    // colour, which leaves room for rounding. The channels widen to int before the subtraction, so
    // 10 - 20 gives -10 and not a wrapped byte.
    const auto drawn = std::count_if(pixels.begin(), pixels.end(), [clear](const engine::Color32& p) {
      return std::abs(p.r - clear.r) > 8 || std::abs(p.g - clear.g) > 8 || std::abs(p.b - clear.b) > 8;
    });
    // More than 2% of the texture must differ: for 10000 pixels, over 200.
    EXPECT_GT(drawn, static_cast<long>(pixels.size() / 50)) << "the character covers part of the picture";
    panel->Signal_OnButtonClose();
    RunSeconds(2.0);
    ASSERT_FALSE(panel->Previewing());
  }
}

// The menu background is drawn by its own camera, under the 3D menu camera:
// the page picture shows the striker in front of it, not the background alone.
TEST_F(EmotesJourneyTest, ThePagePictureShowsTheStrikerInFrontOfTheMenuBackground) {
  UIEmotesPage* page = OnTheEmotesPageWithAWave(false);
  ASSERT_NE(page, nullptr);
  RunSeconds(1.0);
  // A connection panel lying over the page would be painted too and hide both the background and
  // the striker from the pixel checks.
  UIRoot::RemoveWaitConnectionPanel();
  RunSeconds(0.5);
  // An opaque background in a colour nothing else has.
  engine::GameObject* background = UIBackgroundController::Instance()->background.get();
  ASSERT_NE(background, nullptr);
  background->SetActive(true);
  const engine::Color magenta(1, 0, 1, 1);
  background->GetComponent<engine::ui::Image>()->SetColor(magenta);
  // A group's alpha scales the colours under it, so anything below 1 would mix the magenta with
  // what lies behind and the colour test below could miss it.
  if (auto* group = background->GetComponent<engine::ui::CanvasGroup>()) group->SetAlpha(1.0f);
  engine::Transform* striker = UI3DManager::Get()->transform()->Find("Characters/Striker");
  ASSERT_TRUE(striker->gameObject()->activeInHierarchy());
  engine::Camera* camera = UI3DManager::Get()->ui3dCameraGO->GetComponent<engine::Camera>();
  constexpr int32_t kW = 320, kH = 180;
  engine::Texture2D screen(kW, kH);
  engine::ui::CanvasPainter::PaintScreen(screen);
  const std::vector<engine::Color32> pixels = screen.GetPixels32();
  // Wide limits leave room for blending: pure magenta (255, 0, 255) passes, white fails on its
  // green and mid grey on its red. Rows count in the same direction as screen points, so y needs
  // no flip.
  const auto isBackground = [&](int32_t x, int32_t y) {
    const engine::Color32 p = pixels[static_cast<size_t>(y * kW + x)];
    return p.r > 150 && p.g < 40 && p.b > 150;
  };
  // The striker's box on the screen, in fractions of it (the camera may film a part of
  // the screen): from its feet to its head, half a metre either side.
  const auto onScreen = [camera](engine::Vector3 world) {
    // Dividing by the screen size gives fractions that fit a picture of any size: x = 960 on a
    // screen 1920 wide is 0.5, which is column 160 of 320.
    const engine::Vector3 p = camera->WorldToScreenPoint(world);
    return engine::Vector3(p.x / static_cast<float>(engine::Screen::width()),
                           p.y / static_cast<float>(engine::Screen::height()), p.z);
  };
  const engine::Vector3 low = onScreen(striker->position() + engine::Vector3(-0.5f, 0.0f, 0));
  const engine::Vector3 high = onScreen(striker->position() + engine::Vector3(0.5f, 1.8f, 0));
  // A point behind the camera also projects to some x and y, so without this check the box could
  // be meaningless.
  ASSERT_GT(low.z, 0.0f);
  int32_t inBox = 0, drawn = 0;
  // The box is cut to the picture so the pixel index stays in range. For example, low.y = 0.1 and
  // high.y = 0.8 give rows 18 to 143 of 180.
  for (int32_t y = std::max(0, static_cast<int32_t>(low.y * kH)); y < std::min(kH, static_cast<int32_t>(high.y * kH)); ++y) {
    for (int32_t x = std::max(0, static_cast<int32_t>(low.x * kW)); x < std::min(kW, static_cast<int32_t>(high.x * kW)); ++x) {
      ++inBox;
      if (!isBackground(x, y)) ++drawn;
    }
  }
  // The share checked below means little for a sliver of a box, so the test stops if the striker
  // covers almost none of the picture.
  ASSERT_GT(inBox, 50);
  // More than a twentieth of the box must differ from the background: over 100 pixels for a box of
  // 2000. Much of the box is empty space round the body, so the limit is low.
  EXPECT_GT(drawn, inBox / 20) << "the striker is drawn over the background";
  // Beside it the background shows, not the 3D camera's clear.
  EXPECT_TRUE(isBackground(4, kH / 2));
}

// The emote list takes the right of the page on every screen; the striker
// stands in the free area left of it, whole, on a wide desktop window, a
// tablet and a portrait phone alike.
TEST_F(EmotesJourneyTest, OnEveryScreenShapeTheStrikerStandsWhollyLeftOfTheEmoteList) {
  UIEmotesPage* page = OnTheEmotesPageWithAWave(false);
  ASSERT_NE(page, nullptr);
  UIRoot::RemoveWaitConnectionPanel();
  engine::GameObject* background = UIBackgroundController::Instance()->background.get();
  ASSERT_NE(background, nullptr);
  engine::GameObject* list = page->listAdapter->gameObject();
  // The transform is handed over as the base type. The cast gives null when the list is not an
  // interface element, and the corners below need one.
  auto* listRect = dynamic_cast<engine::ui::RectTransform*>(list->transform());
  ASSERT_NE(listRect, nullptr);
  struct Shape {
    const char* name;
    int32_t width, height;
  };
  for (const Shape shape : {Shape{"desktop 16:9", 1920, 1080}, Shape{"tablet 3:4", 1536, 2048}, Shape{"phone 9:16", 1080, 1920},
                            Shape{"phone 9:19.5", 1080, 2340}}) {
    SCOPED_TRACE(shape.name);
    // The size is set before the scene is shown again, so the camera is placed for this shape and
    // not for the one before.
    engine::Screen::SetSize(shape.width, shape.height);
    // The page shown afresh on this screen, its striker's entrance over.
    UI3DManager::Get()->ShowScene(UIEmotesPage::kScene, true, false);
    RunSeconds(1.0);
    // Set again for every shape and after the scene is shown, so each picture starts from the
    // known colour whatever the showing did to the background.
    background->SetActive(true);
    background->GetComponent<engine::ui::Image>()->SetColor(engine::Color(1, 0, 1, 1));
    if (auto* group = background->GetComponent<engine::ui::CanvasGroup>()) group->SetAlpha(1.0f);
    engine::Transform* striker = UI3DManager::Get()->transform()->Find("Characters/Striker");
    ASSERT_TRUE(striker->gameObject()->activeInHierarchy());
    engine::Camera* camera = UI3DManager::Get()->ui3dCameraGO->GetComponent<engine::Camera>();
    // The list's left edge, as a fraction of the screen's width (the interface canvas lies on the screen).
    std::array<engine::Vector3, 4> corners{};
    // The corners start at the bottom left, so the first one's x is the list's left edge. On a
    // screen 1920 wide, x = 1080 gives 0.5625.
    listRect->GetWorldCorners(corners.data());
    const float listLeft = corners[0].x / static_cast<float>(shape.width);
    // These limits keep the comparison meaningful: the list must leave room on its left and must
    // itself be on the screen.
    ASSERT_GT(listLeft, 0.3f);
    ASSERT_LT(listLeft, 0.8f);
    // The striker's box on the screen: feet to head, its arms' reach either side.
    const engine::Vector3 low = camera->WorldToScreenPoint(striker->position() + engine::Vector3(-0.6f, 0.0f, 0));
    const engine::Vector3 high = camera->WorldToScreenPoint(striker->position() + engine::Vector3(0.6f, 1.8f, 0));
    ASSERT_GT(low.z, 0.0f);
    // The camera may look from either side, in which case the point with the smaller world x is
    // not the left one on the screen, so the two are ordered here.
    const float left = std::min(low.x, high.x) / static_cast<float>(shape.width);
    const float right = std::max(low.x, high.x) / static_cast<float>(shape.width);
    EXPECT_GT(left, 0.0f) << "on the screen";
    EXPECT_LT(right, listLeft) << "left of the list";
    // In the picture, the striker covers its box over the background.
    const int32_t kW = 320, kH = 320 * shape.height / shape.width;
    engine::Texture2D screen(kW, kH);
    engine::ui::CanvasPainter::PaintScreen(screen);
    const std::vector<engine::Color32> pixels = screen.GetPixels32();
    // The factors take screen pixels to picture pixels. On a screen 1920 wide sx is 1/6, so a left
    // edge at 0.2 of the width is pixel 384 on the screen and column 64 in the picture.
    const float sx = static_cast<float>(kW) / static_cast<float>(shape.width);
    const float sy = static_cast<float>(kH) / static_cast<float>(shape.height);
    int32_t inBox = 0, drawn = 0;
    for (int32_t y = std::max(0, static_cast<int32_t>(std::min(low.y, high.y) * sy));
         y < std::min(kH, static_cast<int32_t>(std::max(low.y, high.y) * sy)); ++y) {
      for (int32_t x = std::max(0, static_cast<int32_t>(left * static_cast<float>(shape.width) * sx));
           x < std::min(kW, static_cast<int32_t>(right * static_cast<float>(shape.width) * sx)); ++x) {
        ++inBox;
        const engine::Color32 p = pixels[static_cast<size_t>(y * kW + x)];
        if (!(p.r > 150 && p.g < 40 && p.b > 150)) ++drawn;
      }
    }
    ASSERT_GT(inBox, 50);
    // Here more than a tenth of the box must be covered, so over 300 pixels for a box of 3000.
    EXPECT_GT(drawn, inBox / 10) << "the striker is drawn over the background";
  }
}

// Taps the same matchmaking emote twice and measures the camera against the scene's own anchor
// each time, then checks which clip the striker plays.
TEST_F(EmotesJourneyTest, OnThePageAMatchmakingEmotePlaysOnTheStrikerAndMovesTheCameraByItsOffsetOnce) {
  UIEmotesPage* page = OnTheEmotesPageWithAWave(false);
  ASSERT_NE(page, nullptr);
  EmoteSystem& emotes = EmoteSystem::Instance();
  UI3DManager* menus = UI3DManager::Get();
  // The anchor is where the scene puts its camera at rest, so the offset is measured from a place
  // that playing an emote does not move.
  engine::Transform* anchor = nullptr;
  for (const auto& scene : menus->allScenes)
    if (scene.SceneName == UIEmotesPage::kScene) anchor = scene.CameraPosition.get();
  ASSERT_NE(anchor, nullptr);
  // The helper left the wave unworn, and a tap plays only an emote that is worn.
  emotes.EquipEmote(36200);
  // The second tap comes while the first is still playing. If the offset were added to where the
  // camera already stands, it would end at (1, 0, -2) from the anchor and not at (0.5, 0, -1).
  for (int32_t tap = 0; tap < 2; ++tap) {
    page->OnEmoteClick(36200);
    RunSeconds(0.1);
    EXPECT_EQ(menus->ui3dCameraGO->transform()->position(), anchor->position() + engine::Vector3(0.5f, 0, -1)) << "tap " << tap;
  }
  ASSERT_TRUE(page->Playing());
  engine::Animator* striker = EmoteUtils::StrikerAnimator();
  ASSERT_NE(striker, nullptr);
  striker->Update(0);
  EXPECT_TRUE(striker->GetCurrentAnimatorStateInfo(0).IsName("IdleUI_MM_Left_Emote"));
  ASSERT_FALSE(striker->GetCurrentAnimatorClipInfo(0).empty());
  // The state belongs to the animator and the clip to the emote, so this shows that the helper's
  // clip was put into the state.
  EXPECT_EQ(striker->GetCurrentAnimatorClipInfo(0).front().clip->name, "wave");
}

// A tap that takes an emote off plays nothing, and the visit's report counts
// it as seen only once it played.
TEST_F(EmotesJourneyTest, AnEmoteTakenOffOnThePageIsNotCountedAsSeen) {
  UIEmotesPage* page = OnTheEmotesPageWithAWave(true);
  ASSERT_NE(page, nullptr);
  ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance();
  ASSERT_NE(hub, nullptr);
  EmoteSystem& emotes = EmoteSystem::Instance();
  const std::vector<int32_t> before = hub->emotesData.emotesSeen;
  // The cell toggles before the page hears of the tap.
  emotes.UnequipEmote(36200);
  ASSERT_FALSE(emotes.IsEquipped(36200));
  page->OnEmoteClick(36200);
  EXPECT_EQ(hub->emotesData.emotesSeen, before);
  EXPECT_FALSE(page->Playing());
  emotes.EquipEmote(36200);
  page->OnEmoteClick(36200);
  // Exactly one entry: the tap that took the emote off added none, and the one that plays it adds
  // a single one. No frame runs in between, so it is counted within the call.
  EXPECT_EQ(std::count(hub->emotesData.emotesSeen.begin(), hub->emotesData.emotesSeen.end(), 36200), 1);
}

// Follows the camera's parent through a victory emote, a matchmaking emote, and a switch of tab
// during a second victory emote. The parent and position noted before the first tap are what it
// must return to.
TEST_F(EmotesJourneyTest, OnThePageAVictoryEmoteCarriesTheCameraOnItsJointAndAMatchmakingOneTakesItBack) {
  ServeSession("35001,35000");
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(Frames([] { return SessionOpen(); }, 6000));
  EmoteSystem& emotes = EmoteSystem::Instance();
  ASSERT_TRUE(Frames([&] { return emotes.GetEmote(35001) != nullptr; }, 600));
  auto dance = std::make_shared<EmoteScriptableVictory>();
  dance->id = "dance";
  dance->clipsData.push_back({std::make_shared<engine::AnimationClip>("dance", 1.5f, false), 15, {}});
  // The victory emote brings a clip for the camera too. The wave below has none and leaves its
  // camera offset at the default.
  dance->cameraClip = std::make_shared<engine::AnimationClip>("dance_camera", 1.5f, false);
  emotes.AddEmote({.id = 36300, .tag = "dance", .type = EmoteType::Victory}, dance);
  auto wave = std::make_shared<EmoteScriptableMatchmaking>();
  wave->id = "wave";
  wave->clipsData.push_back({std::make_shared<engine::AnimationClip>("wave", 1.5f, false), 15, {}});
  emotes.AddEmote({.id = 36200, .tag = "wave", .type = EmoteType::MatchMaking}, wave);
  // Both are worn from the start, so every tap below plays its emote.
  emotes.EquipEmote(36300);
  emotes.EquipEmote(36200);
  UIManager::GoToPage("EmotesPage");
  ASSERT_TRUE(Frames([] { return UIManager::ActivePageName() == "EmotesPage"; }, 600));
  auto* page = UIRoot::Instance()->EmotesPage->GetComponent<UIEmotesPage>();
  ASSERT_NE(page, nullptr);
  engine::Transform* camera = UI3DManager::Get()->ui3dCameraGO->transform();
  // The lobby has no match scene loaded: without its joint the camera stays home.
  engine::Transform* joint = EmoteUtils::CameraEmoteJoint();
  // Noted before any emote plays, as a victory emote may hang the camera under another parent.
  engine::Transform* home = camera->parent();
  const engine::Vector3 restingAt = camera->position();

  ASSERT_TRUE(page->titleRibbon);
  auto* ribbon = dynamic_cast<engine::ui::RectTransform*>(page->titleRibbon->transform());
  ASSERT_NE(ribbon, nullptr);
  const engine::Vector2 ribbonAtRest = ribbon->anchoredPosition();

  page->OnEmoteClick(36300);
  RunSeconds(0.1);
  ASSERT_TRUE(page->Playing());
  // The title ribbon slides in from the left to where it rests.
  EXPECT_TRUE(page->titleRibbon->activeSelf());
  EXPECT_LT(ribbon->anchoredPosition().x, ribbonAtRest.x);
  // With the 0.1 s already run, this goes 0.2 s past the entrance. The ribbon must then lie at its
  // resting x to within float rounding, not just near it.
  RunSeconds(page->ribbonEntranceTime + 0.1f);
  EXPECT_FLOAT_EQ(ribbon->anchoredPosition().x, ribbonAtRest.x);
  // The expected parent depends on whether the joint exists: the joint when it was found,
  // otherwise the parent the camera started with.
  EXPECT_EQ(camera->parent(), joint != nullptr ? joint : home);

  page->OnEmoteClick(36200);
  RunSeconds(0.1);
  EXPECT_EQ(camera->parent(), home);

  // Back to the entry state: camera and shadow at rest.
  page->OnEmoteClick(36300);
  RunSeconds(0.1);
  // The reset is set off by changing the tab while the victory emote plays, with no other emote
  // tapped.
  page->Signal_OnMatchMakingClick();
  EXPECT_EQ(camera->parent(), home);
  EXPECT_LT((camera->position() - restingAt).magnitude(), 1e-4f);
  // The shadow is fetched through the emote system, and the first one must be back at the page's
  // own resting spot.
  const std::vector<engine::GameObject*> shadows = emotes.RequestPreviewShadow(1);
  ASSERT_FALSE(shadows.empty());
  EXPECT_LT((shadows.front()->transform()->position() - page->shadowPosition).magnitude(), 1e-4f);
}

// The page holds the lobby's footer, and every way out waits for the page's
// exit animation to end before the next page shows; the first way asked wins.
TEST_F(EmotesJourneyTest, ThePageHoldsTheFooterAndLeavesOnlyOnceItsExitAnimationEnds) {
  using Quillon::PromoSystem::PromoEventDispatcher;
  ServeSession("35001,35000");
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(Frames([] { return SessionOpen(); }, 6000));
  // The queue keeps its events over the whole test, so the count only grows and is compared with a
  // running total.
  const auto left = [] {
    const std::vector<std::string> queued = PromoEventDispatcher::QueuedEvents();
    return std::count(queued.begin(), queued.end(), "LEAVE_EMOTES");
  };
  // One way out: its name for the failure messages, the tap that starts it, and the condition that
  // tells it arrived.
  struct Case {
    const char* way;
    std::function<void(UIEmotesPage&)> tap;
    std::function<bool()> arrived;
  };
  const std::vector<Case> cases{
      {"footer home", [](UIEmotesPage&) { FooterManager::Instance()->Footer->Signal_OnHomeButtonRelease(); },
       [] { return UIManager::ActivePageName() == "MainPage"; }},
      {"the device's back key", [](UIEmotesPage&) { engine::Input::InjectKeyPress(engine::KeyCode::Escape); },
       [] { return UIManager::ActivePageName() == "HubPage"; }},
      {"clubs, then back", [](UIEmotesPage& page) {
         // The back tap comes while the leave to the clubs is pending. Arriving at the clubs and
         // not at HubPage shows that the second request was dropped.
         page.Signal_OnClubsRelease();
         page.Signal_OnBackRelease();
       },
       [] { return UIClubPage::Active() != nullptr; }},
  };
  int64_t leaves = 0;
  for (const Case& c : cases) {
    UIManager::GoToPage("EmotesPage");
    ASSERT_TRUE(Frames([] { return UIManager::ActivePageName() == "EmotesPage"; }, 600)) << c.way;
    RunSeconds(0.6);
    auto* page = UIRoot::Instance()->EmotesPage->GetComponent<UIEmotesPage>();
    ASSERT_NE(page, nullptr);
    FooterManager* footer = FooterManager::Instance();
    ASSERT_NE(footer, nullptr);
    ASSERT_TRUE(footer->Footer && footer->Footer->gameObject()->activeInHierarchy()) << c.way;
    EXPECT_EQ(footer->Footer->state, FooterBar::FooterStatus::customize) << c.way;
    ASSERT_TRUE(page->globalFooterPlaceholder);
    // There is a single footer, and it is moved under whichever page holds it. Each round comes
    // back from a different page, so it must have been fetched again.
    EXPECT_EQ(footer->transform()->parent(), page->globalFooterPlaceholder.get()) << c.way;
    EXPECT_EQ(page->tfTitle->text(), LocalizationManager::Localized("menu_emotes"));

    c.tap(*page);
    // At 0.1 s the exit is still running, so neither the page change nor the leave event may have
    // happened yet.
    RunSeconds(0.1);
    EXPECT_EQ(UIManager::ActivePageName(), "EmotesPage") << c.way << ": the exit animation still runs";
    EXPECT_EQ(left(), leaves) << c.way;
    ASSERT_TRUE(Frames(c.arrived, 600)) << c.way;
    // The total rises by one per round, to 1, 2 and 3, so a way out that told of the leave twice,
    // or not at all, fails here.
    EXPECT_EQ(left(), ++leaves) << c.way;
  }
  EXPECT_FALSE(UIRoot::Instance()->EmotesPage->activeSelf());
}

// A leave whose exit animation never comes to rest holds the inputs only up
// to its deadline, then goes without it.
TEST_F(EmotesJourneyTest, ALeaveWhoseExitAnimationNeverEndsGoesAtItsDeadline) {
  UIEmotesPage* page = OnTheEmotesPageWithAWave(false);
  ASSERT_NE(page, nullptr);
  RunSeconds(0.6);
  ASSERT_TRUE(page->anim);
  page->Signal_OnLeaderboardRelease();
  // An exit that never runs back to its rest state.
  engine::Animator* animator = page->anim.get();
  // This condition also acts: Frames calls it before every step, and each call sets "entering"
  // again so the animator cannot settle. Once the next page is active it leaves the animator
  // alone.
  auto stuck = [animator] {
    if (UIManager::ActivePageName() == "LeaderboardPage") return true;
    animator->SetBool("entering", true);
    return false;
  };
  // After 60 frames, one second, the leave must still be waiting. The expected result is that the
  // condition does not hold.
  EXPECT_FALSE(Frames(stuck, 60));
  EXPECT_EQ(UIManager::ActivePageName(), "EmotesPage");
  EXPECT_FALSE(UIRoot::InputsEnabled()) << "the leave waits under its guard";
  // The animator is still held back here, so only the deadline can let the page go, within 600
  // more frames.
  ASSERT_TRUE(Frames(stuck, 600));
  // The inputs locked for the leave must come back after the page has changed, or the player would
  // be stuck on the new page.
  EXPECT_TRUE(RunUntil([] { return UIRoot::InputsEnabled(); }, 60));
}

// The first visit opens on the victory tab; a later visit opens on the tab last used, its toggle on.
TEST_F(EmotesJourneyTest, ALaterVisitOpensOnTheTabLastUsed) {
  ServeSession("35001,35000");
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(Frames([] { return SessionOpen(); }, 6000));
  EmoteSystem& emotes = EmoteSystem::Instance();
  ASSERT_TRUE(Frames([&] { return emotes.GetEmote(35001) != nullptr; }, 600));
  // Opens the page as a fresh visit and returns it. The wait is an EXPECT because gtest's ASSERT
  // macros return nothing and cannot be used in a function with a return value.
  const auto visit = [this] {
    UIManager::GoToPage("EmotesPage");
    EXPECT_TRUE(Frames([] { return UIManager::ActivePageName() == "EmotesPage"; }, 600));
    RunSeconds(0.3);
    return UIRoot::Instance()->EmotesPage->GetComponent<UIEmotesPage>();
  };
  // True only when every listed emote is known and of the given type. An empty list gives false,
  // so a page that lists nothing does not pass.
  const auto listsOnly = [&emotes](const UIEmotesPage& page, EmoteType type) {
    for (int32_t id : page.scrollerEntries())
      if (emotes.GetEmote(id) == nullptr || emotes.GetEmote(id)->ConfigData->type != type) return false;
    return !page.scrollerEntries().empty();
  };
  UIEmotesPage* page = visit();
  ASSERT_TRUE(page != nullptr && page->victoryToggle && page->matchMakingToggle);
  EXPECT_TRUE(page->victoryToggle->isOn());
  EXPECT_FALSE(page->matchMakingToggle->isOn());
  EXPECT_TRUE(listsOnly(*page, EmoteType::Victory));
  page->Signal_OnMatchMakingClick();
  EXPECT_TRUE(page->matchMakingToggle->isOn());
  EXPECT_FALSE(page->victoryToggle->isOn());
  page->Signal_OnBackRelease();
  ASSERT_TRUE(Frames([] { return UIManager::ActivePageName() == "HubPage"; }, 600));
  RunSeconds(0.5);

  page = visit();
  ASSERT_NE(page, nullptr);
  // The tab chosen before leaving must still be chosen, and the toggles and the list must agree
  // with it.
  EXPECT_EQ(page->selectedEmoteType, EmoteType::MatchMaking);
  EXPECT_TRUE(page->matchMakingToggle->isOn());
  EXPECT_FALSE(page->victoryToggle->isOn());
  EXPECT_TRUE(listsOnly(*page, EmoteType::MatchMaking));
}

// A pause puts the stage back at rest: the emote stops, its title goes, the camera is home.
TEST_F(EmotesJourneyTest, APauseStopsThePlayingEmoteAndPutsTheStageBackAtRest) {
  UIEmotesPage* page = OnTheEmotesPageWithAWave(true);
  ASSERT_NE(page, nullptr);
  engine::Transform* camera = UI3DManager::Get()->ui3dCameraGO->transform();
  const engine::Vector3 restingAt = camera->position();
  // The first round checks the stage while the client is still paused, the second after it has
  // resumed, so resuming must not start the emote again.
  for (bool resumeFirst : {false, true}) {
    page->OnEmoteClick(36200);
    RunSeconds(0.5);
    ASSERT_TRUE(page->Playing());
    ASSERT_TRUE(page->titleRibbon->activeSelf());
    engine().ApplicationPause(true);
    if (resumeFirst) engine().ApplicationPause(false);
    // No frame runs between the pause and these checks, so the page must have cleaned up within
    // the pause call itself.
    EXPECT_FALSE(page->Playing()) << resumeFirst;
    EXPECT_FALSE(page->currentlySelectedEmote) << resumeFirst;
    EXPECT_FALSE(page->titleRibbon->activeSelf()) << resumeFirst;
    // The playing wave had moved the camera by (0.5, 0, -1), about 1.12 away, so a camera that was
    // not put back is far outside this limit.
    EXPECT_LT((camera->position() - restingAt).magnitude(), 1e-4f) << resumeFirst;
    // The first round leaves the client paused for its checks, so it is resumed here and both
    // rounds go on with a running client.
    if (!resumeFirst) engine().ApplicationPause(false);
    RunSeconds(0.1);
    EXPECT_EQ(UIManager::ActivePageName(), "EmotesPage");
  }
}

// The page's cells head each emote with its name in its rarity's colours; one
// the player may not use yet reads as locked.
TEST_F(EmotesJourneyTest, ThePagesCellsHeadEachEmoteWithItsNameInItsRaritysColours) {
  ServeSession("35001,35000");
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(Frames([] { return SessionOpen(); }, 6000));
  EmoteSystem& emotes = EmoteSystem::Instance();
  ASSERT_TRUE(Frames([&] { return emotes.GetEmote(35000) != nullptr; }, 600));
  // A second rarity for comparison. The emote is marked as found in bags and the player has not
  // been given it, which makes its cell read as locked.
  emotes.AddEmote({.id = 36300, .tag = "spin", .nameId = "emote_name_36300", .type = EmoteType::Victory, .foundInBags = true,
                   .rarity = CustomizationItemRarity::vip},
                  std::make_shared<EmoteScriptableVictory>());
  // The page opens on the victory emotes.
  UIManager::GoToPage("EmotesPage");
  ASSERT_TRUE(Frames([] { return UIManager::ActivePageName() == "EmotesPage"; }, 600));
  RunSeconds(0.2);
  std::map<int32_t, UICustomizeEmoteItem*> cells;
  // Cells that show no emote are passed over, and the others are looked up by the id they show.
  for (auto* cell : UIRoot::Instance()->EmotesPage->GetComponentsInChildren<UICustomizeEmoteItem>())
    if (cell->Shown()) cells[cell->Shown()->id] = cell;
  ASSERT_TRUE(cells.count(35000) && cells.count(36300)) << cells.size();

  struct Case {
    int32_t id;
    CustomizationItemRarity rarity;
    std::string name;
  };
  // The locked emote shows the general locked text in place of its own name, yet keeps the colours
  // of its rarity.
  for (const Case& c : {Case{35000, CustomizationItemRarity::common, LocalizationManager::Localized("emote_name_35000")},
                        Case{36300, CustomizationItemRarity::vip, LocalizationManager::Localized("menu_locked")}}) {
    UICustomizeEmoteItem* cell = cells[c.id];
    ASSERT_TRUE(cell->emoteHeader) << c.id;
    const UIEmoteHeader& header = *cell->emoteHeader;
    ASSERT_TRUE(header.tfName && header.topGradient && header.topImage && header.topDivider && header.nameOutline);
    // The expected colours come from the cell's own sets, so the template's colours can change
    // without touching this test. A rarity without a set fails.
    const auto set = std::find_if(cell->colorSets.begin(), cell->colorSets.end(),
                                  [&](const UIEmoteItem::ColorSet& s) { return s.forRarity == c.rarity; });
    ASSERT_NE(set, cell->colorSets.end()) << c.id;
    EXPECT_EQ(header.tfName->text(), c.name) << c.id;
    EXPECT_EQ(header.tfName->color(), set->nameColor) << c.id;
    EXPECT_EQ(header.nameOutline->effectColor, set->nameOutlineColor) << c.id;
    EXPECT_EQ(header.topGradient->color(), set->topGradientColor) << c.id;
    EXPECT_EQ(header.topImage->color(), set->topColor) << c.id;
    EXPECT_EQ(header.topDivider->color(), set->topDividerColor) << c.id;
  }
  // If both rarities had the same colours, the checks above would pass without proving that rarity
  // matters.
  EXPECT_NE(cells[35000]->emoteHeader->topImage->color(), cells[36300]->emoteHeader->topImage->color());
}

// The page's snap component finds the emote list and lines it up through it.
TEST_F(EmotesJourneyTest, ThePagesSnapComponentDrivesTheEmoteList) {
  ServeSession("35001,35000");
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(Frames([] { return SessionOpen(); }, 6000));
  UIManager::GoToPage("EmotesPage");
  ASSERT_TRUE(Frames([] { return UIManager::ActivePageName() == "EmotesPage"; }, 600));
  RunSeconds(0.2);
  EmotesListAdapter* list = UIRoot::Instance()->EmotesPage->GetComponentInChildren<EmotesListAdapter>();
  ASSERT_NE(list, nullptr);
  auto* snap = list->gameObject()->GetComponent<ListViewSnap>();
  ASSERT_NE(snap, nullptr) << "the page's template puts the snap beside its list";
  IListSnap* driven = snap->adapterRef();
  // The cast gives the address of the list's interface part, which may differ from that of the
  // list itself, so the two pointers are compared as the same type.
  ASSERT_EQ(driven, static_cast<IListSnap*>(list));
  EXPECT_EQ(driven->IGetItemsCount(), static_cast<int32_t>(list->Data().size()));
  // Index 0 is asked for next, so the list must have at least one item.
  ASSERT_GT(driven->IGetItemsCount(), 0);
  EXPECT_EQ(driven->IGetVisibleItemViewsHolder(0), list->GetItemViewsHolder(0));
  EXPECT_FALSE(driven->IGetIsDragging());
}

// The campaigns hear of a visit to the page: once on the way in, once on the way back out.
TEST_F(EmotesJourneyTest, ThePageTellsTheCampaignsOfItsVisitOnceEachWay) {
  using Quillon::PromoSystem::PromoEventDispatcher;
  ServeSession("35001,35000");
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(Frames([] { return SessionOpen(); }, 6000));
  const auto count = [](const char* name) {
    const std::vector<std::string> queued = PromoEventDispatcher::QueuedEvents();
    return std::count(queued.begin(), queued.end(), name);
  };
  // Nothing was told before the visit, so the exact counts below belong to this visit alone.
  EXPECT_EQ(count("ENTER_EMOTES"), 0);
  UIManager::GoToPage("EmotesPage");
  ASSERT_TRUE(Frames([] { return UIManager::ActivePageName() == "EmotesPage"; }, 600));
  EXPECT_EQ(count("ENTER_EMOTES"), 1) << ::testing::PrintToString(PromoEventDispatcher::QueuedEvents());
  EXPECT_EQ(count("LEAVE_EMOTES"), 0);
  auto* page = UIRoot::Instance()->EmotesPage->GetComponent<UIEmotesPage>();
  ASSERT_NE(page, nullptr);
  RunSeconds(0.5);
  // Both taps come in the same frame, so the second finds the leave already under way.
  page->Signal_OnBackRelease();
  page->Signal_OnBackRelease();
  ASSERT_TRUE(Frames([] { return UIManager::ActivePageName() == "HubPage"; }, 600));
  EXPECT_EQ(count("LEAVE_EMOTES"), 1) << "a second tap while leaving tells nothing more";
  EXPECT_EQ(count("ENTER_EMOTES"), 1);
}

}  // namespace

namespace emote_bundles_journey {

using freekick::testing::BundlePacker;
using freekick::testing::BundleSpec;
using freekick::testing::ClientFixture;
using protocol::req;

// An emote sheet with the two built-in ids and a third, 36000, which is the only one that names a
// bundle package. The tests of this namespace load that package.
ConfigurationArchive DanceSheet() {
  ConfigurationArchive archive;
  const ConfigValue value = QRT::JSON::Json::Deserialize(
      R"({"emotesList": [{"id": {"_value": 35000}, "type": {"_value": "Victory"}, "rarity": {"_value": "common"}},)"
      R"({"id": {"_value": 35001}, "type": {"_value": "MatchMaking"}, "rarity": {"_value": "common"}},)"
      R"({"id": {"_value": 36000}, "type": {"_value": "MatchMaking"}, "rarity": {"_value": "premium"},)"
      R"("tag": {"_value": "dance"}, "bundlePackage": {"_value": "emotes_dance_7"}}]})");
  // The sheet is filled only when the text parsed to an object; otherwise the archive is returned
  // as it was created.
  if (value.IsObject()) archive.latestConfiguration = *value.AsObject();
  return archive;
}

// Puts one emote package on disk before the client starts and gathers the package numbers the
// client reports to the server.
class EmoteBundlesJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    // The packed emote has no clips, as the tests only load it and do not play it.
    const std::string dance =
        R"({"type": "EmoteScriptableMatchmaking", "fields": {"id": "dance", "activeActors": 1, "clipsData": []}})";
    // The bundle's name has to match bundlePackage in DanceSheet, since that text is how the emote
    // refers to its package.
    BundlePacker::PackCategory(ContentRoot() / "gfx-4", "Linux_Emotes",
                               {BundleSpec{"emotes_dance_7", {{"dance.json", dance}}, {}, {}}});
    ReturningGuest("u-emote-bundles", "emote-bundles-token", 5);
  }
  // Joins the numbers of all status reports in the order received and keeps repeats, so a package
  // reported on two runs appears twice.
  std::vector<int32_t> Reported() const {
    std::vector<int32_t> ids;
    for (const req& r : peer_->Received())
      if (r.type() == req::BundlesStatus)
        ids.insert(ids.end(), r.bundles_status_data().downloaded().begin(), r.bundles_status_data().downloaded().end());
    return ids;
  }
};

// The emote packages join the bundle report: a package downloaded for an emote
// reaches the server by its number.
TEST_F(EmoteBundlesJourneyTest, ADownloadedEmotePackageIsReportedToTheServer) {
  ASSERT_TRUE(StartClient());
  // The test's sheet is handed over only after the client's own configuration has been parsed, so
  // the two do not overlap.
  ASSERT_TRUE(RunUntil([] { return SessionOpen() && ParsedConfiguration() != nullptr; }));
  EmotesDownloadManager* downloads = EmotesDownloadManager::Get();
  ASSERT_NE(downloads, nullptr) << "the preloader scene holds the emotes' bundle manager";
  const auto& subscribers = BundleIdsServerSyncher::Subscribers();
  EXPECT_NE(std::find(subscribers.begin(), subscribers.end(), downloads), subscribers.end());
  EXPECT_TRUE(Reported().empty()) << "nothing cached yet";

  EmoteSystem& emotes = EmoteSystem::Instance();
  emotes.ParseEmotesFrom(DanceSheet(), 5);
  // The bundle is asked for on every pass without a callback, and IsEmoteBundleLoaded tells when
  // it has arrived.
  ASSERT_TRUE(RunUntil([&] {
    emotes.GetEmoteAssetBundle(36000, nullptr);
    return emotes.IsEmoteBundleLoaded(36000);
  }));
  ASSERT_TRUE(RunUntil([&] { return !Reported().empty(); }, 1200)) << "reported within the syncher's gap";
  // The report carries the 7 at the end of emotes_dance_7, not the emote's id 36000, and carries
  // it once.
  EXPECT_EQ(Reported(), (std::vector<int32_t>{7}));

}

// A package kept in the cache from an earlier run is reported again on the
// next start, though nothing new is downloaded then.
TEST_F(EmoteBundlesJourneyTest, AnEmotePackageCachedOnAnEarlierRunIsReportedOnTheNextStart) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen() && ParsedConfiguration() != nullptr; }));
  EmoteSystem::Instance().ParseEmotesFrom(DanceSheet(), 5);
  ASSERT_TRUE(RunUntil([&] {
    EmoteSystem::Instance().GetEmoteAssetBundle(36000, nullptr);
    return EmoteSystem::Instance().IsEmoteBundleLoaded(36000);
  }));
  ASSERT_TRUE(RunUntil([&] { return !Reported().empty(); }, 1200));
  // The reports of the first run stay in the peer's list after the restart, so their number marks
  // where the second run begins.
  const size_t firstRun = Reported().size();

  ASSERT_TRUE(RestartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen() && ParsedConfiguration() != nullptr; }));
  // The restarted client has to be given the sheet again, as emote 36000 comes from this test.
  EmoteSystem::Instance().ParseEmotesFrom(DanceSheet(), 5);
  ASSERT_TRUE(RunUntil([&] { return Reported().size() > firstRun; }, 1200)) << "the cached package is reported";
  const std::vector<int32_t> all = Reported();
  // Cuts off the first run: with {7, 7} in all and a first run of 1, what is left is {7}.
  EXPECT_EQ(std::vector<int32_t>(all.begin() + static_cast<std::ptrdiff_t>(firstRun), all.end()),
            (std::vector<int32_t>{7}));
  // The second run never asks for the bundle, so its report cannot have come from loading it.
  EXPECT_FALSE(EmoteSystem::Instance().IsEmoteBundleLoaded(36000)) << "reported from the cache, not loaded";
}

}  // namespace emote_bundles_journey


// The shop switches the page under it off and hides its scene. However it
// goes (popped, as a sign-in's connection panel clears the popups, or by the
// back key, which shows the page again), the page stands as it opened, the
// striker back and no emote left half-played, and it hears the scene's
// tweens again: the next emote's entrance ends with the eyes on the camera.
TEST_F(EmotesJourneyTest, BackFromTheShopThePageShowsItsStrikerAndStillFollowsTheScene) {
  UIEmotesPage* page = OnTheEmotesPageWithAWave(true);
  ASSERT_NE(page, nullptr);
  RunSeconds(1.0);
  UI3DManager* menus = UI3DManager::Get();
  ASSERT_NE(menus, nullptr);
  engine::Transform* anchor = nullptr;
  for (const auto& scene : menus->allScenes)
    if (scene.SceneName == UIEmotesPage::kScene) anchor = scene.CameraPosition.get();
  ASSERT_NE(anchor, nullptr);
  engine::Transform* striker = menus->transform()->Find("Characters/Striker");
  ASSERT_NE(striker, nullptr);
  auto* eyes = striker->GetComponent<EyeHandler>();
  ASSERT_NE(eyes, nullptr);
  // The manager is checked for null first, so the condition can be called on any frame.
  const auto shopShown = [] {
    const UIManager* pages = UIManager::Instance();
    return pages != nullptr && pages->IsPopupInStack("ShopScrollerPage");
  };
  struct Way {
    const char* name;
    std::function<void(UIEmotesPage&)> open;
    std::function<void()> close;
  };
  // The two ways differ at both ends: each opens the shop from a different button, and one takes
  // the popup off directly while the other sends the back key.
  const Way ways[] = {
      {"popped", [](UIEmotesPage& p) { p.Signal_OnShopRelease(); }, [] { ASSERT_TRUE(UIManager::Instance()->PopPopup()); }},
      {"the back key", [](UIEmotesPage& p) { p.Signal_OnGetMoreBagRelease(); },
       [] { engine::Input::InjectKeyPress(engine::KeyCode::Escape); }},
  };
  // The second round starts from the page the first one left, so an incomplete return shows there
  // as well.
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    // An emote must be playing when the shop opens, or there would be nothing half-played to clear
    // away.
    page->OnEmoteClick(36200);
    RunSeconds(0.5);
    ASSERT_TRUE(page->Playing());
    way.open(*page);
    ASSERT_TRUE(Frames(shopShown, 600));
    RunSeconds(0.5);
    ASSERT_FALSE(page->gameObject()->activeSelf()) << "the shop pauses the page under it";
    way.close();
    // The popup can be gone before the page is back, so both are waited for.
    ASSERT_TRUE(Frames([&] { return !shopShown() && page->gameObject()->activeInHierarchy(); }, 600));
    RunSeconds(1.0);
    EXPECT_EQ(UIManager::ActivePageName(), "EmotesPage");
    EXPECT_TRUE(striker->gameObject()->activeInHierarchy()) << "the shop hid the striker";
    EXPECT_FALSE(page->Playing());
    EXPECT_FALSE(page->titleRibbon->activeSelf());
    // The wave had shifted the camera by its offset. It must be back at the scene's anchor, not
    // where the emote left it.
    EXPECT_LT((menus->ui3dCameraGO->transform()->position() - anchor->position()).magnitude(), 1e-4f);

    std::vector<std::string> ended;
    // The handler writes to a local list through a reference, so it must be taken off before this
    // round's scope ends.
    const engine::EventToken token = menus->OnAnimationEnded.Subscribe(
        [&ended](UI3DManagerBase*, const UI3DManagerBase::OnAnimationEndedEventArgs& args) {
          ended.push_back(args.animationName);
        });
    page->OnEmoteClick(36200);
    const bool entered = Frames([&] { return std::find(ended.begin(), ended.end(), "enter") != ended.end(); }, 600);
    // Taken off before the assertion, because a failed ASSERT returns at once and would leave the
    // handler pointing at a list that no longer exists.
    menus->OnAnimationEnded.Unsubscribe(token);
    ASSERT_TRUE(entered) << ::testing::PrintToString(ended);
    // One more frame after the tween's end, so the eyes are read once that frame's updates have
    // run.
    Step(kFrame);
    EXPECT_TRUE(page->Playing());
    // The scene's own look follows its camera; the page turns the eyes to the menu camera once a tween ends.
    EXPECT_FALSE(eyes->IsFollowing()) << "the page no longer hears the scene's tweens";
  }
}
