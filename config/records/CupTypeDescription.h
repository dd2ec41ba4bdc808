#pragma once
// A kind of cup and the variants its art comes in.

#include <optional>
#include <string>
#include <vector>

class CupTypeDescription {
 public:
  struct Variant {
    explicit Variant(std::optional<std::string> name_) : name(std::move(name_)) {}
    std::string ToString() const { return name.value_or(""); }
    std::optional<std::string> name;
  };
  // "name, Variants: X, Y", or "name, Variants: []" without variants.
  std::string ToString() const {
    std::string text;
    for (const Variant& variant : variants) text += (text.empty() ? "" : ", ") + variant.ToString();
    return name + ", Variants: " + (variants.empty() ? std::string("[]") : text);
  }
  std::string name;
  std::vector<Variant> variants;
  std::optional<std::string> assetBundlePackageName;
};
