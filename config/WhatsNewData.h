#pragma once
// What changed since the last run, for the What's New notice: the client
// version id, the configuration version and the A/B groups.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace WhatsNew {

template <class T>
struct Change {
  T oldValue{};
  T newValue{};
};

struct WhatsNewData {
  using TestGroup = std::pair<std::string, std::string>;  // (test id, group)

  static inline std::optional<Change<int32_t>> ClientVersion;
  static inline std::optional<Change<int32_t>> ConfigVersion;
  static inline std::vector<Change<TestGroup>> ABTests;

  static void Reset() {
    ClientVersion.reset();
    ConfigVersion.reset();
    ABTests.clear();
  }
};

}  // namespace WhatsNew
