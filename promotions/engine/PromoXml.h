#pragma once
// The stored form of the engine's records: data-contract style XML, the root
// named after the record's type, one element per stored member, derived
// kinds marked with the type attribute. Readers accept only the kinds they
// know and report anything else as an error.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Xml.h"

namespace Quillon::PromoSystem {

// A stored document that does not read back.
class StoredRecordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class XmlOut {
 public:
  static constexpr const char* kTypeAttribute = "i:type";

  // The document's root element; `kind` marks a derived type.
  void Begin(const std::string& name, const std::string& kind = {});
  void End();
  void Value(const std::string& name, const std::string& text);
  void Value(const std::string& name, int64_t number) { Value(name, std::to_string(number)); }
  void Value(const std::string& name, int32_t number) { Value(name, std::to_string(number)); }
  void Value(const std::string& name, bool flag) { Value(name, std::string(flag ? "true" : "false")); }
  void Strings(const std::string& name, const std::vector<std::string>& items);
  void Empty(const std::string& name);

  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  std::vector<std::string> open_;
};

// Typed reads of one element's members; a missing or malformed member throws.
namespace xmlin {
platform::XmlNode Child(const platform::XmlNode& node, const char* name);
std::string Text(const platform::XmlNode& node, const char* name);
int64_t Int64(const platform::XmlNode& node, const char* name);
int32_t Int32(const platform::XmlNode& node, const char* name);
bool Bool(const platform::XmlNode& node, const char* name);
std::vector<std::string> Strings(const platform::XmlNode& node, const char* name);
// The derived-kind mark of an element, empty when there is none.
std::string Kind(const platform::XmlNode& node);
}  // namespace xmlin

}  // namespace Quillon::PromoSystem
