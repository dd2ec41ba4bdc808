/*
 * Models each policy as an immutable object that hands itself to a handler, so code holding only
 * the base type can apply it without knowing which one it has. A new policy needs its own overload
 * in the handler interface and in every handler.
 */
#pragma once
// The three data-protection policies; each applies itself through a handler
// (double dispatch: the policy picks the handler's overload).

#include <memory>

namespace Ry::Ads {

class NoDataProtection;
class GDPRDataProtection;
class CCPADataProtection;

class IDataProtectionHandler {
 public:
  virtual ~IDataProtectionHandler() = default;
  virtual void SetDataProtectionPolicy(const NoDataProtection& policy) = 0;
  virtual void SetDataProtectionPolicy(const GDPRDataProtection& policy) = 0;
  virtual void SetDataProtectionPolicy(const CCPADataProtection& policy) = 0;
};

class IDataProtection {
 public:
  virtual ~IDataProtection() = default;
  virtual void Setup(IDataProtectionHandler& handler) const = 0;
  // Null is allowed and gives false in all three policies.
  virtual bool IsSamePolicy(const IDataProtection* other) const = 0;
};

class NoDataProtection : public IDataProtection {
 public:
  // Repeated in each class on purpose: the overload is chosen by the static type of *this, which
  // in the base class would match none of them.
  void Setup(IDataProtectionHandler& handler) const override { handler.SetDataProtectionPolicy(*this); }
  bool IsSamePolicy(const IDataProtection* other) const override;
};

class GDPRDataProtection : public IDataProtection {
 public:
  explicit GDPRDataProtection(bool consent) : Consent(consent) {}
  // Const, so a policy stored for a later comparison cannot change in between.
  const bool Consent;
  void Setup(IDataProtectionHandler& handler) const override { handler.SetDataProtectionPolicy(*this); }
  bool IsSamePolicy(const IDataProtection* other) const override;
};

class CCPADataProtection : public IDataProtection {
 public:
  explicit CCPADataProtection(bool consent) : Consent(consent) {}
  const bool Consent;
  void Setup(IDataProtectionHandler& handler) const override { handler.SetDataProtectionPolicy(*this); }
  bool IsSamePolicy(const IDataProtection* other) const override;
};

}  // namespace Ry::Ads
