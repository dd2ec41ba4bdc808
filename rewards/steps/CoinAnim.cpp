/*
 * Counts the match prize out over a fixed time, with the blackboard as the shared state. OnEnter
 * stamps feeTimer and starts the effects; each OnExecute then works out the numbers from the time
 * elapsed since that stamp, so uneven frames don't add up to an error. Finish writes feeDone,
 * which the next OnExecute reports as Success. A tree stopped before that goes through OnTreeStop,
 * which ends the running effects without writing final values.
 */
#include "rewards/steps/CoinAnim.h"

#include <algorithm>

#include "config/records/CareerStageData.h"
#include "config/records/TierData.h"
#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "core/qrt/StringUtils.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UICurrencyBar.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "rewards/steps/ExpFeedback.h"
#include "rewards/steps/RewardMatchPoints.h"
#include "rewards/steps/RewardSteps.h"
#include "ui/widgets/UIFloatingImageController.h"

ENGINE_REGISTER_TYPE(CoinAnim, Quillon::BehaviourTree::BehaviourNode);

using Quillon::BehaviourTree::NodeStatus;
using namespace Reward::Steps;

namespace {
constexpr const char* kMoneySound = "menu_money_out";

UICurrencyBar* Bar() {
  CurrencyBarManager* bars = CurrencyBarManager::Instance();
  // Null when either the manager or its bar is missing, so callers test the result before use.
  return bars != nullptr ? bars->currencyBar.get() : nullptr;
}

bool InSingleCareerStage() {
  if (!GameManager::isInCareerMode) return false;
  GameManager* game = GameManager::Instance();
  return game != nullptr && game->CurrentCareerStageData &&
         game->CurrentCareerStageData->stageType != Rerora::CareerStageTypes::multi;
}

// What the jackpot counts down from after a loss.
int32_t LostJackpot() {
  GameManager* game = GameManager::Instance();
  if (game == nullptr) return 0;
  // Career mode does not fall back to the tier: without stage data the jackpot counts from 0.
  if (GameManager::isInCareerMode) return game->CurrentCareerStageData ? game->CurrentCareerStageData->winPrize() : 0;
  return game->CurrentTierData ? game->CurrentTierData->GetTierPrizeWithTaxes() : 0;
}
}  // namespace

void CoinAnim::Fields(engine::FieldVisitor& visitor) {
  BehaviourNode::Fields(visitor);
  visitor.Field("coinsAnim", coinsAnim);
  visitor.Field("isCareerWithSpecialPrizes", isCareerWithSpecialPrizes);
  visitor.Field("coinsContainerLayout", coinsContainerLayout);
  visitor.Field("coinsIco", coinsIco);
  visitor.Field("avatarImagePlayer", avatarImagePlayer);
  visitor.Field("avatarImageOpponent", avatarImageOpponent);
  visitor.Field("tfJackpot", tfJackpot);
  visitor.Field("anim", anim);
}

void CoinAnim::OnEnter(const Quillon::BehaviourTree::Value&) {
  isExecuting = true;
  // Leaves after isExecuting is set, so OnExecute answers Success and not Fail, and before
  // counting_ is set, so OnTreeStop has nothing to end.
  if (ReadBool(Blackboard(), "feeDone")) return;
  Blackboard()->WriteProperty("feeTimer", TimeManager::time());
  if (coinsAnim) coinsAnim->StartSpawn();
  PlaySound(kMoneySound, 1.0f, true);
  counting_ = true;
  if (ReadBool(Blackboard(), "won")) {
    if (UICurrencyBar* bar = Bar()) bar->StartSoftCurrencyAnim();
  }
}

NodeStatus CoinAnim::OnExecute(float) {
  if (!isExecuting) return NodeStatus::Fail;
  if (ReadBool(Blackboard(), "feeDone")) return NodeStatus::Success;
  // Zero or less means that no count has been started; the step then just keeps running.
  if (ReadFloat(Blackboard(), "feeTimer") > 0.0f) CountFrame();
  return NodeStatus::Running;
}

void CoinAnim::CountFrame() {
  Quillon::BehaviourTree::BlackBoard* board = Blackboard();
  const bool won = ReadBool(board, "won");
  const float feeTimer = ReadFloat(board, "feeTimer");
  const int32_t cashPrize = ReadInt(board, "cashPrize");
  const uint64_t cashOnEnter = ReadCount(board, "cashOnEnter");
  const float now = TimeManager::time();
  // Clamped because the last tick usually falls beyond the end. At 0.75 s t is 0.5: a prize of 850
  // leaves 425 in the jackpot, and a balance of 1000 shows as 1425.
  const float t = engine::Mathf::Clamp01((now - feeTimer) / kCountSeconds);

  // A win with special prizes skips the drawing only; the time check below still applies, so
  // Finish comes after the same delay.
  if (!(won && isCareerWithSpecialPrizes)) {
    if (coinsContainerLayout) coinsContainerLayout->childControlWidth = true;
    if (coinsAnim) {
      // Both ends are read again on every tick, so the flight follows the icon and the avatar if
      // they move.
      if (coinsIco) coinsAnim->startPos = coinsIco->position();
      engine::ui::Image* target = won ? avatarImagePlayer.get() : avatarImageOpponent.get();
      if (target != nullptr) coinsAnim->endPos = target->transform()->position();
    }
    if (won) {
      const auto left = static_cast<int32_t>((1.0f - t) * static_cast<float>(cashPrize));
      if (tfJackpot) tfJackpot->SetText(QRT::Core::StringUtils::FormatGroupSeparator(left));
      if (UICurrencyBar* bar = Bar()) {
        bar->SetSoftCurrencyValue(cashOnEnter + static_cast<uint64_t>(t * static_cast<float>(cashPrize)));
      }
    } else {
      const auto left = static_cast<int32_t>((1.0f - t) * static_cast<float>(LostJackpot()));
      if (tfJackpot) tfJackpot->SetText(QRT::Core::StringUtils::FormatGroupSeparator(left));
    }
    if (coinsContainerLayout) coinsContainerLayout->childControlWidth = false;
  }
  if (now - feeTimer > kCountSeconds) Finish(won, cashOnEnter, cashPrize);
}

void CoinAnim::StopCounting() {
  // Cleared here for both endings, so an OnTreeStop that comes after Finish returns early.
  counting_ = false;
  if (coinsAnim) coinsAnim->StopSpawn();
  StopSound(kMoneySound);
}

void CoinAnim::OnTreeStop() {
  if (!counting_) return;
  StopCounting();
  if (UICurrencyBar* bar = Bar()) bar->StopSoftCurrencyAnim();
}

void CoinAnim::Finish(bool won, uint64_t cashOnEnter, int32_t cashPrize) {
  Quillon::BehaviourTree::BlackBoard* board = Blackboard();
  board->WriteProperty("feeDone", true);
  StopCounting();
  if (anim) anim->SetBool("showMatchPoints", true);

  const Quillon::BehaviourTree::Value elements = board->ReadProperty("uiRewardElement");
  // Any other kind of value yields null here, and rewardElements keeps what it held.
  if (const auto* ref = std::get_if<Quillon::BehaviourTree::ObjectRef>(&elements)) rewardElements = *ref;
  SetActive(MatchPointsObject(rewardElements.get(), InSingleCareerStage()), true);

  if (tfJackpot) tfJackpot->SetText("0");
  if (UICurrencyBar* bar = Bar(); won && bar != nullptr) {
    // Integer arithmetic gives the exact balance, which the float steps can miss for large prizes.
    // The max keeps a negative prize from wrapping to a huge unsigned number.
    bar->SetSoftCurrencyValue(cashOnEnter + static_cast<uint64_t>(std::max(cashPrize, 0)));
    bar->StopSoftCurrencyAnim();
  }

  // Done once per board: the flag keeps a later pass from enabling the bar again.
  if (!ReadBool(board, "currencyBarEnabled")) {
    board->WriteProperty("currencyBarEnabled", true);
    if (CurrencyBarManager* bars = CurrencyBarManager::Instance()) bars->SetUpdateInterfaceEnabled(true)->SetLerpingActiveForBoth(true);
  }

  if (ReadInt(board, "expPoints") >= 1 && !ReadBool(board, "returningFromShop")) {
    PlaySound("menu_xp");
    if (ExpFeedback* feedback = ExpFeedback::FromBoard(board)) feedback->ShowExpFeedbacks();
    if (ReadBool(board, "levelUp")) {
      const float now = TimeManager::time();
      // These are points in time, not delays: coins that end at 10.0 put the flyer at 10.9 and the
      // popup at 12.0.
      board->WriteProperty("showLevelUpFlyerTime", now + kLevelUpFlyerDelay);
      board->WriteProperty("showLevelUpPopupTime", now + kLevelUpPopupDelay);
    }
  }
}
