/*
 * Combines child triggers into one trigger by and, or or sequence rules. BuildChildren gives each
 * child a callback carrying its position in triggersStatus, which leads to ActivatedTrigger; that
 * marks the child, switches it off and calls Activate once CanActivate agrees. Activate clears the
 * marks, and UpdateState then decides which children listen again. Clock values travel the other
 * way, from SetCurrentTimestamp down to the children. Saving and loading depend on the same
 * positions, so the order of triggersStatus must follow the configuration.
 */
#include "promotions/engine/TriggerOnNested.h"

#include <utility>

#include "engine/Debug.h"
#include "platform/Xml.h"
#include "promotions/engine/PromoXml.h"

namespace Quillon::PromoSystem {

// ---------------------------------------------------------------- base

TriggerOnNestedTriggersBase::TriggerOnNestedTriggersBase(const TriggerOnNestedTriggersConfig* config,
                                                         TriggerCallback callback)
    : Trigger(config, std::move(callback)) {}

// Ends in the virtual UpdateState, so it has to run from the most derived constructor; called from
// this base's constructor, it would not reach the and, or and sequenced overrides.
void TriggerOnNestedTriggersBase::BuildChildren() {
  // The downcast holds because the constructor accepts no other configuration type.
  const auto* config = static_cast<const TriggerOnNestedTriggersConfig*>(config_);
  if (config == nullptr || config->triggerConfigs.empty())
    engine::Debug::Log("NestedTrigger initialized without child triggers");
  if (config != nullptr) {
    for (size_t i = 0; i < config->triggerConfigs.size(); ++i) {
      // The lambda copies this index, so a child still reports its own position after the loop has
      // moved on. It also keeps the parent's address, which must therefore stay the same while the
      // children live.
      const auto index = static_cast<uint32_t>(i);
      const std::shared_ptr<TriggerConfig>& child = config->triggerConfigs[i];
      std::unique_ptr<Quillon::PromoSystem::Trigger> trigger =
          child ? child->InstantiateTrigger([this, index] { ActivatedTrigger(index); }) : nullptr;
      // A null child configuration still takes a slot with no trigger, which keeps later indexes
      // in line with triggerConfigs. That is why the loops over triggersStatus test Trigger before
      // using it.
      triggersStatus.push_back({std::move(trigger), false});
    }
  }
  UpdateState();
}

// The base records the activation first; then the round starts over. Flags must be cleared before
// UpdateState, which would otherwise keep the finished children switched off. It also hands the
// current clock to the children it enables, so with delays of 60 and 120 under an and, an
// activation at 120 is followed by one at 240.
void TriggerOnNestedTriggersBase::Activate(int64_t time) {
  Trigger::Activate(time);
  for (TriggerActivation& status : triggersStatus) {
    if (status.Trigger) status.Trigger->SoftResetTrigger();
    status.Activated = false;
  }
  UpdateState();
}

void TriggerOnNestedTriggersBase::ResetTrigger() {
  Trigger::ResetTrigger();
  for (TriggerActivation& status : triggersStatus) {
    if (status.Trigger) status.Trigger->ResetTrigger();
    status.Activated = false;
  }
  // A disabled trigger gets its children reset but not enabled again here.
  if (Enabled) UpdateState();
}

void TriggerOnNestedTriggersBase::SoftResetTrigger() {
  // The clock is cleared before UpdateState runs, because UpdateState passes currentTimestamp_ to
  // the children it enables and would otherwise hand them the old time.
  currentTimestamp_ = -1;
  for (TriggerActivation& status : triggersStatus) {
    if (status.Trigger) status.Trigger->SoftResetTrigger();
    status.Activated = false;
  }
  if (Enabled) UpdateState();
}

void TriggerOnNestedTriggersBase::ResubscribeAfterLoad() {
  Trigger::ResubscribeAfterLoad();
  for (TriggerActivation& status : triggersStatus)
    if (status.Trigger) status.Trigger->ResubscribeAfterLoad();
}

// Guards the indexing in MarkActivated, which does no check of its own. With two children, indexes
// 0 and 1 pass and 2 is logged and refused; kind is only the prefix of that message.
bool TriggerOnNestedTriggersBase::IndexIsValid(uint32_t index, const char* kind) const {
  if (index < triggersStatus.size()) return true;
  const std::string name = config_ != nullptr ? config_->TriggerName : std::string();
  engine::Debug::LogError(std::string(kind) + " : NestedTriggersOutOfBoundsAccess - Trigger with name '" + name +
                          "' Trying to respond to a trigger activation that doesn't have a valid index ( " +
                          std::to_string(index) + " > " + std::to_string(triggersStatus.size()) + " )");
  return false;
}

// Expects an index already checked by IndexIsValid. The parent's clock is taken from the child's
// last activation, with the present clock passed as the other argument, so that a following
// Activate uses the child's moment. Switching the child off keeps it from counting twice in one
// round.
void TriggerOnNestedTriggersBase::MarkActivated(uint32_t index) {
  TriggerActivation& status = triggersStatus[index];
  status.Activated = true;
  currentTimestamp_ = TriggerUtils::GetLastActivationTimestamp(status.Trigger.get(), currentTimestamp_);
  if (status.Trigger) status.Trigger->SetEnableAndUpdate(false);
}

void TriggerOnNestedTriggersBase::WriteKind(XmlOut& out) const {
  out.Begin("triggersStatus");
  for (const TriggerActivation& status : triggersStatus) {
    out.Begin("TriggerActivation");
    out.Value("Activated", status.Activated);
    if (status.Trigger) {
      status.Trigger->Write(out, "Trigger");
    } else {
      // An empty element holds the place of a missing child, so the stored count and positions
      // still match on reading.
      out.Empty("Trigger");
    }
    out.End();
  }
  out.End();
}

void TriggerOnNestedTriggersBase::ReadKind(const platform::XmlNode& node) {
  // The whole list is compared before anything is applied, so a mismatch at the last child leaves
  // the earlier ones untouched. Only the count and the kind names are compared: two stored event
  // triggers do not fit one delta-time trigger, but the same kind with other settings does fit.
  const std::vector<platform::XmlNode> stored = xmlin::Child(node, "triggersStatus").Children("TriggerActivation");
  // Children are matched by position: a configuration that changed since makes them start afresh.
  bool matches = stored.size() == triggersStatus.size();
  for (size_t i = 0; matches && i < stored.size(); ++i) {
    const std::string kind = xmlin::Kind(xmlin::Child(stored[i], "Trigger"));
    const Quillon::PromoSystem::Trigger* child = triggersStatus[i].Trigger.get();
    matches = child != nullptr ? kind == child->KindName() : kind.empty();
  }
  if (!matches) {
    engine::Debug::LogWarning("Promotion: the stored children of nested trigger '" +
                              (config_ != nullptr ? config_->TriggerName : std::string()) +
                              "' no longer fit its configuration; they start afresh");
    // Fresh children are disabled: those that may count follow the stored switch of their parent.
    if (Enabled) UpdateState();
    return;
  }
  for (size_t i = 0; i < stored.size(); ++i) {
    // The flag belongs to the parent's entry and the rest to the child, which reads its own
    // element.
    triggersStatus[i].Activated = xmlin::Bool(stored[i], "Activated");
    if (triggersStatus[i].Trigger) triggersStatus[i].Trigger->Read(xmlin::Child(stored[i], "Trigger"));
  }
}

// ---------------------------------------------------------------- and, or

void TriggerOnNestedOrAndTriggersBase::SetCurrentTimestamp(int64_t time) {
  if (!Enabled || ReachedMaxActivations()) return;
  // Children already marked in this round get no clock. A child may call back during this loop and
  // restart the round, in which case the children after it still receive this time.
  for (TriggerActivation& status : triggersStatus)
    if (!status.Activated && status.Trigger) status.Trigger->SetCurrentTimestamp(time);
  currentTimestamp_ = time;
}

void TriggerOnNestedOrAndTriggersBase::UpdateState() {
  for (TriggerActivation& status : triggersStatus) {
    if (!status.Trigger) continue;
    if (Enabled && !status.Activated) {
      // The child is enabled before it gets the clock, since a nested child returns early from
      // SetCurrentTimestamp while disabled.
      status.Trigger->SetEnableAndUpdate(true);
      status.Trigger->SetCurrentTimestamp(currentTimestamp_);
    } else {
      status.Trigger->SetEnableAndUpdate(false);
    }
  }
  Trigger::UpdateState();
}

// Each accepted report marks one child and then asks CanActivate: an or activates on the first
// report, an and on the one that completes the set.
void TriggerOnNestedOrAndTriggersBase::ActivatedTrigger(uint32_t index) {
  if (!IndexIsValid(index, FullName())) return;
  if (!Enabled || ReachedMaxActivations()) return;
  MarkActivated(index);
  if (CanActivate()) Activate(currentTimestamp_);
}

TriggerOnNestedAndTriggers::TriggerOnNestedAndTriggers(const TriggerOnNestedTriggersConfig* config,
                                                       TriggerCallback callback)
    : TriggerOnNestedOrAndTriggersBase(config, std::move(callback)) {
  BuildChildren();
}

// True for an empty list, yet that activates nothing: ActivatedTrigger is turned back by
// IndexIsValid before it gets here.
bool TriggerOnNestedAndTriggers::CanActivate() const {
  for (const TriggerActivation& status : triggersStatus)
    if (!status.Activated) return false;
  return true;
}

TriggerOnNestedOrTriggers::TriggerOnNestedOrTriggers(const TriggerOnNestedTriggersConfig* config,
                                                     TriggerCallback callback)
    : TriggerOnNestedOrAndTriggersBase(config, std::move(callback)) {
  BuildChildren();
}

bool TriggerOnNestedOrTriggers::CanActivate() const {
  for (const TriggerActivation& status : triggersStatus)
    if (status.Activated) return true;
  return false;
}

// ---------------------------------------------------------------- sequenced

TriggerOnNestedSequencedTriggers::TriggerOnNestedSequencedTriggers(const TriggerOnNestedTriggersConfig* config,
                                                                   TriggerCallback callback)
    : TriggerOnNestedTriggersBase(config, std::move(callback)) {
  BuildChildren();
}

// Returns -1 while the time cannot be known. Only when the last child is the next in line, being
// the sole one or having its predecessor marked, does its own time equal that of the sequence.
int64_t TriggerOnNestedSequencedTriggers::TimeOfNextActivation() const {
  const size_t count = triggersStatus.size();
  if (count == 0) return -1;
  const Quillon::PromoSystem::Trigger* last = triggersStatus.back().Trigger.get();
  if (count == 1 || triggersStatus[count - 2].Activated) return last != nullptr ? last->TimeOfNextActivation() : -1;
  return -1;
}

void TriggerOnNestedSequencedTriggers::SetCurrentTimestamp(int64_t time) {
  if (!Enabled || ReachedMaxActivations()) return;
  // The clock goes to the children in order, so when one activates and enables its successor, the
  // successor receives the same time later in this pass.
  for (TriggerActivation& status : triggersStatus)
    if (status.Trigger) status.Trigger->SetCurrentTimestamp(time);
  currentTimestamp_ = time;
}

void TriggerOnNestedSequencedTriggers::UpdateState() {
  bool firstWaiting = true;
  for (TriggerActivation& status : triggersStatus) {
    if (!status.Trigger) continue;
    // Only the first unmarked child is enabled. With marks true, false, false the second one
    // listens, while the first and third are switched off.
    if (Enabled && !status.Activated && firstWaiting) {
      firstWaiting = false;
      status.Trigger->SetEnableAndUpdate(true);
      status.Trigger->SetCurrentTimestamp(currentTimestamp_);
    } else {
      if (!status.Activated) firstWaiting = false;
      status.Trigger->SetEnableAndUpdate(false);
    }
  }
  Trigger::UpdateState();
}

void TriggerOnNestedSequencedTriggers::ActivatedTrigger(uint32_t index) {
  if (!IndexIsValid(index, "TriggerOnNestedSequencedTriggers")) return;
  if (!Enabled || ReachedMaxActivations()) return;
  MarkActivated(index);
  // A child before the last only opens the way for its successor, which gets its clock from
  // SetCurrentTimestamp and not here. Only the last child's report can lead to Activate.
  if (index + 1 < triggersStatus.size()) {
    if (triggersStatus[index + 1].Trigger) triggersStatus[index + 1].Trigger->SetEnableAndUpdate(true);
    return;
  }
  if (CanActivate()) Activate(currentTimestamp_);
}

bool TriggerOnNestedSequencedTriggers::CanActivate() const {
  for (const TriggerActivation& status : triggersStatus)
    if (!status.Activated) return false;
  return true;
}

}  // namespace Quillon::PromoSystem
