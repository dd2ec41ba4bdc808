#pragma once
// The consent flow's settings. So far the four parameter groups keep the
// sections the configuration hands them; asking for consent comes with the
// consents, notifications and rules area.

#include <optional>

#include "config/ConfigurationArchive.h"
#include "core/Manager.h"

namespace Services::Consents {

class ReroraConsentsParametersBase {
 public:
  // An absent section becomes an empty one.
  void SetDictionary(std::optional<ConfigRow> dict) { dictionary_ = dict ? std::move(*dict) : ConfigRow(); }
  const std::optional<ConfigRow>& Dictionary() const { return dictionary_; }

 private:
  std::optional<ConfigRow> dictionary_;
};

}  // namespace Services::Consents

class ReroraConsents : public Manager<ReroraConsents> {
 public:
  Services::Consents::ReroraConsentsParametersBase idfaParameters;
  Services::Consents::ReroraConsentsParametersBase privacyPolicyParameters;
  Services::Consents::ReroraConsentsParametersBase targetedAdsParameters;
  Services::Consents::ReroraConsentsParametersBase generalParameters;
};
