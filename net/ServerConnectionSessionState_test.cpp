#include <algorithm>
#include <chrono>
#include <thread>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/TaskExecutorScript.h"
#include "engine/Application.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "net/ServerProps.h"
#include "persistence/PlayerPrefWrapper.h"
#include "services/PluginsUtils.h"
#include "testing/ConnectionTestSupport.h"
#include "testing/EngineFixture.h"

namespace {

using freekick::testing::LoopbackServerFixture;
using protocol::req;
using Area = net::SessionArea;
using Services = net::ServerConnectionServices;
using Call = std::pair<int32_t, Area>;

class SessionFanOutTest : public LoopbackServerFixture<EngineFixture> {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    CreateWith<TaskExecutorScript>("TaskExecutor");
    StartPeer();
    Services::onConnectionLost = [](bool, bool) {};
    for (int32_t a = 0; a < static_cast<int32_t>(Area::Count); ++a) {
      const auto area = static_cast<Area>(a);
      Services::OnSession(area) = [this, area](const net::SessionStep& s) {
        calls.emplace_back(s.step, area);
        if (s.step == 17) userChangedSeen = true;
      };
    }
    // The opening session names no user: the one a test sends is the run's first login.
    req opening;
    opening.set_type(req::SessionState);
    opening.mutable_session_state_data();
    peer_->SetSessionState(opening);
    sc = AddConnection(peer_->Port());
    sc->LoginToServer();
    ASSERT_TRUE(StepUntil([this] { return sc->SessionStateArrived(); }));
    calls.clear();
  }

  // Everything a session can carry, for the realm that was sent.
  static req FullSession(const std::string& userId) {
    req r;
    r.set_type(req::SessionState);
    protocol::session_state* s = r.mutable_session_state_data();
    s->set_user_id(userId);
    s->mutable_upgrade_bonus()->set_delta_amount(5);
    s->set_is_client_update_available(true);
    s->mutable_leaderboard_result_data();
    s->mutable_new_league_info_data();
    s->set_server_timestamp(1'700'000'000'000ull);
    s->mutable_seasonal_leaderboard_registration_data();
    s->mutable_seasonal_leaderboard_result_data();
    protocol::lucky_shot* lucky = s->mutable_lucky_shot_status();
    lucky->set_setupid(2);
    lucky->set_prizeid(7);
    lucky->set_secs_until_next_free_lucky_shot(0);
    return r;
  }

  static std::vector<Call> Without(const std::set<Call>& skipped) {
    std::vector<Call> out;
    for (const Call& c : Services::SessionCalls()) {
      if (!skipped.count(c)) out.push_back(c);
    }
    return out;
  }

  ServerConnection* sc = nullptr;
  std::vector<Call> calls;
  bool userChangedSeen = false;
};

// A guest's session reaches every area once, in the listed order; the steps
// that need a social realm, a waiting walk or a record the server left out
// are skipped.
TEST_F(SessionFanOutTest, ASessionReachesEveryAreaOnceInTheListedOrder) {
  ServerConnection::ShouldRequestUserAvatarAgain = true;
  sc->isLoggingIn = true;
  sc->SessionStateReceived(FullSession("u-other"));
  // The opening session was this run's first login, so skills are not reset (step 25).
  EXPECT_EQ(calls, Without({{25, Area::Balls}, {51, Area::Platform}, {51, Area::Core}, {79, Area::Friends}, {74, Area::Core},
                            {74, Area::Shell}}));
  EXPECT_EQ(sc->LastSessionCalls(), calls);
  EXPECT_EQ(sc->CurrentState(), ClientState::Offgame);
  EXPECT_TRUE(sc->ReceivedSessionStateForCurrentUser);
  EXPECT_TRUE(sc->sessionNotices.UpgradeGameInvite);
  EXPECT_EQ(sc->sessionNotices.UpgradeGamePrize, 5);
  EXPECT_FALSE(sc->canShowWelcomeBackBonus);
}

// The same user again keeps the per-user caches (no user-changed steps) and
// resets the skills, which a first login does not.
TEST_F(SessionFanOutTest, TheSameUserTwiceKeepsPerUserCachesAndResetsSkills) {
  const auto has = [this](Call c) { return std::find(calls.begin(), calls.end(), c) != calls.end(); };
  const std::string user = "u-again";
  sc->SessionStateReceived(FullSession(user));
  EXPECT_TRUE(has({17, Area::Shop}));
  EXPECT_TRUE(has({70, Area::Friends}));
  calls.clear();
  sc->SessionStateReceived(FullSession(user));
  EXPECT_FALSE(has({17, Area::Shop}));
  EXPECT_FALSE(has({70, Area::Friends}));
  EXPECT_TRUE(has({25, Area::Balls}));
}

// A login waiting for this session state starts in its place: nothing after
// the gate and the tokens applies.
TEST_F(SessionFanOutTest, ADeferredLoginAppliesNothingMore) {
  int32_t started = 0;
  std::string recorded;
  Services::deferredLoginPending = [] { return true; };
  Services::startDeferredLogin = [&] { ++started; };
  Services::recordSession = [&](const protocol::session_state&, auto, const std::string& alternate) {
    recorded = "alt:" + alternate;
  };
  sc->SetCurrentState(ClientState::Logging);
  req r = FullSession("u-next");
  r.mutable_session_state_data()->set_alternate_token("alt-1");
  r.mutable_session_state_data()->set_using_alternate_token(true);
  sc->SessionStateReceived(r);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(calls, (std::vector<Call>{{2, Area::Missions}, {5, Area::Deals}, {7, Area::Match}}));
  // The session used its alternate token, so none is kept.
  EXPECT_EQ(recorded, "alt:");
  EXPECT_EQ(sc->CurrentState(), ClientState::Logging);
}

// The lucky shot's record reaches the mini-games when the server sent one; the
// popup is offered as the general parameter says, but never while the free
// shot is still cooling down.
TEST_F(SessionFanOutTest, TheLuckyShotGoesToTheMiniGamesAndItsPopupWaitsForTheFreeShot) {
  struct Case {
    const char* name;
    std::optional<int64_t> secsUntilFree;  // none: no record
    bool popupParameter;
    bool offered;
  };
  const std::vector<Case> cases = {
      {"free now", 0, true, true},
      {"free now, popup switched off", 0, false, false},
      {"free a while ago", -5, true, true},
      {"cooling down", 3600, true, false},
      {"no record", std::nullopt, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Services::generalParameterBool = [&c](const std::string& name, bool fallback) {
      return name == "LSImmediatePopupActive" ? c.popupParameter : fallback;
    };
    req r = FullSession("u-lucky");
    if (c.secsUntilFree) {
      r.mutable_session_state_data()->mutable_lucky_shot_status()->set_secs_until_next_free_lucky_shot(*c.secsUntilFree);
    } else {
      r.mutable_session_state_data()->clear_lucky_shot_status();
    }
    int64_t told = -1;
    Services::OnSession(Area::MiniGames) = [&told](const net::SessionStep& s) {
      if (s.step == 87) told = s.data.lucky_shot_status().secs_until_next_free_lucky_shot();
    };
    calls.clear();
    sc->SessionStateReceived(r);
    EXPECT_EQ(told, c.secsUntilFree.value_or(-1));
    EXPECT_EQ(sc->sessionNotices.CanShowLuckyShotAvailable, c.offered);
  }
}

// A guest sees the upgrade panel once per version name, after the first lesson,
// and never for a version whose panel was already shown, whatever its code.
TEST_F(SessionFanOutTest, TheUpgradePanelShowsOnceAVersionAfterTheFirstLesson) {
  using Prefs = RYPlayerPref::PlayerPrefWrapper;
  // The shared store, loaded: the panel's marks live there.
  Prefs::Initialize();
  for (int32_t i = 0; i < 5000 && !Prefs::IsInitialized(); ++i) {
    Prefs::OnUpdate();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(Prefs::IsInitialized());
  engine::Application::SetVersion("2.4.1");
  PluginsUtils::SetVersionCode(std::string("241"));
  Services::upgradeInfoPopupEnabled = [] { return true; };
  struct Case {
    const char* name;
    bool firstSessionOfVersion;
    bool lessonDone;
    std::string lastShown;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"first session of the version", true, true, "2.4.0", true},
      {"already shown for this version", true, true, "2.4.1", false},
      {"a later session of the version", false, true, "2.4.0", false},
      {"the first lesson not done", true, false, "2.4.0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::SaveSharedInt("first_time_guest_2.4.1", c.firstSessionOfVersion ? 1 : 0);
    Prefs::SaveSharedString("last_upgrade_info_shown", c.lastShown);
    Services::tutorialStateDone = [&c](const std::string& state) { return state == "ShootingRaceTutorial" && c.lessonDone; };
    req r = FullSession("u-upgrade");
    r.mutable_session_state_data()->clear_upgrade_bonus();
    sc->SessionStateReceived(r);
    EXPECT_EQ(sc->sessionNotices.ShowUpgradeInfoPanel, c.shown);
    EXPECT_EQ(Prefs::GetSharedInt("first_time_guest_2.4.1", 1), 0);
  }
  PluginsUtils::SetVersionCode(std::nullopt);
}

// The account settings come back negated, each by its name, not its place: a
// hidden status means the status is not sent, disabled notices mean none are received.
TEST_F(SessionFanOutTest, TheAccountSettingsComeBackNegatedUnderTheirOwnKeys) {
  using Prefs = RYPlayerPref::PlayerPrefWrapper;
  Prefs::Initialize();
  for (int32_t i = 0; i < 5000 && !Prefs::IsInitialized(); ++i) {
    Prefs::OnUpdate();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(Prefs::IsInitialized());
  struct Case {
    bool hideOnlineStatus;
    bool disableOnlineNotifications;
  };
  for (const Case& c : {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(std::to_string(c.hideOnlineStatus) + std::to_string(c.disableOnlineNotifications));
    req r = FullSession("u-settings");
    protocol::setting* notices = r.mutable_session_state_data()->add_settings();
    notices->set_name(protocol::setting::DisableOnlineNotifications);
    notices->mutable_value()->set_bool_value(c.disableOnlineNotifications);
    protocol::setting* status = r.mutable_session_state_data()->add_settings();
    status->set_name(protocol::setting::HideOnlineStatus);
    status->mutable_value()->set_bool_value(c.hideOnlineStatus);
    sc->SessionStateReceived(r);
    EXPECT_EQ(sc->sessionNotices.SendMyOnlineStatusEnabled, !c.hideOnlineStatus);
    EXPECT_EQ(sc->sessionNotices.ReceiveFriendsOnlineStatusEnabled, !c.disableOnlineNotifications);
    EXPECT_EQ(Prefs::GetSharedInt("SendMyOnlineStatus", -1), c.hideOnlineStatus ? 0 : 1);
    EXPECT_EQ(Prefs::GetSharedInt("ReceiveFriendsOnlineStatus", -1), c.disableOnlineNotifications ? 0 : 1);
  }
}

// A prize or an invite is announced by the session that brings it: a later
// session of the run without them announces none (the lobby would show and
// pay the prize again), and the account notice it holds is no longer
// suppressed by the earlier prize.
TEST_F(SessionFanOutTest, APrizeOrInviteIsAnnouncedOnlyByTheSessionThatBringsIt) {
  Services::loginData = [] {
    net::LoginData login;
    login.realm = protocol::create_session::Facebook;
    return login;
  };
  int32_t pendingNotice = 0;
  std::string shown;
  Services::takeFinalFeedback = [&pendingNotice] { return std::exchange(pendingNotice, 0); };
  Services::showFeedbackMessage = [&shown](const net::FeedbackNotice& n) { shown = n.message; };
  const auto openSession = [this](const req& session) {
    peer_->SetSessionState(session);
    calls.clear();
    sc->CreateSession();
    return StepUntil([this] { return !calls.empty() && calls.back() == Call{103, Area::Clubs}; });
  };

  req first = FullSession("u-prize");
  first.mutable_session_state_data()->mutable_facebook_bonus()->set_delta_amount(25);
  ASSERT_TRUE(openSession(first));
  ASSERT_EQ(sc->RealmSentInCreateSession(), protocol::create_session::Facebook);
  EXPECT_EQ(sc->sessionNotices.FacebookLoginPrize, 25);
  EXPECT_EQ(sc->sessionNotices.UpgradeGamePrize, 5);
  EXPECT_TRUE(sc->sessionNotices.UpgradeGameInvite);

  req second;
  second.set_type(req::SessionState);
  second.mutable_session_state_data()->set_user_id("u-prize");
  pendingNotice = 1;  // a link that completed with this session
  ASSERT_TRUE(openSession(second));
  EXPECT_EQ(sc->sessionNotices.FacebookLoginPrize, 0);
  EXPECT_EQ(sc->sessionNotices.UpgradeGamePrize, -1);
  EXPECT_FALSE(sc->sessionNotices.UpgradeGameInvite);
  EXPECT_TRUE(sc->sessionNotices.FacebookLoginName) << "every social session names the player";
  EXPECT_EQ(shown, "account_linked_message_facebook");
}

TEST_F(SessionFanOutTest, ASessionAfterTheLoopWasToldToStopIsDropped) {
  sc->LogoutFromServer();
  sc->SessionStateReceived(FullSession("u-late"));
  EXPECT_TRUE(calls.empty());
}

// ---------------------------------------------------------------- server switches

TEST(ServerPropsTest, KeysParseOrKeepTheirDefaults) {
  struct Case {
    const char* name;
    std::string text;
    std::string serverId;
    std::optional<int32_t> maxRank;
    double clubMain;
    bool disableClubs;
    bool stickers;
    std::string region;
    bool giftSuggestions = false;
    std::optional<bool> luckyShotFlow = std::nullopt;
  };
  std::string deep(10000, '[');
  deep += std::string(10000, ']');
  const std::vector<Case> cases = {
      {"not JSON", "{oops", "0", std::nullopt, 0.0, false, false, "0"},
      {"not an object", "[1,2]", "0", std::nullopt, 0.0, false, false, "0"},
      {"10,000 nested arrays", deep, "0", std::nullopt, 0.0, false, false, "0"},
      {"nested too deep inside", R"({"server_id":"eu", "x":)" + deep + "}", "0", std::nullopt, 0.0, false, false, "0"},
      {"values", R"({"server_id":"eu","scoreboard_max_rank":500,"club_main_exp":"12.5","disable_clubs":"TRUE",)"
                 R"("stickers_enabled":true,"club_region":"us","gift_suggestions":"true"})",
       "eu", 500, 12.5, true, true, "us", true},
      {"unparsable values", R"({"server_id":"","scoreboard_max_rank":"many","club_main_exp":"soon","disable_clubs":"yes"})",
       "0", std::nullopt, 0.0, false, false, "0"},
      {"region follows the id", R"({"server_id":"asia","club_region":""})", "asia", std::nullopt, 0.0, false, false,
       "asia"},
      {"the more buttons' flow enabled", R"({"luckyshot_and_spin_flow":"enabled"})", "0", std::nullopt, 0.0, false,
       false, "0", false, true},
      {"any other text is the plain flow", R"({"luckyshot_and_spin_flow":"true"})", "0", std::nullopt, 0.0, false,
       false, "0", false, false},
      {"an empty text keeps the flow", R"({"luckyshot_and_spin_flow":""})", "0", std::nullopt, 0.0, false, false, "0",
       false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const net::ServerProps props = net::ServerProps::Parse(c.text);
    EXPECT_EQ(props.serverId, c.serverId);
    EXPECT_EQ(props.scoreboardMaxRank, c.maxRank);
    EXPECT_DOUBLE_EQ(props.clubMainExp, c.clubMain);
    EXPECT_EQ(props.disableClubs, c.disableClubs);
    EXPECT_EQ(props.stickersEnabled, c.stickers);
    EXPECT_EQ(props.clubRegion, c.region);
    EXPECT_EQ(props.giftSuggestions, c.giftSuggestions);
    EXPECT_EQ(props.luckyShotAndSpinFlow, c.luckyShotFlow);
  }
}

// The reminder is the first Monday 19:00 local at or after the end.
TEST(CompetitionReminderTest, FirstMondayAtSevenInTheEvening) {
  using platform::DateTime;
  using platform::DateTimeKind;
  struct Case {
    const char* name;
    DateTime end;
    DateTime expected;
  };
  const auto at = [](int y, int mo, int d, int h, int mi) { return DateTime(y, mo, d, h, mi, 0, 0, DateTimeKind::Local); };
  const std::vector<Case> cases = {
      {"Monday 18:59", at(2026, 3, 2, 18, 59), at(2026, 3, 2, 19, 0)},
      {"Monday 19:00", at(2026, 3, 2, 19, 0), at(2026, 3, 9, 19, 0)},
      {"Sunday", at(2026, 3, 8, 10, 0), at(2026, 3, 9, 19, 0)},
      {"Wednesday", at(2026, 3, 4, 23, 0), at(2026, 3, 9, 19, 0)},
      // The clocks change on Sunday 29 March in Europe: still 19:00 on the wall.
      {"the week the clocks change", at(2026, 3, 27, 12, 0), at(2026, 3, 30, 19, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DateTime now = at(2026, 3, 1, 0, 0);
    const double seconds = static_cast<double>(c.end.Ticks() - now.Ticks()) / 1e7;
    EXPECT_EQ(net::CompetitionNotifDateTime(now, seconds), c.expected);
  }
}

}  // namespace
