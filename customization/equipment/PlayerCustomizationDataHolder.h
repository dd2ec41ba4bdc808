#pragma once
// What the player and the current opponent wear, slot by slot: item ids,
// fallback items and shirt text, plus the selected slots. The player's half
// is kept in the per-user preferences and on the game server; the opponent's
// half comes with each match start and is never stored.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Hook.h"
#include "core/Manager.h"
#include "engine/Event.h"

namespace protocol {
class session_state;
class player_customization;
}  // namespace protocol

class PlayerCustomizationDataHolder : public Manager<PlayerCustomizationDataHolder> {
 public:
  static constexpr const char* PLAYER_PREF_EQUIPMENT_KEY = "pp_pcdh_equipment";
  static constexpr const char* PLAYER_PREF_ACTIVE_SLOTS = "pp_pcdh_slots";
  static constexpr const char* PLAYER_PREF_FALLBACK_KEY = "pp_pcdh_fallback";
  static constexpr const char* PLAYER_PREF_WRITING_KEY = "pp_pcdh_writing";

  using Fallback = std::pair<int32_t, int32_t>;  // (type id, item id)

  class CustomizationDataFormats {
   public:
    int32_t slotId = -1;
    std::optional<std::string> csv;
    std::optional<std::vector<int32_t>> list;
    std::optional<std::vector<Fallback>> fallbackList;
    std::optional<std::string> fallbackCsv;

    CustomizationDataFormats() = default;
    explicit CustomizationDataFormats(int32_t slot);
    CustomizationDataFormats(int32_t slot, const std::string& text);
    CustomizationDataFormats(int32_t slot, const std::vector<int32_t>& ids);

    void SetData(const std::string& text);
    void SetData(const std::vector<int32_t>& ids);
    void SetData(int32_t pos, int32_t data);
    void SetFallback(const std::string& fallbackText);
    void SetFallback(const std::vector<Fallback>& fallbacks);

    static std::string ConvertList(const std::vector<int32_t>& ids);
    static std::optional<std::vector<int32_t>> ConvertCsv(const std::optional<std::string>& text);
    static std::string ConvertTupleList(const std::vector<Fallback>& pairs);
    static std::vector<Fallback> ConvertTupleCsv(const std::string& text);

    std::string ToString() const;
  };

  class WritingDataFormats {
   public:
    int32_t slotId = -1;
    std::string csv;
    std::vector<std::string> list;

    WritingDataFormats() = default;
    explicit WritingDataFormats(int32_t slot);
    WritingDataFormats(int32_t slot, const std::string& text);
    WritingDataFormats(int32_t slot, const std::vector<std::string>& entries);

    void SetData(const std::string& text);
    void SetData(const std::vector<std::string>& entries);
    void SetData(int32_t pos, const std::string& data);

    static std::string ConvertList(const std::vector<std::string>& entries);
    static std::vector<std::string> ConvertCsv(const std::string& text);
  };

  // Slot maps walk in the order the slots were first added.
  template <class T>
  using SlotMap = std::vector<std::pair<int32_t, T>>;

  // The opponent's shirt texts come from another client: longer ones are cut.
  int32_t MaxOpponentWritingLength = 64;

  engine::Event<PlayerCustomizationDataHolder*> OnNewPlayerDataRedFromPP;
  engine::Event<PlayerCustomizationDataHolder*> OnNewPlayerDataReceivedFromServer;
  engine::Event<PlayerCustomizationDataHolder*> OnNewOpponentDataReceivedFromServer;

  std::optional<std::vector<int32_t>> activeSlots;
  std::optional<SlotMap<CustomizationDataFormats>> allDataBySlot;
  std::optional<SlotMap<WritingDataFormats>> allWritingBySlot;
  std::optional<std::vector<int32_t>> opponentActiveSlots;
  std::optional<SlotMap<CustomizationDataFormats>> allOpponentDataBySlot;
  std::optional<SlotMap<WritingDataFormats>> allOpponentWritingBySlot;

  // ---- reading and resetting the player's half ----
  void ReadPlayerDataFromPrefs(bool useDefaultsIfNoData);
  void ReadFallBackItems();
  void OnUserDataLoaded();
  void ResetToDefault();
  bool PlayerDataReady() const { return allDataBySlot.has_value(); }
  bool OpponentDataReady() const { return allOpponentDataBySlot.has_value(); }

  // ---- exchange with the game server ----
  void ReadPlayerDataFromServer(const protocol::session_state& data);
  void SendPlayerDataToServer();
  bool FillInPlayerCustomization(protocol::player_customization& pc) const;
  bool FillInPlayerBackwriting(protocol::player_customization& pc) const;
  void ReadOpponentDataFromServer(const std::string& opponentSelectedSlots,
                                  const protocol::player_customization& opponentData,
                                  const protocol::player_customization* writingData);

  // ---- per-slot access ----
  const SlotMap<CustomizationDataFormats>* GetAllDataBySlot() const;
  const SlotMap<CustomizationDataFormats>* GetAllOpponentDataBySlot() const;
  std::optional<std::string> GetDataCSV(int32_t slotId) const;
  std::optional<std::string> GetOpponentDataCSV(int32_t slotId) const;
  std::optional<std::vector<int32_t>> GetDataList(int32_t slotId) const;
  std::optional<std::vector<int32_t>> GetOpponentDataList(int32_t slotId) const;
  std::optional<std::vector<Fallback>> GetDataFallbacks(int32_t slotId) const;
  void SetDataList(int32_t slotId, const std::vector<int32_t>& list,
                   const std::optional<std::vector<Fallback>>& fallbacks = std::nullopt);
  void SetOpponentDataList(int32_t slotId, const std::vector<int32_t>& list);
  void SetOpponentDataCSV(int32_t slotId, const std::string& csv);

  const SlotMap<WritingDataFormats>* GetAllWritingBySlot() const;
  const SlotMap<WritingDataFormats>* GetAllOpponentWritingBySlot() const;
  std::optional<std::vector<std::string>> GetWritingList(int32_t slotId) const;
  std::optional<std::string> GetWritingCsv(int32_t slotId) const;
  std::optional<std::vector<std::string>> GetOpponentWritingList(int32_t slotId) const;
  std::optional<std::string> GetOpponentWritingCsv(int32_t slotId) const;
  void SetWritingList(int32_t slotId, const std::vector<std::string>& list);
  void SetWritingCSV(int32_t slotId, const std::string& csv);
  void SetOpponentWritingList(int32_t slotId, const std::vector<std::string>& list);
  void SetOpponentWritingCSV(int32_t slotId, const std::string& csv);

  // ---- selected slots ----
  void ChangeActiveSlots(const std::vector<int32_t>& turnOff, const std::vector<int32_t>& turnOn);
  void ChangeActiveSlotsForOpponent(const std::vector<int32_t>& turnOff, const std::vector<int32_t>& turnOn);
  void SetActiveSlots(const std::vector<int32_t>& slots);
  void SetActiveSlotsForOpponent(const std::vector<int32_t>& slots);

  // Slot 1, when it exists, becomes the current ball's id and its cosmetics.
  void UpdateBallSlotItems();
  // Slot 10, when it exists, becomes the equipped emotes' text.
  void UpdateEmoteSlotItems();
  const std::optional<std::vector<int32_t>>& GetActiveSlotsForPlayer() const { return activeSlots; }
  const std::optional<std::vector<int32_t>>& GetActiveSlotsForOpponent() const { return opponentActiveSlots; }
  bool IsSlotActiveForPlayer(int32_t slotId);
  bool IsSlotActiveForOpponent(int32_t slotId);
  int32_t GetBestFitSlotForPlayer(const std::vector<int32_t>& slots);
  int32_t GetBestFitSlotForOpponent(const std::vector<int32_t>& slots);

  // ---- slot text: <slot>::"<text>"; repeated ----
  static std::string WriteSlotText(const std::vector<std::pair<int32_t, std::string>>& pairs);
  static std::vector<std::pair<int32_t, std::string>> ReadSlotText(const std::string& text);
  static std::vector<int32_t> ParseSlotList(const std::string& text);
  // A shirt text may never close a slot text entry early: the quote goes.
  static std::string StripQuotes(const std::string& text);

  // The items the loaded stage's event requires; none bound gives none.
  struct Hooks {
    FK_HOOKS_OF("PlayerCustomizationDataHolder::Hooks", Quillon::Core::Area::kCustomisation);
    FK_STATIC_HOOK(requiredSpecialItems, std::vector<int32_t>());
    // The item's type id, or none when the catalogue lacks the item.
    FK_STATIC_HOOK(itemTypeId, std::optional<int32_t>(int32_t itemId));
    // A random look for the character of a slot (bot level 0, no disk loads).
    FK_STATIC_HOOK(randomLookForSlot, std::string(int32_t slotId));
    // The equipped emotes as the emote slot stores them; unset: the slot is left as it is.
    FK_STATIC_HOOK(equippedEmotesCsv, std::string());
    static void Reset();
  };

  static constexpr int32_t kDefaultBall = 5000;
  static constexpr int32_t kDefaultTrail = 30000;
  static std::string DefaultBallSlotText();

  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  engine::EventToken userDataLoadedToken_ = 0;
};
