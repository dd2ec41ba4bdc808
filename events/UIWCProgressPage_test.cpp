/*
 * Drives the progress page, its phase popup, the end page and the collect popup through a small
 * in-memory competition, event 4 with two stages. SetUp builds saved preferences, player, managers
 * and pages in that order, and each test then acts by raising a manager signal, changing a
 * countdown or pressing back. Page changes and popup state are mostly checked after Step, since
 * much of the work is done a frame later. The static flags and saved preferences outlive a single
 * page, so tests set them explicitly before relying on them.
 */
#include "events/UIWCProgressPage.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "testing/config/ConfigSheetsFixture.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "events/CustomViewManager.h"
#include "events/SpecialEventsManager.h"
#include "events/UIWCCollectPopup.h"
#include "events/UIWCEndRewardPage.h"
#include "events/UIWCprogressInfo.h"
#include "events/WclCountryRankPanel.h"
#include "ui/widgets/CountdownShower.h"
#include "events/WclManager.h"
#include "events/art/SpecialEventExtraDataSO.h"
#include "persistence/LocalizedText.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/shell/UIPopup.h"
#include "ui/widgets/AnimatedTextUpdater.h"

namespace wc_progress_page_test {

using Prefs = RYPlayerPref::PlayerPrefWrapper;
constexpr int32_t kEvent = 4;
constexpr const char* kTag = "world_group_phase";
constexpr const char* kPage = "WCLProgressPage";

// A blank 2x2 sprite that is recognised by its name or by pointer, which is all the checks on
// flags and tickets need.
std::shared_ptr<engine::Sprite> Sprite(const std::string& name) {
  auto sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2), engine::Rect{0, 0, 2, 2});
  sprite->SetName(name);
  return sprite;
}

// The packaged page over a running competition, with the waiting and end pages its tag names.
class WCProgressPageTest : public config_test::SheetsFixture {
 protected:
  // Order matters here: the preferences must be ready before a user can be initialised, and the
  // managers, the event and the running state exist before the page is instantiated.
  void SetUp() override {
    SheetsFixture::SetUp();
    // Only the "points" row carries an extra item, 7 of item 1. The "coins" row has none, which
    // gives the collect popup test its two cases.
    Load(R"({"cupEventsStagePrizes": [
        {"rewardId": "points", "fromLevel": 0, "toLevel": 99, "fromAttempt": 0, "toAttempt": 99, "coins": 10,
         "extraItemId": 1, "extraItemQuantity": 7},
        {"rewardId": "coins", "fromLevel": 0, "toLevel": 99, "fromAttempt": 0, "toAttempt": 99, "coins": 10}]})");
    Prefs::Initialize();
    ASSERT_TRUE(Pump([] { return Prefs::IsInitialized(); }));
    Prefs::InitializeUser("wc-player");
    ASSERT_TRUE(Pump([] { return Prefs::IsUserDataInitialized(); }));
    CreateWith<UserPlayerPrefsHandler>("prefs");
    CreateWith<PlayerData>("player")->userData.country_code = "PT";
    engine::GameObject* art = CreateObject("art");
    // The object stays inactive while its flag list is filled, so that UIData starts up with the
    // list already in place.
    art->SetActive(false);
    auto* data = art->AddComponent<UIData>();
    flag = Sprite("PT");
    data->CountryFlagList = {flag};
    art->SetActive(true);
    wcl = CreateWith<WclManager>("wcl");
    // The starting total that the counter test builds on.
    wcl->userData().winnings = 120;
    wcl->userCountry().country_code = "PT";
    events = CreateWith<SpecialEventsManager>("events");
    description = std::make_shared<CustomSpecialEventDescription>();
    description->id = kEvent;
    description->nameId = "wc_group_phase_name";
    description->customEventTag = kTag;
    description->extraDataPackageName = "wc_extra";
    description->numberOfLifes = 3;
    // Stage ids are 11 and 12 while the map keys and positions are 0 and 1. Stage 0 takes the
    // "points" prize and stage 1 the "coins" prize.
    for (int32_t i = 0; i < 2; ++i) {
      auto stage = std::make_shared<SpecialEventStageDescription>();
      stage->stageId = 11 + i;
      stage->stagePosition = i;
      stage->cup = SpecialEventCup::Bronze;
      stage->rewardId = i == 0 ? "points" : "coins";
      description->stages[i] = stage;
    }
    events->Initialize({{kEvent, description}}, {});
    Run(3600);

    engine::GameObject* root = CreateObject("Pages");
    pages = CreateObject("UIManager")->AddComponent<UIManager>();
    engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/pages/WCLProgressPage"), root);
    made->SetName(kPage);
    page = made->GetComponent<UIWCProgressPage>();
    ASSERT_NE(page, nullptr);
    pages->AddPage(made->GetComponent<UIPage>());
    engine::GameObject* end = engine::Instantiate(engine::Template::Load("ui/pages/WCEndRewardPage"), root);
    end->SetName("WCEndRewardPage");
    pages->AddPage(end->GetComponent<UIPage>());
    endPage = end->GetComponent<UIWCEndRewardPage>();
    engine::GameObject* waiting = nullptr;
    // The order of names counts: after the loop, waiting holds the last one, WCBufferRewardPage,
    // which goes into the view record below.
    for (const char* name : {"MainPage", "WCBufferRewardPage"}) {
      engine::GameObject* other = CreateObject(name, root);
      other->SetActive(false);
      pages->AddPage(other->AddComponent<UIPage>());
      waiting = other;
    }
    auto* views = CreateWith<CustomViewManager>("views");
    CustomViewManager::SpecialEventUI record;
    record.tag = kTag;
    record.progressPage = made;
    record.bufferRewardPage = waiting;
    record.endRewardPage = end;
    views->specialEventsUI = {record};
    // The dictionary is built from the list, so the record has to be in it first.
    views->BuildDictionary();
    // These are statics that an earlier test may have changed, so each test starts from the same
    // values.
    UISpecialEventProgressPage::AnimateEntrance = true;
    UIWCEndRewardPage::SendServerRequest = false;
    UIWCEndRewardPage::AwardConsumed = false;
    // Starting on another page makes the later Open a real page change, with the show handling
    // that goes with it.
    UIManager::GoToPage("MainPage");
    Step();
  }
  void TearDown() override {
    UIWCEndRewardPage::SendServerRequest = false;
    SheetsFixture::TearDown();
  }
  // Keeps updating the preferences until the condition holds. It gives up after 5000 tries with a
  // 1 ms pause each, so a failure takes at least five seconds and returns false rather than
  // hanging.
  static bool Pump(const std::function<bool()>& done) {
    for (int32_t i = 0; i < 5000; ++i) {
      Prefs::OnUpdate();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // Makes event 4 active on stage 11 with three lives. Only the fifth countdown varies, the
  // interface's end; the tests later set it to 0 to make that end arrive.
  void Run(float uiEnd) {
    EventProgressData progress;
    progress.isPlaying = true;
    progress.stageId = 11;
    progress.lifesRemaining = 3;
    events->SetActiveEvent(kEvent, progress, EventCountdowns{-1, -1, 7200, 7200, uiEnd, 7200}, false);
  }
  void Open() {
    UIManager::GoToPage(kPage);
    Step();
  }
  // Advances in frames of 1/60 second instead of one long step, so animations and counters pass
  // through their intermediate states. One second is about 60 frames.
  void Seconds(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) Step(1.0f / 60);
  }
  // Hands a finished art package straight to the manager, as if its download had just completed.
  // An empty key leaves out the "phase_text" entry altogether, rather than adding a blank one.
  void Package(const std::string& name, const std::string& phaseKey) {
    auto extra = std::make_shared<SpecialEventExtraDataSO>();
    extra->cupSprite = Sprite("cup");
    extra->ticket = Sprite("ticket");
    if (!phaseKey.empty()) extra->localizationIds.push_back({"phase_text", phaseKey});
    events->OnEventExtraDataLoaded(name, extra);
  }
  // Null when no popup is open, including after the page has destroyed it.
  UIWCprogressInfo* Popup() const { return page->popupRef.get(); }

  WclManager* wcl = nullptr;
  SpecialEventsManager* events = nullptr;
  std::shared_ptr<CustomSpecialEventDescription> description;
  UIManager* pages = nullptr;
  UIWCProgressPage* page = nullptr;
  UIWCEndRewardPage* endPage = nullptr;
  std::shared_ptr<engine::Sprite> flag;
};

// Goes to the page without Open at first, because Open also steps a frame and would hide the
// moment when the popup exists but is still unfilled.
TEST_F(WCProgressPageTest, ThePhasePopupOpensOnTheNextFrameOfTheUsersFirstVisitAndNeverAgain) {
  UIManager::GoToPage(kPage);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_TRUE(Popup()->titleTf->localizationId.empty()) << "filled a frame later";
  Step();
  EXPECT_EQ(Popup()->titleTf->localizationId, "wc_group_phase_name");
  EXPECT_EQ(Popup()->groupPhaseTf->localizationId, kTag);
  EXPECT_FALSE(UserPlayerPrefsHandler::Get()->GetWorldChampionshipAutoOpenPopup());

  // Back with the popup open closes only the popup; once played out it is gone.
  Step();
  page->Signal_OnBackRelease();
  EXPECT_TRUE(Popup()->exiting);
  // Gives the exit animation time to return to its start state; only then does the popup's Update
  // tell the page to remove it.
  Seconds(1.0f);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(UIManager::ActivePageName(), kPage);

  page->Signal_OnBackRelease();
  Step();
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
  Open();
  EXPECT_EQ(Popup(), nullptr) << "a later visit opens no popup by itself";
}

// The popup can take its phase from the tag at once, but the page's own line stays blank until the
// package arrives.
TEST_F(WCProgressPageTest, ThePhaseLineFollowsTheTagUntilThePackageSuppliesItsText) {
  struct Case {
    const char* tag;
    const char* packageKey;  // empty: no "phase_text" entry
    const char* before;      // the popup's phase key before the package
    const char* after;       // the page's and the popup's phase key once the package is there
  };
  int32_t opening = 0;
  // The second case has a known tag but no package text, so the popup's line goes from the tag to
  // empty. The third has an unknown tag, so it starts empty and gains its text from the package.
  for (const Case& c : {Case{"world_group_phase", "wc_phase_a", "world_group_phase", "wc_phase_a"},
                        Case{"world_final_phase", "", "world_final_phase", ""},
                        Case{"other_phase", "wc_phase_b", "", "wc_phase_b"}}) {
    SCOPED_TRACE(c.tag);
    description->customEventTag = c.tag;
    // A package of its own each time, so that every opening waits for it.
    const std::string package = "wc_extra_" + std::to_string(++opening);
    description->extraDataPackageName = package;
    // Clears the saved mark of the first visit; without this, only the first case would get a
    // popup.
    Prefs::SaveInt(UserPlayerPrefsHandler::worldChampionshipAutoOpenInfoPopup, 0);
    Open();
    Step();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->groupPhaseTf->localizationId, c.before);
    EXPECT_EQ(page->stageTf->text(), "");
    Package(package, c.packageKey);
    EXPECT_EQ(page->stageTf->localizationId, c.after);
    EXPECT_EQ(Popup()->groupPhaseTf->localizationId, c.after);
    EXPECT_EQ(page->footerBarTicketsImage->sprite()->name(), "ticket");
    // Leaving also prepares the next case, which needs a fresh show of the page and a new popup.
    UIManager::GoToPage("MainPage");
    Step();
    EXPECT_EQ(Popup(), nullptr) << "hiding the page takes the popup away";
  }
}

TEST_F(WCProgressPageTest, ScoredPointsCountUpToTheNewTotalAndARankingUpdateSetsThemAtOnce) {
  Open();
  AnimatedTextUpdater* counter = page->pointCount.get();
  EXPECT_EQ(counter->CurrentCounter(), 120);
  EXPECT_EQ(page->userFlag->sprite(), flag);
  EXPECT_TRUE(page->userFlag->gameObject()->activeSelf());
  EXPECT_TRUE(page->rankPanel->gameObject()->activeSelf());
  EXPECT_TRUE(page->footerBarTicketsGO->activeSelf());
  EXPECT_EQ(page->footerBarTicketsCount->text(), "0") << "no tickets still shows the count";

  // The manager tells before it adds the points itself.
  WclManager::OnUserScoredPoints().Invoke(3);
  // Winnings are still 120 here, so reaching 123 shows that the page adds the 3 points itself. Ten
  // seconds is ample time for the count to finish.
  Seconds(10.0f);
  EXPECT_EQ(counter->CurrentCounter(), 123);
  wcl->userData().winnings = 500;
  WclManager::OnLeaderboardUpdate().Invoke();
  // No frame is stepped after the update, so 500 must be set directly and not counted up to.
  EXPECT_EQ(counter->CurrentCounter(), 500);
}

// A countdown set to 0 changes the label and hides the timer at once, while the page change is
// only checked after the next frame.
TEST_F(WCProgressPageTest, TheInterfaceEndLeadsAShownPageToTheWaitingPageAndOnlyRelabelsAHiddenOne) {
  Open();
  Step();
  events->GetActiveEvent(false)->SetTimers(EventCountdowns{-1, -1, 7200, 7200, 0, 7200});
  EXPECT_EQ(page->endLabel->localizationId, "special_event_ended_label");
  EXPECT_FALSE(page->endTimer->gameObject()->activeSelf());
  Step();
  EXPECT_EQ(UIManager::ActivePageName(), "WCBufferRewardPage");

  // Hidden now: a restart of the countdown and a second end only change the labels.
  events->GetActiveEvent(false)->SetTimers(EventCountdowns{-1, -1, 7200, 7200, 600, 7200});
  EXPECT_EQ(page->endLabel->localizationId, "special_event_ends_in");
  events->GetActiveEvent(false)->SetTimers(EventCountdowns{-1, -1, 7200, 7200, 0, 7200});
  Step();
  // Staying on the waiting page proves little by itself, so the labels are checked too: they show
  // that the hidden page still hears the countdown.
  EXPECT_EQ(UIManager::ActivePageName(), "WCBufferRewardPage");
}

TEST_F(WCProgressPageTest, TheEventsEndOpensTheShownEditionsEndPageWhichAsksForTheAwardOnce) {
  // The visible edition is what separates this test from the next one: with it the event's end
  // leads to the end page, without it to the main page.
  events->SetVisibleEvent(kEvent, 3600);
  ASSERT_TRUE(events->HasVisibleEvent());
  Open();
  Step();
  // Set to true beforehand so that the check below can tell that the transition really cleared it.
  endPage->ShowCollect = true;
  events->GetActiveEvent(false)->FireOnEventEnd();
  Step();
  EXPECT_EQ(UIManager::ActivePageName(), "WCEndRewardPage");
  EXPECT_FALSE(endPage->ShowCollect);
  EXPECT_EQ(endPage->visibleEvent, description);
  EXPECT_TRUE(endPage->requestAwardPending) << "the end page asks for the award once the ranking is in";
  // The page lets go of the ended event, so it no longer works with its state.
  EXPECT_EQ(page->activeEvent, nullptr);
}

TEST_F(WCProgressPageTest, TheEventsEndWithNoEditionShownReturnsToTheMainPage) {
  UserPlayerPrefsHandler::Get()->SetWorldChampionshipAutoOpenPopup();  // no phase popup to close first
  Open();
  Step();
  events->GetActiveEvent(false)->FireOnEventEnd();
  Step();
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
}

// Stage 0 is worth 7 points through its prize's extra item. Stage 1's prize has no such item, and
// the popup falls back to 1. The layouts with and without a cup must show the same values.
TEST_F(WCProgressPageTest, TheCollectPopupShowsTheStagesPointsOrOneBesideTheCountrysFlag) {
  engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/events/WCCollectPopup"), CreateObject("Popups"));
  made->SetName("WCCollectPopup");
  pages->AddPopup(made->GetComponent<UIPopup>());
  auto* popup = made->GetComponent<UIWCCollectPopup>();
  ASSERT_NE(popup, nullptr);
  struct Case {
    int32_t stage;
    const char* points;
  };
  for (const Case& c : {Case{0, "7"}, Case{1, "1"}}) {
    SCOPED_TRACE(c.stage);
    // The popup gets its stage through this static, so it must be set before the push.
    UISpecialEventCupCollectPopup::stageDescription = description->stages.at(c.stage);
    pages->PushPopup("WCCollectPopup");
    Step();
    EXPECT_EQ(popup->pointsCount->text(), c.points);
    EXPECT_EQ(popup->pointsCountNoCup->text(), c.points);
    EXPECT_EQ(popup->flagImage->sprite(), flag);
    EXPECT_EQ(popup->flagImageNoCup->sprite(), flag);
    pages->PopPopup();
    Step();
  }
  // Cleared because the static would otherwise keep this test's stage alive for later ones.
  UISpecialEventCupCollectPopup::stageDescription = nullptr;
}

// Exactly one of the pass section and the bottom extension is visible in each case, depending on
// whether the event has a pass id.
TEST_F(WCProgressPageTest, ThePhasePopupOffersThePassOnlyForAnEventWithOneAndABoughtPassClosesIt) {
  struct Case {
    const char* vipId;
    bool offered;
  };
  for (const Case& c : {Case{"", false}, Case{"vip_wc", true}}) {
    SCOPED_TRACE(c.vipId);
    description->vipId = c.vipId;
    Prefs::SaveInt(UserPlayerPrefsHandler::worldChampionshipAutoOpenInfoPopup, 0);
    Open();
    Step();
    UIWCprogressInfo* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->vipSectionContainer->activeSelf(), c.offered);
    EXPECT_EQ(popup->bottomExtension->activeSelf(), !c.offered);
    if (c.offered) {
      EXPECT_TRUE(popup->vipBt->activeSelf());
      EXPECT_EQ(popup->tfVipPassDesc->localizationId, "vip_pass_desc");
      EXPECT_FLOAT_EQ(popup->tfVipPassDesc->transform()->localScale().x, 0.8f);
      EXPECT_FALSE(popup->tfNew->transform()->parent()->gameObject()->activeSelf()) << "event 4 is not new";
    }
    // The popup does not subscribe to this signal itself, so the close reaches it from outside. It
    // happens in both cases, even where no pass was offered.
    events->OnVipPassBought.Invoke();
    EXPECT_TRUE(popup->exiting) << "a bought pass closes the popup";
    // Hiding the page removes the popup that is still playing its exit, so the next case opens its
    // own.
    UIManager::GoToPage("MainPage");
    Step();
  }
}

}  // namespace wc_progress_page_test
