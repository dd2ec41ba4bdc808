/*
 * Exercises FooterManager and FooterBar on a small scene built in code: one bar and four pages
 * that can hold it. Lend takes the bar from its present holder and sets it up for another page;
 * the tests then fire the bar's signals directly and read the page's click counts to see where
 * each press went. Club, friend and shop data come from FooterManager::hooks(), which is shared by
 * all tests and therefore emptied before and after each one. The manager must have its Footer
 * before Awake, and a page must be lent the bar before its presses are checked.
 */
#include "lobby/FooterManager.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "economy/UIShopScrollerPage.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "lobby/FooterBar.h"
#include "ui/shell/FooterHandlerInterface.h"
#include "persistence/LocalizedText.h"
#include "persistence/PlayerData.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "testing/EngineFixture.h"
#include "ui/UIRoot.h"
#include "ui/WaitGuard.h"

namespace {

// A page that holds the footer and counts the clicks it receives.
class FooterPage : public engine::MonoBehaviour, public FooterHandlerInterface {
 public:
  // A handler that was never called leaves no key, so an empty map or a whole-map comparison
  // proves that no other press arrived. Reading with [] adds a zero entry, so clear the map before
  // relying on empty() again.
  std::map<std::string, int32_t> clicks;
  void Setup() override {}
  void OnHide() override {}
  void OnHomeClick(engine::Object*) override { ++clicks["home"]; }
  void OnFriendClick(engine::Object*) override { ++clicks["friends"]; }
  void OnCustomizeClick(engine::Object*) override { ++clicks["customise"]; }
  void OnShopClick(engine::Object*) override { ++clicks["shop"]; }
  void OnLeaderboardClick(engine::Object*) override { ++clicks["leaderboard"]; }
  void OnClubsClick(engine::Object*) override { ++clicks["clubs"]; }
};
ENGINE_REGISTER_TYPE(FooterPage, engine::Component);

// The two colours differ in red, green and blue, so a highlighted button cannot pass for a normal
// one.
const engine::Color kNormal{0.5f, 0.5f, 0.5f, 1.0f};
const engine::Color kHigh{1.0f, 0.8f, 0.1f, 1.0f};

// Pages and Footer start as siblings under UIRoot, so lending shows up as a change of parent:
// under Pages while a page holds the bar, back under UIRoot when it is hidden.
class FooterTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    FooterManager::hooks() = {};
    player_ = CreateWith<PlayerData>("player");
    // The club test places its unlock levels around this value: 5 is just out of reach and 4 is
    // just reached.
    player_->userData.SetLevel(4);
    prefs_ = CreateWith<UserPlayerPrefsHandler>("prefs");
    root_ = CreateObject("UIRoot");
    root_->AddComponent<engine::ui::RectTransform>();
    pages_ = CreateObject("Pages", root_);
    pages_->AddComponent<engine::ui::RectTransform>();
    for (const char* name : {"MainPage", "ShopPage", "TiersPage", "RewardPage"}) {
      engine::GameObject* go = CreateObject(name, pages_);
      go->AddComponent<engine::ui::RectTransform>();
      page_[name] = go->AddComponent<FooterPage>();
    }
    engine::GameObject* footer = CreateObject("Footer", root_);
    footer->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({0, 160});
    bar_ = footer->AddComponent<FooterBar>();
    bar_->NormalColor = kNormal;
    bar_->HighLightColor = kHigh;
    // Each pair carries a button's name and the address of the bar's field for it, so the loop
    // fills the field through the pointer. The child must be called "tfValue", because
    // FriendsLabel finds it by that name.
    for (auto [name, slot] : {std::pair{"BtnMain", &bar_->BtnMain}, std::pair{"BtnFriend", &bar_->BtnFriend},
                              std::pair{"BtnCustomize", &bar_->BtnCustomize}, std::pair{"BtnShop", &bar_->BtnShop},
                              std::pair{"BtnLeaderboard", &bar_->BtnLeaderboard}}) {
      engine::GameObject* button = CreateObject(name, footer);
      button->AddComponent<engine::ui::RectTransform>();
      *slot = button->AddComponent<engine::ui::Button>();
      engine::GameObject* label = CreateObject("tfValue", button);
      label->AddComponent<engine::ui::RectTransform>();
      label->AddComponent<LocalizedText>();
    }
    engine::GameObject* badge = CreateObject("badge", bar_->BtnFriend->gameObject());
    badge->AddComponent<engine::ui::RectTransform>();
    bar_->friendsOnlineBadgeGo = badge;
    bar_->tfFriendOnlineBadge = badge->AddComponent<engine::ui::Text>();
    manager_ = footer->AddComponent<FooterManager>();
    manager_->Footer = bar_;
    // Scene data is set before the manager wakes.
    manager_->Awake();
    Step();
  }
  void TearDown() override {
    // The badge hook set by ClubsAt captures this fixture, so it has to be dropped before the
    // fixture is gone.
    FooterManager::hooks() = {};
    EngineFixture::TearDown();
  }
  // Hiding first sends every handover through the bar's own parent, as when one page closes before
  // the next opens.
  void Lend(const char* page, FooterBar::FooterStatus status) {
    manager_->HideBar();
    manager_->Setup(page_[page]->gameObject(), status);
  }
  // The level is captured by value because the hook outlives this call. Of the badge hook's two
  // arguments only the first is recorded.
  void ClubsAt(int32_t level) {
    FooterManager::hooks().clubFeatureEnabled = [] { return true; };
    FooterManager::hooks().clubUnlockLevel = [level] { return level; };
    FooterManager::hooks().inClub = [] { return false; };
    FooterManager::hooks().setupClubBadge = [this](bool forceHide, bool) { clubBadgeForcedHidden_ = forceHide; };
  }
  // Returns the localization key, not the translated text, so the checks do not depend on a
  // language.
  std::string FriendsLabel() const {
    return bar_->BtnFriend->gameObject()->transform()->Find("tfValue")->gameObject()->GetComponent<LocalizedText>()->localizationId;
  }

  PlayerData* player_ = nullptr;
  UserPlayerPrefsHandler* prefs_ = nullptr;
  engine::GameObject* root_ = nullptr;
  engine::GameObject* pages_ = nullptr;
  // Plain pointers that own nothing: a test that destroys a page must also erase its entry.
  std::map<std::string, FooterPage*> page_;
  FooterBar* bar_ = nullptr;
  FooterManager* manager_ = nullptr;
  bool clubBadgeForcedHidden_ = false;
};

TEST_F(FooterTest, TheBarIsHiddenUntilLentAndReturnsToItsParentBetweenPages) {
  EXPECT_FALSE(bar_->gameObject()->activeSelf());
  Lend("ShopPage", FooterBar::FooterStatus::shop);
  EXPECT_TRUE(bar_->gameObject()->activeSelf());
  EXPECT_EQ(manager_->transform()->parent(), pages_->transform());
  // Drawn right after the page that holds it.
  EXPECT_EQ(manager_->transform()->GetSiblingIndex(), page_["ShopPage"]->transform()->GetSiblingIndex() + 1);
  manager_->HideBar();
  EXPECT_FALSE(bar_->gameObject()->activeSelf());
  EXPECT_EQ(manager_->transform()->parent(), root_->transform());
  // Five less than the 160 that SetUp gives the footer's rect.
  EXPECT_FLOAT_EQ(manager_->GetHeight(), 155.0f);
}

// The shop comes first so that the test also covers the way back: its button must lose the
// highlight when the main page takes the bar.
TEST_F(FooterTest, TheMainPageAfterTheShopHoldsTheCurrentButtonAndTheOnlyClicks) {
  Lend("ShopPage", FooterBar::FooterStatus::shop);
  EXPECT_EQ(bar_->BtnShop->colors().normalColor, kHigh);
  Lend("MainPage", FooterBar::FooterStatus::main);
  EXPECT_EQ(bar_->hightlightButton.get(), bar_->BtnMain.get());
  EXPECT_EQ(bar_->BtnMain->colors().normalColor, kHigh);
  EXPECT_EQ(bar_->BtnShop->colors().normalColor, kNormal);
  // A button that is not current still uses the highlight colour while pressed, so only
  // normalColor tells which one is current.
  EXPECT_EQ(bar_->BtnShop->colors().pressedColor, kHigh);
  EXPECT_EQ(manager_->transform()->GetSiblingIndex(), page_["MainPage"]->transform()->GetSiblingIndex() + 1);

  // The shop button's press goes to the page holding the bar now, not to the shop page that held
  // it before.
  bar_->Signal_OnShopButtonRelease();
  bar_->Signal_OnHomeButtonRelease();
  EXPECT_EQ(page_["MainPage"]->clicks["shop"], 1);
  EXPECT_EQ(page_["MainPage"]->clicks["home"], 1);
  EXPECT_TRUE(page_["ShopPage"]->clicks.empty());

  // A page without a button of its own: none is current.
  Lend("TiersPage", FooterBar::FooterStatus::otherPage);
  EXPECT_EQ(bar_->hightlightButton.get(), nullptr);
  EXPECT_EQ(bar_->BtnMain->colors().normalColor, kNormal);
}

// A page destroyed while it still holds the bar (a dynamic page that goes)
// leaves the bar's clicks with nobody rather than with a dangling page.
TEST_F(FooterTest, APageDestroyedWhileHoldingTheBarHearsNoClick) {
  Lend("TiersPage", FooterBar::FooterStatus::otherPage);
  // Only the FooterPage component is passed here, not its game object, and the bar has not been
  // hidden first.
  engine::Object::DestroyImmediate(page_["TiersPage"]);
  // The pointer is dead from here on, and the loop below would otherwise read through it.
  page_.erase("TiersPage");
  bar_->Signal_OnHomeButtonRelease();
  bar_->Signal_OnShopButtonRelease();
  for (const auto& [name, page] : page_) EXPECT_TRUE(page->clicks.empty()) << name;
  // The next handover must still work although the previous holder no longer exists.
  Lend("MainPage", FooterBar::FooterStatus::main);
  bar_->Signal_OnHomeButtonRelease();
  EXPECT_EQ(page_["MainPage"]->clicks["home"], 1);
}

TEST_F(FooterTest, OnlyTheLeaderboardsButtonWorksWithTheInputOff) {
  Lend("MainPage", FooterBar::FooterStatus::main);
  // All five presses fall between this guard and its Release, so the input is off for each of
  // them.
  WaitGuard wait("a wait of the page", 60.0);
  bar_->Signal_OnHomeButtonRelease();
  bar_->Signal_OnFriendOrClubsButtonRelease();
  bar_->Signal_OnCustomizeButtonRelease();
  bar_->Signal_OnShopButtonRelease();
  bar_->Signal_OnLeaderboardButtonRelease();
  wait.Release();
  // Comparing the whole map also shows that the other four presses left no entry at all.
  EXPECT_EQ(page_["MainPage"]->clicks, (std::map<std::string, int32_t>{{"leaderboard", 1}}));
}

// The player is at level 4. Unlock level 5 keeps friends, while 4 already gives clubs, so reaching
// the level is enough. The reward page keeps the friends label and forces the club badge off, yet
// its press still goes to clubs.
TEST_F(FooterTest, FriendsBecomeClubsAtTheUnlockLevelExceptOnTheRewardPage) {
  struct Case {
    const char* name;
    int32_t unlock;
    const char* page;
    FooterBar::FooterStatus status;
    const char* label;
    const char* click;
    bool badgeForcedHidden;
  };
  for (const Case& c : {Case{"below", 5, "MainPage", FooterBar::FooterStatus::main, "menu_friends", "friends", false},
                        Case{"at", 4, "MainPage", FooterBar::FooterStatus::main, "menu_clubs", "clubs", false},
                        Case{"reward page at", 4, "RewardPage", FooterBar::FooterStatus::rewardPageIgnoreClubs,
                             "menu_friends", "clubs", true}}) {
    SCOPED_TRACE(c.name);
    // Two cases share the main page, so its counts start again for each.
    page_[c.page]->clicks.clear();
    // The hooks must be in place before Lend, because the label and the badge are checked right
    // after it, before any press.
    ClubsAt(c.unlock);
    Lend(c.page, c.status);
    EXPECT_EQ(FriendsLabel(), c.label);
    EXPECT_EQ(clubBadgeForcedHidden_, c.badgeForcedHidden);
    bar_->Signal_OnFriendOrClubsButtonRelease();
    EXPECT_EQ(page_[c.page]->clicks[c.click], 1);
    if (c.status == FooterBar::FooterStatus::rewardPageIgnoreClubs) {
      EXPECT_EQ(bar_->hightlightButton.get(), nullptr);
    }
  }
}

TEST_F(FooterTest, AGuestSeesTheFriendsBadgeUntilTheFirstPress) {
  player_->loginData.realm = PlayerData::Realm::Guest;
  // Marks the guest's badge as not yet shown, which is what lets it appear with the fixed text
  // "1".
  prefs_->GuestFriendBadgeShown(false);
  Lend("MainPage", FooterBar::FooterStatus::main);
  ASSERT_TRUE(bar_->friendsOnlineBadgeGo->activeSelf());
  EXPECT_EQ(bar_->tfFriendOnlineBadge->text(), "1");
  bar_->Signal_OnFriendOrClubsButtonRelease();
  EXPECT_FALSE(bar_->friendsOnlineBadgeGo->activeSelf());
  // Neither an update request nor a fresh handover may bring the badge back once the guest has
  // pressed.
  manager_->RequestUpdate();
  Lend("MainPage", FooterBar::FooterStatus::main);
  EXPECT_FALSE(bar_->friendsOnlineBadgeGo->activeSelf());

  // Signed in, the badge counts the friends online.
  player_->loginData.realm = PlayerData::Realm::Facebook;
  FooterManager::hooks().friendsOnline = [] { return 3; };
  // No new handover is needed: the request alone brings the badge back with the hook's count.
  manager_->RequestUpdate();
  EXPECT_TRUE(bar_->friendsOnlineBadgeGo->activeSelf());
  EXPECT_EQ(bar_->tfFriendOnlineBadge->text(), "3");
}

TEST_F(FooterTest, TheShopStartsOnTheSectionTheBubblesAskForOrOnTheKits) {
  Lend("MainPage", FooterBar::FooterStatus::main);
  // This static outlives the test, so it is cleared here and again at the end.
  UIShopScrollerPage::areaToBeShownAtStartup.clear();
  bar_->Signal_OnShopButtonRelease();
  EXPECT_EQ(UIShopScrollerPage::areaToBeShownAtStartup, "");
  FooterManager::hooks().promoShopSection = [] { return std::optional<std::string>("Kits"); };
  bar_->Signal_OnShopButtonRelease();
  EXPECT_EQ(UIShopScrollerPage::areaToBeShownAtStartup, "Kits");
  // Cleared so that the "Kits" found next comes from the official kit press and not from the one
  // before.
  UIShopScrollerPage::areaToBeShownAtStartup.clear();
  bar_->Signal_OnShopButtonReleaseOfficialKit(12);
  EXPECT_EQ(UIShopScrollerPage::areaToBeShownAtStartup, "Kits");
  // Two plain presses and one official kit press all reach the page as shop clicks.
  EXPECT_EQ(page_["MainPage"]->clicks["shop"], 3);
  UIShopScrollerPage::areaToBeShownAtStartup.clear();
}

TEST_F(FooterTest, OfflineOnlyHomeAndLeaderboardsStayInteractable) {
  Lend("MainPage", FooterBar::FooterStatus::main);
  // No connection in this test: the manager counts the player offline.
  EXPECT_FALSE(manager_->isConnected);
  EXPECT_TRUE(bar_->BtnMain->interactable());
  EXPECT_TRUE(bar_->BtnLeaderboard->interactable());
  EXPECT_FALSE(bar_->BtnShop->interactable());
  EXPECT_FALSE(bar_->BtnFriend->interactable());
  EXPECT_FALSE(bar_->BtnCustomize->interactable());
  // Telling the bar directly is enough to enable the shop button, although the fixture still has
  // no connection.
  bar_->UpdateBtnsForConnectionState(true);
  EXPECT_TRUE(bar_->BtnShop->interactable());
}

}  // namespace
