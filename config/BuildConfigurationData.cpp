/*
 * Holds one setting as a choice between named candidates and a free text. The constructor picks a
 * candidate through Initialize; later SetKey, SetCustomData or OverrideWithPredefinedSet change
 * the choice. Such a change updates currentValue_ and is written to PlayerPrefs, from which this
 * class reads nothing back. useCustomData_ decides whether customData_ or currentKey_ supplies the
 * value.
 */
#include "config/BuildConfigurationData.h"

#include <algorithm>
#include <stdexcept>

#include "engine/PlayerPrefs.h"

bool PredefinableString::IsPredefinedFor(BuildConfigurationPredefinedSet set) const {
  return std::find(useInPredefinedSets.begin(), useInPredefinedSets.end(), set) != useInPredefinedSets.end();
}

BuildConfigurationData::BuildConfigurationData(std::string id,
                                               std::vector<std::pair<std::string, PredefinableString>> candidates,
                                               BuildConfigurationPredefinedSet initialSet)
    : playerPrefsConfigDataId_(std::move(id)), dataValues_(std::move(candidates)) {
  // The members are checked, not the parameters, which have been moved from by now.
  if (playerPrefsConfigDataId_.empty() || dataValues_.empty())
    throw std::invalid_argument("BuildConfigurationData initialized with null or invalid arguments!");
  Initialize(initialSet);
}

void BuildConfigurationData::Initialize(BuildConfigurationPredefinedSet set) {
  if (playerPrefsConfigDataId_.empty() || dataValues_.empty())
    throw std::logic_error(
        "BuildConfigurationData's Initialize() has been called without playerPrefsConfigDataId or dataValues!");
  // With no candidate for the set or for LIVE, key and value stay as they were, which at
  // construction means empty.
  if (!OverrideWithPredefinedSet(set)) OverrideWithPredefinedSet(BuildConfigurationPredefinedSet::LIVE);
  RefreshValue();
  SavePrefs();
}

bool BuildConfigurationData::OverrideWithPredefinedSet(BuildConfigurationPredefinedSet set) {
  // The first match in insertion order wins. It also ends custom mode and overwrites the custom
  // text; without a match nothing changes and false is returned.
  for (const auto& [key, candidate] : dataValues_) {
    if (!candidate.IsPredefinedFor(set)) continue;
    currentKey_ = key;
    currentValue_ = candidate.value;
    useCustomData_ = false;
    customData_ = candidate.value;
    SavePrefs();
    return true;
  }
  return false;
}

const PredefinableString* BuildConfigurationData::Find(const std::string& key) const {
  // The pointer aims into dataValues_, so it holds only while that vector is unchanged; of two
  // equal keys the first is found.
  for (const auto& entry : dataValues_)
    if (entry.first == key) return &entry.second;
  return nullptr;
}

void BuildConfigurationData::RefreshValue() {
  if (useCustomData_) {
    currentValue_ = customData_;
  } else if (const PredefinableString* candidate = Find(currentKey_)) {
    currentValue_ = candidate->value;
  }
}

void BuildConfigurationData::SavePrefs() const {
  engine::PlayerPrefs::SetString(playerPrefsConfigDataId_ + ppCurrentKey, currentKey_);
  // Custom mode off is stored as -1, not 0, so a reader must test for 1.
  engine::PlayerPrefs::SetInt(playerPrefsConfigDataId_ + ppUseCustomData, useCustomData_ ? 1 : -1);
  engine::PlayerPrefs::SetString(playerPrefsConfigDataId_ + ppCustomData, customData_);
}

bool BuildConfigurationData::SetKey(const std::string& key) {
  if (Find(key) == nullptr) return false;
  // Choosing the current key again writes nothing, unless custom mode is on: then the call is what
  // leaves it. The custom text itself is kept.
  if (key == currentKey_ && !useCustomData_) return true;
  currentKey_ = key;
  useCustomData_ = false;
  RefreshValue();
  SavePrefs();
  return true;
}

void BuildConfigurationData::SetCustomData(const std::string& text) {
  useCustomData_ = true;
  customData_ = text;
  RefreshValue();
  SavePrefs();
}

void BuildConfigurationData::PrepareCustomValue() {
  // Only seeds the text; custom mode stays off and nothing is saved here.
  if (!useCustomData_ && customData_.empty()) customData_ = currentValue_;
}

std::optional<std::string> BuildConfigurationData::GetDataValue(const std::string& key) const {
  const PredefinableString* candidate = Find(key);
  return candidate ? std::optional<std::string>(candidate->value) : std::nullopt;
}

std::vector<std::string> BuildConfigurationData::GetAllPossibileKeys() const {
  std::vector<std::string> keys;
  for (const auto& entry : dataValues_) keys.push_back(entry.first);
  return keys;
}

std::optional<std::string> BuildConfigurationData::GetCurrentKey() const {
  if (useCustomData_) return std::nullopt;
  return currentKey_;
}

// Not const, because an empty value is looked up again first; the returned reference shows later
// changes too.
const std::string& BuildConfigurationData::GetCurrentValue() {
  if (currentValue_.empty()) RefreshValue();
  return currentValue_;
}

std::string BuildConfigurationData::LogValueState() const {
  return (useCustomData_ ? std::string("Custom data: ") : currentKey_ + ": ") + "'" + currentValue_ + "'";
}
