/*
 * Loads, changes and saves the tables of times as one JSON object per identifier. A table is read
 * once, when it is constructed; updates and deletes then touch memory only, until PersistRecords
 * writes the whole map back. Stored text that can't be used costs records but never stops the
 * load.
 */
#include "social/gifts/TimeRecords.h"

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "services/UnixTimeStampUtil.h"

std::map<std::string, int64_t> TimeRecordsPersistence::Load() const {
  return BuildTimeRecordsFromJson(engine::PlayerPrefs::GetString(PlayerPrefsKey(), ""));
}

std::map<std::string, int64_t> TimeRecordsPersistence::BuildTimeRecordsFromJson(const std::string& jsonString) {
  std::map<std::string, int64_t> out;
  if (jsonString.empty()) return out;
  // With exceptions turned off, broken text gives a discarded value, which is no object and so
  // takes the warning path below.
  const nlohmann::json parsed = nlohmann::json::parse(jsonString, nullptr, false);
  if (!parsed.is_object()) {
    engine::Debug::LogWarning("[TimeRecords] a stored table is not a JSON object; it loads empty");
    return out;
  }
  for (const auto& [key, value] : parsed.items()) {
    // Fractions such as 2.5 and numbers in quotes such as "2" are dropped here one by one; the
    // other records still load.
    if (!value.is_number_integer()) {
      engine::Debug::LogWarning("[TimeRecords] the record \"" + key + "\" is not a whole number; skipped");
      continue;
    }
    // Integers beyond 64 bits signed come back as unsigned: they are no time.
    if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) continue;
    out[key] = value.get<int64_t>();
  }
  return out;
}

void TimeRecordsPersistence::Save(const std::map<std::string, int64_t>& timestamps) const {
  if (timestamps.empty()) {
    engine::PlayerPrefs::DeleteKey(PlayerPrefsKey());
  } else {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, seconds] : timestamps) object[key] = seconds;
    engine::PlayerPrefs::SetString(PlayerPrefsKey(), object.dump());
  }
  // Writes the store out now, for the delete as well as for the new text.
  engine::PlayerPrefs::Save();
}

void TimeRecordsPersistence::Clear() const {
  engine::PlayerPrefs::DeleteKey(PlayerPrefsKey());
  engine::PlayerPrefs::Save();
}

// The persistence is declared before the map in the class, so it is ready when Load runs here.
TimeRecords::TimeRecords(const std::string& identifier) : persistence(identifier), timestamps(persistence.Load()) {}

int64_t TimeRecords::GetRecordForKey(const std::string& key) const {
  const auto found = timestamps.find(key);
  // A stored 0 looks the same as no record; HasRecordForKey tells them apart.
  return found != timestamps.end() ? found->second : 0;
}

void TimeRecords::UpdateRecord(const std::string& recordKey, const platform::DateTime& newTime) {
  UpdateRecord(recordKey, Vel_ServicesUtils::UnixTimeStampUtil::ConvertToLongSeconds(newTime));
}

void TimeRecords::UpdateRecords(const std::vector<std::string>& recordKeys, int64_t newTimestamp) {
  for (const std::string& key : recordKeys) UpdateRecord(key, newTimestamp);
}

void TimeRecords::UpdateRecords(const std::vector<std::string>& recordKeys, const platform::DateTime& newTime) {
  // With no keys there is nothing to stamp, so the time isn't converted.
  if (recordKeys.empty()) return;
  UpdateRecords(recordKeys, Vel_ServicesUtils::UnixTimeStampUtil::ConvertToLongSeconds(newTime));
}

void TimeRecords::Clear() {
  timestamps.clear();
  persistence.Clear();
}
