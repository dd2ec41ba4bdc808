// The configuration in the shipped client, started as the app starts it: the
// packaged files reach the receivers the start-up scenes hold, each session's
// groups are parsed once, and the general parameters are the ones the
// connection, the login flow and the match use.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CompositionRoot.h"
#include "career/core/CareerManager.h"
#include "config/ConfigurationManager.h"
#include "config/KVMapHolderManager.h"
#include "config/ReroraABTests.h"
#include "core/RetroactiveEventDispatcher.h"
#include "customization/BallsBonuses.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "economy/OfficialKitsManager.h"
#include "economy/ZeviveDoVari.h"
#include "login/ReroraLoginFlow.h"
#include "login/ReroraLoginServices.h"
#include "login/ReroraSteps.h"
#include "match/control/GameplayManager.h"
#include "net/ServerConnectionServices.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "testing/ClientFixture.h"

namespace {

using freekick::app::CompositionRoot;
using freekick::app::UnwiredList;
using freekick::testing::ClientFixture;
using protocol::req;
using S = net::ServerConnectionServices;

// A session state whose groups pick the packaged A/B cells' "b" column
// ("careerUnlockLevelAbTested" 3, "loginPageAtSessionsCount" 3).
req SessionWithGroups(const std::string& group) {
  req r;
  r.set_type(req::SessionState);
  protocol::session_state* session = r.mutable_session_state_data();
  session->set_authentication_token("configuration-guest-token");
  for (const char* test : {"career_unlock", "login_page"}) {
    protocol::abtest_registration* registration = session->add_user_abtests();
    registration->set_test_id(test);
    registration->set_test_group(group);
  }
  protocol::kv_map* keyValue = session->add_user_kv_map();
  keyValue->set_kv_id("shop_offer");
  keyValue->set_kv_group(group + "_offer");
  session->set_leaderboard_tag("noSuchPrizeSheet");  // the default sheet stays
  return r;
}

class ClientConfigurationTest : public ClientFixture {
 protected:
  // Counts the A/B-dependent parses from the main parse on.
  bool StartAndCountABParses() {
    if (!StartClient() || !RunUntil([] { return ParsedConfiguration() != nullptr; })) return false;
    ParsedConfiguration()->OnABTestedDataParsed.Subscribe([this] { ++abParses_; });
    return true;
  }

  static void SetGeneralCell(ConfigurationManager& config, const std::string& key, const std::string& valueJson) {
    config.generalDictionary->Set(key, QRT::JSON::Json::Deserialize(R"({"_value": )" + valueJson + "}"));
  }

  size_t CreateSessions() const {
    size_t count = 0;
    for (const req& r : peer_->Received()) count += r.type() == req::CreateSession ? 1 : 0;
    return count;
  }

  int32_t abParses_ = 0;
};

TEST_F(ClientConfigurationTest, EachSessionParsesItsGroupsOnceAndTheStartUpScenesReceiveTheSheets) {
  peer_->SetSessionState(SessionWithGroups("b"));
  ASSERT_TRUE(StartAndCountABParses());
  ConfigurationManager* config = ParsedConfiguration();
  // The main parse handed the sheets to the start-up scene's receivers; the
  // A/B-dependent parse waits for the session.
  EXPECT_TRUE(ZeviveDoVari::Instance()->ConfigDataParsed());
  EXPECT_EQ(OfficialKitsManager::Get()->KitCount(), 2u);
  EXPECT_FALSE(config->abTestedDataReady);
  EXPECT_TRUE(CharacterCustomizationManager::Get()->GetCustomizationItemIds().empty());

  ASSERT_TRUE(RunUntil([&] { return SessionOpen() && config->abTestedDataReady; }));
  RunSeconds(0.5);
  EXPECT_EQ(abParses_, 1);
  EXPECT_EQ(ReroraABTests::Instance()->GetGroupForAbTest("career_unlock"), "b");
  EXPECT_EQ(KVMapHolderManager::Get()->GetValueForKey("shop_offer"), "b_offer");
  EXPECT_EQ(CareerManager::Get()->CareerUnlockLevel(), 3);
  EXPECT_EQ(config->GetGeneralParameter("loginPageAtSessionsCount", -1, true), 3);
  EXPECT_EQ(CareerManager::Get()->StagesData().size(), 7u);
  EXPECT_EQ(BallsBonuses::Get()->bonuses.size(), 3u);
  EXPECT_EQ(CharacterCustomizationManager::Get()->GetCustomizationItemIds().size(), 9u);
  EXPECT_EQ(config->leaderBoardPrizeActiveSheet, std::optional<std::string>(ConfigurationManager::DEFAULT_LB_PRICE_SHEET));
  EXPECT_EQ(log().ErrorCount(), 0u);

  // The server ends the session; the client signs in again and the new
  // session's groups replace the old ones.
  peer_->SetSessionState(SessionWithGroups("default"));
  peer_->CloseOnNextRequest();
  ASSERT_TRUE(RunUntil([&] { return abParses_ == 2 && SessionOpen(); }));
  RunSeconds(0.5);
  EXPECT_EQ(abParses_, 2);
  EXPECT_EQ(CareerManager::Get()->CareerUnlockLevel(), 2);
  EXPECT_EQ(KVMapHolderManager::Get()->GetValueForKey("shop_offer"), "default_offer");
  EXPECT_EQ(log().ErrorCount(), 0u);
}

// A login asked for at the next session state replaces that session at once:
// only the session it opens is parsed.
TEST_F(ClientConfigurationTest, ASessionThatAWaitingLoginReplacesIsNotParsed) {
  peer_->SetSessionState(SessionWithGroups("b"));
  peer_->HoldSessionState();
  ASSERT_TRUE(StartAndCountABParses());
  ASSERT_TRUE(RunUntil([&] { return peer_->SessionStateHeld(); }));
  ReroraLoginFlow::Instance()->RequestLoginAtNextSessionState(ReroraLoginFlow::IdSource::Guest);
  peer_->ReleaseSessionState();

  ASSERT_TRUE(RunUntil([&] { return CreateSessions() == 2 && abParses_ == 1; }));
  RunSeconds(1.0);
  EXPECT_EQ(CreateSessions(), 2u);
  EXPECT_EQ(abParses_, 1);
  EXPECT_EQ(log().ErrorCount(), 0u);
}

TEST_F(ClientConfigurationTest, TheConnectionLoginAndMatchUseThePackagedGeneralParameters) {
  PlayerData::usernameLimitCharacters.clear();
  ASSERT_TRUE(StartAndCountABParses());

  // Each differs from the default its caller passes.
  EXPECT_EQ(S::MaxPingInactivityTime(), 12);
  EXPECT_EQ(S::MinPingInactivityTime(), 4);
  EXPECT_EQ(S::GeneralParameterInt("waitTimeSessionState", 5), -1);
  using namespace ReroraRyLoginFlow::Steps;
  using ReroraRyLoginFlow::LoginServices;
  EXPECT_EQ(LoginServices::GeneralParameterFloat(ReroraEvaluatePreviousCredentials::timeoutKey,
                                                 ReroraEvaluatePreviousCredentials::defaultTimeoutSeconds),
            12.0f);
  EXPECT_EQ(LoginServices::GeneralParameterFloat(ReroraLinkAttempt::timeoutKey, ReroraLinkAttempt::defaultTimeoutSeconds),
            7.0f);
  EXPECT_EQ(LoginServices::GeneralParameterFloat(ReroraIdSourceNetworkLogin::timeoutKey,
                                                 ReroraIdSourceNetworkLogin::defaultTimeoutSeconds),
            6.0f);
  Rerora::MatchServices& match = Rerora::GameplayManager::Services();
  EXPECT_TRUE(match.ConfigurationBool("goalCheckFixEnabled"));
  // The keeper's save switches are packaged off, so a match reads them without a warning.
  for (const char* key : {"useVerticalSaveFixActive", "accurateLowShotBlockActive", "largeWindowsForCurveShotActive"})
    EXPECT_FALSE(match.ConfigurationBool(key)) << key;
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "is off"), 0u);
  EXPECT_FLOAT_EQ(match.DirectShotHeight(Rerora::GameType::PenaltyKicks), 0.36f);
  EXPECT_FLOAT_EQ(match.DirectShotHeight(Rerora::GameType::Targets), 0.53f);
  EXPECT_EQ(match.TargetPoints(Rerora::Targets::TargetType::Bullseye, Rerora::Targets::TargetPart::Inner),
            std::optional<int32_t>(30));
  // Texts: a key the section lacks keeps the caller's default, not "none".
  const auto& textParameter = LocalizationManager::hooks().generalParameter;
  EXPECT_EQ(textParameter("ABTestTextSeparator", "~"), "|");
  EXPECT_EQ(textParameter("activeTextsABTest", ""), "");
  EXPECT_EQ(PlayerData::usernameLimitCharacters, "#");

  const UnwiredList waiting = CompositionRoot::Waiting();
  for (const char* hook :
       {"ServerConnectionServices::maxPingInactivityTime", "ServerConnectionServices::minPingInactivityTime",
        "ServerConnectionServices::generalParameterInt", "LoginServices::generalParameterFloat",
        "LocalizationManager::Hooks::generalParameter", "MatchServices::ConfigurationBool",
        "MatchServices::DirectShotHeight", "MatchServices::TargetPoints"}) {
    EXPECT_FALSE(waiting.Contains(UnwiredList::Kind::Hook, hook)) << hook;
  }
  EXPECT_EQ(log().ErrorCount(), 0u);
}

TEST_F(ClientConfigurationTest, UnreadableParametersAnswerTheCallersDefaults) {
  ASSERT_TRUE(StartAndCountABParses());
  ConfigurationManager* config = ParsedConfiguration();
  ASSERT_TRUE(config->generalDictionary.has_value());
  // A downloaded section with values that do not read.
  SetGeneralCell(*config, "maxPingInactivityTime", R"("soon")");
  SetGeneralCell(*config, "minPingInactivityTime", R"("none")");
  SetGeneralCell(*config, "goalCheckFixEnabled", R"("maybe")");
  config->getMaxPingInactivityTime.reset();
  config->getMinPingInactivityTime.reset();
  log().Clear();

  EXPECT_EQ(S::MaxPingInactivityTime(), 10);
  EXPECT_EQ(S::MaxPingInactivityTime(), 10);
  EXPECT_EQ(S::MinPingInactivityTime(), 3);
  // The ping loop asks every second: said once.
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "maxPingInactivityTime cannot be read"), 1u);
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "minPingInactivityTime cannot be read"), 1u);
  EXPECT_FALSE(Rerora::GameplayManager::Services().ConfigurationBool("goalCheckFixEnabled"));
  EXPECT_FALSE(Rerora::GameplayManager::Services().ConfigurationBool("noSuchSwitch"));
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "is off"), 2u);

  // A later parse of a section without a name separator keeps the profile's.
  PlayerData::usernameLimitCharacters = "_#";
  SetGeneralCell(*config, "usernameLimitCharacters", R"("none")");
  config->usernameLimitCharacters.clear();
  RetroactiveEventDispatcher::Get().Invoke(ConfigurationManager::CONFIG_READY_EVENT);
  EXPECT_EQ(PlayerData::usernameLimitCharacters, "_#");
  PlayerData::usernameLimitCharacters.clear();
  EXPECT_EQ(log().ErrorCount(), 0u);
}

}  // namespace
