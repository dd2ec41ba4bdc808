/*
 * Points the framework's hooks at the game controller. The three lambdas look the controller up
 * each time they fire, not while binding, so the binding can run before a controller exists; until
 * then they answer false or do nothing.
 */
#include "app/ControllerBindings.h"

#include "controller/GameManager.h"
#include "core/ManagersAdder.h"
#include "core/UIPreloader.h"
#include "presentation/effects/SimpleTextLabelComponent.h"
#include "ui/widgets/CountdownShower.h"

namespace freekick::app {

void BindControllerHooks(UnwiredList& /*waiting*/) {
  UIPreloader::services().openSession = [] {
    GameManager* game = GameManager::Instance();
    if (game == nullptr) return false;
    game->InitSession();
    return true;
  };
  ManagersAdder::hooks().initializeGame = [] {
    if (GameManager* game = GameManager::Instance()) game->Initialize();
  };
  SimpleTextLabelComponent::hooks().gameControllerPresent = [] { return GameManager::Instance() != nullptr; };
  CountdownShower::hooks().limitedTimeString = &GameManager::GetLimitedTimeString;
}

}  // namespace freekick::app
