/*
 * Decides when the reward balloon and the exclamation point show over the footer.
 * OnUpdatingFeedbacks is the entry: it looks at the active page, then hides the hints or asks the
 * two ShouldBeShown methods. The balloon is settled first, because the exclamation point gives way
 * to it. Both need the career gate open and no deal or kit bubble active. CurrentRef holds the
 * component enabled last, for callers outside.
 */
#include "lobby/FooterBarBalloonRewards.h"

#include "career/core/CareerManager.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyTexts.h"
#include "controller/TutorialManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"

namespace {

engine::Ref<FooterBarBalloonRewards>& CurrentRef() {
  static engine::Ref<FooterBarBalloonRewards> current;
  return current;
}

// Closed until the tutorial is completed, and after that only while a career manager exists, is
// enabled and is still locked.
bool CareerGate() {
  if (!TutorialManager::IsCompleted()) return false;
  const CareerManager* career = CareerManager::Instance();
  return career == nullptr || career->IsUnlocked() || !career->IsEnabled();
}

bool BubbleActive() {
  const auto& hook = FooterBarBalloonRewards::hooks().newDealOrNewKitBalloonIsActive;
  return hook && hook();
}

bool FreeCoinsReady() {
  const GameManager* game = GameManager::Instance();
  return game != nullptr && game->IsFreeCoinsBonusReady(true);
}

}  // namespace

FooterBarBalloonRewards::Hooks& FooterBarBalloonRewards::hooks() {
  static Hooks instance;
  return instance;
}

FooterBarBalloonRewards* FooterBarBalloonRewards::Current() { return CurrentRef().get(); }

bool FooterBarBalloonRewards::ExclamationPointVisible() const {
  return exclamationPoint && exclamationPoint->activeSelf();
}

void FooterBarBalloonRewards::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("rewardBalloon", rewardBalloon);
  v.Field("exclamationPoint", exclamationPoint);
  v.Field("rewardBalloonText", rewardBalloonText);
}

const engine::MessageTable& FooterBarBalloonRewards::Messages() const {
  using F = FooterBarBalloonRewards;
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("OnUpdatingFeedbacks", &F::OnUpdatingFeedbacks),
       engine::Message("OnChangeLanguage", &F::OnChangeLanguage), engine::Message("HideAll", &F::HideAll),
       engine::Message("HideRewardBalloon", &F::HideRewardBalloon),
       engine::Message("HideExclamationPoint", &F::HideExclamationPoint)});
  return table;
}

void FooterBarBalloonRewards::OnEnable() {
  CurrentRef() = this;
  OnUpdatingFeedbacks();
  OnChangeLanguage();
}

void FooterBarBalloonRewards::OnDestroy() {
  // A newer component may have taken the place already; its reference must not be cleared.
  if (CurrentRef().get() == this) CurrentRef().Reset();
}

// Calls SetActive only on a real change; a null target is ignored.
void FooterBarBalloonRewards::SetVisibility(engine::GameObject* target, bool status) {
  if (target != nullptr && target->activeSelf() != status) target->SetActive(status);
}

void FooterBarBalloonRewards::OnChangeLanguage() {
  if (engine::ui::Text* text = rewardBalloonText.get()) text->SetText(lobby::Localized("free_rewards_balloon"));
}

void FooterBarBalloonRewards::HideAll() {
  HideRewardBalloon();
  HideExclamationPoint();
}

void FooterBarBalloonRewards::HideRewardBalloon() {
  // Kept in step with the object, since ExclamationPointShouldBeShown reads the flag and not the
  // object.
  rewardBalloonVisibile = false;
  SetVisibility(rewardBalloon.get(), false);
}

void FooterBarBalloonRewards::HideExclamationPoint() { SetVisibility(exclamationPoint.get(), false); }

void FooterBarBalloonRewards::ManageRewardBalloon() {
  rewardBalloonVisibile = RewardBalloonShouldBeShown();
  SetVisibility(rewardBalloon.get(), rewardBalloonVisibile);
}

void FooterBarBalloonRewards::ManageExclamationPoint() {
  SetVisibility(exclamationPoint.get(), ExclamationPointShouldBeShown());
}

bool FooterBarBalloonRewards::RewardBalloonShouldBeShown() const {
  ConfigurationManager* config = ConfigurationManager::Get();
  if (config == nullptr || !config->CollectRewardBalloonIsEnabled()) return false;
  return CareerGate() && !BubbleActive() && FreeCoinsReady();
}

// Not a plain question: a true answer for free rewards uses up exclamationPointShown, so a second
// call can answer differently.
bool FooterBarBalloonRewards::ExclamationPointShouldBeShown() {
  ConfigurationManager* config = ConfigurationManager::Get();
  if (!CareerGate() || config == nullptr || !config->ExclamationPointOnFooterIsEnabled() || rewardBalloonVisibile ||
      BubbleActive()) {
    return false;
  }
  const std::optional<bool> dealsNew = hooks().dailyDealsNew ? hooks().dailyDealsNew() : std::nullopt;
  // No value means there is no daily deals manager, and the mark stays off even when free rewards
  // wait.
  if (!dealsNew.has_value()) return false;
  const int32_t promotions = hooks().numActivePromotions ? hooks().numActivePromotions() : 0;
  // New deals alone suffice only without promotions: 0 promotions and new deals show the mark each
  // time, while 1 promotion leaves it to the free rewards below.
  if (promotions < 1 && *dealsNew) return true;
  const bool freeRewards = FreeCoinsReady() || (hooks().videoLadderOpen && hooks().videoLadderOpen());
  if (!freeRewards) return false;
  // The free-rewards reason shows once in the component's life.
  if (exclamationPointShown) return false;
  exclamationPointShown = true;
  return true;
}

void FooterBarBalloonRewards::OnUpdatingFeedbacks() {
  // Without both UI objects the hints keep their state.
  if (UIManager::Instance() == nullptr || UIRoot::Instance() == nullptr) return;
  if (UIRoot::IsInShopPage()) {
    HideAll();
  } else if (UIManager::ActivePageName() != "MainPage") {
    // The exclamation point is left as it was on these pages.
    HideRewardBalloon();
  } else {
    // Must run before ManageExclamationPoint, which reads the rewardBalloonVisibile set here.
    ManageRewardBalloon();
    ManageExclamationPoint();
  }
}

ENGINE_REGISTER_TYPE(FooterBarBalloonRewards, engine::Component);
