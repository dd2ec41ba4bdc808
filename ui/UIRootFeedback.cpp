// The registry's shared feedback: rewarded-link messages, the delayed free
// spin, the pending social share and the match score events.

#include "core/GameManager.h"
#include "engine/Routine.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIFeedbackMessage.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIDynamicManager.h"

namespace {

constexpr float kInputBackAfterPopup = 0.15f;

void ShowRewardedLinksMessage(const std::string& key) {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  UIFeedbackMessage* message = dynamic != nullptr ? dynamic->Show<UIFeedbackMessage>() : nullptr;
  if (message == nullptr) return;
  message->Setup("", UIDynamic::LocalizedText(key), 1.0f, nullptr, false, false, "menu_continue");
}

engine::Routine FreeSpinPopupDelayed(float delay) {
  co_await engine::WaitForSeconds{delay};
  GameManager::freeSpinPopupOpening = false;
  UIRoot::ShowWheelPanel();
  co_await engine::WaitForSeconds{kInputBackAfterPopup};
  UIRoot::SetInputsEnabled(true);
}

}  // namespace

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
