/*
 * Two policies are the same when their exact classes match and, where there is a consent, its
 * value too; null matches none.
 */
#include "ads/ryads/DataProtection.h"

#include <typeinfo>

namespace Ry::Ads {

bool NoDataProtection::IsSamePolicy(const IDataProtection* other) const {
  return other != nullptr && typeid(*other) == typeid(NoDataProtection);
}

bool GDPRDataProtection::IsSamePolicy(const IDataProtection* other) const {
  const auto* same = dynamic_cast<const GDPRDataProtection*>(other);
  // The null check comes first because typeid on a dereferenced null pointer throws; typeid then
  // rules out derived classes, which dynamic_cast accepts.
  return same != nullptr && typeid(*other) == typeid(GDPRDataProtection) && same->Consent == Consent;
}

bool CCPADataProtection::IsSamePolicy(const IDataProtection* other) const {
  const auto* same = dynamic_cast<const CCPADataProtection*>(other);
  return same != nullptr && typeid(*other) == typeid(CCPADataProtection) && same->Consent == Consent;
}

}  // namespace Ry::Ads
