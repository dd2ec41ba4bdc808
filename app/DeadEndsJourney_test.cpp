// No screen of the shipped client leaves the player stuck: each case starts
// the client as the app does and drives it into a shape of wait or page that
// once had no end or no way out, then checks that the player gets out.

#include <cstdint>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ReroraVideoAds.h"
#include "career/UICareer3DPage.h"
#include "clubs/CorvellClubManager.h"
#include "clubs/CorvellClubServerModule.h"
#include "clubs/pages/UIClubsSearchTab.h"
#include "clubs/pages/ClubsSearchListAdapter.h"
#include "clubs/pages/UIClubInfoPanel.h"
#include "clubs/pages/UIClubPage.h"
#include "career/core/CareerManager.h"
#include "career/map/Career3DManager.h"
#include "career/map/scroller/QuantizedDragMovementHandler.h"
#include "career/map/stages/Career3DStageHandler.h"
#include "career/map/stages/Career3DStageInstance.h"
#include "career/map/stages/Career3DStageInstantiator.h"
#include "career/panels/UICareerTierPanel.h"
#include "config/records/BagsProduct.h"
#include "controller/GameManager.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "engine/ui/Selectable.h"
#include "events/cups/UISpecialEventCupRewardPage.h"
#include "controller/TutorialManager.h"
#include "core/EngineThreadDispatcher.h"
#include "core/state/AppStateManager.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"
#include "engine/input/Input.h"
#include "events/SpecialEventsManager.h"
#include "lobby/UIMainPage.h"
#include "lobby/UIOptionsPopup.h"
#include "services/notifications/NotificationsManager.h"
#include "platform/DesktopAdvertisingSdk.h"
#include "platform/NativeAlert.h"
#include "events/panels/UISpecialEventEnterPopup.h"
#include "net/ServerConnection.h"
#include "protocol/req.pb.h"
#include "config/records/PomPromotion.h"
#include "economy/UIShopScrollerPage.h"
#include "testing/PromoCampaignSample.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "promotions/UIPOMSection.h"
#include "promotions/ReroraPom.h"
#include "rewards/bags/EquipToken.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "rewards/bags/UIReceiveCardPage.h"
#include "social/PlayWithFriendsManager.h"
#include "testing/BagAnswers.h"
#include "testing/BundlePacker.h"
#include "testing/CareerAnswers.h"
#include "testing/ClientFixture.h"
#include "testing/FeatureTrafficAnswers.h"
#include "testing/FriendAnswers.h"
#include "testing/GameServerTestPeer.h"
#include "testing/PageDriver.h"
#include "testing/SessionStateSample.h"
#include "testing/SpecialEventAnswers.h"
#include "ui/UIRoot.h"
#include "ui/WaitGuard.h"
#include "ui/panels/UIFeedbackMessage.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIDynamicManager.h"
#include "presentation/stage/StageGraphicManager.h"
#include "services/ReroraConsents.h"
#include "services/consents/DesktopGdpr.h"
#include "presentation/stage/StageTestSupport.h"
#include "presentation/stage/StagesDownloadManager.h"
#include "testing/UserInfoAnswer.h"
#include "testing/devserver/DevServerSession.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

namespace {

using freekick::testing::ClientFixture;
using freekick::testing::SpecialEventAnswers;
using protocol::req;

std::string PackagedEventArt(const std::string& path) {
  const char* source = std::getenv("FREEKICK_SOURCE_DIR");
  std::ifstream in(std::filesystem::path(source != nullptr ? source : ".") / "data/bundles/Linux_SpecialEvents" / path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class DeadEndsJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    bags_ = std::make_unique<freekick::testing::BagAnswers>(engine::Application::dataPath() +
                                                            "/config/GameConfiguration.json");
    ReturningGuest("u-dead-ends", "dead-ends-token", 12, {}, [this](const req& request, std::vector<req>& replies) {
      if (request.type() == req::BagRequest && bagAnswer_) {
        replies.push_back(*bagAnswer_);
        return true;
      }
      return bags_->Answer(request, replies);
    });
  }

  void AtTheMainPage() {
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] {
      const ServerConnection* c = ServerConnection::Instance();
      return SessionOpen() && c->CurrentState() == ClientState::Offgame && ParsedConfiguration() != nullptr &&
             UIManager::ActivePageName() == "MainPage";
    }));
  }

  void PressBack() {
    engine::Input::InjectKeyPress(engine::KeyCode::Escape);
    RunSeconds(0.1);
  }

  // A finger down and up on an empty part of the screen, a frame apart.
  void TapEmptySpace() {
    const engine::Vector2 at{20.0f, static_cast<float>(engine::Screen::height()) * 0.6f};
    engine::Input::InjectTouchBegin(0, at);
    StepFrames(1);
    engine::Input::InjectTouchEnd(0, at);
    StepFrames(1);
  }

  // Event 1 runs, not entered yet; its entry popup opens by itself on the main page.
  void AtTheEventEnterPopup(bool freeTicket, std::function<bool(const req&, std::vector<req>&)> answers) {
    freekick::testing::BundlePacker::PackCategory(
        ContentRoot() / "gfx-4", "Linux_SpecialEvents",
        {{"event_summer_cup", {{"SpecialEventDataSO.json", PackagedEventArt("event_summer_cup/SpecialEventDataSO.json")}}, {}, {}},
         {"cups_summer", {{"SpecialEventCupSO.json", PackagedEventArt("cups_summer/SpecialEventCupSO.json")}}, {}, {}}});
    ReturningGuest("u-dead-ends", "dead-ends-token", 12, [freeTicket](protocol::session_state& data) {
      protocol::cup_event_wrapped_data* entry = data.add_cup_event_status_list();
      entry->set_cup_event_type("current");
      *entry->mutable_cup_event_status() = SpecialEventAnswers::Status(true);
      entry->mutable_cup_event_status()->set_free_ticket_available(freeTicket);
    }, std::move(answers));
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] {
      UIManager* pages = UIManager::Instance();
      UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
      return front != nullptr && front->gameObject()->name() == UISpecialEventEnterPopup::kPopupName &&
             UIRoot::InputsEnabled();
    }));
  }

  void EnterAndExpectTheInputsBack(bool freeTicket) {
    AtTheEventEnterPopup(freeTicket, [](const req& request, std::vector<req>& replies) {
      if (request.type() == req::PurchaseProductRequest) return true;  // the purchase stays unanswered
      if (request.type() == req::CupEventTicketRequest) {
        req other = SpecialEventAnswers::Push(true);
        other.mutable_cup_event_status_update_data()->set_current_chapter_id(77);
        replies.push_back(other);
        return true;
      }
      return false;
    });
    UISpecialEventEnterPopup* popup = engine::FindObjectOfType<UISpecialEventEnterPopup>();
    ASSERT_NE(popup, nullptr);
    popup->Signal_OnEnterRelease();
    ASSERT_TRUE(RunUntil([] { return !popup_in_front(); }, 600));
    if (freeTicket) { ASSERT_TRUE(RunUntil([this] { return peer_->CountOf(req::CupEventTicketRequest) == 1; })); }
    // Well within the entry's own deadline.
    EXPECT_TRUE(RunUntil([] { return UIRoot::InputsEnabled(); }, 60))
        << (WaitGuard::Active().empty() ? std::string() : WaitGuard::Active().front().reason);
    EXPECT_FALSE(SpecialEventsManager::Instance()->AwaitingEntryAnswer());
  }
  static bool popup_in_front() {
    UIManager* pages = UIManager::Instance();
    UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
    return front != nullptr && front->gameObject()->name() == UISpecialEventEnterPopup::kPopupName;
  }

  // Signed in with three lives, past the tutorials, on the career map with
  // stage 101 (a mini-game) on it.
  void OnTheCareerMap() {
    auto career = std::make_shared<freekick::testing::CareerAnswers>();
    req session;
    session.set_type(req::SessionState);
    *session.mutable_session_state_data() = freekick::testing::CompleteSessionState();
    *session.mutable_session_state_data()->mutable_career_status() = career->Status();
    session.mutable_session_state_data()->set_career_unlocked(true);
    peer_->SetSessionState(session);
    // Chapter 1's stadium, which the map waits for.
    freekick::testing::BundlePacker::PackCategory(
        ContentRoot() / "gfx-4", "Linux_Stages",
        {{"career_bundle_1",
          {{"CustomStage.json", R"({"type": "CareerCustomStageHandler", "fields": {"chapterId": 1,
              "stadiumName": "career_stadium_1", "careerStadiumTemplate": "CustomStadium.json"}})"},
           {"CustomStadium.json", R"({"name": "CustomStadium", "components": [{"type": "Career3DStadiumInstance"}]})"}},
          {},
          {}}});
    peer_->SetResponder([career](const req& request, std::vector<req>& replies) {
      if (request.type() == req::UserInfoRequest)
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 4));
      else
        career->Answer(request, replies);
    });
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] {
      const CareerManager* manager = CareerManager::Instance();
      const StagesDownloadManager* stages = StagesDownloadManager::Get();
      return SessionOpen() && manager != nullptr && manager->configDataParsed() && stages != nullptr &&
             stages->IsReady() && Career3DManager::Instance() != nullptr && Reached("page MainPage");
    }));
    if (TutorialManager* tutorial = TutorialManager::Get()) tutorial->EndTutorials();
    ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage" && !UIRoot::WaitConnectionPanelIsEnabled(); }));
    UIManager::GoToPage("Career3DPage");
    ASSERT_TRUE(RunUntil([] { return Career3DManager::Instance()->IsShowing() && UICareer3DPage::canTap; }, 1800));
    RunSeconds(0.5);
    Career3DManager::Instance()->quantizedDragMovementHandler->OnDragBegin.Subscribe(
        [this](QuantizedDragMovementHandler*) { ++dragsBegun_; });
  }

  static Career3DStageInstance* CareerStage(int32_t id) {
    Career3DStageInstantiator* stages = Career3DManager::Instance()->career3DStageHandler->instantiator.get();
    return stages != nullptr ? stages->GetInstantiatedStage(id) : nullptr;
  }

  static UICareerTierPanel* StagePopup() {
    engine::GameObject* go = UIRoot::Instance()->careerTierPanel.get();
    return go != nullptr && go->activeInHierarchy() ? go->GetComponent<UICareerTierPanel>() : nullptr;
  }

  // A finger drags up the screen, over the map; true when the map's drag began.
  bool DragTheMap() {
    const int before = dragsBegun_;
    const engine::Vector2 from{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.4f};
    engine::Input::InjectTouchBegin(0, from);
    StepFrames(2);
    for (int i = 1; i <= 20; ++i) {
      engine::Input::InjectTouchMove(0, from + engine::Vector2{0, -12.0f * i});
      StepFrames(1);
    }
    engine::Input::InjectTouchEnd(0);
    RunSeconds(2.0);
    return dragsBegun_ > before;
  }

  // A player who allowed targeted adverts, with the session's advert
  // placements; the desktop advertising SDK runs on the test's clock.
  void WithAdvertsReady() {
    req session;
    session.set_type(req::SessionState);
    *session.mutable_session_state_data() = freekick::testing::CompleteSessionState();
    *session.mutable_session_state_data()->mutable_video_ads_status() =
        adverts_.SessionAdverts(session.session_state_data().user_id());
    peer_->SetSessionState(session);
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) { adverts_.Answer(request, replies); });
    ASSERT_TRUE(StartClient());
    using Vel_Consents::GDPR;
    Vel_Consents::DesktopGdpr::Installed()
        .SetConsentsAnswer(GDPR::FetchConsentResult::Success,
                           {{GDPR::ConsentType::TargetedAds, GDPR::ConsentState::Answered, false, true, false}});
    ASSERT_TRUE(UseManualAdvertClock());
    Quillon::Core::EngineThreadDispatcher::Initialize();
    ASSERT_TRUE(PumpUntil([] { return Reached("adverts: ad center ready, 6 adverts, progressiveReward preloaded"); }, 3000));
  }


  // The loopback server keeps back its answers to `kind`, until released one by one.
  void HoldAdvertAnswers(req::type_enum kind) {
    adverts_.Replace(kind, [this](const req& request, std::vector<req>&) {
      std::lock_guard lock(heldMutex_);
      held_.push_back(request);
    });
  }
  size_t HeldAdvertRequests() {
    std::lock_guard lock(heldMutex_);
    return held_.size();
  }
  // Answers the `index`th request kept back, as the server would have, and
  // stops keeping back answers of its kind.
  void ReleaseHeldAdvertAnswer(size_t index) {
    req request;
    {
      std::lock_guard lock(heldMutex_);
      ASSERT_LT(index, held_.size());
      request = held_[index];
    }
    adverts_.Replace(request.type(), nullptr);
    std::vector<req> replies;
    adverts_.Answer(request, replies);
    ASSERT_FALSE(replies.empty());
    for (const req& reply : replies) ASSERT_TRUE(peer_->Push(peer_->Connections(), reply));
  }

  // A player of level 12 with the clubs switched on, at the main page with the
  // clubs unlocked; with `holdLeave` the player is a member of the first club
  // and the server's answers to club leaves are kept back.
  void WithClubs(const std::string& player, bool holdLeave = false) {
    clubs_ = std::make_shared<freekick::testing::FeatureTrafficAnswers>(freekick::testing::DevServerFeatureTraffic());
    clubs_->SetFallbackPlayer(player);
    const bool member = holdLeave;
    ReturningGuest(player, player + "-token", 12, [member](protocol::session_state& s) {
      s.set_user_level(12);
      if (member) s.set_club_id(freekick::testing::kDevServerClubId);
      JoinAbTest(s, "clubs", "A");
    }, [this, holdLeave](const req& request, std::vector<req>& replies) {
      if (holdLeave && request.type() == req::ClubRequest &&
          request.clubs_wrapper_request_data().inner_type() == protocol::clubs_wrapper_request::ReqLeaveClub) {
        std::lock_guard lock(heldMutex_);
        heldLeaves_.push_back(request);
        return true;
      }
      return request.type() != req::UserInfoRequest && clubs_->Answer(request, replies);
    });
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && UIManager::ActivePageName() == "MainPage"; }));
    CorvellClubManager* manager = CorvellClubManager::Get();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(RunUntil([manager] { return manager->ClubFeatureStatus == RYClubs::StatusType::Unlocked; }));
    RunSeconds(2.0);
  }
  size_t HeldClubLeaves() {
    std::lock_guard lock(heldMutex_);
    return heldLeaves_.size();
  }
  void ReleaseHeldClubLeaves() {
    std::vector<req> held;
    {
      std::lock_guard lock(heldMutex_);
      held.swap(heldLeaves_);
    }
    for (const req& request : held) {
      std::vector<req> replies;
      clubs_->Answer(request, replies);
      for (const req& reply : replies) ASSERT_TRUE(peer_->Push(peer_->Connections(), reply));
    }
  }
  void ExpectTheClubPageAndBackHome() {
    ASSERT_TRUE(RunUntil([] { return UIClubPage::Active() != nullptr && UIClubPage::Active()->IsShown(); }, 600))
        << UIManager::ActivePageName();
    RunSeconds(3.0);  // the club page's entrance
    PressBack();
    EXPECT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }, 600)) << UIManager::ActivePageName();
    EXPECT_TRUE(RunUntil([] { return UIClubPage::Active() == nullptr || !UIClubPage::Active()->IsShown(); }, 600));
  }

  // A player without a club on the club page's list, who taps the join of
  // its open club; the server meets the join with `lost` (its answer never
  // comes) and answers everything else.
  void JoinWhoseAnswerIsLost(freekick::testing::GameServerTestPeer::Fault::Kind lost) {
    ASSERT_NO_FATAL_FAILURE(WithClubs("u-dead-ends"));
    auto joins = std::make_shared<std::atomic<int>>(0);
    peer_->SetFaultPicker([lost, joins](int32_t, const req& request) {
      freekick::testing::GameServerTestPeer::Fault fault;
      if (request.type() == req::ClubRequest &&
          request.clubs_wrapper_request_data().inner_type() == protocol::clubs_wrapper_request::ReqJoinClub &&
          joins->fetch_add(1) == 0)
        fault.kind = lost;
      return fault;
    });
    PageDriver driver(harness());
    ASSERT_TRUE(driver.Tap("BtnFriend")) << driver.lastError();
    ASSERT_TRUE(RunUntil([] { return UIClubPage::Active() != nullptr && UIClubPage::Active()->IsShown(); }, 600));
    UIClubsSearchTab* search = UIClubPage::Active()->searchTabObject.get();
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(RunUntil([search] { return search->searchList->Count() > 1 && !search->IsLoading(); }, 1200));
    RunSeconds(3.0);  // the club page's entrance
    ASSERT_TRUE(driver.Tap("item_1/Join")) << driver.lastError() << driver.DumpVisible();
    CorvellClubServerModule* module = CorvellClubManager::Get()->GameServerModule();
    ASSERT_TRUE(RunUntil([this, joins] { return *joins > 0; }, 300));
    ASSERT_TRUE(module->IsWaiting() || lost == freekick::testing::GameServerTestPeer::Fault::Kind::Close);
  }

  // A member on the main page opens his profile and his club's panel, leaves
  // the club there, and taps the show-me of the invitation the server pushes
  // after the leave: the club page opens over the profile and the panel.
  // With `closeThePanel` the player taps the panel's close, drawn over the
  // page; then he presses back until he is on the main page. Each way, he
  // ends on the main page with nothing over it, never on a club page that is
  // gone while the interface still names it.
  void BackFromTheClubPageOfANoticeOverAProfile(bool closeThePanel) {
    ASSERT_NO_FATAL_FAILURE(WithClubs("u-chen", /*holdLeave=*/true));
    CorvellClubManager* manager = CorvellClubManager::Get();
    ASSERT_TRUE(RunUntil([manager] { return manager->UserIsInAClub(); }, 600));
    PageDriver driver(harness());
    ASSERT_TRUE(driver.Tap("UserPanel/Avatar")) << driver.lastError();
    ASSERT_TRUE(driver.StepUntilShown("Panel/MyClubButton", 300)) << driver.lastError();
    RunSeconds(1.0);
    ASSERT_TRUE(driver.Tap("Panel/MyClubButton")) << driver.lastError();
    ASSERT_TRUE(driver.StepUntilShown("Buttons/Own/Leave", 300)) << driver.lastError();
    RunSeconds(1.0);
    ASSERT_TRUE(driver.Tap("Buttons/Own/Leave")) << driver.lastError();
    ASSERT_TRUE(driver.StepUntilShown("UILeaveClubPopup/BG/Leave", 300)) << driver.lastError();
    RunSeconds(1.0);
    ASSERT_TRUE(driver.Tap("UILeaveClubPopup/BG/Leave")) << driver.lastError();
    ASSERT_TRUE(RunUntil([this] { return HeldClubLeaves() == 1; }, 300));
    ReleaseHeldClubLeaves();  // the answer, then another club's invitation
    // The leave's answer closes the club's panel it leaves behind, so none stays under
    // the club page for its close button to take the page with it.
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    ASSERT_TRUE(RunUntil([dynamic] {
      const UIClubInfoPanel* shown = dynamic->GetElement<UIClubInfoPanel>();
      return shown == nullptr || !shown->IsShown();
    }, 300));
    ASSERT_TRUE(driver.StepUntilShown("UIClubsInvitationNotification/Content/btShowMe", 600)) << driver.lastError();
    RunSeconds(1.0);
    ASSERT_TRUE(driver.Tap("UIClubsInvitationNotification/Content/btShowMe")) << driver.lastError();
    ASSERT_TRUE(RunUntil([] { return UIClubPage::Active() != nullptr && UIClubPage::Active()->IsShown(); }, 600));
    RunSeconds(3.0);  // the club page's entrance

    if (closeThePanel) {
      // No panel of the club he left stands under the club page.
      const UIClubInfoPanel* panel = dynamic->GetElement<UIClubInfoPanel>();
      EXPECT_FALSE(panel != nullptr && panel->IsShown());
      ASSERT_TRUE(UIClubPage::Active() != nullptr && UIClubPage::Active()->IsShown());
    }
    const auto overTheMainPage = [dynamic] {
      for (UIDynamic::UIElement* element : dynamic->ElementStack())
        if (element != nullptr && element->IsShown()) return true;
      return UIRoot::IsPanelActive();
    };
    for (int32_t presses = 0; presses < 6 && (UIManager::ActivePageName() != "MainPage" || overTheMainPage()); ++presses) {
      ASSERT_FALSE(platform::NativeAlert::Shown()) << "back asked to quit with something still over the main page";
      PressBack();
      RunSeconds(2.0);
    }
    EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
    EXPECT_FALSE(overTheMainPage());
    EXPECT_FALSE(platform::NativeAlert::Shown());
    EXPECT_TRUE(UIRoot::InputsEnabled());
    EXPECT_TRUE(driver.Tap("Footer/BtnFriend")) << "the main page takes taps again: " << driver.lastError();
  }

  std::unique_ptr<freekick::testing::BagAnswers> bags_;
  std::unique_ptr<req> bagAnswer_;
  int dragsBegun_ = 0;
  freekick::testing::FeatureTrafficAnswers adverts_;
  std::mutex heldMutex_;
  std::vector<req> held_;
  std::vector<req> heldLeaves_;
  std::shared_ptr<freekick::testing::FeatureTrafficAnswers> clubs_;
};

// A social sign-in started from the options closes them: the connecting
// panel is the screen, and no second tap can start a sign-in that aborts the first.
TEST_F(DeadEndsJourneyTest, ASocialSignInFromTheOptionsLeavesNoSecondSignInToTap) {
  AtTheMainPage();
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  ASSERT_NE(dynamic->Show<UIOptionsPopup>(), nullptr);
  PageDriver driver(harness());
  constexpr const char* kLogin = "UIOptionsPopup/Panel/Scroll/Content/AccountPanel/FacebookLogin/LoginButton";
  ASSERT_TRUE(driver.StepUntilShown(kLogin, 300)) << driver.lastError();
  RunSeconds(1.0);  // the popup's entrance
  ASSERT_TRUE(driver.Tap(kLogin)) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return Reached("wait panel: Connecting to Facebook..."); }, 300));
  ASSERT_TRUE(RunUntil([dynamic] { return !dynamic->IsElementActive<UIOptionsPopup>(); }, 300))
      << "the options stay open over the connecting panel";
  EXPECT_FALSE(driver.Tap(kLogin)) << "a second sign-in can be started";
  EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "flow already in progress"));
}

// A bag card of a customisation item no catalogue holds shows as what was
// granted, by its id: the player turns it and leaves by the back key.
TEST_F(DeadEndsJourneyTest, ABagCardOfAnItemNoCatalogueHoldsStillLetsThePlayerLeave) {
  AtTheMainPage();
  bagAnswer_ = std::make_unique<req>();
  bagAnswer_->set_type(req::BagResponse);
  protocol::item_won* item = bagAnswer_->mutable_bag_response_data()->add_items_won();
  item->set_items_id(3);
  item->set_quantity(1);
  GameManager::Instance()->OpenGiftBag("bag_common");
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "OpenBagPage"; }, 600));
  UIOpenBagPage* page = UIOpenBagPage::Instance();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(RunUntil([page] { return page->canOpenWithOneTap; }, 600));
  page->OpenBag();
  ASSERT_TRUE(RunUntil([&] {
    if (page->backButton && page->backButton->activeSelf()) return true;
    TapEmptySpace();
    return false;
  }, 900)) << "cards: " << page->EquipTokens().size();
  EXPECT_EQ(page->EquipTokens().size(), 1u);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "item 3 is in no catalogue"));
  EXPECT_TRUE(UIRoot::InputsEnabled());
  RunSeconds(0.2);
  PressBack();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() != "OpenBagPage"; }, 300));
}

// A bag whose answer makes no card to turn still ends with its back button,
// and the back key takes the player off the page.
TEST_F(DeadEndsJourneyTest, ABagThatMakesNoCardLetsThePlayerLeave) {
  struct Case {
    const char* name;
    std::vector<int32_t> items;  // ids won; none known to the catalogue makes no card
  };
  const std::vector<Case> cases = {
      {"an empty answer", {}},
      {"unknown items only", {999999, 999998}},
  };
  AtTheMainPage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bagAnswer_ = std::make_unique<req>();
    bagAnswer_->set_type(req::BagResponse);
    for (int32_t id : c.items) {
      protocol::item_won* item = bagAnswer_->mutable_bag_response_data()->add_items_won();
      item->set_items_id(id);
      item->set_quantity(1);
    }
    GameManager::Instance()->OpenGiftBag("bag_common");
    ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "OpenBagPage"; }, 600));
    UIOpenBagPage* page = UIOpenBagPage::Instance();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(RunUntil([page] { return page->canOpenWithOneTap; }, 600));
    page->OpenBag();
    ASSERT_TRUE(RunUntil([page] { return page->backButton && page->backButton->activeSelf(); }, 900))
        << "cards: " << page->EquipTokens().size();
    EXPECT_TRUE(page->allTokenShown);
    EXPECT_TRUE(UIRoot::InputsEnabled());
    RunSeconds(0.2);
    PressBack();
    ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() != "OpenBagPage"; }, 300));
    RunSeconds(0.5);
  }
}

// An entry that does not end in the progress page still gives the inputs
// back as soon as it ends, not at its deadline: a paid entry hands over to
// the purchase, and a status that replaces the event ends the entry's wait.

TEST_F(DeadEndsJourneyTest, APaidEventEntryGivesTheInputsBack) { EnterAndExpectTheInputsBack(false); }

TEST_F(DeadEndsJourneyTest, AStatusThatReplacesTheEventEndsTheEntryWait) { EnterAndExpectTheInputsBack(true); }

// A guest never asks for a friend list: the pages that wait for one (the
// friends page, the play-with-friends and send-gifts panels) see the wait end.
// The sign-in's wait panel leaves with the player's record: a lost answer is
// asked for again, a few times at most.
TEST_F(DeadEndsJourneyTest, ARecordLostAtTheSignInIsAskedForAgain) {
  std::atomic<int32_t> dropped{0};
  ReturningGuest("u-dead-ends", "dead-ends-token", 12, {}, [&dropped](const req& request, std::vector<req>&) {
    return request.type() == req::UserInfoRequest && dropped.fetch_add(1) == 0;
  });
  AtTheMainPage();
  EXPECT_EQ(peer_->CountOf(req::UserInfoRequest), 2u);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "the player's record did not come in time; asking for it again"));
}

TEST_F(DeadEndsJourneyTest, ARecordThatNeverComesIsAskedForAFewTimesOnly) {
  ReturningGuest("u-dead-ends", "dead-ends-token", 12, {},
                 [](const req& request, std::vector<req>&) { return request.type() == req::UserInfoRequest; });
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  RunSeconds(ServerConnection::kOwnUserInfoWaitSeconds * (ServerConnection::kOwnUserInfoTries + 2));
  EXPECT_EQ(peer_->CountOf(req::UserInfoRequest), static_cast<size_t>(ServerConnection::kOwnUserInfoTries));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "the player's record did not come after 3 requests; not asked again"));
}

TEST_F(DeadEndsJourneyTest, AGuestsFriendListWaitEnds) {
  AtTheMainPage();
  RunSeconds(PlayWithFriendsManager::friendsRequestTimeoutSeconds + 1.0);
  const PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  EXPECT_FALSE(friends.IsFriendsRequesting);
  EXPECT_FALSE(friends.IsAskingForPendingApprequests);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "the friend list did not arrive in time"));
}

// The map does not move under a popup that covers it: the refill panel and
// the stage popup take the finger's drag.
TEST_F(DeadEndsJourneyTest, TheCareerMapDoesNotDragUnderItsPopups) {
  ASSERT_NO_FATAL_FAILURE(OnTheCareerMap());
  ASSERT_TRUE(DragTheMap()) << "nothing covers the map yet";

  UIRoot::ShowCareerRefillPanel(false);
  ASSERT_TRUE(UIRoot::CanAccessCareerRefillPanel());
  RunSeconds(0.5);
  EXPECT_FALSE(DragTheMap()) << "under the refill panel";
  UIRoot::RemoveCareerRefillPanel();
  RunSeconds(0.5);
  ASSERT_TRUE(DragTheMap()) << "the refill panel has gone";

  Career3DStageInstance* stage = CareerStage(101);
  ASSERT_NE(stage, nullptr);
  stage->gameObject()->SendMessage("Signal_OnSelected");
  ASSERT_NE(StagePopup(), nullptr);
  RunSeconds(0.5);
  EXPECT_FALSE(DragTheMap()) << "under the stage popup";
}

// A stadium that does not load in time takes the player back to the map
// whose back key works, not to the state of a popup that has gone.
TEST_F(DeadEndsJourneyTest, AStageLoadTimeOutLeavesThePlayerOnTheMapWithAWayOut) {
  ASSERT_NO_FATAL_FAILURE(OnTheCareerMap());
  Career3DStageInstance* stage = CareerStage(101);
  ASSERT_NE(stage, nullptr);
  stage->gameObject()->SendMessage("Signal_OnSelected");
  ASSERT_NE(StagePopup(), nullptr);
  RunSeconds(0.5);
  // The stage's stadium waits on a bundle the content host does not have.
  StageGraphicManager::StageMap stadiums;
  stadiums["Stage_02"] = MakeStage("Stage_02", "Stage_02", "stage_02_not_served");
  StageGraphicManager::Instance()->OnConfigDataParsed(stadiums);
  UICareerTierPanel::stageLoadTimeout = 1.0f;
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap(StagePopup()->btPlay->gameObject())) << driver.lastError();
  ASSERT_TRUE(RunUntil([this] { return log().Contains(engine::LogLevel::Warning, "did not load in time"); }, 600));
  RunSeconds(3.0);  // the load ends late, and starts nothing
  EXPECT_EQ(UIManager::ActivePageName(), "Career3DPage");
  EXPECT_EQ(StagePopup(), nullptr);
  EXPECT_TRUE(UICareer3DPage::canTap);
  EXPECT_FALSE(GameManager::Instance()->CurrentCareerStageData);
  EXPECT_NE(StateManagement::AppStateManager::Get()->CurrentMajor(), StateManagement::State::CareerTierPanel);
  PressBack();
  EXPECT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }, 600)) << UIManager::ActivePageName();
}

// A practice whose stadium the content does not configure plays in the one
// that is there at once, as a career stage does, not after a long wait with
// the inputs off and an error.
TEST_F(DeadEndsJourneyTest, APracticeWithoutItsStadiumStartsAtOnce) {
  AtTheMainPage();
  // Content whose stage rows leave the practice's stadium out.
  StageGraphicManager::Instance()->OnConfigDataParsed(StageGraphicManager::StageMap{});
  ASSERT_FALSE(StageGraphicManager::Instance()->GetStageConfig(UIMainPage::kPracticeStage));
  UIMainPage* page = UIRoot::Instance()->MainPage->GetComponent<UIMainPage>();
  ASSERT_NE(page, nullptr);
  page->PlayPracticeClick(0);
  // Well within the page's wait for a stadium.
  EXPECT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "IngamePage"; }, 300)) << UIManager::ActivePageName();
  EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "practice stage did not load"));
  for (const WaitGuard::Info& held : WaitGuard::Active()) EXPECT_NE(held.reason, "practice stage");
}

// The server's empty advert token is its refusal: the advert fails at once
// and the game comes back, instead of waiting out the token's time-out.
TEST_F(DeadEndsJourneyTest, AnEmptyAdvertTokenFailsTheAdvertAtOnce) {
  ASSERT_NO_FATAL_FAILURE(WithAdvertsReady());
  adverts_.Replace(req::VideoAdsTokenRequest, [](const req&, std::vector<req>& replies) {
    req refusal;
    refusal.set_type(req::VideoAdsTokenResponse);
    refusal.mutable_video_ads_token_response_data()->set_token("");
    replies.push_back(refusal);
  });
  std::optional<Adcenter::ShowResult> result;
  ReroraVideoAds::Instance()->RequestVideoAds(ReroraVideoAds::progressiveRewardAdId,
                                              [&result](const Adcenter::AdShownData& data) { result = data.Result; });
  // A second at most, far within the token's time-out.
  ASSERT_TRUE(PumpUntil([&result] { return result.has_value(); }, 60));
  EXPECT_NE(*result, Adcenter::ShowResult::Success);
  EXPECT_FALSE(ReroraVideoAds::Instance()->IsWaitingForToken());
  EXPECT_TRUE(PumpUntil([] { return UIRoot::InputsEnabled(); }, 60));
  EXPECT_TRUE(sdk_->Shows().empty());
}

// Backing out of a friend challenge's queue ends the challenge's wait for a
// match: its deadline must not later quit the page or queue the player went on to.
TEST_F(DeadEndsJourneyTest, LeavingAFriendChallengesQueueDisarmsItsDeadline) {
  using freekick::testing::FriendAnswers;
  auto challengeNext = std::make_shared<std::atomic<bool>>(false);
  ReturningGuest("u-dead-ends", "dead-ends-token", 9, [](protocol::session_state& data) { data.set_user_coins(50000); },
                 [challengeNext](const req& request, std::vector<req>& replies) {
    FriendAnswers().Answer(request, replies);
    // The friend's challenge rides on the next answer the server gives.
    if (challengeNext->exchange(false)) {
      req challenge;
      challenge.set_type(req::MatchRequest);
      challenge.mutable_match_request_data()->set_opponent_id(FriendAnswers::kOnlineId);
      challenge.mutable_match_request_data()->set_opponent_name(FriendAnswers::kOnlineName);
      challenge.mutable_match_request_data()->set_tier_id(1);
      replies.push_back(challenge);
    }
    return false;
  });
  engine::PlayerPrefs::SetString("backup_realm", "Facebook");
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  ASSERT_TRUE(RunUntil([] { return PlayWithFriendsManager::Instance().GetFriendsOnlineNumber() == 1; }));
  *challengeNext = true;
  ASSERT_TRUE(RunUntil([] {
    const ReroraNotification::NotificationsManager* queue = ReroraNotification::NotificationsManager::Instance();
    return queue != nullptr && queue->IsShowingNotificationOfType(ReroraNotification::NotificationType::FriendChallange);
  }));
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage("Interface/Canvas/UIRoot/UIFriendChallengeNotice")) << driver.lastError();
  ASSERT_TRUE(driver.Tap("Content/btAccept")) << driver.lastError();
  ASSERT_TRUE(peer_->WaitForCountOf(req::EnterGameQueueRequest, 1));
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MatchMakingPage"; }, 600));
  ASSERT_TRUE(PlayWithFriendsManager::Instance().WaitingForMatch());
  RunSeconds(1.0);

  PressBack();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }, 600)) << UIManager::ActivePageName();
  EXPECT_FALSE(PlayWithFriendsManager::Instance().WaitingForMatch());
  // The back press's own leave, which may reach the server after the page changed.
  ASSERT_TRUE(peer_->WaitForCountOf(req::LeaveGameQueue, 1));
  const size_t leaves = peer_->CountOf(req::LeaveGameQueue);
  RunSeconds(61.0);  // past the challenge's wait for a match
  EXPECT_EQ(peer_->CountOf(req::LeaveGameQueue), leaves);
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
}

// A lucky shot asked for before the server's status came stays in the lobby
// with the inputs back, and is no error of the client.
TEST_F(DeadEndsJourneyTest, ALuckyShotBeforeItsStatusStaysInTheLobby) {
  AtTheMainPage();  // this session carries no lucky shot status
  UIMainPage* page = UIRoot::Instance()->MainPage->GetComponent<UIMainPage>();
  ASSERT_NE(page, nullptr);
  page->OnLuckyShot();
  RunSeconds(2.0);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "[LuckyShot] no status from the server yet"));
  EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "[LuckyShot]"));
  EXPECT_TRUE(UIRoot::InputsEnabled());
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
}

// The customise hub's clubs button opens the club page, and the club page's
// back key takes the player home.
TEST_F(DeadEndsJourneyTest, TheHubsClubsButtonOpensTheClubPage) {
  ASSERT_NO_FATAL_FAILURE(WithClubs("u-dead-ends"));
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap("BtnCustomize")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "HubPage"; }, 600)) << UIManager::ActivePageName();
  RunSeconds(3.0);  // the hub's entrance
  ASSERT_TRUE(UIRoot::InputsEnabled());
  ASSERT_TRUE(driver.Tap("BtnFriend")) << driver.lastError();
  ExpectTheClubPageAndBackHome();
}

// The clubs button of the shop's footer opens the club page over the page
// below the shop, not a page of that name that does not exist.
TEST_F(DeadEndsJourneyTest, TheShopsClubsButtonOpensTheClubPage) {
  ASSERT_NO_FATAL_FAILURE(WithClubs("u-dead-ends"));
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap("Footer/BtnShop")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] {
    UIManager* pages = UIManager::Instance();
    return pages->FrontPopup() != nullptr && pages->FrontPopup()->gameObject()->name() == "ShopScrollerPage";
  }, 600));
  RunSeconds(3.0);  // the shop's entrance
  ASSERT_TRUE(driver.Tap("Footer/BtnFriend")) << driver.lastError() << driver.DumpVisible();
  ExpectTheClubPageAndBackHome();
  EXPECT_FALSE(UIManager::ActivePageName().empty());
}

// A leave confirmed twice while its answer is on the way asks the server
// once: a second leave is refused, the player being out of the club.
TEST_F(DeadEndsJourneyTest, ALeaveTappedTwiceAsksTheServerOnce) {
  using Q = protocol::clubs_wrapper_request;
  ASSERT_NO_FATAL_FAILURE(WithClubs("u-chen", /*holdLeave=*/true));
  CorvellClubManager* manager = CorvellClubManager::Get();
  ASSERT_TRUE(RunUntil([manager] { return manager->UserIsInAClub(); }, 600));
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap("BtnFriend")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return UIClubPage::Active() != nullptr && UIClubPage::Active()->IsShown(); }, 600));
  RunSeconds(2.0);
  ASSERT_TRUE(driver.Tap("MyClubTab/Header/Info")) << driver.lastError() << driver.DumpVisible();
  ASSERT_TRUE(driver.StepUntilShown("Buttons/Own/Leave", 300)) << driver.lastError();
  RunSeconds(1.0);
  ASSERT_TRUE(driver.Tap("Buttons/Own/Leave")) << driver.lastError() << driver.DumpVisible();
  ASSERT_TRUE(driver.StepUntilShown("UILeaveClubPopup/BG/Leave", 300)) << driver.lastError();
  RunSeconds(1.0);
  ASSERT_TRUE(driver.Tap("UILeaveClubPopup/BG/Leave")) << driver.lastError();
  ASSERT_TRUE(RunUntil([this] { return HeldClubLeaves() == 1; }, 300));
  RunSeconds(1.0);
  driver.Tap("UILeaveClubPopup/BG/Leave");
  RunSeconds(1.0);
  EXPECT_EQ(HeldClubLeaves(), 1u);
  ReleaseHeldClubLeaves();
  ASSERT_TRUE(RunUntil([manager] { return !manager->UserIsInAClub(); }, 600));
  RunSeconds(1.0);
  EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "Club leave"));
  size_t leaves = 0;
  for (const req& r : peer_->Received())
    if (r.type() == req::ClubRequest && r.clubs_wrapper_request_data().inner_type() == Q::ReqLeaveClub) ++leaves;
  EXPECT_EQ(leaves, 1u);
}

// A join the server never answers ends at the club wait's time-out, with a
// message over the page (a warning, not an error: the silence is the
// server's); the message and then the page let the player out.
TEST_F(DeadEndsJourneyTest, AClubJoinWithNoAnswerEndsWithAMessageAndThePageLetsThePlayerOut) {
  ASSERT_NO_FATAL_FAILURE(JoinWhoseAnswerIsLost(freekick::testing::GameServerTestPeer::Fault::Kind::Drop));
  CorvellClubManager* manager = CorvellClubManager::Get();
  CorvellClubServerModule* module = manager->GameServerModule();
  EXPECT_FALSE(UIRoot::InputsEnabled()) << "the join waits";
  RunSeconds(manager->waitingTimeoutSeconds + 1.0);
  EXPECT_FALSE(module->IsWaiting());
  EXPECT_TRUE(UIRoot::InputsEnabled())
      << (WaitGuard::Active().empty() ? std::string() : WaitGuard::Active().front().reason);
  UIFeedbackMessage* message = UIDynamic::UIDynamicManager::Instance()->GetElement<UIFeedbackMessage>();
  ASSERT_TRUE(message != nullptr && message->IsShown()) << "no message says the join failed";
  EXPECT_EQ(message->tfMessage->text(), UIDynamic::LocalizedText("feedback_transient_error"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Club request got no answer in time"));
  EXPECT_EQ(log().ErrorCount(), 0u);
  EXPECT_FALSE(manager->UserIsInAClub());

  PressBack();
  ASSERT_TRUE(RunUntil([message] { return !message->IsShown(); }, 300));
  RunSeconds(0.5);
  PressBack();
  EXPECT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }, 600)) << UIManager::ActivePageName();
}

// A join whose connection the server closes on it is never answered either:
// its wait ends with the connection, not at a time-out after the new session.
TEST_F(DeadEndsJourneyTest, AClubJoinLostWithTheConnectionEndsItsWaitWithIt) {
  ASSERT_NO_FATAL_FAILURE(JoinWhoseAnswerIsLost(freekick::testing::GameServerTestPeer::Fault::Kind::Close));
  CorvellClubManager* manager = CorvellClubManager::Get();
  CorvellClubServerModule* module = manager->GameServerModule();
  ASSERT_TRUE(RunUntil([module] { return !module->IsWaiting(); }, 300)) << "the join still waits";
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Club request lost with the connection"));
  ASSERT_TRUE(RunUntil([this] { return CreateSessions().size() == 2 && SessionOpen(); }, 1800)) << "no new session";
  RunSeconds(manager->waitingTimeoutSeconds + 1.0);
  EXPECT_FALSE(log().Contains(engine::LogLevel::Warning, "Club request got no answer in time"));
  EXPECT_EQ(log().ErrorCount(), 0u);
  EXPECT_TRUE(UIRoot::InputsEnabled())
      << (WaitGuard::Active().empty() ? std::string() : WaitGuard::Active().front().reason);
}

// The club page opened from the invitation notice over a profile: the panel
// under it closes by its own button without taking the page, and back leads
// to the main page, closing what is left over it.
TEST_F(DeadEndsJourneyTest, BackFromAClubPageOpenedFromANoticeOverAProfile) {
  BackFromTheClubPageOfANoticeOverAProfile(false);
}

TEST_F(DeadEndsJourneyTest, ThePanelUnderAClubPageOpenedFromANoticeClosesItselfNotThePage) {
  BackFromTheClubPageOfANoticeOverAProfile(true);
}

// Another advert's end that comes while a rewarded video waits for its token
// leaves that token request alone: the token still plays the video and the
// game comes back, instead of a long wait with the inputs off.
TEST_F(DeadEndsJourneyTest, AnotherAdvertsEndLeavesAWaitingTokenRequestAlone) {
  ASSERT_NO_FATAL_FAILURE(WithAdvertsReady());
  ReroraVideoAds* ads = ReroraVideoAds::Instance();
  std::optional<Adcenter::ShowResult> earlier;
  struct Case {
    const char* name;
    std::function<void()> before;  // leaves an earlier advert with its end to come
    std::function<void()> during;  // that end, while the video waits for its token
  };
  const std::vector<Case> cases = {
      {"an earlier video's reward answer",
       [&] {
         HoldAdvertAnswers(req::VideoAdsEndRequest);
         ads->RequestVideoAds(ReroraVideoAds::progressiveRewardAdId,
                              [&earlier](const Adcenter::AdShownData& data) { earlier = data.Result; });
         ASSERT_TRUE(PumpUntil([&] { return earlier.has_value() && HeldAdvertRequests() == 1; }, 600));
         ASSERT_EQ(*earlier, Adcenter::ShowResult::Success);
         ASSERT_TRUE(ads->IsWaitingForReward());
       },
       [&] {
         ReleaseHeldAdvertAnswer(0);
         ASSERT_TRUE(PumpUntil([ads] { return !ads->IsWaitingForReward(); }, 120));
       }},
      {"an interstitial that fails to show",
       [&] {
         platform::DesktopAdvertisingSdk::UnitScript fails;
         fails.showFails = true;
         for (const char* unit : {"desktop-interstitial", "desktop-interstitial-high"}) sdk_->Script(unit, fails);
         bool preloaded = false;
         ads->PreloadAd(ReroraVideoAds::interstitialAdId, [&preloaded](bool ready) { preloaded = ready; });
         ASSERT_TRUE(PumpUntil([&preloaded] { return preloaded; }, 600));
       },
       [&] {
         ads->ShowAd(ReroraVideoAds::interstitialAdId,
                     [&earlier](const Adcenter::AdShownData& data) { earlier = data.Result; }, nullptr, nullptr);
         ASSERT_TRUE(PumpUntil([&earlier] { return earlier.has_value(); }, 600));
         ASSERT_NE(*earlier, Adcenter::ShowResult::Success);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    earlier.reset();
    {
      std::lock_guard lock(heldMutex_);
      held_.clear();
    }
    ASSERT_NO_FATAL_FAILURE(c.before());
    ASSERT_TRUE(PumpUntil([ads] {
      const auto ad = ads->GetAd(ReroraVideoAds::progressiveRewardAdId);
      return ad != nullptr && ad->IsAdReady() && UIRoot::InputsEnabled();
    }, 600));
    HoldAdvertAnswers(req::VideoAdsTokenRequest);
    const size_t token = HeldAdvertRequests();
    std::optional<Adcenter::ShowResult> video;
    ads->RequestVideoAds(ReroraVideoAds::progressiveRewardAdId,
                         [&video](const Adcenter::AdShownData& data) { video = data.Result; });
    ASSERT_TRUE(PumpUntil([&] { return ads->IsWaitingForToken() && HeldAdvertRequests() > token; }, 600));
    ASSERT_NO_FATAL_FAILURE(c.during());
    EXPECT_TRUE(ads->IsWaitingForToken()) << "the other advert's end took the token request";
    ReleaseHeldAdvertAnswer(token);
    // Well within the show's own time-out.
    ASSERT_TRUE(PumpUntil([&video] { return video.has_value(); }, 600));
    EXPECT_EQ(*video, Adcenter::ShowResult::Success);
    EXPECT_FALSE(ads->IsWaitingForToken());
    EXPECT_TRUE(PumpUntil([ads] { return UIRoot::InputsEnabled() && !ads->IsWaitingForReward(); }, 300))
        << (WaitGuard::Active().empty() ? std::string() : WaitGuard::Active().front().reason);
  }
}

// The promotion's bag opened from the shop's promotion section is that
// promotion's bag, and back takes the player to the section again.
TEST_F(DeadEndsJourneyTest, ThePromotionsBagOpensAsItselfAndBackReturnsToItsSection) {
  freekick::testing::PackPromoCampaignSample(ContentRoot(),
                                             freekick::testing::PromoCampaignSampleRoot().parent_path() / "PomPromoBundles");
  ReturningGuest("guest-pom", "token-guest-pom", 4, {}, [](const req& request, std::vector<req>& replies) {
    if (request.type() != req::PomPrizeRequest) return false;
    req bag;  // a bag with nothing the catalogue knows: its back button comes at once
    bag.set_type(req::BagResponse);
    protocol::item_won* item = bag.mutable_bag_response_data()->add_items_won();
    item->set_items_id(999999);
    item->set_quantity(1);
    replies.push_back(bag);
    return true;
  });
  Quillon::PromoSystem::PromoEventDispatcher::SetClockSource([] { return int64_t{1735689600}; });
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([this] { return log().Contains(engine::LogLevel::Log, "[journey] promotion pom_goalkeeper ready"); }));
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));
  const std::shared_ptr<Vel_Pom::PomPromotion> promo = ReroraPom::Instance()->activePromo();
  ASSERT_NE(promo, nullptr);
  // This promotion's prize is a bag of its own kind.
  promo->rewardPage = "OpenBagPage";
  promo->bagCategory = "premium";
  const auto section = [] { return engine::FindObjectOfType<UIPOMSection>(); };
  UIShopScrollerPage::areaToBeShownAtStartup = UIPOMSection::kSectionName;
  UIManager::Instance()->PushPopup("ShopScrollerPage");
  ASSERT_TRUE(RunUntil([&] { return section() != nullptr && section()->sectionIsVisible; }, 600));
  RunSeconds(0.5);
  section()->Signal_OnRedeemButtonClick();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "OpenBagPage"; }, 600)) << UIManager::ActivePageName();
  UIOpenBagPage* page = UIOpenBagPage::Instance();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->bagCategory, BagData::BagCategory::premium);
  EXPECT_EQ(page->customCardCount, promo->numCards);
  ASSERT_TRUE(RunUntil([page] { return page->canOpenWithOneTap; }, 600));
  page->OpenBag();
  ASSERT_TRUE(peer_->WaitForCountOf(req::PomPrizeRequest, 1));
  ASSERT_TRUE(RunUntil([page] { return page->backButton && page->backButton->activeSelf(); }, 900));
  RunSeconds(0.2);
  PressBack();
  ASSERT_TRUE(RunUntil([&] { return section() != nullptr && section()->sectionIsVisible; }, 600))
      << UIManager::ActivePageName();
  EXPECT_EQ(UIManager::Instance()->FrontPopup()->gameObject()->name(), "ShopScrollerPage");
}

// Cards whose bundles never come still come, without them, once the page's
// wait is over, and the player gets out; on the cup reward page the back key
// ends that wait at once.
TEST_F(DeadEndsJourneyTest, CardsWhoseBundlesNeverComeStillLetThePlayerLeave) {
  struct Case {
    const char* name;
    bool cupPage;           // else a bag
    bool backWhileWaiting;  // the back key during the wait
  };
  const std::vector<Case> cases = {
      {"a bag's cards at the deadline", false, false},
      {"the cup reward page's cards at the deadline", true, false},
      {"the cup reward page's cards on the back key", true, true},
  };
  constexpr int32_t kBoots = 201;  // boots_pro, in bundle items_boots
  constexpr float kWait = 20.0f;
  const float savedWait = UIReceiveCardPage::bundleWaitSeconds;
  UIReceiveCardPage::bundleWaitSeconds = kWait;
  AtTheMainPage();
  // The boots' bundle counts as downloaded, but the content host has none to load.
  CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  ASSERT_NE(catalogue, nullptr);
  catalogue->SetCharacterCustomizationModelIsInCache("items_boots");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log().Clear();
    if (!c.cupPage) {
      bagAnswer_ = std::make_unique<req>();
      bagAnswer_->set_type(req::BagResponse);
      protocol::item_won* item = bagAnswer_->mutable_bag_response_data()->add_items_won();
      item->set_items_id(kBoots);
      item->set_quantity(1);
      GameManager::Instance()->OpenGiftBag("bag_common");
      ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "OpenBagPage"; }, 600));
      UIOpenBagPage* page = UIOpenBagPage::Instance();
      ASSERT_NE(page, nullptr);
      ASSERT_TRUE(RunUntil([page] { return page->canOpenWithOneTap; }, 600));
      page->OpenBag();
      // Each touch outside the card tries to turn it, as the player would.
      ASSERT_TRUE(RunUntil([&] {
        if (page->backButton && page->backButton->activeSelf()) return true;
        TapEmptySpace();
        return false;
      }, static_cast<int32_t>((kWait + 10) * 30)));
      EXPECT_TRUE(UIRoot::InputsEnabled());
      RunSeconds(0.2);
      PressBack();
      ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() != "OpenBagPage"; }, 300));
    } else {
      engine::GameObject* go = UIRoot::Instance()->SpecialEventCupReward.get();
      UISpecialEventCupRewardPage* page = go != nullptr ? go->GetComponent<UISpecialEventCupRewardPage>() : nullptr;
      ASSERT_NE(page, nullptr);
      page->SetData({BagsProduct(kBoots, 1, 0)}, SpecialEventCup::None, false, std::nullopt, {});
      UIManager::GoToPage(UISpecialEventCupRewardPage::kPageName);
      ASSERT_TRUE(RunUntil([page] { return page->waitingForBundles; }, 900));
      if (c.backWhileWaiting) {
        RunSeconds(1.0);
        ASSERT_FALSE(page->CardsArrived());
        PressBack();
        // Far within the wait's deadline.
        ASSERT_TRUE(RunUntil([page] { return page->CardsArrived(); }, 120));
      } else {
        ASSERT_TRUE(RunUntil([page] { return page->CardsArrived(); }, static_cast<int32_t>((kWait + 10) * 60)));
      }
      EXPECT_TRUE(UIRoot::InputsEnabled());
      // Back turns the card, then takes the player off the page.
      for (int32_t press = 0; press < 6 && UIManager::ActivePageName() == UISpecialEventCupRewardPage::kPageName; ++press) {
        RunSeconds(1.0);
        PressBack();
      }
      ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() != UISpecialEventCupRewardPage::kPageName; }, 600));
    }
    EXPECT_EQ(log().Contains(engine::LogLevel::Warning, "the cards show without them"), !c.backWhileWaiting);
    RunSeconds(0.5);
  }
  UIReceiveCardPage::bundleWaitSeconds = savedWait;
}

// A consent fetch that fails after its wait is over changes nothing: the
// targeted-adverts question the player opened since stays, and his answer counts.
TEST_F(DeadEndsJourneyTest, ALateFailedConsentFetchLeavesAnOpenQuestionAlone) {
  using Vel_Consents::GDPR;
  ReturningGuest("u-dead-ends", "dead-ends-token", 12, [](protocol::session_state& data) {
    protocol::subsystem_auth_token* token = data.add_subsystem_auth_token_data();
    token->set_type(protocol::subsystem_auth_token::Tolvar);
    token->set_token("consent-token");
    data.set_country_code("FR");
  });
  ASSERT_TRUE(StartClient());
  auto& service = Vel_Consents::DesktopGdpr::Installed();
  service.SetConsentsAnswer(GDPR::FetchConsentResult::ConnectionError, {});
  service.Hold(true);
  ASSERT_TRUE(RunUntil([&service] { return service.Fetches() > 0; }));
  ASSERT_TRUE(RunUntil([] { return Reached("consents fetched: targeted adverts not relevant, fallback"); }, 600));
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));
  // The player turns targeted adverts off in the options: the question opens.
  ASSERT_TRUE(UIOptionsPopup::hooks().targetAdsToggled);
  UIOptionsPopup::hooks().targetAdsToggled(false);
  PageDriver driver(harness());
  ASSERT_TRUE(driver.StepUntilShown("TargetAdsPanel/Root/NegativeButton")) << driver.lastError();
  ReroraConsents* consents = ReroraConsents::Get();
  const auto asking = consents->CurrentState();
  service.Release();
  service.Join();
  RunSeconds(1.0);
  EXPECT_EQ(consents->CurrentState(), asking) << "the late failure closed the question";
  ASSERT_TRUE(driver.Tap("TargetAdsPanel/Root/NegativeButton")) << driver.lastError();
  RunSeconds(0.5);
  const auto answers = service.Answers();
  ASSERT_FALSE(answers.empty()) << "the answer went nowhere";
  EXPECT_EQ(answers.back(), std::make_pair(GDPR::ConsentType::TargetedAds, false));
}

// A page the interface does not hold is refused where it is asked for: the
// player stays where they were, and the main page that began to leave for it
// comes back instead of leaving the player on no page.
TEST_F(DeadEndsJourneyTest, APageTheInterfaceDoesNotHoldIsRefusedAndThePlayerStays) {
  ASSERT_NO_FATAL_FAILURE(AtTheMainPage());
  ASSERT_TRUE(RunUntil([] { return UIRoot::InputsEnabled(); }));
  RunSeconds(2.0);
  EXPECT_FALSE(UIManager::GoToPage("NoSuchPage"));
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no page named \"NoSuchPage\""));

  // The one-against-one button routes to a page no scene holds.
  UIMainPage* main = UIRoot::Instance()->MainPage->GetComponent<UIMainPage>();
  ASSERT_NE(main, nullptr);
  main->PlayMultiplayer1VS1Click();
  ASSERT_TRUE(main->exiting) << "the page began to leave";
  ASSERT_TRUE(RunUntil([main] { return main->pageToGo.empty(); }, 600));
  RunSeconds(0.5);
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
  EXPECT_TRUE(UIRoot::Instance()->MainPage->activeSelf());
  EXPECT_FALSE(main->exiting);
  EXPECT_TRUE(main->startPageMenu->activeSelf());
}

}  // namespace
