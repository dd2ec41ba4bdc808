/*
 * Installs four hooks through which the widgets read ball levels, product availability, offer
 * prices and coin flight speeds. The lambdas capture nothing and fetch their manager on each call,
 * so binding may run before the managers exist. A missing manager becomes an empty optional, or -1
 * for the price.
 */
#include "app/WidgetsBindings.h"

#include <optional>
#include <string>

#include "customization/BallsManager.h"
#include "economy/ZeviveDoVari.h"
#include "economy/UICoinsFeedback.h"
#include "ui/widgets/ButtonDisableCondition.h"
#include "ui/widgets/UIAnimatedIcon.h"
#include "ui/widgets/UIElementsDisableCondition.h"
#include "ui/widgets/UILiveOpsTextSwitcher.h"

namespace freekick::app {

void BindWidgets(UnwiredList& /*waiting*/) {
  // A ball counts as owned once levelled up.
  ButtonDisableCondition::hooks().ballLevel = [](int32_t id, bool isQuantityId) -> std::optional<int32_t> {
    BallsManager* balls = BallsManager::Get();
    if (balls == nullptr) return std::nullopt;
    // The flag picks which of the two lookups the id goes through, so an id passed with the wrong
    // flag is searched for in the wrong numbering.
    const BallObj* ball = isQuantityId ? balls->GetBallByQuantityIdForDataAccess(id) : balls->GetBallForDataAccess(id);
    if (ball == nullptr) return std::nullopt;
    return ball->level;
  };
  UIElementsDisableCondition::hooks().productAvailable = [](const std::string& productId) -> std::optional<bool> {
    const ZeviveDoVari* store = ZeviveDoVari::Instance();
    if (store == nullptr) return std::nullopt;
    return store->IsProductAvailable(productId);
  };
  UILiveOpsTextSwitcher::hooks().localizedNumericPrice = [](const std::string& offerId) {
    const ZeviveDoVari* store = ZeviveDoVari::Instance();
    // This hook returns a plain number, so -1 has to mark a missing store; zero could be read as a
    // price.
    return store != nullptr ? store->GetLocalizedNumericPrice(offerId) : -1.0f;
  };
  // The coin feedback is made on first use, as the icons always found it.
  UIAnimatedIcon::hooks().flightSpeeds = []() -> std::optional<UIAnimatedIcon::FlightSpeeds> {
    const UICoinsFeedback* coins = UICoinsFeedback::Instance();
    if (coins == nullptr) return std::nullopt;
    return UIAnimatedIcon::FlightSpeeds{coins->CoinSpeedMin, coins->CoinSpeedMax, coins->CoinSpeedMultiplier};
  };
}

}  // namespace freekick::app
