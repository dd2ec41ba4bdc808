/*
 * Remembers, for one player at a time, what the consent popups and video requests have done so
 * far. The records share a base that holds the player's id and the store and builds each key from
 * a prefix and that id. Most records also cache their values in members and override Initialize to
 * load them, so a change of player means initialising again before anything is read. The store
 * sits behind an interface, so another can take the place of the engine's. It carries integers
 * only, so a bool has to be turned into a number on the way in.
 */
#pragma once
// Per-player counters of the consent flow, kept on the device. Every key is a
// fixed prefix followed by the player's id, so players sharing a device keep
// their own values.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vel_Consents::Persistence {

class PersistenceDelegate {
 public:
  virtual ~PersistenceDelegate() = default;
  virtual int32_t Get(const std::string& key, int32_t defaultValue) = 0;
  virtual void Set(const std::string& key, int32_t value) = 0;
  virtual void Delete(const std::string& key) = 0;
  virtual void Save() = 0;
};

// The engine's key-value store.
class PlayerPrefsPersistence : public PersistenceDelegate {
 public:
  int32_t Get(const std::string& key, int32_t defaultValue) override;
  void Set(const std::string& key, int32_t value) override;
  void Delete(const std::string& key) override;
  void Save() override;
};

namespace Data {

class PersistenceDataBase {
 public:
  virtual ~PersistenceDataBase() = default;
  void SetDelegate(std::shared_ptr<PersistenceDelegate> store) { persistence = std::move(store); }
  virtual void Initialize(const std::string& id) { userId = id; }

 protected:
  // The id follows the prefix directly, so the prefix has to bring its own separator:
  // "ppk_adsnotrelevant_" with player "u1" gives "ppk_adsnotrelevant_u1". Before Initialize the id
  // is empty and the key is the bare prefix.
  std::string Key(const char* prefix) const { return prefix + userId; }
  int32_t Read(const char* prefix, int32_t absent) const;
  void Write(const char* prefix, int32_t value);
  void Save();

  std::string userId;
  // Empty until SetDelegate is called, so a store has to be handed in before anything is read or
  // written.
  std::shared_ptr<PersistenceDelegate> persistence;
};

class TargetedAdsRelevancePersistence : public PersistenceDataBase {
 public:
  static TargetedAdsRelevancePersistence& Instance();
  bool TargetedAdsAreNotRelevantToUser() const;
  void SetTargetedAdsAreNotRelevantToUser(bool notRelevant);
};

class PrivacyPolicyPopupPersistence : public PersistenceDataBase {
 public:
  static PrivacyPolicyPopupPersistence& Instance();
  void Initialize(const std::string& id) override;
  void OnPopupShown();
  void OnPopupDismissed();
  bool WasLeftVisible() const;
  int32_t NumTimesSeen() const { return numTimesSeen; }
  int32_t NumSessionsSinceLast() const { return numSessionsSinceLast; }

 private:
  int32_t numTimesSeen = 0;
  int32_t numSessionsSinceLast = 0;
};

class IdfaLaunchPopupPersistence : public PersistenceDataBase {
 public:
  static IdfaLaunchPopupPersistence& Instance();
  void Initialize(const std::string& id) override;
  // Counts on from the cached value, not from the store. Initialize must have run for the current
  // player first, or the count goes on from the previous player's number, or from zero.
  void OnPopupSkipped() { SetSkipCounterTo(numTimesSkipped + 1); }
  void SetSkipCounterTo(int32_t value);
  int32_t NumTimesSkipped() const { return numTimesSkipped; }

 private:
  int32_t numTimesSkipped = 0;
};

class VideoRequestsWithIdfaLogicPersistence : public PersistenceDataBase {
 public:
  static VideoRequestsWithIdfaLogicPersistence& Instance();
  void Initialize(const std::string& id) override;
  void OnEvaluatingWhetherToApply();
  void OnApplyingLogic();
  bool HasNeverAttemptedRequest() const { return hasNeverAttemptedRequest; }
  int32_t NumVideoRequests() const { return numVideoRequests; }

 private:
  bool hasNeverAttemptedRequest = true;
  int32_t numVideoRequests = 0;
};

class TargetedAdsPopupPersistence : public PersistenceDataBase {
 public:
  static TargetedAdsPopupPersistence& Instance();
  void Initialize(const std::string& id) override;
  void OnPopupShown();
  void OnVideoRequestedWithoutAdConsent();
  void OnTargetedAdsConsentChoice();
  bool HasNeverSeen() const { return hasNeverSeen; }
  int32_t NumRequestsSinceChoice() const { return numRequestsSinceChoice; }

 private:
  bool hasNeverSeen = true;
  int32_t numRequestsSinceChoice = 0;
};

class PreIdfaLaunchPopupPersistence : public PersistenceDataBase {
 public:
  static PreIdfaLaunchPopupPersistence& Instance();
  void Initialize(const std::string& id) override;
  void OnPopupShown();
  int32_t NumTimesSeen() const { return numTimesSeen; }
  int32_t NumSessionsSinceLast() const { return numSessionsSinceLast; }

 private:
  int32_t numTimesSeen = 0;
  int32_t numSessionsSinceLast = 0;
};

}  // namespace Data

class ConsentsPersistence {
 public:
  static void SetPersistenceDelegate(std::shared_ptr<PersistenceDelegate> store);
  // Loads this player's values; counts one more session where a record counts them.
  static void Initialize(const std::string& userId);

 private:
  static const std::vector<Data::PersistenceDataBase*>& Records();
};

}  // namespace Vel_Consents::Persistence
