// The signed-in player's own pieces through the shipped client: a guest's
// days of play counted from the session fan-out, and a guest linked to Apple
// through the sign-in's desktop stand-in, whose refresh token then signs the
// next run in without the Apple sheet.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "login/AppleSignInBindingsC.h"
#include "login/AppleSignInWrapper.h"
#include "login/LoginDateManager.h"
#include "login/ReroraLoginDataPersistence.h"
#include "login/ReroraLoginFlow.h"
#include "login/RYPlayerPrefAppleSignInPersistence.h"
#include "login/UserInfoUpdateHelper.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "platform/AppleSignIn.h"
#include "platform/Base64.h"
#include "testing/ClientFixture.h"
#include "testing/UserInfoAnswer.h"

namespace {

using freekick::testing::ClientFixture;
using protocol::req;
using Quillon::AppleSignInFlowWrapper::AppleSignInWrapper;
using RYPlayerPref::PlayerPrefWrapper;

// The same value is used in the upgrade answer and in the session state of an Apple sign-in, so
// one constant proves where a stored or sent token came from.
constexpr const char* kServerRefresh = "journey-apple-refresh-5e81";

// Runs the client against a peer scripted in SetUp; the tests then judge the client by the
// requests the peer recorded and by what reached the player prefs.
class AccountJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    // The peer's own answer to CreateSession is switched off so that the responder below supplies
    // the SessionState, with the user id and tokens these tests rely on.
    peer_->SetAnswerCreateSession(false);
    peer_->SetResponder([](const req& request, std::vector<req>& replies) {
      if (request.type() == req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 3));
        return;
      }
      if (request.type() == req::UpgradeGuestRequest) {
        req reply;
        reply.set_type(req::UpgradeGuestResponse);
        reply.mutable_upgrade_guest_response_data()->set_result(protocol::upgrade_guest_result::Success);
        reply.mutable_upgrade_guest_response_data()->set_refresh_token(kServerRefresh);
        reply.mutable_upgrade_guest_response_data()->set_alternate_token("journey-apple-alternate");
        replies.push_back(reply);
        return;
      }
      // Other request types get no reply from this responder.
      if (request.type() != req::CreateSession) return;
      req reply;
      reply.set_type(req::SessionState);
      reply.mutable_session_state_data()->set_user_id("u-account");
      reply.mutable_session_state_data()->set_authentication_token("journey-account-guest-token");
      // A guest session carries no refresh token. In the linking test the first one can therefore
      // come only from the upgrade answer, which is what the wait for RefreshTokenString() shows.
      if (request.create_session_data().realm() == protocol::create_session::Apple) {
        reply.mutable_session_state_data()->set_refresh_token(kServerRefresh);
      }
      replies.push_back(reply);
    });
  }

  // Copies the upgrade requests out in the order the peer received them, so index 0 is the first
  // one sent.
  std::vector<protocol::upgrade_guest> Upgrades() const {
    std::vector<protocol::upgrade_guest> out;
    for (const req& r : peer_->Received()) {
      if (r.type() == req::UpgradeGuestRequest) out.push_back(r.upgrade_guest_request_data());
    }
    return out;
  }

  // Looked up on each call and not kept, because a restart brings a device whose count of sign-ins
  // begins again at 0. The result is null if the registered library is not the desktop one.
  static platform::DesktopAppleSignIn* AppleDevice() {
    return dynamic_cast<platform::DesktopAppleSignIn*>(
        platform::AppleSignIn::FindLibrary(AppleSignIn::AppleSignInBindingsC::dll::name).get());
  }

  // Every save has reached the disk (the run may end abruptly next).
  bool StoresWritten() {
    // An idle writer is not enough: a save still in the queue would be lost to the next run as
    // well, so all three conditions must hold in the same check.
    return RunUntil([] {
      return !PlayerPrefWrapper::isSavingUserData() && !PlayerPrefWrapper::isSavingSharedData() &&
             PlayerPrefWrapper::QueueCount() == 0;
    });
  }

  // Gives 0 while there is no manager. The tests wait for 1 or 2, so a wait that begins early
  // simply goes on.
  static int32_t DayOfGame() {
    const LoginDateManager* dates = LoginDateManager::Get();
    return dates != nullptr ? dates->DayOfGame : 0;
  }

  // The hook reads this member through the fixture, so moving it moves the time the client sees.
  platform::DateTime clock{2026, 12, 28, 9, 30, 0, platform::DateTimeKind::Local};
};

// Two runs over one store: the first-play stamp must stay as it was written, while the last-day
// stamp and the day number move on with the second session.
TEST_F(AccountJourneyTest, ANewGuestsDaysOfPlayAreCountedAtEachSession) {
  // Set before the client starts, so that the very first session is already counted by the test's
  // clock.
  LoginDateManager::localNow = [this] { return clock; };
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen() && DayOfGame() == 1; }));
  EXPECT_EQ(PlayerPrefWrapper::GetString(LoginDateManager::kFirstPlay, ""), "2026_12_28_9_30");
  EXPECT_EQ(PlayerPrefWrapper::GetString(LoginDateManager::kLastDayOfGame, ""), "2026_12_28_9_30");
  // The second run knows the first only from the disk, so both stamps must be written before
  // Restart.
  ASSERT_TRUE(StoresWritten());

  // The next run, a day and an hour later.
  Restart();
  // 28 December 9:30 plus 25 hours is 29 December 10:30, which is the last-day stamp expected
  // below and makes this day 2.
  clock = clock + platform::TimeSpan::FromHours(25);
  LoginDateManager::localNow = [this] { return clock; };
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen() && DayOfGame() == 2; }));
  EXPECT_EQ(PlayerPrefWrapper::GetString(LoginDateManager::kFirstPlay, ""), "2026_12_28_9_30");
  EXPECT_EQ(PlayerPrefWrapper::GetString(LoginDateManager::kLastDayOfGame, ""), "2026_12_29_10_30");
  // The days since the first session keep their fraction: 25 hours are about 1.0417 days, while
  // DayOfGame is the whole number 2.
  EXPECT_NEAR(LoginDateManager::Get()->DaysFromFirstSession, 25.0 / 24.0, 1e-9);
}

// Follows one token all the way: the Apple code goes out in an upgrade request, the server's
// refresh token comes back and is stored, and after a restart that token opens an Apple session.
TEST_F(AccountJourneyTest, AGuestLinkedToAppleSignsTheNextRunInWithTheServersRefreshToken) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen() && Reached("page MainPage"); }));
  ASSERT_NE(AppleDevice(), nullptr);
  // A copy, since it is still needed after Restart, when AppleDevice() gives the next run's
  // device.
  const platform::AppleSignInIdentity identity = AppleDevice()->Identity();
  const std::string code(identity.authorizationCode.begin(), identity.authorizationCode.end());

  ReroraLoginFlow::Instance()->LoginWithApple(false, false);
  // Waiting for a recorded request also guards the index 0 used next: a wait that fails ends the
  // test here.
  ASSERT_TRUE(RunUntil([this] { return !Upgrades().empty(); }));
  EXPECT_EQ(Upgrades()[0].apple_grant_code(), code);
  EXPECT_EQ(Upgrades()[0].full_name(), identity.firstName);
  // The Apple sheet covered the game: the server's time-out was off meanwhile.
  std::vector<std::pair<int32_t, int32_t>> switches;
  for (const req& r : peer_->Received()) {
    if (r.type() == req::GameTimeoutEvent)
      switches.emplace_back(r.game_timeout_data().timer_state(), r.game_timeout_data().game_state());
  }
  // The whole list is compared, so a missing, repeated or reversed switch fails the test.
  EXPECT_EQ(switches, (std::vector<std::pair<int32_t, int32_t>>{
                          {protocol::game_timeout_state::Off, protocol::game_timeout_state::Interstitial},
                          {protocol::game_timeout_state::On, protocol::game_timeout_state::Offgame}}));
  // The request reaching the peer does not mean its answer has been handled; this waits until the
  // wrapper holds the new token.
  ASSERT_TRUE(RunUntil([] {
    const AppleSignInWrapper* apple = AppleSignInWrapper::Instance();
    return apple != nullptr && apple->RefreshTokenString() == kServerRefresh;
  }));
  EXPECT_TRUE(AppleSignInWrapper::Instance()->IsLoggedIn());
  // A separate persistence object reads the record back by user id, which checks what was stored
  // and not just what the wrapper remembers.
  Quillon::AppleSignInFlowWrapper::Persistence::RYPlayerPrefAppleSignInPersistence store;
  EXPECT_EQ(store.LoadCurrentUserId(), identity.userId);
  const auto record = store.LoadCredentials(identity.userId);
  EXPECT_EQ(std::string(record.RefreshToken->begin(), record.RefreshToken->end()), kServerRefresh);
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  ASSERT_TRUE(StoresWritten());
  EXPECT_EQ(AppleDevice()->SignInCalls(), 1);

  // The next run on the same phone: Apple still holds the player's consent.
  const size_t sessionsBefore = CreateSessions().size();
  Restart();
  ASSERT_TRUE(StartClient());
  // Consent is given after StartClient so that it is this run's device that holds it.
  AppleDevice()->Authorize(identity.userId);
  // The peer's record spans both runs, so a count above the earlier one shows that back() is this
  // run's request.
  ASSERT_TRUE(RunUntil([&] { return CreateSessions().size() > sessionsBefore && SessionOpen(); }));
  const protocol::create_session last = CreateSessions().back();
  EXPECT_EQ(last.realm(), protocol::create_session::Apple);
  EXPECT_EQ(last.refresh_token(), kServerRefresh);
  EXPECT_TRUE(last.authentication_token().empty()) << "with a refresh token no code is sent";
  EXPECT_EQ(AppleDevice()->SignInCalls(), 0) << "no Apple sheet on the next run";
  EXPECT_TRUE(AppleSignInWrapper::Instance()->IsLoggedIn());

  // The secrets live in the protected store only, and never in the log.
  const std::string secrets[] = {kServerRefresh, code, platform::Base64::Encode(std::string_view(kServerRefresh)),
                                 platform::Base64::Encode(std::span<const uint8_t>(identity.authorizationCode))};
  // Each secret is searched for both as plain text and in Base64, since an encoded copy would give
  // it away just as well.
  for (const std::string& secret : secrets) {
    SCOPED_TRACE(secret);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(persistentPath())) {
      if (!entry.is_regular_file()) continue;
      // The folder name is matched anywhere in the path, so files at any depth below it are
      // skipped.
      if (entry.path().string().find(ReroraRyLoginFlow::ReroraLoginDataPersistence::protectedFolderName) !=
          std::string::npos) {
        continue;
      }
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      EXPECT_EQ(content.find(secret), std::string::npos) << entry.path();
    }
    for (const auto& entry : log().entries()) EXPECT_EQ(entry.message.find(secret), std::string::npos) << entry.message;
  }
}

// Logging out marks the device's products as the last player's; the next
// session's list replaces them and takes the mark off.
TEST_F(AccountJourneyTest, AfterALogOutTheNextSessionReplacesTheLocalProducts) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen() && Reached("page MainPage"); }));
  PlayerData* player = PlayerData::Instance();
  ASSERT_NE(player, nullptr);
  // The product is given locally, and SetUp's session state lists no products, so 140 has to be
  // gone once the next session is taken in.
  player->UpdateProduct("140", protocol::user_info_update::Product, 1);
  ASSERT_TRUE(player->OwnProduct(140));
  EXPECT_FALSE(PlayerData::hasToResetLocalProduct);

  const size_t sessionsBefore = CreateSessions().size();
  ReroraLoginFlow::Instance()->LogOut();
  // No frame runs between LogOut and this check, so the mark must be set within the call itself.
  EXPECT_TRUE(PlayerData::hasToResetLocalProduct);
  ASSERT_TRUE(RunUntil([] { return Reached("page LoginPage"); }));
  EXPECT_TRUE(player->OwnProduct(140)) << "kept until the next session says otherwise";

  ReroraLoginFlow::Instance()->LoginAsGuest();
  // The mark alone would not show that a new session was asked for, hence the count as well.
  ASSERT_TRUE(RunUntil([&] { return CreateSessions().size() > sessionsBefore && !PlayerData::hasToResetLocalProduct; }));
  EXPECT_FALSE(PlayerData::Instance()->OwnProduct(140));
}

// The gift flow's kind of listener: it hears each balance update before the
// profile takes it.
struct BalanceListener : UserInfoUpdateListener {
  // Both lists grow by one per call, so equal positions describe the same update. Had the profile
  // taken the update first, the recorded balance would already equal the final amount.
  void OnUserInfoUpdateReceived(const protocol::user_info_update& data) override {
    heard.push_back(data.final_amount());
    balanceWhenHeard.push_back(PlayerData::Instance()->userData.softCurrency);
  }
  std::vector<int32_t> heard;
  std::vector<uint64_t> balanceWhenHeard;
};

TEST_F(AccountJourneyTest, ServerBalanceUpdatesReachTheUserInfoListenersBeforeTheProfile) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen() && Reached("page MainPage"); }));
  BalanceListener listener;
  UserInfoUpdateHelper::AddListener(&listener);
  const uint64_t before = PlayerData::Instance()->userData.softCurrency;
  req push;
  push.set_type(req::UserInfoUpdate);
  push.mutable_user_info_update_data()->set_type(protocol::user_info_update::Coins);
  push.mutable_user_info_update_data()->set_delta_amount(250);
  // The final amount agrees with the delta: a balance of 1000 would be pushed as 1250.
  push.mutable_user_info_update_data()->set_final_amount(static_cast<int32_t>(before) + 250);
  ASSERT_TRUE(peer_->Push(peer_->Connections(), push));
  ASSERT_TRUE(RunUntil([&] { return !listener.heard.empty(); }));
  // The listener is a local, so its address has to leave the helper before the test ends.
  UserInfoUpdateHelper::RemoveListener(&listener);
  EXPECT_EQ(listener.heard, (std::vector<int32_t>{static_cast<int32_t>(before) + 250}));
  EXPECT_EQ(listener.balanceWhenHeard, (std::vector<uint64_t>{before}));
  // There is no further wait: the profile must have taken the amount by the time the wait for the
  // listener returned.
  EXPECT_EQ(PlayerData::Instance()->userData.softCurrency, before + 250);
}

}  // namespace
