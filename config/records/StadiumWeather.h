#pragma once
// The weathers a stadium can have and a career chapter's chance of each
// ("weatherCareer").

#include <cstdint>
#include <string>

enum class WeatherType : int32_t { Sunny = 0, Snow = 1, Rain = 2, Sakura = 3, Fog = 4, Default = 5 };

struct StadiumWP {
  std::string weatherType;
  int32_t weatherProbability = 0;
  std::string ToString() const { return weatherType + "=" + std::to_string(weatherProbability); }
};
