/*
 * Carries the controller's requests to the match, the menus, the shop, the special event and the
 * rewards, and brings back plain values. Commands pass straight through to a manager looked up
 * during the call, and enum values travel as int32_t to be cast on the far side. Questions about
 * the level, the match, the career or the event return copied structs inside an optional, which do
 * not update themselves. Subscriptions return a function that the caller keeps and calls to stop
 * listening.
 */
#pragma once
// The game controller's calls into the match, its scene and the features
// above it, as the client answers them: each reaches the live manager and
// answers the neutral value when there is none. GameControllerServices adds
// the calls into the framework and the connection; the controller's tests
// take this class as it is, so they run against the client's answers.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/GameManagerServices.h"

namespace freekick::app {

// Declares no data of its own: what its methods read and change lives in the managers and in the
// static fields of the pages, so two instances would see and alter the same state. The override on
// each method makes the build fail if a signature drifts from GameManagerServices.
class ControllerFeatureServices : public GameManagerServices {
 public:
  // ---- the match and its scene: ControllerFeatureServices.cpp ----
  std::optional<LevelObjects> Level() override;
  void LevelResetPositions() override;
  std::optional<MatchFacts> CurrentMatch() override;
  void MatchStartGame(int32_t gameType, int32_t flags, const Rerora::TierData& tier) override;
  void MatchQuitGame(bool aborted) override;
  void MatchStopAllRoutines() override;
  // Hides the other players' balls in either case; activeBall adds the ball in play.
  void MatchHideBalls(bool activeBall) override;
  void MatchChangeGoalMatsShooting() override;
  void MatchIngameElementsHandling(bool isInGame) override;
  void MatchLightsForReward() override;
  void MatchCameraToFinishCutscene() override;
  void TurnSetSwapLogic(int32_t logic) override;
  void TurnStart() override;
  void TurnReset() override;
  void FakeServerEndFirstMatchAfterTutorial() override;
  void FakeServerEndBotMatch() override;
  void FakeServerActivateBot(bool activate) override;
  void DisableShotLookAts(engine::GameObject* character) override;
  void PlayCharacterAnimation(engine::GameObject* character, const std::string& state) override;

  // ---- the victory emotes ----
  std::shared_ptr<EmoteScriptableVictory> NextVictoryEmote(bool opponent) override;
  std::shared_ptr<EmoteScriptableVictory> DefaultVictoryEmote() override;
  bool DefaultVictoryEmoteEquipped(bool opponent) override;
  // May be given null, in which case the length and the offset keep their initial values.
  VictoryEmoteFacts VictoryEmoteFactsOf(const EmoteScriptableVictory* emote) override;
  std::vector<engine::GameObject*> VictoryEmoteActors(const std::shared_ptr<EmoteScriptableVictory>& emote,
                                                      int32_t role, bool isPlayer) override;
  void PlayVictoryEmotes(bool won, bool singlePlayer, int32_t playerRole, int32_t opponentRole) override;
  void SetPlayerNextEmotes() override;

  // ---- the menus' features: ControllerFeatureServicesMenus.cpp ----
  std::optional<CareerProgress> Career() override;
  // The running special event: ControllerFeatureServicesEvents.cpp.
  std::optional<ActiveSpecialEvent> ActiveEvent() override;
  // Returns a callable function even when nothing was subscribed, so the caller can run it without
  // a test.
  std::function<void()> SubscribeSpecialEventUpdate(std::function<void()> listener) override;
  bool FriendsChallengeActive() override;
  void SetFriendsChallengeActive(bool active) override;
  bool FriendsRequesting() override;
  void FriendsOnConnectionLost() override;
  bool AnyInvitableFriendCanBeInteractedWith() override;
  bool ClubUnlockPopupActive() override;
  // The result tells whether a shop popup is in front, so that the caller can choose another way
  // to tell the player when it is false.
  bool TellFrontShopPopupNotEnough(int32_t currency) override;
  bool ScrollFrontShopPageTo(const std::string& area, float seconds) override;
  bool FrontShopPopupBusy() override;
  void FrontShopPageOnBagBought() override;
  void SetShopStartArea(const std::string& area) override;
  void SetShopOpenedFromFooter(bool fromFooter) override;
  // Sets a value shared by shop popups, so it needs none to be open.
  void SetShopSelectedBagCategory(int32_t category) override;
  void OpenBagPageSetup(const std::string& prevPage, bool fromGiftBag, bool isInCareer) override;
  // False means that nothing was refreshed, either because another page is active or because the
  // page has no instance.
  bool RefreshOpenBagPageIfActive() override;
  void LoginWithLastUsedCredentials(bool forceDisconnectionOnInternetNotReachable) override;
  void QuitMiniGameChallenges(bool forced) override;
  void TrickshotsEnterPanelOnChangeLanguage() override;
  int32_t LuckyShotUnlockLevel() override;
  // Test for a negative value before showing the result as a time.
  float LuckyShotRemainingTime() override;
  void LuckyShotOnPurchaseSuccessful() override;
  void TrickshotsOnSoftPurchaseResponse(const protocol::purchase_product_result& data) override;
  void PiggyBankOnSoftPurchaseResponse(const protocol::purchase_product_result& data) override;
  bool PiggyBankPopupCanBeShown() override;
  void ShowPiggyBankFullPopup() override;
  // Hands the action over once and may return an empty function, so test it before calling; a
  // second call does not return the same action.
  std::function<void()> TakeRewardedLinksPopupAction() override;
  bool InterstitialShownAfterLastMatch() override;
  bool CompetitionEndPageDue() override;
  bool OpenCompetitionEndPage() override;
  // The returned function removes all four listeners together; there is no way to drop just one.
  std::function<void()> SubscribeAchievements(AchievementListeners listeners) override;
  std::function<void()> SubscribeWelcomeBonusReceived(
      std::function<void(int32_t amount, const std::string& prizeType)> listener) override;
  // The first-session gift, the welcome bonus and the wheel (ControllerFeatureServicesPrizes.cpp).
  void WheelSpinPurchaseEnded(bool bought) override;
  void ShowDailyBonusPanel(const std::string& title, const std::string& description, int32_t amount, bool isGold,
                           int32_t productIndex) override;
  bool WelcomeBonusEnabled() override;
  bool WelcomeBonusStillValuableForLevel(int32_t level) override;
  float WelcomeBonusRemainingTime() override;
  void ShowWelcomeBonus() override;
};

}  // namespace freekick::app
