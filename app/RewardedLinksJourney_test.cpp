// A marketing link opens the game with a reward token: the token goes to the
// reward-link service over HTTPS, and the lobby shows the service's answer or
// the prize the game server grants.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/CompositionRoot.h"
#include "persistence/PlayerData.h"
#include "protocol/RequiredFields.h"
#include "protocol/player.pb.h"
#include "promotions/ReroraRewardedLinks.h"
#include "rewards/panels/UIAcquisitionFeedbackPopup.h"
#include "services/PluginsUtils.h"
#include "testing/ClientFixture.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIFeedbackMessage.h"
#include "engine/GameObject.h"
#include "ui/shell/UIDynamicManager.h"
#include "engine/ui/Text.h"

namespace {

using freekick::testing::ClientFixture;
using freekick::testing::HttpTestHost;
using protocol::req;

// The reward piece sits between two other parameters, so reading it has to pass over a=1 and stop
// at the next ampersand, which gives XYZ.
constexpr const char* kLink = "https://play.freekick.invalid/open?a=1&reward=XYZ&b=2";

// Runs the client against two local hosts: the base fixture's game server and an HTTPS host that
// serves files from serviceRoot_. A test writes the service's reply with Answer, starts the client
// with StartWithLink, then watches three things: the requests the host recorded, the stored link,
// and what Message or Prize finds on screen.
class RewardedLinksJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    // A sibling of the client's own data directory: a path ending in "p1" gives "p1-rewards"
    // beside it, so the served files never mix with the player's.
    serviceRoot_ = std::filesystem::path(persistentPath()).parent_path() /
                   (std::filesystem::path(persistentPath()).filename().string() + "-rewards");
    std::filesystem::create_directories(serviceRoot_ / "v1");
    // Needs the base SetUp to have run, because the certificates and the persistent path come from
    // there.
    service_ = std::make_unique<HttpTestHost>(serviceRoot_, certificates_->Good());
    // The user id holds a plus and a slash on purpose: both have to be percent-encoded in a query,
    // so a missing encoding shows up in the recorded request.
    ReturningGuest("u+link/1", "link-token", 9);
  }
  void TearDown() override {
    ClientFixture::TearDown();
    service_.reset();
    // With an error code, remove_all reports a failure instead of throwing, so a leftover
    // directory does not fail the test.
    std::error_code ec;
    std::filesystem::remove_all(serviceRoot_, ec);
  }

  // Opening the stream truncates the file, so each call replaces the previous reply, and an empty
  // body leaves an empty file. The temporary stream closes at the end of the statement, so the
  // reply is written before the client asks.
  void Answer(const std::string& body) { std::ofstream(serviceRoot_ / "v1" / "grant-reward") << body; }

  // Starts with the link, the service pointed at the test host, and runs to the lobby.
  bool StartWithLink(const std::string& link) {
    freekick::app::ClientOptions options;
    options.gameServer = ServerConnection::LaunchEndpoint{"localhost", GameServerPort(), certificates_->CaFile().string()};
    options.contentHost = contentHost_->BaseUrl();
    options.appLink = link;
    if (!freekick::app::CompositionRoot::Start(options)) return false;
    ReroraRewardedLinks* links = ReroraRewardedLinks::Instance();
    if (links == nullptr) return false;
    // Possible only after Start, which is when the instance is looked up, and done before RunUntil
    // steps the client towards the lobby. Both addresses are set, so the request reaches the test
    // host whichever one is chosen.
    links->ENDPOINT_URL_DEVELOPMENT = links->ENDPOINT_URL_PRODUCTION = service_->BaseUrl() + "/v1/grant-reward";
    links->extraCaFile = certificates_->CaFile().string();
    return RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); });
  }

  // Null while there is no dynamic manager or the message is not active, so it can be polled at
  // any moment.
  static UIFeedbackMessage* Message() {
    auto* dynamic = UIDynamic::UIDynamicManager::Instance();
    return dynamic != nullptr && dynamic->IsElementActive<UIFeedbackMessage>() ? dynamic->GetElement<UIFeedbackMessage>()
                                                                                : nullptr;
  }
  // The feedback object must be active in the hierarchy before its popup is looked up, so a popup
  // that exists but is hidden does not count as a prize shown.
  static UIAcquisitionFeedbackPopup* Prize() {
    const UIRoot* root = UIRoot::Instance();
    engine::GameObject* feedback = root != nullptr ? root->acquisitionFeedbackGo.get() : nullptr;
    if (feedback == nullptr || !feedback->activeInHierarchy()) return nullptr;
    return feedback->GetComponentInChildren<UIAcquisitionFeedbackPopup>(true);
  }

  std::filesystem::path serviceRoot_;
  std::unique_ptr<HttpTestHost> service_;
};

TEST(RewardedLinkToken, IsTheRewardPieceOfTheLink) {
  // The name must start a piece: "a=reward=no" has reward only inside a value and yields nothing.
  // The first of two rewards wins, and a bare query without an address is still read.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"https://x/open?a=1&reward=XYZ&b=2", "XYZ"},
      {"https://x/open?reward=", ""},
      {"https://x/open?a=1&reward=&b=2", ""},
      {"reward=first&reward=second", "first"},
      {"https://x/open?a=reward=no", ""},
      {"https://x/open?a=1", ""},
  };
  for (const auto& [link, token] : cases) EXPECT_EQ(ReroraRewardedLinks::ParseRewardToken(link), token) << link;
}

TEST_F(RewardedLinksJourneyTest, TheServiceGetsTheEncodedRequestAndACollectedLinkSaysSoInTheLobby) {
  Answer(R"({"code": 1500, "message": "used"})");
  ASSERT_TRUE(StartWithLink(kLink));
  ASSERT_TRUE(RunUntil([this] { return Message() != nullptr; }));
  ASSERT_EQ(service_->Requests().size(), 1u);
  EXPECT_EQ(service_->Requests()[0].method, "GET");
  EXPECT_EQ(service_->Requests()[0].target, "/v1/grant-reward?userId=u%2Blink%2F1&url=XYZ");
  EXPECT_EQ(Message()->tfMessage->text(), "You have already collected this reward.");
  EXPECT_EQ(PluginsUtils::GetAppLinkReward(), "") << "the link is used up";
  // A later session does not ask again.
  ReroraRewardedLinks::Instance()->OnSessionStateReceived();
  // Gives a repeated request half a second to reach the host; the count must stay at 1.
  RunSeconds(0.5);
  EXPECT_EQ(service_->Requests().size(), 1u);
}

TEST_F(RewardedLinksJourneyTest, AnAcceptedTokenWaitsForTheServersGrantAndShowsThePrize) {
  Answer(R"({"code": 0})");
  ASSERT_TRUE(StartWithLink(kLink));
  ASSERT_TRUE(RunUntil([this] { return service_->Requests().size() == 1u; }));
  RunSeconds(1.0);
  EXPECT_EQ(Message(), nullptr);
  EXPECT_EQ(PluginsUtils::GetAppLinkReward(), kLink) << "kept until the grant arrives";

  // A grant of another platform is not the link's.
  req grant;
  grant.set_type(req::UserInfoUpdate);
  protocol::user_info_update* update = grant.mutable_user_info_update_data();
  update->set_type(protocol::user_info_update::Cash);
  // The two amounts differ so the balance check can tell them apart: the player must end at the
  // final 125, and pushing the grant twice must not add 25 again.
  update->set_delta_amount(25);
  update->set_final_amount(125);
  update->set_origin(protocol::user_info_update::AdsReward);
  update->set_origin_platform("other_reward");
  protocol::RequiredFields::FillDefaults(grant);
  ASSERT_TRUE(peer_->Push(peer_->Connections(), grant));
  RunSeconds(1.0);
  EXPECT_EQ(Prize(), nullptr);

  // The update still points into the same grant, so the second push differs from the first in its
  // origin platform alone.
  update->set_origin_platform("quillon_reward");
  ASSERT_TRUE(peer_->Push(peer_->Connections(), grant));
  ASSERT_TRUE(RunUntil([] { return Prize() != nullptr; }));
  EXPECT_EQ(Prize()->titleText->text(), "Reward!");
  EXPECT_EQ(PlayerData::Instance()->userData.hardCurrency, 125u) << "the grant's balance is the player's";
  EXPECT_EQ(PluginsUtils::GetAppLinkReward(), "");
}

TEST_F(RewardedLinksJourneyTest, UnreadableAnswersExpireTheLinkAndASilentServiceKeepsIt) {
  // The flag tells whether the reply uses up the link. JSON without a code and text that is not
  // JSON both do; an empty body counts as no answer, so the link stays.
  const std::pair<const char*, bool> answers[] = {{R"({"message": "no code"})", true}, {"not json", true}, {"", false}};
  for (const auto& [body, expires] : answers) {
    SCOPED_TRACE(body);
    Answer(body);
    ASSERT_TRUE(StartWithLink(kLink));
    ASSERT_TRUE(RunUntil([this] { return !service_->Requests().empty(); }));
    if (expires) {
      ASSERT_TRUE(RunUntil([] { return Message() != nullptr; }));
      EXPECT_EQ(Message()->tfMessage->text(), "This link has expired.");
      EXPECT_EQ(PluginsUtils::GetAppLinkReward(), "");
    } else {
      RunSeconds(2.0);
      EXPECT_EQ(Message(), nullptr);
      EXPECT_EQ(PluginsUtils::GetAppLinkReward(), kLink);
    }
    Restart();
  }
}

TEST_F(RewardedLinksJourneyTest, AServiceThatHangsIsLeftAfterTenSecondsWithoutFeedback) {
  Answer(R"({"code": 1500})");
  // Far longer than the request's time-out, so the prepared 1500 reply cannot arrive while the
  // test is looking.
  service_->SetDelay(std::chrono::seconds(60));
  ASSERT_TRUE(StartWithLink(kLink));
  ReroraRewardedLinks* links = ReroraRewardedLinks::Instance();
  // Waiting for the request to be running first makes the later check meaningful: it then shows a
  // request that ended, not one that never began.
  ASSERT_TRUE(RunUntil([links] { return links->RequestRunning(); }));
  RunSeconds(ReroraRewardedLinks::kTimeOutSeconds + 1.0);
  EXPECT_FALSE(links->RequestRunning());
  EXPECT_EQ(Message(), nullptr);
  EXPECT_EQ(PluginsUtils::GetAppLinkReward(), kLink) << "tried again at the next session";
  service_->Stop();
}

TEST_F(RewardedLinksJourneyTest, AForgedTokenIsDroppedUnsent) {
  // Decoded, the token reads abc&userId=other, which would put a second user id into the service's
  // query. No reply is prepared because no request may go out, and the stored link is cleared as
  // well.
  ASSERT_TRUE(StartWithLink("https://x/open?reward=abc%26userId%3Dother"));
  RunSeconds(1.0);
  EXPECT_TRUE(service_->Requests().empty());
  EXPECT_EQ(PluginsUtils::GetAppLinkReward(), "");
}

}  // namespace
