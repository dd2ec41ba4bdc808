/*
 * Walks a running client through the season page as a coroutine, with real-time pauses between the
 * steps so that each screen can settle. A page, row or popup that is absent is passed over and the
 * tour carries on. The claim is followed through a subscription to the manager's prize event,
 * which is held only for the length of the claim's wait.
 */
#include "app/SeasonPagesSnapshotTour.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "seasonpass/CorvellSeasonPassManager.h"
#include "seasonpass/SeasonPrizeListAdapter.h"
#include "seasonpass/UISeasonMainButton.h"
#include "seasonpass/UISeasonMenu.h"
#include "seasonpass/UISeasonScrollerPrizeRow.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

namespace freekick::app {

namespace {

// Being the active page is not enough: the page must also accept input, or a press could land
// while it is still locked.
bool SeasonPageIdle() {
  const UISeasonMenu* page = UISeasonMenu::Instance();
  return UIManager::ActivePageName() == "UISeasonMenu" && page != nullptr && page->AreInputsEnabled();
}

void Press(engine::ui::Button* button) {
  if (button != nullptr && button->gameObject()->activeInHierarchy()) button->Press();
}

}  // namespace

engine::Routine ShowSeasonPages() {
  CorvellSeasonPassManager* season = CorvellSeasonPassManager::Get();
  UISeasonMainButton* button = engine::FindObjectOfType<UISeasonMainButton>();
  if (season == nullptr || button == nullptr || season->State != RYSeasonPass::SeasonManager::SeasonState::ACTIVE) {
    engine::Debug::Log("freekick: no season runs: the season page is left out of the tour");
    co_return;
  }
  button->Signal_OnButtonRelease();
  // The wait ends after 600 frames at the latest, so a page that never becomes idle cannot hang
  // the tour.
  for (int i = 0; i < 600 && !SeasonPageIdle(); ++i) co_await engine::NextFrame{};
  co_await engine::WaitForSecondsRealtime{1.5f};
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (dynamic != nullptr && dynamic->IsNamedElementActive("UISeasonWelcomePopup")) {
    dynamic->HideElement("UISeasonWelcomePopup", true);
    co_await engine::WaitForSecondsRealtime{1.0f};
  }

  // Subscribed before the press, so that even an immediate claim is logged.
  const engine::EventToken claimed = season->OnSeasonPrizeClaimed.Subscribe([](const RYSeasonPass::SeasonManager::ClaimedPrize& prize) {
    const char* slot = prize.prizeType == RYSeasonPass::SeasonManager::PrizeType::FREE ? "free" : "premium";
    engine::Debug::Log("[journey] season prize claimed: rank " + std::to_string(prize.rank) + " " + slot);
  });
  UISeasonMenu* page = UISeasonMenu::Instance();
  SeasonPrizeListAdapter* track = page != nullptr ? page->scrollerAdapter.get() : nullptr;
  if (UISeasonScrollerPrizeRow* row = track != nullptr ? track->GetItemByIndex(0) : nullptr) Press(row->btFree.get());
  co_await engine::WaitForSecondsRealtime{4.0f};
  // The manager is looked up anew after the wait; without one there is nothing to unsubscribe
  // from.
  if (CorvellSeasonPassManager* still = CorvellSeasonPassManager::Get()) still->OnSeasonPrizeClaimed.Unsubscribe(claimed);

  // Rank counts the ranks reached while rows count from 0: at rank 2 this picks row 1, the last
  // one reached.
  const int32_t current = season->ActualProgressionData.rank - 1;
  if (UISeasonScrollerPrizeRow* row = track != nullptr ? track->GetItemByIndex(current) : nullptr) row->OnSkipRankClick();
  co_await engine::WaitForSecondsRealtime{1.5f};
  if (dynamic != nullptr && dynamic->IsNamedElementActive("UISeasonSkipRankPopup")) {
    dynamic->HideElement("UISeasonSkipRankPopup", true);
    co_await engine::WaitForSecondsRealtime{1.0f};
  }
  if (page != nullptr) page->Signal_OnBtBackRelease();
  co_await engine::WaitForSecondsRealtime{1.5f};
}

}  // namespace freekick::app
