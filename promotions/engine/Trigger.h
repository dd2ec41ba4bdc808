#pragma once
// A running trigger of an offer: it takes the promotion clock, watches
// promotion events that reset, enable and disable it, and calls its offer
// back on each activation. Its running state is stored with the offer.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "promotions/engine/TriggerConfig.h"

namespace platform {
class XmlNode;
}

namespace Quillon::PromoSystem {

class XmlOut;

struct TriggerEventInfo {
  std::string EventName;
  bool WasTriggered = false;
};

// Watches a set of promotion events; subscribed only while enabled.
class MultiTriggerEvent {
 public:
  MultiTriggerEvent() = default;
  explicit MultiTriggerEvent(const MultiTriggerEventInfo& info);
  ~MultiTriggerEvent();
  MultiTriggerEvent(const MultiTriggerEvent&) = delete;
  MultiTriggerEvent& operator=(const MultiTriggerEvent&) = delete;

  void SetEnabled(bool value);
  void RegisterForEvents();
  void EventReceived(const std::string& eventName);
  bool CheckForActivation() const;
  void ResetTriggerEvents();
  void SetConfigAfterLoad(std::function<void(const std::string&)> callback);

  void Write(XmlOut& out, const std::string& name) const;
  // The stored watcher's names, marks and flag (subscribing is left to the caller).
  void Read(const platform::XmlNode& node);

  std::function<void(const std::string&)> Callback;
  MultiTriggerEventInfo Config;
  std::vector<TriggerEventInfo> Events;
  bool Enabled = false;

 private:
  void Unsubscribe();
  std::vector<std::string> subscribed_;
};

class Trigger {
 public:
  Trigger(const TriggerConfig* config, TriggerCallback callback);
  virtual ~Trigger() = default;
  Trigger(const Trigger&) = delete;
  Trigger& operator=(const Trigger&) = delete;

  virtual int64_t TimeOfNextActivation() const = 0;
  virtual void SetCurrentTimestamp(int64_t time);
  virtual void UpdateState();
  void EnableTrigger() { SetEnableAndUpdate(true); }
  void DisableTrigger() { SetEnableAndUpdate(false); }
  void SetEnableAndUpdate(bool value);
  virtual void ResetTrigger();
  virtual void SoftResetTrigger();
  virtual bool CanActivate() const;
  virtual void Activate(int64_t time);
  bool ReachedMaxActivations() const;
  // The same running state (switch, clock, count, last and next activation) over the same configuration.
  bool Equals(const Trigger* other) const;

  // The kind's stored name ("TriggerOnEvent", ...), the type mark of its document.
  virtual const char* KindName() const = 0;
  void Write(XmlOut& out, const std::string& name) const;
  // Restores the stored members; throws StoredRecordError for a malformed element.
  void Read(const platform::XmlNode& node);
  // Subscribes the watchers the stored flags ask for.
  virtual void ResubscribeAfterLoad();

  const TriggerConfig* Config() const { return config_; }
  int64_t LastActivationTimestamp() const { return lastActivationTimestamp_; }
  int64_t CurrentTimestamp() const { return currentTimestamp_; }
  int32_t NumActivations = 0;
  bool Enabled = false;

 protected:
  virtual void WriteKind(XmlOut&) const {}
  virtual void ReadKind(const platform::XmlNode&) {}

  const TriggerConfig* config_;
  TriggerCallback callback_;
  // Stored beside NumActivations; nothing updates it.
  int32_t numActivations_ = 0;
  int64_t currentTimestamp_ = -1;
  int64_t lastActivationTimestamp_ = -1;
  MultiTriggerEvent resetTriggerEvent_;
  MultiTriggerEvent enableTriggerEvent_;
  MultiTriggerEvent disableTriggerEvent_;
};

// Operations on a trigger that may be absent.
namespace TriggerUtils {
inline void SetTimestamp(Trigger* trigger, int64_t time) {
  if (trigger != nullptr) trigger->SetCurrentTimestamp(time);
}
inline void SetEnabled(Trigger* trigger, bool enable) {
  if (trigger != nullptr) trigger->SetEnableAndUpdate(enable);
}
inline void Reset(Trigger* trigger) {
  if (trigger != nullptr) trigger->ResetTrigger();
}
bool IsTimeTrigger(const Trigger* trigger);
bool IsEventTrigger(const Trigger* trigger);
int64_t GetLastActivationTimestamp(const Trigger* trigger, int64_t defaultTime);
}  // namespace TriggerUtils

}  // namespace Quillon::PromoSystem
