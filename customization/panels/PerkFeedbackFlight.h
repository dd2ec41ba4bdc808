#pragma once
// The perk feedback of the balls and stats panels: a flyer launched from a
// card eases towards the figure it raises, hides 2 s after its launch, and
// lights the figure's text once when it lands.

#include "engine/math/Vector3.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

class PerkFeedbackFlight {
 public:
  static constexpr float kShownFor = 2.0f;
  static constexpr float kLandingReach = 0.1f;

  // Places the flyer on `from` (at its parent's depth when it has one), shows
  // it and plays its particles; the flight starts over.
  void Launch(engine::GameObject& flyer, engine::Vector3 from);
  // One frame: ages the flight (the flyer hides once it has shown kShownFor)
  // and, while the flyer shows, moves it towards the target's x and y. True
  // while the flyer stands within kLandingReach of the target.
  bool Step(engine::GameObject& flyer, engine::Vector3 target, float dt);
  // The first call after a launch replays the text's animation and answers
  // true; later calls do nothing.
  bool Land(engine::Component* text);

 private:
  float speed_ = 0.0f;
  float shownFor_ = 0.0f;
  bool landed_ = false;
};
