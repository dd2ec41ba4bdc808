/*
 * Fills the interface root's and the connection wait panel's hook tables with closures that reach
 * the features' panels, pages, managers and static flags. BindInterfaceRoot is the entry: it hands
 * the one shared hook table to four binders and then sets the wait panel's static hooks. Showing
 * hooks receive an already created panel, element or page object, check that it is the feature's
 * type, and pass their arguments on. State hooks look their manager up when called, so binding
 * needs no manager to exist yet, and they fall back to a neutral answer when it is absent.
 */
#include "app/InterfaceRootBindings.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/UIFreeCashPopup.h"
#include "ads/consent/UITargetAdsPanel.h"
#include "career/UICareer3DPage.h"
#include "career/UICareerUnlockedPopup.h"
#include "career/panels/UICareerRefillPanel.h"
#include "career/panels/UICareerTierPanel.h"
#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "controller/TutorialManager.h"
#include "customization/catalogue/CustomizationDownloadsManager.h"
#include "customization/emotes/UIEmotePreviewPanel.h"
#include "customization/panels/UIBallsPanel.h"
#include "customization/panels/UIInfoSingleStatPanel.h"
#include "customization/panels/UIInfoSkills.h"
#include "customization/panels/UISkillsPanel.h"
#include "economy/ZeviveDoVari.h"
#include "economy/panels/UIDailyDealDescriptionPanel.h"
#include "economy/panels/UIShopBagsDescriptionPanel.h"
#include "economy/panels/UIShopBallsDescriptionPanel.h"
#include "economy/panels/UIShopCurrencyDescriptionPanel.h"
#include "events/CustomViewManager.h"
#include "events/SpecialEventsManager.h"
#include "events/UIWCEndRewardPage.h"
#include "events/panels/UISpecialEventCupPresentationPanel.h"
#include "events/panels/UISpecialEventEnterPopup.h"
#include "events/panels/UISpecialEventProgressPage.h"
#include "lobby/UIMainPage.h"
#include "lobby/UIUpgradeGamePanel.h"
#include "lobby/WhatsNewPopup.h"
#include "match/control/GameplayManager.h"
#include "match_ui/UIMatchMakingPage.h"
#include "match_ui/continue/UIContinuePlayPanel.h"
#include "match_ui/tutorial/ShootingRaceTutorial.h"
#include "minigames/LuckyShotManager.h"
#include "minigames/challenges/BoxTakedownChallengeManager.h"
#include "minigames/trickshots/TrickshotsManager.h"
#include "promotions/panels/UIPopupPromoConfirm.h"
#include "promotions/panels/UIPromoBagPropose.h"
#include "promotions/panels/UIPromoPopupNoScrollerPanel.h"
#include "ranks/UICompetitionPrizePanel.h"
#include "ranks/UILeaderboardInfoPanel.h"
#include "ranks/UILeaderboardLastResults.h"
#include "match_ui/UIRewardPage.h"
#include "rewards/panels/UIAcquisitionFeedbackPopup.h"
#include "rewards/panels/UIAcquisitionPackFeedback.h"
#include "rewards/panels/UIInfoTimedBagsPanel.h"
#include "rewards/panels/UIOddsInfoPanel.h"
#include "social/ReroraFacebook.h"
#include "social/panels/UIFacebookInviteLoginPanel.h"
#include "social/panels/UIFriendsInvitePanel.h"
#include "social/panels/UIUserDataPanel.h"
#include "social/panels/UIUserProfilePanel.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIWaitConnectionPanel.h"
#include "ui/shell/UIElement.h"

namespace freekick::app {

namespace {

// A hook that acts on the registry's panel (or element, or page object) when
// it is of the feature's type T, and leaves anything else alone.
template <class T, class Base, class F>
auto On(F act) {
  // The closure keeps its own copy of act and is not mutable, so act is called as const: a lambda
  // declared mutable would not compile here. Arguments are forwarded, so a callback the caller
  // gives up reaches act as a move.
  return [act](Base& base, auto&&... args) {
    // A failed cast on a pointer yields null, so a panel of another type ends the call quietly,
    // with no error and no result. Hooks that must return something therefore cannot be built from
    // On and do the cast themselves.
    if (auto* panel = dynamic_cast<T*>(&base)) act(*panel, std::forward<decltype(args)>(args)...);
  };
}

// T has to be named at each use, since it cannot be deduced from act; F is deduced. For example,
// OnPanel<UIBallsPanel> turns a lambda taking (UIBallsPanel&, int32_t) into a closure callable
// with (UIScenePanel&, int32_t).
template <class T, class F>
auto OnPanel(F act) {
  return On<T, UIScenePanel>(std::move(act));
}

// Same adaptation for the dynamic manager's elements, whose base class differs from that of the
// scene panels. Picking the wrong one of the two for a hook gives a closure with the wrong first
// parameter.
template <class T, class F>
auto OnElement(F act) {
  return On<T, UIDynamic::UIElement>(std::move(act));
}

// Pages are held by their object: the page is its component.
template <class T, class F>
auto OnPage(F act) {
  // A cast would not do here, because a GameObject is not itself the page. A page object that
  // lacks the component T is passed over, just as a panel of the wrong type is.
  return [act](engine::GameObject& page, auto&&... args) {
    if (auto* component = page.GetComponent<T>()) act(*component, std::forward<decltype(args)>(args)...);
  };
}

// Show hooks come first, close hooks last. Most hand the panel its data through OnShow; the panel
// comes from the caller, and nothing here creates or owns one.
void BindScenePanels(UIRoot::Hooks& h) {
  h.showCareerTierPanel = OnPanel<UICareerTierPanel>([](UICareerTierPanel& p, int32_t stage) { p.OnShow(stage); });
  h.showBallsPanel = OnPanel<UIBallsPanel>([](UIBallsPanel& p, int32_t ball) { p.OnShow(ball); });
  h.showSkillsPanel = OnPanel<UISkillsPanel>([](UISkillsPanel& p, int32_t skill) { p.OnShow(skill); });
  h.showOddsInfoPanel = OnPanel<UIOddsInfoPanel>([](UIOddsInfoPanel& p, int32_t section) { p.OnShow(section); });
  h.showFriendsInvitePanel =
      OnPanel<UIFriendsInvitePanel>([](UIFriendsInvitePanel& p, const std::string& origin) { p.OnShow(origin); });
  // The product list and title are borrowed for the length of the call, while onClose is taken by
  // value and moved on, so the panel receives the callback without another copy.
  h.showPopupPromoConfirm = OnPanel<UIPopupPromoConfirm>(
      [](UIPopupPromoConfirm& p, const std::vector<protocol::user_info_update>& products, int32_t price, bool hard,
         const std::string& title, std::function<void(bool)> onClose) {
        p.OnShow(products, price, hard, title, std::move(onClose));
      });
  h.showDailyDealDescriptionPanel = OnPanel<UIDailyDealDescriptionPanel>(
      [](UIDailyDealDescriptionPanel& p, const std::string& deal) { p.OnShow(deal); });
  h.showShopCurrencyDescriptionPanel = OnPanel<UIShopCurrencyDescriptionPanel>(
      [](UIShopCurrencyDescriptionPanel& p, const ProductData& product) { p.OnShow(product); });
  h.showTargetAdsPanel = OnPanel<UITargetAdsPanel>([](UITargetAdsPanel& p, bool revoking) { p.OnShow(revoking); });
  // Sets a static of the panel's class, so it takes no panel and can be called before one exists.
  // The value stays until the next write here or elsewhere.
  h.setPromoBagCategory = [](int32_t category) { UIPromoBagPropose::bagCategory = category; };
  h.showUserInfoPanel = OnPanel<UIUserDataPanel>(
      [](UIUserDataPanel& p, const std::string& user, bool hideNumbers, bool sameClub, bool hidePerks) {
        p.OnShow(user, hideNumbers, sameClub, hidePerks);
      });
  h.showCupPresentation = OnPanel<UISpecialEventCupPresentationPanel>(
      [](UISpecialEventCupPresentationPanel& p, int32_t event, int32_t quantity) { p.OnShow(event, quantity); });
  h.showInfoTimedBagPanel = OnPanel<UIInfoTimedBagsPanel>(
      [](UIInfoTimedBagsPanel& p, const std::string& bag, int32_t slot) { p.OnShow(bag, slot); });
  // The close callback is handed over before the visual, so it is already in place for anything
  // that handing over the visual sets off.
  h.setUpPromoPopupPanel = OnPanel<UIPromoPopupNoScrollerPanel>(
      [](UIPromoPopupNoScrollerPanel& p, engine::GameObject* visual, std::function<void()> onBack) {
        p.SetCloseCallback(std::move(onBack));
        p.SetVisualComponentObject(visual);
      });
  // Written out by hand because it returns the popup it set up. Null tells the caller that the
  // panel was of another type and that nothing was changed on it.
  h.setUpAcquisitionFeedback = [](UIScenePanel& panel,
                                  const UIRoot::AcquisitionContent& content) -> UIAcquisitionFeedbackPopup* {
    auto* popup = dynamic_cast<UIAcquisitionFeedbackPopup*>(&panel);
    if (popup == nullptr) return nullptr;
    // The content's optional amount picks the Setup overload. With an amount, the gold, wallet and
    // lucky-shot flags are passed and isBag is not looked at; without one, isBag is passed and
    // those three do not exist.
    if (content.amount) {
      const UIRoot::AcquisitionContent::Amount& a = *content.amount;
      popup->Setup(content.title, content.descr, a.amount, a.isGold, content.productIdx, a.updateWallet, a.forLuckyShot);
    } else {
      popup->Setup(content.title, content.descr, content.productIdx, content.isBag);
    }
    // Applied after whichever Setup ran, and skipped when the content carries no custom part, so
    // both forms of content can have it.
    if (content.custom) popup->SetCustomExtra(content.custom->amountDesc, content.custom->sprite);
    return popup;
  };
  // The pack counterpart of the hook above, with the same contract: the typed panel on success,
  // null on a mismatch. On a mismatch callBack is dropped without being called.
  h.showAcquisitionPackFeedback = [](UIScenePanel& panel, const std::string& purchaseId,
                                     const std::vector<protocol::user_info_update>& products,
                                     std::function<void()> callBack, const std::string& title,
                                     const std::string& desc) -> UIAcquisitionPackFeedback* {
    auto* pack = dynamic_cast<UIAcquisitionPackFeedback*>(&panel);
    if (pack == nullptr) return nullptr;
    // Set before OnShow, so the callback is already there for whatever showing the pack sets off.
    pack->SetExtraCallback(std::move(callBack));
    pack->OnShow(purchaseId, products, nullptr, title, desc);
    return pack;
  };
  // Two unrelated panel types can take this callback, one through a public field and the other
  // through a setter. The else-if means it is moved at most once; for a panel of neither type it
  // is discarded uncalled.
  h.setAcquisitionCallback = [](UIScenePanel& panel, std::function<void()> callback) {
    if (auto* popup = dynamic_cast<UIAcquisitionFeedbackPopup*>(&panel)) {
      popup->extracallback = std::move(callback);
    } else if (auto* pack = dynamic_cast<UIAcquisitionPackFeedback*>(&panel)) {
      pack->SetExtraCallback(std::move(callback));
    }
  };

  // The close hooks go through each panel's own closing method, so the panel runs its own closing
  // steps. The forced flag is passed on unchanged where the method takes one.
  h.closeUserInfoPanel = OnPanel<UIUserDataPanel>([](UIUserDataPanel& p, bool forced) { p.Signal_OnClose(forced); });
  h.closeUserProfile = OnPanel<UIUserProfilePanel>([](UIUserProfilePanel& p, bool forced) { p.Signal_OnBack(forced); });
  h.hideCupPresentation = OnPanel<UISpecialEventCupPresentationPanel>(
      [](UISpecialEventCupPresentationPanel& p, bool force) { p.OnHide(force); });
  h.closeSpecialEventProgressPage =
      OnPanel<UISpecialEventProgressPage>([](UISpecialEventProgressPage& p) { p.Signal_OnHide(); });
  h.forceCloseSpecialEventEnterPopup =
      OnPanel<UISpecialEventEnterPopup>([](UISpecialEventEnterPopup& p) { p.ForceClosing(); });
  h.closePopupPromoConfirm = OnPanel<UIPopupPromoConfirm>([](UIPopupPromoConfirm& p) { p.ForceClose(); });
}

// These hooks act on elements rather than scene panels. Three of them differ: the refill panel
// just has a field set, and the map and free-cash hooks write class statics and need no element at
// all.
void BindDynamicElements(UIRoot::Hooks& h) {
  h.showCareerRefillPanel =
      OnElement<UICareerRefillPanel>([](UICareerRefillPanel& p, bool videoAds) { p.CanShowVideoAds = videoAds; });
  // Held in a static, so the setting applies to whichever career page reads it, including one
  // created later.
  h.setCareerMapTappable = [](bool canTap) { UICareer3DPage::canTap = canTap; };
  h.showFacebookInviteLoginPanel =
      OnElement<UIFacebookInviteLoginPanel>([](UIFacebookInviteLoginPanel& p, bool freeCoins) { p.Setup(freeCoins); });
  h.showEmotePreviewPanel = OnElement<UIEmotePreviewPanel>(
      [](UIEmotePreviewPanel& p, const std::string& emote, std::function<void()> callback, const std::string& text) {
        p.Setup(emote, std::move(callback), text);
      });
  h.showInfoSingleStatPanel =
      OnElement<UIInfoSingleStatPanel>([](UIInfoSingleStatPanel& p, int32_t skill) { p.Setup(skill); });
  h.showContinuePlayPanel =
      OnElement<UIContinuePlayPanel>([](UIContinuePlayPanel& p, int32_t reason) { p.SetupLoseReason(reason); });
  h.showInfoSkillsPanel = OnElement<UIInfoSkills>([](UIInfoSkills& p, bool tutorial) { p.Setup(tutorial); });
  h.showUpgradeGamePanel = OnElement<UIUpgradeGamePanel>(
      [](UIUpgradeGamePanel& p, bool skippable, const std::string& title, const std::string& descr,
         const std::string& bottom, int32_t amount, bool isGold, int32_t productIdx) {
        p.Setup(skippable, title, descr, bottom, amount, isGold, productIdx);
      });
  h.showLeaderboardInfoPanel =
      OnElement<UILeaderboardInfoPanel>([](UILeaderboardInfoPanel& p, int32_t category) { p.Setup(category); });
  h.showLeaderboardLastResultsPanel = OnElement<UILeaderboardLastResults>(
      [](UILeaderboardLastResults& p, int32_t category, std::function<void()> shown, bool fromButton) {
        p.Setup(category, std::move(shown), fromButton);
      });
  h.showWhatsNewPopup = OnElement<WhatsNewPopup>(
      [](WhatsNewPopup& p, const WhatsNew::WhatsNewConfigRulesData& rules) { p.Setup(rules); });
  h.showCompetitionPrizePanel = OnElement<UICompetitionPrizePanel>(
      [](UICompetitionPrizePanel& p, const std::vector<protocol::leaderboard_result>& results,
         std::function<void()> onClosed) {
        p.Setup(results, std::move(onClosed));
      });
  h.showShopBagsDescriptionPanel = OnElement<UIShopBagsDescriptionPanel>(
      [](UIShopBagsDescriptionPanel& p, const ProductData& product, bool dailyDeal) { p.Setup(product, dailyDeal); });
  h.showShopBallsDescriptionPanel =
      OnElement<UIShopBallsDescriptionPanel>([](UIShopBallsDescriptionPanel& p, int32_t card) { p.Setup(card); });
  // Shares its panel type with the hook above but enters by another method: that one is keyed by a
  // card number, this one by a deal's string.
  h.showShopBallsDescriptionPanelForNewDeal = OnElement<UIShopBallsDescriptionPanel>(
      [](UIShopBallsDescriptionPanel& p, const std::string& deal) { p.OnShowForNewDeal(deal); });
  h.setFreeCashFromShop = [](bool fromShop) { UIFreeCashPopup::FromShop = fromShop; };
  // The career-unlocked popup doubles as the lucky-shot popup, entered through its own method, so
  // a change to that popup's type must keep both uses in mind.
  h.showLuckyShotPopup = OnElement<UICareerUnlockedPopup>(
      [](UICareerUnlockedPopup& p, const std::string& title, const std::string& descr, const std::string& button,
         bool forUnlock) { p.OnShowForLS(title, descr, button, forUnlock); });
}

// Every hook here takes the page's GameObject and finds the component on each call; no page
// pointer is kept, so a destroyed page leaves nothing dangling in the closures.
void BindPages(UIRoot::Hooks& h) {
  h.resetRewardPageComingBackFromShop = OnPage<UIRewardPage>([](UIRewardPage& p) { p.ResetComingBackFromShop(); });
  h.destroyRewardPageParticles = OnPage<UIRewardPage>([](UIRewardPage& p) { p.DestroyEventParticles(); });
  h.forceCloseMatchMakingPage = OnPage<UIMatchMakingPage>([](UIMatchMakingPage& p) { p.ForceClose(); });
  h.setMainPageExiting = OnPage<UIMainPage>([](UIMainPage& p, bool exiting) { p.exiting = exiting; });
}

void BindGameState(UIRoot::Hooks& h) {
  // The instance is looked up at each call and never captured. With no game manager the answer is
  // false, the same as when no practice is being played.
  h.inPracticeGameplay = [] {
    const GameManager* game = GameManager::Instance();
    return game != nullptr && game->IsInPracticeGameplay();
  };
  h.playingToTheBitterEnd = [] {
    const Rerora::GameplayManager* gameplay = Rerora::GameplayManager::Get();
    return gameplay != nullptr && gameplay->ToTheBitterEndOngoing();
  };
  // Reads the static at call time, so later changes to it are seen; capturing its value while
  // binding would freeze it.
  h.botEnabled = [] { return GameManager::BotEnabled; };
  h.tutorialInState = [](const std::string& state) { return TutorialManager::IsInState(state); };
  h.tutorialInStep = [](int32_t step) { return TutorialManager::IsInStep(step); };
  h.stepTutorial = [] {
    // Without a tutorial manager the step is silently skipped, and the caller gets no sign of it.
    if (TutorialManager* tutorial = TutorialManager::Get()) tutorial->Step();
  };
  h.tutorialGoToState = [](const std::string& state) { TutorialManager::GoToState(state); };
  h.tutorialStateDone = [](const std::string& state) { return GameManager::Services().TutorialStateDone(state); };
  h.purchaseInProgress = [] {
    const ZeviveDoVari* store = ZeviveDoVari::Instance();
    return store != nullptr && store->PurchaseIsInProgress();
  };
  // No value means no active event. An active event whose tag has no custom views still gives a
  // value, holding two empty lists, so callers can tell the two cases apart.
  h.activeEventViews = []() -> std::optional<UIRoot::EventViews> {
    SpecialEventsManager* events = SpecialEventsManager::Instance();
    const std::shared_ptr<ActiveEventState> active = events != nullptr ? events->GetActiveEvent(false) : nullptr;
    if (active == nullptr) return std::nullopt;
    // The event data and its tag may each be missing. Either case becomes an empty tag, which is
    // still passed to both lookups.
    const std::string tag = active->thisEvent != nullptr ? active->thisEvent->customEventTag.value_or("") : "";
    return UIRoot::EventViews{CustomViewManager::GetAllPagesNames(tag).value_or(std::vector<std::string>{}),
                              CustomViewManager::GetAllPopupNames(tag).value_or(std::vector<std::string>{})};
  };
  // The active event takes precedence and the visible one is consulted only when none is active.
  // For example, with an active event that has no tag and a visible one that has, the tag stays
  // empty: the visible event's tag is not borrowed.
  h.specialEventEndRewardPage = [] {
    SpecialEventsManager* events = SpecialEventsManager::Instance();
    if (events == nullptr) return std::string{};
    std::string tag;
    if (const std::shared_ptr<ActiveEventState> active = events->GetActiveEvent(false)) {
      tag = active->thisEvent != nullptr ? active->thisEvent->customEventTag.value_or("") : "";
    } else if (events->HasVisibleEvent() && events->GetVisibleEvent()->thisEvent != nullptr) {
      tag = events->GetVisibleEvent()->thisEvent->customEventTag.value_or("");
    } else {
      // With neither an active event nor a usable visible one, the name lookup is skipped and the
      // result is empty, as it is without an events manager.
      return std::string{};
    }
    return CustomViewManager::GetSpecialEventEndRewardPageName(tag);
  };
  // The page's own fields are set only if it carries the component, and its event only if one is
  // visible. The three statics below are set in every case, even for a null page.
  h.readySpecialEventEndReward = [](engine::GameObject* page) {
    if (auto* endPage = page != nullptr ? page->GetComponent<UIWCEndRewardPage>() : nullptr) {
      endPage->ShowCollect = true;
      SpecialEventsManager* events = SpecialEventsManager::Instance();
      // HasVisibleEvent is asked first because the result of GetVisibleEvent is dereferenced
      // without a check of its own.
      if (events != nullptr && events->HasVisibleEvent()) endPage->visibleEvent = events->GetVisibleEvent()->thisEvent;
    }
    UIWCEndRewardPage::SendServerRequest = false;
    UIWCEndRewardPage::AwardReceived = true;
    UIWCEndRewardPage::AwardConsumed = false;
  };
  h.changingToPage = [](const std::string& page) {
    if (GameManager* game = GameManager::Instance()) game->OnChangingToPage(page, false);
  };
  // This hook and the next two lower a static flag of the game manager and do nothing else; no
  // popup is opened from here.
  h.freeSpinPopupDue = [] { GameManager::freeSpinPopupOpening = false; };
  h.luckyShotPopupDue = [] { GameManager::luckyShotPopupOpening = false; };
  h.luckyShotUnlockShown = [] { GameManager::CanShowLuckyShotAvailable = false; };
  h.hideSocialLikeButton = [] {
    if (ReroraFacebook* facebook = ReroraFacebook::Instance()) facebook->HideFBLikeButton();
  };
  // Belongs to the separate feedback hook table, not to h. Taking a claim also clears it: if the
  // flag is raised once and the hook called twice, the first call returns true and the second
  // false, so one claim is not acted on twice.
  UIRoot::feedbackHooks().takePendingFreeCoinsClaim = [] {
    const bool pending = GameManager::SendFreeCoinsRequest;
    GameManager::SendFreeCoinsRequest = false;
    return pending;
  };
}

// The connection's wait panel on its walk to the main page.
void BindWaitConnectionPanel() {
  // Returns a list, though it holds at most one entry: the customization manager's state, or
  // nothing when that manager does not exist. An empty list therefore means no manager, not that
  // its work is finished.
  UIWaitConnectionPanel::catalogueBundleStates = [] {
    std::vector<UIWaitConnectionPanel::BundleManagerState> states;
    const CustomizationDownloadsManager* manager = CustomizationDownloadsManager::Get();
    if (manager == nullptr) return states;
    using Quillon::RYAssetBundles::PriorityLayer;
    UIWaitConnectionPanel::BundleManagerState state;
    state.paused = manager->IsPaused();
    state.working = manager->IsWorking();
    state.ready = manager->IsReady();
    // True only when the manager's top layer is exactly High; any other layer gives false.
    state.highestLayerIsHigh = manager->GetMaxPriorityLayer() == PriorityLayer::High;
    for (const std::string& bundle : manager->GetBundlesByPriority(PriorityLayer::High)) {
      // Each pair is download progress first, load progress second. Both are read at this moment,
      // so the panel has to call the hook again to see them move.
      state.highBundles.emplace_back(manager->GetDownloadProgress(bundle), manager->GetLoadProgress(bundle));
    }
    states.push_back(std::move(state));
    return states;
  };
  UIWaitConnectionPanel::evaluateCachedCatalogueBundles = [] {
    if (CustomizationDownloadsManager* customization = CustomizationDownloadsManager::Get()) {
      customization->EvaluateCachedBundles();
    }
  };
  // A value is given only during the hard tutorial; at any other time the caller gets none rather
  // than a stale state and step.
  UIWaitConnectionPanel::hardTutorialPosition = []() -> std::optional<UIWaitConnectionPanel::TutorialPosition> {
    if (!TutorialManager::IsInHardTutorial()) return std::nullopt;
    return UIWaitConnectionPanel::TutorialPosition{TutorialManager::GetTutorialStateId(),
                                                   TutorialManager::GetTutorialStep()};
  };
  UIWaitConnectionPanel::stepTutorial = [] {
    if (TutorialManager* tutorial = TutorialManager::Get()) tutorial->Step();
  };
  UIWaitConnectionPanel::leaveFirstLesson = [] {
    if (TutorialManager* tutorial = TutorialManager::Get()) tutorial->OnConnectionLost(false);
  };
  // Copies both statics into one value, so the caller holds a snapshot that does not follow later
  // loading.
  UIWaitConnectionPanel::firstLessonLoading = [] {
    return UIWaitConnectionPanel::LessonLoading{ShootingRaceTutorial::loadingPerc, ShootingRaceTutorial::loading};
  };
  // The three checks are independent, so more than one minigame can be ended by a single call. The
  // first two are told to quit whenever their manager exists; the box challenge is ended only
  // while it is under way.
  UIWaitConnectionPanel::quitMiniGameChallenges = [] {
    if (LuckyShotManager* luckyShot = LuckyShotManager::Instance()) luckyShot->QuitLuckyShot(false, false);
    if (TrickshotsManager* trickshots = TrickshotsManager::Instance()) trickshots->QuitTrickshots(false, false);
    if (Rerora::BoxTakedownChallengeManager* box = Rerora::BoxTakedownChallengeManager::Instance();
        box != nullptr && box->ChallengeOngoing())
      box->EndChallenge();
  };
}

}  // namespace

// Adds nothing to the waiting list. The binders assign separate hooks, so their order is free, and
// a second call merely replaces each closure with an equal one. Hooks set elsewhere under the same
// names would be overwritten.
void BindInterfaceRoot(UnwiredList& /*waiting*/) {
  UIRoot::Hooks& h = UIRoot::hooks();
  BindScenePanels(h);
  BindDynamicElements(h);
  BindPages(h);
  BindGameState(h);
  BindWaitConnectionPanel();
}

}  // namespace freekick::app
