#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Quillon::RYAssetBundles::Internal {

// One entry of the tag path while a text manifest is read.
struct IndentData {
  IndentData(std::optional<std::string> tag, int32_t indent) : tagName(std::move(tag)), indentNumber(indent) {}
  std::optional<std::string> tagName;  // none for a line without a tag
  int32_t indentNumber = 0;
};

}  // namespace Quillon::RYAssetBundles::Internal
