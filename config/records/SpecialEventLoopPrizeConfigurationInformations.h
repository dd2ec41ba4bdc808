#pragma once
// One prize of a stage reward that repeats over attempts, for a range of
// player levels and attempts.

#include <cstdint>
#include <string>

struct SpecialEventLoopPrizeConfigurationInformations {
  std::string rewardId;
  int32_t fromLevel = 0, toLevel = 0, fromAttempt = 0, toAttempt = 0;
  int32_t coins = 0, cash = 0, commonCards = 0, premiumCards = 0, vipCards = 0, randomCards = 0;
  int32_t extraItemId = 0, extraItemQuantity = 0;
  std::string prizeId;
  std::string infoPopupTextId;

  // Diagnostic text; the attempt range is not listed.
  std::string ToString() const {
    const auto n = [](int32_t v) { return std::to_string(v); };
    return "This Prize -> " + rewardId + ", fromLevel " + n(fromLevel) + ", toLevel " + n(toLevel) + ", prizeId " +
           prizeId + ", coins: " + n(coins) + ", cash: " + n(cash) + ", common: " + n(commonCards) +
           ", premium: " + n(premiumCards) + ", vip: " + n(vipCards) + ", random: " + n(randomCards) +
           ", extra item: " + n(extraItemId) + ", quantity: " + n(extraItemQuantity);
  }
};
