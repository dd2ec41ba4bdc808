/*
 * Untyped lookup and merging for the bag; a lookup returns a copy, and a merge leaves keys that
 * the other bag lacks untouched.
 */
#include "core/GenericParameters.h"

namespace Quillon::Core {

std::any GenericParameters::TryGetParamterValue(const std::string& key, std::any defaultValue) const {
  if (key.empty()) return defaultValue;
  auto found = genericParams_.find(key);
  return found == genericParams_.end() ? defaultValue : found->second;
}

void GenericParameters::UpdateParameters(const GenericParameters& parameters) {
  for (const auto& [key, value] : parameters.genericParams_) genericParams_[key] = value;
}

}  // namespace Quillon::Core
