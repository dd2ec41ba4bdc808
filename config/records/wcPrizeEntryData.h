#pragma once
// One prize row of the country competition: what a country's final rank pays
// its top 100 players and the others.

#include <string>
#include <utility>

struct wcPrizeEntryData {
  wcPrizeEntryData(std::string rank_, std::string top100_, std::string others_, bool isTop100Cash_, bool isOthersCash_)
      : rank(std::move(rank_)), top100(std::move(top100_)), others(std::move(others_)), isTop100Cash(isTop100Cash_),
        isOthersCash(isOthersCash_) {}
  std::string rank;
  std::string top100;
  std::string others;
  bool isTop100Cash;
  bool isOthersCash;
};
