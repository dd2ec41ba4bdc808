#pragma once
// The game's own preference keys kept per user. So far only the list of
// items marked new, which the session start reloads; the other keys and the
// one-time migration come with the preference keys area.

#include <cstdint>
#include <vector>

#include "engine/Event.h"

class UserPlayerPrefsHandler {
 public:
  // User string holding the new items, comma-separated.
  static constexpr const char* kNewItemsKey = "nit";

  static const std::vector<int32_t>& GetNewItemsList() { return newItemsList_; }
  // Reads the list from the current user's store, now when it is settled,
  // else once its files have loaded.
  static void ReloadNewItemsList();

 private:
  static void ReadNewItemsList();

  static inline std::vector<int32_t> newItemsList_;
  static inline engine::EventToken reloadToken_ = 0;
};
