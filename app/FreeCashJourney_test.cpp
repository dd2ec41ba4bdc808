// The free-cash popup through the client's own start-up, with only the
// outside world replaced (the loopback game server and the desktop
// advertising SDK): opened from the user panel, it collects the free-coins
// bonus and plays the ladder's first video, whose reward answer plays the
// cell's collection and pays the prize once.

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ReroraVideoAds.h"
#include "ads/UIFreeCashPopup.h"
#include "ads/ui/InterstitialsUtils.h"
#include "ads/ui/UIFreeCashButton.h"
#include "ads/ui/ProgressiveRewardAdContent.h"
#include "app/CompositionRoot.h"
#include "app/HeadlessPlayer.h"
#include "career/tiers/UITiersPage.h"
#include "controller/GameManager.h"
#include "core/EngineThreadDispatcher.h"
#include "engine/Application.h"
#include "economy/UIShopScrollerPage.h"
#include "economy/shop/UIShopDailyOffersSection.h"
#include "ads/ui/UIShopFreeCoins.h"
#include "ads/ui/UIShopFreeReward.h"
#include "analytics/events/ReroraAnalyticsEvents.h"
#include "config/ConfigurationArchive.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "lobby/FooterBarBalloonRewards.h"
#include "lobby/UIUserPanel.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "promotions/UIPromoSmallBadgeStateManager.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "platform/DesktopAdvertisingSdk.h"
#include "economy/UICoinsFeedback.h"
#include "engine/Screen.h"
#include "engine/input/Input.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "match_ui/UIRewardPage.h"
#include "services/ReroraConsents.h"
#include "services/consents/DesktopGdpr.h"
#include "testing/ClientFixture.h"
#include "testing/FeatureTrafficAnswers.h"
#include "testing/SessionStateSample.h"
#include "testing/SpinAnswers.h"
#include "testing/UserInfoAnswer.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/shell/UIPopup.h"
#include "ui/widgets/UIPlayAnimWithFrequence.h"

namespace free_cash_journey {

using freekick::testing::ClientFixture;
using freekick::testing::FeatureTrafficAnswers;
using protocol::req;
using State = ProgressiveRewardAdContent::State;

constexpr const char* kReady = "adverts: ad center ready, 6 adverts, progressiveReward preloaded";
constexpr const char* kLadderUnit = "desktop-rewarded-progressive";

class FreeCashJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    peer_->SetSessionState(Session());
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (spins_ != nullptr && spins_->Answer(request, replies)) return;
      if (request.type() == req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 4));
        return;
      }
      answers_.Answer(request, replies);
    });
  }

  // The sample session with the bonus due now and the game server's ladder.
  req Session() {
    req session;
    session.set_type(req::SessionState);
    *session.mutable_session_state_data() = freekick::testing::CompleteSessionState();
    session.mutable_session_state_data()->set_authentication_token("free-cash-token");
    protocol::free_coins_bonus* bonus = session.mutable_session_state_data()->mutable_free_coins_bonus();
    bonus->set_secs_since_last(bonus->interval_in_secs());
    *session.mutable_session_state_data()->mutable_video_ads_status() =
        answers_.SessionAdverts(session.session_state_data().user_id());
    // The server's answers count from the player's holdings.
    wallet_.Set(static_cast<int64_t>(session.session_state_data().user_coins()),
                static_cast<int64_t>(session.session_state_data().user_bucks()));
    answers_.UseWallet(wallet_);
    return session;
  }

  // `targetedAdsAsked`: the player has not answered the targeted-adverts question, which a first video asks.
  bool StartUntilLobby(bool targetedAdsAsked = false) {
    if (!StartClient()) {
      ADD_FAILURE() << "no start";
      return false;
    }
    using Vel_Consents::GDPR;
    const GDPR::ConsentData targeted =
        targetedAdsAsked ? GDPR::ConsentData{GDPR::ConsentType::TargetedAds, GDPR::ConsentState::NotSeen, true, false, false}
                         : GDPR::ConsentData{GDPR::ConsentType::TargetedAds, GDPR::ConsentState::Answered, false, true, false};
    Vel_Consents::DesktopGdpr::Installed().SetConsentsAnswer(GDPR::FetchConsentResult::Success, {targeted});
    if (!UseManualAdvertClock()) return false;
    Quillon::Core::EngineThreadDispatcher::Initialize();
    const bool up = PumpUntil([] { return Reached(kReady) && Reached("page MainPage") && Reached("wait panel hidden"); }, 4000);
    if (!up) ADD_FAILURE() << "ready " << Reached(kReady) << ", page " << UIManager::ActivePageName();
    return up;
  }


  size_t ReceivedOf(req::type_enum kind) const {
    size_t n = 0;
    for (const req& r : peer_->Received()) n += r.type() == kind ? 1 : 0;
    return n;
  }

  static UIFreeCashPopup* Popup() {
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    return dynamic != nullptr && dynamic->IsElementActive<UIFreeCashPopup>() ? dynamic->GetElement<UIFreeCashPopup>()
                                                                             : nullptr;
  }
  static std::vector<State> States(const UIFreeCashPopup& popup) {
    std::vector<State> states;
    for (const auto& cell : popup.cells()) states.push_back(cell ? cell->currentState() : State::Disabled);
    return states;
  }
  static uint64_t Coins() { return PlayerData::Instance()->userData.softCurrency; }
  static size_t FlyingCoins() {
    size_t n = 0;
    for (UICoin* coin : engine::FindObjectsOfType<UICoin>()) n += coin->gameObject()->activeInHierarchy() ? 1 : 0;
    return n;
  }

  // The user panel's free-coins button, as a finger would press it.
  bool OpenFromUserPanel() {
    UIUserPanel* panel = engine::FindObjectOfType<UIUserPanel>();
    if (panel == nullptr || !panel->FreecoinsButton) {
      ADD_FAILURE() << "no user panel";
      return false;
    }
    panel->FreecoinsButton->onClick.Invoke();
    const bool shown = PumpUntil([] { return Popup() != nullptr && !Popup()->exiting; }, 120);
    if (!shown) ADD_FAILURE() << "no popup over " << UIManager::ActivePageName();
    return shown;
  }

  freekick::testing::Wallet wallet_;
  FeatureTrafficAnswers answers_;
  // Answers the wheel's spins when set.
  std::unique_ptr<freekick::testing::SpinAnswers> spins_;
};

TEST_F(FreeCashJourneyTest, TheBonusIsCollectedAndTheFirstLadderVideoPaysItsPrizeOnce) {
  ASSERT_TRUE(StartUntilLobby());
  ASSERT_TRUE(OpenFromUserPanel());
  UIFreeCashPopup* popup = Popup();
  EXPECT_FALSE(UIFreeCashPopup::FromShop);
  ASSERT_NE(ReroraAnalyticsEvents::Instance(), nullptr);
  EXPECT_TRUE(ReroraAnalyticsEvents::Instance()->videoAdsPopupShown);
  // The ladder of the game server: coins, cash, a bag; the first one is next.
  EXPECT_TRUE(popup->freeRewardsContent->activeSelf());
  ASSERT_EQ(popup->cells().size(), 3u);
  EXPECT_EQ(States(*popup), (std::vector<State>{State::Idle, State::Disabled, State::Disabled}));
  EXPECT_EQ(popup->cells()[0]->LogoNumber->text(), "1");
  EXPECT_EQ(popup->cells()[0]->AmountText->text(), "x100");
  // Each cell shows one state's label: the button until its prize is taken.
  auto collectedShown = [&](size_t cell) {
    const ProgressiveRewardAdContent& c = *popup->cells()[cell];
    EXPECT_NE(c.CollectText->gameObject()->activeInHierarchy(), c.CollectedText->gameObject()->activeInHierarchy())
        << "cell " << cell;
    return c.CollectedText->gameObject()->activeInHierarchy();
  };
  for (size_t cell = 0; cell < 3; ++cell) EXPECT_FALSE(collectedShown(cell)) << "cell " << cell;

  // The bonus: one request, its answer pays it into the balance once.
  ASSERT_TRUE(PumpUntil([&] { return popup->collectNowGo->activeSelf(); }, 120));
  const uint64_t before = Coins();
  // The footer's rewards balloon, as the promotion badge knows it, goes with the press.
  ASSERT_NE(UIPromoSmallBadgeStateManager::Instance(), nullptr);
  FooterBarBalloonRewards* balloon = FooterBarBalloonRewards::Current();
  ASSERT_NE(balloon, nullptr);
  balloon->rewardBalloonVisibile = true;
  FooterBarBalloonRewards::SetVisibility(balloon->rewardBalloon.get(), true);
  popup->Signal_OnCollectNowRelease();
  EXPECT_FALSE(balloon->FreeRewardsBalloonIsVisible());
  EXPECT_FALSE(balloon->rewardBalloon->activeSelf());
  EXPECT_TRUE(popup->waitingGO->activeSelf());
  ASSERT_TRUE(PumpUntil([&] { return !popup->waitingGO->activeSelf(); }, 600));
  EXPECT_EQ(ReceivedOf(req::CollectFreeCoinsRequest), 1u);
  EXPECT_EQ(Coins(), before + 500);
  EXPECT_EQ(Popup(), popup) << "with the ladder on show the popup stays open";

  // Two taps before the answer: one video request.
  popup->cells()[0]->Signal_OnCollectRelease();
  popup->cells()[0]->Signal_OnCollectRelease();
  EXPECT_TRUE(popup->isCollectingReward());
  EXPECT_FALSE(ReroraVideoAds::Instance()->CanResetCooldownForProgressiveVideoAds());
  ASSERT_TRUE(PumpUntil([&] { return popup->cells()[0]->currentTransition() ==
                                     ProgressiveRewardAdContent::AnimatedTransition::IdleToCollected; }, 3000));
  EXPECT_EQ(ReceivedOf(req::VideoAdsTokenRequest), 1u);
  EXPECT_EQ(ReceivedOf(req::VideoAdsEndRequest), 1u);
  EXPECT_FALSE(popup->isCollectingReward());
  EXPECT_TRUE(popup->cells()[0]->animator->GetCurrentAnimatorStateInfo(0).IsName("Collecting"));
  EXPECT_EQ(popup->cells()[1]->currentTransition(), ProgressiveRewardAdContent::AnimatedTransition::DisabledToIdle);
  EXPECT_GT(FlyingCoins(), 0u);
  EXPECT_EQ(Coins(), before + 500 + 100);

  ASSERT_TRUE(PumpUntil([&] { return States(*popup) == std::vector<State>{State::Collected, State::Idle, State::Disabled}; }, 300));
  EXPECT_TRUE(collectedShown(0));
  EXPECT_FALSE(collectedShown(1));
  EXPECT_EQ(Coins(), before + 500 + 100);
  EXPECT_TRUE(ReroraVideoAds::Instance()->CanResetCooldownForProgressiveVideoAds());
}

// The ladder's last video gives a bag: the bag page opens on the bag's cards,
// every one of a kind the client knows, and the wallet ends as the server's.
TEST_F(FreeCashJourneyTest, TheLadderBagOpensOnCardsTheClientKnows) {
  ASSERT_TRUE(StartUntilLobby());
  ASSERT_TRUE(OpenFromUserPanel());
  UIFreeCashPopup* popup = Popup();
  ASSERT_EQ(popup->cells().size(), 3u);
  for (size_t cell = 0; cell < 2; ++cell) {
    ASSERT_TRUE(PumpUntil([&] { return popup->cells()[cell]->currentState() == State::Idle; }, 600)) << "cell " << cell;
    popup->cells()[cell]->Signal_OnCollectRelease();
    ASSERT_TRUE(PumpUntil([&] { return popup->cells()[cell]->currentState() == State::Collected; }, 3000)) << "cell " << cell;
  }
  ASSERT_TRUE(PumpUntil([&] { return popup->cells()[2]->currentState() == State::Idle; }, 600));
  popup->cells()[2]->Signal_OnCollectRelease();
  ASSERT_TRUE(PumpUntil([] { return UIManager::ActivePageName() == "OpenBagPage"; }, 3000)) << UIManager::ActivePageName();
  UIOpenBagPage* page = UIOpenBagPage::Instance();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(PumpUntil([page] { return page->canOpenWithOneTap; }, 600));
  page->OpenBag();
  // Each touch outside the cards turns the next, as the player would.
  const engine::Vector2 outside{20.0f, static_cast<float>(engine::Screen::height()) * 0.6f};
  ASSERT_TRUE(PumpUntil([&] {
    if (page->backButton && page->backButton->activeSelf()) return true;
    engine::Input::InjectTouchBegin(0, outside);
    StepFrames(1);
    engine::Input::InjectTouchEnd(0, outside);
    return false;
  }, 1800)) << "cards: " << page->EquipTokens().size();
  EXPECT_EQ(page->EquipTokens().size(), 3u);
  EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "is in no catalogue"));
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, static_cast<uint64_t>(wallet_.Coins()));
  EXPECT_EQ(PlayerData::Instance()->userData.hardCurrency, static_cast<uint64_t>(wallet_.Cash()));
}

TEST_F(FreeCashJourneyTest, AFailedVideoFreesTheButtonAndAServerResetRebuildsTheLadder) {
  ASSERT_TRUE(StartUntilLobby());
  ASSERT_TRUE(OpenFromUserPanel());
  UIFreeCashPopup* popup = Popup();
  platform::DesktopAdvertisingSdk::UnitScript skip;
  skip.skip = true;
  sdk_->Script(kLadderUnit, skip);
  popup->cells()[0]->Signal_OnCollectRelease();
  ASSERT_TRUE(popup->isCollectingReward());
  ASSERT_TRUE(PumpUntil([&] { return !popup->isCollectingReward(); }, 3000));
  EXPECT_EQ(ReceivedOf(req::VideoAdsEndRequest), 0u);
  EXPECT_EQ(States(*popup), (std::vector<State>{State::Idle, State::Disabled, State::Disabled}));

  // The next try plays and pays; then the server starts the ladder again.
  sdk_->Script(kLadderUnit, platform::DesktopAdvertisingSdk::UnitScript{});
  popup->cells()[0]->Signal_OnCollectRelease();
  ASSERT_TRUE(PumpUntil([&] { return States(*popup)[1] == State::Idle; }, 3000));
  const ProgressiveRewardAdContent* oldFirst = popup->cells()[0].get();
  ServerConnection::Instance()->RequestVideoAdsResetProgressive(ReroraVideoAds::progressiveRewardAdId);
  ASSERT_TRUE(PumpUntil([&] { return !popup->cells().empty() && popup->cells()[0].get() != oldFirst; }, 600));
  EXPECT_EQ(States(*popup), (std::vector<State>{State::Idle, State::Disabled, State::Disabled}));
  EXPECT_EQ(ReceivedOf(req::VideoAdsResetProgressiveRequest), 1u);
}

// A configuration where a refused targeted-adverts question takes the video away: the refusal's
// notice shows and the ladder's button is free again, with no video asked of the server.
TEST_F(FreeCashJourneyTest, AVideoTheConsentQuestionTakesAwayFreesTheButton) {
  ASSERT_TRUE(StartUntilLobby(/*targetedAdsAsked=*/true));
  ReroraConsents* consents = ReroraConsents::Get();
  ASSERT_NE(consents, nullptr);
  const ConfigValue row = QRT::JSON::Json::Deserialize(R"({"denialTakesToVideo": {"_value": false}})");
  ASSERT_TRUE(row.IsObject());
  consents->targetedAdsParameters.SetDictionary(*row.AsObject());
  ASSERT_TRUE(OpenFromUserPanel());
  UIFreeCashPopup* popup = Popup();
  popup->cells()[0]->Signal_OnCollectRelease();
  ASSERT_EQ(consents->CurrentState(), Vel_Consents::States::ConsentState::TargetedAdsPopup);
  ASSERT_TRUE(popup->isCollectingReward());
  consents->HandleEvent(Vel_Consents::States::ConsentEvent::TargetedAdsConsentChoice,
                        Vel_Consents::TargetedAdsResponses::ChoiceParameters{false, false});
  EXPECT_EQ(consents->CurrentState(), Vel_Consents::States::ConsentState::Idle);
  EXPECT_FALSE(popup->isCollectingReward()) << "the button waits for a video that will not come";
  RunSeconds(1.0);
  EXPECT_EQ(ReceivedOf(req::VideoAdsEndRequest), 0u);
  EXPECT_EQ(States(*popup), (std::vector<State>{State::Idle, State::Disabled, State::Disabled}));
}

// The popup's own texts, and what closing it tells analytics: a suggestion
// closed only while at least two more ladder prizes wait after the next one.
class FreeCashClosingTest : public FreeCashJourneyTest, public ::testing::WithParamInterface<std::pair<int32_t, int32_t>> {};

TEST_P(FreeCashClosingTest, ThePopupShowsItsTextsAndClosingReportsASuggestionOnlyWithPrizesLeft) {
  const auto [prizeIndex, suggestionsClosed] = GetParam();
  req session = Session();
  session.mutable_session_state_data()->mutable_video_ads_status()->mutable_video_progressive_reward_data()->set_prize_index(
      prizeIndex);
  peer_->SetSessionState(session);
  ASSERT_TRUE(StartUntilLobby());
  ASSERT_TRUE(OpenFromUserPanel());
  UIFreeCashPopup* popup = Popup();
  EXPECT_EQ(popup->tfLoginOnFb->text(), "Sign in and get  coins!") << "the prize text shows without its $";
  EXPECT_EQ(popup->freeRewardsTimerDescription->text(), "Reset in") << "only what stands before the colon";
  ASSERT_EQ(popup->cells().size(), 3u);
  int32_t closed = 0;
  std::function<void()>& hook = UIFreeCashPopup::hooks().progressiveSuggestionClosed;
  hook = [&closed, bound = hook] {
    ++closed;
    if (bound) bound();
  };
  RunSeconds(2.0);
  popup->Signal_OnCloseRelease();
  ASSERT_TRUE(PumpUntil([] { return Popup() == nullptr; }, 600));
  EXPECT_EQ(closed, suggestionsClosed);
}

// Prize 1 of 3 leaves two after the next: reported; prize 2 of 3 leaves one: not.
INSTANTIATE_TEST_SUITE_P(LadderPositions, FreeCashClosingTest,
                         ::testing::Values(std::make_pair(1, 1), std::make_pair(2, 0)));

// The headless player's own visit once a new player's session is over: the wheel first, whose prize
// list leaves its entry on the dynamic stack when its continue button hides it, then the popup from the
// user panel, its bonus and its first ladder prize, whose video first asks the targeted-adverts question;
// only then is the lobby handed to the snapshot tour.
TEST_F(FreeCashJourneyTest, TheHeadlessPlayerCollectsTheBonusAndTheFirstLadderPrizeAfterTheWheel) {
  req session = Session();
  session.mutable_session_state_data()->set_secs_until_next_free_bonus_spin(0);
  spins_ = std::make_unique<freekick::testing::SpinAnswers>(
      engine::Application::dataPath() + "/config/GameConfiguration.json",
      static_cast<int64_t>(session.session_state_data().user_coins()),
      static_cast<int64_t>(session.session_state_data().user_bucks()));
  spins_->UseWallet(wallet_);
  peer_->SetSessionState(session);
  ASSERT_TRUE(StartUntilLobby(true));
  freekick::app::HeadlessPlayer* player =
      freekick::app::HeadlessPlayer::Create(freekick::app::HeadlessPlayer::Mode::Lessons, 1);
  player->quitWhenDone = false;

  constexpr const char* kPaid = "free cash: bonus collected, ladder prize 1 of 3 paid";
  ASSERT_TRUE(PumpUntil([] { return Reached("wheel: left"); }, 6000)) << ::testing::PrintToString(Journey()->Steps());
  EXPECT_TRUE(Reached("wheel: the info lists 10 prizes"));
  // A tap of its own would leave the main page's offer pending and bring the wheel back over later pages.
  EXPECT_TRUE(Reached("wheel: opened by the main page's offer")) << ::testing::PrintToString(Journey()->Steps());
  EXPECT_FALSE(GameManager::CanShowFreeSpinAvailable);
  EXPECT_FALSE(freekick::app::HeadlessPlayer::LobbyHandedBack()) << "the free cash comes before the tour";
  // Weighed after the wheel's prize is in.
  const uint64_t before = Coins();
  ASSERT_TRUE(PumpUntil([] { return Reached(kPaid); }, 6000)) << ::testing::PrintToString(Journey()->Steps());
  EXPECT_EQ(ReceivedOf(req::CollectFreeCoinsRequest), 1u);
  EXPECT_EQ(ReceivedOf(req::VideoAdsEndRequest), 1u);
  EXPECT_EQ(Coins(), before + 500 + 100);
  ASSERT_TRUE(PumpUntil([] { return freekick::app::HeadlessPlayer::LobbyHandedBack(); }, 600));
  EXPECT_TRUE(Popup() == nullptr || Popup()->exiting);
  EXPECT_TRUE(PumpUntil([] { return Popup() == nullptr; }, 300)) << "closed";
  const std::vector<std::string>& steps = Journey()->Steps();
  const auto at = [&](const std::string& step) { return std::find(steps.begin(), steps.end(), step) - steps.begin(); };
  EXPECT_LT(at("wheel: left"), at("free cash: opened from the user panel"));
  EXPECT_LT(at("free cash: opened from the user panel"), at("tutorial: tap keep on the targeted adverts question"));
  EXPECT_LT(at("tutorial: tap keep on the targeted adverts question"), at(kPaid));
  EXPECT_TRUE(ReroraConsents::Get()->TargetedAdsConsentIsGiven());
}

// The first session shows no interstitial: the page opens at once, the shop as a popup.
TEST_F(FreeCashJourneyTest, LeavingTheRewardPageWithoutAnInterstitialOpensThePageAtOnce) {
  ASSERT_TRUE(StartUntilLobby());
  ASSERT_FALSE(ReroraVideoAds::Instance()->GameLogicAllowsInterstitial());
  UIRewardPage::hooks().showAdBreakOrGoToPage("ShopScrollerPage", false);
  ASSERT_TRUE(PumpUntil([] { return UIManager::Instance()->FrontPopup() != nullptr; }, 120));
  EXPECT_NE(UIManager::Instance()->FrontPopup()->GetComponent<UIShopScrollerPage>(), nullptr);
  EXPECT_TRUE(InterstitialsUtils::savedPage.empty());
  EXPECT_EQ(sdk_->Shows().size(), 0u);
}

// The tiers page carries the button: the page hides it on show, a page that
// shows it again gets its collect look, the fast bounce and the popup.
TEST_F(FreeCashJourneyTest, TheTiersPageButtonShowsTheWaitingBonusAndOpensThePopup) {
  ASSERT_TRUE(StartUntilLobby());
  UITiersPage::ShowForMode(2);
  ASSERT_TRUE(PumpUntil([] { return UIManager::ActivePageName() == "TiersPage"; }, 240));
  const UITiersPage* page = UIManager::Instance()->GetPage("TiersPage")->GetComponent<UITiersPage>();
  auto* button = dynamic_cast<UIFreeCashButton*>(page->btFreeCashButton.get());
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->gameObject()->activeSelf());
  EXPECT_TRUE(button->button->interactable()) << "online";

  button->gameObject()->SetActive(true);
  ASSERT_TRUE(PumpUntil([&] { return button->IsBonusReady(); }, 10));
  const engine::Transform* label = button->transform()->Find("normal/tfCollect");
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->gameObject()->activeSelf());
  const UIPlayAnimWithFrequence* bounce = button->GetComponent<UIPlayAnimWithFrequence>();
  EXPECT_FLOAT_EQ(bounce->firstTimeFreqMin, UIFreeCashButton::bounceAnimHighFreqFirstTime);
  EXPECT_FLOAT_EQ(bounce->timeFreqMin, UIFreeCashButton::bounceAnimHighFreq);
  // Offline the waiting bonus cannot be taken: the labels go, and come back online.
  PlayerData::Instance()->loginData.offlineMode = true;
  ASSERT_TRUE(PumpUntil([&] { return !button->IsBonusReady(); }, 10));
  EXPECT_FALSE(label->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(bounce->timeFreqMin, UIFreeCashButton::bounceAnimLowFreq);
  PlayerData::Instance()->loginData.offlineMode = false;
  ASSERT_TRUE(PumpUntil([&] { return button->IsBonusReady(); }, 10));

  PumpUntil([] { return false; }, 5);  // a fresh frame for the input guard
  button->button->onClick.Invoke();
  EXPECT_TRUE(PumpUntil([] { return Popup() != nullptr; }, 120));
  EXPECT_FALSE(UIFreeCashPopup::FromShop);
}

// The shop's daily offers carry the free cells: the bonus is collected there,
// then the ladder's next video, each answer reaching its cell. The free-cash
// popup that follows each collection stands over the shop, which comes back
// when it closes.
TEST_F(FreeCashJourneyTest, TheShopsFreeCellsCollectTheBonusAndTheLadderPrize) {
  ASSERT_TRUE(StartUntilLobby());
  UIShopScrollerPage::areaToBeShownAtStartup = "DailyDeals";
  UIRewardPage::hooks().showAdBreakOrGoToPage("ShopScrollerPage", false);
  engine::Ref<UIShopFreeCoins> coins;
  engine::Ref<UIShopFreeReward> ladder;
  const auto cellsShown = [&] {
    const UIShopDailyOffersSection* section = engine::FindObjectOfType<UIShopDailyOffersSection>();
    if (section == nullptr || section->FreeCoinsCells().empty() || section->FreeRewardCells().empty()) return false;
    coins = dynamic_cast<UIShopFreeCoins*>(section->FreeCoinsCells()[0].get());
    ladder = dynamic_cast<UIShopFreeReward*>(section->FreeRewardCells()[0].get());
    return coins && ladder;
  };
  ASSERT_TRUE(PumpUntil(cellsShown, 240));
  EXPECT_TRUE(ladder->hasData());
  EXPECT_EQ(ladder->tfValue->text(), "100");

  // The bonus is due: the button is there; its answer pays once and coins fly from the picture.
  ASSERT_TRUE(PumpUntil([&] { return !coins->soldOutPanel->activeSelf() && coins->buttonGo->activeSelf(); }, 120));
  const uint64_t before = Coins();
  coins->Signal_OnGetRelease();
  EXPECT_TRUE(coins->waitingGO->activeSelf());
  ASSERT_TRUE(PumpUntil([&] { return Coins() != before; }, 600));
  EXPECT_EQ(ReceivedOf(req::CollectFreeCoinsRequest), 1u);
  EXPECT_EQ(Coins(), before + 500);
  PumpUntil([] { return false; }, 40);
  EXPECT_EQ(FlyingCoins(), 5u) << "the coin picture is icon_coins_3";
  EXPECT_EQ(Coins(), before + 500);
  UIFreeCashPopup* popup = Popup();
  ASSERT_NE(popup, nullptr) << "the ladder is open: the rest of the free cash follows";
  EXPECT_TRUE(UIFreeCashPopup::FromShop);
  PumpUntil([] { return false; }, 60);
  popup->Signal_OnCloseRelease();
  // Back in the shop, the player scrolls to the daily offers again.
  UIShopScrollerPage* shop = nullptr;
  ASSERT_TRUE(PumpUntil([&] {
    shop = engine::FindObjectOfType<UIShopScrollerPage>();
    return Popup() == nullptr && shop != nullptr && shop->gameObject()->activeInHierarchy();
  }, 240));
  PumpUntil([] { return false; }, 30);
  shop->shopScroller->AnimateTo("DailyDeals", 0.2f);
  ASSERT_TRUE(PumpUntil(cellsShown, 240));
  EXPECT_TRUE(coins->soldOutPanel->activeSelf()) << "collected: the countdown until the next bonus";
  EXPECT_TRUE(coins->collectedText->gameObject()->activeSelf());

  // Two taps before the answer: one video; the prize is paid once.
  const uint64_t beforeLadder = Coins();
  ladder->Signal_OnGetRelease();
  ladder->Signal_OnGetRelease();
  EXPECT_TRUE(ladder->waiting());
  ASSERT_TRUE(PumpUntil([&] { return ladder && ladder->CollectRunning(); }, 3000));
  EXPECT_EQ(ReceivedOf(req::VideoAdsTokenRequest), 1u);
  EXPECT_EQ(ReceivedOf(req::VideoAdsEndRequest), 1u);
  EXPECT_FALSE(ladder->waiting());
  EXPECT_EQ(Coins(), beforeLadder + 100);
  EXPECT_FALSE(UIRoot::InputsEnabled()) << "no input while the prize flies";
  ASSERT_TRUE(PumpUntil([&] { return Popup() != nullptr; }, 240));
  PumpUntil([] { return false; }, 30);
  EXPECT_EQ(Coins(), beforeLadder + 100);
  EXPECT_TRUE(UIRoot::InputsEnabled());
}

TEST_F(FreeCashJourneyTest, ThePopupAndItsAnswersAreNoLongerListedAsWaiting) {
  const freekick::app::UnwiredList waiting = freekick::app::CompositionRoot::Waiting();
  using Kind = freekick::app::UnwiredList::Kind;
  EXPECT_FALSE(waiting.Contains(Kind::StandIn, "UIFreeCashPopup"));
  EXPECT_FALSE(waiting.Contains(Kind::Hook, "FeatureServices::progressiveRewardShown"));
  EXPECT_FALSE(waiting.Contains(Kind::Hook, "FeatureServices::freeCashPopupFreeCoins"));
  EXPECT_FALSE(waiting.Contains(Kind::Hook, "ReroraVideoAds::Hooks::freeCashPopupFail"));
  EXPECT_FALSE(waiting.Contains(Kind::Hook, "UIUserPanel::Hooks::videoLadderOpen"));
  EXPECT_FALSE(waiting.Contains(Kind::Hook, "FooterBarBalloonRewards::Hooks::videoLadderOpen"));
  EXPECT_FALSE(waiting.Contains(Kind::Hook, "UIRewardPage::Hooks::showAdBreakOrGoToPage"));
  EXPECT_FALSE(waiting.Contains(Kind::Hook, "FeatureServices::shopFreeCoins"));
  EXPECT_FALSE(waiting.Contains(Kind::Hook, "ReroraVideoAds::Hooks::shopFreeRewardFail"));
  EXPECT_FALSE(waiting.Contains(Kind::Hook, "UIFreeCashPopup::Hooks::shopLadderCellsUpdate"));
}

// The campaigns see the popup come as it is set up and go only once its exit has played.
TEST_F(FreeCashJourneyTest, ThePromotionsHearThePopupOpenAndLeaveOnlyWhenItsExitEnds) {
  using Quillon::PromoSystem::PromoEventDispatcher;
  const auto count = [](const char* name) {
    const std::vector<std::string> queued = PromoEventDispatcher::QueuedEvents();
    return std::count(queued.begin(), queued.end(), name);
  };
  ASSERT_TRUE(StartUntilLobby());
  ASSERT_EQ(count("ENTER_FREE_CASH"), 0);
  ASSERT_TRUE(OpenFromUserPanel());
  EXPECT_EQ(count("ENTER_FREE_CASH"), 1);
  EXPECT_EQ(count("LEAVE_FREE_CASH"), 0);
  UIFreeCashPopup* popup = Popup();
  RunSeconds(2.0);
  popup->Signal_OnCloseRelease();
  EXPECT_EQ(count("LEAVE_FREE_CASH"), 0) << "the popup is still on its way out";
  ASSERT_TRUE(PumpUntil([] { return Popup() == nullptr; }, 600));
  EXPECT_EQ(count("LEAVE_FREE_CASH"), 1);
  EXPECT_EQ(count("ENTER_FREE_CASH"), 1);
}

}  // namespace free_cash_journey
