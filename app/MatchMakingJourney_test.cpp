// The matchmaking and login pages in the shipped client, started through the
// composition root against the loopback game server: a queued match walks the
// matchmaking page to its start, the back key and an opponent who leaves end
// the wait, and a device without network lands on the login page under the
// no-network popup and plays offline from there.

#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/character/CharacterCustomizationHandler.h"
#include "customization/character/EyeHandler.h"
#include "customization/equipment/OpponentCustomizationDataManager.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UICurrencyBar.h"
#include "engine/ui/RectTransform.h"
#include "lobby/UIMainPage.h"
#include "rewards/timedbags/UITimedBagsBar.h"
#include "seasonpass/UISeasonMainButton.h"
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/records/TierData.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "downloads/DynamicImageCacher.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "login/UILoginPage.h"
#include "match_ui/UIMatchMakingPage.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "presentation/stage/EventCustomVisualHandler.h"
#include "presentation/stage/StageGraphicManager.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "protocol/RequiredFields.h"
#include "protocol/lifecycle.pb.h"
#include "testing/BundlePacker.h"
#include "testing/ClientFixture.h"
#include "testing/PersonMatchAnswers.h"
#include "match_ui/UIRewardPage.h"
#include "testing/PageDriver.h"
#include "ui/UIRoot.h"
#include "ui/WaitGuard.h"
#include "ui/panels/UIWaitingPanel.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace {

using freekick::testing::ClientFixture;
using protocol::req;
using Error = UINetworkError::NetworkErrorTypes;
using Quillon::PromoSystem::PromoEventDispatcher;

class MatchMakingJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    peer_->SetAnswerCreateSession(false);
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) { Answer(request, replies); });
  }

  // A guest with coins; the queue pairs at once unless the test holds the
  // opponent back; the field ready starts the match.
  void Answer(const req& request, std::vector<req>& replies) {
    req reply;
    if (signInElsewhere_.exchange(false)) {
      reply.set_type(req::Disconnect);
      reply.mutable_disconnect_data()->set_reason(protocol::disconnect::LoginElsewhere);
      reply.mutable_disconnect_data()->set_should_retry_sensible(false);
      replies.push_back(reply);
      return;
    }
    if (match_.Answer(request, replies)) return;
    switch (request.type()) {
      case req::CreateSession:
        reply.set_type(req::SessionState);
        reply.mutable_session_state_data()->set_authentication_token("matchmaking-journey-token");
        reply.mutable_session_state_data()->set_user_coins(5000);
        reply.mutable_session_state_data()->set_user_id("journey-player");
        replies.push_back(reply);
        return;
      default:
        return;
    }
  }

  // Signed in, off-game, with the configuration parsed.
  void SignIn() {
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] {
      const ServerConnection* c = ServerConnection::Instance();
      return c != nullptr && c->SessionStateArrived() && c->CurrentState() == ClientState::Offgame &&
             ParsedConfiguration() != nullptr && GameManager::Instance() != nullptr;
    }));
  }

  // The first duel tier, queued for as its play button does.
  std::shared_ptr<Rerora::TierData> Queue() {
    std::shared_ptr<Rerora::TierData> tier;
    for (const auto& [id, candidate] : ParsedConfiguration()->tiersData) {
      if (candidate && candidate->gameplayType == GameManager::GameplayTypes::Penaltykick && !candidate->isComingSoon) {
        tier = candidate;
        break;
      }
    }
    EXPECT_NE(tier, nullptr);
    if (!tier) return nullptr;
    GameManager* game = GameManager::Instance();
    game->CurrentTierId = tier->id;
    game->StartGameplay(*tier, tier->id);
    EXPECT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MatchMakingPage"; }));
    return tier;
  }

  size_t Sent(req::type_enum type) const { return peer_->CountOf(type); }

  freekick::testing::PersonMatchAnswers match_{"journey-match", 77};
  // The next request is answered with a sign-in elsewhere.
  std::atomic<bool> signInElsewhere_{false};
};

TEST_F(MatchMakingJourneyTest, AQueuedMatchWalksThePageToOneFieldReadyAndTheInMatchPage) {
  SignIn();
  const uint64_t coins = PlayerData::Instance()->userData.softCurrency;
  const std::shared_ptr<Rerora::TierData> tier = Queue();
  ASSERT_NE(tier, nullptr);
  UIMatchMakingPage* page = UIMatchMakingPage::Instance();
  ASSERT_NE(page, nullptr);

  // The shared bar sits on the page with the coins on entry and no way to the shop.
  const UICurrencyBar* bar = CurrencyBarManager::Instance() != nullptr ? CurrencyBarManager::Instance()->CurrencyBar() : nullptr;
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->transform()->parent(), page->currencyBarPlaceholder->transform());
  EXPECT_TRUE(bar->gameObject()->activeInHierarchy());
  EXPECT_EQ(bar->tfSoftCurrency->text(), UICurrencyBar::FormatSoft(coins, false));
  EXPECT_FALSE(bar->btSoftCurrencyPlus->activeSelf());
  EXPECT_FALSE(bar->btHardCurrencyPlus->activeSelf());

  // The opponent is named; the reveal, the fee and the emote wait come before the report.
  ASSERT_TRUE(RunUntil([page] { return page->opponentDataReceivedTime > 0 || UIMatchMakingPage::matchedOpponent; }));
  EXPECT_FALSE(page->BackButtonShown());
  EXPECT_EQ(Sent(req::FieldReady), 0u);
  ASSERT_TRUE(RunUntil([page] { return UIMatchMakingPage::matchedOpponent; }));
  EXPECT_EQ(page->feeStart, tier->entryFee != 0);
  EXPECT_EQ(Sent(req::FieldReady), 0u);
  // The fee is spent at the pairing, yet the bar only loses it as the coins fly.
  ASSERT_NE(tier->entryFee, 0) << "the first duel tier is packaged with a fee";
  EXPECT_EQ(bar->tfSoftCurrency->text(), UICurrencyBar::FormatSoft(coins, false));
  ASSERT_TRUE(RunUntil([page] { return page->coinsAnimStartTime > 0; }, 600));
  ASSERT_TRUE(RunUntil([page] { return page->startMatchTimer > 0; }, 600));
  EXPECT_EQ(bar->tfSoftCurrency->text(), UICurrencyBar::FormatSoft(coins - static_cast<uint64_t>(tier->entryFee), false));

  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "IngamePage"; }, 6000));
  EXPECT_EQ(Sent(req::FieldReady), 1u);
  for (const WaitGuard::Info& held : WaitGuard::Active())
    EXPECT_EQ(held.reason.find("matchmaking"), std::string::npos) << "the start ends the wait for it: " << held.reason;
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, coins - static_cast<uint64_t>(tier->entryFee));
  RunSeconds(5.0);
  EXPECT_EQ(Sent(req::FieldReady), 1u);
}

// A running stadium event plays the match in its own stadium: the page loads
// that one, not the tier's.
TEST_F(MatchMakingJourneyTest, AStadiumEventsStageIsTheOneTheMatchIsLoadedIn) {
  SignIn();
  StageGraphicManager* stages = StageGraphicManager::Instance();
  EventCustomVisualHandler* visuals = EventCustomVisualHandler::Get();
  ASSERT_NE(stages, nullptr);
  ASSERT_NE(visuals, nullptr);
  ASSERT_TRUE(stages->allStageConfigurations.has_value());
  // The night stadium stands in for the packaged stage, with the same scene.
  StageGraphicManager::StageMap map = *stages->allStageConfigurations;
  auto night = std::make_shared<StageConfiguration>(*map.at("Stage_02"));
  night->StageName = "Stage_Night";
  night->PossibleOverridesJson.clear();
  night->PossibleOverrides.reset();
  map["Stage_Night"] = night;
  auto day = std::make_shared<StageConfiguration>(*map.at("Stage_02"));
  day->PossibleOverridesJson = R"({"night_match": "Stage_Night"})";
  map["Stage_02"] = day;
  for (auto& [name, stage] : map) stage->InterpretPossibleOverrides(map);
  stages->OnConfigDataParsed(map);
  EventCustomVisualInfoMap infos;
  infos["Stage_Night"].StageName = "Stage_Night";
  infos["Stage_Night"].SceneBundleName = "Stage_02";
  visuals->OnConfigDataParsed(infos, std::nullopt);
  visuals->Initialize("night_match", 0, std::numeric_limits<int32_t>::max());
  visuals->flag = true;
  UIMatchMakingPage::StageToLoad = "Stage_02";

  ASSERT_NE(Queue(), nullptr);
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "IngamePage"; }, 6000));
  ASSERT_NE(stages->CurrentLoadedStage(), nullptr);
  EXPECT_EQ(stages->CurrentLoadedStage()->StageName, "Stage_Night");
}

// An opponent revealed before his items have loaded (his shirt's bundle never
// comes) still has the eyes set for what his striker and keeper wear.
TEST_F(MatchMakingJourneyTest, AnOpponentRevealedBeforeHisItemsLoadedHasTheEyesOfWhatHeWears) {
  match_.opponentSelectedSlots = "1,2,3";
  match_.opponentLooks = {{2, "102,200"}, {3, "300,200"}};
  // The packaged item bundles are served; the gold shirt's is not among them.
  engine::Application::SetTotalAllocatedMemory(int64_t{60} * 1024 * 1024);
  using freekick::testing::BundlePacker;
  BundlePacker::PackCategory(ContentRoot() / "gfx-4", "Linux",
                             BundlePacker::SpecsOfFolders(BundlePacker::PackagedCategoryRoot("Linux")));
  SignIn();
  rerora::OpponentCustomizationDataManager* opponent = rerora::OpponentCustomizationDataManager::Get();
  ASSERT_NE(opponent, nullptr);
  ASSERT_TRUE(opponent->MyCharacters);
  // The striker's eyes sit one way with the basic boots on, the keeper's with his gloves.
  struct Body {
    CharacterCustomizationHandler* handler;
    EyeHandler* eyes;
    std::shared_ptr<int32_t> finalized;
  };
  std::vector<Body> bodies;
  for (const auto& [slot, fits] : {std::pair{2, 200}, std::pair{3, 300}}) {
    CharacterCustomizationHandler* handler = opponent->MyCharacters->GetCustomizationHandlerForSlot(slot);
    ASSERT_NE(handler, nullptr) << slot;
    EyeHandler* eyes = handler->GetComponentInChildren<EyeHandler>(true);
    ASSERT_NE(eyes, nullptr) << slot;
    EyeData data;
    data.usableWithItem = fits;
    eyes->eyeData = {data};
    bodies.push_back({handler, eyes, std::make_shared<int32_t>(0)});
  }
  for (const Body& body : bodies)
    body.handler->OnSessionFinalized.Subscribe([count = body.finalized](CharacterCustomizationHandler*) { ++*count; });

  ASSERT_NE(Queue(), nullptr);
  ASSERT_TRUE(RunUntil([] { return UIMatchMakingPage::matchedOpponent; }, 2000));
  // The striker is still waiting for his shirt: no finished dressing set his eyes.
  EXPECT_FALSE(opponent->AreAllEquippedItemsLoaded(true));
  EXPECT_EQ(*bodies[0].finalized, 0);
  for (const Body& body : bodies) {
    ASSERT_TRUE(body.eyes->currentEyeData.has_value()) << body.handler->gameObject()->name();
    EXPECT_EQ(body.eyes->currentEyeData->usableWithItem, body.eyes->eyeData.front().usableWithItem);
  }
}

// The pairing and the start reach the promotions: first the pairing's own
// event, then the start's with the tier being played.
TEST_F(MatchMakingJourneyTest, ThePairingAndTheStartReachThePromotionsWithTheTier) {
  SignIn();
  const std::shared_ptr<Rerora::TierData> tier = Queue();
  ASSERT_NE(tier, nullptr);
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "IngamePage"; }, 6000));
  const std::vector<std::string> queued = PromoEventDispatcher::QueuedEvents();
  const auto pairing = std::find(queued.begin(), queued.end(), "MATCH_STARTING");
  ASSERT_NE(pairing, queued.end()) << ::testing::PrintToString(queued);
  const std::string id = std::to_string(tier->id);
  const std::vector<std::string> start = {"MATCH_STARTED", "MATCH_STARTED_" + id, "AD_MATCH_STARTED",
                                          "AD_MATCH_STARTED_" + id};
  EXPECT_NE(std::search(pairing, queued.end(), start.begin(), start.end()), queued.end())
      << ::testing::PrintToString(queued);
  EXPECT_EQ(std::count(queued.begin(), queued.end(), "MATCH_STARTING"), 1);
  EXPECT_EQ(std::count(queued.begin(), queued.end(), "MATCH_STARTED"), 1);
}

// The cards in the shipped client: the guest's picture and the opponent's
// (its own address fails on the loopback server, so the default picture from
// the content host stands in), and the tier's logo once the image cache has it.
TEST_F(MatchMakingJourneyTest, TheCardsShowThePicturesAndTheTiersLogoFromTheImageCache) {
  std::filesystem::create_directories(ContentRoot() / "gfx");
  const std::vector<uint8_t> png = engine::Texture2D(24, 24).EncodeToPNG();
  std::ofstream(ContentRoot() / "gfx" / "Match_Screen_Default_Image.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  match_.holdOpponent = true;
  SignIn();
  const std::shared_ptr<Rerora::TierData> tier = Queue();
  ASSERT_NE(tier, nullptr);
  UIMatchMakingPage* page = UIMatchMakingPage::Instance();
  ASSERT_NE(page, nullptr);
  const auto fromContentHost = [](const engine::Ref<engine::ui::Image>& image) {
    const engine::ui::Image* i = image.get();
    return i != nullptr && i->sprite() && i->sprite()->texture() && i->sprite()->texture()->width() == 24;
  };
  ASSERT_TRUE(RunUntil([&] { return PlayerData::Instance()->avatarReceived; }));
  EXPECT_TRUE(fromContentHost(page->avatarImage));

  // No logo in the image cache yet: the tier card waits and is tried again.
  RunSeconds(0.5);
  EXPECT_FALSE(page->imagesReady);
  ASSERT_TRUE(tier->logoImage.has_value());
  DynamicImageCacher* images = DynamicImageCacher::Get();
  ASSERT_NE(images, nullptr);
  auto logo = engine::Sprite::Create(std::make_shared<engine::Texture2D>(3, 3), engine::Rect{0, 0, 3, 3});
  images->allSprites.push_back({*tier->logoImage, logo});
  ASSERT_TRUE(RunUntil([page] { return page->imagesReady; }, 60));
  EXPECT_EQ(page->tierImageName->sprite(), logo);
  EXPECT_TRUE(page->tierImageName->gameObject()->activeSelf());

  // The opponent is named: its picture is asked for, and the reveal waits for it.
  EXPECT_FALSE(fromContentHost(page->avatarImageOpponent));
  match_.holdOpponent = false;
  req starting;
  starting.set_type(req::GameStarting);
  protocol::game_starting* s = starting.mutable_game_starting_data();
  s->set_match_id("cards-match");
  s->set_opponent_id("rival-id");
  s->set_opponent_display_name("Rival_42");
  s->set_opponent_level(4);
  s->mutable_game_metadata()->set_tier_id(tier->id);
  s->mutable_opponent_customization();
  s->mutable_opponent_back_writing();
  protocol::RequiredFields::FillDefaults(*s);
  ASSERT_TRUE(peer_->Push(peer_->Connections(), starting));
  ASSERT_TRUE(RunUntil([page] { return page->tfOpponentName->text() == "Rival"; }));
  ASSERT_TRUE(RunUntil([&] { return fromContentHost(page->avatarImageOpponent); }));
  ASSERT_TRUE(RunUntil([] { return UIMatchMakingPage::matchedOpponent; }));
}

TEST_F(MatchMakingJourneyTest, TheBackKeyLeavesTheQueueForTheTiersPage) {
  match_.holdOpponent = true;
  SignIn();
  ASSERT_NE(Queue(), nullptr);
  UIMatchMakingPage* page = UIMatchMakingPage::Instance();
  ASSERT_TRUE(page->BackButtonShown());

  PageDriver driver(harness());
  ASSERT_NE(page->tierPanelRoot.get(), nullptr);
  EXPECT_TRUE(page->tierPanelRoot->activeSelf());
  driver.PressBack();
  EXPECT_FALSE(page->BackButtonShown());
  ASSERT_TRUE(RunUntil([this] { return Sent(req::LeaveGameQueue) >= 1; }));
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "TiersPage"; }));
  // Neither tier panel is left up for the next showing.
  EXPECT_FALSE(page->tierPanelRoot->activeSelf());
  if (page->tierPanelForEventsRoot) { EXPECT_FALSE(page->tierPanelForEventsRoot->activeSelf()); }
  EXPECT_EQ(ServerConnection::Instance()->CurrentState(), ClientState::Offgame);
  // Only the press's own request: the page change leaves the queue for the interface only.
  RunSeconds(1.0);
  EXPECT_EQ(Sent(req::LeaveGameQueue), 1u);
}

// Queueing for a stadium whose event asks for an item dresses striker and
// keeper for it; leaving the queue takes the item off both again.
TEST_F(MatchMakingJourneyTest, AnEventStadiumsItemGoesOnWhileQueuedAndComesOffWhenTheQueueIsLeft) {
  match_.holdOpponent = true;
  SignIn();
  EventCustomVisualHandler* visuals = EventCustomVisualHandler::Get();
  ASSERT_NE(visuals, nullptr);
  std::vector<std::string> dressed;
  std::vector<std::string> undressed;
  EventCustomVisualHandler::Hooks& h = EventCustomVisualHandler::hooks();
  auto bestFit = h.playerBestFitSlot;
  h.playerBestFitSlot = [bestFit, &dressed](EventCustomVisualHandler::Character character) {
    dressed.push_back(character == EventCustomVisualHandler::Character::Striker ? "striker" : "keeper");
    return bestFit ? bestFit(character) : -1;
  };
  auto unequip = h.playerBestFitUnequip;
  h.playerBestFitUnequip = [unequip, &undressed](int32_t item, EventCustomVisualHandler::Character character) {
    undressed.push_back(std::to_string(item) +
                        (character == EventCustomVisualHandler::Character::Striker ? " striker" : " keeper"));
    if (unequip) unequip(item, character);
  };
  // Every duel stadium asks for item 4242 during the event.
  EventCustomVisualInfoMap infos;
  for (const auto& [id, tier] : ParsedConfiguration()->tiersData) {
    if (!tier || tier->gameplayType != GameManager::GameplayTypes::Penaltykick) continue;
    infos[tier->stageName].RequiredItems = std::vector<int32_t>{4242};
    UIMatchMakingPage::StageToLoad = tier->stageName;
  }
  visuals->OnConfigDataParsed(infos, std::nullopt);
  const std::shared_ptr<Rerora::TierData> tier = Queue();
  ASSERT_NE(tier, nullptr);
  EXPECT_EQ(dressed, (std::vector<std::string>{"striker", "keeper"}));
  EXPECT_TRUE(undressed.empty());

  PageDriver driver(harness());
  driver.PressBack();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "TiersPage"; }));
  EXPECT_EQ(undressed, (std::vector<std::string>{"4242 striker", "4242 keeper"}));
  h.playerBestFitSlot = bestFit;
  h.playerBestFitUnequip = unequip;
}

// The connection's end-of-game handler reaches the page while it shows; the
// notice's continue leaves the queue for the reward page.
// The server keeps the connection alive but never starts the match: the page,
// which has no way back once the field is reported ready, ends the wait by
// its deadline with an error and leaves the queue.
TEST_F(MatchMakingJourneyTest, AStartThatNeverComesAfterTheFieldReadyLeavesTheQueueByItsDeadline) {
  match_.holdStart = true;
  SignIn();
  ASSERT_NE(Queue(), nullptr);
  UIMatchMakingPage* page = UIMatchMakingPage::Instance();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(RunUntil([this] { return Sent(req::FieldReady) == 1; }, 6000));
  EXPECT_EQ(UIManager::ActivePageName(), "MatchMakingPage");
  EXPECT_FALSE(page->BackButtonShown());
  EXPECT_FALSE(UIRoot::InputsEnabled()) << "the wait for the start holds the inputs";
  EXPECT_EQ(Sent(req::QuitGame), 0u);

  RunSeconds(WaitGuard::kDefaultDeadline + 1.0);
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
  EXPECT_TRUE(UIRoot::Instance()->feedbackNegativeMessageGo->activeSelf());
  EXPECT_TRUE(RunUntil([this] { return Sent(req::QuitGame) == 1 && Sent(req::LeaveGameQueue) == 1; }));
  EXPECT_EQ(ServerConnection::Instance()->CurrentState(), ClientState::Offgame);
  UIRoot::RemoveFeedbackNegativeMessage();
  EXPECT_TRUE(RunUntil([] { return UIRoot::InputsEnabled(); }));
}

TEST_F(MatchMakingJourneyTest, AnOpponentWhoLeavesFirstEndsOnTheRewardPage) {
  match_.holdOpponent = true;
  SignIn();
  ASSERT_NE(Queue(), nullptr);
  ASSERT_EQ(UIManager::ActivePageName(), "MatchMakingPage");
  protocol::game_ended ended;
  ended.set_type(protocol::game_ended::Normal);
  protocol::RequiredFields::FillDefaults(ended);
  ServerConnection::Instance()->GameEndedReceived(ended);
  EXPECT_TRUE(UIMatchMakingPage::MatchingAborted);

  PageDriver driver(harness());
  ASSERT_TRUE(driver.StepUntilShown("ContinueButton")) << driver.lastError();
  ASSERT_TRUE(driver.Tap("ContinueButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "RewardPage"; }));
  ASSERT_TRUE(RunUntil([this] { return Sent(req::LeaveGameQueue) >= 1; }));
  EXPECT_EQ(Sent(req::FieldReady), 0u);
  EXPECT_FALSE(UIRoot::AvoidChallenges());
}

// After a won match, the next opponent leaves once the field is reported
// ready: the notice stays the way out past the start's deadline, and the
// reward page it leads to shows no win of the last match.
TEST_F(MatchMakingJourneyTest, AnOpponentWhoLeavesAfterTheFieldReadyLeavesNoWinAndNoWaitBehind) {
  match_.holdStart = true;
  SignIn();
  ServerConnection::Instance()->CurrentEndGameStatus.SetMatchWon(3, 1);
  ASSERT_NE(Queue(), nullptr);
  ASSERT_TRUE(RunUntil([this] { return Sent(req::FieldReady) == 1; }, 6000));
  protocol::game_ended ended;
  ended.set_type(protocol::game_ended::Normal);
  protocol::RequiredFields::FillDefaults(ended);
  ServerConnection::Instance()->GameEndedReceived(ended);
  EXPECT_TRUE(UIRoot::InputsEnabled());

  RunSeconds(WaitGuard::kDefaultDeadline + 1.0);
  EXPECT_EQ(UIManager::ActivePageName(), "MatchMakingPage");
  EXPECT_EQ(Sent(req::QuitGame), 0u);
  PageDriver driver(harness());
  ASSERT_TRUE(driver.StepUntilShown("ContinueButton")) << driver.lastError();
  ASSERT_TRUE(driver.Tap("ContinueButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "RewardPage"; }));
  const UIRewardPage* reward = UIManager::Instance()->ActivePage()->GetComponent<UIRewardPage>();
  ASSERT_NE(reward, nullptr);
  EXPECT_FALSE(reward->won);
  EXPECT_EQ(Sent(req::QuitGame), 0u);
}

// An opponent who disconnects mid-match is told in a popup of its own: a
// wait panel that was up goes, and the popup's continue leads to the results.
TEST_F(MatchMakingJourneyTest, AnOpponentWhoDisconnectsMidMatchIsToldOverNoWaitPanel) {
  SignIn();
  ASSERT_NE(Queue(), nullptr);
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "IngamePage"; }, 6000));
  RunSeconds(1.0);
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  ASSERT_NE(dynamic, nullptr);
  UIWaitingPanel* wait = dynamic->Show<UIWaitingPanel>();
  ASSERT_NE(wait, nullptr);
  wait->Setup("wait", true, 0.0f);
  ASSERT_TRUE(RunUntil([wait] { return wait->IsShown(); }));

  protocol::game_ended ended;
  ended.set_type(protocol::game_ended::OpponentDisconnected);
  protocol::RequiredFields::FillDefaults(ended);
  ServerConnection::Instance()->GameEndedReceived(ended);
  EXPECT_TRUE(ServerConnection::Instance()->OpponentDisconnect);
  EXPECT_FALSE(wait->IsShown());

  PageDriver driver(harness());
  ASSERT_TRUE(driver.StepUntilShown("ContinueButton")) << driver.lastError();
  ASSERT_TRUE(driver.Tap("ContinueButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "RewardPage"; }, 1200));
}

TEST_F(MatchMakingJourneyTest, WithoutNetworkTheLoginPageShowsUnderTheErrorAndOfflinePlayReachesTheMainPage) {
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "LoginPage" && UIRoot::IsNetworkErrorShown(); }));
  EXPECT_EQ(UIRoot::ShownNetworkError(), Error::NO_NETWORK);
  UILoginPage* login = UILoginPage::Instance();
  ASSERT_NE(login, nullptr);
  // Under the popup the page's content stays hidden.
  EXPECT_FLOAT_EQ(login->content.outerPanelCG->alpha(), 0.0f);
  EXPECT_EQ(CreateSessions().size(), 0u);

  PageDriver driver(harness());
  // The panel lays itself out once the outage notice has been asked for.
  ASSERT_TRUE(RunUntil([&driver] { return driver.Find("PracticeOfflineButton") != nullptr; })) << driver.DumpVisible();
  ASSERT_TRUE(driver.Tap("PracticeOfflineButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));
  EXPECT_FALSE(UIRoot::IsNetworkErrorShown());
  ASSERT_NE(PlayerData::Instance(), nullptr);
  EXPECT_TRUE(PlayerData::Instance()->loginData.offlineMode);
  // The catalogue is read for the offline player too: the hub can dress the striker.
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  ASSERT_NE(catalogue, nullptr);
  EXPECT_FALSE(catalogue->GetCustomizationItemsByPackage().empty());
  // Offline the lobby shows its logo, no season, and the coins the player has.
  const UIMainPage* main = UIRoot::Instance()->MainPage->GetComponent<UIMainPage>();
  EXPECT_TRUE(main->LogoGO->activeSelf());
  EXPECT_FALSE(main->seasonPassButtonInstance->rootGo->activeSelf());
  const UICurrencyBar* bar = CurrencyBarManager::Instance()->CurrencyBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->transform()->parent(), main->currencyBarPlaceholder->transform());
  // No way into the shop or the bag slots: they need the server.
  EXPECT_FALSE(bar->btSoftCurrencyPlus->activeSelf());
  EXPECT_FALSE(bar->btHardCurrencyPlus->activeSelf());
  ASSERT_TRUE(main->timedBagsBar);
  EXPECT_FALSE(main->timedBagsBar->gameObject()->activeInHierarchy());
}

// The relogin message covers the login page's next showing only.
TEST_F(MatchMakingJourneyTest, ASignInElsewhereHidesTheLoginPageContentForThatShowing) {
  SignIn();
  signInElsewhere_ = true;
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "LoginPage"; }));
  UILoginPage* login = UILoginPage::Instance();
  ASSERT_NE(login, nullptr);
  EXPECT_FLOAT_EQ(login->content.outerPanelCG->alpha(), 0.0f);
  EXPECT_FALSE(UILoginPage::forceHideAll);

  UIManager::GoToPage("MainPage");
  RunSeconds(0.1);
  UIManager::GoToPage("LoginPage");
  RunSeconds(0.1);
  EXPECT_FLOAT_EQ(login->content.outerPanelCG->alpha(), 1.0f);
  EXPECT_TRUE(login->content.outerPanelCG->interactable());
}

// The relogin notice's continue shows the login page again with its content,
// so the player can sign in again; the ban's likewise once answered.
TEST_F(MatchMakingJourneyTest, TheReloginNoticesContinueShowsTheLoginPageContentAgain) {
  SignIn();
  signInElsewhere_ = true;
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "LoginPage"; }));
  UILoginPage* login = UILoginPage::Instance();
  ASSERT_NE(login, nullptr);
  EXPECT_FLOAT_EQ(login->content.outerPanelCG->alpha(), 0.0f);
  PageDriver driver(harness());
  ASSERT_TRUE(RunUntil([&driver] { return driver.Find("ContinueButton") != nullptr; })) << driver.DumpVisible();
  ASSERT_TRUE(driver.Tap("ContinueButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([login] { return login->content.outerPanelCG->alpha() == 1.0f; })) << driver.DumpVisible();
  EXPECT_TRUE(login->content.outerPanelCG->interactable());
  EXPECT_FALSE(UILoginPage::forceHideAll);
}

// A server disconnect while queued sends the player to the login page; the
// queue's wait for an opponent ends with it, so it does not later pull the
// player off that page with a "no opponents" notice and a queue to leave.
TEST_F(MatchMakingJourneyTest, ADisconnectWhileQueuedEndsTheWaitForAnOpponent) {
  match_.holdOpponent = true;
  SignIn();
  ASSERT_NE(Queue(), nullptr);
  ServerConnection* connection = ServerConnection::Instance();
  ASSERT_TRUE(connection->MatchmakingTimeoutRunning());
  req disconnect;
  disconnect.set_type(req::Disconnect);
  disconnect.mutable_disconnect_data()->set_reason(protocol::disconnect::NetworkError);
  disconnect.mutable_disconnect_data()->set_should_retry_sensible(false);
  ASSERT_TRUE(peer_->Push(peer_->Connections(), disconnect));
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "LoginPage" && UIRoot::IsNetworkErrorShown(); }));
  EXPECT_FALSE(connection->MatchmakingTimeoutRunning());

  RunSeconds(static_cast<double>(ServerConnection::waitingForMatchingTimer) + 2.0);
  EXPECT_EQ(UIManager::ActivePageName(), "LoginPage");
  EXPECT_TRUE(UIRoot::IsNetworkErrorShown());
  EXPECT_EQ(connection->CurrentState(), ClientState::Offline);
}

}  // namespace
