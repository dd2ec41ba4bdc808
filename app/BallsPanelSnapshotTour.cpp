/*
 * Drives the running UI through the balls panel and then the skills panel, capturing a PNG at each
 * stage. One coroutine sends the panels the signals their buttons would raise, polls their state
 * flags through a shared waiting helper, and pauses before each picture. The order matters: each
 * panel is opened from the hub, so the hub must have finished entering before either is requested,
 * and the balls panel is sent back before skills is opened. Upgrade and equip pictures are
 * optional and depend on what the player can afford or owns.
 */
#include "app/BallsPanelSnapshotTour.h"

#include <functional>
#include <string>

#include "customization/BallsManager.h"
#include "customization/balls/BallsCustomizationDataManager.h"
#include "customization/panels/ContentScrollerUI.h"
#include "customization/panels/TrailsGridAdapter.h"
#include "customization/panels/UIBallCustomizationItem.h"
#include "customization/panels/UIBallItem.h"
#include "customization/panels/UIBallsPanel.h"
#include "customization/panels/UISkillItem.h"
#include "customization/panels/UISkillsPanel.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScreenCapture.h"
#include "lobby/UIHubPage.h"
#include "persistence/PlayerData.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"

namespace freekick::app {

namespace {

void Picture(const std::filesystem::path& folder, const std::string& name) {
  const std::string file = (folder / (name + ".png")).string();
  // The log line is built up front and stored in the callback, so it does not depend on the locals
  // of this function still existing when the callback runs.
  engine::ui::ScreenCapture::CaptureScreenshot(file, [line = "freekick: snapshot of " + name + ": " + file] { engine::Debug::Log(line); });
}

// Polls until the condition holds or the time runs out, and does not report which happened, so
// callers that care must test the state again. The predicate is taken by value because the
// coroutine keeps using it after suspending.
engine::Routine Await(std::function<bool()> done, float seconds) {
  // Counts nominal 0.1 second steps rather than measured time: a limit of 5 gives about 50 pauses,
  // and slow frames can stretch it. A condition that already holds costs no pause.
  for (float waited = 0; waited < seconds && !done(); waited += 0.1f) co_await engine::WaitForSecondsRealtime{0.1f};
}

UIHubPage* Hub() {
  UIRoot* root = UIRoot::Instance();
  return root != nullptr && root->HubPage ? root->HubPage->GetComponent<UIHubPage>() : nullptr;
}

// The first card in view whose upgrade is offered and affordable.
UIBallItem* UpgradableCard(const UIBallsPanel& panel) {
  if (!panel.newScroller) return nullptr;
  const PlayerData* player = PlayerData::Instance();
  for (const auto& row : panel.newScroller->pool()) {
    if (!row || !row->activeInHierarchy()) continue;
    for (UIBallItem* card : row->GetComponentsInChildren<UIBallItem>()) {
      BallObj* ball = card->ball();
      // A button less than half opaque counts as not offered.
      if (ball == nullptr || !card->upgradeButton || card->upgradeButton->alpha() < 0.5f) continue;
      // Without player data nothing counts as affordable, so the search ends with null.
      if (player != nullptr &&
          player->CanAfford(static_cast<PlayerData::CurrencyType>(ball->CostType()), ball->UpgradeCost()))
        return card;
    }
  }
  return nullptr;
}

}  // namespace

engine::Routine ShowBallsPanels(std::filesystem::path folder) {
  UIHubPage* hub = Hub();
  UIRoot* root = UIRoot::Instance();
  // Both panels must exist before anything is opened; otherwise the tour ends without a picture.
  if (hub == nullptr || root == nullptr || !root->ballsPanel || !root->skillsPanel) co_return;
  engine::Ref<UIBallsPanel> balls(root->ballsPanel->GetComponent<UIBallsPanel>());
  engine::Ref<UISkillsPanel> stats(root->skillsPanel->GetComponent<UISkillsPanel>());
  {
    auto wait1 = Await([hub] { return !hub->checkIfEnterFinished; }, 5.0f);
    co_await std::move(wait1);
  }
  hub->Signal_OnBallsRelease();
  {
    auto wait2 = Await([balls] { return balls && balls->gameObject()->activeInHierarchy() && !balls->checkIfEnterFinished; }, 5.0f);
    co_await std::move(wait2);
  }
  // The wait may have timed out, so visibility is tested again. A panel that is shown but still
  // entering after 5 seconds passes this test, and the tour goes on.
  if (!balls || !balls->gameObject()->activeInHierarchy()) {
    engine::Debug::LogError("freekick: the balls panel did not show for its pictures");
    co_return;
  }
  co_await engine::WaitForSecondsRealtime{2.0f};
  Picture(folder, "BallsPanel-Balls");
  if (UIBallItem* card = UpgradableCard(*balls)) {
    engine::Ref<UIBallItem> upgrading(card);
    card->Signal_OnBallUpgradeRelease();
    {
      // A card that has gone away also ends the wait, and the picture is taken even after a
      // timeout.
      auto wait3 = Await([upgrading] { return !upgrading || !upgrading->IsUpgrading(); }, 8.0f);
      co_await std::move(wait3);
    }
    co_await engine::WaitForSecondsRealtime{0.5f};
    Picture(folder, "BallsPanel-Balls-upgraded");
  }
  balls->Signal_OnTabReleased(static_cast<int32_t>(UIBallsPanel::TabsType::Trails));
  co_await engine::WaitForSecondsRealtime{1.0f};
  Picture(folder, "BallsPanel-Trails");
  if (TrailsGridAdapter* grid = balls->trailsAdapter.get()) {
    const BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::Get();
    const PlayerData* player = PlayerData::Instance();
    for (UIBallCustomizationItem* cell : grid->VisibleCells()) {
      const int32_t id = cell->customizationData().id;
      // Looks for a trail that is owned but not equipped, so that the click changes something. If
      // the cosmetics manager is absent, the equipped test is skipped and ownership alone decides.
      if (player == nullptr || !player->OwnProduct(id) || (cosmetics != nullptr && cosmetics->IsEquipped(id))) continue;
      balls->OnTrailClick(id);
      co_await engine::WaitForSecondsRealtime{0.5f};
      Picture(folder, "BallsPanel-Trails-equipped");
      // One equipped trail is enough, and leaving here means the cell list is not read again after
      // the pause.
      break;
    }
  }
  balls->Signal_OnTabReleased(static_cast<int32_t>(UIBallsPanel::TabsType::GoalEffects));
  co_await engine::WaitForSecondsRealtime{1.0f};
  Picture(folder, "BallsPanel-GoalEffects");
  balls->Signal_OnTabReleased(static_cast<int32_t>(UIBallsPanel::TabsType::Balls));
  co_await engine::WaitForSecondsRealtime{0.2f};
  balls->Signal_OnBackRelease();
  {
    auto wait4 = Await([balls] { return !balls || !balls->gameObject()->activeInHierarchy(); }, 5.0f);
    co_await std::move(wait4);
  }
  co_await engine::WaitForSecondsRealtime{1.0f};

  {
    // Back on the hub, its enter flag must clear again before the next panel is requested.
    auto wait5 = Await([hub] { return !hub->checkIfEnterFinished; }, 5.0f);
    co_await std::move(wait5);
  }
  hub->Signal_OnSkillsRelease();
  {
    // Here readiness means the scroller has finished filling, since the cards are read from its
    // rows below.
    auto wait6 = Await([stats] { return stats && stats->gameObject()->activeInHierarchy() && !stats->fillingScroller; }, 5.0f);
    co_await std::move(wait6);
  }
  if (!stats || !stats->gameObject()->activeInHierarchy()) co_return;
  co_await engine::WaitForSecondsRealtime{1.5f};
  Picture(folder, "SkillsPanel");
  UISkillItem* power = nullptr;
  for (const auto& row : stats->scrollerItems) {
    if (!row) continue;
    for (UISkillItem* card : {row->skillItem1.get(), row->skillItem2.get()}) {
      // There is no early exit, so if several cards hold a POWER skill the last one is used.
      if (card != nullptr && card->currSkill() != nullptr && card->currSkill()->Skilltype == Rerora::SkillTypes::POWER)
        power = card;
    }
  }
  if (power != nullptr && power->UpgradeButton && power->UpgradeButton->activeInHierarchy()) {
    engine::Ref<UISkillItem> upgrading(power);
    power->Signal_OnSkillUpgradeRelease();
    {
      auto wait7 = Await([upgrading] { return !upgrading || !upgrading->IsAnimatingWithLocalChecks(); }, 8.0f);
      co_await std::move(wait7);
    }
    co_await engine::WaitForSecondsRealtime{0.5f};
    Picture(folder, "SkillsPanel-upgraded");
  }
  stats->Signal_OnBackRelease();
  {
    auto wait8 = Await([stats] { return !stats || !stats->gameObject()->activeInHierarchy(); }, 5.0f);
    co_await std::move(wait8);
  }
  co_await engine::WaitForSecondsRealtime{1.0f};
}

}  // namespace freekick::app
