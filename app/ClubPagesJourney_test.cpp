// The club page through the client's start-up against the dev server's club
// directory: a player above the club unlock level without a club opens clubs
// from the footer, sees the server's clubs under his invitation, drags the
// list to its end for the second page, and joins an open club (landing on his
// club's tab behind the joined popup) or accepts the invitation.

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "clubs/CorvellClubManager.h"
#include "clubs/filter/UIClubSearchFilterPopup.h"
#include "clubs/filter/UIClubTypeFilterPanel.h"
#include "clubs/pages/ClubPageTexts.h"
#include "clubs/pages/ClubsSearchListAdapter.h"
#include "clubs/pages/UIClubPage.h"
#include "clubs/pages/UIClubsSearchTab.h"
#include "clubs/pages/UIClubUnlockPopup.h"
#include "clubs/pages/UIGenericClubPopup.h"
#include "lobby/UIMainPage.h"
#include "match_ui/tutorial/ClubsSoftTutorial.h"
#include "match_ui/tutorial/SoftTutorialManager.h"
#include "engine/render/Camera.h"
#include "engine/GameObject.h"
#include "engine/ui/Mask.h"
#include "ui/shell/UIBackgroundController.h"
#include "engine/ui/InputField.h"
#include "persistence/LocalizedText.h"
#include "protocol/club_records.pb.h"
#include "protocol/club_wrappers.pb.h"
#include "protocol/req.pb.h"
#include "testing/ClientFixture.h"
#include "testing/FeatureTrafficAnswers.h"
#include "testing/PageDriver.h"
#include "testing/UserInfoAnswer.h"
#include "testing/devserver/DevServerSession.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

namespace club_pages_journey {

using freekick::testing::ClientFixture;
using freekick::testing::FeatureTrafficAnswers;

class ClubPagesJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    answers_ = std::make_unique<FeatureTrafficAnswers>(freekick::testing::DevServerFeatureTraffic());
    answers_->SetFallbackPlayer("u-newcomer");
    ReturningGuest("u-newcomer", "newcomer-token", 12, [](protocol::session_state& s) {
      s.set_user_level(12);
      JoinAbTest(s, "clubs", "A");
    });
    peer_->SetResponder([this](const protocol::req& request, std::vector<protocol::req>& replies) {
      if (request.type() == protocol::req::UserInfoRequest)
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 12));
      answers_->Answer(request, replies);
    });
  }

  // Signs in, waits for clubs to unlock and opens them from the footer.
  UIClubPage* OpenClubsFromTheFooter() {
    if (!StartClient()) return nullptr;
    if (!RunUntil([] { return Reached("page MainPage") && UIManager::ActivePageName() == "MainPage"; })) return nullptr;
    CorvellClubManager* manager = CorvellClubManager::Get();
    if (manager == nullptr || !RunUntil([&] { return manager->ClubFeatureStatus == RYClubs::StatusType::Unlocked; }))
      return nullptr;
    EXPECT_FALSE(manager->UserIsInAClub());
    RunSeconds(2.0);
    PageDriver driver(harness());
    EXPECT_TRUE(driver.Tap("BtnFriend")) << driver.lastError() << driver.DumpVisible();
    UIClubPage* page = nullptr;
    RunUntil([&] { return (page = ShownClubPage()) != nullptr; }, 600);
    return page;
  }

  size_t SearchRequests(protocol::clubs_wrapper_request::inner_type_request_enum type) const {
    const auto received = peer_->Received();
    return static_cast<size_t>(std::count_if(received.begin(), received.end(), [&](const protocol::req& r) {
      return r.type() == protocol::req::ClubRequest && r.clubs_wrapper_request_data().inner_type() == type;
    }));
  }

  static UIClubPage* ShownClubPage() {
    UIClubPage* page = UIClubPage::Active();
    return page != nullptr && page->IsShown() ? page : nullptr;
  }

  static std::vector<std::string> ListedNames(const ClubsSearchListAdapter& list) {
    std::vector<std::string> names;
    for (const auto& entry : list.GetElements()) names.push_back(entry->name);
    return names;
  }

  // The club types of the last search sent from the start.
  std::vector<int> LastSearchTypes() const {
    std::vector<int> types;
    for (const protocol::req& r : peer_->Received()) {
      if (r.type() != protocol::req::ClubRequest ||
          r.clubs_wrapper_request_data().inner_type() != protocol::clubs_wrapper_request::ReqSearchClubStart)
        continue;
      const auto& filter = r.clubs_wrapper_request_data().search_club_start_request().filter();
      types.assign(filter.types().begin(), filter.types().end());
    }
    return types;
  }

  std::unique_ptr<FeatureTrafficAnswers> answers_;
};

TEST_F(ClubPagesJourneyTest, AfterTheFootersClubsButtonThePlayerJoinsAnOpenClubOfTheServersList) {
  UIClubPage* page = OpenClubsFromTheFooter();
  ASSERT_NE(page, nullptr);
  CorvellClubManager* manager = CorvellClubManager::Get();
  PageDriver driver(harness());

  // The server's first page under the invitation, which takes its club's row.
  UIClubsSearchTab* search = page->searchTabObject.get();
  ASSERT_NE(search, nullptr);
  ClubsSearchListAdapter* list = search->searchList.get();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(RunUntil([&] { return list->Count() == 10 && !search->IsLoading(); }, 1200));
  const std::vector<std::string> firstPage = ListedNames(*list);
  EXPECT_EQ(firstPage.front(), "Top Corner");
  EXPECT_EQ(std::count(firstPage.begin(), firstPage.end(), "Top Corner"), 1);
  EXPECT_EQ(firstPage[1], "Free Kickers");
  EXPECT_EQ(search->clubFetchData.cursor, "page-1");
  EXPECT_EQ(SearchRequests(protocol::clubs_wrapper_request::ReqSearchClubStart), 1u);

  // A drag to the end asks for the second page once.
  engine::GameObject* listObject = list->gameObject();
  const engine::Vector2 centre = PageDriver::CentreOf(listObject);
  driver.Drag({centre.x, centre.y - 200.0f}, {centre.x, centre.y + 300.0f}, 30);
  ASSERT_TRUE(RunUntil([&] { return list->Count() == 14; }, 1200)) << list->Count();
  EXPECT_EQ(SearchRequests(protocol::clubs_wrapper_request::ReqSearchClubFetch), 1u);
  driver.Drag({centre.x, centre.y - 200.0f}, {centre.x, centre.y + 300.0f}, 30);
  RunSeconds(1.0);
  // Every page carries the invitation: paging stops there.
  EXPECT_EQ(SearchRequests(protocol::clubs_wrapper_request::ReqSearchClubFetch), 1u);

  // Join the open club of the second row.
  ASSERT_TRUE(driver.ScrollToItem(PageDriver::PathOf(listObject), 0)) << driver.lastError();
  RunSeconds(0.5);
  ASSERT_TRUE(driver.Tap("item_1/Join")) << driver.lastError() << driver.DumpVisible();
  ASSERT_TRUE(RunUntil([&] { return manager->UserIsInAClub(); }, 1200));
  EXPECT_EQ(manager->UserClub()->Name, "Free Kickers");
  UIGenericClubPopup* popup = UIDynamic::UIDynamicManager::Instance()->GetElement<UIGenericClubPopup>();
  ASSERT_TRUE(RunUntil([&] {
    popup = UIDynamic::UIDynamicManager::Instance()->GetElement<UIGenericClubPopup>();
    return popup != nullptr && popup->IsShown();
  }, 600));
  EXPECT_EQ(popup->titleTxt->localizationId, "popup_joined_club_title");
  EXPECT_EQ(page->currentTab, UIClubPage::ClubTab::MyClub);
  EXPECT_TRUE(page->inAClub->activeSelf());
  EXPECT_FALSE(page->notInAClub->activeSelf());
  EXPECT_TRUE(Reached("club: Free Kickers (member), 4 members"));
}

// A page before may have left the background paused with its logo on: the
// club page draws the plain background again, without the logo.
TEST_F(ClubPagesJourneyTest, TheClubPageStandsOnThePlainBackground) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && UIManager::ActivePageName() == "MainPage"; }));
  CorvellClubManager* manager = CorvellClubManager::Get();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(RunUntil([&] { return manager->ClubFeatureStatus == RYClubs::StatusType::Unlocked; }));
  UIBackgroundController* background = UIBackgroundController::Instance();
  ASSERT_NE(background, nullptr);
  ASSERT_TRUE(background->logoCanvasGroup);
  RunSeconds(2.0);
  background->logoCanvasGroup->gameObject()->SetActive(true);
  background->PauseRendering();
  ASSERT_TRUE(background->bgCamera);
  ASSERT_FALSE(background->bgCamera->enabled());
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap("BtnFriend")) << driver.lastError() << driver.DumpVisible();
  ASSERT_TRUE(RunUntil([] { return ShownClubPage() != nullptr; }, 600));
  EXPECT_FALSE(background->logoCanvasGroup->gameObject()->activeSelf());
  EXPECT_TRUE(background->bgCamera->enabled());
}

// The invitation waiting on the server heads the list; accepting it makes the
// player a member of that club.
TEST_F(ClubPagesJourneyTest, TheInvitationOnTopOfTheListIsAcceptedIntoItsClub) {
  UIClubPage* page = OpenClubsFromTheFooter();
  ASSERT_NE(page, nullptr);
  CorvellClubManager* manager = CorvellClubManager::Get();
  ClubsSearchListAdapter* list = page->searchTabObject->searchList.get();
  ASSERT_TRUE(RunUntil([&] { return list->Count() == 10; }, 1200));
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap("item_0/Invite/Accept")) << driver.lastError() << driver.DumpVisible();
  ASSERT_TRUE(RunUntil([&] { return manager->UserIsInAClub(); }, 1200));
  EXPECT_EQ(manager->UserClub()->Name, "Top Corner");
  EXPECT_EQ(SearchRequests(protocol::clubs_wrapper_request::ReqAcceptInvitation), 1u);
  ASSERT_TRUE(RunUntil([&] { return page->currentTab == UIClubPage::ClubTab::MyClub; }, 600));
  EXPECT_TRUE(page->inAClub->activeSelf());
}

// Closing the clubs unlock popup starts the clubs tour over the lobby; its
// taps move it on, the footer's clubs button ends the step that points at it,
// and the page's three explanations end it.
TEST_F(ClubPagesJourneyTest, TheUnlockPopupsCloseStartsTheClubsTourWhichTheClubPageMovesOn) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && UIManager::ActivePageName() == "MainPage"; }));
  RunSeconds(2.0);
  // As the main page does when the player reaches the unlock level.
  ASSERT_TRUE(UIMainPage::hooks().showClubsUnlock);
  UIMainPage::hooks().showClubsUnlock();
  PageDriver driver(harness());
  ASSERT_TRUE(driver.StepUntilShown("UIClubUnlockPopup/BG/Continue", 300)) << driver.lastError();
  RunSeconds(1.0);
  ASSERT_TRUE(driver.Tap("UIClubUnlockPopup/BG/Continue")) << driver.lastError();
  auto* tour = SoftTutorialManager::Get() != nullptr ? SoftTutorialManager::Get()->GetPhase<ClubsSoftTutorial>() : nullptr;
  ASSERT_TRUE(RunUntil([&] {
    tour = SoftTutorialManager::Get()->GetPhase<ClubsSoftTutorial>();
    return tour != nullptr && tour->IsInProgress();
  }, 600));
  EXPECT_EQ(tour->CurrentStep(), 0);
  // The tap target is clear glass over the screen: a tap anywhere lands on it.
  const engine::Vector2 anywhere = PageDriver::CentreOf(tour->inputTarget.get());
  driver.TapAt(anywhere);
  driver.TapAt(anywhere);
  ASSERT_EQ(tour->CurrentStep(), 2);
  // Nothing covers the footer now: its clubs button opens the page, which moves the tour on.
  ASSERT_TRUE(driver.Tap("BtnFriend")) << driver.lastError() << driver.DumpVisible();
  ASSERT_TRUE(RunUntil([&] { return ShownClubPage() != nullptr; }, 600));
  EXPECT_EQ(tour->CurrentStep(), 3);
  RunSeconds(1.0);
  for (int32_t step = 3; step <= 5; ++step) {
    EXPECT_EQ(tour->CurrentStep(), step);
    driver.TapAt(anywhere);
  }
  EXPECT_FALSE(tour->IsInProgress());
  EXPECT_FALSE(SoftTutorialManager::InProgress());
  EXPECT_FALSE(tour->inputTarget->activeSelf());
}

// The search tab's filter: a chosen club type goes into the next search, the
// close button takes back an unsearched choice, and leaving the tab forgets
// the filter.
TEST_F(ClubPagesJourneyTest, TheSearchFilterSendsTheChosenTypeAndLastsOneVisit) {
  UIClubPage* page = OpenClubsFromTheFooter();
  ASSERT_NE(page, nullptr);
  UIClubsSearchTab* search = page->searchTabObject.get();
  ASSERT_NE(search, nullptr);
  ASSERT_TRUE(RunUntil([&] { return search->searchList->Count() > 0 && !search->IsLoading(); }, 1200));
  const std::vector<int> defaults = LastSearchTypes();
  PageDriver driver(harness());
  auto shown = [](auto* element) { return element != nullptr && element->IsShown(); };

  ASSERT_TRUE(driver.Tap("Filter")) << driver.lastError() << driver.DumpVisible();
  UIClubSearchFilterPopup* filter = nullptr;
  ASSERT_TRUE(RunUntil([&] { return shown(filter = UIDynamic::UIDynamicManager::Instance()->GetElement<UIClubSearchFilterPopup>()); }, 600));
  EXPECT_EQ(search->searchFilterPopup.get(), filter);
  RunSeconds(0.5);
  auto pickType = [&](const char* option) {
    EXPECT_TRUE(driver.Tap("ClubType")) << driver.lastError() << driver.DumpVisible();
    UIClubTypeFilterPanel* types = nullptr;
    EXPECT_TRUE(RunUntil([&] { return shown(types = UIDynamic::UIDynamicManager::Instance()->GetElement<UIClubTypeFilterPanel>()); }, 600));
    RunSeconds(0.5);
    EXPECT_TRUE(driver.Tap(option)) << driver.lastError() << driver.DumpVisible();
    EXPECT_TRUE(driver.Tap("Confirm")) << driver.lastError();
    EXPECT_TRUE(RunUntil([&] { return !types->IsShown(); }, 600));
    RunSeconds(0.5);
  };
  pickType("InviteOnly");
  const std::string inviteOnly = clubs_pages::Text("clubs_type_inviteonly");
  EXPECT_NE(filter->clubTypeText->text().find(inviteOnly), std::string::npos) << filter->clubTypeText->text();

  ASSERT_TRUE(driver.Tap("SearchBt")) << driver.lastError();
  ASSERT_TRUE(RunUntil([&] { return !filter->IsShown(); }, 600));
  EXPECT_TRUE(search->searchWithFilters);
  ASSERT_TRUE(RunUntil([&] { return LastSearchTypes() == std::vector<int>{protocol::ClubTypeInviteOnly}; }, 600));
  ASSERT_TRUE(RunUntil([&] { return search->searchList->Count() > 0 && !search->IsLoading(); }, 1200));

  // An open-only choice closed without searching goes back to invite only.
  RunSeconds(0.5);
  ASSERT_TRUE(driver.Tap("Filter")) << driver.lastError();
  ASSERT_TRUE(RunUntil([&] { return filter->IsShown(); }, 600));
  RunSeconds(0.5);
  pickType("Open");
  EXPECT_EQ(filter->selectedInviteTypeIndex, 1);
  ASSERT_TRUE(driver.Tap("UIClubSearchFilterPopup/BG/Close")) << driver.lastError();
  ASSERT_TRUE(RunUntil([&] { return !filter->IsShown(); }, 600));
  EXPECT_EQ(filter->selectedInviteTypeIndex, 2);
  RunSeconds(1.0);

  // Another tab and back: the filter is forgotten and the default search runs again.
  ASSERT_TRUE(driver.Tap("CreateTabBt")) << driver.lastError() << driver.DumpVisible();
  RunSeconds(0.5);
  EXPECT_EQ(filter->selectedInviteTypeIndex, UIClubTypeFilterPanel::DefaultOption());
  ASSERT_TRUE(driver.Tap("ClubsTabBt")) << driver.lastError() << driver.DumpVisible();
  ASSERT_TRUE(RunUntil([&] { return LastSearchTypes() == defaults && !search->searchWithFilters; }, 600));
}

// The player searches again before the server answered: the old search's
// answer, when it comes (before the new one's, as answers keep their order),
// stays out of the new search's list.
TEST_F(ClubPagesJourneyTest, AnEarlierSearchsLateAnswerStaysOutOfTheNewSearch) {
  auto held = std::make_shared<std::vector<protocol::req>>();
  auto heldMutex = std::make_shared<std::mutex>();
  peer_->SetResponder([this, held, heldMutex](const protocol::req& request, std::vector<protocol::req>& replies) {
    if (request.type() == protocol::req::UserInfoRequest)
      replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 12));
    const bool old = request.type() == protocol::req::ClubRequest &&
                     request.clubs_wrapper_request_data().inner_type() == protocol::clubs_wrapper_request::ReqSearchClubStart &&
                     request.clubs_wrapper_request_data().search_club_start_request().filter().name() == "Corner";
    std::lock_guard lock(*heldMutex);
    if (!old && !held->empty()) {
      replies.insert(replies.end(), held->begin(), held->end());
      held->clear();
    }
    const size_t before = replies.size();
    answers_->Answer(request, replies);
    if (old) {
      held->assign(replies.begin() + static_cast<std::ptrdiff_t>(before), replies.end());
      replies.resize(before);
    }
  });
  UIClubPage* page = OpenClubsFromTheFooter();
  ASSERT_NE(page, nullptr);
  UIClubsSearchTab* search = page->searchTabObject.get();
  ASSERT_NE(search, nullptr);
  ClubsSearchListAdapter* list = search->searchList.get();
  ASSERT_TRUE(RunUntil([&] { return list->Count() > 0 && !search->IsLoading(); }, 1200));

  search->searchInputField->SetTextWithoutNotify("Corner");
  search->Signal_OnInputFieldSearch();
  ASSERT_TRUE(RunUntil([&] { std::lock_guard lock(*heldMutex); return !held->empty(); }, 600));
  search->searchInputField->SetTextWithoutNotify("Free");
  search->Signal_OnInputFieldSearch();
  ASSERT_TRUE(RunUntil([&] { std::lock_guard lock(*heldMutex); return held->empty(); }, 600));
  ASSERT_TRUE(RunUntil([&] { return list->Count() > 0 && !search->IsLoading(); }, 1200));
  RunSeconds(1.0);
  EXPECT_EQ(ListedNames(*list), (std::vector<std::string>{"Free Kickers"}));
}

}  // namespace club_pages_journey
