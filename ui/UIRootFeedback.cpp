// The registry's shared feedback: rewarded-link messages, the delayed free
// spin and lucky-shot popups, the pending social share and the match score events.

#include <utility>

#include "engine/Engine.h"
#include "engine/Routine.h"
#include "ui/UIRoot.h"
#include "ui/WaitGuard.h"
#include "ui/panels/UIFeedbackMessage.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace {

// Both delayed routines keep the inputs off this many seconds after the popup came. With a delay
// of 1.0 the popup shows at 1.0 s and input returns at 1.15 s.
constexpr float kInputBackAfterPopup = 0.15f;

// Shows the text behind a key, without a title. With no dynamic manager, or no element from it,
// the message is dropped silently.
void ShowRewardedLinksMessage(const std::string& key) {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  UIFeedbackMessage* message = dynamic != nullptr ? dynamic->Show<UIFeedbackMessage>() : nullptr;
  if (message == nullptr) return;
  message->Setup("", UIDynamic::LocalizedText(key), 1.0f, nullptr, false, false, "menu_continue");
}

// Every use tests the hook before calling it, so an unbound hook is simply skipped.
const UIRoot::Hooks& H() { return UIRoot::hooks(); }

// The wait and the popup's first moments, with a margin: the guard ends with
// the routine, or by itself should the routine be stopped on the way.
double PopupOpeningDeadline(float delay) { return static_cast<double>(delay + kInputBackAfterPopup) + 2.0; }

// Tells the controller the popup is no longer on its way, on every way out: a
// routine stopped during its delay would otherwise hold the start-up offers
// back for good.
class PopupDue {
 public:
  enum class Popup { LuckyShot, FreeSpin };
  explicit PopupDue(Popup popup) : popup_(popup) {}
  // A copy would carry its own told_ flag and report a second time from its destructor.
  PopupDue(const PopupDue&) = delete;
  PopupDue& operator=(const PopupDue&) = delete;
  // Destroying a suspended coroutine destroys its locals, so a stopped routine still reports here.
  // After an explicit Tell this does nothing.
  ~PopupDue() { Tell(); }
  void Tell() {
    if (told_) return;
    // Set before the hook runs, so that nothing the hook sets off can make it report twice.
    told_ = true;
    // The hook is looked up when telling, not at construction, so one bound during the delay still
    // counts.
    const auto& due = popup_ == Popup::LuckyShot ? H().luckyShotPopupDue : H().freeSpinPopupDue;
    if (due) due();
  }

 private:
  Popup popup_;
  bool told_ = false;
};

// The guard is a by-value parameter and so lives in the coroutine's frame: stopping the routine
// drops the guard together with the frame.
engine::Routine LuckyShotPopupDelayed(bool forUnlock, float delay, WaitGuard inputsOff) {
  PopupDue due(PopupDue::Popup::LuckyShot);
  co_await engine::WaitForSeconds{delay};
  // Told before the popup is shown, so the report goes out even if ShowLuckyShotPopup finds no
  // element and returns.
  due.Tell();
  UIRoot::ShowLuckyShotPopup(forUnlock);
  co_await engine::WaitForSeconds{kInputBackAfterPopup};
  inputsOff.Release();
}

// Same course as the lucky-shot routine, with the wheel panel as the popup.
engine::Routine FreeSpinPopupDelayed(float delay, WaitGuard inputsOff) {
  PopupDue due(PopupDue::Popup::FreeSpin);
  co_await engine::WaitForSeconds{delay};
  due.Tell();
  UIRoot::ShowWheelPanel();
  co_await engine::WaitForSeconds{kInputBackAfterPopup};
  inputsOff.Release();
}

}  // namespace

UIRoot::FeedbackHooks& UIRoot::feedbackHooks() {
  // Built on the first call, so static code elsewhere may ask for the hooks at any time.
  static FeedbackHooks hooks;
  // The comma expression registers the reset once, on the first call, and gives the static its
  // value. After an engine reset no callback of the earlier run is left to be called.
  static const bool reset = (engine::OnEngineReset([] { hooks = FeedbackHooks{}; }), true);
  (void)reset;
  return hooks;
}

namespace {

// The acquisition popup's panel, switched on or not.
UIScenePanel* AcquisitionPopup() {
  UIRoot* root = UIRoot::Instance();
  return root != nullptr && root->acquisitionFeedbackGo ? root->acquisitionFeedbackGo->GetComponent<UIScenePanel>()
                                                        : nullptr;
}

// Filled first, then switched on without an earlier caller's callback, then told.
UIAcquisitionFeedbackPopup* ShowAcquisition(const UIRoot::AcquisitionContent& content) {
  UIScenePanel* panel = AcquisitionPopup();
  // Checked before anything is switched on: a null result leaves the panel as it was.
  if (panel == nullptr || !H().setUpAcquisitionFeedback) return nullptr;
  UIAcquisitionFeedbackPopup* popup = H().setUpAcquisitionFeedback(*panel, content);
  if (popup == nullptr) return nullptr;
  panel->gameObject()->SetActive(true);
  // Because each show clears the callback, a caller must add its own after the show; one added
  // before is lost.
  if (H().setAcquisitionCallback) H().setAcquisitionCallback(*panel, nullptr);
  panel->OnShow();
  return popup;
}

}  // namespace

// Leaves the custom and amount parts unset. A call such as ("Bag", "", 3000, true) lands here,
// with 3000 as the product index.
UIAcquisitionFeedbackPopup* UIRoot::ShowAcquisitionFeedback(const std::string& title, const std::string& descr,
                                                            int32_t productIdx, bool isBag) {
  AcquisitionContent content;
  content.title = title;
  content.descr = descr;
  content.productIdx = productIdx;
  content.isBag = isBag;
  return ShowAcquisition(content);
}

UIAcquisitionFeedbackPopup* UIRoot::ShowAcquisitionFeedback(const std::string& title, const std::string& descr,
                                                            int32_t productIdx,
                                                            std::shared_ptr<engine::Sprite> itemSprite,
                                                            const std::string& customAmountDesc, bool isBag) {
  AcquisitionContent content;
  content.title = title;
  content.descr = descr;
  content.productIdx = productIdx;
  content.isBag = isBag;
  // Setting this part is what distinguishes the content from the plain form above.
  content.custom = AcquisitionContent::CustomExtra{customAmountDesc, std::move(itemSprite)};
  return ShowAcquisition(content);
}

// Chosen when a bool follows the first number and more arguments come after it: ("Prize", "For
// you", 250, true, 1, true, false) means an amount of 250 for product 1.
UIAcquisitionFeedbackPopup* UIRoot::ShowAcquisitionFeedback(const std::string& title, const std::string& descr,
                                                            int32_t amount, bool isGold, int32_t productIdx,
                                                            bool updateWallet, bool forLuckyShot) {
  AcquisitionContent content;
  content.title = title;
  content.descr = descr;
  content.productIdx = productIdx;
  content.amount = AcquisitionContent::Amount{amount, isGold, updateWallet, forLuckyShot};
  return ShowAcquisition(content);
}

// Call it after the show, which clears the callback; it replaces whatever callback was set since.
void UIRoot::AddAcquisitionExtraCallback() {
  UIScenePanel* popup = AcquisitionPopup();
  if (popup != nullptr && H().setAcquisitionCallback) {
    H().setAcquisitionCallback(*popup, &UIRoot::OnFacebookAcquisitionExtraCallback);
  }
}

void UIRoot::AddAcquisitionCustomCallback(std::function<void()> callback) {
  if (!H().setAcquisitionCallback) return;
  // Passed as a copy, because the pack panel below may need the callback too.
  if (UIScenePanel* popup = AcquisitionPopup()) H().setAcquisitionCallback(*popup, callback);
  UIRoot* root = Instance();
  if (root != nullptr && root->acquisitionPackFeedbackGo) {
    if (auto* pack = root->acquisitionPackFeedbackGo->GetComponent<UIScenePanel>()) {
      H().setAcquisitionCallback(*pack, std::move(callback));
    }
  }
}

// Does two independent jobs: posts the prepared share, then sends a pending free-coins claim.
// Either may have nothing to do.
void UIRoot::OnFacebookAcquisitionExtraCallback() {
  UIRoot* root = Instance();
  if (root == nullptr) return;
  FeedbackHooks& hooks = feedbackHooks();
  // The flag is tested first, so the platform is asked only while a share waits. If a condition
  // fails the flag stays set and a later call tries again.
  if (root->hasToShareOnFacebookAcquisition && hooks.canShareOnFacebook && hooks.canShareOnFacebook() &&
      hooks.postToFeed) {
    // Lowered before posting, so a second call does not post the same message again.
    root->hasToShareOnFacebookAcquisition = false;
    // The post may report back much later, so the callback holds a Ref and tests it before
    // touching the root.
    engine::Ref<UIRoot> kept = root;
    hooks.postToFeed(root->messageToShare, [kept] {
      if (kept) kept->messageToShare.clear();
    });
  }
  if (hooks.takePendingFreeCoinsClaim && hooks.takePendingFreeCoinsClaim() && hooks.sendFreeCoinsRequest) {
    hooks.sendFreeCoinsRequest();
  }
}

// isCash fills the parameter named isGold; the wallet update and the lucky-shot form are both off.
void UIRoot::ShowRewardedLinksFeedback_Prize(int32_t rewardAmount, bool isCash) {
  ShowAcquisitionFeedback(UIDynamic::LocalizedText("rewardedlinks_title"),
                          UIDynamic::LocalizedText("rewardedlinks_prizedescription"), rewardAmount, isCash, 2, false,
                          false);
}

void UIRoot::ShowRewardedLinksFeedBack_AlreadyCollected() { ShowRewardedLinksMessage("rewardedlinks_alreadycollected"); }
void UIRoot::ShowRewardedLinksFeedBack_Expired() { ShowRewardedLinksMessage("rewardedlinks_expired"); }

// Only stores the share; OnFacebookAcquisitionExtraCallback posts it. A second call overwrites the
// first, and false disarms a waiting one.
void UIRoot::PrepareShareForFacebookAcquisition(bool isMessageToShare, const std::string& message,
                                                const std::string& /*context*/) {
  UIRoot* root = Instance();
  if (root == nullptr) return;
  root->messageToShare = message;
  root->hasToShareOnFacebookAcquisition = isMessageToShare;
}

void UIRoot::ShowFreeSpinPopupDelayed(float delay) {
  UIRoot* root = Instance();
  if (root == nullptr) {
    // No root means no routine to report later, so the popup is called off here.
    PopupDue(PopupDue::Popup::FreeSpin).Tell();
    return;
  }
  // Taken before the routine starts, so inputs are off from this call on. A delay of 1.0 gives a
  // deadline of 1.0 + 0.15 + 2.0 = 3.15 s.
  WaitGuard inputsOff("free spin popup opening", PopupOpeningDeadline(delay));
  root->StartRoutine(FreeSpinPopupDelayed(delay, std::move(inputsOff)));
}

void UIRoot::ShowLuckyShotPopup(bool forUnlock) {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  UIDynamic::UIElement* popup = dynamic != nullptr ? dynamic->ShowElement("UICareerUnlockedPopup") : nullptr;
  if (popup == nullptr) return;
  // The invitation to play is the default; an unlock replaces all three keys.
  std::string title = "go_play_lucky_shot", descr = "go_play_lucky_shot_desc", button = "go_play_lucky_shot_button";
  if (forUnlock) {
    if (H().luckyShotUnlockShown) H().luckyShotUnlockShown();
    title = "unlock_title";
    // An unbound tutorial hook counts as not done, which selects the in-tutorial text and the
    // close button.
    const bool tutorialDone = H().tutorialStateDone && H().tutorialStateDone("OpenTimedBagsTutorial");
    descr = tutorialDone ? "unlocked_lucky_shot_descr" : "unlocked_lucky_shot_in_tutorial";
    button = tutorialDone ? "start_tutorial_bt" : "pausepopup_close";
  }
  if (H().showLuckyShotPopup) {
    H().showLuckyShotPopup(*popup, UIDynamic::LocalizedText(title), UIDynamic::LocalizedText(descr),
                           UIDynamic::LocalizedText(button), forUnlock);
  }
}

void UIRoot::ShowLuckyShotPopupDelayed(bool forUnlock, float delay) {
  UIRoot* root = Instance();
  if (root == nullptr) {
    PopupDue(PopupDue::Popup::LuckyShot).Tell();
    return;
  }
  // For a delay of 0.5 the deadline is 2.65 s.
  WaitGuard inputsOff("lucky shot popup opening", PopupOpeningDeadline(delay));
  root->StartRoutine(LuckyShotPopupDelayed(forUnlock, delay, std::move(inputsOff)));
}

// The order matters: the page is readied, the change is announced, and only then does the manager
// go there. An empty page name ends it before any of that.
void UIRoot::OnSpecialEventEndReward() {
  const std::string pageName = H().specialEventEndRewardPage ? H().specialEventEndRewardPage() : std::string{};
  if (pageName.empty()) return;
  UIManager* pages = UIManager::Instance();
  UIPage* page = pages != nullptr ? pages->GetPage(pageName) : nullptr;
  if (H().readySpecialEventEndReward) H().readySpecialEventEndReward(page != nullptr ? page->gameObject() : nullptr);
  if (H().changingToPage) H().changingToPage(pageName);
  UIManager::GoToPage(pageName);
}

// Skipped without a root or listeners; an event sent then is not kept for later.
void UIRoot::SendPlayerScoreChangedEvent(const Rerora::Targets::TargetHit& hitTarget) {
  UIRoot* root = Instance();
  if (root != nullptr && !root->PlayerScoreChanged.Empty()) root->PlayerScoreChanged.Invoke(hitTarget);
}

void UIRoot::SendGoalsChangedEvent(bool isPlayer) {
  UIRoot* root = Instance();
  if (root != nullptr && !root->GoalsChanged.Empty()) root->GoalsChanged.Invoke(isPlayer);
}

// The target is passed on as it came, null included, so listeners must allow for that.
void UIRoot::SendOpponentScoreChangedEvent(Rerora::Targets::TargetBase* target, Rerora::Targets::TargetPart part) {
  UIRoot* root = Instance();
  if (root != nullptr && !root->OpponentScoreChanged.Empty()) root->OpponentScoreChanged.Invoke(target, part);
}
