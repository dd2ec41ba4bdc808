#pragma once
// A small named table of points in time (whole seconds since 1970-01-01 on
// the clock's own calendar fields), one per key, kept in memory and saved in
// the device's key-value store under "time_records_<identifier>". The device
// store is not the signed-in user's: a new user clears the tables.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/DateTime.h"

class TimeRecordsPersistence {
 public:
  explicit TimeRecordsPersistence(std::string identifier) : identifier(std::move(identifier)) {}

  std::string PlayerPrefsKey() const { return "time_records_" + identifier; }
  std::map<std::string, int64_t> Load() const;
  // A member that is not a whole number is skipped; text that is no object loads empty.
  static std::map<std::string, int64_t> BuildTimeRecordsFromJson(const std::string& jsonString);
  // An empty table deletes the stored value.
  void Save(const std::map<std::string, int64_t>& timestamps) const;
  void Clear() const;

  std::string identifier;
};

class TimeRecords {
 public:
  explicit TimeRecords(const std::string& identifier);

  bool HasRecordForKey(const std::string& key) const { return timestamps.count(key) > 0; }
  // 0 when there is no record.
  int64_t GetRecordForKey(const std::string& key) const;
  void UpdateRecord(const std::string& recordKey, int64_t newTimeStamp) { timestamps[recordKey] = newTimeStamp; }
  void UpdateRecord(const std::string& recordKey, const platform::DateTime& newTime);
  void UpdateRecords(const std::vector<std::string>& recordKeys, int64_t newTimestamp);
  void UpdateRecords(const std::vector<std::string>& recordKeys, const platform::DateTime& newTime);
  void DeleteRecord(const std::string& recordKey) { timestamps.erase(recordKey); }
  void PersistRecords() const { persistence.Save(timestamps); }
  // Forgets the table in memory as well as on the device, so that a later
  // save cannot bring the last user's records back.
  void Clear();

  const std::map<std::string, int64_t>& Records() const { return timestamps; }

 private:
  TimeRecordsPersistence persistence;
  std::map<std::string, int64_t> timestamps;
};
