#pragma once
// What the lobby button shows for a promotion, and when.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace Services::Promotions::LobbyButton {

struct LobbyButtonExtraData {
  std::optional<std::string> promoId;
  std::optional<std::string> applicationBundleId;
  bool isOneTimeOnly = false;
  // Seconds since 1970, universal time.
  int64_t startDateTimeStamp = 0;
  int64_t endDateTimeStamp = 0;
};

}  // namespace Services::Promotions::LobbyButton

namespace Services::Promotions::LobbyButton {

// The lobby button's data by promotion id.
using LobbyButtonExtraDataByPromoId = std::map<std::string, LobbyButtonExtraData>;

}  // namespace Services::Promotions::LobbyButton
