/*
 * Runs the operation a button's action names on the game's delegate and books its result against
 * the offer. ExecuteAction books at once through ProcessActionInfo or, for a delayed result, puts
 * the action on the waiting list, which is static and so shared by all offers. NotifySuccess later
 * takes one waiting action off that list and books it by way of ProcessDelayedActionInfo. Outcomes
 * reported while an operation still runs are held and replayed after its own result is dealt with.
 * The list is stored as XML, and LoadWaitingActions brings it back.
 */
#include "promotions/engine/ActionManager.h"

#include <functional>
#include <map>
#include <optional>

#include "engine/Debug.h"
#include "platform/Xml.h"
#include "promotions/PromoManager.h"
#include "promotions/engine/IPromotionComponent.h"
#include "promotions/engine/Offer.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PromoAnalytics.h"
#include "promotions/engine/PromoDelegates.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "promotions/engine/PromoSystem.h"
#include "promotions/engine/PromoXml.h"
#include "promotions/engine/StorageUtils.h"

namespace Quillon::PromoSystem {

std::vector<ActionConfig> ActionManager::waitingActions_;

namespace {

// Campaigns are downloaded data: the operation an action names is looked up
// here, never by reflection over the delegate.
struct Operation {
  int parameterCount;
  std::function<ActionResult(IPromoActionDelegate&, const std::string& parameter, Offer& offer)> run;
};

const std::map<std::string, Operation, std::less<>>& Operations() {
  static const std::map<std::string, Operation, std::less<>> operations = {
      {"RedirectToTarget", {2, [](IPromoActionDelegate& d, const std::string& p, Offer& o) { return d.RedirectToTarget(p, &o); }}},
      {"Purchase", {1, [](IPromoActionDelegate& d, const std::string& p, Offer&) { return d.Purchase(p); }}},
      {"OpenURL", {1, [](IPromoActionDelegate& d, const std::string& p, Offer&) { return d.OpenURL(p); }}},
      {"Dismiss", {0, [](IPromoActionDelegate& d, const std::string&, Offer&) { return d.Dismiss(); }}},
  };
  return operations;
}

// The middle part is the config's name, not its offerId: ActionSuccess_Shop_buy for action buy of
// the offer named Shop.
std::string EventName(const char* prefix, const Offer& offer, const ActionConfig& action) {
  return std::string(prefix) + "_" + offer.Config().name + "_" + action.ActionId;
}

}  // namespace

void ActionManager::ExecuteAction(const ActionConfig& actionConfig, Offer& offer, IPromotionComponent* promotionComponent) {
  const int32_t count = offer.GetActionCount(actionConfig.ActionId);
  // A limit of 0 means no limit. With a limit of 3, counts 0, 1 and 2 let the press through and 3
  // ends it before analytics or the game hear of it.
  if (actionConfig.ActionLimit != 0 && count >= actionConfig.ActionLimit) return;
  const auto found = Operations().find(actionConfig.MethodName);
  if (found == Operations().end()) {
    // Nothing ran, so nothing is booked: a failure event here would wake triggers for a press that did nothing.
    engine::Debug::LogWarning("Promotion: action '" + actionConfig.ActionId + "' of '" + offer.Config().name +
                              "' names an unknown operation; nothing runs");
    return;
  }
  PromoManager* manager = PromoManager::Instance();
  IPromoActionDelegate* game = manager != nullptr ? manager->ActionDelegate() : nullptr;
  if (game == nullptr) return;
  // The click is reported before the run, so it is sent whatever the outcome; presses stopped by
  // the limit or an unknown name have already returned.
  if (promotionComponent != nullptr && promotionComponent->ShouldSendAnalyticsEvents()) {
    PromoAnalytics::SendClickEvent(actionConfig.ActionId, game->MapActionTypeName(actionConfig.MethodName).value_or(""),
                                   actionConfig.Parameter, InteractionType::Action, offer.Config(),
                                   promotionComponent->GetDisplayName(), promotionComponent->GetDisplayGenerationType());
  }
  // Until the flag falls, NotifySuccess just queues. An answer given inside the call would
  // otherwise look for a waiting entry that is not appended until the result is known.
  running_ = true;
  earlyAnswers_.clear();
  ActionResult result = ActionResult::Fail;
  try {
    result = found->second.run(*game, actionConfig.Parameter, offer);
  } catch (...) {
    // Without this reset, later outcomes would be queued as if the operation were still running.
    running_ = false;
    earlyAnswers_.clear();
    throw;
  }
  // Lowered before the booking, so that the NotifySuccess calls at the end apply their answers
  // instead of queueing them again.
  running_ = false;
  std::vector<EarlyAnswer> early;
  // Moved to a local: booking publishes events, and an action run by one of their listeners would
  // clear the shared vector.
  early.swap(earlyAnswers_);
  switch (result) {
    case ActionResult::Success:
      ProcessActionInfo(offer, actionConfig, true);
      break;
    case ActionResult::Delayed:
      // The whole config is kept, because the outcome names just the operation and parameter;
      // offer, limit and flags must come from this entry.
      waitingActions_.push_back(actionConfig);
      SaveWaitingActions();
      break;
    case ActionResult::Fail:
      ProcessActionInfo(offer, actionConfig, false);
      break;
  }
  // Held answers may settle earlier waits too, so they apply whatever this run returned.
  for (const EarlyAnswer& answer : early) NotifySuccess(answer.methodName, answer.parameter, answer.success);
}

void ActionManager::ProcessActionInfo(Offer& offer, const ActionConfig& actionConfig, bool success) {
  const char* prefix = ACTION_FAILURE;
  if (success) {
    offer.IncreaseActionCount(actionConfig.ActionId);
    // Compared after the increase, and for equality: with limit 3 the third success takes this
    // branch, while with limit 0 the count is already past it. The action's own dismissal applies
    // in both branches.
    if (offer.GetActionCount(actionConfig.ActionId) == actionConfig.ActionLimit) {
      offer.OnActionSuccess(actionConfig.ActionDismissesVisual || actionConfig.LimitDismissesVisual,
                            actionConfig.LimitDeactivatesOffer, actionConfig.LimitKillsOffer);
      PromoEventDispatcher::PublishPromoEvent(EventName(ACTION_LIMIT_REACHED, offer, actionConfig));
    } else {
      offer.OnActionSuccess(actionConfig.ActionDismissesVisual, false, false);
    }
    prefix = ACTION_SUCCESS;
  }
  // The campaign id is read before the events: a trigger may change the offer meanwhile.
  const std::string campaignId = offer.Config().campaignId;
  PromoEventDispatcher::PublishPromoEvent(EventName(prefix, offer, actionConfig));
  // Saved after the events, so what listeners changed in the campaign is stored together with the
  // new count.
  if (PromoSystem* system = PromoSystem::Instance()) system->SaveCampaignData(campaignId);
}

void ActionManager::NotifySuccess(const std::string& methodName, const std::string& parameter, bool success) {
  if (running_) {
    earlyAnswers_.push_back({methodName, parameter, success});
    return;
  }
  for (auto it = waitingActions_.rbegin(); it != waitingActions_.rend(); ++it) {
    if (it->MethodName != methodName || it->Parameter != parameter) continue;
    // Copied out and erased before booking: the booking publishes events and may remove further
    // entries, either of which can invalidate the iterator.
    const ActionConfig entry = *it;
    // base() of a reverse iterator points one element further on, so the extra step gives the
    // element itself: for the last of three, next(it).base() is index 2.
    waitingActions_.erase(std::next(it).base());
    ProcessDelayedActionInfo(entry, success);
    // Also stores what RemoveActionsForOffer took out, since that method does not save.
    SaveWaitingActions();
    return;
  }
}

void ActionManager::ProcessDelayedActionInfo(const ActionConfig& actionConfig, bool success) {
  PromoSystem* system = PromoSystem::Instance();
  Offer* offer = system != nullptr ? system->GetOffer(actionConfig.OfferName) : nullptr;
  if (offer != nullptr) {
    ProcessActionInfo(*offer, actionConfig, success);
  } else {
    // With the offer gone there is no count to book, so its other waits are useless too and go as
    // well.
    RemoveActionsForOffer(actionConfig.OfferName);
  }
}

void ActionManager::RemoveActionsForOffer(const std::string& offerName) {
  std::erase_if(waitingActions_, [&](const ActionConfig& action) { return action.OfferName == offerName; });
}

void ActionManager::DropWaitingActions(const std::string& methodName, const std::string& parameter) {
  const size_t dropped = std::erase_if(waitingActions_, [&](const ActionConfig& action) {
    return action.MethodName == methodName && action.Parameter == parameter;
  });
  if (dropped == 0) return;
  engine::Debug::Log("Promotion: " + std::to_string(dropped) + " waiting '" + methodName + "' of " + parameter +
                     " dropped: a new attempt starts and theirs will not be answered");
  SaveWaitingActions();
}

std::string ActionManager::WriteWaitingActions(const std::vector<ActionConfig>& actions) {
  XmlOut out;
  out.Begin("ArrayOfActionConfig");
  for (const ActionConfig& action : actions) {
    out.Begin("ActionConfig");
    out.Value("ActionDismissesVisual", action.ActionDismissesVisual);
    out.Value("ActionId", action.ActionId);
    out.Value("ActionLimit", action.ActionLimit);
    out.Value("LimitDeactivatesOffer", action.LimitDeactivatesOffer);
    out.Value("LimitDismissesVisual", action.LimitDismissesVisual);
    out.Value("LimitKillsOffer", action.LimitKillsOffer);
    out.Value("MethodName", action.MethodName);
    out.Value("OfferName", action.OfferName);
    out.Value("Parameter", action.Parameter);
    out.End();
  }
  out.End();
  return out.Text();
}

std::vector<ActionConfig> ActionManager::ReadWaitingActions(const std::string& document) {
  std::vector<ActionConfig> read;
  try {
    const platform::XmlDocument doc = platform::XmlDocument::Parse(document);
    const platform::XmlNode root = doc.DocumentElement();
    if (!root || root.Name() != "ArrayOfActionConfig") throw StoredRecordError("not a list of waiting actions");
    for (const platform::XmlNode& item : root.Children("ActionConfig")) {
      ActionConfig action;
      action.ActionDismissesVisual = xmlin::Bool(item, "ActionDismissesVisual");
      action.ActionId = xmlin::Text(item, "ActionId");
      action.ActionLimit = xmlin::Int32(item, "ActionLimit");
      action.LimitDeactivatesOffer = xmlin::Bool(item, "LimitDeactivatesOffer");
      action.LimitDismissesVisual = xmlin::Bool(item, "LimitDismissesVisual");
      action.LimitKillsOffer = xmlin::Bool(item, "LimitKillsOffer");
      action.MethodName = xmlin::Text(item, "MethodName");
      action.OfferName = xmlin::Text(item, "OfferName");
      action.Parameter = xmlin::Text(item, "Parameter");
      read.push_back(std::move(action));
    }
  } catch (const StoredRecordError&) {
    // Passed on unchanged, so that its own message is not wrapped as a parse error by the next
    // handler.
    throw;
  } catch (const std::exception& error) {
    throw StoredRecordError(std::string("not a document: ") + error.what());
  }
  return read;
}

void ActionManager::SaveWaitingActions() {
  StorageUtils::SaveToDisk(WriteWaitingActions(waitingActions_), Key, PromoSystem::PromoSystemDomain);
}

void ActionManager::LoadWaitingActions() {
  // Cleared first, so an absent or refused record leaves an empty list rather than the entries
  // held before.
  waitingActions_.clear();
  const std::optional<std::string> stored = StorageUtils::LoadFromDisk(Key, PromoSystem::PromoSystemDomain);
  if (!stored) return;
  try {
    waitingActions_ = ReadWaitingActions(*stored);
  } catch (const std::exception& error) {
    // The stored list stays as it is until the next change writes a new one.
    engine::Debug::LogError(std::string("Promotion: the stored waiting actions were refused: ") + error.what());
  }
}

}  // namespace Quillon::PromoSystem
