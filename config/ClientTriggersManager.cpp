/*
 * Matches game events against configured trigger rows and reports the matches to the server until
 * they are acknowledged. SetData installs the rows, at once or when the user's preferences have
 * loaded, then restores the stored state, sends old reports again and replays events that came too
 * early. Trigger picks a row, gives the report a uid, stores it and sends it; ReceiveAckFromServer
 * removes the report by that uid and retires the row if it is single. The pending reports, the
 * retired ids and the uid counter are kept both in memory and in the user's preferences, so
 * changes to them have to be followed by SaveState.
 */
#include "config/ClientTriggersManager.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "core/extensions/StringExtensions.h"
#include "engine/Debug.h"
#include "engine/TypeRegistry.h"
#include "persistence/PlayerPrefWrapper.h"

ENGINE_REGISTER_TYPE(ClientTriggersManager, engine::Behaviour);
ENGINE_REGISTER_ENUM(ClientTriggerEventType, None, LevelUp, MatchWon, MatchTierWon, LoggedIn);

using Prefs = RYPlayerPref::PlayerPrefWrapper;
using Json = QRT::JSON::Json;

namespace {

// Accepts a text only if the whole of it is a number in the 32-bit range: "12" gives 12, while
// "12x", "" and "99999999999" give nothing.
std::optional<int32_t> ReadInt32(std::string_view text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

// A condition value as a 32-bit integer: a JSON integer in range or a numeric text.
std::optional<int32_t> AsInt32(const Json::Value& value) {
  if (const int64_t* i = value.AsInt64()) {
    if (*i < INT32_MIN || *i > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(*i);
  }
  if (const std::string* s = value.AsString()) return ReadInt32(*s);
  if (value.IsInteger()) {
    const double d = value.ToDouble();
    if (d > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(d);
  }
  return std::nullopt;
}

// An Int32 parameter is compared as a number, so the condition "4" matches the value 4, and a side
// that cannot be read as a number matches nothing. Other types are compared as text, and a null
// condition never matches them.
bool ValueEquals(const Json::Value& condition, const TypedParameter& parameter) {
  if (parameter.type == "Int32") {
    const std::optional<int32_t> wanted = AsInt32(condition);
    const std::optional<int32_t> given = ReadInt32(parameter.value);
    return wanted && given && *wanted == *given;
  }
  if (const std::string* s = condition.AsString()) return *s == parameter.value;
  return !condition.IsNull() && condition.ToText() == parameter.value;
}

}  // namespace

const char* ClientTriggerEventTypeName(ClientTriggerEventType type) {
  switch (type) {
    case ClientTriggerEventType::None: return "None";
    case ClientTriggerEventType::LevelUp: return "LevelUp";
    case ClientTriggerEventType::MatchWon: return "MatchWon";
    case ClientTriggerEventType::MatchTierWon: return "MatchTierWon";
    case ClientTriggerEventType::LoggedIn: return "LoggedIn";
  }
  // Reached when the value is none of the enumerators, as a cast from an integer can produce.
  return "None";
}

// ---------------------------------------------------------------- description

const Json::Object& ClientTriggerDescription::Parameters() {
  if (!parameters_) {
    // Filled before parsing, so an empty text or one that is not an object leaves an empty set of
    // conditions, and later calls do not parse again.
    parameters_.emplace();
    if (!rawParameters.empty()) {
      Json::Value parsed = Json::Deserialize(rawParameters);
      if (Json::Object* object = parsed.AsObject()) parameters_ = std::move(*object);
    }
    rawParameters.clear();
  }
  return *parameters_;
}

std::string ClientTriggerDescription::ToString() const {
  std::string text = "Trigger " + std::to_string(id) + " [" + ClientTriggerEventTypeName(eventType) + "]: ";
  // A const method cannot trigger the parsing, so until Parameters() has run the raw text is
  // shown.
  if (!parameters_) return text + "RawParameters = " + rawParameters;
  text += "Parameters = ";
  if (parameters_->empty()) return text + "empty";
  bool first = true;
  for (const auto& [name, value] : parameters_->members()) {
    if (!first) text += "; ";
    first = false;
    text += name + ": [" + (value.IsNull() ? std::string("NULL") : value.ToText()) + "]";
  }
  return text;
}

// ---------------------------------------------------------------- identifier

ClientTriggersManager::SentTriggerIdentifier::SentTriggerIdentifier(const std::string& serializedString) {
  if (serializedString.empty())
    throw std::invalid_argument("Invalid serialized string: string is empty (serializedString)");
  const std::vector<std::string> parts = StringExtensions::Split(serializedString, ':');
  if (parts.size() < 2)
    throw std::invalid_argument("Invalid serialized string: string is not in the correct format (serializedString)");
  const std::optional<int32_t> id = ReadInt32(parts[0]);
  if (!id) throw std::invalid_argument("Invalid serialized string: can't transform first part into \"id\" (serializedString)");
  const std::optional<int32_t> unique = ReadInt32(parts[1]);
  if (!unique)
    throw std::invalid_argument("Invalid serialized string: can't transform second part uid \"id\" (serializedString)");
  triggerId = *id;
  uid = *unique;
  // A report read from storage is a repeat by definition; Serialize does not write the flag.
  isFresh = false;
}

std::string ClientTriggersManager::SentTriggerIdentifier::Serialize() const {
  return std::to_string(triggerId) + ":" + std::to_string(uid);
}

std::string ClientTriggersManager::SentTriggerIdentifier::ToString() const {
  return std::to_string(triggerId) + ", uid=" + std::to_string(uid) + ", isFresh=" + (isFresh ? "True" : "False");
}

// ---------------------------------------------------------------- set-up

void ClientTriggersManager::OnDestroy() {
  // The subscribed callback captures this, so it must be gone before the object is. A token of 0
  // means there is no subscription.
  if (userLoadedToken_ != 0) Prefs::OnUserDataLoaded().Unsubscribe(userLoadedToken_);
  userLoadedToken_ = 0;
  Manager<ClientTriggersManager>::OnDestroy();
}

void ClientTriggersManager::SetData(std::vector<ClientTriggerDescription> descriptions) {
  triggerDescriptionsById_.clear();
  std::map<ClientTriggerEventType, std::vector<DescriptionPtr>> byType;
  for (ClientTriggerDescription& description : descriptions) {
    auto shared = std::make_shared<ClientTriggerDescription>(std::move(description));
    // Row ids must differ: a second row with the same id would take over this entry, while the
    // first stayed in byType beyond the reach of Forget.
    triggerDescriptionsById_[shared->id] = shared;
    byType[shared->eventType].push_back(shared);
  }
  // Unique events are limited per set-up, so each set-up starts with none sent.
  idOfSentUniqueTriggers_.clear();
  if (Prefs::AreCurrentUserDataReady()) {
    // A set-up still waiting for the store is older than this one and must not replace it.
    pendingByType_.reset();
    if (userLoadedToken_ != 0) Prefs::OnUserDataLoaded().Unsubscribe(userLoadedToken_);
    userLoadedToken_ = 0;
    // From here IsSetUp() is true. This has to come before FinishSetUp, where Forget prunes these
    // lists and the replayed events would otherwise go back to waiting.
    triggerDescriptionsByType_ = std::move(byType);
    FinishSetUp();
    return;
  }
  // Until the user's store holds this user, events keep waiting.
  triggerDescriptionsByType_.reset();
  pendingByType_ = std::move(byType);
  // One subscription serves several early set-ups; each overwrites pendingByType_, so the latest
  // rows are the ones installed.
  if (userLoadedToken_ == 0) {
    userLoadedToken_ = Prefs::OnUserDataLoaded().Subscribe([this] {
      // The event can arrive while the current user's data is still not ready; the subscription
      // then stays for the next one.
      if (!Prefs::AreCurrentUserDataReady() || !pendingByType_) return;
      Prefs::OnUserDataLoaded().Unsubscribe(userLoadedToken_);
      userLoadedToken_ = 0;
      triggerDescriptionsByType_ = std::move(*pendingByType_);
      pendingByType_.reset();
      FinishSetUp();
    });
  }
}

// The order matters. The restore replaces the pending list and the uid counter, so it must precede
// new reports; the old reports go before the waiting events, or a report just made from one of
// those would be sent twice.
void ClientTriggersManager::FinishSetUp() {
  RestoreSavedState();
  ReSendPendingTriggers();
  CheckWaitingTriggers();
}

void ClientTriggersManager::Forget(int32_t triggerId) {
  auto found = triggerDescriptionsById_.find(triggerId);
  // Stored ids may name rows that the configuration no longer has.
  if (found == triggerDescriptionsById_.end()) return;
  const DescriptionPtr description = found->second;
  if (triggerDescriptionsByType_) {
    auto kind = triggerDescriptionsByType_->find(description->eventType);
    if (kind != triggerDescriptionsByType_->end()) {
      auto& list = kind->second;
      list.erase(std::remove(list.begin(), list.end(), description), list.end());
      if (list.empty()) triggerDescriptionsByType_->erase(kind);
    }
  }
  triggerDescriptionsById_.erase(found);
}

// Needs triggerDescriptionsById_ filled: retired rows are removed from it, and pending reports are
// then kept only if their row is still there. Nothing is written back here, so dropped entries
// remain stored until the next SaveState.
void ClientTriggersManager::RestoreSavedState() {
  // What the lists hold belongs to whoever was signed in before: after a change of account,
  // only this user's store may fill them, or one account's reports would go (and be stored) as
  // another's.
  idOfCompletedSingleTriggers_.reset();
  pendingTriggers_.reset();
  const std::string completed = Prefs::GetString(Key(PP_KEY_SENT_SINGLE_TRIGGERS), "");
  if (!completed.empty()) {
    idOfCompletedSingleTriggers_.emplace();
    for (const std::string& part : StringExtensions::Split(completed, ';')) {
      const std::optional<int32_t> id = ReadInt32(part);
      if (!id) continue;
      idOfCompletedSingleTriggers_->push_back(*id);
      Forget(*id);
    }
  }

  nextUid_ = Prefs::GetInt(Key(PP_KEY_UID), 0);
  // The counter starts over once past the limit: 1000000 is kept, 1000001 becomes 0.
  if (nextUid_ > kMaxStoredUid) nextUid_ = 0;

  const std::string pending = Prefs::GetString(Key(PP_KEY_PENDING_TRIGGERS), "");
  if (!pending.empty()) {
    pendingTriggers_.emplace();
    for (const std::string& part : StringExtensions::Split(pending, ';')) {
      try {
        SentTriggerIdentifier identifier(part);
        // With row 7 alone configured, "7:12;9:13" keeps 7:12 and drops 9:13 without a warning.
        if (Describes(identifier.triggerId)) pendingTriggers_->push_back(identifier);
      } catch (const std::invalid_argument& e) {
        // Only this entry is lost; the rest still go.
        engine::Debug::LogWarning(std::string("[ClientTriggersManager] stored report \"") + part + "\" skipped: " + e.what());
      }
    }
  }
}

void ClientTriggersManager::ReSendPendingTriggers() {
  if (!pendingTriggers_) return;
  // Works on a copy because the request callback may acknowledge at once, and ReceiveAckFromServer
  // erases from pendingTriggers_.
  const std::vector<SentTriggerIdentifier> reports = *pendingTriggers_;
  for (const SentTriggerIdentifier& report : reports) SendTriggerToServer(report);
}

void ClientTriggersManager::CheckWaitingTriggers() {
  if (!waitingTriggers_) return;
  // Taken out of the member first, so that an event queued during the replay goes into a new list
  // and not into the one being walked.
  std::vector<WaitTrigger> waiting = std::move(*waitingTriggers_);
  waitingTriggers_.reset();
  for (WaitTrigger& trigger : waiting) Trigger(trigger.triggerEventType, trigger.isUnique, std::move(trigger.parameters));
}

// ---------------------------------------------------------------- events

void ClientTriggersManager::Trigger(ClientTriggerEventType eventType, bool isUnique, Parameters parameters) {
  if (!IsSetUp()) {
    if (!waitingTriggers_) waitingTriggers_.emplace();
    waitingTriggers_->push_back({eventType, isUnique, std::move(parameters)});
    return;
  }
  auto kind = triggerDescriptionsByType_->find(eventType);
  if (kind == triggerDescriptionsByType_->end()) return;
  DescriptionPtr chosen;
  // Rows are tried in the order SetData received them, and the first match wins.
  for (const DescriptionPtr& description : kind->second) {
    if (ParametersMatch(*description, parameters)) {
      chosen = description;
      break;
    }
  }
  if (!chosen) return;
  // Uniqueness goes by the chosen row, not by the event: levels 5 and 6 that both match row 5 give
  // one report. An event that matches no row uses nothing up.
  if (isUnique) {
    if (std::find(idOfSentUniqueTriggers_.begin(), idOfSentUniqueTriggers_.end(), chosen->id) !=
        idOfSentUniqueTriggers_.end())
      return;
    idOfSentUniqueTriggers_.push_back(chosen->id);
  }
  PrepareToSendTriggerToServer(*chosen);
}

bool ClientTriggersManager::ParametersMatch(ClientTriggerDescription& description, const Parameters& parameters) {
  // Absent parameters match any row. Given ones must each be named by the row and agree with it,
  // while conditions the event does not mention are ignored: tier 3 with mode 1 against {"tier":
  // 3} counts 1 of 2 and fails.
  if (!parameters) return true;
  const Json::Object& conditions = description.Parameters();
  size_t matching = 0;
  for (const TypedParameter& parameter : *parameters) {
    const Json::Value* condition = conditions.Find(parameter.name);
    if (condition == nullptr) continue;
    if (const Json::List* allowed = condition->AsList()) {
      for (const Json::Value& value : *allowed) {
        if (ValueEquals(value, parameter)) {
          ++matching;
          // A list counts once per parameter even if it repeats a value; otherwise [3, 3] could
          // make up for another parameter that did not match.
          break;
        }
      }
    } else if (ValueEquals(*condition, parameter)) {
      ++matching;
    }
  }
  return matching >= parameters->size();
}

void ClientTriggersManager::PrepareToSendTriggerToServer(const ClientTriggerDescription& description) {
  if (!pendingTriggers_) pendingTriggers_.emplace();
  SentTriggerIdentifier identifier(description.id, nextUid_, true);
  ++nextUid_;
  pendingTriggers_->push_back(identifier);
  // At least 1, so the report just added survives the trimming, and a negative setting does not
  // turn into a huge unsigned cap.
  const size_t cap = static_cast<size_t>(std::max<int32_t>(1, maxPendingTriggers));
  if (pendingTriggers_->size() > cap) {
    const size_t dropped = pendingTriggers_->size() - cap;
    engine::Debug::LogWarning("[ClientTriggersManager] " + std::to_string(dropped) +
                              " unacknowledged report(s) dropped, oldest first");
    pendingTriggers_->erase(pendingTriggers_->begin(), pendingTriggers_->begin() + static_cast<std::ptrdiff_t>(dropped));
  }
  // Saved before sending, so that a report cut off by the end of the app is still stored, and an
  // acknowledgement arriving during the send finds it pending.
  SaveState();
  SendTriggerToServer(identifier);
}

void ClientTriggersManager::SendTriggerToServer(const SentTriggerIdentifier& identifier) {
  if (sendTriggerRequest) sendTriggerRequest(identifier.triggerId, identifier.uid, identifier.isFresh);
}

void ClientTriggersManager::SaveState() {
  // A list that was never created leaves its stored key untouched, whereas an emptied list is
  // written as "", which the restore reads as no entries.
  if (idOfCompletedSingleTriggers_) {
    std::string ids;
    for (int32_t id : *idOfCompletedSingleTriggers_) ids += (ids.empty() ? "" : ";") + std::to_string(id);
    Prefs::SaveString(Key(PP_KEY_SENT_SINGLE_TRIGGERS), ids);
  }
  Prefs::SaveInt(Key(PP_KEY_UID), nextUid_);
  if (pendingTriggers_) {
    std::string reports;
    for (const SentTriggerIdentifier& report : *pendingTriggers_) reports += (reports.empty() ? "" : ";") + report.Serialize();
    Prefs::SaveString(Key(PP_KEY_PENDING_TRIGGERS), reports);
  }
  Prefs::SaveUserData();
}

// ---------------------------------------------------------------- acknowledgement

void ClientTriggersManager::ReceiveAckFromServer(int32_t uid) {
  if (!pendingTriggers_) return;
  auto report = std::find_if(pendingTriggers_->begin(), pendingTriggers_->end(),
                             [uid](const SentTriggerIdentifier& r) { return r.uid == uid; });
  // An unknown or repeated uid ends here, with nothing changed or saved.
  if (report == pendingTriggers_->end()) return;
  const int32_t triggerId = report->triggerId;
  auto described = triggerDescriptionsById_.find(triggerId);
  if (described != triggerDescriptionsById_.end() && described->second->isSingle) {
    if (!idOfCompletedSingleTriggers_) idOfCompletedSingleTriggers_.emplace();
    auto& completed = *idOfCompletedSingleTriggers_;
    if (std::find(completed.begin(), completed.end(), triggerId) == completed.end()) completed.push_back(triggerId);
    // Forget does not touch pendingTriggers_, so the report iterator is still valid for the erase
    // below.
    Forget(triggerId);
  }
  pendingTriggers_->erase(report);
  SaveState();
}
