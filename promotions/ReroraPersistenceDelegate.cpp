/*
 * Looks up the profile on each call, so a changed user id shows at once.
 */
#include "promotions/ReroraPersistenceDelegate.h"

#include "persistence/PlayerData.h"

std::optional<std::string> ReroraPersistenceDelegate::UserId() const {
  const PlayerData* profile = PlayerData::Instance();
  if (profile == nullptr) return std::string();
  return profile->userData.id;
}
