#pragma once
// The player's equipment applier. Least form: the scene tables it owns, and
// on every read of the slot store it puts the selected ball slot's ball and
// cosmetics on; dressing the characters comes with the applier itself.

#include <cstdint>
#include <string>

#include "core/Manager.h"
#include "customization/character/SelectableCharactersToSlots.h"
#include "customization/character/SlotToCharactersAssociator.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace rerora {

class PlayerCustomizationDataManager : public Manager<PlayerCustomizationDataManager> {
 public:
  engine::Ref<SlotToCharactersAssociator> MyCharacters;
  engine::Ref<::SelectableCharactersToSlots> SelectableCharactersToSlots;

  void ApplyData(bool forced);
  // Puts the account's name on entry `instance` of a selected slot's shirt
  // text when it is empty or still the default name; true when replaced.
  bool OverrideWritingsIfDefault(int32_t slotId, int32_t instance, const std::string& value);

  int32_t applyDataCount = 0;
  bool lastApplyForced = false;

  void Start() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  engine::EventToken fromPrefsToken_ = 0;
  engine::EventToken fromServerToken_ = 0;
};

// The opponent's applier: its own table of the opponent's bodies.
class OpponentCustomizationDataManager : public Manager<OpponentCustomizationDataManager> {
 public:
  engine::Ref<SlotToCharactersAssociator> MyCharacters;

  void Fields(engine::FieldVisitor& visitor) override;
};

}  // namespace rerora
