#pragma once
// The player's equipment applier: puts the slot store on the menu bodies and
// the ball, and turns the pages' equips, take-offs, shirt texts and gender
// switches into store changes that are then sent. On every read of the store
// it puts the selected ball slot's ball on and switches each body to its
// selected slot's character, whose handler then wears the slot's items and
// shirt text; what a body ends up wearing goes back into its selected slots.
// It also steers which item bundles are loaded and how urgently.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "core/Manager.h"
#include "customization/character/SelectableCharactersToSlots.h"
#include "customization/character/SlotToCharactersAssociator.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {
class Sprite;
}
class CustomizationItemData;

namespace rerora {

class PlayerCustomizationDataManager : public Manager<PlayerCustomizationDataManager> {
 public:
  enum class EquipAction : int32_t { Equip = 0, Unequip = 1, Toggle = 2 };

  // What the applier asks of areas above it; unbound: nothing happens.
  struct Hooks {
    FK_HOOKS_OF("PlayerCustomizationDataManager::Hooks", Quillon::Core::Area::kMissions);
    // An equip that went through (isBall, isItem, isTrail, isEmote, id, rarity).
    FK_STATIC_HOOK(itemEquipped, void(bool, bool, bool, bool, int32_t, int32_t));
    static void Reset();
  };

  engine::Ref<SlotToCharactersAssociator> MyCharacters;
  engine::Ref<::SelectableCharactersToSlots> SelectableCharactersToSlots;

  // ---- applying the store ----
  void ApplyData(bool forceWithNoNetwork);
  void SynchServer();

  // ---- questions by slot (false, none or -1 on an unselected slot) ----
  bool IsEquipped(int32_t slotId, int32_t equipId, bool countLoadingItemsToo);
  bool IsEquippable(int32_t slotId, int32_t equipId);
  bool CantEquipBecauseOfOfficialKit(int32_t slotId, int32_t equipId);
  bool HasOfficialKit(int32_t slotId);
  std::optional<std::vector<int32_t>> GetOfficialKitEquippedItems(int32_t slotId);
  std::shared_ptr<engine::Sprite> GetCustomBadgeIfAny(int32_t slotId);
  CharacterCustomizationHandler* GetCustomizationHandlerForSlot(int32_t slot) const;

  // ---- the same by character: the best-fit slot ----
  int32_t GetBestFitActiveSlotForCharacter(CharacterFilterFlag character);
  CharacterCustomizationHandler* GetBestFitActiveCustomizationHandlerForCharacter(CharacterFilterFlag character);
  bool HasOfficialKit(CharacterFilterFlag character);
  std::optional<std::vector<int32_t>> GetOfficialKitEquippedItems(CharacterFilterFlag character);
  bool CantEquipBecauseOfOfficialKit(CharacterFilterFlag character, int32_t equipId);
  std::shared_ptr<engine::Sprite> GetCustomBadgeIfAny(CharacterFilterFlag character);
  // These two use the last of the character's selected slots.
  bool IsEquipped(CharacterFilterFlag character, int32_t equipId, bool countLoadingItemsToo);
  bool IsEquippable(CharacterFilterFlag character, int32_t equipId);

  // ---- changing what is worn ----
  bool Equip(int32_t slotId, int32_t equipId);
  void Unequip(int32_t slotId, int32_t equipId);
  bool BestFitEquipUnequip(int32_t equipId, EquipAction equipAction, const std::vector<CharacterFilterFlag>& characters);
  bool BestFitEquipUnequip(CustomizationItemData* customizationData, EquipAction equipAction,
                           const std::vector<CharacterFilterFlag>& characters);
  bool BestFitIsEquipped(const CustomizationItemData* customizationData, const std::vector<CharacterFilterFlag>& characters);
  // desiredSlotId below 1: the best-fit slot of the item's own characters.
  bool TryEquip(CustomizationItemData* item, int32_t desiredSlotId);
  void SaveTmpState(int32_t slotId);
  void RestoreSavedTempState(int32_t slotId);

  // ---- shirt text ----
  void Write(int32_t slotId, int32_t instance, const std::string& value, bool filterForWriting);
  // Puts the account's name on entry `instance` of a selected slot's shirt
  // text when it is empty or still the default name; true when replaced.
  bool OverrideWritingsIfDefault(int32_t slotId, int32_t instance, const std::string& value);
  std::string GetWriting(int32_t slotId, int32_t instance) const;

  // ---- gender ----
  CharacterFilterFlag GetActiveGender() const;
  void ChangeActiveGender(CharacterFilterFlag oldGender, CharacterFilterFlag newGender);

  // ---- bundles ----
  void LoadEquipFallbacksBundles();
  void UnloadNonEquippedItemsAssetBundles(bool keepFallbacksInRam);
  bool IsPackageInUse(const std::string& package) const;
  // The two lists handed to the item bundle manager (high, standard).
  std::pair<std::vector<std::string>, std::vector<std::string>> ComputeBundlePriorities(
      const std::vector<int32_t>& wornItems, int32_t ballId) const;
  bool AreAllEquippedItemsLoaded(bool considerDelayedBlitsAlso);

  // The first of the handler's slots that the player has selected; -1 when none.
  int32_t GetSlotForHandler(CharacterCustomizationHandler* handler) const;
  // The slots of the scene's rows that dress no body: the ball's.
  std::vector<int32_t> BallSlots() const;
  static bool IsBallRow(const SlotToCharacterCustomizationHandler& row);
  // The official-kit badge of the first worn item whose model has one.
  static std::shared_ptr<engine::Sprite> BadgeOfWornItems(const CharacterCustomizationHandler* handler);

  // The last lists computed for the item bundle manager (high, standard).
  std::pair<std::vector<std::string>, std::vector<std::string>> lastBundlePriorities;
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
  bool IsBallSlot(int32_t slot) const;
  // The selected slot's handler; null when unselected or a ball slot.
  CharacterCustomizationHandler* SelectedHandler(int32_t slot) const;
  int32_t LastSelectedSlotForCharacter(CharacterFilterFlag character) const;
  void SetBundlePriorities(const std::vector<int32_t>& wornItems, int32_t ballId);
  void ShowToast(const std::string& key) const;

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

}  // namespace rerora
