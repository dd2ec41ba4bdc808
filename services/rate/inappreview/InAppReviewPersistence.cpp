/*
 * Loads and saves the review counters through one installed store, and turns the prompt's
 * timestamp into text and back. The static front creates the default store on the first load or
 * save when none is installed. An engine reset drops the store, so the next load or save installs
 * the default again unless Init comes first.
 */
#include "services/rate/inappreview/InAppReviewPersistence.h"

#include <charconv>
#include <cmath>

#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"

namespace Plugins::Services::InAppReview {

namespace {

// Holds the one store for the process; the reset hook is registered on the first call.
std::shared_ptr<InAppReviewPersistenceImpl>& Installed() {
  static std::shared_ptr<InAppReviewPersistenceImpl> store;
  static const bool registered = (engine::OnEngineReset([] { store.reset(); }), true);
  (void)registered;
  return store;
}

std::string Key(const char* name) { return std::string(InAppReviewPersistenceImpl::kKeyPrefix) + name; }

}  // namespace

std::string InAppReviewPersistenceImpl::FormatTimestamp(double seconds) {
  // The shortest form of a double takes at most 24 characters, so 64 cannot overflow and the error
  // code needs no check.
  char buffer[64];
  // Shortest text that reads back to the same double, always with a point.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, seconds);
  return std::string(buffer, result.ptr);
}

double InAppReviewPersistenceImpl::ParseTimestamp(const std::string& text) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  // The whole text must be one finite number: "12,5" stops at the comma, "7 " leaves a space,
  // "1e999" is out of range, and "inf" parses but is not finite. Each gives 0.
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) return 0.0;
  return value;
}

Attributes InAppReviewPersistenceImplStd::LoadAttributes() {
  using engine::PlayerPrefs;
  // Missing keys give zeros and an empty version. The timestamp is read as text because a float
  // near 1746093600 moves in steps of 128 seconds.
  return Attributes(PlayerPrefs::GetFloat(Key("CurrentPositiveExperiences"), 0.0f),
                    PlayerPrefs::GetFloat(Key("CurrentSessionStarts"), 0.0f),
                    PlayerPrefs::GetFloat(Key("CurrentShownPopUps"), 0.0f),
                    ParseTimestamp(PlayerPrefs::GetString(Key("LastPopUpTimestamp"), "")),
                    PlayerPrefs::GetString(Key("Version"), ""));
}

void InAppReviewPersistenceImplStd::SaveAttributes(const Attributes& a) {
  using engine::PlayerPrefs;
  // The key names must match those in LoadAttributes, or a counter would read back as its default.
  PlayerPrefs::SetFloat(Key("CurrentSessionStarts"), a.CurrentSessionStarts);
  PlayerPrefs::SetFloat(Key("CurrentPositiveExperiences"), a.CurrentPositiveExperiences);
  PlayerPrefs::SetFloat(Key("CurrentShownPopUps"), a.CurrentShownPopUps);
  PlayerPrefs::SetString(Key("LastPopUpTimestamp"), FormatTimestamp(a.LastPopUpTimestamp));
  PlayerPrefs::SetString(Key("Version"), a.Version);
}

// Passing null removes the current store, and the next load or save then installs the default.
void InAppReviewPersistence::Init(std::shared_ptr<InAppReviewPersistenceImpl> store) { Installed() = std::move(store); }

void InAppReviewPersistence::InitDefault() { Installed() = std::make_shared<InAppReviewPersistenceImplStd>(); }

Attributes InAppReviewPersistence::LoadAttributes() {
  if (!Installed()) InitDefault();
  return Installed()->LoadAttributes();
}

void InAppReviewPersistence::SaveAttributes(const Attributes& attributes) {
  if (!Installed()) InitDefault();
  Installed()->SaveAttributes(attributes);
}

// Gives null before a store is installed, as it does not create the default. The caller does not
// own the result, which can dangle once the store is replaced.
InAppReviewPersistenceImpl* InAppReviewPersistence::Implementation() { return Installed().get(); }

}  // namespace Plugins::Services::InAppReview
