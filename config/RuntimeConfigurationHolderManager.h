#pragma once
// Named run-time switches for developer tests. Nothing is ever defined in
// this client: every question answers "not defined".

#include <optional>
#include <string>

#include "core/Manager.h"

class RuntimeConfigurationHolderManager : public Manager<RuntimeConfigurationHolderManager> {
 public:
  void Define(const std::string&) {}
  void Undefine(const std::string&) {}
  bool GetDefinition(const std::string&) const { return false; }
  void SetString(const std::string&, const std::string&) {}
  void RemoveString(const std::string&) {}
  std::optional<std::string> GetString(const std::string&) const { return std::nullopt; }
};
