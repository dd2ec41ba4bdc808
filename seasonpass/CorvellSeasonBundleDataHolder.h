#pragma once
// Season art packages through the season download manager: declared when the
// seasons are read, fetched and loaded when a page asks for one.

#include "seasonpass/SeasonBundleDataHolder.h"

class CorvellSeasonBundleDataHolder : public RYSeasonPass::SeasonBundleDataHolder {
 public:
  void UnloadBundle(const std::string& packageName) override;
  void LoadBundle(const std::string& packageName) override;
  void DeclareBundles(const std::optional<RYSeasonPass::SeasonConfigurationHolder::SeasonMap>& data) override;
};
