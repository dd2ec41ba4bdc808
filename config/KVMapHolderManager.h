#pragma once
// The key-value groups the game server assigns to the player with each
// session; key-value cells of the configuration pick their entry by them.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Manager.h"

class KVMapHolderManager : public Manager<KVMapHolderManager> {
 public:
  // One kv_map pair of a session: (kv_id, kv_group).
  using KeyValue = std::pair<std::string, std::string>;

  // Replaces the pairs with the session's; a later pair of the same id wins.
  void RegisterKeyValues(const std::vector<KeyValue>& userKvMap);
  // The group of the key, or "default" when the server assigned none.
  const std::string& GetValueForKey(const std::string& key) const;

 private:
  std::optional<std::map<std::string, std::string>> keyValues_;
  std::string defaultValue_ = "default";
};
