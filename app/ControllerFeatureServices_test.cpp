// The game controller's calls into the match and the features as the client
// answers them, with none of their managers present: the controller calls
// them from the menus, before and after a match scene exists.

#include "app/ControllerFeatureServices.h"

#include <gtest/gtest.h>

#include "config/records/TierData.h"
#include "engine/GameObject.h"
#include "persistence/PlayerData.h"
#include "testing/EngineFixture.h"

namespace {

using freekick::app::ControllerFeatureServices;

// Calls the services one after another in a scene where the test creates a single plain object and
// no manager. Calls that return something are checked for an empty or default answer. Those that
// return nothing are covered by the error count read at the end.
class ControllerFeatureServicesTest : public EngineFixture {
 protected:
  ControllerFeatureServices services;
};

TEST_F(ControllerFeatureServicesTest, WithNoManagerPresentEveryCallAnswersTheNeutralValue) {
  // A bare object with no animation parts added here, so the character calls below meet a real but
  // unequipped object as well as null.
  engine::GameObject* character = CreateObject("Striker");
  EXPECT_FALSE(services.Level().has_value());
  EXPECT_FALSE(services.CurrentMatch().has_value());
  EXPECT_FALSE(services.Career().has_value());
  services.LevelResetPositions();
  // Start, quit and the calls after them run without a match ever having begun, so none may rely
  // on an earlier one having worked.
  services.MatchStartGame(MatchStart::Targets, MatchStart::Practice, Rerora::TierData{});
  services.MatchQuitGame(true);
  services.MatchStopAllRoutines();
  services.MatchHideBalls(true);
  services.MatchChangeGoalMatsShooting();
  services.MatchLightsForReward();
  services.MatchCameraToFinishCutscene();
  services.TurnSetSwapLogic(0);
  services.TurnStart();
  services.TurnReset();
  services.FakeServerEndFirstMatchAfterTutorial();
  services.FakeServerEndBotMatch();
  services.FakeServerActivateBot(false);
  services.DisableShotLookAts(character);
  services.DisableShotLookAts(nullptr);
  services.PlayCharacterAnimation(character, "Reward_Win");
  services.PlayCharacterAnimation(nullptr, "Reward_Win");
  // With no character the facts still come back as a usable value, marked as default, rather than
  // as an empty optional like the state queries above.
  EXPECT_TRUE(services.VictoryEmoteFactsOf(nullptr).isDefault);
  EXPECT_TRUE(services.VictoryEmoteActors(nullptr, 0, true).empty());

  // The currency travels as a plain number, hence the cast from the enum.
  EXPECT_FALSE(services.TellFrontShopPopupNotEnough(static_cast<int32_t>(PlayerData::CurrencyType::SoftCurrency)));
  EXPECT_FALSE(services.ScrollFrontShopPageTo("Coins", 0.3f));
  EXPECT_FALSE(services.FrontShopPopupBusy());
  services.FrontShopPageOnBagBought();
  services.QuitMiniGameChallenges(true);
  services.TrickshotsOnSoftPurchaseResponse(protocol::purchase_product_result{});
  services.PiggyBankOnSoftPurchaseResponse(protocol::purchase_product_result{});
  EXPECT_FALSE(services.PiggyBankPopupCanBeShown());
  EXPECT_FALSE(services.TakeRewardedLinksPopupAction());
  EXPECT_FALSE(services.OpenCompetitionEndPage());
  // A missing manager is an expected state in the menus, so it must not be logged as an error by
  // any call above.
  EXPECT_EQ(log().ErrorCount(), 0u);
}

}  // namespace
