#pragma once
// The official kits of the configuration ("officialKits") and their display
// order per country ("officialKitsOrdering").

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class OfficialKitDescription {
 public:
  int32_t id = 0;
  std::optional<std::string> name;
  std::optional<std::string> packageName;
  std::optional<std::string> purchaseId;
  std::optional<std::vector<std::string>> localizedTextsIds;
  std::optional<std::vector<int32_t>> itemIds;
  bool canBeNew = false;
  // -1: no limit.
  int32_t minClientVersion = -1;
  int32_t maxClientVersion = -1;
  std::string extraData;
  // The text hash of the name, made once; 0 for no name. Hashes are only
  // compared within one run.
  int32_t hash();
  static int32_t TextHash(const std::string& text);

 private:
  int32_t _hash = -1;
};

struct OfficialKitOrder {
  std::optional<std::string> countryCode;
  std::optional<std::vector<std::string>> officialKitsNames;
};
