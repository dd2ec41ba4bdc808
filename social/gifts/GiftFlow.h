#pragma once
// The gift flows' chains of steps, built once: the server steps of each flow,
// then the gifts manager's own steps; the two flows that only send gifts share
// one chain. A run hands the chain its bag and reads "success" at the end.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "services/ChainedAction.h"
#include "social/friends/GiftsManager.h"

class GiftFlow {
 public:
  using Steps = std::map<std::string, std::function<void(Vel_ServicesUtils::GenericParameters&)>>;

  // The custom steps by name: "update_gifts_cooldowns", "reload_gift_suggestions", "evaluate_incomplete_items".
  void Initialize(const Steps& customSteps);
  bool Initialized() const { return !chains_.empty(); }
  // `done` gets "success" (true when absent) and whether the server stayed silent
  // or the connection went ("unanswered"); a flow without a chain is done at once with false.
  void Run(GiftsManager::Flow flow, Vel_ServicesUtils::GenericParameters parameters,
           std::function<void(bool success, bool unanswered)> done);

 private:
  std::map<GiftsManager::Flow, std::shared_ptr<Vel_ServicesUtils::ChainedActionExecutor>> chains_;
};
