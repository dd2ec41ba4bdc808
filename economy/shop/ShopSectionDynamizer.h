#pragma once
// Points a default section's odds button at the odds of the section it
// shows: the button hides where no odds are configured for that section.

#include <string>

#include "config/records/OddsInfoData.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace UI {
class OddsEntry;
}  // namespace UI
class UIShopDefaultSection;

class ShopSectionDynamizer : public engine::MonoBehaviour {
 public:
  engine::Ref<UIShopDefaultSection> ShopSection;
  engine::Ref<UI::OddsEntry> ShopDefaultOdds;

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
