/*
 * Keeps the per-user counters and flags that decide when a consent popup may appear again. Each
 * record is a single shared instance that reads and writes integers through a replaceable store.
 * ConsentsPersistence hands the store and then the user id to all of them; most load their values
 * into fields at that point. Later changes update the field and the store together and save at
 * once, so a count survives an abrupt end of the game.
 */
#include "services/consents/ConsentsPersistence.h"

#include "engine/PlayerPrefs.h"

namespace Vel_Consents::Persistence {

int32_t PlayerPrefsPersistence::Get(const std::string& key, int32_t defaultValue) {
  return engine::PlayerPrefs::GetInt(key, defaultValue);
}
void PlayerPrefsPersistence::Set(const std::string& key, int32_t value) { engine::PlayerPrefs::SetInt(key, value); }
void PlayerPrefsPersistence::Delete(const std::string& key) { engine::PlayerPrefs::DeleteKey(key); }
void PlayerPrefsPersistence::Save() { engine::PlayerPrefs::Save(); }

namespace Data {

namespace {
// These prefixes are part of the stored names, odd spellings included. Changing one orphans the
// values players already have, and the record starts again from its absent value.
constexpr const char* kNotRelevant = "ppk_adsnotrelevant_";
constexpr const char* kPrivacyVisible = "ppk_pppvisible_";
constexpr const char* kPrivacySeen = "ppk_ppptimesseen_";
constexpr const char* kPrivacySince = "ppk_pppsessionssincelast_";
constexpr const char* kIdfaSkipped = "ppk_idfalptimesskipped_";
constexpr const char* kNeverAttempted = "ppk_neverattemptedvreqwithidfa_";
constexpr const char* kVideoRequests = "ppk_numvideorequestswithidfalogic_";
constexpr const char* kAdsPopupNeverSeen = "ppk_adconsentpopupneverseen_";
constexpr const char* kRequestsSinceChoice = "ppk_numvideorequestssincechoise_";
constexpr const char* kPreIdfaSeen = "ppk_preidfalaunchpuptimesseen_";
constexpr const char* kPreIdfaSince = "ppk_preidfalaunchpupsessionssincelast_";
}  // namespace

// Without a store, reads give the absent value and writes do nothing. The counters in the fields
// still move, so the rules keep working until the game closes.
int32_t PersistenceDataBase::Read(const char* prefix, int32_t absent) const {
  return persistence ? persistence->Get(Key(prefix), absent) : absent;
}
void PersistenceDataBase::Write(const char* prefix, int32_t value) {
  if (persistence) persistence->Set(Key(prefix), value);
}
void PersistenceDataBase::Save() {
  if (persistence) persistence->Save();
}

TargetedAdsRelevancePersistence& TargetedAdsRelevancePersistence::Instance() {
  static TargetedAdsRelevancePersistence record;
  return record;
}
// With nothing stored the user counts as one for whom targeted ads are not relevant. This reads
// the store at each call and keeps no field.
bool TargetedAdsRelevancePersistence::TargetedAdsAreNotRelevantToUser() const { return Read(kNotRelevant, 1) == 1; }
void TargetedAdsRelevancePersistence::SetTargetedAdsAreNotRelevantToUser(bool notRelevant) {
  Write(kNotRelevant, notRelevant ? 1 : 0);
  Save();
}

PrivacyPolicyPopupPersistence& PrivacyPolicyPopupPersistence::Instance() {
  static PrivacyPolicyPopupPersistence record;
  return record;
}
void PrivacyPolicyPopupPersistence::Initialize(const std::string& id) {
  PersistenceDataBase::Initialize(id);
  numTimesSeen = Read(kPrivacySeen, 0);
  numSessionsSinceLast = Read(kPrivacySince, 0);
  // Sessions are counted only after the popup was seen once. With 2 times seen and 1 session
  // stored, this start stores 2 sessions; with 0 times seen nothing is written. A repeated
  // Initialize counts as another session.
  if (numTimesSeen > 0) {
    Write(kPrivacySince, ++numSessionsSinceLast);
    Save();
  }
}
void PrivacyPolicyPopupPersistence::OnPopupShown() {
  // The increment sits in the argument so that the field and the store get the same number, and it
  // happens even without a store.
  Write(kPrivacySeen, ++numTimesSeen);
  Write(kPrivacySince, numSessionsSinceLast = 0);
  // Saved while the popup is still up: if the game ends before OnPopupDismissed, the flag remains
  // and WasLeftVisible reports it at the next start.
  Write(kPrivacyVisible, 1);
  Save();
}
void PrivacyPolicyPopupPersistence::OnPopupDismissed() {
  // A deleted flag reads as 0, so removing it means the same as storing "not visible".
  if (persistence) persistence->Delete(Key(kPrivacyVisible));
  Save();
}
bool PrivacyPolicyPopupPersistence::WasLeftVisible() const { return Read(kPrivacyVisible, 0) == 1; }

IdfaLaunchPopupPersistence& IdfaLaunchPopupPersistence::Instance() {
  static IdfaLaunchPopupPersistence record;
  return record;
}
void IdfaLaunchPopupPersistence::Initialize(const std::string& id) {
  PersistenceDataBase::Initialize(id);
  numTimesSkipped = Read(kIdfaSkipped, 0);
}
// The caller works out the value, whether a step up or a reset; nothing is added here.
void IdfaLaunchPopupPersistence::SetSkipCounterTo(int32_t value) {
  Write(kIdfaSkipped, numTimesSkipped = value);
  Save();
}

VideoRequestsWithIdfaLogicPersistence& VideoRequestsWithIdfaLogicPersistence::Instance() {
  static VideoRequestsWithIdfaLogicPersistence record;
  return record;
}
void VideoRequestsWithIdfaLogicPersistence::Initialize(const std::string& id) {
  PersistenceDataBase::Initialize(id);
  // Absent reads as 1, so a new user counts as never having attempted a request until
  // OnApplyingLogic stores 0.
  hasNeverAttemptedRequest = Read(kNeverAttempted, 1) == 1;
  numVideoRequests = Read(kVideoRequests, 0);
}
// Counts requests since the logic was last applied. Three evaluations take the count from 0 to 3,
// and OnApplyingLogic then puts it back to 0.
void VideoRequestsWithIdfaLogicPersistence::OnEvaluatingWhetherToApply() {
  Write(kVideoRequests, ++numVideoRequests);
  Save();
}
void VideoRequestsWithIdfaLogicPersistence::OnApplyingLogic() {
  Write(kVideoRequests, numVideoRequests = 0);
  // Within this record only Initialize can make this true again, when the id it loads has no
  // stored attempt.
  hasNeverAttemptedRequest = false;
  Write(kNeverAttempted, 0);
  Save();
}

TargetedAdsPopupPersistence& TargetedAdsPopupPersistence::Instance() {
  static TargetedAdsPopupPersistence record;
  return record;
}
void TargetedAdsPopupPersistence::Initialize(const std::string& id) {
  PersistenceDataBase::Initialize(id);
  hasNeverSeen = Read(kAdsPopupNeverSeen, 1) == 1;
  numRequestsSinceChoice = Read(kRequestsSinceChoice, 0);
}
void TargetedAdsPopupPersistence::OnPopupShown() {
  // Set when the popup is shown, not when it is answered, so a popup closed without a choice still
  // counts as seen.
  hasNeverSeen = false;
  Write(kAdsPopupNeverSeen, 0);
  Save();
}
void TargetedAdsPopupPersistence::OnVideoRequestedWithoutAdConsent() {
  Write(kRequestsSinceChoice, ++numRequestsSinceChoice);
  Save();
}
// Any answer restarts the count of requests made without consent. The key is deleted instead of
// set to 0, which Initialize reads back as 0 all the same.
void TargetedAdsPopupPersistence::OnTargetedAdsConsentChoice() {
  numRequestsSinceChoice = 0;
  if (persistence) persistence->Delete(Key(kRequestsSinceChoice));
  Save();
}

PreIdfaLaunchPopupPersistence& PreIdfaLaunchPopupPersistence::Instance() {
  static PreIdfaLaunchPopupPersistence record;
  return record;
}
void PreIdfaLaunchPopupPersistence::Initialize(const std::string& id) {
  PersistenceDataBase::Initialize(id);
  numTimesSeen = Read(kPreIdfaSeen, 0);
  numSessionsSinceLast = Read(kPreIdfaSince, 0);
  // Same counting as for the privacy policy popup: the first start after a showing makes it 1,
  // because OnPopupShown left it at 0.
  if (numTimesSeen > 0) {
    Write(kPreIdfaSince, ++numSessionsSinceLast);
    Save();
  }
}
void PreIdfaLaunchPopupPersistence::OnPopupShown() {
  Write(kPreIdfaSeen, ++numTimesSeen);
  Write(kPreIdfaSince, numSessionsSinceLast = 0);
  Save();
}

}  // namespace Data

const std::vector<Data::PersistenceDataBase*>& ConsentsPersistence::Records() {
  // A new record must be added to this list, or it receives neither the store nor the user id. The
  // pointers refer to function statics, so nothing here owns or frees them.
  static const std::vector<Data::PersistenceDataBase*> records = {
      &Data::TargetedAdsRelevancePersistence::Instance(),       &Data::PrivacyPolicyPopupPersistence::Instance(),
      &Data::IdfaLaunchPopupPersistence::Instance(),            &Data::VideoRequestsWithIdfaLogicPersistence::Instance(),
      &Data::TargetedAdsPopupPersistence::Instance(),           &Data::PreIdfaLaunchPopupPersistence::Instance(),
  };
  return records;
}

// Set the store before Initialize. Initialize does the loading, so a store set afterwards is not
// read into the fields, and the next write would replace its counts with ones started from the
// absent values.
void ConsentsPersistence::SetPersistenceDelegate(std::shared_ptr<PersistenceDelegate> store) {
  for (Data::PersistenceDataBase* record : Records()) record->SetDelegate(store);
}

// Call this once per session and user: it replaces the loaded fields with that user's values and
// also advances the session counters.
void ConsentsPersistence::Initialize(const std::string& userId) {
  for (Data::PersistenceDataBase* record : Records()) record->Initialize(userId);
}

}  // namespace Vel_Consents::Persistence
