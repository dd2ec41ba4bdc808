/*
 * Drives the page shown after a match: it settles the match's coins, fills the panels and hands
 * the results to a behaviour tree, which runs the reward sequence step by step. Signal_OnShow does
 * the entry work and ends either in ResumeSequence, when justReturned is set, or in ResetSequence,
 * which prepares a new run. ResetSequence leaves the winnerDone key false, and the next Update
 * sees that and starts the tree. Page and tree share state through the blackboard, whose keys
 * mirror many member fields, so a change to such a field has to be written to its key as well.
 */
#include "match_ui/UIRewardPage.h"
#include "rewards/timedbags/UITimedBagItem.h"

#include <cmath>
#include <string>

#include "config/records/CareerStageData.h"
#include "config/records/TierData.h"
#include "config/ConfigurationManager.h"
#include "config/ReroraABTests.h"
#include "controller/GameManager.h"
#include "core/StringUtils.h"
#include "core/TimeManager.h"
#include "core/behaviourtree/BehaviourTree.h"
#include "core/behaviourtree/BlackBoard.h"
#include "core/state/AppStateManager.h"
#include "customization/BallsBonuses.h"
#include "downloads/RYAssetBundles/RYAssetBundlesControl.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UICurrencyBar.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "match/chat/ChatManager.h"
#include "match/chat/UIChatMenu.h"
#include "match/control/GameplayManager.h"
#include "presentation/CameraManager.h"
#include "controller/TutorialManager.h"
#include "net/ServerConnection.h"
#include "persistence/GrantApplier.h"
#include "persistence/PlayerData.h"
#include "platform/DateTime.h"
#include "config/records/BagData.h"
#include "rewards/TimedBagManager.h"
#include "rewards/page/UIRewardElements.h"
#include "social/PlayWithFriendsManager.h"
#include "services/rate/ReroraRateIt.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UI3DManager.h"
#include "ui/shell/UIBackgroundController.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "events/panels/UISpecialEventProgressPanel.h"
#include "persistence/LocalizedText.h"
#include "match_ui/pause/UIMatchSharedElements.h"
#include "ui/shell/UIFader.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/widgets/UIFloatingImageController.h"

// Does the least its callers rely on until its area lands.
ENGINE_REGISTER_TYPE(UIRewardPage, engine::Component);

namespace {

using Quillon::BehaviourTree::Value;

// Pause between two attempts at the tier logo. Update repeats SetupTierLogo at this pace until
// imagesReady is true, so a late image does not cost a call in each frame.
constexpr float kLogoRetrySeconds = 0.2f;

// A null reference is skipped without notice, so callers can pass layout objects that a given
// layout does not have.
void Show(const engine::Ref<engine::GameObject>& go, bool visible) {
  if (engine::GameObject* g = go.get()) g->SetActive(visible);
}

// Switches the whole game object that carries the component, children included, and not just the
// component.
template <class C>
void ShowOf(const engine::Ref<C>& c, bool visible) {
  if (C* component = c.get()) component->gameObject()->SetActive(visible);
}

void SetText(const engine::Ref<engine::ui::Text>& t, const std::string& value) {
  if (engine::ui::Text* text = t.get()) text->SetText(value);
}

bool FriendChallenge() { return PlayWithFriendsManager::Instance().ChallengeActive; }

// Without the test registry the answer is false, so the player counts as being in none of the
// groups and gets the default layout.
bool InGroups(const std::string& test, const std::vector<std::string>& groups) {
  const ReroraABTests* tests = ReroraABTests::Instance();
  return tests != nullptr && tests->IsInGroupsForAbTest(test, groups);
}

// Half to even, in single precision, as the prize rules are written.
int32_t RoundHalfEven(float value) { return static_cast<int32_t>(std::nearbyintf(value)); }

// Rewind only moves the clip's time. Sample then applies the pose of that first frame, and has to
// come before Stop, or the object would stay in the pose it last had.
void RewindAndStop(engine::GameObject* go) {
  if (go == nullptr) return;
  if (engine::Animation* animation = go->GetComponent<engine::Animation>()) {
    animation->Rewind();
    animation->Sample();
    animation->Stop();
  }
}

}  // namespace

// One set of hooks serves all instances of the page and is built on first use. A hook may be left
// empty: the callers here test each one before they call it.
UIRewardPage::Hooks& UIRewardPage::hooks() {
  static Hooks instance;
  return instance;
}

// The hash covers the full state path, layer name included, so renaming either the layer or the
// state in the animator makes comparisons with this id fail.
int32_t UIRewardPage::pageExitId() { return engine::Animator::StringToHash("Base Layer.MainPageStart"); }
int32_t UIRewardPage::pageMatchPointsAnimId() { return engine::Animator::StringToHash("Base Layer.RewardMatchPoints"); }

// Pairs each member with a name for the visitor, after the base class has listed its own. The
// compiler does not check the strings against the members, so a field that is added or renamed has
// to be kept in step here by hand.
void UIRewardPage::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("tierPanelRoot", tierPanelRoot);
  v.Field("tierPanelForEventsRoot", tierPanelForEventsRoot);
  v.Field("tierImageName", tierImageName);
  v.Field("tierImageCareer", tierImageCareer);
  v.Field("tierImageBgLeft", tierImageBgLeft);
  v.Field("tierImageBgRight", tierImageBgRight);
  v.Field("eventImageLogo", eventImageLogo);
  v.Field("eventImageBgLeft", eventImageBgLeft);
  v.Field("eventImageBgRight", eventImageBgRight);
  v.Field("particleEventPlaceholder", particleEventPlaceholder);
  v.Field("wcSprite", wcSprite);
  v.Field("playerPanelGO", playerPanelGO);
  v.Field("playerPanelSingleplayerGO", playerPanelSingleplayerGO);
  v.Field("OpponentGO", OpponentGO);
  v.Field("versusImg", versusImg);
  v.Field("tfPlayerName", tfPlayerName);
  v.Field("tfPlayerLevel", tfPlayerLevel);
  v.Field("tfOpponentName", tfOpponentName);
  v.Field("tfOpponentLevel", tfOpponentLevel);
  v.Field("PlayerStar", PlayerStar);
  v.Field("OpponentStar", OpponentStar);
  v.Field("avatarImage", avatarImage);
  v.Field("avatarImageOpponent", avatarImageOpponent);
  v.Field("badgeLogoPlayer", badgeLogoPlayer);
  v.Field("badgeLogoOpponent", badgeLogoOpponent);
  v.Field("jackpotGo", jackpotGo);
  v.Field("tfJackpot", tfJackpot);
  v.Field("expBarImage", expBarImage);
  v.Field("flyerExp", flyerExp);
  v.Field("flyerLevelUp", flyerLevelUp);
  v.Field("winnerFx", winnerFx);
  v.Field("winnerPlayerAnimation", winnerPlayerAnimation);
  v.Field("winnerOpponentAnimation", winnerOpponentAnimation);
  v.Field("winnerRaysPlayerAnimation", winnerRaysPlayerAnimation);
  v.Field("winnerRaysOpponentAnimation", winnerRaysOpponentAnimation);
  v.Field("tfWinnerPlayer", tfWinnerPlayer);
  v.Field("tfWinnerOpponent", tfWinnerOpponent);
  v.Field("statsGO", statsGO);
  v.Field("shareGo", shareGo);
  v.Field("rematchGo", rematchGo);
  v.Field("newRematchGo", newRematchGo);
  v.Field("playAgainGo", playAgainGo);
  v.Field("newButtonContinue", newButtonContinue);
  v.Field("newButtonPlayAgain", newButtonPlayAgain);
  v.Field("newButtonContinueStats", newButtonContinueStats);
  v.Field("newButtonPlayAgainStats", newButtonPlayAgainStats);
  v.Field("middleUIRect", middleUIRect);
  v.Field("shareOnTwitterBtn", shareOnTwitterBtn);
  v.Field("shareOnFacebookBtn", shareOnFacebookBtn);
  v.Field("tfShareLabel", tfShareLabel);
  v.Field("tfShareLabel2", tfShareLabel2);
  v.Field("tfRematchBtnLabel", tfRematchBtnLabel);
  v.Field("btBackStandard", btBackStandard);
  v.Field("btBackCareer", btBackCareer);
  v.Field("continueCareerButton", continueCareerButton);
  v.Field("opponentProfileButton", opponentProfileButton);
  v.Field("BackBtnAnimation", BackBtnAnimation);
  v.Field("tfContinueCareer", tfContinueCareer);
  v.Field("tfPlayAgainCareer", tfPlayAgainCareer);
  v.Field("FooterBarStandard", FooterBarStandard);
  v.Field("FooterBarCareer", FooterBarCareer);
  v.Field("timedBagAnimParent", timedBagAnimParent);
  v.Field("noTimedBagAnimParent", noTimedBagAnimParent);
  v.Field("tfNoTimedBag", tfNoTimedBag);
  v.Field("leaderboardMaxReachedGO", leaderboardMaxReachedGO);
  v.Field("seasonPointsFeedback", seasonPointsFeedback);
  v.Field("PromoDisplayGo", PromoDisplayGo);
  v.Field("progressPanelContainer", progressPanelContainer);
  v.Field("healthBarAnchor", healthBarAnchor);
  v.Field("currencyBarPlaceholder", currencyBarPlaceholder);
  v.Field("chatMenu", chatMenu);
  v.Field("specialStadiumBadge", specialStadiumBadge);
  v.Field("specialStadiumLogo", specialStadiumLogo);
  v.Field("loadingBG", loadingBG);
  v.Field("openingSlot", openingSlot);
  v.Field("coinsAnim", coinsAnim);
  v.Field("balloonRoot", balloonRoot);
  v.Field("balloonPositionUp", balloonPositionUp);
  v.Field("balloonPositionDown", balloonPositionDown);
  v.Field("balloonLower", balloonLower);
  v.Field("rewardElements", rewardElements);
  v.Field("anim", anim);
  v.Field("bt", bt);
  v.Field("fadeTime", fadeTime);
}

// The table is built once, on the first call, and extends the base class's table. A handler is
// reachable by its message name only if it is listed, and the names are plain strings, so a
// renamed method needs its senders checked too.
const engine::MessageTable& UIRewardPage::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("OnShow", &UIRewardPage::OnShow),
       engine::Message("OnPlayerDataReceived", &UIRewardPage::OnPlayerDataReceived),
       engine::Message("Signal_OnRematchRelease", &UIRewardPage::Signal_OnRematchRelease),
       engine::Message("Signal_OnPlayAgainRelease", &UIRewardPage::Signal_OnPlayAgainRelease),
       engine::Message("Signal_OnCareerTryAgainRelease", &UIRewardPage::Signal_OnCareerTryAgainRelease),
       engine::Message("Signal_MMPlayAgain", &UIRewardPage::Signal_MMPlayAgain),
       engine::Message("Signal_OnNextMatchRelease", &UIRewardPage::Signal_OnNextMatchRelease),
       engine::Message("Signal_OnBackReleaseNew", &UIRewardPage::Signal_OnBackReleaseNew),
       engine::Message("Signal_OnHomeRelease", &UIRewardPage::Signal_OnHomeRelease),
       engine::Message("Signal_OnFriendRelease", &UIRewardPage::Signal_OnFriendRelease),
       engine::Message("Signal_OnCustomizeRelease", &UIRewardPage::Signal_OnCustomizeRelease),
       engine::Message("Signal_OnShopRelease", &UIRewardPage::Signal_OnShopRelease),
       engine::Message("Signal_OnLeaderboardRelease", &UIRewardPage::Signal_OnLeaderboardRelease),
       engine::Message("Signal_OnClubsRelease", &UIRewardPage::Signal_OnClubsRelease),
       engine::Message("Signal_OnOpponentProfileRelease", &UIRewardPage::Signal_OnOpponentProfileRelease),
       engine::Message("Signal_OnOpponentInfoRelease", &UIRewardPage::Signal_OnOpponentInfoRelease),
       engine::Message("Signal_OnTwitterShareRelease", &UIRewardPage::Signal_OnTwitterShareRelease),
       engine::Message("Signal_OnLeaderboardMaxReached", &UIRewardPage::Signal_OnLeaderboardMaxReached),
       engine::Message("Signal_OnBalloonChatRelease", &UIRewardPage::Signal_OnBalloonChatRelease),
       engine::Message("OnLevelUpCompleted", &UIRewardPage::OnLevelUpCompleted),
       engine::Message("ResetComingBackFromShop", &UIRewardPage::ResetComingBackFromShop),
       engine::Message("ShowBackBtn", &UIRewardPage::ShowBackBtn),
       engine::Message("HidePlayerRematch", &UIRewardPage::HidePlayerRematch),
       engine::Message("HideOpponentRematch", &UIRewardPage::HideOpponentRematch),
       engine::Message("OnPopupOpened", &UIRewardPage::OnPopupOpened),
       engine::Message("OnPopupClosed", &UIRewardPage::OnPopupClosed),
       engine::Message("ExtraLifeInTournamentPopupShown", &UIRewardPage::ExtraLifeInTournamentPopupShown),
       engine::Message("OnShowingChat", &UIRewardPage::OnShowingChat),
       engine::Message("OnHidingChat", &UIRewardPage::OnHidingChat),
       engine::Message("ForceClose", &UIRewardPage::ForceClose),
       engine::Message("DestroyEventParticles", &UIRewardPage::DestroyEventParticles)});
  return table;
}

// ---------------------------------------------------------------- lifecycle

void UIRewardPage::Awake() {
  page_ = GetComponent<UIPage>();
  if (UIPage* page = page_.get()) {
    // The callbacks hold a bare pointer to this page. That is why the tokens are kept: OnDestroy
    // uses them to unsubscribe before the pointer goes stale.
    enterToken_ = page->onEnter.Subscribe([this](UIPage* entered) { Signal_OnShow(entered); });
    exitToken_ = page->onExit.Subscribe([this](UIPage* left) { Signal_OnHide(left); });
  }
  // A tree assigned in the layout wins; the lookup on the same object is only the fallback.
  if (!bt) bt = GetComponent<Quillon::BehaviourTree::BehaviourTree>();
  // Keeps the colour set in the layout, because Signal_OnShow puts it back at each entry after the
  // sequence may have changed it.
  if (engine::ui::Image* bar = expBarImage.get()) cachedExpColor = bar->color();
  // With automatic play on, activating the flyer is enough to start its clip, so whoever shows it
  // needs no separate call to play.
  if (engine::GameObject* flyer = flyerExp.get())
    if (engine::Animation* animation = flyer->GetComponent<engine::Animation>()) animation->playAutomatically = true;
}

void UIRewardPage::Start() {
  // The search includes inactive children. Signal_OnShow repeats it when the reference is still
  // empty, so it does not matter which of the two runs first.
  if (!rewardElements) rewardElements = GetComponentInChildren<UIRewardElements>(true);
}

void UIRewardPage::OnDestroy() {
  // The badge handler must not call a page that is gone.
  if (EventCustomVisualHandler* handler = EventCustomVisualHandler::Get()) handler->Unsubscribe(this);
  StopAwaitingEventStatus();
  if (UIPage* page = page_.get()) {
    page->onEnter.Unsubscribe(enterToken_);
    page->onExit.Unsubscribe(exitToken_);
  }
}

void UIRewardPage::OnEnable() {
  // One test stands for both bars: a layout without the standard footer leaves the career one
  // untouched too. ResetSequence applies the same rule at the start of each run.
  if (FooterBarStandard) {
    Show(FooterBarStandard, !GameManager::isInCareerMode);
    Show(FooterBarCareer, GameManager::isInCareerMode);
  }
  if (returningFromShop) {
    // Enters the state at 90 percent of its length, so a player who comes back from the shop sees
    // its end instead of the whole animation again.
    if (engine::Animator* animator = anim.get()) animator->Play("RewardMatchPoints", 0, 0.9f);
    // Used up here, so the next activation of the page is treated as an ordinary one.
    returningFromShop = false;
  }
}

void UIRewardPage::OnDisable() {
  // Comes before the test for a tree, so chat is switched off even on a page that has none.
  if (ChatManager* chat = ChatManager::Get()) chat->ChatActive = false;
  Quillon::BehaviourTree::BehaviourTree* tree = bt.get();
  if (tree == nullptr) return;
  // The bag opening page comes back to this page: the sequence waits there
  // for it instead of ending.
  if (isOpeningBagPage && tree->Executing()) {
    // ResumeSequence acts only on a tree that is executing and paused at once, so this branch must
    // pause and not stop.
    tree->SetPause(true);
  } else {
    tree->StopExecution();
  }
}

void UIRewardPage::ResumeSequence() {
  Quillon::BehaviourTree::BehaviourTree* tree = bt.get();
  // All three conditions are needed: a tree that was stopped, or one that was never paused, has
  // nothing to go on with and is left as it is.
  if (tree == nullptr || !tree->Executing() || !tree->Pause()) return;
  // The step that was running lost its routines with the page: it starts again.
  if (dynamic_cast<Quillon::BehaviourTree::BehaviourNode*>(tree->CurrentNode()) != nullptr &&
      tree->CurrentNodeStatus() == Quillon::BehaviourTree::NodeStatus::Running) {
    // Has to happen before the pause is lifted. Otherwise the tree could go on with a node that
    // still reads as running while nothing is left to finish it.
    tree->SetCurrentNodeStatus(Quillon::BehaviourTree::NodeStatus::Unstarted);
  }
  tree->SetPause(false);
}

void UIRewardPage::EndWaitingSequence() {
  Quillon::BehaviourTree::BehaviourTree* tree = bt.get();
  // Touches only a paused tree, so an ordinary entry passes through without effect.
  if (tree == nullptr || !tree->Pause()) return;
  // The pause is lifted before the stop, so the flag does not carry over into the run that Update
  // starts next.
  tree->SetPause(false);
  tree->StopExecution();
}

// Does not return null: a page without a tree writes to a blackboard of its own. The rest of the
// code can therefore read and write keys without a check, and only the sequence itself is missing.
Quillon::BehaviourTree::BlackBoard* UIRewardPage::Blackboard() {
  Quillon::BehaviourTree::BehaviourTree* tree = bt.get();
  return tree != nullptr ? &tree->GetBlackBoard() : &ownBlackboard_;
}

// ---------------------------------------------------------------- opening

void UIRewardPage::OnShow() { Signal_OnShow(page_.get()); }

// Reached both from the page's enter event and from the OnShow message; the argument is ignored,
// so both do the same. Order matters: won is set before ApplyCoins, which chooses between prize
// and entry fee by it, the opening balance is read before any coins are paid, and the sequence is
// started or resumed last, when the keys it reads are in place.
void UIRewardPage::Signal_OnShow(UIPage* /*page*/) {
  Quillon::BehaviourTree::BlackBoard& board = *Blackboard();
  GameManager* game = GameManager::Instance();
  ServerConnection* connection = ServerConnection::Instance();
  PlayerData* player = PlayerData::Instance();

  // The menus' state, chat and background.
  if (auto* states = StateManagement::AppStateManager::GetOrCreate(true))
    states->ChangeState(StateManagement::State::RewardPage, std::nullopt);
  if (ChatManager* chat = ChatManager::Get()) chat->ChatActive = true;
  if (UIBackgroundController* background = UIBackgroundController::Instance()) background->ResumeRendering();
  CanUnloadBundles = true;
  // A copy taken on entry, so the page keeps the value of the match it shows even if the static
  // flag changes while it is open.
  botMatch = GameManager::BotEnabled;

  // Ends the watch of the previous entry first; otherwise each opening would add one more callback
  // for the same purchase.
  if (stopWatchingVipPass_) stopWatchingVipPass_();
  // The callback holds a reference and tests it, so a purchase that arrives after the page is
  // destroyed does nothing. If no hook is set, the stored function becomes empty, which the test
  // above accepts at the next entry.
  stopWatchingVipPass_ = hooks().watchVipPassBought ? hooks().watchVipPassBought([self = engine::Ref<UIRewardPage>(this)] {
                            if (self) self->OnVipPassBought();
                          })
                                                    : std::function<void()>{};

  // Special-event panels come with the events; the standard look otherwise.
  board.WriteProperty(Keys::eventJustLost, Value{false});
  // The field and its key are reset together, as elsewhere in the entry code.
  eventJustLost = false;
  Show(statsGO, false);
  if (progressPanelContainer)
    if (engine::Animator* container = progressPanelContainer->GetComponent<engine::Animator>()) container->Play("disabled");
  if (UIBackgroundController* background = UIBackgroundController::Instance()) background->SetStandardMaterial();
  if (engine::GameObject* panel = specialEventProgress.get()) engine::Object::Destroy(panel);
  // Update publishes this reference to the blackboard each frame, so it is cleared together with
  // the panel it pointed to.
  specialEventProgress.Reset();

  // Back to the menus. The match paused the downloads and a finished match
  // leaves them so: what the page and the career map ask for must come.
  Quillon::RYAssetBundles::RYAssetBundlesControl::PauseAllAssetBundleManagers(false);
  // The tier's panel is the default. An event match swaps the two further down, so an entry after
  // an event match starts from the ordinary look.
  Show(tierPanelRoot, true);
  Show(tierPanelForEventsRoot, false);
  if (engine::ui::Button* button = opponentProfileButton.get()) button->SetInteractable(false);
  if (game != nullptr) game->SetupForOffgame(true, false);
  if (UIFader::IsActive()) UIFader::FadeToTransparent(fadeTime, 0.0f);
  // From here on, disabling the page stops the sequence. OnDisable pauses it only while this flag
  // is true.
  isOpeningBagPage = false;
  if (GameManager::isInCareerMode && hooks().careerMapOnShow) hooks().careerMapOnShow(*this);

  // Both panels at their first frame.
  Show(playerPanelGO, true);
  RewindAndStop(playerPanelGO.get());
  Show(OpponentGO, true);
  Show(versusImg, true);
  RewindAndStop(OpponentGO.get());
  Show(playerPanelSingleplayerGO, false);
  // The match camera stops following the pitch; the next match turns it on again.
  if (Rerora::GameplayManager* gm = Rerora::GameplayManager::Get(); gm != nullptr && gm->HasStateData()) {
    if (Rerora::Cameras::CameraManager* camera = gm->GetStateData().cameraManager.get()) camera->SetEnabled(false);
  }
  UIRoot::RemoveWaitingMiniPanel();
  careerTriedAgain = false;

  // With no connection the match counts as not won, which sends ApplyCoins down its loss branch.
  won = connection != nullptr && connection->CurrentEndGameStatus.status == ServerConnection::EndGameStatus::Winner;
  board.WriteProperty(Keys::won, Value{won});

  if (engine::ui::Button* b = shareOnTwitterBtn.get()) b->SetInteractable(true);
  if (engine::ui::Button* b = shareOnFacebookBtn.get()) b->SetInteractable(true);
  Show(winnerFx, false);
  // Stops a refusal balloon still pending from an earlier showing. The handle is then emptied, so
  // a later entry does not try to stop the same routine again.
  if (refuseBalloonRoutine.valid()) StopRoutine(refuseBalloonRoutine);
  refuseBalloonRoutine = {};

  // An event's match shows the event's logo panel in place of the tier's.
  if (GameManager::isInSpecialEventMode) {
    Show(tierPanelRoot, false);
    Show(tierPanelForEventsRoot, true);
  }

  // An event's page paid its reward just before: the coin step counts it up
  // from the balance before that reward.
  const bool eventRewardJustPaid = GameManager::isInSpecialEventMode && GameManager::receivedSpecialEventReward;
  // The bar shows the balance before the match and stays frozen.
  if (CurrencyBarManager* bar = CurrencyBarManager::GetOrCreate()) {
    bar->ShowCurrencyBar(currencyBarPlaceholder ? currencyBarPlaceholder->transform() : nullptr, false);
    // Updates are on just long enough to draw one figure and off again two lines down. Lerping has
    // to be off for that moment, or the bar would glide to the figure instead of showing it at
    // once.
    bar->SetUpdateInterfaceEnabled(true)->SetLerpingActiveForBoth(false);
    if (bar->currencyBar) bar->currencyBar->UpdateInterface(eventRewardJustPaid);
    bar->SetUpdateInterfaceEnabled(false)->SetButtonActiveForBoth(false);
    if (UICurrencyBar* shown = bar->currencyBar.get()) {
      // The previous balances are each currency's before its latest change: the event's reward
      // counts in its coins, while the cash shown stays the wallet's, not an older figure.
      if (eventRewardJustPaid && player != nullptr) shown->SetHardCurrencyValue(player->userData.hardCurrency);
      // Undoes, for the hard currency alone, the switch-off made for both currencies above.
      shown->LerpingHardCurrencyEnabled = true;
      shown->StopSoftCurrencyAnim();
      shown->StopHardCurrencyAnim();
    }
  }
  // Update copies this field to the blackboard in each frame, so no separate write is needed here.
  currencyBarEnabled = false;

  // The balance the coin step counts from, so it must be read before ApplyCoins can change it. If
  // an event reward of 500 has just raised 1200 coins to 1700, prevSoftCurrency gives 1200;
  // without such a reward the current balance is taken.
  cashOnEnter = player == nullptr ? 0 : eventRewardJustPaid ? player->userData.prevSoftCurrency : player->userData.softCurrency;
  // The flag is good for one entry. Its value was copied into eventRewardJustPaid above, so it
  // must not be cleared any earlier.
  GameManager::receivedSpecialEventReward = false;
  board.WriteProperty(Keys::cashOnEnter, Value{static_cast<int64_t>(cashOnEnter)});
  if (engine::ui::Image* bar = expBarImage.get()) {
    const float toNext = player != nullptr ? player->cachedXpToNextLevel : 0.0f;
    // The bar's fill is a fraction: 300 of 1200 points gives 0.25. A threshold of 0, which is also
    // what a missing player yields, leaves the bar empty and avoids a division by zero.
    bar->SetFillAmount(toNext > 0.0f ? player->cachedExp / toNext : 0.0f);
    bar->SetColor(cachedExpColor);
  }

  // A re-entry from the bag page shows the same match; its coins were paid.
  ApplyCoins(!justReturned);
  // Written whether or not coins were paid just now, since ApplyCoins sets cashPrize on a re-entry
  // as well.
  board.WriteProperty(Keys::cashPrize, Value{cashPrize});

  // The players' panels.
  SetupPlayerPanel();
  ShowOf(continueCareerButton, false);
  ShowOf(btBackCareer, false);
  SetupOpponentPanel();

  // The shared reward elements.
  if (!rewardElements) rewardElements = GetComponentInChildren<UIRewardElements>(true);
  if (UIRewardElements* elements = rewardElements.get()) {
    board.WriteProperty(Keys::rewardElements, Value{Quillon::BehaviourTree::ObjectRef(elements)});
    elements->gameObject()->SetActive(true);
    SetText(elements->tfPlayerPointsLabel, UIDynamic::LocalizedText("your_score"));
  }
  if (UIBackgroundController* background = UIBackgroundController::Instance()) {
    Show(background->matchSharedElementsGO, true);
    // A cup's round keeps its stage's name on screen after the match.
    engine::GameObject* sharedGo = background->matchSharedElementsGO.get();
    if (auto* shared = sharedGo != nullptr ? sharedGo->GetComponent<UIMatchSharedElements>() : nullptr) {
      // Outside an event match this stays null, which leads to the branch that clears the stage
      // name, so no name remains from an earlier match.
      SpecialEventsManager* events = GameManager::isInSpecialEventMode ? SpecialEventsManager::Instance() : nullptr;
      if (events != nullptr && events->HasActiveEvent())
        shared->SetupEventStageName(events->MustShowCurrentStageInMatchMaking(), events->GetCurrentStageLocalizedName());
      else
        shared->SetupEventStageName(false, "");
    }
  }
  if (hooks().stopMedals) hooks().stopMedals(*this);

  // The panels by kind of match and the jackpot.
  SetupPanelsByKindOfMatch();
  // Published only after SetupPanelsByKindOfMatch has run; the opponent, versus and jackpot
  // objects below follow the same field.
  board.WriteProperty(Keys::isCareerInSinglePlayer, Value{isCareerSinglePlayer});
  Show(OpponentGO, !isCareerSinglePlayer);
  Show(versusImg, !isCareerSinglePlayer);
  Show(jackpotGo, !isCareerSinglePlayer);
  const Rerora::TierData* tier = game != nullptr ? game->CurrentTierData.get() : nullptr;
  const CareerStageData* stage = game != nullptr ? game->CurrentCareerStageData.get() : nullptr;
  // When the record for the current mode is present, this is the amount ApplyCoins pays for a win,
  // so the jackpot and the coins credited agree. Without the record the panel shows 0.
  const int32_t jackpot = GameManager::isInCareerMode ? (stage != nullptr ? stage->winPrize() : 0)
                                                      : (tier != nullptr ? tier->GetTierPrizeWithTaxes() : 0);
  SetText(tfJackpot, Quillon::Core::StringUtils::FormatGroupSeparator(jackpot));

  // Back from the bag opening page, the sequence goes on where it stood.
  if (justReturned) {
    // Used up before resuming, so the next entry counts as a new match and pays its coins.
    justReturned = false;
    ResumeSequence();
    // Leaving here keeps ResetSequence from running. It would hide the buttons, play the entry
    // animation again and start a second run for a match whose sequence is still in progress.
    return;
  }
  // A sequence left waiting by a bag page that went elsewhere gives way to the new one.
  EndWaitingSequence();
  // Comes after the waiting sequence was ended, because it arms the start of a new one, and that
  // must not meet a tree that is still paused.
  ResetSequence();
}

namespace {

// The server counts a match's pot and the loss bonus with the match and sends
// no balance for them while the match's pages hold updates back; the page
// credits them once, when it opens for that match. No answer the client keeps
// names the match, so the pay-out carries no key.
void PayMatchCoins(const char* kind, int32_t coins) {
  Payout payout;
  payout.kind = kind;
  // The amount may be negative, which makes the line a debit. As there is no key to recognise a
  // repeat by, paying just once depends on the pay flag of ApplyCoins.
  payout.lines.push_back(GrantLine::Delta(GrantLine::Target::Coins, coins));
  GrantApplier::Instance().Apply(payout);
}

}  // namespace

// Sets cashPrize in every case and moves coins only when pay is true, so a re-entry can restore
// the figure without a second credit. The field means two things: after a win it is the prize,
// after a loss the entry fee.
void UIRewardPage::ApplyCoins(bool pay) {
  GameManager* game = GameManager::Instance();
  PlayerData* player = PlayerData::Instance();
  const Rerora::TierData* tier = game != nullptr ? game->CurrentTierData.get() : nullptr;
  const CareerStageData* stage = game != nullptr ? game->CurrentCareerStageData.get() : nullptr;
  // Career rules apply only when the stage record is there as well; without it the tier's figures
  // are used.
  const bool career = GameManager::isInCareerMode && stage != nullptr;
  cashPrize = 0;
  if (won) {
    cashPrize = career ? stage->winPrize() : (tier != nullptr ? tier->GetTierPrizeWithTaxes() : 0);
    // A prize of 0 makes no pay-out at all.
    if (pay && cashPrize != 0) PayMatchCoins("match_prize", cashPrize);
    if (pay && game != nullptr) game->PlayedInCurrentCompetition(true);
    // A win ends here with the currency bar still frozen at the earlier balance, which leaves the
    // increase for the sequence to show.
    return;
  }
  cashPrize = career ? stage->entryFee() : (tier != nullptr ? tier->entryFee : 0);
  float lossBonus = 0.0f;
  // A challenge between friends gives no loss bonus: lossBonus stays 0, and so does the amount
  // below.
  if (!FriendChallenge())
    if (const BallsBonuses* bonuses = BallsBonuses::Get())
      lossBonus = bonuses->GetBallBonusValueByType(BallsBonuses::BallBonusType::loss);
  // The bonus is a percentage of the entry fee. A fee of 250 with a bonus of -5 gives -12.5, which
  // rounds to the even neighbour -12; the pay-out negates it and credits 12 coins. A positive
  // bonus would come out as a debit.
  const int32_t back = RoundHalfEven(lossBonus * (static_cast<float>(cashPrize) / 100.0f));
  if (pay && cashPrize != 0) PayMatchCoins("match_loss_bonus", -back);
  // Only a loss gets this far. The bar is handed the balance as it reads after the pay-out,
  // instead of keeping the one from before the match.
  if (CurrencyBarManager* bar = CurrencyBarManager::Get())
    if (UICurrencyBar* shown = bar->currencyBar.get())
      if (player != nullptr) shown->SetSoftCurrencyValue(player->userData.softCurrency);
}

// Works out expPoints and levelUp and grants nothing itself. It relies on won and
// isCareerSinglePlayer, so both must be settled before the call.
void UIRewardPage::ComputeExperience() {
  GameManager* game = GameManager::Instance();
  const PlayerData* player = PlayerData::Instance();
  const Rerora::TierData* tier = game != nullptr ? game->CurrentTierData.get() : nullptr;
  expPoints = 0;
  // A single-player career match, or one without tier data, keeps 0 points.
  if (!isCareerSinglePlayer && tier != nullptr) {
    const int32_t base = won ? tier->rewardXpWin : tier->rewardXpLoss;
    float bonus = 0.0f;
    if (const BallsBonuses* bonuses = BallsBonuses::Get())
      bonus = bonuses->GetBallBonusValueByType(BallsBonuses::BallBonusType::xp);
    // The bonus is a percentage on top of the base: 50 points with a bonus of 25 make 62.5, and
    // rounding half to even gives 62, not 63.
    expPoints = RoundHalfEven(static_cast<float>(base) + bonus / 100.0f * static_cast<float>(base));
  }
  const ConfigurationManager* config = ConfigurationManager::Instance();
  // The threshold minus the points held is what is still missing. With 1000 needed and 960 held,
  // 40 points from this match bring the level-up and 39 do not.
  const int32_t toNext = config != nullptr ? config->GetXPToNextLevel() : 0;
  const int32_t xp = player != nullptr ? player->userData.xp : 0;
  // No level table: nothing to reach.
  levelUp = config != nullptr && toNext > 0 && expPoints >= toNext - xp;
}

// Called only when ComputeExperience has found a level-up. The player's record is not touched: the
// new level is the recorded one plus one, so a single match counts for one level however many
// points it gave.
void UIRewardPage::ApplyLevelUp() {
  PlayerData* player = PlayerData::Instance();
  const int32_t level = player != nullptr ? player->userData.level() : 0;
  levelUpValue = level + 1;
  Blackboard()->WriteProperty(Keys::levelUpValue, Value{levelUpValue});
  if (hooks().levelUpSideEffects) hooks().levelUpSideEffects(level, levelUpValue);
  const ConfigurationManager* config = ConfigurationManager::Instance();
  std::string bag;
  try {
    // The bag is looked up by the level being left: going from 7 to 8 asks for the entry of 7,
    // while the pay-out key further down uses 8.
    if (config != nullptr) bag = config->GetLevelUpBagPrize(levelUpValue - 1).value_or("");
  } catch (const std::exception& error) {
    // A broken sheet costs the bag, not the page.
    engine::Debug::LogError(std::string("[RewardPage] level-up bag of level ") + std::to_string(levelUpValue - 1) +
                            " unreadable: " + error.what());
  }
  // Lower case makes the spelling in the sheet irrelevant. The cast to unsigned char is needed
  // because tolower has undefined behaviour for negative char values.
  for (char& c : bag) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Stays -1 for a name that is none of the three below, and then no bag is paid.
  int32_t category = -1;
  // These numbers are cast to BagData::BagCategory below, so they have to follow the values of
  // that enum.
  if (bag == "common") category = 0;
  if (bag == "premium") category = 1;
  if (bag == "vip") category = 2;
  if (category >= 0 && player != nullptr && config != nullptr) {
    if (const std::shared_ptr<BagData> info = config->GetBagInfo(static_cast<BagData::BagCategory>(category))) {
      // Keyed by the level reached: the page can open again for the same
      // match before the server's new level arrives.
      Payout payout;
      payout.kind = "levelup_bag";
      payout.key = GrantApplier::Key("levelup_bag", std::to_string(levelUpValue));
      payout.source = std::to_string(levelUpValue);
      payout.lines.push_back(GrantLine::Delta(GrantLine::Target::Bag, 1, info->id));
      if (GrantApplier::Instance().Apply(payout) == GrantApplier::Outcome::Applied)
        engine::Debug::Log("[RewardPage] level-up bag " + bag);
    }
  }
  ShowOf(btBackCareer, false);
  ShowOf(continueCareerButton, false);
}

// A true showBagDone marks the bag step as finished before it begins, so the sequence has no bag
// to present. Later tests overwrite the results of earlier ones, which makes their order part of
// the rule.
void UIRewardPage::SetBagStepFlags() {
  Quillon::BehaviourTree::BlackBoard& board = *Blackboard();
  const TimedBagManager* bags = TimedBagManager::Instance();
  const bool haveWon = bags != nullptr && bags->HaveWonTimedBag;
  const bool wouldWin = bags != nullptr && bags->WhouldWonTimedBag;
  noBagWon = false;
  if (TimedBagManager::AreTimedBagsEnabled) {
    // Either flag alone keeps the step open: a bag that was won, or one that would have been,
    // still has something to show.
    showBagDone = !haveWon && !wouldWin;
    board.WriteProperty(Keys::showBagDone, Value{showBagDone});
    board.WriteProperty(Keys::showBagStarted, Value{false});
    if (isCareerSinglePlayer) {
      showBagDone = true;
      board.WriteProperty(Keys::showBagDone, Value{true});
    }
  } else {
    showBagDone = true;
    board.WriteProperty(Keys::showBagDone, Value{true});
  }
  Show(timedBagAnimParent, false);
  Show(noTimedBagAnimParent, false);
  // The default wording of the no-bag panel; the test group below replaces it with another text.
  SetText(tfNoTimedBag, UIDynamic::LocalizedText("bags_slots_full"));
  const ReroraABTests* tests = ReroraABTests::Instance();
  // Applies only if no bag was won or would have been, outside friend challenges and once the bag
  // tutorial is done, so the other players keep the flags set above.
  if (tests != nullptr && tests->IsAbTestActive("timed_bags_setup") && tests->IsInGroupsForAbTest("timed_bags_setup", {"A"}) &&
      !haveWon && !FriendChallenge() && !wouldWin && TutorialManager::GetStateDone("OpenTimedBagsTutorial")) {
    // Opens the step again after a win although there is no bag, so the panel that promises one
    // for the next victory can appear. A loss leaves the step closed.
    showBagDone = !won;
    board.WriteProperty(Keys::showBagDone, Value{showBagDone});
    SetText(tfNoTimedBag, UIDynamic::LocalizedText("one_more_victory"));
    // A won match with no bag shows the no-bag panel, never the bag's flight.
    noBagWon = won && !isCareerSinglePlayer;
  }
  board.WriteProperty(Keys::noBagWon, Value{noBagWon});
}

// Fields and their keys are reset in pairs. A field reset without its key would leave the tree
// acting on the last match. The caller must have set won and isCareerSinglePlayer, since the
// experience, the buttons and the bag flags depend on them.
void UIRewardPage::ResetSequence() {
  Quillon::BehaviourTree::BlackBoard& board = *Blackboard();
  GameManager* game = GameManager::Instance();
  ServerConnection* connection = ServerConnection::Instance();
  const PlayerData* player = PlayerData::Instance();
  const Rerora::TierData* tier = game != nullptr ? game->CurrentTierData.get() : nullptr;

  // The sequence starts again.
  board.WriteProperty(Keys::enterTimer, Value{TimeManager::time()});
  board.WriteProperty(Keys::feeTimer, Value{-1.0f});
  showShareBtnsDone = false;
  board.WriteProperty(Keys::showShareBtnsDone, Value{false});

  // Buttons hidden until the sequence brings them in.
  Show(shareGo, false);
  Show(rematchGo, false);
  Show(newRematchGo, false);
  Show(newButtonContinue, false);
  Show(newButtonPlayAgain, false);
  // Used here only to place the middle panel; the rematch buttons themselves stay hidden at this
  // point.
  const bool rematchOffered =
      !isCareerSinglePlayer && (FriendChallenge() || TutorialManager::GetStateDone("OpenTimedBagsTutorial"));
  if (engine::ui::RectTransform* middle = middleUIRect.get()) {
    const bool raised = InGroups("stats_in_mm", {"B", "C"}) && rematchOffered && InGroups("new_rematch", {"A", "B"});
    // The position is set in both cases, so a panel raised for one match goes back to the origin
    // for the next. It rises by 75 only when a rematch is offered and the player is in the listed
    // groups of both tests.
    middle->SetLocalPosition(raised ? engine::Vector3{0, 75, 0} : engine::Vector3{0, 0, 0});
  }
  Show(newButtonContinueStats, false);
  Show(newButtonPlayAgainStats, false);
  Show(playAgainGo, false);
  ShowOf(btBackStandard, false);
  // Arms the start: the next Update finds false, turns it to true and starts the tree. Update does
  // not run in the middle of this method, so the resets that follow still take effect in time.
  board.WriteProperty(Keys::winnerDone, Value{false});

  // Winner banners and rays at rest.
  for (engine::Animation* rays : {winnerRaysPlayerAnimation.get(), winnerRaysOpponentAnimation.get()}) {
    if (rays == nullptr) continue;
    // The spin is a separate animation on the child named root. If the child, its component or the
    // clip is missing, only the spin is left out and the rays are hidden all the same.
    if (engine::Transform* root = rays->transform()->Find("root"))
      if (engine::Animation* loop = root->gameObject()->GetComponent<engine::Animation>())
        if (engine::AnimationState* state = loop->GetState("rot_loop")) {
          state->speed = 0.5f;
          loop->Play("rot_loop");
        }
    rays->gameObject()->SetActive(false);
  }
  for (engine::Animation* winner : {winnerPlayerAnimation.get(), winnerOpponentAnimation.get()}) {
    if (winner == nullptr) continue;
    winner->Rewind();
    // Applies the first frame before the banner is hidden, so it does not come back in its final
    // pose when it is next shown.
    winner->Sample();
    winner->gameObject()->SetActive(false);
  }
  SetText(tfWinnerPlayer, UIDynamic::LocalizedText("reward_winner"));
  SetText(tfWinnerOpponent, UIDynamic::LocalizedText("reward_winner"));

  // No rematch asked yet; the balloons by their paths.
  careerRetryRequested = rematchStartRequested = rematchPlayerRequested = false;
  rematchOpponentRequested = rematchOpponentRefused = false;
  // The paths must match the page's hierarchy. A balloon that is not found stays null, and the
  // loop below passes over it.
  balloonPlayerRematchAnim = FindBalloon("content/Balloons/balloonRematch");
  balloonOpponentRematchAnim = FindBalloon("content/Balloons/Opponent/balloonOpponentRematch");
  balloonOpponentRefusedAnim = FindBalloon("content/Balloons/Opponent/balloonOpponentRefuse");
  const std::pair<engine::Animation*, const char*> balloons[] = {
      {balloonPlayerRematchAnim.get(), "reward_balloon_rematch_player"},
      {balloonOpponentRematchAnim.get(), "reward_balloon_rematch_opponent"},
      {balloonOpponentRefusedAnim.get(), "reward_balloon_rematch_refused"}};
  // The label belongs to a child named tfValue. A balloon without it is still hidden and the
  // others still get their text.
  for (const auto& [balloon, key] : balloons) {
    if (balloon == nullptr) continue;
    balloon->gameObject()->SetActive(false);
    if (engine::Transform* value = balloon->transform()->Find("tfValue"))
      if (auto* text = value->gameObject()->GetComponent<engine::ui::Text>()) text->SetText(UIDynamic::LocalizedText(key));
  }
  SetText(tfRematchBtnLabel, UIDynamic::LocalizedText("reward_rematch"));
  SetText(tfShareLabel, UIDynamic::LocalizedText("menu_share"));
  SetText(tfShareLabel2, UIDynamic::LocalizedText("menu_share"));

  // Experience.
  returningFromShop = false;
  board.WriteProperty(Keys::returningFromShop, Value{false});
  Show(flyerExp, false);
  Show(flyerLevelUp, false);
  // Must come before the two writes below and before the test that calls ApplyLevelUp, since all
  // of them read its results.
  ComputeExperience();
  board.WriteProperty(Keys::expPoints, Value{expPoints});
  board.WriteProperty(Keys::levelUp, Value{levelUp});
  board.WriteProperty(Keys::extraLifeInTournament, Value{false});
  board.WriteProperty(Keys::extraLifeInTournamentPopupShown, Value{false});

  // Footer, special-event and level-up keys.
  Setup();
  // Without the hook the match is not treated as an event match, so no event is looked up and
  // shouldShowSpecial ends up false.
  const bool eventMatch = hooks().setupSpecialEvent && hooks().setupSpecialEvent(*this);
  // The event's step is for an event the player plays (or played this session), never from the career.
  SpecialEventsManager* events = eventMatch ? SpecialEventsManager::Instance() : nullptr;
  const std::shared_ptr<ActiveEventState> active = events != nullptr ? events->GetActiveEvent(false) : nullptr;
  shouldShowSpecial = active != nullptr && (active->isPlaying || active->WasPlayingBefore()) && !GameManager::isInCareerMode &&
                      !GameManager::wasInCareerModeBefore && !FriendChallenge();
  board.WriteProperty(Keys::shouldShowSpecial, Value{shouldShowSpecial});
  board.WriteProperty(Keys::specialShown, Value{false});
  // CheckEventEndedWhileShown needs this key and specialShown to be true, so it stays idle until
  // the event has been shown as playable.
  specialEventIsPlayable = false;
  board.WriteProperty(Keys::specialEventIsPlayable, Value{false});
  levelUpCompleted = false;
  board.WriteProperty(Keys::levelUpComplete, Value{false});
  board.WriteProperty(Keys::levelUpPopupShown, Value{false});
  board.WriteProperty(Keys::showLevelUpFlyerTime, Value{-1.0f});
  board.WriteProperty(Keys::showLevelUpPopupTime, Value{-1.0f});

  // Comes before the social prompts further down, which use the levelUpValue it sets.
  if (levelUp) ApplyLevelUp();

  // Footer bars and career labels.
  if (FooterBarStandard) {
    Show(FooterBarStandard, !GameManager::isInCareerMode);
    Show(FooterBarCareer, GameManager::isInCareerMode);
  }
  SetText(tfContinueCareer, UIDynamic::LocalizedText("menu_continue"));
  SetText(tfPlayAgainCareer, UIDynamic::LocalizedText("menu_try_again"));

  // The page enters; a tier without prize has no coins to count.
  const bool noPrize = tier == nullptr || tier->prize == 0;
  if (engine::Animator* animator = anim.get()) {
    // Cleared before the entry state is played, so a true left by the previous run cannot carry
    // the animator past the entry. The branch for matches without a prize sets it again
    // afterwards.
    animator->SetBool("showMatchPoints", false);
    animator->Play("RewardEnter");
  }
  // Starting with true makes the sequence skip the coin count, since a single-player career match
  // or a tier without prize has nothing to count.
  board.WriteProperty(Keys::feeDone, Value{isCareerSinglePlayer || noPrize});
  // With no jackpot to show, the match points take its place at once.
  if (noPrize) {
    Show(jackpotGo, false);
    if (UIRewardElements* elements = rewardElements.get()) Show(elements->matchPointsMultiGo, true);
    if (engine::Animator* animator = anim.get()) animator->SetBool("showMatchPoints", true);
  }

  // Logos, the player's info, chat left over, notices.
  imagesReady = false;
  SetupTierLogo();
  // Holds the time of the last attempt, not the moment the images became ready; Update measures
  // the retry pause from it.
  imagesReadyTime = TimeManager::time();
  if (connection != nullptr) {
    // Asked for after the experience and the level-up were worked out, so those rest on the data
    // held when the page opened.
    connection->GetUserInfo();
    connection->CheckChatMsgOutsideReward();
  }
  // While this is true, Update asks for a rematch on its own. A value left from the previous match
  // would do so for the new one.
  rematchInsufficientFounds = false;
  // A win that came from the opponent's disconnect is passed on as false, so it does not count as
  // a good moment to ask for a rating. The notices below get the plain result.
  if (hooks().rateItMatchFinished) hooks().rateItMatchFinished(won && !(connection != nullptr && connection->OpponentDisconnect));
  if (hooks().matchFinishedNotices) hooks().matchFinishedNotices(won);

  // Social prompts after a win.
  if (won && player != nullptr) {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    const int32_t level = player->userData.level();
    // The rating prompt, when it will ask, has the moment.
    ReroraRateIt* rate = ReroraRateIt::Instance();
    const bool rateWouldShow = rate != nullptr && rate->RateItWouldBeShow();
    // The invitation is for players who are signed in; guests are handled by the login prompt
    // further down. Both blocks only raise a flag and show nothing themselves.
    if (!rateWouldShow && player->loginData.realm != PlayerData::Realm::Guest && config != nullptr && config->IsInviteFriendPopupEnabled() &&
        level >= config->GetInviteFriendPopupLevelMin()) {
      platform::DateTime last;
      const int32_t days = config->GetGeneralParameter("inviteFriendsDays", 1);
      // With no date stored the prompt is due at once and last is not read. Otherwise whole and
      // partial days count: with the default of 1, an invitation sent 30 hours ago is 1.25 days
      // old and the prompt is due.
      if (!GameManager::GetLastFacebookFriendsInviteDate(last) ||
          (platform::DateTime::UtcNow() - last).TotalDays() >= static_cast<double>(days))
        GameManager::ShowFacebookFriendsInvite = true;
    }
    if (player->loginData.realm == PlayerData::Realm::Guest && config != nullptr) {
      // On a level-up the level reached decides, although the record still holds the old one: a
      // player going from 4 to 5 gets the prompt listed for 5.
      const int32_t shownLevel = levelUp ? levelUpValue : level;
      for (int32_t invite : config->GetFacebookInviteLoginLevels())
        if (invite == shownLevel && !GameManager::FacebookInviteLoginAlreadyShown(shownLevel))
          GameManager::ShowFacebookInviteLogin = true;
    }
  }

  // The bag and the season points.
  SetBagStepFlags();
  seasonPointsDone = false;
  board.WriteProperty(Keys::seasonPointsDone, Value{false});
  Show(seasonPointsFeedback, false);

  // Quick chat.
  if (ChatManager* chat = ChatManager::Get()) chat->InitializeRewardChat();
  if (UIChatMenu* menu = chatMenu.get()) {
    menu->Setup(isCareerSinglePlayer, gameObject());
    const Rerora::GameplayManager* gm = Rerora::GameplayManager::Get();
    // The chat button needs someone to answer: a disconnected opponent, or a match for which
    // ToTheBitterEndOngoing holds, takes it away.
    const bool opponentGone = (connection != nullptr && connection->OpponentDisconnect) ||
                              (gm != nullptr && gm->ToTheBitterEndOngoing());
    // The menu keeps the button hidden while chat is not allowed (a stranger under friends-only chat).
    menu->SetChatButtonActive(!isCareerSinglePlayer && !opponentGone &&
                              TutorialManager::GetStateDone("OpenTimedBagsTutorial"));
  }

  // Leaderboard limit, promotions, stadium badge.
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const bool limitOn = config != nullptr && config->GetGeneralParameter("maxWinsPerDayForLeaderboardEligibilityEnabled", false);
  // The notice needs both the limit switched on and a player who is no longer eligible. The
  // parameter defaults to false, so without it the notice stays hidden.
  Show(leaderboardMaxReachedGO, limitOn && !EligibleForLeadeboardPrize);
  Show(PromoDisplayGo, true);
  SetupStadiumBadge(true);
}

// The path is relative to the page's own transform. The result is null if the object is not there
// or carries no Animation, so callers have to test it.
engine::Animation* UIRewardPage::FindBalloon(const std::string& path) const {
  engine::Transform* found = transform()->Find(path);
  return found != nullptr ? found->gameObject()->GetComponent<engine::Animation>() : nullptr;
}

// ---------------------------------------------------------------- per frame

void UIRewardPage::Update() {
  UpdateOpeningTimer();
  CheckEventEndedWhileShown();
  if (!imagesReady && TimeManager::time() - imagesReadyTime > kLogoRetrySeconds) {
    SetupTierLogo();
    imagesReadyTime = TimeManager::time();
  }
  // A rematch put off for lack of funds waits here until no popup is in front, for instance after
  // the player has closed the shop, and is then asked for again. Without a UIManager it goes ahead
  // at once.
  if (rematchInsufficientFounds) {
    if (UI3DManager* scenes = UI3DManager::Get()) scenes->ShowScene("RewardPage_multiPlayer", true, true);
    UIManager* pages = UIManager::Instance();
    if (pages == nullptr || pages->FrontPopup() == nullptr) Signal_OnRematchRelease();
  }
  Quillon::BehaviourTree::BlackBoard& board = *Blackboard();
  // These values are copied in each frame because the fields and references behind them can change
  // without a write to the blackboard; the tree may lag behind by a frame at most.
  board.WriteProperty(Keys::currencyBarEnabled, Value{currencyBarEnabled});
  board.WriteProperty(Keys::uiRewardElement, Value{Quillon::BehaviourTree::ObjectRef(rewardElements.get())});
  board.WriteProperty(Keys::specialEventProgress, Value{Quillon::BehaviourTree::ObjectRef(specialEventProgress.get())});
  const GameManager* game = GameManager::Instance();
  // Publishes the tier's id, or 0 when no tier is set, so the key holds a number in both cases.
  board.WriteProperty(Keys::tierData, Value{game != nullptr && game->CurrentTierData ? game->CurrentTierData->id : 0});
  const Value started = board.ReadProperty(Keys::winnerDone);
  // A key that is missing or holds another type gives a null pointer and starts nothing. Only an
  // explicit false, as ResetSequence writes it, does.
  if (const bool* done = std::get_if<bool>(&started); done != nullptr && !*done) {
    // Set before the tree starts, so each reset leads to exactly one start.
    board.WriteProperty(Keys::winnerDone, Value{true});
    if (Quillon::BehaviourTree::BehaviourTree* tree = bt.get()) tree->StartExecution({}, false);
  }
}

// The event's time ran out while the page showed it as still playable: its
// panel says so, and the event is no longer playable from here.
void UIRewardPage::CheckEventEndedWhileShown() {
  if (!shouldShowSpecial) return;
  Quillon::BehaviourTree::BlackBoard& board = *Blackboard();
  // A key that is missing or is not a bool reads as false.
  const auto flag = [&board](const char* key) {
    const Value value = board.ReadProperty(key);
    const bool* set = std::get_if<bool>(&value);
    return set != nullptr && *set;
  };
  // Both are read from the blackboard and not from the members, so values set there by the running
  // sequence count.
  if (!flag(Keys::specialShown) || !flag(Keys::specialEventIsPlayable)) return;
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  const std::shared_ptr<ActiveEventState> active =
      events != nullptr && events->HasActiveEvent() ? events->GetActiveEvent(false) : nullptr;
  // An event that is no longer ongoing but has not reached its ended state in the UI is left for a
  // later frame. If the active event is gone altogether, the panel stays as it is.
  if (active == nullptr || active->IsInOngoingState(true) || !active->IsInUIEndedState()) return;
  engine::GameObject* panelObject = specialEventProgress.get();
  if (auto* panel = panelObject != nullptr ? panelObject->GetComponent<UISpecialEventProgressPanel>() : nullptr) {
    if (LocalizedText* lost = panel->lostText.get()) {
      lost->SetLocalizationId("world_cup_notice_ended", true, true);
      // The notice takes over the colour of the progress text, so it matches the look of the panel
      // it appears in.
      if (engine::ui::Text* progress = panel->currentProgressText.get()) lost->SetColor(progress->color());
    }
    // The animator that plays the finished state sits on the panel's parent, not on the panel.
    if (engine::Transform* parent = panel->transform()->parent())
      if (auto* above = parent->gameObject()->GetComponent<engine::Animator>()) above->Play("finished");
    panel->PlayPanelClip("SPProgress@Text");
  }
  // Reached even if the panel could not be found. Clearing the key makes the check above fail from
  // the next frame on, so the notice plays once.
  specialEventIsPlayable = false;
  board.WriteProperty(Keys::specialEventIsPlayable, Value{false});
}

void UIRewardPage::UpdateOpeningTimer() {
  // Runs in each frame from Update, but has an effect only while openingSlot refers to a bag item;
  // an empty slot is skipped.
  if (UITimedBagItem* slot = openingSlot.get()) slot->UpdateTextOnOpening();
}
