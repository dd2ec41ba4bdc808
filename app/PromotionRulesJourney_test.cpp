// The promotions' answers to the configured rules through the app's own
// start-up: what is active and was ever activated, which tiers were served, a
// tier promotion asked for by a rule reaching the tier label, and the
// player's country published once per session.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "career/tiers/SetTierText.h"
#include "promotions/ReroraLobbyButton.h"
#include "promotions/ReroraPromoManager.h"
#include "promotions/ReroraTierPromotions.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "protocol/player.pb.h"
#include "services/rules/GameRules.h"
#include "testing/ClientFixture.h"
#include "testing/PromoCampaignSample.h"
#include "testing/UserInfoAnswer.h"

namespace promotion_rules_journey {

using freekick::testing::ClientFixture;
using Quillon::PromoSystem::PromoEventDispatcher;
namespace Rules = Vel_RuledActions::GameRules;

constexpr int64_t kRulesNow = 1767225600;

class PromotionRulesJourneyTest : public ClientFixture {
 protected:
  // A returning guest whose user info names the country "PT".
  void SignIn() {
    ReturningGuest("guest-rules", "token-rules", 4, {}, [](const protocol::req& request, std::vector<protocol::req>& replies) {
      if (request.type() != protocol::req::UserInfoRequest) return false;
      protocol::req reply = freekick::testing::UserInfoAnswer(request.user_info_request_data(), 4);
      reply.mutable_user_info_response_data()->mutable_user_data()->set_country_code("PT");
      replies.push_back(reply);
      return true;
    });
    PromoEventDispatcher::SetClockSource([] { return kRulesNow; });
  }
  static size_t CountryEvents() {
    const std::vector<std::string> queued = PromoEventDispatcher::QueuedEvents();
    return static_cast<size_t>(std::count(queued.begin(), queued.end(), "USER_LOGGED_IN_IN_COUNTRY_PT"));
  }
};

TEST_F(PromotionRulesJourneyTest, TheSessionsFirstOwnUserInfoPublishesTheCountryOnce) {
  SignIn();
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen() && CountryEvents() > 0; }));
  RunSeconds(2.0);
  EXPECT_EQ(CountryEvents(), 1u) << "later user infos of the same session publish nothing";
}

TEST_F(PromotionRulesJourneyTest, TheRulesReadTheActiveOffersTheActivationsAndTheServedTiers) {
  freekick::testing::PackPromoCampaignSample(ContentRoot());
  SignIn();
  ASSERT_TRUE(StartClient());
  // Both offers active with their visuals in: each counts as activated.
  ASSERT_TRUE(RunUntil([this] {
    return log().Contains(engine::LogLevel::Log, "[journey] promotion starter_pack ready") &&
           log().Contains(engine::LogLevel::Log, "[journey] promotion partner_app ready");
  }));
  Rules::HasAnyActivePromotion any;
  Rules::NoBlockingTierPromotionIsActive noBlocking;
  Rules::HasNeverActivatedPromos never;
  // starter_pack has a bubble and does not block; the lobby button counts for neither.
  EXPECT_TRUE(any.ConditionIsMet());
  EXPECT_TRUE(noBlocking.ConditionIsMet());
  EXPECT_FALSE(never.ConditionIsMet(std::vector<std::string>{"never_seen", "starter_pack"}));
  EXPECT_TRUE(never.ConditionIsMet(std::vector<std::string>{"never_seen"}));
  EXPECT_TRUE(never.ConditionIsMet(std::vector<std::string>{}));
  // Without its lobby-button data the partner offer is an offer without extra data: it blocks.
  ReroraLobbyButton::Get()->SetLobbyButtonExtraDataByPromoIds({});
  EXPECT_FALSE(noBlocking.ConditionIsMet());

  // A rule's tier request: the tier label names it, and it is served once the offer is active.
  ReroraTierPromotions* tiers = ReroraTierPromotions::Instance();
  ASSERT_NE(tiers, nullptr);
  ASSERT_TRUE(Rules::sources().neverTriggeredPromosForTier && Rules::sources().triggerPromoForTier);
  EXPECT_TRUE(Rules::sources().neverTriggeredPromosForTier(2));
  Rules::sources().triggerPromoForTier("starter_pack", 2);
  ASSERT_TRUE(SetTierText::lastRequestedTierPromotion);
  EXPECT_EQ(SetTierText::lastRequestedTierPromotion(), 2);
  tiers->OnPromoActivated("starter_pack");
  EXPECT_FALSE(Rules::sources().neverTriggeredPromosForTier(2));
}

}  // namespace promotion_rules_journey
