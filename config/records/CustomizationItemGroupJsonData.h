#pragma once
// An item group of the customisation catalogue.

#include <cstdint>
#include <optional>
#include <string>

class CustomizationItemGroupJsonData {
 public:
  int32_t id = 0;
  std::string groupTag;
  std::string categoryTag;
  std::optional<int32_t> defaultItemId;
};
