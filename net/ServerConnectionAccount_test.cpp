#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "persistence/PlayerData.h"
#include "testing/net/OpenSessionFixture.h"

namespace {

using protocol::create_session;
using protocol::disconnect;
using protocol::req;
using Services = net::ServerConnectionServices;

class Listener : public IConnectionStateListener {
 public:
  Listener(std::string name, std::vector<std::string>& heard) : name_(std::move(name)), heard_(heard) {}
  void OnConnectionAcquired() override {}
  void OnConnectionLost(bool requested) override { heard_.push_back(name_ + (requested ? " requested" : " lost")); }

 private:
  std::string name_;
  std::vector<std::string>& heard_;
};

class DisconnectTest : public OpenSessionFixture {
 protected:
  void SetUp() override {
    OpenSessionFixture::SetUp();
    Services::goToLoginPage = [this](net::LoginPageNotice) { told.push_back("network error, login page"); };
    Services::goToPage = [this](const std::string& page) { told.push_back("page " + page); };
    Services::showFeedbackMessage = [this](const net::FeedbackNotice& n) {
      told.push_back("notice " + n.title);
      notice = n;
    };
    Services::onIncorrectLogin = [this](Services::Realm) { told.push_back("relogin"); };
    Services::waitPanelDisconnect = [this](disconnect::reason_enum) { told.push_back("wait panel"); };
  }

  static req Disconnect(disconnect::reason_enum reason, const std::string& name = "") {
    req r;
    r.set_type(req::Disconnect);
    r.mutable_disconnect_data()->set_reason(reason);
    if (!name.empty()) r.mutable_disconnect_data()->set_display_name(name);
    return r;
  }

  std::vector<std::string> told;
  net::FeedbackNotice notice;
};

// What each reason shows, where the player goes and what the listeners hear,
// last subscribed first; a refused social login starts again with no tail.
TEST_F(DisconnectTest, EachReasonEndsTheSessionItsOwnWay) {
  struct Case {
    const char* name;
    disconnect::reason_enum reason;
    create_session::realm_enum realm;
    std::vector<std::string> told;
    bool offline;
  };
  const std::vector<Case> cases = {
      {"elsewhere", disconnect::LoginElsewhere, create_session::Guest,
       {"page LoginPage", "notice feedback_relogin_title", "B requested", "A requested", "wait panel"}, true},
      {"incorrect guest", disconnect::IncorrectLogin, create_session::Guest,
       {"relogin", "B lost", "A lost", "wait panel"}, true},
      {"incorrect social", disconnect::IncorrectLogin, create_session::Facebook, {"relogin"}, false},
      {"incompatible", disconnect::IncompatibleClient, create_session::Guest, {"B lost", "A lost", "wait panel"}, true},
      {"banned", disconnect::Banned, create_session::Guest, {"B lost", "A lost", "wait panel", "notice banned_title"},
       true},
      {"other", disconnect::ResetUser, create_session::Guest,
       {"network error, login page", "B lost", "A lost", "wait panel"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> heard;
    Listener a("A", heard), b("B", heard);
    sc->Subscribe(&a);
    sc->Subscribe(&b);
    Services::loginData = [realm = c.realm] {
      net::LoginData login;
      login.realm = realm;
      return login;
    };
    sc->SetCurrentState(ClientState::Offgame);
    told.clear();
    sc->ClientDisconnectReceived(Disconnect(c.reason));
    std::vector<std::string> all = told;
    // The listeners' lines go where they were heard: before the wait panel.
    if (!heard.empty()) all.insert(std::find(all.begin(), all.end(), "wait panel"), heard.begin(), heard.end());
    EXPECT_EQ(all, c.told);
    EXPECT_EQ(sc->CurrentState() == ClientState::Offline, c.offline);
    sc->Unsubscribe(&a);
    sc->Unsubscribe(&b);
  }
}

TEST_F(DisconnectTest, TheBanNoticeNamesTheAccount) {
  PlayerData* player = CreateWith<PlayerData>("PlayerData");
  struct Case {
    const char* name;
    std::string displayName;
    std::string userName;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"the server's name", "Ann", "ann99", "Account Ann, then Ann."},
      {"the player's user name", "", "ann99", "Account ann99, then ann99."},
      {"no name at all", "", "", "Account , then ."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player->userData.user_name = c.userName;
    sc->ClientDisconnectReceived(Disconnect(disconnect::Banned, c.displayName));
    EXPECT_EQ(notice.message, "banned_text_new_with_id");
    EXPECT_EQ(notice.MessageText("Account $, then $."), c.text);
    EXPECT_FLOAT_EQ(notice.backgroundAlpha, 1.0f);
  }
}

// ---------------------------------------------------------------- tokens

TEST_F(OpenSessionFixture, TokensAreKeptByRealm) {
  PlayerData* player = CreateWith<PlayerData>("PlayerData");
  protocol::session_state s;
  s.set_authentication_token("auth");
  s.set_alternate_token("alt");
  s.set_refresh_token("refresh");

  player->loginData = PlayerData::LoginData{};
  player->loginData.authentication_token = "old-auth";
  sc->UpdateTokens_Apple(s);
  // Apple keeps one of its two tokens: the refresh token when there is one.
  EXPECT_EQ(player->loginData.refresh_token, "refresh");
  EXPECT_EQ(player->loginData.authentication_token, "");
  EXPECT_EQ(player->loginData.alternate_token, "alt");
  s.clear_refresh_token();
  sc->UpdateTokens_Apple(s);
  EXPECT_EQ(player->loginData.refresh_token, "");
  EXPECT_EQ(player->loginData.authentication_token, "auth");

  player->loginData = PlayerData::LoginData{};
  sc->UpdateTokens_Facebook(s);
  EXPECT_EQ(player->loginData.alternate_token, "alt");
  EXPECT_EQ(player->loginData.authentication_token, "");
  sc->UpdateTokens_Guest(s);
  EXPECT_EQ(player->loginData.authentication_token, "auth");

  // An alternate token the session itself used is not kept again.
  EXPECT_EQ(ServerConnection::GetAlternateTokenToBeSaved(s), "alt");
  s.set_using_alternate_token(true);
  EXPECT_EQ(ServerConnection::GetAlternateTokenToBeSaved(s), "");
}

// The account notice after a link or a restore, once; a guest gets none and
// the notice waiting for it is dropped.
TEST_F(OpenSessionFixture, TheFinalLoginNoticeNamesTheRealmOnce) {
  struct Case {
    const char* name;
    create_session::realm_enum realm;
    int32_t pending;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"linked with Facebook", create_session::Facebook, 1, "account_linked_message_facebook"},
      {"restored with Apple", create_session::Apple, 2, "account_restored_message_apple"},
      {"a guest", create_session::Guest, 1, ""},
      {"nothing pending", create_session::Facebook, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t pending = c.pending;
    std::string shown;
    Services::takeFinalFeedback = [&pending] { return std::exchange(pending, 0); };
    Services::showFeedbackMessage = [&shown](const net::FeedbackNotice& n) { shown = n.message; };
    Services::loginData = [realm = c.realm] {
      net::LoginData login;
      login.realm = realm;
      return login;
    };
    sc->ShowLoginFinalFeedbackPopup();
    EXPECT_EQ(shown, c.message);
    EXPECT_EQ(pending, 0);
  }
}

}  // namespace
