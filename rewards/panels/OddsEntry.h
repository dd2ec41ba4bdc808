#pragma once
// The odds button of a section: shown only when the configuration has odds for
// the section; a tap opens the odds popup, or the link when there is no popup.

#include "config/records/OddsInfoData.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace UI {

class OddsEntry : public engine::MonoBehaviour {
 public:
  OddsInfoData::OddsInfoSection Section = OddsInfoData::OddsInfoSection::None;
  engine::Ref<engine::GameObject> OddsButton;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void OnEnable() override;

  void SetButtonVisibility();
  void SetShopSpecificSection(OddsInfoData::OddsInfoSection sec) { Section = sec; }
  void Signal_OnClick();
};

}  // namespace UI
