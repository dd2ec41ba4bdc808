#pragma once
// A kind of cup and the variants its art comes in.

#include <optional>
#include <string>
#include <vector>

class CupTypeDescription {
 public:
  struct Variant {
    explicit Variant(std::optional<std::string> name_) : name(std::move(name_)) {}
    std::optional<std::string> name;
  };
  std::string name;
  std::vector<Variant> variants;
  std::optional<std::string> assetBundlePackageName;
};
