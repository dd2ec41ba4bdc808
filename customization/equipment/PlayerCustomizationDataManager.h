#pragma once
// The player's equipment applier. Least form: the scene tables it owns and a
// count of the times it was asked to dress the characters; dressing comes
// with the player equipment applier.

#include <cstdint>

#include "core/Manager.h"
#include "customization/character/SelectableCharactersToSlots.h"
#include "customization/character/SlotToCharactersAssociator.h"
#include "engine/Ref.h"

namespace rerora {

class PlayerCustomizationDataManager : public Manager<PlayerCustomizationDataManager> {
 public:
  engine::Ref<SlotToCharactersAssociator> MyCharacters;
  engine::Ref<::SelectableCharactersToSlots> SelectableCharactersToSlots;

  void ApplyData(bool forced) {
    ++applyDataCount;
    lastApplyForced = forced;
  }

  int32_t applyDataCount = 0;
  bool lastApplyForced = false;

  void Fields(engine::FieldVisitor& visitor) override;
};

// The opponent's applier: its own table of the opponent's bodies.
class OpponentCustomizationDataManager : public Manager<OpponentCustomizationDataManager> {
 public:
  engine::Ref<SlotToCharactersAssociator> MyCharacters;

  void Fields(engine::FieldVisitor& visitor) override;
};

}  // namespace rerora
