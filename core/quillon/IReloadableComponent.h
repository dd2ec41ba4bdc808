#pragma once
// A display part the promotion engine reloads: it re-evaluates itself and
// then reports ready.

namespace Quillon::PromoSystem {

class IReloadableComponent {
 public:
  virtual ~IReloadableComponent() = default;
  virtual void ReloadComponent() = 0;
  virtual bool IsReady() const = 0;
};

}  // namespace Quillon::PromoSystem
