#pragma once
// Moments of play that the configuration asks the client to report to the
// game server (a level reached, a match won). Each report waits in the user's
// preferences until the server acknowledges it, so a report made just before
// the app ends is sent again at the next set-up.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "core/qrt/Json.h"
#include "core/scene/TypedParameter.h"
#include "engine/Event.h"

enum class ClientTriggerEventType : int32_t { None = 0, LevelUp = 1, MatchWon = 2, MatchTierWon = 3, LoggedIn = 4 };

const char* ClientTriggerEventTypeName(ClientTriggerEventType type);

class ClientTriggerDescription {
 public:
  int32_t id = -1;
  ClientTriggerEventType eventType = ClientTriggerEventType::None;
  bool isSingle = false;
  // The conditions as the sheet holds them; dropped once read.
  std::string rawParameters;

  // The conditions, read from the raw text on first use; a text that is not
  // a JSON object gives no conditions.
  const QRT::JSON::Json::Object& Parameters();
  std::string ToString() const;

 private:
  std::optional<QRT::JSON::Json::Object> parameters_;
};

class ClientTriggersManager : public Manager<ClientTriggersManager> {
 public:
  static constexpr const char* PP_KEY_PREFIX = "clntrg_";
  static constexpr const char* PP_KEY_UID = "_uidcnt";
  static constexpr const char* PP_KEY_PENDING_TRIGGERS = "_pndtrgs";
  static constexpr const char* PP_KEY_SENT_SINGLE_TRIGGERS = "_sntsngids";
  static constexpr int32_t kMaxStoredUid = 1000000;

  class SentTriggerIdentifier {
   public:
    int32_t triggerId = 0;
    int32_t uid = 0;
    bool isFresh = false;

    SentTriggerIdentifier(int32_t trigger, int32_t unique, bool fresh) : triggerId(trigger), uid(unique), isFresh(fresh) {}
    // "7:12"; throws std::invalid_argument on a text that is not two numbers.
    explicit SentTriggerIdentifier(const std::string& serializedString);
    std::string Serialize() const;
    std::string ToString() const;
  };

  struct WaitTrigger {
    ClientTriggerEventType triggerEventType = ClientTriggerEventType::None;
    bool isUnique = false;
    std::optional<std::vector<TypedParameter>> parameters;
  };

  using Parameters = std::optional<std::vector<TypedParameter>>;

  // Sends one report to the game server; unset, nothing is sent (the report
  // stays pending and goes again at the next set-up).
  static inline std::function<void(int32_t triggerId, int32_t uid, bool isFresh)> sendTriggerRequest;

  // ---- settings ----
  // Reports kept while the server does not answer; the oldest go first.
  int32_t maxPendingTriggers = 64;

  void SetData(std::vector<ClientTriggerDescription> descriptions);
  void Trigger(ClientTriggerEventType eventType, bool isUnique, Parameters parameters);
  void ReceiveAckFromServer(int32_t uid);

  void RestoreSavedState();
  void ReSendPendingTriggers();
  void CheckWaitingTriggers();
  static bool ParametersMatch(ClientTriggerDescription& description, const Parameters& parameters);
  void PrepareToSendTriggerToServer(const ClientTriggerDescription& description);
  void SaveState();
  void SendTriggerToServer(const SentTriggerIdentifier& identifier);
  void Log(const std::string&) {}
  void Log() {}
  void ResetSingleEventState() {}

  // ---- state, for the owner's checks ----
  bool IsSetUp() const { return triggerDescriptionsByType_.has_value(); }
  int32_t nextUid() const { return nextUid_; }
  const std::optional<std::vector<SentTriggerIdentifier>>& pendingTriggers() const { return pendingTriggers_; }
  size_t WaitingCount() const { return waitingTriggers_ ? waitingTriggers_->size() : 0; }
  bool Describes(int32_t triggerId) const { return triggerDescriptionsById_.count(triggerId) != 0; }

  static std::string Key(const char* suffix) { return std::string(PP_KEY_PREFIX) + suffix; }

  void OnDestroy() override;

 private:
  using DescriptionPtr = std::shared_ptr<ClientTriggerDescription>;
  void Forget(int32_t triggerId);
  void FinishSetUp();

  int32_t nextUid_ = 0;
  std::map<int32_t, DescriptionPtr> triggerDescriptionsById_;
  std::optional<std::map<ClientTriggerEventType, std::vector<DescriptionPtr>>> triggerDescriptionsByType_;
  std::optional<std::vector<WaitTrigger>> waitingTriggers_;
  std::optional<std::vector<SentTriggerIdentifier>> pendingTriggers_;
  std::vector<int32_t> idOfSentUniqueTriggers_;
  std::optional<std::vector<int32_t>> idOfCompletedSingleTriggers_;
  // The stored state belongs to the signed-in user: a set-up made while that
  // user's preferences still load waits for them.
  std::optional<std::map<ClientTriggerEventType, std::vector<DescriptionPtr>>> pendingByType_;
  engine::EventToken userLoadedToken_ = 0;
};
