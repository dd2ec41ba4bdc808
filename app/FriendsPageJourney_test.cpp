// The shipped client of a player signed in through the social network, with a
// gift and a friend's request waiting: the user panel's friends button opens
// the friends page on its inbox, accepting everything empties it and takes
// the total away, the challenge tab lists the online friend first,
// and a row's profile button opens the profile popup filled from the server's
// user-info answer.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "career/tiers/UIChallengeTiersPage.h"
#include "career/tiers/UITiersPage.h"
#include "engine/ui/RectTransform.h"
#include "lobby/UIUserPanel.h"
#include "downloads/SpriteCacheManager.h"
#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/SocialSignIn.h"
#include "lobby/UIUserPanelFriendOrGift.h"
#include "social/PlayWithFriendsManager.h"
#include "social/ReroraFacebook.h"
#include "social/friends/FriendsListAdapter.h"
#include "social/friends/RoreviVozer.h"
#include "social/friends/GiftsListAdapter.h"
#include "social/friends/UIFriendItem.h"
#include "social/friends/UIGiftRequestItem.h"
#include "social/gifts/UIGiftButton.h"
#include "social/pages/UIPlayWithFriendsInboxSection.h"
#include "social/pages/UIPlayWithFriendsPage.h"
#include "ui/widgets/ListViewSnap.h"
#include "ui/widgets/UIToggleObjectSwapper.h"
#include "social/panels/UIFriendInviteCouple.h"
#include "social/panels/UIFriendInviteItem.h"
#include "social/panels/UIFriendsInvitePanel.h"
#include "engine/render/Texture.h"
#include "engine/render/Sprite.h"
#include "social/panels/UIPlayWithFriendsPanel.h"
#include "platform/NativeAlert.h"
#include "lobby/UIMainPage.h"
#include "social/panels/UIUserDataPanel.h"
#include "social/panels/UIUserProfilePanel.h"
#include "social/profile/UIUserDataHeader.h"
#include "social/profile/UIUserDataContent.h"
#include "engine/ui/Selectable.h"
#include "economy/UICoinsFeedback.h"
#include "economy/UIShopScrollerPage.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "testing/ClientFixture.h"
#include "testing/FriendAnswers.h"
#include "testing/GiftAnswers.h"
#include "testing/PageDriver.h"
#include "testing/UserInfoAnswer.h"
#include "ui/UIRoot.h"
#include "ui/widgets/ButtonStateSwapper.h"
#include "ui/widgets/UIFloatingImageController.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

namespace friends_page_journey_test {

using freekick::testing::ClientFixture;
using freekick::testing::FriendAnswers;
using freekick::testing::GiftAnswers;

using protocol::req;

class FriendsPageJourneyTest : public ClientFixture {
 protected:
  // The server tells of the offline friend Bo coming online.
  bool BoComesOnline() {
    req online;
    online.set_type(req::FriendOnline);
    online.mutable_friend_online_data()->set_user_id(FriendAnswers::kOfflineId);
    online.mutable_friend_online_data()->set_display_name("Bo");
    return peer_->Push(peer_->Connections(), online);
  }
  void SetUp() override {
    ClientFixture::SetUp();
    ReturningGuest("u-friendly", "friendly-token", 9, [](protocol::session_state& s) {
      s.set_user_coins(1000);
      // Clubs are open to the player, so the user panel shows the friends button.
      s.set_user_level(9);
      JoinAbTest(s, "clubs", "A");
      GiftAnswers::AddToSession(s);
    });
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (request.type() == req::UserInfoRequest) {
        req answer = freekick::testing::UserInfoAnswer(request.user_info_request_data(), 12);
        protocol::user_data* user = answer.mutable_user_info_response_data()->mutable_user_data();
        user->set_display_name(request.user_info_request_data() == FriendAnswers::kOnlineId ? FriendAnswers::kOnlineName : "Someone");
        user->set_club_id("club-7");
        user->set_club_region_id("ES");
        replies.push_back(answer);
      }
      FriendAnswers(true).Answer(request, replies);
      gifts_.AnswerKeeping(request, replies);
    });
  }

  void InTheLobby() {
    engine::PlayerPrefs::SetString("backup_realm", "Facebook");
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
    ASSERT_TRUE(RunUntil([] { return RoreviVozer::Instance()->GetInboxCount() == 2; }));
  }

  static UIPlayWithFriendsPage* Page() {
    engine::GameObject* go = UIRoot::Instance()->PlayWithFriendsPage.get();
    return go != nullptr ? go->GetComponent<UIPlayWithFriendsPage>() : nullptr;
  }

  static UIUserPanelFriendOrGift* FriendsButton() {
    for (UIUserPanelFriendOrGift* slot : engine::FindObjectsOfType<UIUserPanelFriendOrGift>())
      if (slot->friendsHolder && slot->friendsHolder->activeInHierarchy()) return slot;
    return nullptr;
  }

  GiftAnswers gifts_{1000};
};

// Coin icons of the interface's coin feedback now in flight.
int32_t FlyingCoins() {
  const UICoinsFeedback* feedback = UICoinsFeedback::Get();
  if (feedback == nullptr || feedback->CoinsPool() == nullptr) return 0;
  int32_t n = 0;
  for (const auto& icon : feedback->CoinsPool()->items()) n += icon && icon->gameObject()->activeSelf() ? 1 : 0;
  return n;
}

TEST_F(FriendsPageJourneyTest, TheFriendsButtonOpensTheInboxAcceptAllEmptiesItAndAProfileOpensFromTheList) {
  InTheLobby();
  PageDriver driver(harness());
  // Clubs are open at level 9: the friends button, with its gift marker.
  ASSERT_TRUE(RunUntil([] { return FriendsButton() != nullptr; }));
  // The social network's session grants the friend list once it is up.
  ASSERT_TRUE(RunUntil([] {
    const ReroraFacebook* facebook = ReroraFacebook::Instance();
    return facebook != nullptr && facebook->CheckPermission("user_friends");
  }));
  // The main page's gifts button counts the inbox.
  UIGiftButton* gifting = engine::FindObjectOfType<UIGiftButton>();
  ASSERT_NE(gifting, nullptr);
  gifting->Setup();
  EXPECT_TRUE(gifting->badgeGo->activeSelf());
  EXPECT_EQ(gifting->tfBadgeLabel->text(), "2");
  UIUserPanelFriendOrGift* button = FriendsButton();
  button->Setup();
  EXPECT_TRUE(button->giftsFromFriendsHolder->activeSelf());
  EXPECT_EQ(button->numOfGifts, 2);
  // The button's own release: a friend's online notice sliding over the top bar at a
  // loopback-timed moment would take a screen tap.
  ASSERT_TRUE(RunUntil([] { return UIRoot::InputsEnabled(); }));
  button->Signal_OnFriendsRelease();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "PlayWithFriendsPage"; }));

  UIPlayWithFriendsPage* page = Page();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->currentSection, UIPlayWithFriendsPage::Sections::inboxSection);
  UIPlayWithFriendsInboxSection* inbox = page->inboxSection.get();
  ASSERT_NE(inbox, nullptr);
  ASSERT_TRUE(RunUntil([inbox] { return inbox->scrollerEntries.size() == 2; }));
  ASSERT_TRUE(RunUntil([inbox] { return inbox->giftsList->VisibleRows().size() == 2; }));
  // The received gift first, with its coins in the text; then the friend's request.
  const std::vector<UIGiftRequestItem*> rows = inbox->giftsList->VisibleRows();
  EXPECT_EQ(rows[0]->tfDescr->text(), "sent you " + std::to_string(GiftAnswers::kSessionGiftAmount));
  EXPECT_TRUE(rows[0]->cashIco->activeSelf());
  EXPECT_TRUE(rows[1]->btSend->gameObject()->activeSelf());
  EXPECT_FALSE(rows[1]->btAccept->gameObject()->activeSelf());
  EXPECT_EQ(rows[1]->tfDescr->text(), "asks you for a gift");
  EXPECT_TRUE(inbox->btAcceptAllGo->activeSelf());
  EXPECT_TRUE(inbox->TotalShown());
  EXPECT_EQ(inbox->tfTotal->text(), std::to_string(GiftAnswers::kSessionGiftAmount));
  EXPECT_TRUE(page->giftBadgeGo->activeSelf());
  EXPECT_EQ(page->tfGiftBadge->text(), "2");

  ASSERT_TRUE(driver.Tap(inbox->btAcceptAllGo.get())) << driver.lastError();
  EXPECT_FALSE(UIRoot::InputsEnabled());
  ASSERT_TRUE(RunUntil([inbox] { return inbox->scrollerEntries.empty() && !inbox->SequenceRunning(); }));
  EXPECT_TRUE(inbox->emptyGo->activeSelf());
  // A single coin entry had no count-down: the total simply goes.
  EXPECT_FALSE(inbox->TotalShown());
  EXPECT_TRUE(UIRoot::InputsEnabled());
  EXPECT_FALSE(page->blockGo->activeSelf());
  EXPECT_FALSE(page->giftBadgeGo->activeSelf());
  EXPECT_EQ(RoreviVozer::Instance()->GetInboxCount(), 0);

  // The challenge tab: the online friend first, then the richest offline one.
  ASSERT_TRUE(driver.Tap(page->btPlayTab->gameObject())) << driver.lastError();
  ASSERT_TRUE(RunUntil([page] { return page->scrollerFilled && !page->fillingScroller; }));
  ASSERT_EQ(page->scrollerEntries.size(), 3u);
  EXPECT_EQ(page->scrollerEntries[0].friendInfo->user_id(), FriendAnswers::kOnlineId);
  EXPECT_EQ(page->scrollerEntries[1].friendInfo->user_id(), FriendAnswers::kThirdId);
  EXPECT_EQ(page->scrollerEntries[2].friendInfo->user_id(), FriendAnswers::kOfflineId);
  ASSERT_TRUE(RunUntil([page] { return !page->friendsList->VisibleRows().empty(); }));
  UIFriendItem* first = page->friendsList->VisibleRows()[0];
  // Shown cut at the configured separator; the shared record keeps the whole name.
  EXPECT_EQ(first->tfUserName->text(), "Ana_");
  EXPECT_EQ(first->GetUIFriendData().friendInfo->display_name(), FriendAnswers::kOnlineName);
  EXPECT_FALSE(first->tfUserName->supportRichText());

  ASSERT_TRUE(driver.Tap(first->bt->gameObject())) << driver.lastError();
  engine::GameObject* popupGo = UIRoot::Instance()->userDataPanel.get();
  ASSERT_NE(popupGo, nullptr);
  UIUserDataPanel* popup = popupGo->GetComponent<UIUserDataPanel>();
  ASSERT_TRUE(RunUntil([popup] { return popup->Filled(); }));
  EXPECT_EQ(popup->userId, FriendAnswers::kOnlineId);
  EXPECT_EQ(popup->userData.display_name(), FriendAnswers::kOnlineName);
  EXPECT_EQ(popup->userData.club_id(), "club-7");
  // The user's club never arrives from this server: its section keeps no look and
  // offers nothing to join or invite to.
  ASSERT_TRUE(popup->userDataContent);
  StepFrames(3);
  const UIUserDataContent& content = *popup->userDataContent;
  for (const auto* look : {&content.inAClubGO, &content.inMyClubGO, &content.notInAClubGO, &content.lockedGO})
    EXPECT_FALSE((*look)->activeInHierarchy());
  for (const auto* button : {&content.joinClubBt, &content.requestJoinClubBt, &content.inviteToClubBt})
    EXPECT_FALSE((*button)->gameObject()->activeInHierarchy());
}

TEST_F(FriendsPageJourneyTest, TheMainPageFriendsEntryOpensTheChallengeTabAndASearchNarrowsIt) {
  InTheLobby();
  UIRoot* root = UIRoot::Instance();
  UIPlayWithFriendsPage::requestedSection = UIPlayWithFriendsPage::Sections::inboxSection;
  engine::GameObject* main = root->MainPage.get();
  ASSERT_NE(main, nullptr);
  main->SendMessage("PlayWithFriendsClick", {}, engine::SendMessageOptions::DontRequireReceiver);
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "PlayWithFriendsPage"; }));
  UIPlayWithFriendsPage* page = Page();
  EXPECT_EQ(page->currentSection, UIPlayWithFriendsPage::Sections::playSection);
  ASSERT_TRUE(RunUntil([page] { return page->scrollerFilled && !page->fillingScroller; }));
  EXPECT_EQ(page->scrollerEntries.size(), 3u);
  page->searchInputField->SetText("  cy ");
  ASSERT_TRUE(RunUntil([page] { return page->scrollerEntries.size() == 1 && !page->fillingScroller; }));
  EXPECT_EQ(page->scrollerEntries[0].friendInfo->user_id(), FriendAnswers::kThirdId);
  EXPECT_TRUE(page->clearSearchGo->activeSelf());
}

// A later visit that opens on the inbox empties the search: the challenge tab
// then lists every friend again, not what the last visit's search left.
TEST_F(FriendsPageJourneyTest, AVisitOpenedOnTheInboxListsEveryFriendOnTheChallengeTabAfterAnEarlierSearch) {
  InTheLobby();
  UIPlayWithFriendsPage::requestedSection = UIPlayWithFriendsPage::Sections::playSection;
  UIManager::GoToPage("PlayWithFriendsPage");
  UIPlayWithFriendsPage* page = Page();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(RunUntil([page] { return page->scrollerFilled && !page->fillingScroller; }));
  page->searchInputField->SetText("cy");
  ASSERT_TRUE(RunUntil([page] { return page->scrollerEntries.size() == 1 && !page->fillingScroller; }));

  ASSERT_TRUE(RunUntil([] { return UIRoot::InputsEnabled(); }));
  page->Signal_OnHomeRelease();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));

  UIPlayWithFriendsPage::requestedSection = UIPlayWithFriendsPage::Sections::inboxSection;
  UIManager::GoToPage("PlayWithFriendsPage");
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "PlayWithFriendsPage"; }));
  page = Page();
  ASSERT_EQ(page->currentSection, UIPlayWithFriendsPage::Sections::inboxSection);
  EXPECT_TRUE(page->searchStr.empty());
  page->Signal_OnPlaySectionRelease();
  StepFrames(2);
  ASSERT_TRUE(RunUntil([page] { return !page->fillingScroller; }));
  EXPECT_EQ(page->scrollerEntries.size(), 3u);
}

// The shop opened from the friends page's gift tab goes back to that tab.
TEST_F(FriendsPageJourneyTest, BackFromTheShopReturnsToTheTabTheFriendsPageShowed) {
  InTheLobby();
  UIPlayWithFriendsPage::requestedSection = UIPlayWithFriendsPage::Sections::playSection;
  UIManager::GoToPage("PlayWithFriendsPage");
  UIPlayWithFriendsPage* page = Page();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(RunUntil([page] { return page->scrollerFilled && !page->fillingScroller; }));
  page->SetupSection(UIPlayWithFriendsPage::Sections::sendGiftSection);
  UIManager::Instance()->PushPopup("ShopScrollerPage");
  const auto shop = [] {
    UIPopup* front = UIManager::Instance()->FrontPopup();
    return front != nullptr ? front->GetComponent<UIShopScrollerPage>() : nullptr;
  };
  ASSERT_TRUE(RunUntil([&] { return shop() != nullptr; }));
  RunSeconds(0.5);
  shop()->Signal_OnBackRelease();
  ASSERT_TRUE(RunUntil([&] { return shop() == nullptr && !UIShopScrollerPage::exiting; }));
  RunSeconds(0.5);
  EXPECT_EQ(UIManager::ActivePageName(), "PlayWithFriendsPage");
  EXPECT_EQ(UIPlayWithFriendsPage::requestedSection, UIPlayWithFriendsPage::Sections::sendGiftSection);
}

// A friend row's challenge button leads to the challenge page for that friend,
// which returns to the friends page; the offline friend who takes no
// challenges shows the grey button instead.
TEST_F(FriendsPageJourneyTest, ARowsChallengeButtonOpensTheChallengePageForThatFriend) {
  InTheLobby();
  PageDriver driver(harness());
  UIPlayWithFriendsPage::requestedSection = UIPlayWithFriendsPage::Sections::playSection;
  UIManager::GoToPage("PlayWithFriendsPage");
  UIPlayWithFriendsPage* page = Page();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(RunUntil([page] { return page->scrollerFilled && !page->fillingScroller && page->friendsList->VisibleRows().size() == 3; }));
  const std::vector<UIFriendItem*> rows = page->friendsList->VisibleRows();
  // The page's snap component finds the friends list beside it.
  auto* snap = page->friendsList->gameObject()->GetComponent<ListViewSnap>();
  ASSERT_NE(snap, nullptr);
  ASSERT_EQ(snap->adapterRef(), static_cast<IListSnap*>(page->friendsList.get()));
  EXPECT_EQ(snap->adapterRef()->IGetItemsCount(), 3);
  UIFriendItem* ana = rows[0];
  UIFriendItem* bo = rows[2];
  ASSERT_EQ(bo->UserId(), FriendAnswers::kOfflineId);
  EXPECT_TRUE(bo->btChallengeNotChallengeable->gameObject()->activeSelf());
  EXPECT_FALSE(bo->btChallenge->gameObject()->activeSelf());
  EXPECT_TRUE(ana->onlineStatusObj->activeSelf());
  ASSERT_TRUE(ana->btChallenge->interactable());
  ASSERT_TRUE(RunUntil([] { return UIRoot::InputsEnabled(); }));
  ASSERT_TRUE(driver.Tap(ana->btChallenge->gameObject())) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "ChallengeTiersPage"; }));
  ASSERT_TRUE(UIChallengeTiersPage::ChallengingFriendInfo.has_value());
  EXPECT_EQ(UIChallengeTiersPage::ChallengingFriendInfo->user_id(), FriendAnswers::kOnlineId);
  EXPECT_EQ(UIChallengeTiersPage::backTo, "PlayWithFriendsPage");
}

// Without the friends permission the user panel's friends button asks for it
// in the native dialog and the player stays on the lobby.
TEST_F(FriendsPageJourneyTest, TheFriendsButtonWithoutTheFriendsPermissionAsksForItAndStaysOnTheLobby) {
  InTheLobby();
  ASSERT_TRUE(RunUntil([] { return FriendsButton() != nullptr; }));
  ReroraFacebook* facebook = ReroraFacebook::Instance();
  ASSERT_TRUE(RunUntil([&] { return facebook->IsLoggedIn() && facebook->CheckPermission("user_friends"); }));
  auto* device = dynamic_cast<platform::DesktopSocialSignIn*>(facebook->SignIn());
  ASSERT_NE(device, nullptr);
  device->SetPermissionStatuses({{"public_profile", "granted"}, {"user_friends", "declined"}});
  facebook->RefreshPermissions();
  ASSERT_TRUE(RunUntil([&] { return !facebook->CheckPermission("user_friends"); }));
  UIUserPanelFriendOrGift* button = FriendsButton();
  button->Setup();
  ASSERT_TRUE(button->loggedInWithFacebook);
  ASSERT_TRUE(RunUntil([] { return UIRoot::InputsEnabled(); }));
  ASSERT_FALSE(platform::NativeAlert::Shown().has_value());
  button->Signal_OnFriendsRelease();
  ASSERT_TRUE(platform::NativeAlert::Shown().has_value());
  ASSERT_TRUE(platform::NativeAlert::Click("Not now"));
  RunSeconds(0.5);
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
}

// The tiers page's friends entry: the user panel's gift button opens the
// friends page on the inbox that holds the two waiting entries; without the
// friends permission the press asks for it and the page stays.
class TiersPageFriendsEntryTest : public FriendsPageJourneyTest {
 protected:
  void OnTheTiersPage() {
    InTheLobby();
    UITiersPage::ShowForMode(2);
    ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "TiersPage"; }));
    ASSERT_TRUE(RunUntil([] { return UIRoot::InputsEnabled(); }));
    RunSeconds(0.5);
  }
  static UITiersPage* Tiers() {
    engine::GameObject* go = UIRoot::Instance()->TiersPage.get();
    return go != nullptr ? go->GetComponent<UITiersPage>() : nullptr;
  }
  // The player panel the tiers page made under its placeholder.
  static UIUserPanel* TiersUserPanel() {
    UITiersPage* tiers = Tiers();
    engine::ui::RectTransform* placeholder = tiers != nullptr ? tiers->userPanelPlaceholder.get() : nullptr;
    return placeholder != nullptr ? placeholder->gameObject()->GetComponentInChildren<UIUserPanel>(true) : nullptr;
  }
};

TEST_F(TiersPageFriendsEntryTest, TheUserPanelsGiftButtonOpensTheFriendsPageOnTheInbox) {
  OnTheTiersPage();
  ASSERT_TRUE(RunUntil([] {
    const ReroraFacebook* facebook = ReroraFacebook::Instance();
    return facebook != nullptr && facebook->CheckPermission("user_friends");
  }));
  UIUserPanel* panel = TiersUserPanel();
  ASSERT_NE(panel, nullptr);
  UIPlayWithFriendsPage::requestedSection = UIPlayWithFriendsPage::Sections::playSection;
  panel->Signal_OnGiftClick();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "PlayWithFriendsPage"; }));
  UIPlayWithFriendsPage* page = Page();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->currentSection, UIPlayWithFriendsPage::Sections::inboxSection);
  // The request is spent: the next opening goes where it is asked to.
  EXPECT_FALSE(UIUserPanel::goingToGiftingPage);
}

TEST_F(TiersPageFriendsEntryTest, WithoutTheFriendsPermissionThePressAsksForItAndStays) {
  OnTheTiersPage();
  ReroraFacebook* facebook = ReroraFacebook::Instance();
  ASSERT_TRUE(RunUntil([&] { return facebook->IsLoggedIn() && facebook->CheckPermission("user_friends"); }));
  auto* device = dynamic_cast<platform::DesktopSocialSignIn*>(facebook->SignIn());
  ASSERT_NE(device, nullptr);
  device->SetPermissionStatuses({{"public_profile", "granted"}, {"user_friends", "declined"}});
  facebook->RefreshPermissions();
  ASSERT_TRUE(RunUntil([&] { return !facebook->CheckPermission("user_friends"); }));
  ASSERT_FALSE(platform::NativeAlert::Shown().has_value());
  UITiersPage* tiers = Tiers();
  ASSERT_NE(tiers, nullptr);
  tiers->PlayWithFriendsClick();
  ASSERT_TRUE(platform::NativeAlert::Shown().has_value());
  ASSERT_TRUE(platform::NativeAlert::Click("Not now"));
  RunSeconds(0.5);
  EXPECT_EQ(UIManager::ActivePageName(), "TiersPage");
  EXPECT_TRUE(tiers->pageToGo.empty());
}

// A friend coming online while the friends page shows redraws that friend's row.
TEST_F(FriendsPageJourneyTest, AFriendComingOnlineRedrawsItsRowOnTheOpenPage) {
  InTheLobby();
  UIPlayWithFriendsPage::requestedSection = UIPlayWithFriendsPage::Sections::playSection;
  UIManager::GoToPage("PlayWithFriendsPage");
  UIPlayWithFriendsPage* page = Page();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(RunUntil([page] { return page->scrollerFilled && !page->fillingScroller && page->friendsList->VisibleRows().size() == 3; }));
  UIFriendItem* bo = page->friendsList->VisibleRows()[2];
  ASSERT_EQ(bo->UserId(), FriendAnswers::kOfflineId);
  EXPECT_FALSE(bo->onlineStatusObj->activeSelf());
  ASSERT_TRUE(BoComesOnline());
  EXPECT_TRUE(RunUntil([bo] { return bo->onlineStatusObj->activeSelf(); }));
}

// A row's gift button sends a gift through the server; the row then plays
// the sent effect and its gift button dims for the cooldown.
TEST_F(FriendsPageJourneyTest, ARowsGiftButtonSendsAGiftAndDimsForTheCooldown) {
  InTheLobby();
  PageDriver driver(harness());
  UIPlayWithFriendsPage::requestedSection = UIPlayWithFriendsPage::Sections::playSection;
  UIManager::GoToPage("PlayWithFriendsPage");
  UIPlayWithFriendsPage* page = Page();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(RunUntil([page] { return !page->fillingScroller && page->friendsList->VisibleRows().size() == 3; }));
  UIFriendItem* ana = page->friendsList->VisibleRows()[0];
  ASSERT_EQ(ana->UserId(), FriendAnswers::kOnlineId);
  ASSERT_TRUE(ana->giftButtonGo->interactable());
  ASSERT_TRUE(RunUntil([] { return UIRoot::InputsEnabled(); }));
  ASSERT_TRUE(driver.Tap(ana->giftButtonGo->gameObject())) << driver.lastError();
  ASSERT_TRUE(RunUntil([ana] { return !ana->giftButtonGo->interactable(); }));
  // A burst of its own under the page, at the gift button, gone after four seconds.
  const auto bursts = [page] {
    std::vector<engine::GameObject*> out;
    for (engine::Transform* child : page->transform()->children())
      if (child->gameObject()->name().rfind("Fx_challengeSent", 0) == 0) out.push_back(child->gameObject());
    return out;
  };
  ASSERT_EQ(bursts().size(), 1u);
  engine::GameObject* burst = bursts().front();
  EXPECT_TRUE(burst->GetComponent<engine::ParticleSystem>()->isPlaying());
  EXPECT_LT(engine::Vector3::Distance(burst->transform()->position(), ana->giftButtonGo->transform()->position()), 0.01f);
  StepSeconds(4.1);
  EXPECT_TRUE(bursts().empty());
  EXPECT_FALSE(RoreviVozer::Instance()->CanSendGiftToUser(FriendAnswers::kOnlineId));
  EXPECT_TRUE(UIRoot::InputsEnabled());
}

TEST_F(FriendsPageJourneyTest, TheOwnProfileShowsThePlayerAndItsBackButtonClosesIt) {
  InTheLobby();
  UIRoot::ShowUserProfile();
  engine::GameObject* go = UIRoot::Instance()->UserProfilePanel->gameObject();
  ASSERT_TRUE(go->activeSelf());
  UIUserProfilePanel* profile = go->GetComponent<UIUserProfilePanel>();
  ASSERT_NE(profile, nullptr);
  ASSERT_TRUE(RunUntil([profile] { return profile->enteringAnimation && !profile->checkIfEnterFinished; }));
  EXPECT_EQ(profile->userDataHeader->userData.user_id(), "u-friendly");
  EXPECT_FALSE(profile->tfAchievementsTotal->text().empty());
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap(profile->btBack->gameObject())) << driver.lastError();
  EXPECT_TRUE(profile->exiting);
  ASSERT_TRUE(RunUntil([go] { return !go->activeSelf(); }));
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
}

TEST_F(FriendsPageJourneyTest, ThePanelPreparesItsPoolOverFramesAndRecyclesItWhileScrolling) {
  InTheLobby();
  ASSERT_TRUE(RunUntil([] { return !PlayWithFriendsManager::Instance().IsFriendsRequesting; }));
  std::vector<PlayWithFriendsManager::InvitableFriend> contacts;
  for (int32_t i = 0; i < 30; ++i) contacts.push_back({"fb-" + std::to_string(i), "Contact " + std::to_string(10 + i), ""});
  PlayWithFriendsManager::Instance().invitableList = contacts;
  UIPlayWithFriendsPanel::ScrollerActualItemIdx = -1;
  UIRoot::ShowPlayWithFriendsPanel();
  UIPlayWithFriendsPanel* panel = UIRoot::Instance()->playWithFriendsPanel->GetComponent<UIPlayWithFriendsPanel>();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(RunUntil([panel] { return !panel->fillingScroller && !panel->preparedPerFrame.empty(); }));
  const int32_t r = static_cast<int32_t>(panel->howManyItemsOnScreen);
  const int32_t n = static_cast<int32_t>(panel->scrollerEntries.size());
  ASSERT_GT(r, 0);
  ASSERT_GT(n, r + 2 * UIPlayWithFriendsPanel::scrollerPlus);
  // Friends first, then the contacts with the packaged invite-more rows.
  EXPECT_EQ(panel->scrollerEntries[0].friendInfo->user_id(), FriendAnswers::kOnlineId);
  EXPECT_EQ(static_cast<int32_t>(panel->Pool().size()), r + 2 * UIPlayWithFriendsPanel::scrollerPlus);
  int32_t prepared = 0;
  for (int32_t frame : panel->preparedPerFrame) {
    EXPECT_LE(frame, UIPlayWithFriendsPanel::kRowsPerFrame);
    prepared += frame;
  }
  EXPECT_EQ(prepared, n);
  EXPECT_EQ(panel->preparedPerFrame.front(), UIPlayWithFriendsPanel::kRowsPerFrame);
  ASSERT_NE(panel->ScrollBar(), nullptr);
  EXPECT_TRUE(panel->ScrollBar()->activeSelf());
  // Two rows forward: the first two pool rows go to the far end.
  engine::GameObject* first = panel->Pool()[0].get();
  engine::GameObject* second = panel->Pool()[1].get();
  panel->Signal_OnActualItemChanged(2);
  EXPECT_EQ(panel->Pool()[panel->Pool().size() - 2].get(), first);
  EXPECT_EQ(panel->Pool().back().get(), second);
  panel->Signal_OnBackRelease();
  ASSERT_TRUE(RunUntil([panel] { return !panel->gameObject()->activeSelf(); }));
}

// The panel over the lobby covers the lobby's own elements while it shows,
// and its rows answer to it: a friend coming online redraws the panel's row.
TEST_F(FriendsPageJourneyTest, ThePanelCoversTheLobbyWhileShownAndRedrawsAFriendComingOnline) {
  InTheLobby();
  ASSERT_TRUE(RunUntil([] { return !PlayWithFriendsManager::Instance().IsFriendsRequesting; }));
  UIMainPage* lobby = UIRoot::Instance()->MainPage->GetComponent<UIMainPage>();
  ASSERT_NE(lobby, nullptr);
  ASSERT_TRUE(lobby->startPageMenu);
  ASSERT_TRUE(lobby->startPageMenu->activeSelf());
  UIPlayWithFriendsPanel::ScrollerActualItemIdx = -1;
  UIRoot::ShowPlayWithFriendsPanel();
  UIPlayWithFriendsPanel* panel = UIRoot::Instance()->playWithFriendsPanel->GetComponent<UIPlayWithFriendsPanel>();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(RunUntil([panel] { return !panel->fillingScroller && !panel->checkIfEnterFinished; }));
  EXPECT_FALSE(lobby->startPageMenu->activeSelf());
  // A shop popup over it hides the list until the last such popup goes.
  engine::GameObject* list = panel->heavyElements.at(0).get();
  ASSERT_TRUE(list->activeSelf());
  for (const char* message : {"OnShopPopupAppeared", "OnShopPopupAppeared", "OnStartRemoveShopPopup"})
    panel->gameObject()->SendMessage(message, {}, engine::SendMessageOptions::RequireReceiver);
  EXPECT_FALSE(list->activeSelf());
  panel->gameObject()->SendMessage("OnStartRemoveShopPopup", {}, engine::SendMessageOptions::RequireReceiver);
  EXPECT_TRUE(list->activeSelf());

  UIFriendItem* bo = nullptr;
  for (const auto& go : panel->Pool())
    if (UIFriendItem* row = go && go->activeSelf() ? go->GetComponent<UIFriendItem>() : nullptr; row && row->UserId() == FriendAnswers::kOfflineId)
      bo = row;
  ASSERT_NE(bo, nullptr);
  EXPECT_FALSE(bo->onlineStatusObj->activeSelf());
  ASSERT_TRUE(BoComesOnline());
  EXPECT_TRUE(RunUntil([bo] { return bo->onlineStatusObj->activeSelf(); }));

  // The burst a row asks for plays under the panel and goes after four seconds.
  panel->StartChallengeSentFx(bo->transform()->position());
  const auto bursts = [panel] {
    int32_t n = 0;
    for (engine::Transform* child : panel->transform()->children())
      n += child->gameObject()->name().rfind("Fx_challengeSent", 0) == 0 ? 1 : 0;
    return n;
  };
  EXPECT_EQ(bursts(), 1);
  StepSeconds(4.1);
  EXPECT_EQ(bursts(), 0);

  panel->Signal_OnBackRelease();
  ASSERT_TRUE(RunUntil([panel] { return !panel->gameObject()->activeSelf(); }));
  EXPECT_TRUE(lobby->startPageMenu->activeSelf());
}

TEST_F(FriendsPageJourneyTest, ARowGoneDuringTheAcceptedSequenceDoesNotHoldThePageBlocked) {
  InTheLobby();
  UIPlayWithFriendsPage::requestedSection = UIPlayWithFriendsPage::Sections::inboxSection;
  UIManager::GoToPage("PlayWithFriendsPage");
  UIPlayWithFriendsPage* page = Page();
  UIPlayWithFriendsInboxSection* inbox = page->inboxSection.get();
  ASSERT_TRUE(RunUntil([inbox] { return inbox->scrollerEntries.size() == 2 && !inbox->giftsList->VisibleRows().empty(); }));
  const std::vector<UIGiftRequestItem*> rows = inbox->giftsList->VisibleRows();
  ASSERT_EQ(rows.size(), 2u);
  page->OnAcceptAll();
  // One counted row leaves the screen before its exit could start.
  ASSERT_TRUE(RunUntil([inbox] { return inbox->SequenceRunning(); }));
  rows[1]->gameObject()->SetActive(false);
  ASSERT_TRUE(RunUntil([inbox] { return !inbox->SequenceRunning(); }));
  EXPECT_EQ(inbox->waitingTotExitAnimCompleted, 0);
  // Only the exits started were waited for: the time bound never had to step in.
  EXPECT_FALSE(log().Contains(engine::LogLevel::Warning, "row exits never ended"));
  EXPECT_TRUE(UIRoot::InputsEnabled());
  EXPECT_FALSE(page->blockGo->activeSelf());
  EXPECT_TRUE(page->userIdOfGiftInteraction.empty());
  ASSERT_TRUE(RunUntil([inbox] { return inbox->scrollerEntries.empty(); }));
}

// Accepting a gift flies coins to the currency bar: from the row's accept
// button for one gift, from the accept-all button for all of them.
TEST_F(FriendsPageJourneyTest, AcceptedGiftsFlyTheirCoinsFromTheButtonThatAcceptedThem) {
  InTheLobby();
  UIPlayWithFriendsPage::requestedSection = UIPlayWithFriendsPage::Sections::inboxSection;
  UIManager::GoToPage("PlayWithFriendsPage");
  UIPlayWithFriendsPage* page = Page();
  UIPlayWithFriendsInboxSection* inbox = page->inboxSection.get();
  ASSERT_TRUE(RunUntil([inbox] { return inbox->scrollerEntries.size() == 2 && inbox->giftsList->VisibleRows().size() == 2; }));
  ASSERT_TRUE(inbox->coinsAnim) << "the page carries its floating coins";
  EXPECT_FALSE(inbox->IsCoinsAnimActive());
  UIGiftRequestItem* gift = inbox->giftsList->VisibleRows()[0];
  ASSERT_TRUE(gift->uiGiftData.BringsCoins());
  // Asking whether a tap counts takes the tap: wait, then tap once.
  ASSERT_TRUE(RunUntil([] { return UIRoot::InputsEnabled(); }));
  RunSeconds(0.5);
  EXPECT_EQ(FlyingCoins(), 0);

  // The button the row shows for its kind of gift.
  if (gift->IsAcceptAndReturn()) {
    gift->Signal_OnAcceptAndReturnRelease();
  } else {
    gift->Signal_OnAcceptRelease();
  }
  ASSERT_TRUE(RunUntil([] { return FlyingCoins() > 0; }));
  EXPECT_EQ(inbox->coinsRow.get(), gift);
  for (const auto& icon : UICoinsFeedback::Get()->CoinsPool()->items()) {
    if (icon && icon->gameObject()->activeSelf()) {
      EXPECT_EQ(icon->Destination(), UICoinsFeedback::CoinsDestination());
    }
  }
  ASSERT_TRUE(RunUntil([inbox] { return !inbox->SequenceRunning() && inbox->scrollerEntries.size() == 1; }));
  EXPECT_TRUE(UIRoot::InputsEnabled());
  EXPECT_FALSE(page->blockGo->activeSelf());
}

// The floating coins run from where they are sent to the bar's coins for
// their time, then stop.
TEST_F(FriendsPageJourneyTest, TheInboxsFloatingCoinsRunToTheCurrencyBarForTheirTimeThenStop) {
  InTheLobby();
  UIPlayWithFriendsPage::requestedSection = UIPlayWithFriendsPage::Sections::inboxSection;
  UIManager::GoToPage("PlayWithFriendsPage");
  UIPlayWithFriendsInboxSection* inbox = Page()->inboxSection.get();
  ASSERT_TRUE(RunUntil([inbox] { return inbox->scrollerEntries.size() == 2; }));
  UIFloatingImageController* coins = inbox->coinsAnim.get();
  ASSERT_NE(coins, nullptr);
  const float noiseMax = coins->noiseVectorMax.y;

  const engine::Vector3 from = UICoinsFeedback::CoinsDestination() + engine::Vector3{0, -600, 0};
  inbox->StartCoinsAnim(from);
  EXPECT_TRUE(inbox->IsCoinsAnimActive());
  EXPECT_TRUE(coins->isActive());
  EXPECT_EQ(coins->startPos, from);
  EXPECT_EQ(coins->endPos, UICoinsFeedback::CoinsDestination());
  EXPECT_FLOAT_EQ(coins->noiseVectorMax.y, noiseMax * 0.167f * 600.0f);
  RunSeconds(inbox->coinsAnimDuration + 0.2);
  EXPECT_FALSE(inbox->IsCoinsAnimActive());
  ASSERT_TRUE(RunUntil([coins] { return !coins->isActive(); }));
}

TEST_F(FriendsPageJourneyTest, BackFromAChallengeTheListReturnsToItsRowOnce) {
  InTheLobby();
  ASSERT_TRUE(RunUntil([] { return !PlayWithFriendsManager::Instance().IsFriendsRequesting; }));
  std::vector<PlayWithFriendsManager::InvitableFriend> contacts;
  for (int32_t i = 0; i < 40; ++i) contacts.push_back({"fb-" + std::to_string(i), "Contact " + std::to_string(10 + i), ""});
  PlayWithFriendsManager::Instance().invitableList = contacts;
  // A row saved the first visible row, 20, before leaving to challenge.
  UIPlayWithFriendsPage::ScrollerActualItemIdx = 20;
  UIPlayWithFriendsPage::requestedSection = UIPlayWithFriendsPage::Sections::playSection;
  UIManager::GoToPage("PlayWithFriendsPage");
  UIPlayWithFriendsPage* page = Page();
  ASSERT_TRUE(RunUntil([page] { return page->scrollerFilled && !page->fillingScroller; }));
  StepFrames(2);
  EXPECT_EQ(page->friendsList->GetActualItemIdx(), 20);
  EXPECT_EQ(UIPlayWithFriendsPage::ScrollerActualItemIdx, 0);
  // The next fill (a search cleared) starts from the top again.
  page->StartFill();
  ASSERT_TRUE(RunUntil([page] { return !page->fillingScroller; }));
  StepFrames(2);
  EXPECT_EQ(page->friendsList->GetActualItemIdx(), 0);
}

// The invite prompt's panel: the contacts who do not play yet, all selected;
// the social network's answer to the invite puts them on cooldown and the
// rebuilt list leaves them out; the close button takes the panel away.
TEST_F(FriendsPageJourneyTest, TheInvitePanelInvitesTheSelectedContactsAndListsThemNoMore) {
  InTheLobby();
  PageDriver driver(harness());
  PlayWithFriendsManager::Instance().invitableList = {
      {"fb-c1", "Carla", "https://pics.example/c1"}, {"fb-c2", "Dani", "https://pics.example/c2"},
      {"fb-c3", "Eva", "https://pics.example/c3"}};
  ASSERT_TRUE(RunUntil([] { return UIRoot::InputsEnabled(); }));
  UIRoot::ShowFriendsInvitePanel("Popup");
  engine::GameObject* go = UIRoot::Instance()->friendsInvitePanel.get();
  ASSERT_NE(go, nullptr);
  UIFriendsInvitePanel* panel = go->GetComponent<UIFriendsInvitePanel>();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(RunUntil([panel] { return !panel->fillingScroller && panel->Rows() == 2; }));
  EXPECT_EQ(panel->SelectedCount(), 3);
  EXPECT_EQ(panel->tfDescr->text().find('$'), std::string::npos);
  EXPECT_TRUE(panel->btInvite->interactable());

  // One contact unchecked through its own row.
  UIFriendInviteItem* carla = nullptr;
  for (const engine::Ref<engine::GameObject>& row : panel->Pool()) {
    UIFriendInviteCouple* couple = row && row->activeInHierarchy() ? row->GetComponent<UIFriendInviteCouple>() : nullptr;
    if (couple != nullptr && couple->FriendInviteItem1 && couple->FriendInviteItem1->userId == "fb-c1")
      carla = couple->FriendInviteItem1.get();
  }
  ASSERT_NE(carla, nullptr);
  EXPECT_EQ(carla->gameObject()->name(), "FriendInviteItem");
  EXPECT_EQ(carla->tfUserName->text(), "Carla");
  // The check's own click: a friend's online notice may slide over the top rows.
  carla->check->OnToggleClick();
  EXPECT_EQ(panel->SelectedCount(), 2);
  EXPECT_FALSE(panel->selectAllCheck->IsOn());

  ASSERT_TRUE(driver.Tap(panel->btInvite->gameObject())) << driver.lastError();
  ASSERT_TRUE(RunUntil([panel] { return !panel->fillingScroller && panel->scrollerEntries.size() == 1; }));
  EXPECT_EQ(panel->scrollerEntries[0]->Name(), "Carla") << "the unchecked contact stays";
  EXPECT_FALSE(PlayWithFriendsManager::Instance().CanInteractWithFriend("fb-c2"));

  engine::Transform* back = go->transform()->Find("Bg/Back");
  ASSERT_NE(back, nullptr);
  ASSERT_TRUE(driver.Tap(back->gameObject())) << driver.lastError();
  ASSERT_TRUE(RunUntil([go] { return !go->activeSelf(); }));
}

// The invite-more row among the contacts invites a random batch of them through
// the social network; the page files each invited contact's cooldown, and the contacts' rows on screen show the invitation as sent.
TEST_F(FriendsPageJourneyTest, TheInviteMoreRowInvitesTheContactsAndTheirRowsShowItSent) {
  InTheLobby();
  ASSERT_TRUE(RunUntil([] { return !PlayWithFriendsManager::Instance().IsFriendsRequesting; }));
  PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  friends.invitableList = {{"fb-c1", "Carla", ""}, {"fb-c2", "Dani", ""}, {"fb-c3", "Eva", ""}};
  friends.SetFriendCooldown("fb-c3", friends.LocalNow().AddSeconds(600));
  UIPlayWithFriendsPage::requestedSection = UIPlayWithFriendsPage::Sections::playSection;
  UIManager::GoToPage("PlayWithFriendsPage");
  UIPlayWithFriendsPage* page = Page();
  ASSERT_TRUE(RunUntil([page] { return page->scrollerFilled && !page->fillingScroller; }));
  StepFrames(2);
  UIFriendItem* inviteMore = nullptr;
  for (UIFriendItem* row : page->friendsList->VisibleRows())
    if (row->GetUIFriendData().isFbSpamInvite) inviteMore = row;
  ASSERT_NE(inviteMore, nullptr) << "the packaged intervals put one after the first contact";
  ASSERT_TRUE(RunUntil([] { return UIRoot::InputsEnabled(); }));
  inviteMore->Signal_OnInviteRelease();

  auto* device = dynamic_cast<platform::DesktopSocialSignIn*>(ReroraFacebook::Instance()->SignIn());
  ASSERT_NE(device, nullptr);
  ASSERT_TRUE(RunUntil([device] { return !device->Invitations().empty(); }));
  const std::vector<std::string> sent = friends.GetFbIdsSpamInviteSent();
  EXPECT_EQ(std::set<std::string>(sent.begin(), sent.end()), (std::set<std::string>{"fb-c1", "fb-c2"}))
      << "Eva waits out her cooldown";
  ASSERT_TRUE(RunUntil([&friends] { return !friends.CanInteractWithFriend("fb-c1"); }));
  EXPECT_FALSE(friends.CanInteractWithFriend("fb-c2"));
  for (UIFriendItem* row : page->friendsList->VisibleRows()) {
    const FriendsData::UIFriendData& data = row->GetUIFriendData();
    if (data.facebookUser) {
      EXPECT_EQ(row->tfInvite->text(), UIDynamic::LocalizedText("friends_button_sent")) << data.facebookUser->Name();
    }
  }
}

// A friend's profile waits for the picture with its spinner and opens it large
// once it is in; a late answer for an earlier address changes nothing; a
// stranger's picture never opens large.
TEST_F(FriendsPageJourneyTest, AProfilesPictureArrivesAndOpensLargeOnlyForAFriend) {
  InTheLobby();
  ASSERT_TRUE(RunUntil([] { return !PlayWithFriendsManager::Instance().IsFriendsRequesting; }));
  ASSERT_TRUE(RunUntil([] { return UIRoot::InputsEnabled(); }));
  UIRoot::ShowUserInfoPanelForUserId(FriendAnswers::kOnlineId, false, false);
  engine::GameObject* popupGo = UIRoot::Instance()->userDataPanel.get();
  ASSERT_NE(popupGo, nullptr);
  UIUserDataPanel* popup = popupGo->GetComponent<UIUserDataPanel>();
  ASSERT_TRUE(RunUntil([popup] { return popup->Filled(); }));
  UIUserDataHeader* header = popup->userDataHeader.get();
  ASSERT_NE(header, nullptr);
  EXPECT_NE(header->avatarUrl.find(FriendAnswers::kOnlineId), std::string::npos);
  EXPECT_TRUE(header->flagRoot->activeSelf());
  // The picture host answers (or gives up): the spinner goes either way.
  ASSERT_TRUE(RunUntil([header] { return !header->loadingAvatar->activeSelf(); }));
  header->OnAvatarReceived(engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4}),
                           header->avatarUrl);
  ASSERT_TRUE(header->btZoom->activeSelf());
  const std::string friendsPicture = header->avatarUrl;

  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap(header->btZoom.get())) << driver.lastError();
  EXPECT_TRUE(header->ZoomedImageOpen());
  ASSERT_TRUE(RunUntil([header] { return header->closeButtonCanvasGroup->interactable(); }));
  EXPECT_FALSE(header->closePanelButton->interactable());
  ASSERT_TRUE(driver.Tap(header->closeButtonCanvasGroup->gameObject())) << driver.lastError();
  ASSERT_TRUE(RunUntil([header] { return !header->zoomedImageRoot->activeSelf(); }));
  EXPECT_TRUE(header->closePanelButton->interactable());
  EXPECT_TRUE(popupGo->activeSelf()) << "the zoom closed, not the popup";

  UIRoot::ShowUserInfoPanelForUserId("u-stranger", false, false);
  ASSERT_TRUE(RunUntil([popup] { return popup->Filled() && popup->userId == "u-stranger"; }));
  header->OnAvatarReceived(engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4}),
                           friendsPicture);
  EXPECT_FALSE(header->btZoom->activeSelf()) << "the friend's late picture";
  header->OnAvatarReceived(engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4}),
                           header->avatarUrl);
  EXPECT_FALSE(header->btZoom->activeSelf());
}

// Invitations the player's contacts accepted wait on the social network as app
// requests; once the friend list is in, the client asks the game server for
// their reward, and only when there is one.
TEST_F(FriendsPageJourneyTest, AcceptedInvitationsPendingOnTheNetworkAreClaimedFromTheGameServer) {
  InTheLobby();
  PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  ASSERT_TRUE(RunUntil([&friends] { return !friends.IsFriendsRequesting && !friends.IsAskingForPendingApprequests; }));
  const auto claims = [this] {
    std::vector<std::vector<std::string>> out;
    for (const req& r : peer_->Received())
      if (r.type() == req::RewardFacebookReferrals)
        out.emplace_back(r.reward_facebook_referrals_data().begin(), r.reward_facebook_referrals_data().end());
    return out;
  };
  EXPECT_TRUE(claims().empty()) << "nothing pending at sign-in";

  auto* device = dynamic_cast<platform::DesktopSocialSignIn*>(ReroraFacebook::Instance()->SignIn());
  ASSERT_NE(device, nullptr);
  device->SetGraphAnswer("/me/apprequests",
                         {"", R"({"data":[{"id":"req-7","data":"invite"},{"id":"req-8","data":"invite"},)"
                              R"({"id":"req-9","data":"gift","from":{"id":"1","name":"A"},"to":{"id":"2","name":"B"}}]})"});
  friends.SendFriendsRequest();
  ASSERT_TRUE(RunUntil([&claims] { return !claims().empty(); }));
  EXPECT_EQ(claims(), (std::vector<std::vector<std::string>>{{"req-7", "req-8"}})) << "invitations only, not gifts";
  EXPECT_FALSE(friends.IsAskingForPendingApprequests);
}

// The list grows the temporary pictures' cache to its friends; the limit comes
// back once the player has left the page.
TEST_F(FriendsPageJourneyTest, TheListGrowsThePictureCacheUntilThePlayerLeaves) {
  InTheLobby();
  ASSERT_TRUE(RunUntil([] { return !PlayWithFriendsManager::Instance().IsFriendsRequesting; }));
  SpriteCacheManager* cache = SpriteCacheManager::Instance();
  ASSERT_NE(cache, nullptr);
  const std::string& temporary = SpriteCacheManager::TEMPORARY_CATEGORY;
  cache->SetCacheSize(temporary, 2);
  UIPlayWithFriendsPage::requestedSection = UIPlayWithFriendsPage::Sections::playSection;
  UIManager::GoToPage("PlayWithFriendsPage");
  UIPlayWithFriendsPage* page = Page();
  ASSERT_TRUE(RunUntil([page] { return page->scrollerFilled && !page->fillingScroller; }));
  EXPECT_EQ(cache->GetCacheSize(temporary), 3) << "one picture for each of the three friends";

  ASSERT_TRUE(RunUntil([] { return UIRoot::InputsEnabled(); }));
  page->Signal_OnHomeRelease();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));
  ASSERT_TRUE(RunUntil([cache, &temporary] { return cache->GetCacheSize(temporary) == 2; }));
}


// The campaigns hear the page and the panel come when shown and go once, when
// their exit has played.
TEST_F(FriendsPageJourneyTest, ThePromotionsHearThePageAndThePanelComeAndGoOnce) {
  using Quillon::PromoSystem::PromoEventDispatcher;
  const auto count = [](const char* name) {
    const std::vector<std::string> queued = PromoEventDispatcher::QueuedEvents();
    return std::count(queued.begin(), queued.end(), name);
  };
  InTheLobby();
  ASSERT_TRUE(RunUntil([] { return !PlayWithFriendsManager::Instance().IsFriendsRequesting; }));
  ASSERT_EQ(count("ENTER_PLAY_WITH_FRIENDS"), 0);
  UIRoot::Instance()->MainPage->SendMessage("PlayWithFriendsClick", {}, engine::SendMessageOptions::DontRequireReceiver);
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "PlayWithFriendsPage"; }));
  UIPlayWithFriendsPage* page = Page();
  ASSERT_TRUE(RunUntil([page] { return page->scrollerFilled && !page->fillingScroller && !page->checkIfEnterFinished; }));
  EXPECT_EQ(count("ENTER_PLAY_WITH_FRIENDS"), 1);
  page->Signal_OnBackRelease();
  EXPECT_EQ(count("LEAVE_PLAY_WITH_FRIENDS"), 0) << "the page is still on its way out";
  ASSERT_TRUE(RunUntil([&] { return count("LEAVE_PLAY_WITH_FRIENDS") > 0; }));
  RunSeconds(1.0);
  EXPECT_EQ(count("LEAVE_PLAY_WITH_FRIENDS"), 1) << "once per close";

  UIRoot::ShowPlayWithFriendsPanel();
  UIPlayWithFriendsPanel* panel = UIRoot::Instance()->playWithFriendsPanel->GetComponent<UIPlayWithFriendsPanel>();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(RunUntil([panel] { return !panel->fillingScroller && !panel->checkIfEnterFinished; }));
  EXPECT_EQ(count("ENTER_PLAY_WITH_FRIENDS"), 2);
  panel->Signal_OnBackRelease();
  ASSERT_TRUE(RunUntil([panel] { return !panel->gameObject()->activeSelf(); }));
  RunSeconds(1.0);
  EXPECT_EQ(count("LEAVE_PLAY_WITH_FRIENDS"), 2);
  EXPECT_EQ(count("ENTER_PLAY_WITH_FRIENDS"), 2);
}

}  // namespace friends_page_journey_test
