#pragma once
// One section of the scrolling shop and the products it lists.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/records/ProductData.h"

class ShopSectionData {
 public:
  int32_t id = 0;
  std::string sectionName;
  std::string sectionDescription;
  std::string sectionDescriptionIdAbTest;
  // The key products point to.
  std::string sectionID;
  std::string sectionTemplateName;
  std::string itemTemplateName;
  float spaceBelow = 0;
  float forceSize = 400;
  std::optional<std::vector<std::string>> extraData;
  bool enabled = true;
  std::vector<std::shared_ptr<ProductData>> purchases;

  // How a section names itself in the logs.
  std::string Log() const {
    return "Section '" + sectionName + "' (ID: " + std::to_string(id) + "):\nDescription: " + sectionDescription +
           ", Description AB Test: " + sectionDescriptionIdAbTest + ".";
  }
};
