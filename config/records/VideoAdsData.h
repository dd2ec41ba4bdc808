#pragma once
// A rewarded video as the configuration defines it: its reward, chance and
// daily limits.

#include <cstdint>

class VideoAdsData {
 public:
  enum class VideoAdsType : int32_t { freeCoin = 0, lifeRefill = 1 };

  explicit VideoAdsData(int32_t id) : ID(id) {}

  int32_t ID = 0;
  VideoAdsType Type = VideoAdsType::freeCoin;
  bool IsEnabled = false;
  int32_t Prize = 0;
  int32_t Chance = 0;
  int32_t DailyMax = 0;
  int32_t MinDay = 0;
  int32_t TimeFromLast = 0;
};
