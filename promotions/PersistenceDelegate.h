#pragma once
// How the promotion engine learns which user its per-user values belong to.
// The engine asks UserId at each per-user read, write, delete and listing.

#include <optional>
#include <string>

namespace Quillon::PromoSystem {

class PersistenceDelegate {
 public:
  PersistenceDelegate() = default;
  virtual ~PersistenceDelegate() = default;

  // The stored user id; none when it is empty.
  virtual std::optional<std::string> UserId() const {
    if (userId.empty()) return std::nullopt;
    return userId;
  }

  std::string userId;
};

}  // namespace Quillon::PromoSystem
