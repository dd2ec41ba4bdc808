// The promotion engine through the app's own start-up: each session state
// builds it with the game's delegates, frames push its clock, and what its
// offers reach is stored per player across a restart.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "persistence/PlayerData.h"
#include "promotions/PromoManager.h"
#include "promotions/ReroraPromoManager.h"
#include "promotions/ReroraPersistenceDelegate.h"
#include "promotions/engine/ActionManager.h"
#include "promotions/engine/Offer.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PackageFile.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "promotions/engine/PromoSystem.h"
#include "protocol/RequiredFields.h"
#include "protocol/req.pb.h"
#include "testing/ClientFixture.h"

namespace {

using freekick::testing::ClientFixture;
using Quillon::PromoSystem::Offer;
using Quillon::PromoSystem::OfferConfig;
using Quillon::PromoSystem::OfferState;
using Quillon::PromoSystem::PackageFile;
using Quillon::PromoSystem::PromoEventDispatcher;
using Quillon::PromoSystem::PromoManager;
using Quillon::PromoSystem::PromoSystem;

constexpr int64_t kPromotionEngineJourneyNow = 1735689600;  // 2025-01-01 00:00

class PromotionEngineJourneyTest : public ClientFixture {
 protected:
  // Signs `userId` in and waits for the engine its session state builds.
  void SignIn(const std::string& userId) {
    ReturningGuest(userId, "token-" + userId, 4);
    PromoEventDispatcher::SetClockSource([] { return kPromotionEngineJourneyNow; });
  }
  bool EngineBuilt() {
    return RunUntil([] { return SessionOpen() && PromoManager::Instance() != nullptr && PromoSystem::Instance() != nullptr; });
  }
  // The packaged campaign, as its index names it.
  static std::vector<std::shared_ptr<OfferConfig>> PackagedCampaign() {
    std::vector<std::shared_ptr<OfferConfig>> configs;
    const auto index = PackageFile::Load("promotions/CampaignsInfo");
    if (!index) return configs;
    for (const std::string& campaign : index->CampaignsToDownload(kPromotionEngineJourneyNow)) {
      for (const char* offer : {"StarterOffer", "SessionOffer"})
        if (auto config = OfferConfig::Load("promotions/" + campaign + "/" + offer)) configs.push_back(config);
    }
    return configs;
  }
  static OfferState StateOf(const std::string& name) {
    const Offer* offer = PromoSystem::Instance()->GetOffer(name);
    return offer != nullptr ? offer->State() : static_cast<OfferState>(-1);
  }
};

TEST_F(PromotionEngineJourneyTest, OffersStartOnTheClockAndTheirEventAndReadBackForTheirPlayerOnly) {
  SignIn("guest-promo-a");
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(EngineBuilt());
  EXPECT_NE(dynamic_cast<const ReroraPersistenceDelegate*>(PromoManager::Instance()->PersistenceDelegateOf()), nullptr);
  const auto campaign = PackagedCampaign();
  ASSERT_EQ(campaign.size(), 2u);
  PromoManager::Instance()->DeleteOldData(PackageFile::Load("promotions/CampaignsInfo")->CampaignIds());
  PromoManager::Instance()->LoadCampaign(campaign);
  PromoManager::Publish("SESSION_STARTED");  // queued: the campaigns count as loaded only below
  EXPECT_EQ(StateOf("StarterOffer"), OfferState::NotStarted);
  Step(kFrame);
  EXPECT_EQ(StateOf("StarterOffer"), OfferState::Active) << "the frame pushed the clock";
  EXPECT_EQ(StateOf("SessionOffer"), OfferState::WaitStartTrigger);
  PromoManager::PublishQueuedEvents();
  EXPECT_EQ(StateOf("SessionOffer"), OfferState::Active);
  EXPECT_EQ(PromoManager::Instance()->GetActiveOfferIds(),
            (std::vector<std::string>{"welcome_session", "welcome_starter"}));

  // The starter offer's button goes to the game's store and waits for its answer.
  Offer* starter = PromoSystem::Instance()->GetOffer("StarterOffer");
  const Quillon::PromoSystem::ActionConfig* buy = starter->Config().GetAction("buy");
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->ActionLimit, 1);
  const Quillon::PromoSystem::ActionConfig buyAction = *buy;  // the configuration goes with the session
  Quillon::PromoSystem::ActionManager::ClearWaitingActions();
  Quillon::PromoSystem::ActionManager::ExecuteAction(*buy, *starter, nullptr);
  ASSERT_EQ(Quillon::PromoSystem::ActionManager::WaitingActions().size(), 1u);
  ::GameManager::Services().PromoActionPurchaseComplete("welcome_starter_pack", false);
  EXPECT_TRUE(Quillon::PromoSystem::ActionManager::WaitingActions().empty());
  EXPECT_EQ(StateOf("StarterOffer"), OfferState::Active);

  // The same player on the same device: both read back active.
  ASSERT_TRUE(RestartClient());
  PromoEventDispatcher::SetClockSource([] { return kPromotionEngineJourneyNow + 60; });
  ASSERT_TRUE(EngineBuilt());
  PromoManager::Instance()->LoadCampaign(PackagedCampaign());
  EXPECT_EQ(StateOf("StarterOffer"), OfferState::Active);
  EXPECT_EQ(StateOf("SessionOffer"), OfferState::Active);
  EXPECT_EQ(PromoManager::Instance()->TotalActiveOffers(), 2);

  // A purchase that answered later, kept from the last session: the store's report books it,
  // and at the action's limit the offer is killed.
  PromoManager::Instance()->SaveInPromoSystemDomain(
      Quillon::PromoSystem::ActionManager::Key,
      Quillon::PromoSystem::ActionManager::WriteWaitingActions({buyAction}));
  ASSERT_TRUE(RestartClient());
  PromoEventDispatcher::SetClockSource([] { return kPromotionEngineJourneyNow + 90; });
  ASSERT_TRUE(EngineBuilt());
  PromoManager::Instance()->LoadCampaign(PackagedCampaign());
  ASSERT_EQ(Quillon::PromoSystem::ActionManager::WaitingActions().size(), 1u);
  ::GameManager::Services().PromoActionPurchaseComplete("welcome_starter_pack", true);
  EXPECT_TRUE(Quillon::PromoSystem::ActionManager::WaitingActions().empty());
  EXPECT_EQ(StateOf("StarterOffer"), OfferState::Killed);
  EXPECT_EQ(PromoSystem::Instance()->GetOffer("StarterOffer")->GetActionCount("buy"), 1);

  // Another player on that device has none of it.
  SignIn("guest-promo-b");
  ASSERT_TRUE(RestartClient());
  PromoEventDispatcher::SetClockSource([] { return kPromotionEngineJourneyNow + 120; });
  ASSERT_TRUE(EngineBuilt());
  PromoManager::Instance()->LoadCampaign(PackagedCampaign());
  EXPECT_EQ(StateOf("StarterOffer"), OfferState::NotStarted);
  EXPECT_EQ(StateOf("SessionOffer"), OfferState::NotStarted);
  EXPECT_EQ(PromoManager::Instance()->TotalActiveOffers(), 0);
}

// The tokens an offer's link carries belong to the session that brought them.
TEST_F(PromotionEngineJourneyTest, AnotherPlayersSessionDropsTheCrossPromotionTokensAReconnectionKeepsThem) {
  ReturningGuest("guest-tokens-a", "token-tokens-a", 4, [](protocol::session_state& data) {
    protocol::cross_promo_token* token = data.mutable_promo_updates()->add_tokens();
    token->set_id("cross_9001");
    token->set_token("a-token");
  });
  PromoEventDispatcher::SetClockSource([] { return kPromotionEngineJourneyNow; });
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(EngineBuilt());
  ReroraPromoManager* promotions = ReroraPromoManager::Get();
  ASSERT_NE(promotions, nullptr);
  EXPECT_EQ(promotions->GetTokenForCrossPromo("cross_9001"), "a-token");

  // Session states with no tokens of their own: the same player's, then another player's.
  const auto sessionWithoutTokens = [this](const std::string& userId) {
    protocol::req next;
    next.set_type(protocol::req::SessionState);
    next.mutable_session_state_data()->set_user_id(userId);
    next.mutable_session_state_data()->set_authentication_token("token-" + userId);
    next.mutable_session_state_data()->set_secs_until_next_free_bonus_spin(3600);
    protocol::RequiredFields::FillDefaults(next);
    const PromoManager* before = PromoManager::Instance();
    return peer_->Push(peer_->Connections(), next) &&
           RunUntil([before] { return PromoManager::Instance() != nullptr && PromoManager::Instance() != before; }, 600);
  };
  ASSERT_TRUE(sessionWithoutTokens("guest-tokens-a"));
  EXPECT_EQ(promotions->GetTokenForCrossPromo("cross_9001"), "a-token") << "a reconnection keeps the player's token";
  ASSERT_TRUE(sessionWithoutTokens("guest-tokens-b"));
  ASSERT_EQ(PlayerData::Instance()->userData.id, "guest-tokens-b");
  EXPECT_EQ(promotions->GetTokenForCrossPromo("cross_9001"), "") << "another player has none of it";
}

}  // namespace
