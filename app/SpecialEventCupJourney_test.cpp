// A stage of a special event won through the client's own start-up: after
// the event match the server pays the stage (148) and moves the event on
// (143); the reward page's event step animates the bar and, at the paying
// stage, pushes the stage's collect popup; collecting opens the cup reward
// page, whose card is turned and whose VIP prize is collected, and back
// leads to the event's progress page, where the information popup lists
// the stages still paying.

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "app/HeadlessPlayer.h"
#include "app/LobbySnapshotTour.h"
#include "app/PageSnapshots.h"
#include "testing/app/RewardJourneySupport.h"
#include "config/ConfigurationManager.h"
#include "config/records/TierData.h"
#include "controller/GameManager.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UICurrencyBar.h"
#include "economy/UIShopScrollerPage.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "events/art/SpecialEventArtHold.h"
#include "events/art/SpecialEventDataSO.h"
#include "events/cups/Cup3D.h"
#include "events/cups/SpecialEventCupPrizeInfo.h"
#include "events/cups/SpecialEventCupPrizeInfoVip.h"
#include "events/panels/SpecialEventProgressVipPrizeUI.h"
#include "events/cups/UISpecialEventCupCollectPopup.h"
#include "events/cups/UISpecialEventCupInfoPopup.h"
#include "events/cups/UISpecialEventCupRewardPage.h"
#include "events/BadgesManager.h"
#include "events/panels/UIBecomeVipPanel.h"
#include "events/panels/UISpecialEventCupPresentationPanel.h"
#include "events/panels/UISpecialEventProgressPage.h"
#include "core/state/AppStateManager.h"
#include "persistence/LocalizedText.h"
#include "persistence/PlayerData.h"
#include "protocol/bags.pb.h"
#include "protocol/events.pb.h"
#include "rewards/panels/UIAcquisitionFeedbackPopup.h"
#include "rewards/panels/UIAcquisitionPackFeedback.h"
#include "engine/ui/Graphic.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/ui/Mask.h"
#include "ui/shell/UIBackgroundController.h"
#include "engine/ui/Text.h"
#include "social/panels/UIUserProfilePanel.h"
#include "social/profile/UIUserDataHeader.h"
#include "testing/BundlePacker.h"
#include "testing/SpecialEventAnswers.h"
#include "testing/UserInfoAnswer.h"
#include "ui/UIRoot.h"
#include "ui/shell/UI3DManager.h"
#include "ui/shell/UI3DOverlayManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/widgets/UISliderComponent.h"

namespace special_event_cup_journey {

using freekick::app::HeadlessPlayer;
using freekick::app::journey::ShownRewardPage;
using freekick::testing::SpecialEventAnswers;
using protocol::req;

constexpr int64_t kEventCoins = 5000;
constexpr int32_t kFirstStage = 101;
constexpr int32_t kSecondStage = 102;
constexpr int32_t kStageCoins = 200;
constexpr int32_t kVipCash = 10;

protocol::cup_event_status_data Playing(int32_t stage, int32_t tierId) {
  protocol::cup_event_status_data s = SpecialEventAnswers::Status(true);
  s.set_current_stage_id(stage);
  s.set_lives(3);
  s.set_is_playing(true);
  s.set_free_ticket_available(false);
  if (tierId > 0) s.add_allowed_tier_ids(tierId);
  return s;
}

req StatusPush(const protocol::cup_event_status_data& s) {
  req push;
  push.set_type(req::CupEventStatusUpdate);
  *push.mutable_cup_event_status_update_data() = s;
  return push;
}

// The first stage's pay: its coins as a card, and the VIP track's prizes (id, quantity).
req StagePaid(const std::vector<std::pair<int32_t, int32_t>>& vip) {
  req paid;
  paid.set_type(req::CupEventReward);
  protocol::item_won* coins = paid.mutable_bag_response_data()->add_items_won();
  coins->set_items_id(PlayerData::SOFT_CURRENCY_PRODUCT_ID);
  coins->set_quantity(kStageCoins);
  for (const auto& [id, quantity] : vip) {
    protocol::item_won* prize = paid.mutable_bag_response_data()->add_vip_items_won();
    prize->set_items_id(id);
    prize->set_quantity(quantity);
  }
  return paid;
}

std::string PackagedArt(const std::string& path) {
  const char* source = std::getenv("FREEKICK_SOURCE_DIR");
  std::ifstream in(std::filesystem::path(source != nullptr ? source : ".") / "data/bundles/Linux_SpecialEvents" / path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool InFront(const char* name) {
  UIManager* pages = UIManager::Instance();
  UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
  return front != nullptr && front->gameObject()->name() == name;
}

template <class T>
T* Shown() {
  T* found = engine::FindObjectOfType<T>();
  return found != nullptr && found->gameObject()->activeInHierarchy() ? found : nullptr;
}

class SpecialEventCupJourneyTest : public freekick::app::journey::RewardJourneyFixture {
 protected:
  SpecialEventCupJourneyTest() : RewardJourneyFixture("cup") {}

  void SetUp() override {
    RewardJourneyFixture::SetUp();
    // The event's art on the content host, as the packaged data holds it: it asks for the collect popup.
    freekick::testing::BundlePacker::PackCategory(
        ContentRoot() / "gfx-4", "Linux_SpecialEvents",
        {{"event_summer_cup", {{"SpecialEventDataSO.json", PackagedArt("event_summer_cup/SpecialEventDataSO.json")}}, {}, {}},
         {"cups_summer", {{"SpecialEventCupSO.json", PackagedArt("cups_summer/SpecialEventCupSO.json")}}, {}, {}}});
    // A returning player whose session has event 1 running at its first stage.
    peer_->SetAnswerCreateSession(true);
    ReturningGuest("u-cup", "event-cup-token", 12, [this](protocol::session_state& data) {
      data.set_user_coins(kEventCoins);
      protocol::cup_event_wrapped_data* entry = data.add_cup_event_status_list();
      entry->set_cup_event_type("current");
      *entry->mutable_cup_event_status() = Playing(kFirstStage, tierId_);
    });
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (request.type() == req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 12));
        return;
      }
      if (answers_.Answer(request, replies) && request.type() == req::BotMatchEnd) {
        // The match won the first stage: its pay, then the event one stage on.
        replies.push_back(StagePaid(vipPrizes_));
        replies.push_back(StatusPush(Playing(kSecondStage, tierId_)));
      }
    });
  }

  void SignedIn() {
    freekick::app::ClientOptions options;
    options.gameServer = ServerConnection::LaunchEndpoint{"localhost", peer_->Port(), certificates_->CaFile().string()};
    options.contentHost = contentHost_->BaseUrl();
    ASSERT_TRUE(freekick::app::CompositionRoot::Start(options));
    ASSERT_TRUE(Frames([] { return ParsedConfiguration() != nullptr && SessionOpen(); }, 6000));
    for (const auto& [id, tier] : ParsedConfiguration()->tiersData) {
      if (tier && tier->gameplayType == GameManager::GameplayTypes::TargetRace && !tier->isComingSoon &&
          tier->IsTierRedyOnDevice()) {
        tierId_ = id;
        break;
      }
    }
    ASSERT_GT(tierId_, 0);
    ASSERT_TRUE(peer_->Push(1, StatusPush(Playing(kFirstStage, tierId_))));
    ASSERT_TRUE(Frames(
        [this] {
          const auto active = SpecialEventsManager::Instance()->GetActiveEvent(false);
          return active != nullptr && !active->allowedTierIds.empty() && active->allowedTierIds[0] == tierId_;
        },
        6000));
    // The event's views have its art in memory, as after coming through its badge and progress page.
    ASSERT_TRUE(Frames([] { return UIManager::ActivePageName() == "MainPage"; }, 6000)) << DebugState();
    art_.Hold(SpecialEventAnswers::kEventId, nullptr);
    ASSERT_TRUE(Frames(
        [] {
          const auto art = SpecialEventsManager::Instance()->GetEventRamData(SpecialEventAnswers::kEventId, nullptr);
          return art && art->data != nullptr;
        },
        6000));
    ASSERT_TRUE(SpecialEventsManager::Instance()->GetEventRamData(SpecialEventAnswers::kEventId, nullptr)->data->showCollectPopup);
  }

  void TearDown() override {
    art_.Release();
    RewardJourneyFixture::TearDown();
  }

  std::string DebugState() {
    std::string out = "page " + UIManager::ActivePageName() + "\n";
    if (Journey()) {
      for (const auto& step : Journey()->Steps()) out += step + "\n";
    }
    return out;
  }

  // Plays the event match that wins the first stage, up to the cup reward page with its card turned.
  UISpecialEventCupRewardPage* WinTheFirstStageAndTurnTheCard() {
    HeadlessPlayer* player = HeadlessPlayer::Create(HeadlessPlayer::Mode::Race, 11);
    player->quitWhenDone = false;
    player->leaveReward = false;
    player->eventMatch = true;
    if (!Frames([player] { return player->Done(); }, freekick::app::journey::kMatchFrames * 2)) return nullptr;
    if (!Frames([] { return InFront("SpecialEventCupCollectPopup"); }, 4800)) return nullptr;
    Shown<UISpecialEventCupCollectPopup>()->Signal_OnCollectRelease();
    if (!Frames([] { return UIManager::ActivePageName() == UISpecialEventCupRewardPage::kPageName; }, 600)) return nullptr;
    auto* page = Shown<UISpecialEventCupRewardPage>();
    if (page == nullptr || !Frames([page] { return page->CardsArrived(); }, 600)) return nullptr;
    page->OnBackButtonAction();
    return Frames([page] { return page->ShownAllCards(); }, 600) ? page : nullptr;
  }

  std::atomic<int32_t> tierId_{0};
  std::vector<std::pair<int32_t, int32_t>> vipPrizes_{{PlayerData::HARD_CURRENCY_PRODUCT_ID, kVipCash}};
  SpecialEventArtHold art_;
};

TEST_F(SpecialEventCupJourneyTest, AWonStageIsCollectedOnTheCupRewardPageAndBackLeadsToTheEventsProgress) {
  SignedIn();
  // A profile's cup of this event names it; another product names none.
  ASSERT_TRUE(UIUserDataHeader::hooks().eventOfCup);
  const auto cup = UIUserDataHeader::hooks().eventOfCup(5000001);
  ASSERT_TRUE(cup.has_value());
  EXPECT_EQ(cup->id, SpecialEventAnswers::kEventId);
  EXPECT_FALSE(cup->knockout);
  EXPECT_FALSE(UIUserDataHeader::hooks().eventOfCup(PlayerData::SOFT_CURRENCY_PRODUCT_ID).has_value());
  const uint64_t cashBefore = PlayerData::Instance()->userData.hardCurrency;
  HeadlessPlayer* player = HeadlessPlayer::Create(HeadlessPlayer::Mode::Race, 11);
  player->quitWhenDone = false;
  player->leaveReward = false;
  player->eventMatch = true;
  ASSERT_TRUE(Frames([player] { return player->Done(); }, freekick::app::journey::kMatchFrames * 2)) << DebugState();
  ASSERT_TRUE(Frames([] { return ShownRewardPage() != nullptr; }, 1200));
  {
    // The event's logo panel stands in for the tier's, with the event's art; the
    // events hear of a win only when the player won the match.
    UIRewardPage* reward = ShownRewardPage();
    EXPECT_TRUE(reward->tierPanelForEventsRoot->activeSelf());
    EXPECT_FALSE(reward->tierPanelRoot->activeSelf());
    const auto art = SpecialEventsManager::Instance()->GetEventRamData(SpecialEventAnswers::kEventId, nullptr);
    ASSERT_TRUE(art.has_value() && art->data != nullptr);
    EXPECT_TRUE(Frames([reward, logo = art->data->Logo] { return reward->eventImageLogo->sprite() == logo; }, 60));
    EXPECT_EQ(SpecialEventsManager::Instance()->IsLastGameWon(), reward->won);
  }

  // The bar reaches the paying stage: its collect popup comes in front of the reward page.
  ASSERT_TRUE(Frames([] { return InFront("SpecialEventCupCollectPopup"); }, 3600)) << DebugState();
  EXPECT_TRUE(Reached("special event 1 stage 0 won"));
  auto* collect = Shown<UISpecialEventCupCollectPopup>();
  ASSERT_NE(collect, nullptr);
  ASSERT_NE(UISpecialEventCupCollectPopup::stageDescription, nullptr);
  EXPECT_EQ(UISpecialEventCupCollectPopup::stageDescription->stageId, kFirstStage);
  // The bronze cup's layout: its badge without sparkles, and the stage's prize.
  EXPECT_TRUE(collect->shouldReceiveCup);
  EXPECT_TRUE(collect->rootWithCupGO->activeSelf());
  EXPECT_FALSE(collect->rootWithoutCupGO->activeSelf());
  EXPECT_FALSE(collect->userCup->Content().useSparkles);
  EXPECT_EQ(collect->title->localizationId, "levelup_title");
  ASSERT_FALSE(collect->rewards.empty());
  // The event sells a VIP pass the player lacks: what it would have added is offered.
  EXPECT_TRUE(collect->ContainerNonVip->activeSelf());
  EXPECT_FALSE(collect->ContainerVip->activeSelf());
  EXPECT_EQ(collect->potentialPrizeAmount->text(), std::to_string(kVipCash));
  ASSERT_NE(collect->goVipPrizes.get(), nullptr);
  EXPECT_TRUE(collect->goVipPrizes->lockedGo->activeSelf()) << "the offered prize is locked";

  // The back key collects; a second collect does nothing more.
  collect->OnBackButtonAction();
  EXPECT_TRUE(collect->redeemed);
  EXPECT_FALSE(collect->collectButton->IsInteractable());
  collect->Signal_OnCollectRelease();
  ASSERT_TRUE(Frames([] { return UIManager::ActivePageName() == UISpecialEventCupRewardPage::kPageName; }, 600))
      << DebugState();
  EXPECT_FALSE(UIManager::Instance()->IsPopupInStack("SpecialEventCupCollectPopup"));

  // The stage's card arrives and is turned; the VIP prize waits on its own button.
  auto* page = Shown<UISpecialEventCupRewardPage>();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(UIReceiveCardPage::ActivePageIsCupReward()) << "cards here take the event's VIP skill line";
  ASSERT_NE(UI3DManager::Get(), nullptr);
  EXPECT_EQ(UI3DManager::Get()->GetActualScene().value_or(""), UISpecialEventCupRewardPage::kMenuScene);
  ASSERT_NE(CurrencyBarManager::Instance(), nullptr);
  ASSERT_NE(CurrencyBarManager::Instance()->CurrencyBar(), nullptr);
  EXPECT_EQ(CurrencyBarManager::Instance()->CurrencyBar()->transform()->parent(), page->currencyBarPlaceholder.get())
      << "the wallet stands on the page";
  EXPECT_TRUE(page->hasVipReward);
  EXPECT_TRUE(page->btVipRewards->activeSelf());
  EXPECT_FALSE(page->btBack->activeSelf());
  // The bronze cup's 3D presentation plays first, then the card comes.
  ASSERT_TRUE(Frames([page] { return page->cup.get() != nullptr; }, 120));
  EXPECT_EQ(page->cup->CupType(), SpecialEventCup::Bronze);
  {
    // The menu camera films the cup where the page puts it, over the menu background.
    engine::GameObject* background = UIBackgroundController::Instance()->background.get();
    ASSERT_NE(background, nullptr);
    background->SetActive(true);
    background->GetComponent<engine::ui::Image>()->SetColor(engine::Color(1, 0, 1, 1));
    if (auto* group = background->GetComponent<engine::ui::CanvasGroup>()) group->SetAlpha(1.0f);
    engine::Camera* camera = UI3DManager::Get()->ui3dCameraGO->GetComponent<engine::Camera>();
    const engine::Vector3 seen = camera->WorldToViewportPoint(page->cup->transform()->position() + engine::Vector3(0, 0.6f, 0));
    ASSERT_TRUE(seen.z > 0 && seen.x > 0.1f && seen.x < 0.9f && seen.y > 0.1f && seen.y < 0.9f)
        << "in the menu camera's view: " << seen.x << ", " << seen.y << ", " << seen.z;
    constexpr int32_t kW = 320, kH = 180;
    engine::Texture2D screen(kW, kH);
    engine::ui::CanvasPainter::PaintScreen(screen);
    const std::vector<engine::Color32> pixels = screen.GetPixels32();
    const engine::Color32 p = pixels[static_cast<size_t>(static_cast<int32_t>(seen.y * kH) * kW + static_cast<int32_t>(seen.x * kW))];
    EXPECT_FALSE(p.r > 150 && p.g < 40 && p.b > 150) << "the cup is drawn, not the background";
  }
  ASSERT_TRUE(Frames([page] { return page->CardsArrived(); }, 600));
  EXPECT_EQ(page->cardsToReveveal, 1);
  page->OnBackButtonAction();  // turns the card
  ASSERT_TRUE(Frames([page] { return page->ShownAllCards(); }, 600));
  EXPECT_TRUE(page->footerBar->activeSelf());

  // The VIP prize: its feedback shows the cash; continuing leaves for the progress page.
  page->OnBackButtonAction();
  ASSERT_TRUE(Frames([] { return Shown<UIAcquisitionFeedbackPopup>() != nullptr; }, 600)) << DebugState();
  {
    // The prize shows in the page's VIP look.
    auto* feedback = Shown<UIAcquisitionFeedbackPopup>();
    ASSERT_NE(feedback->bgSquaredImage.get(), nullptr);
    EXPECT_EQ(feedback->bgSquaredImage->color(), page->bgColor);
    EXPECT_EQ(feedback->amountText->color(), page->amountTextColor);
    ASSERT_NE(page->btVipSprite, nullptr);
    EXPECT_EQ(feedback->btContinue->sprite(), page->btVipSprite);
  }
  Shown<UIAcquisitionFeedbackPopup>()->Signal_OnContinueRelease();
  ASSERT_TRUE(Frames([] { return UIManager::ActivePageName() == "SpecialEventProgressPage"; }, 1200)) << DebugState();
  EXPECT_TRUE(Reached("page SpecialEventCupRewardPage")) << DebugState();
  EXPECT_TRUE(Frames([] { return UI3DManager::Get()->GetActualScene().value_or("") != UISpecialEventCupRewardPage::kMenuScene; }, 120))
      << "the cup's stage does not stay behind the progress page";
  EXPECT_TRUE(page->vipRewardCollected);
  EXPECT_EQ(PlayerData::Instance()->userData.hardCurrency, cashBefore + kVipCash) << "the VIP cash once";

  // The information popup lists the stages from the current one, and earlier ones for their VIP prizes.
  auto* progress = Shown<UISpecialEventProgressPage>();
  ASSERT_NE(progress, nullptr);
  if (InFront(UISpecialEventCupInfoPopup::kPopupName)) UIManager::Instance()->PopPopup();
  RunSeconds(0.2);
  progress->Signal_OnInfoRelease();
  ASSERT_TRUE(Frames([] { return InFront(UISpecialEventCupInfoPopup::kPopupName); }, 120));
  auto* info = Shown<UISpecialEventCupInfoPopup>();
  ASSERT_NE(info, nullptr);
  std::vector<int32_t> listed;
  for (const auto& stage : info->stagesWithPrize) listed.push_back(stage->stageId);
  EXPECT_EQ(listed, (std::vector<int32_t>{kFirstStage, kSecondStage, 103}));
  ASSERT_EQ(info->prizesPool.size(), 3u);
  // The first stage pays a VIP prize beside its own: the panel with the VIP prize and its cash.
  auto* first = dynamic_cast<SpecialEventCupPrizeInfoVip*>(info->prizesPool[0].get());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->amount->text(), std::to_string(kVipCash));
  EXPECT_TRUE(info->tfVipBonusLabel->gameObject()->activeSelf());
  EXPECT_TRUE(info->goVipGo->activeSelf()) << "the pass is offered to a player without it";
  info->OnBackButtonAction();
  ASSERT_TRUE(Frames([] { return !UIManager::Instance()->IsPopupInStack(UISpecialEventCupInfoPopup::kPopupName); }, 120));
  EXPECT_TRUE(info->prizesPool.empty());
  EXPECT_EQ(UIManager::ActivePageName(), "SpecialEventProgressPage");
}

// The snapshot tour's visit: the page comes up with the stage's cup
// presented, its picture is taken with the cup on it, nothing is paid, and
// its back button leads on until the tour is back on the main page.
TEST_F(SpecialEventCupJourneyTest, TheSnapshotToursVisitPicturesThePageWithItsCupAndPaysNothing) {
  SignedIn();
  const uint64_t coins = PlayerData::Instance()->userData.softCurrency;
  const uint64_t cash = PlayerData::Instance()->userData.hardCurrency;
  const std::filesystem::path folder = std::filesystem::path(persistentPath()).parent_path() /
                                       (std::filesystem::path(persistentPath()).filename().string() + "-pictures");
  std::filesystem::create_directories(folder);
  freekick::app::PageSnapshots snapshots(folder);
  const std::filesystem::path picture = snapshots.FileOf(UISpecialEventCupRewardPage::kPageName);
  auto* page = UIRoot::Instance()->SpecialEventCupReward->GetComponent<UISpecialEventCupRewardPage>();
  ASSERT_NE(page, nullptr);
  // What stood on the page when its picture was written.
  bool pictured = false, cupWhenPictured = false, cupInView = false;
  onFrame_ = [&] {
    snapshots.AfterFrame();
    if (pictured || !std::filesystem::exists(picture)) return;
    pictured = true;
    cupWhenPictured = page->cup.get() != nullptr;
    if (!cupWhenPictured) return;
    engine::Camera* camera = UI3DManager::Get()->ui3dCameraGO->GetComponent<engine::Camera>();
    const engine::Vector3 seen = camera->WorldToViewportPoint(page->cup->transform()->position() + engine::Vector3(0, 0.6f, 0));
    cupInView = seen.z > 0 && seen.x > 0.1f && seen.x < 0.9f && seen.y > 0.1f && seen.y < 0.9f;
  };
  UIRoot::Instance()->StartRoutine(freekick::app::ShowCupRewardPageForItsPicture());
  ASSERT_TRUE(Frames([] { return UIManager::ActivePageName() == UISpecialEventCupRewardPage::kPageName; }, 120));
  EXPECT_TRUE(Frames([&] { return pictured && UIManager::ActivePageName() == "MainPage"; }, 60 * 60)) << DebugState();
  onFrame_ = nullptr;
  EXPECT_TRUE(pictured);
  EXPECT_TRUE(cupWhenPictured) << "the picture waits for the cup's presentation";
  EXPECT_TRUE(cupInView);
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, coins);
  EXPECT_EQ(PlayerData::Instance()->userData.hardCurrency, cash);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

// The page is left while its cup is still presented (the connection's restart
// sends the game to the main page at any moment): the music it quietened for
// the cup comes back, and the cup's 3D stage goes with the page.
TEST_F(SpecialEventCupJourneyTest, APageLeftDuringItsCupPresentationGivesTheMusicAndTheSceneBack) {
  SignedIn();
  HeadlessPlayer* player = HeadlessPlayer::Create(HeadlessPlayer::Mode::Race, 11);
  player->quitWhenDone = false;
  player->leaveReward = false;
  player->eventMatch = true;
  ASSERT_TRUE(Frames([player] { return player->Done(); }, freekick::app::journey::kMatchFrames * 2)) << DebugState();
  ASSERT_TRUE(Frames([] { return InFront("SpecialEventCupCollectPopup"); }, 4800)) << DebugState();
  Shown<UISpecialEventCupCollectPopup>()->Signal_OnCollectRelease();
  ASSERT_TRUE(Frames([] { return UIManager::ActivePageName() == UISpecialEventCupRewardPage::kPageName; }, 600));
  auto* page = Shown<UISpecialEventCupRewardPage>();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(Frames([page] { return page->cup.get() != nullptr; }, 120));
  GameAudioManager* audio = GameAudioManager::Instance();
  ASSERT_NE(audio, nullptr);
  RunSeconds(0.5);
  ASSERT_FALSE(page->CardsArrived()) << "still presenting the cup";
  ASSERT_LT(audio->GetMusicVolume(), 0.2f) << "the cup's presentation quietens the music";
  UIManager::GoToPage("SpecialEventProgressPage");
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(audio->GetMusicVolume(), GameAudioManager::STANDARD_MUSIC_VOLUME);
  EXPECT_NE(UI3DManager::Get()->GetActualScene().value_or(""), UISpecialEventCupRewardPage::kMenuScene);
  EXPECT_EQ(page->cup.get(), nullptr);
}

TEST_F(SpecialEventCupJourneyTest, TwoVipPrizesAreCreditedTogetherAndTheirPackFeedbackLeavesThePage) {
  constexpr int32_t kVipCoins = 700;
  vipPrizes_ = {{PlayerData::SOFT_CURRENCY_PRODUCT_ID, kVipCoins}, {PlayerData::HARD_CURRENCY_PRODUCT_ID, kVipCash}};
  SignedIn();
  UISpecialEventCupRewardPage* page = WinTheFirstStageAndTurnTheCard();
  ASSERT_NE(page, nullptr) << DebugState();
  EXPECT_EQ(page->vipRewardsCount->text(), "2");
  const uint64_t cash = PlayerData::Instance()->userData.hardCurrency;
  const uint64_t coins = PlayerData::Instance()->userData.softCurrency;
  page->Signal_OnVipRewardCollect();
  ASSERT_TRUE(Frames([] { return Shown<UIAcquisitionPackFeedback>() != nullptr; }, 600)) << DebugState();
  // The event's reward answer paid the stage's coins and both VIP prizes when
  // it came; the cards and the VIP collect only show them, so nothing is paid twice.
  EXPECT_EQ(PlayerData::Instance()->userData.hardCurrency, cash);
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, coins);
  auto* pack = Shown<UIAcquisitionPackFeedback>();
  EXPECT_EQ(pack->bg->color(), page->bgColor) << "the page's VIP look";
  ASSERT_NE(pack->btContinue.get(), nullptr);
  EXPECT_EQ(pack->btContinue->sprite(), page->btVipSprite);
  pack->Signal_OnContinueRelease();
  ASSERT_TRUE(Frames([] { return UIManager::ActivePageName() == "SpecialEventProgressPage"; }, 1200)) << DebugState();
  EXPECT_TRUE(page->vipRewardCollected);
}

// Cash bought in a shop opened over the cup's reward page shows on its bar as
// soon as the player is back, without counting up to it.
TEST_F(SpecialEventCupJourneyTest, BackFromTheShopTheCupRewardPagesBarShowsTheWalletAtOnce) {
  SignedIn();
  UISpecialEventCupRewardPage* page = WinTheFirstStageAndTurnTheCard();
  ASSERT_NE(page, nullptr) << DebugState();
  UIManager::Instance()->PushPopup("ShopScrollerPage");
  const auto shop = [] {
    UIPopup* front = UIManager::Instance()->FrontPopup();
    return front != nullptr ? front->GetComponent<UIShopScrollerPage>() : nullptr;
  };
  ASSERT_TRUE(Frames([&] { return shop() != nullptr; }, 600)) << DebugState();
  // What a purchase in the shop left in the wallet.
  PlayerData::Instance()->userData.hardCurrency += 300;
  const std::string cash = std::to_string(PlayerData::Instance()->userData.hardCurrency);
  shop()->Signal_OnBackRelease();
  Step(kFrame);
  UICurrencyBar* bar = CurrencyBarManager::Get()->CurrencyBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->tfHardCurrency->text(), cash);
  EXPECT_EQ(UIManager::ActivePageName(), "SpecialEventCupRewardPage");
}

// A VIP prize no feedback popup can show still completes the collection, so the player can leave.
TEST_F(SpecialEventCupJourneyTest, ASingleVipPrizeOfNoShownKindStillLetsThePlayerLeave) {
  vipPrizes_ = {{99999, 1}};
  SignedIn();
  UISpecialEventCupRewardPage* page = WinTheFirstStageAndTurnTheCard();
  ASSERT_NE(page, nullptr) << DebugState();
  page->OnBackButtonAction();  // the back key collects the VIP prize
  ASSERT_TRUE(Frames([] { return UIManager::ActivePageName() == "SpecialEventProgressPage"; }, 1200)) << DebugState();
  EXPECT_TRUE(page->vipRewardCollected);
  EXPECT_EQ(Shown<UIAcquisitionFeedbackPopup>(), nullptr);
}

// A single boost VIP prize shows in the product feedback; closing it leaves the page.
TEST_F(SpecialEventCupJourneyTest, ASingleBoostVipPrizeShowsItsFeedbackAndItsCloseLeavesThePage) {
  vipPrizes_ = {{7001, 1}};
  SignedIn();
  UISpecialEventCupRewardPage* page = WinTheFirstStageAndTurnTheCard();
  ASSERT_NE(page, nullptr) << DebugState();
  page->Signal_OnVipRewardCollect();
  ASSERT_TRUE(Frames([] { return Shown<UIAcquisitionFeedbackPopup>() != nullptr; }, 600)) << DebugState();
  EXPECT_FALSE(page->vipRewardCollected) << "collected once the feedback closes";
  RunSeconds(0.2);
  Shown<UIAcquisitionFeedbackPopup>()->Signal_OnContinueRelease();
  ASSERT_TRUE(Frames([] { return UIManager::ActivePageName() == "SpecialEventProgressPage"; }, 1200)) << DebugState();
  EXPECT_TRUE(page->vipRewardCollected);
}

// The pass is offered from the progress page's information popup; closing the offer leaves the page.
TEST_F(SpecialEventCupJourneyTest, TheVipOfferOpensFromTheProgressPageAndClosesByItself) {
  SignedIn();
  UIManager::GoToPage("SpecialEventProgressPage");
  ASSERT_TRUE(Frames([] { return Shown<UISpecialEventProgressPage>() != nullptr; }, 600)) << DebugState();
  RunSeconds(0.5);
  if (InFront(UISpecialEventCupInfoPopup::kPopupName)) UIManager::Instance()->PopPopup();
  RunSeconds(0.2);
  Shown<UISpecialEventProgressPage>()->Signal_OnInfoRelease();
  ASSERT_TRUE(Frames([] { return InFront(UISpecialEventCupInfoPopup::kPopupName); }, 120));
  RunSeconds(0.5);
  Shown<UISpecialEventCupInfoPopup>()->Signal_OnVipPassRelease();
  ASSERT_TRUE(Frames([] { return Shown<UIBecomeVipPanel>() != nullptr; }, 120));
  auto* offer = Shown<UIBecomeVipPanel>();
  ASSERT_NE(ReroraAnalyticsEvents::Instance(), nullptr);
  EXPECT_EQ(ReroraAnalyticsEvents::Instance()->vipPassPurchasePlacement,
            ReroraAnalyticsEvents::VipPassPlacement::TournamentInfo);
  // The packaged desktop store prices the pass (its purchase is played in SpecialEventVipJourneyTest).
  EXPECT_EQ(offer->tfPrice->text(), "$4.99");
  EXPECT_TRUE(offer->btInApp->interactable());
  EXPECT_EQ(StateManagement::AppStateManager::Get()->CurrentMajor(), StateManagement::State::SpecialEventVipPassPanel);
  EXPECT_EQ(StateManagement::AppStateManager::Get()->CurrentMinor(), "PopupDisabled");
  EXPECT_FALSE(SpecialEventsManager::Instance()->HasVipPass(SpecialEventAnswers::kEventId));
  // Back plays the exit; without an animator the panel switches itself off at the next frame.
  offer->Signal_OnBackRelease();
  EXPECT_TRUE(offer->exiting);
  ASSERT_TRUE(Frames([] { return Shown<UIBecomeVipPanel>() == nullptr; }, 60));
  EXPECT_EQ(UIManager::ActivePageName(), "SpecialEventProgressPage");
}

TEST_F(SpecialEventCupJourneyTest, AWonEventsGoldCupIsPresentedOverThePagesAndBackLetsItsArtGo) {
  SignedIn();
  // The season badges come with the packaged configuration and date the profile's badges.
  ASSERT_NE(BadgesManager::Get(), nullptr);
  ASSERT_NE(BadgesManager::Get()->GetBadgeDescription(10001), nullptr);
  ASSERT_TRUE(UIUserDataHeader::hooks().seasonBadge);
  const auto badge = UIUserDataHeader::hooks().seasonBadge(10001);
  ASSERT_TRUE(badge.has_value());
  EXPECT_EQ(badge->referenceDate, 1780272000) << "2026-06-01";
  EXPECT_FALSE(UIUserDataHeader::hooks().seasonBadge(SpecialEventAnswers::kEventId).has_value());

  // As the main page's badge of a completed event asks: the gold cup with the event's art.
  UIRoot::ShowCupPresentation(SpecialEventAnswers::kEventId, 3);
  auto* panel = Shown<UISpecialEventCupPresentationPanel>();
  ASSERT_NE(panel, nullptr) << "the interface scene holds the presentation";
  ASSERT_TRUE(Frames([panel] { return panel->cup3d.get() != nullptr; }, 1200)) << "the cup art arrives and the cup shows";
  EXPECT_EQ(panel->cup3d->gameObject()->name().rfind("SummerCupGold", 0), 0u) << "the gold cup";
  ASSERT_TRUE(panel->ramData.has_value());
  EXPECT_EQ(panel->ramData->value, 3);
  // The cup stands on the overlay scene's rig, which its entrance brings to the presentation spot.
  UI3DOverlayManager* overlay = UI3DOverlayManager::Get();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->GetActualScene().value_or(""), "Special_Cup_Presentation");
  engine::GameObject* rig = engine::GameObject::Find("CupPresentationRig");
  ASSERT_NE(rig, nullptr);
  EXPECT_TRUE(panel->cup3d->transform()->IsChildOf(rig->transform()));
  const engine::Vector3 spot = engine::GameObject::Find("Cup_Presentation")->transform()->position();
  EXPECT_GT(engine::Vector3::Distance(rig->transform()->position(), spot), 0.1f) << "it starts away from the spot";
  RunSeconds(0.5);
  EXPECT_GT(panel->time, 0.0f);
  EXPECT_LT(engine::Vector3::Distance(rig->transform()->position(), spot), 1e-3f);

  panel->OnBackButtonAction();
  // Its exit lifts the cup away before the scene goes.
  RunSeconds(0.15);
  EXPECT_GT(rig->transform()->position().y, spot.y + 0.1f);
  EXPECT_TRUE(overlay->GetActualScene().has_value());
  ASSERT_TRUE(Frames([] { return Shown<UISpecialEventCupPresentationPanel>() == nullptr; }, 600));
  EXPECT_FALSE(overlay->GetActualScene().has_value());
  EXPECT_EQ(panel->cup3d.get(), nullptr);
  EXPECT_TRUE(ProfileBadgesHelper::Get()->UnsetCupRamDataListener("summer_cup", panel, SpecialEventAnswers::kEventId))
      << "the presentation no longer holds the cup art";
}

// The player's own profile shows the won gold cup in its strip once the
// event's art is in; touching it presents the cup, and closing the profile
// lets the strip's hold on the art go.
TEST_F(SpecialEventCupJourneyTest, TheOwnProfileStripShowsTheWonCupAndATouchPresentsIt) {
  SignedIn();
  PlayerData::Instance()->UpdateProduct("5000001", protocol::user_info_update::Product, 3);
  UIRoot::ShowUserProfile();
  auto* profile = Shown<UIUserProfilePanel>();
  ASSERT_NE(profile, nullptr);
  UIUserDataHeader* header = profile->userDataHeader.get();
  ASSERT_NE(header, nullptr);
  ASSERT_TRUE(Frames([header] { return !header->WaitingFirstIteration(); }, 600)) << "the cup's art comes";
  ASSERT_EQ(header->allBadgeSliderData.size(), 1u);
  EXPECT_EQ(header->allBadgeSliderData[0]->id, SpecialEventAnswers::kEventId);
  EXPECT_EQ(header->allBadgeSliderData[0]->value, 3);
  EXPECT_TRUE(header->scrollerRoot->activeSelf());
  EXPECT_FALSE(header->noCupsRoot->activeSelf());
  UISliderComponent* slider = header->scrollerController.get();
  ASSERT_NE(slider, nullptr);
  ASSERT_FALSE(slider->ActiveElements().empty());
  const UISliderElementContent content = slider->ActiveElements()[0]->Content();
  EXPECT_EQ(content.eventId, SpecialEventAnswers::kEventId);
  EXPECT_NE(content.eventSprite, nullptr) << "the event's logo";
  EXPECT_TRUE(content.useSparkles) << "a gold cup sparkles";

  RunSeconds(0.2);
  ASSERT_EQ(Shown<UISpecialEventCupPresentationPanel>(), nullptr);
  slider->ActiveElements()[0]->Signal_OnElementClicked();
  auto* panel = Shown<UISpecialEventCupPresentationPanel>();
  ASSERT_NE(panel, nullptr) << "the touch presents the cup";
  ASSERT_TRUE(Frames([panel] { return panel->cup3d.get() != nullptr; }, 1200));
  ASSERT_TRUE(panel->ramData.has_value());
  EXPECT_EQ(panel->ramData->value, 3);

  // Closing the profile closes the presentation at once and lets the strip's art go.
  header->OnHide();
  EXPECT_EQ(Shown<UISpecialEventCupPresentationPanel>(), nullptr);
  EXPECT_TRUE(header->allBadgeSliderData.empty());
}

}  // namespace special_event_cup_journey
