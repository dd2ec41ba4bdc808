/*
 * Drives the lobby button through its public handlers and checks three traces: the current
 * promotion, the calls its listeners got and the events queued in the dispatcher. The fixture
 * fixes the dispatcher's clock and loads the user's store first, so an election normally answers
 * inside the call that completes the set of expected promotions. One test switches the user to
 * make the answer come late. The last test covers the button view's cooldown, judging a press by
 * whether clickTime moved.
 */
#include "promotions/ReroraLobbyButton.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/config/ConfigSheetsFixture.h"
#include "testing/ConfigTestSupport.h"
#include "core/TimeManager.h"
#include "engine/Time.h"
#include "persistence/PlayerPrefWrapper.h"
#include "promotions/ReroraLobbyButtonItem.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "services/PluginsUtils.h"
#include "ui/UIRoot.h"
#include "ui/WaitGuard.h"

namespace rerora_lobby_button_test {

using Dispatch = Quillon::PromoSystem::PromoEventDispatcher;
using Prefs = RYPlayerPref::PlayerPrefWrapper;
using Quillon::PromoSystem::OfferConfig;
using Services::Promotions::LobbyButton::LobbyButtonExtraData;
using Names = std::vector<std::string>;

// The dispatcher's fixed clock; the promotions' windows are written as offsets from it.
constexpr int64_t kNow = 1767225600;

// Both kinds of call go into one list, so a comparison also checks their order and that nothing
// else was told.
struct RecordingListener : Vel_LobbyButton::LobbyButtonListener {
  void OnLobbyButtonActivated(const std::string& id) override { told.push_back("+" + id); }
  void OnLobbyButtonDeactivated(const std::string& id) override { told.push_back("-" + id); }
  Names told;
};

// The single display is what gets the offer collected; an offer without displays, like the popup
// in the first test, is passed over.
OfferConfig LobbyOffer(const std::string& id, int32_t priority = 5) {
  OfferConfig config;
  config.name = id + "Offer";
  config.offerId = id;
  config.badgePriority = priority;
  Quillon::PromoSystem::PromotionDisplayConfig display;
  display.displayType = 10;
  display.AssetPath = id + "_button";
  config.displayConfigs.push_back(display);
  return config;
}

// Both ends of the window count: a promotion running from kNow to kNow is expected at kNow.
LobbyButtonExtraData Configured(const std::string& id, int64_t start, int64_t end, const std::string& app = {}) {
  LobbyButtonExtraData data;
  data.promoId = id;
  data.applicationBundleId = app;
  data.startDateTimeStamp = start;
  data.endDateTimeStamp = end;
  return data;
}

class ReroraLobbyButtonTest : public config_test::SheetsFixture {
 protected:
  void SetUp() override {
    SheetsFixture::SetUp();
    Load(R"({"generalList": [{"lobbyButtonIsEnabled": "true"}]})");
    manager->ParseGeneralList();
    Dispatch::CleanUp();
    Dispatch::SetClockSource([] { return kNow; });
    // The store has to be ready before the button is made, since an election waits for the user's
    // data.
    ASSERT_TRUE(config_test::LoadPreferences(harness()));
    Prefs::InitializeUser("lb-button");
    ASSERT_TRUE(config_test::StepUntil(harness(), [] { return Prefs::AreCurrentUserDataReady(); }));
    button = CreateWith<ReroraLobbyButton>("lobby-button");
    // The button keeps the bare pointer, so the listener is a fixture member, which lasts until
    // after TearDown.
    button->AddListener(&listener);
  }
  void TearDown() override {
    // The list of installed apps is shared by the tests, so it is emptied for the next one.
    PluginsUtils::SetInstalledApps({});
    SheetsFixture::TearDown();
  }

  ReroraLobbyButton* button = nullptr;
  RecordingListener listener;
};

TEST_F(ReroraLobbyButtonTest, TheElectionWaitsForEveryConfiguredPromotionOfTheMomentAndRunsOnce) {
  // At kNow the windows of A and B are open and that of "old" closed one second earlier, so the
  // election waits for two promotions, not three.
  button->SetLobbyButtonExtraDataByPromoIds(
      {{"A", Configured("A", kNow - 10, kNow + 10)}, {"B", Configured("B", kNow, kNow)}, {"old", Configured("old", 0, kNow - 1)}});
  // B wins with priority 9 over 5. The 99 of "late" would beat both if a second election ran.
  const OfferConfig a = LobbyOffer("A", 5), b = LobbyOffer("B", 9), late = LobbyOffer("late", 99);
  button->OnOfferActivated(a);
  EXPECT_FALSE(button->DidChooseInCurrentSession()) << "one of the two expected now is ready";
  EXPECT_TRUE(listener.told.empty());
  button->OnOfferActivated(b);
  EXPECT_TRUE(button->DidChooseInCurrentSession());
  EXPECT_EQ(button->CurrentPromoId(), "B");
  EXPECT_EQ(listener.told, Names{"+B"});
  // The reset event comes before the start event of the elected promotion.
  EXPECT_EQ(Dispatch::QueuedEvents(), (Names{"LOBBY_BUTTONS_RESET", "B_START_EVENT"}));
  // A promotion ready after the election changes nothing this session.
  button->OnOfferActivated(late);
  EXPECT_EQ(button->CurrentPromoId(), "B");
  EXPECT_EQ(listener.told, Names{"+B"});
  // An offer that is no lobby button is not collected.
  OfferConfig popup;
  popup.offerId = "popup";
  button->OnOfferActivated(popup);
  // A, B and "late" are held: a promotion that comes after the election is still collected, though
  // not elected.
  EXPECT_EQ(button->AlivePromos().size(), 3u);
}

TEST_F(ReroraLobbyButtonTest, WithNoneConfiguredForNowOneReadyPromotionIsElected) {
  // A's only window is over, so nothing is expected for now and the first ready promotion is
  // enough. The closed window does not keep A itself from being elected.
  button->SetLobbyButtonExtraDataByPromoIds({{"A", Configured("A", 0, kNow - 1)}});
  const OfferConfig a = LobbyOffer("A");
  button->OnOfferActivated(a);
  EXPECT_EQ(button->CurrentPromoId(), "A");
}

TEST_F(ReroraLobbyButtonTest, AnEmptyResultAfterAShownPromotionRemovesTheButtonWithoutAStartEvent) {
  const OfferConfig a = LobbyOffer("A");
  button->OnOfferActivated(a);
  ASSERT_EQ(button->CurrentPromoId(), "A");
  // Empties the queue of A's own election, so the events checked below come from the empty result
  // alone.
  Dispatch::CleanUp();
  // Hands the result straight to the handler that receives an election's answer, without running
  // an election.
  button->OnPromoChosen("");
  EXPECT_EQ(button->CurrentPromoId(), "");
  EXPECT_EQ(listener.told, (Names{"+A", "-A"}));
  EXPECT_EQ(Dispatch::QueuedEvents(), Names{"LOBBY_BUTTONS_RESET"});
  // A missing key would give back the fallback "?", so this shows that the empty choice was
  // stored.
  EXPECT_EQ(Prefs::GetString("ppk_lb_lcp", "?"), "");
}

TEST_F(ReroraLobbyButtonTest, TheButtonGoesWhenItsOfferEndsItsAppIsInstalledOrTheSwitchIsOff) {
  // The bundle id ties A to the app "com.a" that is reported as installed further down.
  button->SetLobbyButtonExtraDataByPromoIds({{"A", Configured("A", 0, kNow + 10, "com.a")}});
  const OfferConfig a = LobbyOffer("A");
  button->OnOfferActivated(a);
  ASSERT_EQ(button->CurrentPromoId(), "A");
  // A listener added while a promotion is current hears of it at once.
  RecordingListener late;
  button->AddListener(&late);
  EXPECT_EQ(late.told, Names{"+A"});
  // Listeners are held by pointer, so this local has to be taken off before it goes out of scope.
  button->RemoveListener(&late);

  // Back from the background with the promoted app installed: the button goes, the offer stays.
  button->OnApplicationPause(false);
  EXPECT_EQ(button->CurrentPromoId(), "A") << "not installed yet";
  PluginsUtils::SetInstalledApps({"com.a"});
  button->OnApplicationPause(false);
  EXPECT_EQ(button->CurrentPromoId(), "");
  EXPECT_EQ(listener.told, (Names{"+A", "-A"}));
  // Only the current promotion was dropped; A's offer is still held as alive.
  EXPECT_EQ(button->AlivePromos().size(), 1u);

  // The next session elects again; the offer's end removes it; the switch off removes it too.
  PluginsUtils::SetInstalledApps({});
  // Without the reset, the choice already made this session would keep B from being elected.
  button->OnPromoSystemReset();
  // With no promotion configured, B alone is enough for an election.
  button->SetLobbyButtonExtraDataByPromoIds({});
  const OfferConfig b = LobbyOffer("B");
  button->OnOfferActivated(b);
  ASSERT_EQ(button->CurrentPromoId(), "B");
  button->OnPromoDeactivated(a);
  EXPECT_EQ(button->CurrentPromoId(), "B") << "not the current one";
  button->OnPromoDeactivated(b);
  EXPECT_EQ(button->CurrentPromoId(), "");
  button->OnPromoSystemReset();
  button->OnOfferActivated(b);
  ASSERT_EQ(button->CurrentPromoId(), "B");
  Load(R"({"generalList": [{"lobbyButtonIsEnabled": "false"}]})");
  manager->ParseGeneralList();
  // The session has already chosen, yet this call still has to drop the current promotion once the
  // switch is off.
  button->TryPromoElection();
  EXPECT_EQ(button->CurrentPromoId(), "");
}

// The last accepted press as far back as `since` reads on the float game clock.
float PressedAgo(float since) {
  const float now = engine::Time::time();
  float at = now - since;
  // Float subtraction rounds, so now - at can miss since by a little. Each pass moves at to the
  // neighbouring float, back when the gap is too short and forward when it is too long. After
  // eight tries it gives up, and the caller's assertion catches a gap that is still inexact.
  for (int i = 0; i < 8 && now - at != since; ++i) at = std::nextafter(at, now - at < since ? -1e9f : 1e9f);
  return at;
}

TEST_F(ReroraLobbyButtonTest, AnElectionStillWaitingForTheUserStoreWhenTheNextSessionStartsIsDropped) {
  // Changing the user makes the store unready again, so the elections below have to wait.
  Prefs::ChangeUser("lb-other");
  ASSERT_FALSE(Vel_LobbyButton::LobbyButtonPersistence::IsUserStoreReady());
  const OfferConfig first = LobbyOffer("A");
  const OfferConfig second = LobbyOffer("B");
  button->OnSessionStateReceived();
  button->OnPromoSystemReset();
  button->OnOfferActivated(first);
  // The next session's engine starts before the store came in: A is gone, B is ready.
  button->OnSessionStateReceived();
  button->OnPromoSystemReset();
  button->OnOfferActivated(second);
  // Drops what the two resets queued, leaving only the events of the election that completes.
  Dispatch::CleanUp();
  ASSERT_TRUE(config_test::StepUntil(harness(), [] { return Prefs::AreCurrentUserDataReady(); }));
  // The store being ready does not mean the election has answered, so the listener is waited for
  // separately.
  ASSERT_TRUE(config_test::StepUntil(harness(), [this] { return !listener.told.empty(); }));
  EXPECT_EQ(listener.told, (Names{"+B"}));
  EXPECT_EQ(button->CurrentPromoId(), "B");
  EXPECT_EQ(Dispatch::QueuedEvents(), (Names{"LOBBY_BUTTONS_RESET", "B_START_EVENT"}));
  // The dropped election must not mark its promotion as seen either, as that history feeds later
  // elections.
  EXPECT_FALSE(button->Persistence().HasEverSeen("A"));
}

TEST_F(ReroraLobbyButtonTest, APressRunsOnlyAfterMoreThanTheCooldownOfGameTime) {
  CreateWith<TimeManager>("TimeManager");  // the input throttle's clock
  auto* item = CreateWith<ReroraLobbyButtonItem>("button-view");
  Step(0.25);
  item->Signal_OnClick();
  EXPECT_EQ(item->clickTime, engine::Time::time()) << "the first press counts";
  struct Press {
    const char* name;
    float since;
    bool accepted;
  };
  // The middle case equals the default ClickCooldown exactly and pins the strict comparison: equal
  // is still too early.
  for (const Press& press : {Press{"0.3 s after", 0.3f, false}, Press{"exactly 0.6 s after", 0.6f, false},
                             Press{"just after 0.6 s", 0.61f, true}}) {
    Step(0.25);
    item->clickTime = PressedAgo(press.since);
    ASSERT_EQ(engine::Time::time() - item->clickTime, press.since) << press.name;
    const float before = item->clickTime;
    item->Signal_OnClick();
    // An accepted press stamps the current time over the back-dated one; a refused press leaves
    // it, so a change means acceptance.
    EXPECT_EQ(item->clickTime != before, press.accepted) << press.name;
  }
  // Input switched off: refused whatever the time.
  StepSeconds(2.0);
  WaitGuard wait("a wait of another page", 60.0);
  const float before = item->clickTime;
  item->Signal_OnClick();
  EXPECT_EQ(item->clickTime, before);
}

}  // namespace rerora_lobby_button_test
