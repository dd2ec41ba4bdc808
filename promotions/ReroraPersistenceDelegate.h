#pragma once
// The promotion engine's per-user values belong to the signed-in profile.

#include <optional>
#include <string>

#include "promotions/PersistenceDelegate.h"

class ReroraPersistenceDelegate : public Quillon::PromoSystem::PersistenceDelegate {
 public:
  // The profile's user id; the empty text without a profile or an id.
  std::optional<std::string> UserId() const override;
};
