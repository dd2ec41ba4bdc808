// The registry's shared feedback: rewarded-link messages, the delayed free
// spin and lucky-shot popups, the pending social share and the match score events.

#include "career/UICareerUnlockedPopup.h"
#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "engine/Routine.h"
#include "events/CustomViewManager.h"
#include "events/SpecialEventsManager.h"
#include "events/UIWCEndRewardPage.h"
#include "ui/UIRoot.h"
#include "engine/Engine.h"
#include "rewards/panels/UIAcquisitionFeedbackPopup.h"
#include "rewards/panels/UIAcquisitionPackFeedback.h"
#include "ui/panels/UIFeedbackMessage.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace {

constexpr float kInputBackAfterPopup = 0.15f;

void ShowRewardedLinksMessage(const std::string& key) {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  UIFeedbackMessage* message = dynamic != nullptr ? dynamic->Show<UIFeedbackMessage>() : nullptr;
  if (message == nullptr) return;
  message->Setup("", UIDynamic::LocalizedText(key), 1.0f, nullptr, false, false, "menu_continue");
}

engine::Routine LuckyShotPopupDelayed(bool forUnlock, float delay) {
  co_await engine::WaitForSeconds{delay};
  GameManager::luckyShotPopupOpening = false;
  UIRoot::ShowLuckyShotPopup(forUnlock);
  co_await engine::WaitForSeconds{kInputBackAfterPopup};
  UIRoot::SetInputsEnabled(true);
}

engine::Routine FreeSpinPopupDelayed(float delay) {
  co_await engine::WaitForSeconds{delay};
  GameManager::freeSpinPopupOpening = false;
  UIRoot::ShowWheelPanel();
  co_await engine::WaitForSeconds{kInputBackAfterPopup};
  UIRoot::SetInputsEnabled(true);
}

}  // namespace

UIRoot::FeedbackHooks& UIRoot::feedbackHooks() {
  static FeedbackHooks hooks;
  static const bool reset = (engine::OnEngineReset([] { hooks = FeedbackHooks{}; }), true);
  (void)reset;
  return hooks;
}

namespace {
UIAcquisitionFeedbackPopup* AcquisitionPopup() {
  UIRoot* root = UIRoot::Instance();
  return root != nullptr && root->acquisitionFeedbackGo
             ? root->acquisitionFeedbackGo->GetComponent<UIAcquisitionFeedbackPopup>()
             : nullptr;
}

UIAcquisitionFeedbackPopup* ShowAcquisition(UIAcquisitionFeedbackPopup* popup) {
  popup->gameObject()->SetActive(true);
  popup->extracallback = nullptr;
  popup->OnShow();
  return popup;
}
}  // namespace

UIAcquisitionFeedbackPopup* UIRoot::ShowAcquisitionFeedback(const std::string& title, const std::string& descr,
                                                            int32_t productIdx, bool isBag) {
  UIAcquisitionFeedbackPopup* popup = AcquisitionPopup();
  if (popup == nullptr) return nullptr;
  popup->Setup(title, descr, productIdx, isBag);
  return ShowAcquisition(popup);
}

UIAcquisitionFeedbackPopup* UIRoot::ShowAcquisitionFeedback(const std::string& title, const std::string& descr,
                                                            int32_t productIdx,
                                                            std::shared_ptr<engine::Sprite> itemSprite,
                                                            const std::string& customAmountDesc, bool isBag) {
  UIAcquisitionFeedbackPopup* popup = AcquisitionPopup();
  if (popup == nullptr) return nullptr;
  popup->Setup(title, descr, productIdx, isBag);
  popup->SetCustomExtra(customAmountDesc, std::move(itemSprite));
  return ShowAcquisition(popup);
}

UIAcquisitionFeedbackPopup* UIRoot::ShowAcquisitionFeedback(const std::string& title, const std::string& descr,
                                                            int32_t amount, bool isGold, int32_t productIdx,
                                                            bool updateWallet, bool forLuckyShot) {
  UIAcquisitionFeedbackPopup* popup = AcquisitionPopup();
  if (popup == nullptr) return nullptr;
  popup->Setup(title, descr, amount, isGold, productIdx, updateWallet, forLuckyShot);
  return ShowAcquisition(popup);
}

void UIRoot::AddAcquisitionExtraCallback() {
  if (UIAcquisitionFeedbackPopup* popup = AcquisitionPopup()) popup->extracallback = &UIRoot::OnFacebookAcquisitionExtraCallback;
}

void UIRoot::AddAcquisitionCustomCallback(std::function<void()> callback) {
  if (UIAcquisitionFeedbackPopup* popup = AcquisitionPopup()) popup->extracallback = callback;
  UIRoot* root = Instance();
  if (root != nullptr && root->acquisitionPackFeedbackGo) {
    if (auto* pack = root->acquisitionPackFeedbackGo->GetComponent<UIAcquisitionPackFeedback>())
      pack->extracallback = std::move(callback);
  }
}

void UIRoot::OnFacebookAcquisitionExtraCallback() {
  UIRoot* root = Instance();
  if (root == nullptr) return;
  FeedbackHooks& hooks = feedbackHooks();
  if (root->hasToShareOnFacebookAcquisition && hooks.canShareOnFacebook && hooks.canShareOnFacebook() &&
      hooks.postToFeed) {
    root->hasToShareOnFacebookAcquisition = false;
    engine::Ref<UIRoot> kept = root;
    hooks.postToFeed(root->messageToShare, [kept] {
      if (kept) kept->messageToShare.clear();
    });
  }
  if (GameManager::SendFreeCoinsRequest) {
    if (hooks.sendFreeCoinsRequest) hooks.sendFreeCoinsRequest();
    GameManager::SendFreeCoinsRequest = false;
  }
}

void UIRoot::ShowRewardedLinksFeedback_Prize(int32_t rewardAmount, bool isCash) {
  ShowAcquisitionFeedback(UIDynamic::LocalizedText("rewardedlinks_title"),
                          UIDynamic::LocalizedText("rewardedlinks_prizedescription"), rewardAmount, isCash, 2, true,
                          false);
}

void UIRoot::ShowRewardedLinksFeedBack_AlreadyCollected() { ShowRewardedLinksMessage("rewardedlinks_alreadycollected"); }
void UIRoot::ShowRewardedLinksFeedBack_Expired() { ShowRewardedLinksMessage("rewardedlinks_expired"); }

void UIRoot::PrepareShareForFacebookAcquisition(bool isMessageToShare, const std::string& message,
                                                const std::string& /*context*/) {
  UIRoot* root = Instance();
  if (root == nullptr) return;
  root->messageToShare = message;
  root->hasToShareOnFacebookAcquisition = isMessageToShare;
}

void UIRoot::ShowFreeSpinPopupDelayed(float delay) {
  if (UIRoot* root = Instance()) root->StartRoutine(FreeSpinPopupDelayed(delay));
}

void UIRoot::ShowLuckyShotPopup(bool forUnlock) {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  UICareerUnlockedPopup* popup = dynamic != nullptr ? dynamic->Show<UICareerUnlockedPopup>() : nullptr;
  if (popup == nullptr) return;
  std::string title = "go_play_lucky_shot", descr = "go_play_lucky_shot_desc", button = "go_play_lucky_shot_button";
  if (forUnlock) {
    GameManager::CanShowLuckyShotAvailable = false;
    title = "unlock_title";
    const bool tutorialDone = GameManager::Services().TutorialStateDone("OpenTimedBagsTutorial");
    descr = tutorialDone ? "unlocked_lucky_shot_descr" : "unlocked_lucky_shot_in_tutorial";
    button = tutorialDone ? "start_tutorial_bt" : "pausepopup_close";
  }
  popup->OnShowForLS(UIDynamic::LocalizedText(title), UIDynamic::LocalizedText(descr), UIDynamic::LocalizedText(button),
                     forUnlock);
}

void UIRoot::ShowLuckyShotPopupDelayed(bool forUnlock, float delay) {
  if (UIRoot* root = Instance()) root->StartRoutine(LuckyShotPopupDelayed(forUnlock, delay));
}

void UIRoot::OnSpecialEventEndReward() {
  const std::shared_ptr<SpecialEventDescription> visible = SpecialEventsManager::VisibleEvent();
  std::string tag;
  if (SpecialEventsManager::HasActiveEvent()) {
    tag = SpecialEventsManager::ActiveEventCustomTag().value_or("");
  } else if (visible != nullptr) {
    tag = visible->customEventTag.value_or("");
  } else {
    return;
  }
  const std::string pageName = CustomViewManager::GetSpecialEventEndRewardPageName(tag);
  if (pageName.empty()) return;
  UIManager* pages = UIManager::Instance();
  UIPage* page = pages != nullptr ? pages->GetPage(pageName) : nullptr;
  if (UIWCEndRewardPage* endPage = page != nullptr ? page->GetComponent<UIWCEndRewardPage>() : nullptr) {
    endPage->ShowCollect = true;
    if (visible != nullptr) endPage->visibleEvent = visible;
  }
  UIWCEndRewardPage::SendServerRequest = false;
  UIWCEndRewardPage::AwardReceived = true;
  UIWCEndRewardPage::AwardConsumed = false;
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage(pageName, false);
  UIManager::GoToPage(pageName);
}

void UIRoot::SendPlayerScoreChangedEvent(const Rerora::Targets::TargetHit& hitTarget) {
  UIRoot* root = Instance();
  if (root != nullptr && !root->PlayerScoreChanged.Empty()) root->PlayerScoreChanged.Invoke(hitTarget);
}

void UIRoot::SendGoalsChangedEvent(bool isPlayer) {
  UIRoot* root = Instance();
  if (root != nullptr && !root->GoalsChanged.Empty()) root->GoalsChanged.Invoke(isPlayer);
}

void UIRoot::SendOpponentScoreChangedEvent(Rerora::Targets::TargetBase* target, Rerora::Targets::TargetPart part) {
  UIRoot* root = Instance();
  if (root != nullptr && !root->OpponentScoreChanged.Empty()) root->OpponentScoreChanged.Invoke(target, part);
}
