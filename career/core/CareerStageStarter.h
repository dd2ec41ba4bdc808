#pragma once
// Starting a career stage: what the career records for the map's progress
// after the match (the stage's stars before it, whether the next stage was
// still locked and which it is), and the local start of a mini-game stage.
// A tier stage starts through its tier card.

#include <memory>

class CareerStageData;

class CareerStageStarter {
 public:
  // The records every stage start makes; the controller's current stage becomes the stage.
  static void RecordStart(const std::shared_ptr<CareerStageData>& stage);
  // A mini-game stage played on the device: tier 1, a mini-game tier record carrying the
  // stage's set-up, the in-match page. False, starting nothing, for a tier stage or
  // without a game controller.
  static bool StartMiniGameStage(const std::shared_ptr<CareerStageData>& stage);
};
