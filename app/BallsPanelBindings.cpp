/*
 * Connects the balls panel, the stats panel and the daily deals to the hub, the footer, the
 * journey log and the ball and skill managers by filling their hooks with lambdas. The lambdas
 * capture nothing and look their target up on each call, so binding doesn't depend on those
 * objects existing yet. Where a looked-up object can be absent, the hook does nothing or returns
 * an empty optional. The stats panel takes over four of the balls panel's hooks.
 */
#include "app/BallsPanelBindings.h"

#include <optional>
#include <string>
#include <utility>

#include "app/JourneyLog.h"
#include "config/records/BallJsonData.h"
#include "customization/BallsManager.h"
#include "customization/SkillsManager.h"
#include "customization/balls/PlayerStatsIndicatorUI.h"
#include "customization/panels/UIBallsPanel.h"
#include "customization/panels/UISkillsPanel.h"
#include "economy/CorvellDailyDealsManager.h"
#include "engine/GameObject.h"
#include "lobby/FooterManager.h"
#include "lobby/UIHubPage.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"

namespace freekick::app {

namespace {

UIHubPage* Hub() {
  UIRoot* root = UIRoot::Instance();
  return root != nullptr && root->HubPage ? root->HubPage->GetComponent<UIHubPage>() : nullptr;
}

// The hub only while it is the page in front.
UIHubPage* ActiveHub() {
  // The front page is recognised by name, so the hub's object must keep the name the page manager
  // reports for it.
  UIHubPage* hub = Hub();
  return hub != nullptr && UIManager::ActivePageName() == hub->gameObject()->name() ? hub : nullptr;
}

// The result becomes part of the recorded step, as in "stat POWER upgraded to level 2", so
// changing a name changes that text. The total isn't a single stat and falls through to "?".
const char* StatName(Rerora::SkillTypes type) {
  switch (type) {
    case Rerora::SkillTypes::POWER: return "POWER";
    case Rerora::SkillTypes::ACCURACY: return "ACCURACY";
    case Rerora::SkillTypes::CURVE: return "CURVE";
    case Rerora::SkillTypes::GLOVES: return "GLOVES";
    case Rerora::SkillTypes::TOTAL_SKILLS: break;
  }
  return "?";
}

}  // namespace

void BindBallsPanels(UnwiredList& /*waiting*/) {
  using Panel = UIBallsPanel::Hooks;
  // Reading the request also clears it, so a forced tab applies to one opening only: the first
  // call returns it, the next returns nothing.
  Panel::takeForcedTab = []() -> std::optional<int32_t> {
    UIHubPage* hub = Hub();
    if (hub == nullptr || !hub->forceBallPanelTab) return std::nullopt;
    return std::exchange(hub->forceBallPanelTab, std::nullopt);
  };
  Panel::panelHidden = [] {
    // The flag is cleared whichever page is in front; the hub's elements are re-enabled only if
    // the hub is that page.
    UIHubPage::goingToCustomizePanel = false;
    if (UIHubPage* hub = ActiveHub()) hub->EnableElementsAfterPanel();
  };
  Panel::hideFooter = [] {
    if (FooterManager* footer = FooterManager::Instance()) footer->HideBar();
  };
  Panel::refreshFooter = [] {
    if (FooterManager* footer = FooterManager::Instance()) footer->RequestUpdate();
  };
  Panel::refreshHubStats = [] {
    // The stats widgets in view (the hub's, when it carries one).
    for (PlayerStatsIndicatorUI* widget : engine::FindObjectsOfType<PlayerStatsIndicatorUI>()) widget->UpdateSkillsValues();
  };

  Panel::ballUpgraded = [](int32_t ballId, int32_t level) {
    if (JourneyLog* journey = engine::FindObjectOfType<JourneyLog>())
      journey->Record("ball " + std::to_string(ballId) + " upgraded to level " + std::to_string(level));
  };
  using Stats = UISkillsPanel::Hooks;
  Stats::statUpgraded = [](const Rerora::Skill& stat) {
    if (JourneyLog* journey = engine::FindObjectOfType<JourneyLog>())
      journey->Record(std::string("stat ") + StatName(stat.Skilltype) + " upgraded to level " + std::to_string(stat.Level));
  };
  // These copy the hooks as they are now, so they must stay below the balls panel's assignments.
  Stats::panelHidden = Panel::panelHidden;
  Stats::hideFooter = Panel::hideFooter;
  Stats::refreshFooter = Panel::refreshFooter;
  Stats::refreshHubStats = Panel::refreshHubStats;

  // The daily deals find the ball or stat of the cards the grant applier added.
  auto& deals = CorvellDailyDealsManager::hooks();
  // Takes the id of the cards, not of the ball, and returns the ball's id with its category. A
  // ball without loaded data counts as not found, since the category is read from that data.
  deals.ballOfCards = [](int32_t cardId) -> std::optional<std::pair<int32_t, int32_t>> {
    BallsManager* balls = BallsManager::Get();
    BallObj* ball = balls != nullptr ? balls->GetBallByQuantityIdForDataAccess(cardId) : nullptr;
    if (ball == nullptr || !ball->BallData) return std::nullopt;
    return std::make_pair(ball->ID, static_cast<int32_t>(ball->BallData->category));
  };
  deals.equipBall = [](int32_t ballId) {
    if (BallsManager* balls = BallsManager::Get()) balls->onEquipBall(ballId);
  };
  deals.skillOfCards = [](int32_t cardId) -> std::optional<int32_t> {
    const Rerora::Skill* skill = Rerora::SkillsManager::Instance().GetSkillByQuantityId(cardId);
    return skill != nullptr ? std::optional<int32_t>(skill->ID) : std::nullopt;
  };
}

}  // namespace freekick::app
