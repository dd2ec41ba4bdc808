#pragma once
// The player's equipment applier. Least form: the scene tables it owns; on
// every read of the slot store it puts the selected ball slot's ball and
// cosmetics on and switches each body to its selected slot's character, whose
// handler then wears the slot's items and shirt text; what a body ends up
// wearing goes back into its selected slots. Equips from the pages come with
// the customise page.

#include <cstdint>
#include <map>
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

  // The first of the handler's slots that the player has selected; -1 when none.
  int32_t GetSlotForHandler(CharacterCustomizationHandler* handler) const;

  int32_t applyDataCount = 0;
  bool lastApplyForced = false;
  bool applyDataWithNoNetwork = false;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  void OnHandlerInitialized(CharacterCustomizationHandler* handler);
  void OnHandlerSessionFinalized(CharacterCustomizationHandler* handler);

  // The bodies live in another scene and may go first: each subscription
  // keeps a Ref, so leaving unsubscribes only from bodies still there.
  struct HandlerSubscription {
    engine::Ref<CharacterCustomizationHandler> handler;
    engine::EventToken initialized = 0;
    engine::EventToken finalized = 0;
  };
  std::map<CharacterCustomizationHandler*, HandlerSubscription> handlerTokens_;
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
