/*
 * Drives the special event's enter page, enter popup, start popups and game selector as real
 * templates, and checks their labels, app state, entries and purchases. The fixture builds one
 * event that needs level 5 and sells its ticket for 50 coins, then puts counting services behind
 * the game manager. A test sets the player's level and tickets and the active event first and
 * opens the view after, because the view is expected to reflect that state when shown. Taps are
 * made by calling the signal methods directly, and frames are advanced with Step. The progress
 * page wish and the page's entrance switch are static, so they outlive a view and are reset by
 * hand.
 */
#include "events/panels/UISpecialEventEnterPage.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "testing/config/ConfigSheetsFixture.h"
#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "core/state/AppStateManager.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Template.h"
#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/SpecialEventsManager.h"
#include "events/WclManager.h"
#include "protocol/events.pb.h"
#include "events/art/SpecialEventDataSO.h"
#include "events/panels/UISpecialEventEnterPopup.h"
#include "events/panels/UISpecialEventGameSelector.h"
#include "events/panels/UISpecialEventStartPopup.h"
#include "events/panels/UIWCStartPopup.h"
#include "persistence/LocalizedText.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIPopup.h"
#include "ui/widgets/CountdownShower.h"

namespace entry_views_test {

using Prefs = RYPlayerPref::PlayerPrefWrapper;
// The only event SetUp configures; the tests change its description in place to add art, a tag or
// an open length.
constexpr int32_t kEvent = 900;
// The numeric key under which owned tickets are stored. The purchase itself goes by the product's
// string id, "event_ticket", so the two must not be mixed up.
constexpr int32_t kTicket = 777;

// Stands in for the game's services and only keeps a record. It credits no ticket and starts no
// entry, so what changes in the player's products comes from the view's own path.
struct CountingServices : GameManagerServices {
  int32_t entries = 0;
  // The controller's word on each purchase it was asked for (here: not affordable).
  std::vector<std::string> purchases;
  void SendSpecialEventEntryRequest() override { ++entries; }
  // Records only which product was asked for. The success flag is dropped, so a purchase that
  // failed is listed as well.
  void PromoActionPurchaseComplete(const std::string& purchaseId, bool /*success*/) override {
    purchases.push_back(purchaseId);
  }
};

// Shared world for the view tests. The page is made on first use and kept for the rest of a test,
// so a second opening checks that old content is refreshed.
class EntryViewsTest : public config_test::SheetsFixture {
 protected:
  // The order matters: preferences must be initialized before a user is, and the product and
  // player exist before a view reads them. The services are set before the GameManager object is
  // created.
  void SetUp() override {
    SheetsFixture::SetUp();
    Load("{}");
    Prefs::Initialize();
    // Preferences become ready only through updates, so the test pumps them here and again after
    // choosing the user.
    ASSERT_TRUE(Pump([] { return Prefs::IsInitialized(); }));
    Prefs::InitializeUser("entry-player");
    ASSERT_TRUE(Pump([] { return Prefs::IsUserDataInitialized(); }));
    auto product = std::make_shared<ProductData>();
    product->id = "event_ticket";
    product->productId = kTicket;
    product->price = 50;
    product->currency = "coins";
    manager->productsDictionary.Add(product->id, product);
    player = CreateWith<PlayerData>("player");
    // Level 10 clears the event's minimum entry level of 5, so tests start unlocked; those about
    // the level gate lower it to 3.
    player->userData.SetLevel(10);
    events = CreateWith<SpecialEventsManager>("events");
    auto description = std::make_shared<CustomSpecialEventDescription>();
    description->id = kEvent;
    description->nameId = "cup_name";
    description->ticketProductId = "event_ticket";
    description->minEntryLevel = 5;
    events->Initialize({{kEvent, description}}, {});
    services = std::make_shared<CountingServices>();
    GameManager::SetServices(services);
    CreateWith<GameManager>("GameManager");
    // Static values carry over from the test before, so both are put back here.
    UISpecialEventEnterPage::AnimateEntrance = true;
    UISpecialEventEnterPage::ShouldShowProgressPage = false;
    wcl = CreateWith<WclManager>("wcl");
    // The same country code is used in the leaderboard answer further down, so that answer
    // concerns this player's country.
    wcl->userData().country_code = "ES";
  }
  // The services are held statically, so they are detached before the base fixture takes its
  // objects down; otherwise the next test would start with this one's counters.
  void TearDown() override {
    GameManager::SetServices(nullptr);
    SheetsFixture::TearDown();
  }
  // Polls at most 5000 times with a millisecond's sleep between tries, so it waits about five
  // seconds or more before giving up. The condition is checked after an update, and false makes
  // the caller's assertion fail instead of hanging.
  static bool Pump(const std::function<bool()>& done) {
    for (int32_t i = 0; i < 5000; ++i) {
      Prefs::OnUpdate();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // Makes the event a running one. Attempts default to 1, which counts as having played already;
  // pass 0 for a player who has not tried yet.
  void Run(bool freeTicket, int32_t attempts = 1, float secsToUIEnd = 3600) {
    EventProgressData progress;
    progress.lifesRemaining = 3;
    progress.freeTicketAvalable = freeTicket;
    progress.attemptCount = attempts;
    // In the countdowns the second value is the time to the start, -1 once the event runs. The
    // fourth is the time to the end of the session and the fifth the time to the end shown to the
    // player.
    events->SetActiveEvent(kEvent, progress, EventCountdowns{-1, -1, 7200, 7200, secsToUIEnd, 7200}, false);
  }
  // Erases first, so that zero leaves no entry at all instead of one with quantity 0, and a
  // repeated call replaces the count instead of adding to it.
  void Own(int32_t tickets) {
    player->productsOwned.erase(kTicket);
    if (tickets > 0) player->productsOwned[kTicket] = PlayerData::ProductInfo{kTicket, tickets};
  }
  // Shows the page and runs one frame, so values set in Show or in the first update are both there
  // to check. Set the event and the player before calling it.
  UISpecialEventEnterPage* OpenPage() {
    if (page == nullptr) {
      engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/UISpecialEventEnterPage"));
      page = made->GetComponent<UISpecialEventEnterPage>();
    }
    page->Show();
    Step();
    return page;
  }
  // The minor app state, which the views use to tell which entry is on offer. An unset state reads
  // as an empty string, so a comparison fails plainly.
  static std::string Minor() { return StateManagement::AppStateManager::GetOrCreate(true)->CurrentMinor().value_or(""); }

  PlayerData* player = nullptr;
  WclManager* wcl = nullptr;
  SpecialEventsManager* events = nullptr;
  std::shared_ptr<CountingServices> services;
  UISpecialEventEnterPage* page = nullptr;
};

// The free ticket is used before an owned one, and an owned one before paying. With a free ticket
// and two owned, the count reads 1 + 2 = 3, and after entering the two owned remain.
TEST_F(EntryViewsTest, TheEnterPageOffersTheFreeTicketAnOwnedTicketOrThePrice) {
  struct Case {
    const char* name;
    bool free;
    int32_t owned;
    const char* value;
    const char* count;
    const char* minor;
    int32_t entries;
    int32_t ownedAfter;
    bool bought;
  };
  const Case cases[] = {
      {"free ticket", true, 0, "1", "1", "EnterWithTicket", 1, 0, false},
      {"free ticket beside an owned one", true, 2, "1", "3", "EnterWithTicket", 1, 2, false},
      {"owned ticket", false, 2, "1", "2", "EnterWithTicket", 1, 1, false},
      {"fee", false, 0, "50", "0", "PayToEnter", 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counters and static switches are reset per case, since the page and the services are
    // shared by the whole loop.
    services->entries = 0;
    services->purchases.clear();
    UISpecialEventEnterPage::AnimateEntrance = true;
    UISpecialEventEnterPage::ShouldShowProgressPage = false;
    Own(c.owned);
    Run(c.free);
    OpenPage();
    // The button shows the ticket it will use up, 1, or the product's price, 50, when there is
    // neither a free nor an owned ticket.
    EXPECT_EQ(page->btEnterValue->text(), c.value);
    EXPECT_EQ(page->ticketsCount->text(), c.count);
    EXPECT_EQ(page->btEnterCash->activeSelf(), std::string(c.minor) == "PayToEnter");
    EXPECT_EQ(Minor(), c.minor);
    page->Signal_OnEnterRelease();
    EXPECT_EQ(services->entries, c.entries);
    EXPECT_EQ(services->purchases, c.bought ? std::vector<std::string>{"event_ticket"} : std::vector<std::string>{})
        << "the fee buys the ticket product";
    const auto info = player->GetProductInfo(kTicket);
    // Only the owned ticket case loses one, 2 to 1. A missing entry counts as 0, which is also the
    // result after buying, because the recording services credit nothing.
    EXPECT_EQ(info ? info->quantity : 0, c.ownedAfter);
    EXPECT_TRUE(UISpecialEventEnterPage::ShouldShowProgressPage);
    EXPECT_EQ(UISpecialEventEnterPopup::ShouldShowProgressPage, UISpecialEventEnterPage::ShouldShowProgressPage)
        << "one wish for the connection to read";
    EXPECT_EQ(UISpecialEventEnterPage::AnimateEntrance, c.entries == 1) << "a purchase defers the next entrance";
  }
}

// The limit is strict: with 599 seconds left the tap sends nothing until the question is answered,
// while at exactly 600 it enters at once.
TEST_F(EntryViewsTest, UnderTenMinutesLeftEnteringAsksFirst) {
  for (const float left : {599.0f, 600.0f}) {
    SCOPED_TRACE(left);
    services->entries = 0;
    Run(true, 1, left);
    OpenPage();
    page->Signal_OnEnterRelease();
    EXPECT_EQ(services->entries, left < 600.0f ? 0 : 1);
    if (left < 600.0f) {
      // The answer is given straight to the page. A no must leave the entry count at 0, and the
      // same page must still accept a yes afterwards.
      page->UserConfirm(false);
      EXPECT_EQ(services->entries, 0);
      page->UserConfirm(true);
      EXPECT_EQ(services->entries, 1) << "a yes enters";
    }
  }
}

// Level 3 is under the required 5, so the button is disabled and the padlock and requirement
// appear. The level gate also wins over the payment state that a player without a ticket would
// otherwise get.
TEST_F(EntryViewsTest, APlayerBelowTheEntryLevelFindsTheButtonLocked) {
  player->userData.SetLevel(3);
  Run(false);
  OpenPage();
  EXPECT_FALSE(page->enterBtn->interactable());
  EXPECT_TRUE(page->lockedButton->gameObject()->activeSelf());
  EXPECT_TRUE(page->requiresPanel->activeSelf());
  EXPECT_EQ(page->requiresLabel->localizationId, "menu_requires");
  // The leading space checks that the number stands apart from the word before it, without fixing
  // the translated text.
  EXPECT_NE(page->requiresValue->text().find(" 5"), std::string::npos);
  EXPECT_EQ(Minor(), "LevelTooLow") << "no entry way replaces it";
  // Reopening the same page after levelling up must undo the whole lock, not just leave it as the
  // first showing set it.
  player->userData.SetLevel(10);
  OpenPage();
  EXPECT_TRUE(page->enterBtn->interactable());
  EXPECT_FALSE(page->lockedButton->gameObject()->activeSelf());
  EXPECT_FALSE(page->requiresPanel->activeSelf());
}

TEST_F(EntryViewsTest, ThePlayerBlockShowsOnlyAfterAnAttemptAndOpeningMarksTheEventSeen) {
  Run(true, 0);
  OpenPage();
  EXPECT_FALSE(page->profileData->activeSelf());
  // The value stored for a seen event equals the player's level in this test, 10, and is not a
  // plain yes or no flag.
  EXPECT_EQ(events->GetEventSeen(kEvent), 10);
  Run(true, 1);
  // A configured event starts the competition's data afresh.
  wcl->userData().winnings = 1234;
  OpenPage();
  EXPECT_TRUE(page->profileData->activeSelf());
  EXPECT_EQ(page->pointCount->text(), "1234");
  // Points scored while the page is open are added to the shown total without reopening it: 1234 +
  // 6 = 1240.
  WclManager::OnUserScoredPoints().Invoke(6);
  EXPECT_EQ(page->pointCount->text(), "1240");
}

// Once the session of an event without a fixed length is over, a player still in it has the last
// chance, without a countdown.
TEST_F(EntryViewsTest, TheEndLineCountsDownToTheEndOrSaysItIsTheLastChance) {
  // The last chance applies only to an event without a fixed length, so the description is changed
  // before the event becomes active.
  events->GetEvent(kEvent)->hasFixedLength = false;
  struct Case {
    const char* name;
    float secsToEndSession;
    const char* label;
    bool countdown;
  };
  const Case cases[] = {
      {"session over", 0, "pom_lastchance", false},
      {"session running", 7200, "special_event_ends_in", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventProgressData progress;
    progress.lifesRemaining = 3;
    progress.attemptCount = 1;
    progress.isPlaying = true;
    // Only the session's end differs between the cases. With 0 there the countdown is hidden,
    // although the end shown to the player is still 3600 seconds away.
    events->SetActiveEvent(kEvent, progress, EventCountdowns{-1, -1, 7200, c.secsToEndSession, 3600, 7200}, false);
    OpenPage();
    EXPECT_EQ(page->endLabel->localizationId, c.label);
    EXPECT_EQ(page->endTimer->gameObject()->activeSelf(), c.countdown);
  }
}

// A deferred entrance holds the page in its loading state until the leaderboard arrives. When no
// request hook is set nothing could ever answer, so the page must not wait.
TEST_F(EntryViewsTest, AnEntranceWaitsForAPendingLeaderboardButNotForOneNobodyCanSend) {
  Run(true);
  UISpecialEventEnterPage::AnimateEntrance = false;
  OpenPage();
  EXPECT_FALSE(page->waitingForServerUpdate || page->loading->activeSelf())
      << "without a sender no leaderboard is pending";
  int32_t asked = 0;
  // The hook only counts requests and sends nothing, so the wait lasts until the test hands over
  // an answer itself.
  WclManager::hooks().requestLeaderboard = [&] { ++asked; };
  UISpecialEventEnterPage::AnimateEntrance = false;
  OpenPage();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(page->loading->activeSelf());
  Step();
  EXPECT_TRUE(page->waitingForServerUpdate);
  // The answer carries the player's own entry, with winnings of 1500, and a row for the same
  // country.
  protocol::seasonal_leaderboard_response answer;
  protocol::leaderboard_entry* me = answer.mutable_user_leaderboard();
  me->set_country_code("ES");
  me->set_winnings(1500);
  answer.add_country_leaderboard()->set_country_code("ES");
  wcl->OnLeaderboardReceived(answer);
  // One frame after the answer the wait must be over, the loading sign gone and the server's total
  // shown.
  Step();
  EXPECT_FALSE(page->waitingForServerUpdate);
  EXPECT_FALSE(page->loading->activeSelf());
  EXPECT_EQ(page->pointCount->text(), "1500");
}

// The popup's entry is taken once its exit has played: free, with an owned ticket, or by buying one.
TEST_F(EntryViewsTest, TheEnterPopupEntersFreeWithAnOwnedTicketOrBuysOneOnceItHasLeft) {
  struct Case {
    const char* name;
    bool free;
    int32_t owned;
    const char* minor;
    int32_t entries;
    int32_t ownedAfter;
    bool bought;
  };
  // A free entry leaves both owned tickets alone, an owned ticket is used up, and with none the
  // ticket product is bought and no entry is sent by the popup.
  const Case cases[] = {
      {"free ticket", true, 2, "FreeEntry", 1, 2, false},
      {"owned ticket", false, 2, "PayToEnter", 1, 1, false},
      {"no ticket", false, 0, "PayToEnter", 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services->entries = 0;
    services->purchases.clear();
    UISpecialEventEnterPopup::ShouldShowProgressPage = false;
    Own(c.owned);
    Run(c.free);
    // Unlike the page, the popup is made anew for each case and destroyed at the end, so no exit
    // state carries over.
    engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/events/SpecialEventEnterPopup"));
    made->SetActive(true);
    auto* popup = made->GetComponent<UISpecialEventEnterPopup>();
    // The test calls OnShow itself, without a popup shell, to take the same path as a real
    // showing.
    popup->OnShow(nullptr);
    Step();
    EXPECT_EQ(Minor(), c.minor);
    EXPECT_EQ(popup->freeEntryGO->activeSelf(), c.free);
    EXPECT_EQ(popup->costEntryGO->activeSelf(), !c.free);
    if (!c.free) {
      EXPECT_NE(popup->btEnterText->text().find("50"), std::string::npos) << "the ticket's price, owned or not";
    }
    popup->Signal_OnEnterRelease();
    // The tap only starts the exit. Sending the entry here already would break the rule that the
    // popup is gone before the entry is made.
    EXPECT_EQ(services->entries, 0) << "nothing before the exit";
    // Three seconds are enough for the exit to play out and stay below the popup's closing
    // deadline of five.
    StepSeconds(3.0);
    EXPECT_EQ(services->entries, c.entries);
    EXPECT_EQ(services->purchases, c.bought ? std::vector<std::string>{"event_ticket"} : std::vector<std::string>{});
    const auto info = player->GetProductInfo(kTicket);
    EXPECT_EQ(info ? info->quantity : 0, c.ownedAfter);
    EXPECT_TRUE(UISpecialEventEnterPopup::ShouldShowProgressPage);
    engine::DestroyImmediate(made);
  }
}

// The lock shows even with a free ticket, as the level is checked first. The padlock's animator is
// then stepped by hand to catch the shake halfway.
TEST_F(EntryViewsTest, TheEnterPopupsPadlockShakesOnceAtATapAndIsAtRestWhenItLeaves) {
  player->userData.SetLevel(3);
  Run(true);
  engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/events/SpecialEventEnterPopup"));
  made->SetActive(true);
  auto* popup = made->GetComponent<UISpecialEventEnterPopup>();
  popup->OnShow(nullptr);
  Step();
  EXPECT_EQ(Minor(), "LevelTooLow");
  ASSERT_TRUE(popup->lockedButton->gameObject()->activeSelf());
  engine::Animator* padlock = popup->lockedButtonAnimator.get();
  ASSERT_NE(padlock, nullptr) << "the locked button's animator is kept at the level gate";
  EXPECT_TRUE(padlock->enabled());

  popup->Signal_OnLockedRelease();
  // Moves the animator 0.2 seconds on, so the state is really the shake and its time is above 0;
  // only then can a restart by the second tap be noticed.
  padlock->Update(0.2f);
  ASSERT_EQ(padlock->GetCurrentAnimatorStateInfo(0).fullPathHash, UISpecialEventEnterPopup::lockedId());
  const float midShake = padlock->GetCurrentAnimatorStateInfo(0).normalizedTime;
  EXPECT_GT(midShake, 0.0f);
  popup->Signal_OnLockedRelease();
  EXPECT_FLOAT_EQ(padlock->GetCurrentAnimatorStateInfo(0).normalizedTime, midShake) << "a second tap does not restart it";

  // Hiding in mid-shake rewinds the state to its start and switches the animator off, so the next
  // showing begins at rest.
  popup->OnHide(nullptr);
  EXPECT_FALSE(padlock->enabled());
  EXPECT_FLOAT_EQ(padlock->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f) << "left at the rest pose";
  // A padlock already at rest is left as it is.
  padlock->SetEnabled(true);
  // Puts the padlock in its idle state; the update by 0 seconds applies the change without moving
  // time on. Hiding must then leave the animator enabled, since only a running shake needs to be
  // reset.
  padlock->Play("idle", 0, 0.0f);
  padlock->Update(0.0f);
  popup->OnHide(nullptr);
  EXPECT_TRUE(padlock->enabled());
  EXPECT_EQ(padlock->GetCurrentAnimatorStateInfo(0).fullPathHash, engine::Animator::StringToHash("Base Layer.idle"));
}

// The event's effect waits for the popup to be in before it plays, stops as the
// popup leaves, and is fitted to screens taller than the canvas's reference.
TEST_F(EntryViewsTest, TheEnterPopupsEffectPlaysOnceInAndFitsTallScreensUnlessTheConfigurationSaysNot) {
  // The package name links the event to its art; the same name is used below when the art is
  // handed over.
  events->GetEvent(kEvent)->assetBundlePackageName = "event_art";
  auto art = std::make_shared<SpecialEventDataSO>();
  art->eventUIEffect = "ui/events/SpecialEventEnterFx";
  art->TextOutline = engine::Color{0.4f, 0.1f, 0.0f, 1.0f};
  engine::GameObject* root = CreateObject("canvas");
  root->AddComponent<engine::ui::Canvas>();
  auto* scaler = root->AddComponent<engine::ui::CanvasScaler>();
  // The reference shape is 1920 / 1080, about 1.778. Only screens taller than this shrink the
  // effect.
  scaler->referenceResolution = {1080, 1920};
  constexpr float kOwn = 81.06f;  // the authored effect's
  struct Case {
    const char* name;
    const char* ignoreAutoRadius;
    int32_t width, height;
    float radius;
  };
  // Between the reference shape and 2.16 the radius falls in a straight line from 81.06 to 64.75,
  // and beyond that it stays at 64.75. For 1080 by 2160 the ratio is 2, so 0.16 / 0.382 of the
  // 16.31 span is left, about 6.83, giving roughly 71.58. Without a setting, or with "true", the
  // effect keeps its own radius.
  const Case cases[] = {
      {"ignored by default", nullptr, 1080, 2160, kOwn},
      {"ignored", "true", 1000, 2500, kOwn},
      {"the reference shape", "false", 1080, 1920, kOwn},
      {"wider", "false", 1920, 1080, kOwn},
      {"just taller", "false", 1080, 1921, 81.02f},
      {"twice as tall", "false", 1080, 2160, 64.75f + (81.06f - 64.75f) * (0.16f / (2.16f - 1920.0f / 1080.0f))},
      {"taller than 2.16", "false", 1000, 2500, 64.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A null setting loads an entry without the key, which tests the default rather than an
    // explicit "true".
    Load(c.ignoreAutoRadius == nullptr ? R"({"generalList": [{}]})"
                                       : std::string(R"({"generalList": [{"ignoreAutoRadius": ")") + c.ignoreAutoRadius +
                                             R"("}]})");
    manager->ParseGeneralList();
    // The screen's size is set before the popup is shown, because the radius is fitted when the
    // effect is put in place.
    engine::Screen::SetSize(c.width, c.height);
    Run(true);
    engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/events/SpecialEventEnterPopup"), root);
    made->SetActive(true);
    auto* popup = made->GetComponent<UISpecialEventEnterPopup>();
    popup->OnShow(nullptr);
    // The first showing asks for the art and this delivers it; the effect is then checked after a
    // second showing.
    events->OnEventRamDataLoaded("event_art", art);
    ASSERT_NE(popup->so, nullptr) << "the art arrived";
    // Shown again with its art in memory, as the badge shows it.
    popup->OnShow(nullptr);
    ASSERT_TRUE(popup->uiParticleEffect) << "the effect goes under its placeholder";
    auto* particles = popup->uiParticleEffect->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    // The tolerance of 0.01 still tells 81.02 on the slightly taller screen from the unfitted
    // 81.06.
    EXPECT_NEAR(particles->shapeRadius(), c.radius, 0.01f);
    EXPECT_FALSE(particles->isPlaying()) << "not while the popup comes in";
    // Waits for the entrance with a limit of 300 frames, so an animation that never ends fails the
    // next assertion instead of looping forever.
    for (int32_t i = 0; i < 300 && popup->entering; ++i) Step();
    ASSERT_FALSE(popup->entering);
    EXPECT_TRUE(particles->isPlaying());
    auto* outline = popup->eventName->gameObject()->GetComponent<engine::ui::Outline>();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->effectColor, art->TextOutline);
    popup->Signal_OnCloseRelease();
    EXPECT_FALSE(particles->isPlaying()) << "stopped as the popup leaves";
    popup->OnHide(nullptr);
    engine::DestroyImmediate(made);
  }
}

// Runs the same sequence on three views: open before the art is there, deliver it, then close.
// This pins down that a view asks for its art, applies it while open and gives up its hold on
// closing.
TEST_F(EntryViewsTest, AViewOpenedBeforeItsArtTakesItWhenItArrivesAndLetsItGoWhenItCloses) {
  events->GetEvent(kEvent)->assetBundlePackageName = "event_art";
  auto art = std::make_shared<SpecialEventDataSO>();
  art->Text1Color = engine::Color{0.9f, 0.2f, 0.7f, 1.0f};
  const auto artState = [&] { return events->GetEventRamData(kEvent, nullptr)->dataState; };
  using State = SpecialEventsManager::RamDataState;
  struct View {
    const char* name;
    EventCountdowns countdowns;
    std::function<LocalizedText*()> open;  // its event name
    std::function<void()> close;
  };
  const EventCountdowns running{-1, -1, 7200, 7200, 7200, 7200};
  // Filled in by the open functions and read by the close functions, which capture them by
  // reference; opening must therefore come first.
  UISpecialEventEnterPopup* enterPopup = nullptr;
  UISpecialEventStartPopup* startPopup = nullptr;
  // The two popups are only activated here, not sent through OnShow, so becoming active must be
  // enough to request the art. The start popup needs an event still 300 seconds from its start,
  // and it is closed through its shell's hide event.
  const View views[] = {
      {"enter page", running, [&] { return OpenPage()->eventName.get(); }, [&] { page->Hide(false); }},
      {"enter popup", running,
       [&] {
         engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/events/SpecialEventEnterPopup"));
         made->SetActive(true);
         enterPopup = made->GetComponent<UISpecialEventEnterPopup>();
         return enterPopup->eventName.get();
       },
       [&] { enterPopup->OnHide(nullptr); }},
      {"start popup", {-1, 300, 7200, 7200, 7200, 7200},
       [&] {
         engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/events/SpecialEventStartPopup"));
         made->SetActive(true);
         startPopup = made->GetComponent<UISpecialEventStartPopup>();
         return startPopup->eventName.get();
       },
       [&] { startPopup->GetComponent<UIPopup>()->onHide.Invoke(nullptr); }},
  };
  for (const View& view : views) {
    SCOPED_TRACE(view.name);
    EventProgressData progress;
    progress.freeTicketAvalable = true;
    events->SetActiveEvent(kEvent, progress, view.countdowns, false);
    LocalizedText* name = view.open();
    ASSERT_NE(name, nullptr);
    // The art's colour must differ from the template's own, or the later check would pass without
    // the art being applied.
    EXPECT_NE(name->color(), art->Text1Color) << "the template's look meanwhile";
    EXPECT_EQ(artState(), State::Loading) << "the view asked for its art";
    events->OnEventRamDataLoaded("event_art", art);
    EXPECT_EQ(name->color(), art->Text1Color) << "taken while open";
    view.close();
    // Error is the state reported once the last holder has let go, not a failed load. The test's
    // own pointer still keeps the art object alive, so this is about the manager's hold and not
    // the object's lifetime.
    EXPECT_EQ(artState(), State::Error) << "nobody holds it once the view is gone";
  }
}

// Adds the start popup to the shared world; like the page, it is made once per test and shown
// again on later calls.
class StartPopupTest : public EntryViewsTest {
 protected:
  UISpecialEventStartPopup* OpenPopup() {
    if (popup == nullptr) {
      engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/events/SpecialEventStartPopup"));
      made->SetActive(true);
      popup = made->GetComponent<UISpecialEventStartPopup>();
    }
    popup->OnShow(nullptr);
    Step();
    return popup;
  }
  // Makes the event active but not started: a positive second countdown is the time left until the
  // start.
  void ComingSoon(float secsToStart) {
    EventProgressData progress;
    events->SetActiveEvent(kEvent, progress, EventCountdowns{-1, secsToStart, 7200, 7200, 7200, 7200}, false);
  }
  UISpecialEventStartPopup* popup = nullptr;
};

TEST_F(StartPopupTest, BeforeTheStartItShowsTheCountdownAndTheLevelItNeeds) {
  ComingSoon(300);
  OpenPopup();
  EXPECT_EQ(popup->endLabel->localizationId, "special_event_starts_in");
  EXPECT_NE(popup->requiresValue->text().find(" 5"), std::string::npos);
  EXPECT_FALSE(popup->lockedSectionContainer->activeSelf());
  EXPECT_FALSE(popup->vipSectionContainer->activeSelf()) << "an event without a pass";
  EXPECT_TRUE(popup->bottomExtension->activeSelf());
  EXPECT_EQ(StateManagement::AppStateManager::GetOrCreate(true)->CurrentMajor(),
            StateManagement::State::SpecialEventComingSoonPopup);
  // Shown again at level 3, the same popup must now reveal the locked section it kept hidden at
  // level 10.
  player->userData.SetLevel(3);
  OpenPopup();
  EXPECT_TRUE(popup->lockedSectionContainer->activeSelf());
  EXPECT_FALSE(popup->vipSectionContainer->activeSelf());
}

TEST_F(StartPopupTest, TheCountryCompetitionsPopupNamesItsPhase) {
  engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/events/WCStartPopup"));
  made->SetActive(true);
  auto* wc = made->GetComponent<UIWCStartPopup>();
  ASSERT_NE(wc, nullptr);
  struct Case {
    const char* tag;
    const char* label;
  };
  // An edition of another tag reads its label from its art package, which this one lacks.
  for (const Case& c : {Case{"world_group_phase", "world_group_phase"}, Case{"world_final_phase", "world_final_phase"},
                        Case{"country_cup", ""}}) {
    SCOPED_TRACE(c.tag);
    events->GetAllEvents().at(kEvent)->customEventTag = c.tag;
    // The popup is shared by the cases, so the label is emptied first; a text left from the case
    // before could otherwise hide a label that was never set, and the last case expects it to stay
    // empty.
    wc->stageLabel->localizationId.clear();
    ComingSoon(300);
    wc->OnShow(nullptr);
    Step();
    EXPECT_EQ(wc->stageLabel->localizationId, c.label);
    EXPECT_EQ(wc->endLabel->localizationId, "special_event_starts_in") << "the framework's popup underneath";
  }
}

TEST_F(StartPopupTest, ItClosesByItselfOnceTheEventStarts) {
  ComingSoon(300);
  OpenPopup();
  // Half a second into a 300 second countdown the popup must still be open, which shows that the
  // later exit comes from the event's start.
  StepSeconds(0.5);
  EXPECT_FALSE(popup->exiting);
  // The server's update: the same event now runs.
  events->UpdateActiveEvent(EventProgressData{}, EventCountdowns{-1, -1, 7200, 7200, 7200, 7200}, false);
  // A single frame is enough: the popup notices the start in its update and begins its exit
  // without a tap.
  Step();
  EXPECT_TRUE(popup->exiting);
  EXPECT_FALSE(popup->anim->GetBool("entering"));
}

// Group C gets free kicks alone, so the title goes as well and the button says plain play; group A
// keeps both games and names the free kicks.
TEST_F(EntryViewsTest, TheGameSelectorDropsTheShootingRaceForItsTestGroup) {
  engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/pages/SpecialEventProgressPage"));
  made->SetActive(true);
  auto* selector = made->GetComponentInChildren<UISpecialEventGameSelector>();
  ASSERT_NE(selector, nullptr);
  for (const char* group : {"C", "A"}) {
    SCOPED_TRACE(group);
    Groups({{UISpecialEventGameSelector::kAbTest, group}});
    // The selector is already active, so it is switched off and on again to make it read the new
    // test group.
    selector->gameObject()->SetActive(false);
    selector->gameObject()->SetActive(true);
    const bool race = std::string(group) != "C";
    EXPECT_EQ(selector->ShootingRace->activeSelf(), race);
    EXPECT_EQ(selector->TitleText->activeSelf(), race);
    EXPECT_TRUE(selector->FreeKicks->activeSelf());
    EXPECT_EQ(selector->PlayFreeKicksText->localizationId, race ? "tiers_challenge_freekicks" : "menu_play");
  }
}

}  // namespace entry_views_test
