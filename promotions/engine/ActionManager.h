#pragma once
// Runs an offer's button operations through the game's action delegate,
// counts their successes against each action's limit, and keeps the ones
// whose outcome comes later (a store purchase) across restarts.

#include <string>
#include <vector>

#include "promotions/engine/OfferKinds.h"

namespace Quillon::PromoSystem {

class IPromotionComponent;
class Offer;

class ActionManager {
 public:
  static constexpr const char* Key = "Quillon.Promosystem.WaitingAction";
  static constexpr const char* ACTION_SUCCESS = "ActionSuccess";
  static constexpr const char* ACTION_FAILURE = "ActionFailure";
  static constexpr const char* ACTION_LIMIT_REACHED = "ActionLimitReached";

  static void ExecuteAction(const ActionConfig& actionConfig, Offer& offer, IPromotionComponent* promotionComponent);
  // The game's outcome of a delayed action: books the newest waiting one of that operation and parameter.
  static void NotifySuccess(const std::string& methodName, const std::string& parameter, bool success);
  static void ProcessActionInfo(Offer& offer, const ActionConfig& actionConfig, bool success);
  static void ProcessDelayedActionInfo(const ActionConfig& actionConfig, bool success);
  static void RemoveActionsForOffer(const std::string& offerName);
  // Forgets, unbooked, every waiting action of that operation and parameter whose
  // outcome will never be reported (its attempt was given up); saves the list.
  static void DropWaitingActions(const std::string& methodName, const std::string& parameter);

  static void SaveWaitingActions();
  static void LoadWaitingActions();
  static void ClearWaitingActions() { waitingActions_.clear(); }
  static const std::vector<ActionConfig>& WaitingActions() { return waitingActions_; }

  // The stored form of the waiting list; reading throws StoredRecordError.
  static std::string WriteWaitingActions(const std::vector<ActionConfig>& actions);
  static std::vector<ActionConfig> ReadWaitingActions(const std::string& document);

 private:
  static std::vector<ActionConfig> waitingActions_;
  // An outcome the game reported while an action still ran (a purchase refused at once):
  // kept until that run is booked (as waiting, when it waits), then applied.
  struct EarlyAnswer {
    std::string methodName;
    std::string parameter;
    bool success = false;
  };
  static inline bool running_ = false;
  static inline std::vector<EarlyAnswer> earlyAnswers_;
};

}  // namespace Quillon::PromoSystem
