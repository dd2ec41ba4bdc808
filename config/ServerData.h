#pragma once
// One game-server endpoint. The list of entries is scene data: hosts and
// ports are deployment settings, not code.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/FieldVisitor.h"

enum class BuildConfigurationPredefinedSet : int32_t {
  NONE = 0,
  EDITOR = 1,
  DEVELOPMENT = 2,
  TEST_CONFIG = 3,
  TEST_BUNDLES = 4,
  LIVE = 5,
  AUTOMATION = 6,
};

class ServerData {
 public:
  enum class ServerCategory : int32_t {
    Local = 0,
    Development = 1,
    Staging = 2,
    Live = 3,
    Test = 4,
    DevServer5 = 5,
    NVirginia = 6,
    DevServer7 = 7,
    DevServer8 = 8,
    DevServer9 = 9,
    DevServer10 = 10,
    Dev_db_nv = 11,
    DevServer12 = 12,
    DevServer13 = 13,
    Custom = 14,
  };
  static constexpr int32_t kCategoryCount = 15;

  static std::string_view CategoryName(ServerCategory category);
  // The category of a stored or configured name; nothing for a name that is no category.
  static std::optional<ServerCategory> ParseCategory(std::string_view name);

  ServerCategory category = ServerCategory::Local;
  BuildConfigurationPredefinedSet defaultForSet1 = BuildConfigurationPredefinedSet::NONE;
  BuildConfigurationPredefinedSet defaultForSet2 = BuildConfigurationPredefinedSet::NONE;
  BuildConfigurationPredefinedSet defaultForSet3 = BuildConfigurationPredefinedSet::NONE;
  std::string display_name;
  std::string url;
  int32_t server_port = 0;
  int32_t local_port = 0;

  void Fields(engine::FieldVisitor& v);
};
