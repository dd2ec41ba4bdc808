/*
 * Slides the shared currency bar over a prize page and runs the timed sequence that sends icons
 * towards it and then refreshes the counters. Enter and exit are two clips on the page's own
 * player, while the bar and the icon feedback are singletons, looked up at each use and skipped
 * when absent. The number of running flights is kept by the caller and passed to ShowCurrencyBar.
 */
#include "seasonpass/PrizeMenuCurrency.h"

#include "economy/CurrencyBarManager.h"
#include "economy/UICurrencyBar.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/animation/Animation.h"
#include "economy/UICoinsFeedback.h"
#include "seasonpass/PrizeTrackParts.h"
#include "ui/shell/UIManager.h"

namespace prize_menu {

void AddCurrencyBarClips(engine::Animation* anim) {
  prize_track::AddMissingClips(anim, {kCurrencyBarEnter, kCurrencyBarExit});
}

void ShowCurrencyBar(engine::Animation* anim, engine::ui::RectTransform* placeholder, int32_t collectionsRunning) {
  if (CurrencyBarManager* bar = CurrencyBarManager::Instance()) {
    bar->ShowCurrencyBar(placeholder, false);
    bar->SetButtonActiveForBoth(false);
  }
  engine::AnimationState* enter = anim != nullptr ? anim->GetState(kCurrencyBarEnter) : nullptr;
  if (enter == nullptr) return;
  engine::AnimationState* exit = anim->GetState(kCurrencyBarExit);
  float from = 0.0f;
  if (exit != nullptr && anim->IsPlaying(kCurrencyBarExit)) {
    // Takes the two clips as mirror images: an exit that is 0.25 through gives 1 - 0.25 = 0.75 as
    // the enter clip's starting point, so the bar turns round without a jump.
    from = 1.0f - exit->normalizedTime();
  } else if (collectionsRunning != 0) {
    return;
  }
  anim->Play(kCurrencyBarEnter);
  // Set between Play and Sample, so that the pose sampled is the one at `from`.
  enter->SetNormalizedTime(from);
  anim->Sample();
}

void HideCurrencyBar(engine::Animation* anim) {
  if (anim == nullptr) return;
  if (engine::AnimationState* exit = anim->GetState(kCurrencyBarExit)) exit->time = 0.0f;
  anim->Play(kCurrencyBarExit);
}

engine::Routine CollectCurrency(engine::Ref<engine::MonoBehaviour> owner, bool hardCurrency, engine::Vector3 from,
                                std::function<void()> ended) {
  co_await engine::WaitForSeconds{0.3f};
  // The owner may go during a wait, so it is tested again after each one.
  if (!owner) co_return;
  if (UICoinsFeedback* coins = UICoinsFeedback::Instance()) {
    if (hardCurrency)
      coins->SpawnCash(5, from, 0.1f);
    else
      coins->SpawnCoins(5, from, 0.1f);
  }
  // With this wait cash takes 0.3 + 0.5 + 2.0 = 2.8 seconds up to `ended`, coins 0.3 + 0.8 + 2.0 =
  // 3.1.
  co_await engine::WaitForSeconds{hardCurrency ? 0.5f : 0.8f};
  if (!owner) co_return;
  if (UIManager* pages = UIManager::Instance())
    pages->gameObject()->BroadcastMessage("UpdateInterface", {}, engine::SendMessageOptions::DontRequireReceiver);
  if (CurrencyBarManager* bar = CurrencyBarManager::Instance()) {
    bar->SetLerpingActiveForBoth(true);
    if (UICurrencyBar* currencyBar = bar->currencyBar.get()) currencyBar->UpdateInterfaceCurrency(!hardCurrency);
  }
  co_await engine::WaitForSeconds{2.0f};
  if (!owner) co_return;
  if (ended) ended();
}

}  // namespace prize_menu
