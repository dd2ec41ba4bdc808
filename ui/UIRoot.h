#pragma once
// The registry the whole game goes through to open and close its feature
// panels and to ask what is open: one component in the interface scene. The
// operations are class-wide so that any screen can call them; they act on the
// registry's scene references and skip what is not there.
//
// The registry knows no feature: a scene panel is the UIScenePanel in its
// slot, a dynamic element is created by its type's registered name, and what
// only the feature knows (a panel's arguments, the game's state) comes
// through the hooks below, which the composition root binds.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "ui/UINetworkError.h"
#include "ui/panels/UIScenePanel.h"
#include "ui/panels/UIWaitConnectionPanel.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace protocol {
class leaderboard_result;
class user_info_update;
}
namespace WhatsNew {
struct WhatsNewConfigRulesData;
}  // namespace WhatsNew
namespace Rerora::Targets {
struct TargetHit;
class TargetBase;
enum class TargetPart : int32_t;
}  // namespace Rerora::Targets
namespace UIDynamic {
class UIElement;
class UIDynamicPanel;
}  // namespace UIDynamic
// What the two acquisition operations hand back; their callers know them.
class UIAcquisitionFeedbackPopup;
class UIAcquisitionPackFeedback;
class UIPanel;
class UIPopup;
class ProductData;

class UIRoot : public engine::MonoBehaviour {
 public:
  // The registry, set when it wakes; null before.
  static UIRoot* Instance();

  // What an acquisition popup shows: a product, or an amount of currency,
  // with the caller's own picture and amount text when given.
  struct AcquisitionContent {
    struct Amount {
      int32_t amount = 0;
      bool isGold = false;
      bool updateWallet = false;
      bool forLuckyShot = false;
    };
    struct CustomExtra {
      std::string amountDesc;
      std::shared_ptr<engine::Sprite> sprite;
    };
    std::string title;
    std::string descr;
    int32_t productIdx = 0;
    bool isBag = false;
    std::optional<Amount> amount;
    std::optional<CustomExtra> custom;
  };

  // The pages and popups of the running event's views, by name.
  struct EventViews {
    std::vector<std::string> pages;
    std::vector<std::string> popups;
  };

  // ---- what the registry asks of the areas above it ----
  // Each do-nothing by default. A panel's set-up left unbound leaves the
  // panel switched on without its arguments; a close notice left unbound
  // leaves it switched off untold.
  struct Hooks {
    FK_HOOKS_OF("UIRoot::Hooks", Quillon::Core::Area::kShell);
    // -- scene panels: the set-up of the panel just switched on --
    FK_HOOK(showCareerTierPanel, void(UIScenePanel& panel, int32_t stageId));
    FK_HOOK(showBallsPanel, void(UIScenePanel& panel, int32_t showBallId));
    FK_HOOK(showSkillsPanel, void(UIScenePanel& panel, int32_t skill));
    FK_HOOK(showOddsInfoPanel, void(UIScenePanel& panel, int32_t section));
    FK_HOOK(showFriendsInvitePanel, void(UIScenePanel& panel, const std::string& origin));
    // The promotion pack's confirmation; `onClose` hears whether the player bought.
    FK_HOOK(showPopupPromoConfirm, void(UIScenePanel& panel, const std::vector<protocol::user_info_update>& products, int32_t price, bool hardCurrency, const std::string& title, std::function<void(bool bought)> onClose));
    FK_HOOK(showDailyDealDescriptionPanel, void(UIScenePanel& panel, const std::string& dealId));
    FK_HOOK(showShopCurrencyDescriptionPanel, void(UIScenePanel& panel, const ProductData& product));
    FK_HOOK(showTargetAdsPanel, void(UIScenePanel& panel, bool isRevokingConsent));
    // The promotion bag panel reads its category when it shows.
    FK_HOOK(setPromoBagCategory, void(int32_t bagCategory));
    FK_HOOK(showUserInfoPanel, void(UIScenePanel& panel, const std::string& userId, bool hideNumbers, bool forceIsInSameClub, bool hidePerksInfo));
    // The badge's display data is built from its id and quantity (3 is the gold cup).
    FK_HOOK(showCupPresentation, void(UIScenePanel& panel, int32_t eventID, int32_t quantity));
    FK_HOOK(showInfoTimedBagPanel, void(UIScenePanel& panel, const std::string& bag, int32_t timeBagItem));
    // Hands the promotion panel its visual and back callback; the registry then tells it.
    FK_HOOK(setUpPromoPopupPanel, void(UIScenePanel& panel, engine::GameObject* promoVisualGo, std::function<void()> onBackButtonPress));
    // Fills the acquisition popup (before it is switched on); null when the
    // panel is not that popup.
    FK_HOOK(setUpAcquisitionFeedback, UIAcquisitionFeedbackPopup*(UIScenePanel& popup, const AcquisitionContent& content));
    // Gives the pack feedback its callback and products and tells it; null
    // when the panel is not the pack feedback.
    FK_HOOK(showAcquisitionPackFeedback, UIAcquisitionPackFeedback*(UIScenePanel& pack, const std::string& purchaseId, const std::vector<protocol::user_info_update>& products, std::function<void()> callBack, const std::string& title, const std::string& desc));
    // The extra callback of the acquisition popup or the pack feedback (empty clears it).
    FK_HOOK(setAcquisitionCallback, void(UIScenePanel& panel, std::function<void()> callback));

    // -- scene panels: their own close notices --
    FK_HOOK(closeUserInfoPanel, void(UIScenePanel& panel, bool forced));
    FK_HOOK(closeUserProfile, void(UIScenePanel& panel, bool forced));
    FK_HOOK(hideCupPresentation, void(UIScenePanel& panel, bool force));
    FK_HOOK(closeSpecialEventProgressPage, void(UIScenePanel& page));
    FK_HOOK(forceCloseSpecialEventEnterPopup, void(UIScenePanel& popup));
    FK_HOOK(closePopupPromoConfirm, void(UIScenePanel& popup));

    // -- dynamic elements, created by their type's name: their set-up --
    FK_HOOK(showCareerRefillPanel, void(UIDynamic::UIElement& panel, bool canShowVideoAdsOnClose));
    // The career map takes taps while no refill panel covers it.
    FK_HOOK(setCareerMapTappable, void(bool canTap));
    FK_HOOK(showFacebookInviteLoginPanel, void(UIDynamic::UIElement& panel, bool forFreeCoins));
    FK_HOOK(showEmotePreviewPanel, void(UIDynamic::UIElement& panel, const std::string& emoteToPreview, std::function<void()> callback, const std::string& continueTextId));
    FK_HOOK(showInfoSingleStatPanel, void(UIDynamic::UIElement& panel, int32_t currSkill));
    FK_HOOK(showContinuePlayPanel, void(UIDynamic::UIElement& panel, int32_t loseReason));
    FK_HOOK(showInfoSkillsPanel, void(UIDynamic::UIElement& panel, bool isTutorial));
    FK_HOOK(showUpgradeGamePanel, void(UIDynamic::UIElement& panel, bool skippable, const std::string& title, const std::string& descr, const std::string& bottomDescr, int32_t amount, bool isGold, int32_t productIdx));
    FK_HOOK(showLeaderboardInfoPanel, void(UIDynamic::UIElement& panel, int32_t leaderboardCategory));
    FK_HOOK(showLeaderboardLastResultsPanel, void(UIDynamic::UIElement& panel, int32_t cat, std::function<void()> onPopupShown, bool shownFromButton));
    FK_HOOK(showWhatsNewPopup, void(UIDynamic::UIElement& popup, const WhatsNew::WhatsNewConfigRulesData& rules));
    FK_HOOK(showCompetitionPrizePanel, void(UIDynamic::UIElement& panel, const std::vector<protocol::leaderboard_result>& results, std::function<void()> onClosedPopup));
    FK_HOOK(showShopBagsDescriptionPanel, void(UIDynamic::UIElement& panel, const ProductData& product, bool forDailyDeal));
    FK_HOOK(showShopBallsDescriptionPanel, void(UIDynamic::UIElement& panel, int32_t cardIdx));
    FK_HOOK(showShopBallsDescriptionPanelForNewDeal, void(UIDynamic::UIElement& panel, const std::string& dealId));
    // The free-cash popup reads where it was opened from when it shows.
    FK_HOOK(setFreeCashFromShop, void(bool fromShop));
    // The career's unlock popup with the lucky-shot texts.
    FK_HOOK(showLuckyShotPopup, void(UIDynamic::UIElement& popup, const std::string& title, const std::string& descr, const std::string& button, bool forUnlock));

    // -- pages, by their scene slot's object --
    FK_HOOK(resetRewardPageComingBackFromShop, void(engine::GameObject& page));
    FK_HOOK(destroyRewardPageParticles, void(engine::GameObject& page));
    FK_HOOK(forceCloseMatchMakingPage, void(engine::GameObject& page));
    FK_HOOK(setMainPageExiting, void(engine::GameObject& page, bool exiting));

    // -- the game's state --
    FK_HOOK(inPracticeGameplay, bool());
    // A match is being played to its end after a disconnection.
    FK_HOOK(playingToTheBitterEnd, bool());
    // The match is against the computer.
    FK_HOOK(botEnabled, bool());
    FK_HOOK(tutorialInState, bool(const std::string& state));
    FK_HOOK(tutorialInStep, bool(int32_t step));
    FK_HOOK(stepTutorial, void());
    FK_HOOK(tutorialGoToState, void(const std::string& state));
    FK_HOOK(tutorialStateDone, bool(const std::string& state));
    // The store is answering a purchase.
    FK_HOOK(purchaseInProgress, bool());
    // None while no event runs.
    FK_HOOK(activeEventViews, std::optional<EventViews>());
    // The end reward page of the running event's views, else of the visible
    // event's; empty when there is none.
    FK_HOOK(specialEventEndRewardPage, std::string());
    // Readies that page (null when the interface lacks it) to collect the
    // award the session state announced.
    FK_HOOK(readySpecialEventEndReward, void(engine::GameObject* page));
    // The game controller hears of the page the registry goes to.
    FK_HOOK(changingToPage, void(const std::string& page));
    // A delayed popup's wait is over: the controller's "opening" mark ends.
    FK_HOOK(freeSpinPopupDue, void());
    FK_HOOK(luckyShotPopupDue, void());
    // The lucky shot's unlock was told.
    FK_HOOK(luckyShotUnlockShown, void());
    // The social network's like button goes, with the rest of the screen.
    FK_HOOK(hideSocialLikeButton, void());
  };
  static Hooks& hooks();

  // ---- class-wide switches ----
  static float loadingRotZ();
  static void SetLoadingRotZ(float value);
  static bool AvoidChallenges();
  static void SetAvoidChallenges(bool value);

  // ---- input gate ----
  // One accepted input per game-clock value (so one per frame), any number
  // while the game clock is paused.
  static bool IsInputValid();
  // Off while any WaitGuard holds; handlers test it together with IsInputValid.
  static bool InputsEnabled();
  // The screen has a notch.
  static bool HasNotch();

  // ---- open panels ----
  // In the order they were enabled.
  static void OnPanelActivation(UIPanel* panel);
  static void OnPanelDeactivation(UIPanel* panel);
  static void UpdateMaxParticlesOrderInLayerAllowed();
  static bool IsPanelActive();
  static std::vector<UIPanel*> GetActivePanelList();
  // The listed panel with the greatest sibling index (the first listed on a
  // tie); never one at index 0.
  static UIPanel* GetFrontPanel(bool onlyPanelWithInputs);
  static bool IsPanelInForeground(const UIPanel* panel);
  // -1 while no panel is open.
  static int32_t MaxParticlesOrderInLayerAllowed();
  // The page manager's front popup is the shop.
  static bool IsInShopPage();
  // Refreshed each frame; -1 when there is none.
  static int32_t SiblingIndexPopup();
  static int32_t SiblingIndexPanel();

  // ---- cameras and overlays ----
  static void AssertUICameraActive();
  static void ActivateAlphaBG(bool active);
  static void PlayFlashEffect();
  static void ActivateParticleCamera();
  static void DeActivateParticleCamera();
  static void PauseParticleCamera();
  static void UnpauseParticleCamera();
  static bool IsParticleCameraActive();

  // ---- scene panels ----
  static void ShowCareerTierPanel(int32_t stageId);
  static void RemoveCareerTierPanel();
  static void ShowBallsPanel(int32_t showBallId);
  static void RemoveBallsPanel();
  static void ShowSkillsPanel(int32_t skill);
  static void RemoveSkillsPanel();
  static void ShowWheelPanel();
  static void RemoveWheelPanel();
  static void ShowOddsInfoPanel(int32_t section);
  static void RemoveOddsInfoPanel();
  static void ShowPlayWithFriendsPanel();
  static void RemovePlayWithFriendsPanel();
  static void ShowFriendsInvitePanel(const std::string& origin);
  static void RemoveFriendsInvitePanel();
  // The pack's records, its price in cash or coins; `onClose` hears whether the player bought.
  static void ShowPopupPromoConfirm(const std::vector<protocol::user_info_update>& products, int32_t price,
                                    bool hardCurrency, const std::string& title, std::function<void(bool bought)> onClose);
  static void HidePopupPromoConfirm();
  static void ShowDailyDealDescriptionPanel(const std::string& dealId);
  static void RemoveDailyDealDescriptionPanel();
  static void ShowShopCurrencyDescriptionPanel(const ProductData& product);
  static void RemoveShopCurrencyDescriptionPanel();
  static void ShowTargetAdsPanel(bool isRevokingConsent);
  static void RemoveTargetAdsPanel();
  static void ShowConsentIDFAPopup();
  static void RemoveConsentIDFAPopup();
  static void ShowPromoBagProposePanel(int32_t bagCategory);
  static void RemovePromoBagProposePanel();
  static void ShowWaitConnectionPanel(UIWaitConnectionPanel::ConnectionSituation connectionSituation,
                                      bool comingFromLogin, bool shouldGoToOptionsPageWhenClosing);
  static void RemoveWaitConnectionPanel();
  static bool WaitConnectionPanelIsEnabled();
  static void ShowUserInfoPanelForUserId(const std::string& userId, bool hideNumbers, bool forceIsInSameClub);
  static void ShowUserInfoPanelForOpponent(bool hideNumbers, bool hidePerksInfo);
  static void RemoveUserInfoPanel(bool forced);
  static void ShowUserProfile();
  static void RemoveUserProfile(bool forced);
  static void ShowCupPresentation(int32_t eventID, int32_t quantity);
  static void RemoveCupPresentation(bool force);
  static void ShowInfoTimedBagPanel(const std::string& bag, int32_t timeBagItem);
  static void RemoveInfoTimedBagPanel();
  // The timed bags tutorial's steps at the panel's showing and removal.
  static void StepTimedBagsTutorialOnPanelShown();
  static void StepTimedBagsTutorialOnPanelRemoved();
  static void ShowPromoPopupPanel(engine::GameObject* promoVisualGo, std::function<void()> onBackButtonPress);
  static void RemovePromoPopupPanel();
  static bool IsPromoPopupPanelVisible();
  static void ShowBecomeVipPanel();
  static void RemoveBecomeVipPanel();
  // The information on what the new version brings; it closes itself.
  static void ShowUpgradeInfoPanel();
  static void ShowFakeLoginPanel();
  static void RemoveFakeLoginPanel();
  // Not during practice or while a match is being played to its end.
  static void ShowWaitingMiniPanel(const std::string& msg, int32_t priority);
  static void RemoveWaitingMiniPanel();
  static void RemoveWaitingMiniPanel(const std::string& msg);
  static bool IsWaitingMiniPanelActive();
  static std::vector<std::string> WaitingMiniPanelTexts();
  // Leaves a running match, takes the connection offline (except for
  // NETWORK_NOT_REACHABLE) and shows the panel of that kind.
  static void ShowNetworkError(UINetworkError::NetworkErrorTypes type);
  static void RemoveNetworkErrorPanel();
  // NONE while the panel is hidden.
  static UINetworkError::NetworkErrorTypes ShownNetworkError();
  static bool IsNetworkErrorShown();
  static void RemoveSpecialEventProgressPage();
  // Up for a wait of `reason`: the inputs are held off, for `deadlineSeconds` at most.
  static void ShowInputBlockingPanel(const std::string& reason, double deadlineSeconds);
  static void RemoveInputBlockingPanel();
  static bool InputBlockingPanelIsActive();
  static void HideCheatPanel();
  // Feedback objects: their own texts and timings come with their panels.
  static void RemoveAcquisitionFeedback();
  // Activates the pack feedback with `callBack` as its extra callback and shows the products.
  static UIAcquisitionPackFeedback* ShowAcquisitionPackFeedback(const std::string& purchaseId,
                                                                const std::vector<protocol::user_info_update>& products,
                                                                std::function<void()> callBack, const std::string& title,
                                                                const std::string& desc);
  // When it is up: told, then deactivated.
  static void RemoveAcquisitionPackFeedback();
  static void RemoveFeedbackNegativeMessage();
  // Stores the text, activates the message and shows it.
  static void ShowFeedbackNegativeMessage(const std::string& msg);

  // ---- shared feedback ----
  struct FeedbackHooks {
    // The player signed in through the social network and is logged in to it.
    std::function<bool()> canShareOnFacebook;
    // Posts to the player's feed; `done` runs when the post reports back.
    std::function<void(const std::string& message, std::function<void()> done)> postToFeed;
    // The free-coins claim, without its own popup.
    std::function<void()> sendFreeCoinsRequest;
    // Whether a free-coins claim waits for the popup's continue; taking it clears it.
    std::function<bool()> takePendingFreeCoinsClaim;
    // The player continued from the acquisition popup: balance updates held
    // back while its prize waited may follow.
    std::function<void()> acquisitionClosed;
  };
  static FeedbackHooks& feedbackHooks();

  // Fill the acquisition popup, show it, and answer it (null without one).
  static UIAcquisitionFeedbackPopup* ShowAcquisitionFeedback(const std::string& title, const std::string& descr,
                                                             int32_t productIdx, bool isBag);
  static UIAcquisitionFeedbackPopup* ShowAcquisitionFeedback(const std::string& title, const std::string& descr,
                                                             int32_t productIdx, std::shared_ptr<engine::Sprite> itemSprite,
                                                             const std::string& customAmountDesc, bool isBag);
  static UIAcquisitionFeedbackPopup* ShowAcquisitionFeedback(const std::string& title, const std::string& descr,
                                                             int32_t amount, bool isGold, int32_t productIdx,
                                                             bool updateWallet, bool forLuckyShot);
  static void AddAcquisitionExtraCallback();
  static void AddAcquisitionCustomCallback(std::function<void()> callback);
  // The acquisition popup's continue after AddAcquisitionExtraCallback: the
  // pending social share, then a pending free-coins claim.
  static void OnFacebookAcquisitionExtraCallback();
  static void ShowRewardedLinksFeedback_Prize(int32_t rewardAmount, bool isCash);
  enum class UILogImportance : int32_t { Debug = 0, Warn = 1, Error = 2 };
  // The dynamic feedback message with the localized text of its key.
  static void ShowRewardedLinksFeedBack_AlreadyCollected();
  static void ShowRewardedLinksFeedBack_Expired();
  // Kept for callers; shows nothing.
  static void ShowDebugToast(const std::string& /*text*/, UILogImportance /*importance*/) {}
  // Remembers a post for the social network, sent when the acquisition popup continues.
  static void PrepareShareForFacebookAcquisition(bool isMessageToShare, const std::string& message,
                                                 const std::string& context);
  // After `delay` seconds of game time the wheel panel shows; input is switched
  // on again 0.15 s later whatever it was.
  static void ShowFreeSpinPopupDelayed(float delay);
  // The career's unlock popup with the lucky-shot texts: the unlock itself
  // (with sound) or the invitation to play one. Skipped when it cannot show.
  static void ShowLuckyShotPopup(bool forUnlock);
  // As the free spin: after `delay` seconds of game time, then input on 0.15 s later.
  static void ShowLuckyShotPopupDelayed(bool forUnlock, float delay);
  // Goes to the end reward page of the active event's views, else of the
  // visible event's, prepared to offer the award the session state announced.
  static void OnSpecialEventEndReward();
  // Raised only when someone listens.
  static void SendPlayerScoreChangedEvent(const Rerora::Targets::TargetHit& hitTarget);
  static void SendGoalsChangedEvent(bool isPlayer);
  static void SendOpponentScoreChangedEvent(Rerora::Targets::TargetBase* target, Rerora::Targets::TargetPart part);

  engine::Event<const Rerora::Targets::TargetHit&> PlayerScoreChanged;
  engine::Event<bool> GoalsChanged;
  engine::Event<Rerora::Targets::TargetBase*, Rerora::Targets::TargetPart> OpponentScoreChanged;
  bool hasToShareOnFacebookAcquisition = false;
  std::string messageToShare;

  // ---- toasts (forwarded to the toast item) ----
  static void ShowToast(const std::string& id, const std::string& text);
  static void ShowToast(const std::string& id, engine::Color color, const std::string& text);
  static void ShowToast(const std::string& id, engine::Color color, engine::Color outlineColor, const std::string& text);

  // ---- dynamic panels ----
  static void ShowCareerRefillPanel(bool canShowVideoAdsOnclose);
  static void RemoveCareerRefillPanel();
  static bool CanAccessCareerRefillPanel();
  static void ShowFacebookInviteLoginPanel(bool forFreeCoins);
  static void ShowPiggyBankInfoPanel();
  static void ShowEmotePreviewPanel(const std::string& emoteToPreview, const std::string& placement,
                                    std::function<void()> callback);
  static void ShowEmotePreviewPanel(const std::string& emoteToPreview, const std::string& placement,
                                    std::function<void()> callback, const std::string& continueTextId);
  static void RemoveEmotePreviewPanel();
  static void ShowInfoSingleStatPanel(int32_t currSkill);
  static void ShowContinuePlayPanel(int32_t loseReason);
  static void RemoveContinuePlayPanel();
  static void ShowInfoBallsPanel();
  static void ShowInfoSkillsPanel(bool isTutorial);
  static void ShowUpgradeGamePanel(bool skippable, const std::string& title, const std::string& descr,
                                   const std::string& bottom_descr, int32_t amount, bool isGold, int32_t productIdx);
  static void ShowLanguagePanel();
  static void RemoveLanguagePanel();
  static bool IsLanguagePanelOpen();
  static void ShowLeaderboardInfoLeaguePanel();
  static void RemoveLeaderboardInfoLeaguePanel();
  static void ShowLeaderboardInfoPanel(int32_t leaderboardCategory);
  static void RemoveLeaderboardInfoPanel();
  static void ShowLeaderboardLastResultsPanel(int32_t cat, std::function<void()> onPopupShown, bool shownFromButton);
  static void RemoveLeaderboardLastResultsPanel();
  static void ShowWhatsNewPopup(const WhatsNew::WhatsNewConfigRulesData& rules);
  static void ShowCompetitionPrizePanel(const std::vector<protocol::leaderboard_result>& results,
                                        std::function<void()> onClosedPopup);
  static void RemoveCompetitionPrizePanel();
  static void ShowShopBagsDescriptionPanel(const ProductData& product, bool forDailyDeal);
  static void RemoveShopBagsDescriptionPanel();
  static void ShowShopBallsDescriptionPanel(int32_t cardIdx);
  static void ShowShopBallsDescriptionPanelForNewDeal(const std::string& dealId);
  static void RemoveShopBallsDescriptionPanel();
  static void ShowFreeCashPopup(bool fromShop);
  static void RemoveFreeCashPopup();
  static void ShowTargetAdsNegativeFeedbackPanel();
  static void RemoveTargetAdsNegativeFeedbackPanel();
  static void ShowPrivacyPolicyPanel();
  static void RemovePrivacyPolicyPanel();
  static void ShowMainMorePopup();

  // ---- pages ----
  static void ShowLeaderboard();
  static void ShowLeaderboard2();
  static void ResetRewardPageComingBackFromShop();
  static void ForceRewardPageClosing();
  static void ForceMatchMakingPageClosing();

  // Kept for screens that still call them; they do nothing.
  static void HideLeaderboard() {}
  static void RemoveMinigamesPanel() {}
  static void ShowGiftingPanel() {}
  static void RemoveGiftingPanel() {}
  static void InstantiateDevelopmentInterface() {}

  // ---- time strings ----
  // Localized "1h 05m " / "05m 09s" forms of a remaining time; negative counts as 0.
  static std::string SecondsToTimeString(float time);
  // The short capital forms ("5SEC", "2M 5SEC", "1H", "1H 5MIN"), not localized.
  static std::string SecondsToTimeStringCapital(float time);

  // ---- sweeps ----
  // A forced removal: each panel up runs its own way out (see ForceRemove).
  static void RemoveAllPanels();
  static void RemoveAllPanelsForChallenge();
  // The forced removal, for panels the caller has already given their notice;
  // without `tell` (nothing shown yet) the panels are only switched off.
  static void RemoveAllPanelsAfter(const std::vector<engine::Ref<engine::GameObject>>& told, bool tell = true);
  // Hides every panel that needs the server, and every dynamic element at once.
  static void RemovePanelsOfflineMode();
  // `forced` also takes the wheel and the legacy popups away.
  static void RemovePanelsConnectionLost(bool forced);
  static void RemoveAllForSpecialEvents();

  // ---- scene references (each may be empty) ----
  engine::Ref<engine::Camera> UICamera;
  engine::Ref<engine::GameObject> AlphaBG;
  engine::Ref<engine::Camera> UI3DCamera;
  engine::Ref<engine::Camera> particleCamera;

  engine::Ref<engine::GameObject> DebugPage, IngamePage, TutorialPage, MatchMakingPage, CustomizePage,
      LeaderboardPage, EmotesPage, MainPage, HubPage, TiersPage, ChallengeTiersPage, PlayWithFriendsPage, OpenBagMenu,
      SpecialEventCupReward, WaitingPanel, RewardPage, Career3DPage, ShopScrollerPage;

  // Feature panels held by the panel itself: the profile, the cup
  // presentation, the targeted-adverts and advertising-identifier consents,
  // the VIP offer, the upgrade information, the event entry and the
  // promotion confirmation.
  engine::Ref<UIScenePanel> UserProfilePanel;
  engine::Ref<UIScenePanel> CupPresentationPanel;
  engine::Ref<engine::GameObject> WaitingDownloadPopup;
  engine::Ref<UIScenePanel> targetAdsPanel;
  engine::Ref<UIScenePanel> consentIdfaPanel;
  engine::Ref<engine::GameObject> toastItem;
  engine::Ref<engine::GameObject> AdBreakPanel;
  engine::Ref<UIScenePanel> BecomeVipPanel;
  engine::Ref<UIScenePanel> upgradeInfoPanel;
  engine::Ref<engine::GameObject> PromoPopupPanel;
  engine::Ref<UIScenePanel> specialEventEnterPopup;
  engine::Ref<UIScenePanel> popupPromoConfirm;
  // The login look-alike, which lives with the login flow above the interface.
  engine::Ref<UIScenePanel> FakeLoginPanel;

  engine::Ref<engine::GameObject> waitingMiniPanelGo, feedbackNegativeMessageGo, acquisitionFeedbackGo,
      acquisitionPackFeedbackGo, waitConnectionPanelGo, networkErrorGo, ballsPanel, promoBagProposePanel, wheelPanel,
      oddsInfoPanel, playWithFriendsPanel, friendsInvitePanel, specialEventProgresspage, cheatPanel, giftingPanel,
      skillsPanel, infoTimedBagPanel, shopCurrencyDescriptionPanel, dailyDealsDescriptionPanel, careerTierPanel,
      userDataPanel, inputBlockingPanel, FlashEffectObj, RttItem, FPSItem;

  engine::Ref<UIPopup> PausePopupInstance;
  engine::Ref<UIPopup> QuitConfirmPopupInstance;

  // The career lives refill panel last shown, or none.
  engine::Ref<UIDynamic::UIDynamicPanel> careerRefillPanel;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;
};
