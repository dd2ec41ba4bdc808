/*
 * Installs the hook that turns a collected knockout prize into one step of the journey log.
 */
#include "app/KnockoutCupBindings.h"

#include <string>

#include "app/JourneyLog.h"
#include "engine/GameObject.h"
#include "events/cups/UIKnockoutCupCollectBase.h"

namespace freekick::app {

namespace {

void Journey(const std::string& step) {
  // Looked up on every call, so without a "Journey" object the step is silently dropped.
  if (engine::GameObject* go = engine::GameObject::Find("Journey")) {
    if (auto* journey = go->GetComponent<JourneyLog>()) journey->Record(step);
  }
}

}  // namespace

void BindKnockoutCup(UnwiredList& /*waiting*/) {
  UIKnockoutCupCollectBase::hooks().collected = [](int64_t coins, int64_t cash) {
    std::string line = "knockout prize collected:";
    // Zero amounts are left out: 200 coins and 0 cash end in "+200 coins".
    if (coins > 0) line += " +" + std::to_string(coins) + " coins";
    if (cash > 0) line += " +" + std::to_string(cash) + " cash";
    Journey(line);
  };
}

}  // namespace freekick::app
