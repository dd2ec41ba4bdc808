#pragma once
// A display part that shows the text of a localization key, through the
// promotion engine's localization delegate.

#include <string>

#include "core/quillon/IReloadableComponent.h"
#include "engine/Behaviour.h"

namespace Quillon::PromoSystem {

class LocalizedTextComponent : public engine::MonoBehaviour, public IReloadableComponent {
 public:
  void SetBaseTag(const std::string& value) { baseTag = value; }
  void ReloadComponent() override;
  bool IsReady() const override { return isReady; }
  void OnEnable() override;
  void Fields(engine::FieldVisitor& v) override;

  bool onEnable = false;
  std::string baseTag;
  bool isReady = false;

 protected:
  virtual void SetLocalizedComponentText(const std::string& tag) = 0;
};

// Writes into the text label on its own object.
class LocalizedLabelTextComponent : public LocalizedTextComponent {
 protected:
  void SetLocalizedComponentText(const std::string& tag) override;
};

}  // namespace Quillon::PromoSystem
