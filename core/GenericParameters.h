#pragma once
// A string-keyed bag of values (purchase, store-result and validation-result
// records). Values are copied with the bag; store a shared_ptr to share one.
// Not synchronised.

#include <any>
#include <map>
#include <string>

namespace Quillon::Core {

class GenericParameters {
 public:
  GenericParameters() = default;
  explicit GenericParameters(const std::map<std::string, std::any>& values) : genericParams_(values) {}

  // Adds or replaces.
  void AddParameter(const std::string& key, std::any value) { genericParams_[key] = std::move(value); }

  // The stored value, or defaultValue when the key is empty or not stored.
  std::any TryGetParamterValue(const std::string& key, std::any defaultValue = {}) const;
  // Typed: also the default when the stored value is of another type.
  template <class T>
  T TryGetParamterValue(const std::string& key, T defaultValue) const {
    if (key.empty()) return defaultValue;
    auto found = genericParams_.find(key);
    if (found == genericParams_.end()) return defaultValue;
    if (const T* value = std::any_cast<T>(&found->second)) return *value;
    return defaultValue;
  }

  GenericParameters GetParametersClone() const { return GenericParameters(genericParams_); }
  // Every pair of `parameters` is added here or replaces the same key.
  void UpdateParameters(const GenericParameters& parameters);

  const std::map<std::string, std::any>& parameters() const { return genericParams_; }

 private:
  std::map<std::string, std::any> genericParams_;
};

}  // namespace Quillon::Core
