#pragma once

#include <cstdint>
#include <string>
#include <vector>

class StringExtensions {
 public:
  // First character upper-cased (invariant rules), the rest unchanged.
  static std::string Capitalize(const std::string& s);
  // Every piece between separators, empty ones included ("" gives one empty piece).
  static std::vector<std::string> Split(const std::string& str, char separator);
  // Empty pieces are skipped before trimming, so a piece of blanks stays as "".
  static std::vector<std::string> GetStringsFromCSV(const std::string& str, char separator, bool trimSpaces);
  // Pieces that read as decimal 32-bit integers, trimmed; others skipped.
  static std::vector<int32_t> GetIntsFromCSV(const std::string& str, char separator);
};
