/*
 * Keeps the session's groups in a map that each registration rebuilds, and falls back to one
 * default for unknown keys and before the first session.
 */
#include "config/KVMapHolderManager.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(KVMapHolderManager, engine::Behaviour);

void KVMapHolderManager::RegisterKeyValues(const std::vector<KeyValue>& userKvMap) {
  if (!keyValues_) keyValues_.emplace();
  keyValues_->clear();
  for (const auto& [id, group] : userKvMap) (*keyValues_)[id] = group;
}

// The reference may point into the map, so it must not be held across the next RegisterKeyValues.
const std::string& KVMapHolderManager::GetValueForKey(const std::string& key) const {
  if (keyValues_) {
    auto it = keyValues_->find(key);
    if (it != keyValues_->end()) return it->second;
  }
  return defaultValue_;
}
