#pragma once
// Points a default section's odds button at the odds of the section it
// shows: the button hides where no odds are configured for that section.

#include <string>

#include "config/records/OddsInfoData.h"
#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

class UIShopDefaultSection;

class ShopSectionDynamizer : public engine::MonoBehaviour {
 public:
  // The odds button is the prizes' own (its popup lives there): it is told
  // the section through this; unbound, the button keeps its state.
  struct Hooks {
    FK_HOOKS_OF("ShopSectionDynamizer::Hooks", Quillon::Core::Area::kPrizes);
    FK_HOOK(showOddsOf, void(engine::MonoBehaviour& oddsEntry, OddsInfoData::OddsInfoSection section));
  };
  static Hooks& hooks();

  engine::Ref<UIShopDefaultSection> ShopSection;
  // The section's odds entry, as the template names it.
  engine::Ref<engine::MonoBehaviour> ShopDefaultOdds;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

  void DynamizeSection(const std::string& sectionName);
  // The odds section named exactly so; None for any other name.
  static OddsInfoData::OddsInfoSection ParseSection(const std::string& sectionName);

 private:
  engine::EventToken token_ = 0;
  bool subscribed_ = false;
};
