/*
 * Maps the in-app review counters to five entries of the shared preference store and back. Loading
 * supplies zeros or an empty text for entries not yet stored, and both directions build their keys
 * with the same helper, so a saved set is found again.
 */
#include "services/rate/ReroraInAppReviewPersistenceImpl.h"

#include <string>

#include "persistence/PlayerPrefWrapper.h"

namespace Services::InAppReview {

namespace {

using Prefs = RYPlayerPref::PlayerPrefWrapper;

std::string Key(const char* name) {
  return std::string(Plugins::Services::InAppReview::InAppReviewPersistenceImpl::kKeyPrefix) + name;
}

}  // namespace

Plugins::Services::InAppReview::Attributes ReroraInAppReviewPersistenceImpl::LoadAttributes() {
  // The constructor takes positive experiences before session starts, the reverse of the save
  // order below; both are floats, so a swap would compile unnoticed.
  return Plugins::Services::InAppReview::Attributes(
      Prefs::GetSharedFloat(Key("CurrentPositiveExperiences"), 0.0f), Prefs::GetSharedFloat(Key("CurrentSessionStarts"), 0.0f),
      Prefs::GetSharedFloat(Key("CurrentShownPopUps"), 0.0f),
      ParseTimestamp(Prefs::GetSharedString(Key("LastPopUpTimestamp"), "")), Prefs::GetSharedString(Key("Version"), ""));
}

void ReroraInAppReviewPersistenceImpl::SaveAttributes(const Plugins::Services::InAppReview::Attributes& a) {
  Prefs::SaveSharedFloat(Key("CurrentSessionStarts"), a.CurrentSessionStarts);
  Prefs::SaveSharedFloat(Key("CurrentPositiveExperiences"), a.CurrentPositiveExperiences);
  Prefs::SaveSharedFloat(Key("CurrentShownPopUps"), a.CurrentShownPopUps);
  Prefs::SaveSharedString(Key("LastPopUpTimestamp"), FormatTimestamp(a.LastPopUpTimestamp));
  Prefs::SaveSharedString(Key("Version"), a.Version);
}

}  // namespace Services::InAppReview
