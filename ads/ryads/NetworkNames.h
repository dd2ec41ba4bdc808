#pragma once
// Which ad network served an advert, from the class name of the mediation
// adapter: an ordered table of lower-case substrings, first match wins. The
// table is packaged data (data/resources/adverts/NetworkNames.json).

#include <string>
#include <vector>

namespace Ry::Ads {

class NetworkNames {
 public:
  struct Row {
    std::string contains;
    std::string name;
  };
  static constexpr const char* kUnknown = "UNKNOWN";

  // Reads the packaged table once (main thread); a missing or broken table
  // is logged and leaves every network unknown.
  static void EnsureLoaded();
  static std::vector<Row> Table();
  static std::string FilterNetworkNameFromAdapter(const std::string& fullAdapterClassName);
};

}  // namespace Ry::Ads
