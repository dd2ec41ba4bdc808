/*
 * Maps an adapter class name to a network name by searching it for known fragments read from a
 * JSON resource. EnsureLoaded has to run first, because the lookup does not load the table itself
 * and finds no match without it. The table is kept behind a mutex until an engine reset drops it.
 */
#include "ads/ryads/NetworkNames.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <optional>

#include <nlohmann/json.hpp>

#include "ads/ryads/RYAdsDebug.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Resources.h"

namespace Ry::Ads {

namespace {

struct TableState {
  std::mutex mutex;
  // Empty means not loaded yet. A failed read stores a list without rows instead, so it is not
  // tried again until the reset.
  std::optional<std::vector<NetworkNames::Row>> rows;
};

TableState& table() {
  static TableState state;
  static const bool reset = (engine::OnEngineReset([] {
                               std::lock_guard lock(state.mutex);
                               state.rows.reset();
                             }),
                             true);
  (void)reset;
  return state;
}

// Flattens the file into one row per fragment, in file order, so a network with two fragments
// yields two rows with the same name.
std::vector<NetworkNames::Row> Read() {
  std::vector<NetworkNames::Row> rows;
  const std::optional<nlohmann::json> json = engine::Resources::ReadJsonFile("resources/adverts/NetworkNames.json");
  if (!json || !json->is_object() || !json->contains("networks") || !(*json)["networks"].is_array()) {
    engine::Debug::LogError("ads: the network-name table is missing or unreadable; every network reads as unknown");
    return rows;
  }
  for (const nlohmann::json& network : (*json)["networks"]) {
    if (!network.is_object() || !network.contains("name") || !network["name"].is_string() ||
        !network.contains("contains") || !network["contains"].is_array()) {
      engine::Debug::LogError("ads: a row of the network-name table is malformed and left out");
      continue;
    }
    for (const nlohmann::json& part : network["contains"]) {
      // An empty fragment would be found in every class name and claim them all for its network.
      if (!part.is_string() || part.get<std::string>().empty()) continue;
      std::string lower = part.get<std::string>();
      // Lower-cased here and again in the lookup, so matching ignores case. The unsigned char
      // parameter matters because std::tolower is undefined for negative values.
      std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
      rows.push_back({lower, network["name"].get<std::string>()});
    }
  }
  return rows;
}

}  // namespace

void NetworkNames::EnsureLoaded() {
  {
    std::lock_guard lock(table().mutex);
    if (table().rows) return;
  }
  // Reads the file without the lock, so lookups are not held up. Two threads may both read it, and
  // the first to store wins.
  std::vector<Row> rows = Read();
  std::lock_guard lock(table().mutex);
  if (!table().rows) table().rows = std::move(rows);
}

// Returns a copy, so callers can walk it without the lock; it is empty before loading.
std::vector<NetworkNames::Row> NetworkNames::Table() {
  std::lock_guard lock(table().mutex);
  return table().rows.value_or(std::vector<Row>{});
}

std::string NetworkNames::FilterNetworkNameFromAdapter(const std::string& fullAdapterClassName) {
  if (fullAdapterClassName.empty()) {
    RYAdsDebug::Log("Couldn't find out network name Adapter class name is null or empty");
    return kUnknown;
  }
  std::string lower = fullAdapterClassName;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const Row& row : Table()) {
    // The first matching row wins, so the order in the file decides when several fragments fit.
    // With a row "abc" ahead of "abcd", a class "XAbcdAdapter" gets the name of the "abc" row.
    if (lower.find(row.contains) != std::string::npos) return row.name;
  }
  RYAdsDebug::Log("Couldn't figure out network name - it didn't match any known adapter: " + fullAdapterClassName);
  return kUnknown;
}

}  // namespace Ry::Ads
