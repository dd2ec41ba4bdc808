#pragma once
// The opponent's equipment applier: dresses the opponent's bodies of the
// matchmaking and reward pages, and its ball, from the opponent's half of the
// slot store that each match start fills. It never writes back to the server.
// While the player is on the main page it warms the bodies up out of view, so
// a found opponent shows at once.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/Manager.h"
#include "customization/character/SlotToCharactersAssociator.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Sprite;
class Transform;
}  // namespace engine

namespace rerora {

class OpponentCustomizationDataManager : public Manager<OpponentCustomizationDataManager> {
 public:
  engine::Ref<SlotToCharactersAssociator> MyCharacters;
  // Where the bodies wait, outside the camera's view, while they preload.
  engine::Ref<engine::Transform> outOfViewTrans;
  // Seconds after the main page shows before the bodies preload.
  float preloadDelaySeconds = 1.0f;

  void ApplyData();
  bool Equip(int32_t slotId, int32_t equipId);
  int32_t GetBestFitActiveSlotForCharacter(CharacterFilterFlag character);
  CharacterCustomizationHandler* GetBestFitActiveCustomizationHandlerForCharacter(CharacterFilterFlag character);
  bool HasOfficialKit(int32_t slotId);
  bool HasOfficialKit(CharacterFilterFlag character);
  std::optional<std::vector<int32_t>> GetOfficialKitEquippedItems(int32_t slotId);
  std::optional<std::vector<int32_t>> GetOfficialKitEquippedItems(CharacterFilterFlag character);
  std::shared_ptr<engine::Sprite> GetCustomBadgeIfAny(int32_t slotId);
  std::shared_ptr<engine::Sprite> GetCustomBadgeIfAny(CharacterFilterFlag character);
  void UnequipAll();
  bool AreAllEquippedItemsLoaded(bool considerDelayedBlitsAlso);
  void PreloadCustomizationDefaults();
  bool IsPreloading() const { return preloadCustomizationDefaultsRoutine.valid(); }
  // The first of the handler's slots that the opponent has selected; -1 when none.
  int32_t GetSlotForHandler(CharacterCustomizationHandler* handler) const;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  void Subscribe();
  void OnHandlerInitialized(CharacterCustomizationHandler* handler);
  void OnHandlerSessionFinalized(CharacterCustomizationHandler* handler);
  CharacterCustomizationHandler* SelectedHandler(int32_t slot) const;
  engine::Routine PreloadRoutine();

  engine::RoutineHandle preloadCustomizationDefaultsRoutine;
  struct HandlerSubscription {
    engine::Ref<CharacterCustomizationHandler> handler;
    engine::EventToken initialized = 0;
    engine::EventToken finalized = 0;
  };
  std::map<CharacterCustomizationHandler*, HandlerSubscription> handlerTokens_;
  engine::EventToken fromServerToken_ = 0;
};

}  // namespace rerora
