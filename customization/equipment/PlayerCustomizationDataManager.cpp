/*
 * Dresses the player's bodies and ball from the slot store and writes changes of clothing back to
 * it. A store event leads to ApplyData, which makes the ball current and re-initialises the
 * bodies; a body's initialisation event then dresses it for its selected slot, and its
 * session-finalized event copies what it wears into the store. User actions change a selected slot
 * through Equip or Unequip and then send the store to the server. Requests made by character are
 * first mapped to one selected slot. The same slot data decide which asset bundles come first and
 * which may be let go.
 */
#include "customization/equipment/PlayerCustomizationDataManager.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "customization/BallsManager.h"
#include "customization/balls/BallsCustomizationDataManager.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationDownloadsManager.h"
#include "customization/character/CharacterCustomizationHandler.h"
#include "customization/equipment/DressHandler.h"
#include "customization/equipment/OpponentCustomizationDataManager.h"
#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "ui/UIRoot.h"

namespace rerora {

// Both body events are subscribed before Register runs, so an initialisation that Register sets
// off is not missed. The store's events come last, when the bodies are already connected.
void PlayerCustomizationDataManager::Start() {
  if (MyCharacters) {
    for (CharacterCustomizationHandler* handler : MyCharacters->GetAllCustomizationHandlers()) {
      const engine::EventToken initialized =
          handler->OnInitializationFinished.Subscribe([this](CharacterCustomizationHandler* h) { OnHandlerInitialized(h); });
      const engine::EventToken finalized =
          handler->OnSessionFinalized.Subscribe([this](CharacterCustomizationHandler* h) { OnHandlerSessionFinalized(h); });
      handlerTokens_[handler] = {handler, initialized, finalized};
      // If Register itself changed the state, the event subscribed above has already dealt with
      // the body, and the call below would dress it a second time.
      const bool wasInitialized = handler->IsInitialized();
      handler->Register();
      if (wasInitialized != handler->IsInitialized()) continue;
      // A body that initialised before this applier came up still needs its slot.
      if (handler->IsInitialized()) OnHandlerInitialized(handler);
    }
  }
  if (PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get()) {
    // Not forced: before the bundle cache is known an item would read as missing
    // and its substitute would be stored in its place.
    fromPrefsToken_ = holder->OnNewPlayerDataRedFromPP.Subscribe([this](PlayerCustomizationDataHolder*) { ApplyData(false); });
    fromServerToken_ =
        holder->OnNewPlayerDataReceivedFromServer.Subscribe([this](PlayerCustomizationDataHolder*) { ApplyData(false); });
  }
}

// The subscribed lambdas hold this object's pointer, so they have to be removed before it goes, as
// the store and the bodies may live longer.
void PlayerCustomizationDataManager::OnDestroy() {
  if (PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get()) {
    // A token of 0 stands for no subscription, as when no store existed at Start.
    if (fromPrefsToken_ != 0) holder->OnNewPlayerDataRedFromPP.Unsubscribe(fromPrefsToken_);
    if (fromServerToken_ != 0) holder->OnNewPlayerDataReceivedFromServer.Unsubscribe(fromServerToken_);
  }
  fromPrefsToken_ = fromServerToken_ = 0;
  for (auto& entry : handlerTokens_) {
    const HandlerSubscription& subscription = entry.second;
    // The body is reached through the stored reference, which gives null once the body is gone.
    // The map's key is a plain pointer and must not be followed here.
    CharacterCustomizationHandler* handler = subscription.handler.get();
    if (handler == nullptr) continue;
    handler->OnInitializationFinished.Unsubscribe(subscription.initialized);
    handler->OnSessionFinalized.Unsubscribe(subscription.finalized);
  }
  handlerTokens_.clear();
  Manager<PlayerCustomizationDataManager>::OnDestroy();
}

void PlayerCustomizationDataManager::Hooks::Reset() { itemEquipped = nullptr; }

namespace {

using Holder = PlayerCustomizationDataHolder;

// False also when there is no store, so callers that pass this check may use the store without
// testing it again.
bool PlayerReady() {
  const Holder* holder = Holder::Get();
  return holder != nullptr && holder->PlayerDataReady();
}

// A missing downloads manager counts as not ready, so callers that pass this check may use the
// manager directly.
bool BundleCacheReady() {
  const CustomizationDownloadsManager* bundles = CustomizationDownloadsManager::Get();
  return bundles != nullptr && bundles->BundleCacheReady();
}

// The filter is a set of bits: a value with both bits passes this test and the female one, and
// None passes neither.
bool HasMaleBit(CharacterFilterFlag flag) {
  return (static_cast<int32_t>(flag) & static_cast<int32_t>(CharacterFilterFlag::Male)) != 0;
}

bool HasFemaleBit(CharacterFilterFlag flag) {
  return (static_cast<int32_t>(flag) & static_cast<int32_t>(CharacterFilterFlag::Female)) != 0;
}

// Appends only new names, so a list keeps the order in which its packages were first added.
void AddOnce(std::vector<std::string>& list, const std::string& name) {
  if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

void Remove(std::vector<std::string>& list, const std::string& name) {
  list.erase(std::remove(list.begin(), list.end(), name), list.end());
}

bool Contains(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// The text "none" counts as no package, just like an empty one.
bool UsablePackage(const std::string& package) { return !package.empty() && package != "none"; }

// Gives an empty string for a null ball, a ball without data and data without a package, so
// callers need only test for empty.
std::string BallPackage(const BallObj* ball) {
  return ball != nullptr && ball->BallData ? ball->BallData->package.value_or("") : std::string();
}

}  // namespace

// ---------------------------------------------------------------- slots

// A row that names no character and no body dresses the ball.
bool PlayerCustomizationDataManager::IsBallRow(const SlotToCharacterCustomizationHandler& row) {
  // All three marks must be absent. A row whose body reference is unset but which has a path still
  // belongs to a character.
  return row.Character == CharacterFilterFlag::None && !row.CharacterCustomizationHandlerReference &&
         row.CharacterCustomizationHandlerPath.empty();
}

// The first row with this slot decides. A slot the table lacks is not a ball slot, so callers go
// on to look for its body.
bool PlayerCustomizationDataManager::IsBallSlot(int32_t slot) const {
  if (!MyCharacters) return false;
  for (const auto& row : MyCharacters->Associations)
    if (row.SlotId == slot) return IsBallRow(row);
  return false;
}

// The slots come in table order, selected or not; ApplyData picks the first selected one.
std::vector<int32_t> PlayerCustomizationDataManager::BallSlots() const {
  std::vector<int32_t> slots;
  if (!MyCharacters) return slots;
  for (const auto& row : MyCharacters->Associations)
    if (IsBallRow(row)) slots.push_back(row.SlotId);
  return slots;
}

CharacterCustomizationHandler* PlayerCustomizationDataManager::GetCustomizationHandlerForSlot(int32_t slot) const {
  return MyCharacters ? MyCharacters->GetCustomizationHandlerForSlot(slot) : nullptr;
}

// The gate for most per-slot calls: it gives null for an unselected slot even when that slot has a
// body, so those calls cannot touch clothes that are not in play.
CharacterCustomizationHandler* PlayerCustomizationDataManager::SelectedHandler(int32_t slot) const {
  Holder* holder = Holder::Get();
  if (holder == nullptr || !holder->IsSlotActiveForPlayer(slot)) return nullptr;
  return GetCustomizationHandlerForSlot(slot);
}

// The table supplies the character's slots and the store picks among the selected ones; -1 means
// no store, no table or no selected slot.
int32_t PlayerCustomizationDataManager::GetBestFitActiveSlotForCharacter(CharacterFilterFlag character) {
  Holder* holder = Holder::Get();
  if (holder == nullptr || !MyCharacters) return -1;
  return holder->GetBestFitSlotForPlayer(MyCharacters->GetSlotsForCharacter(static_cast<int32_t>(character)));
}

// Keeps overwriting the result while walking the character's slots, so the last selected one in
// table order wins. With slots 2, 4 and 5, of which 2 and 4 are selected, it gives 4; with none
// selected it gives -1.
int32_t PlayerCustomizationDataManager::LastSelectedSlotForCharacter(CharacterFilterFlag character) const {
  Holder* holder = Holder::Get();
  if (holder == nullptr || !MyCharacters) return -1;
  int32_t last = -1;
  for (int32_t slot : MyCharacters->GetSlotsForCharacter(static_cast<int32_t>(character)))
    if (holder->IsSlotActiveForPlayer(slot)) last = slot;
  return last;
}

CharacterCustomizationHandler* PlayerCustomizationDataManager::GetBestFitActiveCustomizationHandlerForCharacter(
    CharacterFilterFlag character) {
  const int32_t slot = GetBestFitActiveSlotForCharacter(character);
  return slot < 0 ? nullptr : GetCustomizationHandlerForSlot(slot);
}

// ---------------------------------------------------------------- questions

bool PlayerCustomizationDataManager::IsEquipped(int32_t slotId, int32_t equipId, bool countLoadingItemsToo) {
  // For a ball slot only the current ball's id matches, so the id of a trail in the same slot does
  // not count as equipped. The countLoadingItemsToo flag matters only to bodies.
  Holder* holder = Holder::Get();
  if (holder == nullptr || !holder->IsSlotActiveForPlayer(slotId)) return false;
  if (IsBallSlot(slotId)) {
    const BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::Get();
    return cosmetics != nullptr && cosmetics->GetPlayerEquippedBall() == equipId;
  }
  CharacterCustomizationHandler* handler = GetCustomizationHandlerForSlot(slotId);
  return handler != nullptr && handler->IsEquipped(equipId, countLoadingItemsToo);
}

bool PlayerCustomizationDataManager::IsEquippable(int32_t slotId, int32_t equipId) {
  Holder* holder = Holder::Get();
  if (holder == nullptr || !holder->IsSlotActiveForPlayer(slotId)) return false;
  // A selected ball slot accepts any id here; Equip can still fail when EquipPlayerBall turns the
  // id down.
  if (IsBallSlot(slotId)) return true;
  CharacterCustomizationHandler* handler = GetCustomizationHandlerForSlot(slotId);
  return handler != nullptr && handler->IsEquippable(equipId, true);
}

bool PlayerCustomizationDataManager::CantEquipBecauseOfOfficialKit(int32_t slotId, int32_t equipId) {
  CharacterCustomizationHandler* handler = SelectedHandler(slotId);
  return handler != nullptr && handler->CantEquipBecauseOfOfficialKit(equipId);
}

bool PlayerCustomizationDataManager::HasOfficialKit(int32_t slotId) {
  CharacterCustomizationHandler* handler = SelectedHandler(slotId);
  return handler != nullptr && handler->IsAnyOfficialKitEquipped();
}

// An unset result means the slot is not selected or has no body. Otherwise the body's own answer
// is passed on.
std::optional<std::vector<int32_t>> PlayerCustomizationDataManager::GetOfficialKitEquippedItems(int32_t slotId) {
  CharacterCustomizationHandler* handler = SelectedHandler(slotId);
  if (handler == nullptr) return std::nullopt;
  return handler->GetOfficialKitEquippedItems();
}

std::shared_ptr<engine::Sprite> PlayerCustomizationDataManager::GetCustomBadgeIfAny(int32_t slotId) {
  return BadgeOfWornItems(SelectedHandler(slotId));
}

// The worn items are walked in order and the first one with an official kit sprite wins. A null
// body is allowed, because GetCustomBadgeIfAny passes on what SelectedHandler gives without a
// check.
std::shared_ptr<engine::Sprite> PlayerCustomizationDataManager::BadgeOfWornItems(const CharacterCustomizationHandler* handler) {
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  const std::vector<int32_t>* worn = handler != nullptr ? handler->GetEquippedItems() : nullptr;
  if (worn == nullptr || catalogue == nullptr) return nullptr;
  for (int32_t id : *worn) {
    const CustomizationItemData* item = catalogue->GetCustomizationItem(id);
    // An item whose model is not here yet says nothing about its badge.
    if (item == nullptr || !item->model) continue;
    if (item->model->officialKitSprite) return item->model->officialKitSprite;
  }
  return nullptr;
}

// This and the next three by-character forms ask only the best-fit slot. A second selected slot of
// the same character is not consulted.
bool PlayerCustomizationDataManager::HasOfficialKit(CharacterFilterFlag character) {
  const int32_t slot = GetBestFitActiveSlotForCharacter(character);
  return slot >= 0 && HasOfficialKit(slot);
}

std::optional<std::vector<int32_t>> PlayerCustomizationDataManager::GetOfficialKitEquippedItems(CharacterFilterFlag character) {
  const int32_t slot = GetBestFitActiveSlotForCharacter(character);
  if (slot < 0) return std::nullopt;
  return GetOfficialKitEquippedItems(slot);
}

bool PlayerCustomizationDataManager::CantEquipBecauseOfOfficialKit(CharacterFilterFlag character, int32_t equipId) {
  const int32_t slot = GetBestFitActiveSlotForCharacter(character);
  return slot >= 0 && CantEquipBecauseOfOfficialKit(slot, equipId);
}

std::shared_ptr<engine::Sprite> PlayerCustomizationDataManager::GetCustomBadgeIfAny(CharacterFilterFlag character) {
  const int32_t slot = GetBestFitActiveSlotForCharacter(character);
  return slot < 0 ? nullptr : GetCustomBadgeIfAny(slot);
}

// Uses the last selected slot, while BestFitIsEquipped uses the best fit. When a character has two
// selected slots, the two methods may answer for different ones.
bool PlayerCustomizationDataManager::IsEquipped(CharacterFilterFlag character, int32_t equipId, bool countLoadingItemsToo) {
  const int32_t slot = LastSelectedSlotForCharacter(character);
  return slot >= 0 && IsEquipped(slot, equipId, countLoadingItemsToo);
}

bool PlayerCustomizationDataManager::IsEquippable(CharacterFilterFlag character, int32_t equipId) {
  const int32_t slot = LastSelectedSlotForCharacter(character);
  return slot >= 0 && IsEquippable(slot, equipId);
}

// ---------------------------------------------------------------- changing what is worn

void PlayerCustomizationDataManager::SynchServer() {
  // Equip, Unequip and Write do not send anything themselves. BestFitEquipUnequip and TryEquip
  // call this once their change is done.
  if (Holder* holder = Holder::Get()) holder->SendPlayerDataToServer();
}

// Without a localization manager the key itself is shown as the text.
void PlayerCustomizationDataManager::ShowToast(const std::string& key) const {
  const LocalizationManager* texts = LocalizationManager::Instance();
  UIRoot::ShowToast(key, engine::Color::white(), engine::Color::black(), texts != nullptr ? texts->GetLocaleString(key) : key);
}

// A ball slot is written to the store right here. For a body the store is left alone, and the new
// clothes reach it when the body's session is finalized. Nothing is sent to the server, so the
// caller follows up with SynchServer.
bool PlayerCustomizationDataManager::Equip(int32_t slotId, int32_t equipId) {
  Holder* holder = Holder::Get();
  if (holder == nullptr || !holder->IsSlotActiveForPlayer(slotId)) return false;
  if (IsBallSlot(slotId)) {
    BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::Get();
    // The cosmetics manager has to accept the ball first; after a refusal the stored slot keeps
    // its old list.
    if (cosmetics == nullptr || !cosmetics->EquipPlayerBall(equipId)) return false;
    // The list becomes the ball id alone, and the slot's present fallbacks are handed back along
    // with it.
    holder->SetDataList(slotId, {equipId}, holder->GetDataFallbacks(slotId));
  } else {
    CharacterCustomizationHandler* handler = GetCustomizationHandlerForSlot(slotId);
    if (handler == nullptr || !handler->Equip(equipId)) return false;
  }
  // The hook needs the item's rarity, so it is raised only for ids in the item catalogue. For any
  // other id the equip still succeeds, without a notice.
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  const CustomizationItemData* item = catalogue != nullptr ? catalogue->GetCustomizationItem(equipId) : nullptr;
  if (item != nullptr && Hooks::itemEquipped)
    Hooks::itemEquipped(false, true, false, false, equipId, static_cast<int32_t>(item->rarity));
  return true;
}

// Works only through a selected slot's body and reports nothing back; a slot without a body is
// left as it is.
void PlayerCustomizationDataManager::Unequip(int32_t slotId, int32_t equipId) {
  if (CharacterCustomizationHandler* handler = SelectedHandler(slotId)) handler->Unequip(equipId);
}

// An id the catalogue lacks gives false without a toast, unlike an item that has no slot to go to.
bool PlayerCustomizationDataManager::BestFitEquipUnequip(int32_t equipId, EquipAction equipAction,
                                                         const std::vector<CharacterFilterFlag>& characters) {
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  CustomizationItemData* item = catalogue != nullptr ? catalogue->GetCustomizationItem(equipId) : nullptr;
  return item != nullptr && BestFitEquipUnequip(item, equipAction, characters);
}

// Returns true only when an item was newly put on. A completed unequip also returns false, so the
// result does not tell whether anything changed.
bool PlayerCustomizationDataManager::BestFitEquipUnequip(CustomizationItemData* customizationData, EquipAction equipAction,
                                                         const std::vector<CharacterFilterFlag>& characters) {
  if (customizationData == nullptr) return false;
  int32_t slot = -1;
  // The characters are tried in the order given, and the first with a selected slot is used, even
  // if another would suit the item better.
  for (CharacterFilterFlag character : characters) {
    slot = GetBestFitActiveSlotForCharacter(character);
    if (slot >= 0) break;
  }
  if (slot < 0) {
    ShowToast("unequippable_on_character_toast");
    return false;
  }
  const int32_t id = customizationData->id;
  // The item loses its mark as new as soon as a slot is found, whether or not the change below
  // succeeds.
  if (UserPlayerPrefsHandler* newItems = UserPlayerPrefsHandler::Get(); newItems != nullptr && newItems->ItemIsInList(id))
    newItems->RemoveNewItem(id);
  // Items still loading do not count as worn here, so toggling one asks for it again instead of
  // taking it off.
  if (equipAction == EquipAction::Toggle)
    equipAction = IsEquipped(slot, id, false) ? EquipAction::Unequip : EquipAction::Equip;
  if (equipAction == EquipAction::Equip) {
    const bool equipped = Equip(slot, id);
    // The package is requested whenever the model is absent, even after a failed Equip, so that a
    // later attempt can find it loaded.
    if (!customizationData->model)
      if (const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get()) catalogue->RequestLoadPackage(id);
    if (equipped) {
      SynchServer();
      return true;
    }
    CharacterCustomizationHandler* handler = GetCustomizationHandlerForSlot(slot);
    // The official kit is checked first, so it names the reason when both would apply. A failure
    // for any other reason shows no toast.
    if (CantEquipBecauseOfOfficialKit(slot, id)) {
      ShowToast("unequippable_with_ok_toast");
    } else if (handler != nullptr &&
               handler->IsEquippable(customizationData) == CharacterCustomizationHandler::EquippableStateReason::NotInTheory) {
      ShowToast("unequippable_on_character_toast");
    }
    SynchServer();
    return false;
  }
  // Taking off an item of such a type calls for a substitute, so the selected slots' fallback
  // bundles are requested before the item goes.
  if (customizationData->type != nullptr && customizationData->type->unequipFallback != nullptr) LoadEquipFallbacksBundles();
  Unequip(slot, id);
  SynchServer();
  return false;
}

// Only the first character with a selected slot is asked. A no from that slot ends the search,
// even if a later character wears the item.
bool PlayerCustomizationDataManager::BestFitIsEquipped(const CustomizationItemData* customizationData,
                                                       const std::vector<CharacterFilterFlag>& characters) {
  if (customizationData == nullptr) return false;
  for (CharacterFilterFlag character : characters) {
    const int32_t slot = GetBestFitActiveSlotForCharacter(character);
    if (slot >= 0) return IsEquipped(slot, customizationData->id, false);
  }
  return false;
}

// Works as a toggle on one slot: an item that is not worn is put on, and a worn one may be taken
// off. It returns true only when the item was newly equipped, and the store is sent in each case
// once a slot has been found.
bool PlayerCustomizationDataManager::TryEquip(CustomizationItemData* item, int32_t desiredSlotId) {
  if (item == nullptr) return false;
  int32_t slot = desiredSlotId;
  // A desired slot below 1 means that the item's own characters choose the slot; a slot of 1 or
  // more is used as given, and Equip then refuses it if it is not selected.
  if (slot < 1) slot = GetBestFitActiveSlotForCharacter(static_cast<CharacterFilterFlag>(item->availableForCharacters));
  if (slot < 1) {
    ShowToast("unequippable_on_character_toast");
    return false;
  }
  const bool worn = IsEquipped(slot, item->id, false);
  if (UserPlayerPrefsHandler* newItems = UserPlayerPrefsHandler::Get(); newItems != nullptr && newItems->ItemIsInList(item->id))
    newItems->RemoveNewItem(item->id);
  if (!worn) {
    if (Equip(slot, item->id)) {
      SynchServer();
      return true;
    }
    if (CantEquipBecauseOfOfficialKit(slot, item->id)) ShowToast("unequippable_with_ok_toast");
  } else if (item->type == nullptr || item->type->unequipFallback == nullptr) {
    // Reached only for types without an unequip fallback. A worn item whose type has one stays on,
    // since it is replaced by choosing another item.
    Unequip(slot, item->id);
  }
  SynchServer();
  return false;
}

void PlayerCustomizationDataManager::SaveTmpState(int32_t slotId) {
  if (CharacterCustomizationHandler* handler = SelectedHandler(slotId)) handler->SaveTempState();
}

void PlayerCustomizationDataManager::RestoreSavedTempState(int32_t slotId) {
  if (CharacterCustomizationHandler* handler = SelectedHandler(slotId)) handler->RestoreSavedTempState();
}

// ---------------------------------------------------------------- shirt text

void PlayerCustomizationDataManager::Write(int32_t slotId, int32_t instance, const std::string& value, bool filterForWriting) {
  if (instance < 0) return;
  std::string text = value;
  // The filter runs before the quotes are stripped, so a quote in the filter's result is removed
  // as well.
  if (filterForWriting)
    if (const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get())
      text = catalogue->FilterStringForWriting(instance, text);
  // A quote would end the stored text early and plant other slots' entries.
  text = Holder::StripQuotes(text);
  CharacterCustomizationHandler* handler = SelectedHandler(slotId);
  Holder* holder = Holder::Get();
  if (handler == nullptr || holder == nullptr) return;
  // An unset list means the store has no shirt text entry for this slot. The setters do not create
  // slots, so the call ends without touching the body.
  std::optional<std::vector<std::string>> entries = holder->GetWritingList(slotId);
  if (!entries) return;
  if (static_cast<size_t>(instance) < entries->size()) {
    (*entries)[static_cast<size_t>(instance)] = text;
  } else {
    // Pads with empty texts so that the new one lands on its own index. With one entry and
    // instance 3, the list grows to 3 entries and the append puts the text at index 3.
    entries->resize(static_cast<size_t>(instance));
    entries->push_back(text);
  }
  // Body and store get the same full list, so what is shown matches what is stored. Sending it is
  // left to the caller.
  handler->SetWriteInstances(*entries);
  holder->SetWritingList(slotId, *entries);
}

// Replaces a shirt text only while it is still empty or the bare word "player", and returns
// whether it did. This way a text the user has chosen is not overwritten.
bool PlayerCustomizationDataManager::OverrideWritingsIfDefault(int32_t slotId, int32_t instance, const std::string& value) {
  Holder* holder = Holder::Get();
  if (holder == nullptr || !holder->IsSlotActiveForPlayer(slotId)) return false;
  // A slot whose character the scene's table does not name has no body to wear the text.
  if (MyCharacters.get() == nullptr || MyCharacters->GetCharacterForSlotId(slotId) == CharacterFilterFlag::None) return false;
  std::optional<std::vector<std::string>> entries = holder->GetWritingList(slotId);
  if (!entries) return false;
  std::string text = value;
  if (instance >= 0)
    if (const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get())
      text = catalogue->FilterStringForWriting(instance, text);
  bool replaced = false;
  // An instance past the end is left alone; unlike Write, this method never lengthens the list.
  if (instance >= 0 && static_cast<size_t>(instance) < entries->size()) {
    std::string& entry = (*entries)[static_cast<size_t>(instance)];
    std::string lower = entry;
    // The cast matters for bytes above 127, as in UTF-8 names: std::tolower is undefined for
    // negative values other than EOF.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The whole text must match, in any letter case: "PLAYER" is replaced, while "Player1" is
    // kept.
    if (entry.empty() || lower == "player") {
      // A quote would end the stored text early and plant other slots' entries.
      entry = Holder::StripQuotes(text);
      replaced = true;
    }
  }
  // The list goes to the body and the store even when nothing was replaced, so the body shows the
  // stored texts after this call either way.
  if (CharacterCustomizationHandler* handler = GetCustomizationHandlerForSlot(slotId)) handler->SetWriteInstances(*entries);
  holder->SetWritingList(slotId, *entries);
  return replaced;
}

// Reads the store without asking whether the slot is selected. A missing slot, an index out of
// range and a blank text all give an empty string, so callers cannot tell them apart.
std::string PlayerCustomizationDataManager::GetWriting(int32_t slotId, int32_t instance) const {
  const Holder* holder = Holder::Get();
  if (holder == nullptr || instance < 0) return {};
  const std::optional<std::vector<std::string>> entries = holder->GetWritingList(slotId);
  if (!entries || static_cast<size_t>(instance) >= entries->size()) return {};
  return (*entries)[static_cast<size_t>(instance)];
}

// ---------------------------------------------------------------- gender

CharacterFilterFlag PlayerCustomizationDataManager::GetActiveGender() const {
  // The first selected slot whose character has a gender bit decides, so the order of the
  // selection matters. A slot with neither bit is passed over, and a character with both counts as
  // male.
  const Holder* holder = Holder::Get();
  if (holder == nullptr || !holder->GetActiveSlotsForPlayer() || !MyCharacters) return CharacterFilterFlag::None;
  for (int32_t slot : *holder->GetActiveSlotsForPlayer()) {
    const CharacterFilterFlag character = MyCharacters->GetCharacterForSlotId(slot);
    if (HasMaleBit(character)) return CharacterFilterFlag::Male;
    if (HasFemaleBit(character)) return CharacterFilterFlag::Female;
  }
  return CharacterFilterFlag::None;
}

// Swaps the old gender's slots for the new one's in the selection and then moves the initialised
// bodies to the characters of their new slots. It neither sends the store nor recomputes the
// bundle priorities itself.
void PlayerCustomizationDataManager::ChangeActiveGender(CharacterFilterFlag oldGender, CharacterFilterFlag newGender) {
  Holder* holder = Holder::Get();
  if (holder == nullptr || !SelectableCharactersToSlots || !MyCharacters) return;
  // A value without the male bit is treated as female, so None also gives the female slots. A
  // missing row gives an empty list, which changes nothing.
  auto slotsOf = [this](CharacterFilterFlag gender) {
    const std::vector<int32_t>* slots = SelectableCharactersToSlots->GetSlotsForCharacterFilter(
        HasMaleBit(gender) ? CharacterFilterFlag::Male : CharacterFilterFlag::Female);
    return slots != nullptr ? *slots : std::vector<int32_t>{};
  };
  // This has to come before the loop, because GetSlotForHandler finds a body's slot through the
  // current selection.
  holder->ChangeActiveSlots(slotsOf(oldGender), slotsOf(newGender));
  // The loop walks a copy, so it does not depend on the table's list staying unchanged while
  // bodies switch character.
  for (CharacterCustomizationHandler* handler : std::vector(MyCharacters->GetAllCustomizationHandlers())) {
    if (!handler->IsInitialized()) continue;
    const int32_t slot = GetSlotForHandler(handler);
    if (slot < 0) continue;
    handler->SetCharacter(MyCharacters->GetCharacterForSlotId(slot), false);
    const auto fallbacks = holder->GetDataFallbacks(slot);
    if (fallbacks && !fallbacks->empty()) handler->SetTempFallbackDictionary(&*fallbacks);
  }
}

// ---------------------------------------------------------------- bundles

std::pair<std::vector<std::string>, std::vector<std::string>> PlayerCustomizationDataManager::ComputeBundlePriorities(
    const std::vector<int32_t>& wornItems, int32_t ballId) const {
  // The first list holds the packages of worn items and of the given ball, the second those the
  // player merely owns. A package is kept out of the second once it is in the first, and neither
  // list holds duplicates.
  std::vector<std::string> high, standard;
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  // Without player data no item counts as owned, and only balls can then fill the second list.
  const PlayerData* player = PlayerData::Instance();
  if (catalogue != nullptr) {
    for (int32_t id : catalogue->GetCustomizationItemIds()) {
      const CustomizationItemData* item = catalogue->GetCustomizationItem(id);
      if (item == nullptr || !UsablePackage(item->package)) continue;
      if (std::find(wornItems.begin(), wornItems.end(), id) != wornItems.end()) {
        AddOnce(high, item->package);
        // An owned item seen earlier may have put the shared package in the lower list. If A is
        // owned, B is worn and both lie in p, A adds p to standard and B then moves it to high.
        Remove(standard, item->package);
      } else if (player != nullptr && player->OwnProduct(id) && !Contains(high, item->package) &&
                 !Contains(standard, item->package)) {
        standard.push_back(item->package);
      }
    }
  }
  if (BallsManager* balls = BallsManager::Get()) {
    for (int32_t id : balls->GetBallIds()) {
      const BallObj* ball = balls->GetBallForDataAccess(id);
      const std::string package = BallPackage(ball);
      // A null ball has an empty package and is skipped here, so the Quantity read below has a
      // ball to read from.
      if (!UsablePackage(package)) continue;
      if (id == ballId) {
        AddOnce(high, package);
        Remove(standard, package);
      } else if (ball->Quantity > 0 && !Contains(high, package) && !Contains(standard, package)) {
        standard.push_back(package);
      }
    }
  }
  return {high, standard};
}

// Widens the worn items by the substitutes, ranks the packages and hands both lists to the
// downloads manager. Without such a manager nothing is handed over and lastBundlePriorities keeps
// its former value.
void PlayerCustomizationDataManager::SetBundlePriorities(const std::vector<int32_t>& wornItems, int32_t ballId) {
  // The substitutes a body waits in and the selected slots' fallbacks rank
  // with what is worn: ranked low, a late item's substitute could come after
  // it and be stored in its place.
  std::vector<int32_t> wanted = wornItems;
  Holder* holder = Holder::Get();
  if (holder != nullptr && holder->GetActiveSlotsForPlayer()) {
    for (int32_t slot : *holder->GetActiveSlotsForPlayer()) {
      if (const auto fallbacks = holder->GetDataFallbacks(slot))
        for (const auto& pair : *fallbacks) wanted.push_back(pair.second);
      // A substitute below 0 means the body waits for the item without one, so there is nothing to
      // rank.
      if (const CharacterCustomizationHandler* body = GetCustomizationHandlerForSlot(slot))
        for (const auto& [item, substitute] : body->shouldHaveEquippedItems)
          if (substitute >= 0) wanted.push_back(substitute);
    }
  }
  auto [high, standard] = ComputeBundlePriorities(wanted, ballId);
  CustomizationDownloadsManager* bundles = CustomizationDownloadsManager::Get();
  if (bundles == nullptr) return;
  // Done before the ball cosmetics' packages are appended, so this call covers only the packages
  // of wanted items and the ball, while the priority lists below include the cosmetics too.
  if (!high.empty()) bundles->SetBundlesAsDownloadableAndLoadable(high);
  if (const BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::Get()) {
    const auto [foreground, background] = cosmetics->GetBundlesPriorities();
    high.insert(high.end(), foreground.begin(), foreground.end());
    standard.insert(standard.end(), background.begin(), background.end());
  }
  bundles->SetBundlePriorityLists(high, standard);
  lastBundlePriorities = {high, standard};
}

void PlayerCustomizationDataManager::LoadEquipFallbacksBundles() {
  Holder* holder = Holder::Get();
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  CustomizationDownloadsManager* bundles = CustomizationDownloadsManager::Get();
  // The two ready checks are false when the store or the downloads manager is missing, which is
  // why neither pointer is tested on its own.
  if (!PlayerReady() || !BundleCacheReady() || catalogue == nullptr || !holder->GetActiveSlotsForPlayer()) return;
  std::vector<std::string> packages;
  for (int32_t slot : *holder->GetActiveSlotsForPlayer()) {
    const auto fallbacks = holder->GetDataFallbacks(slot);
    if (!fallbacks) continue;
    for (const auto& pair : *fallbacks) {
      // The second number of a fallback pair is the item and the first its type; only the item
      // leads to a package.
      const CustomizationItemData* item = catalogue->GetCustomizationItem(pair.second);
      if (item != nullptr && !item->package.empty()) AddOnce(packages, item->package);
    }
  }
  if (!packages.empty()) bundles->SetBundlesAsDownloadableAndLoadable(packages);
}

// Gathers the item ids that must stay, then stops default loading for each package that holds none
// of them and serves no ball or cosmetic in use. With keepFallbacksInRam the selected slots'
// fallbacks count as needed too.
void PlayerCustomizationDataManager::UnloadNonEquippedItemsAssetBundles(bool keepFallbacksInRam) {
  Holder* holder = Holder::Get();
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  CustomizationDownloadsManager* bundles = CustomizationDownloadsManager::Get();
  if (!PlayerReady() || !BundleCacheReady() || catalogue == nullptr) return;
  // Only the player's items are gathered below, so packages worn by the opponent alone can be
  // released. The opponent is therefore undressed first.
  if (OpponentCustomizationDataManager* opponent = OpponentCustomizationDataManager::Get()) opponent->UnequipAll();
  std::vector<int32_t> collected;
  if (holder->GetActiveSlotsForPlayer()) {
    for (int32_t slot : *holder->GetActiveSlotsForPlayer()) {
      // The stored list and the body's own list can differ until the body's session is finalized,
      // so both are gathered.
      if (const auto items = holder->GetDataList(slot)) collected.insert(collected.end(), items->begin(), items->end());
      // What the body wears and the substitutes it waits in stay too: letting a
      // substitute's bundle go while the wanted item's is on its way leaves the
      // body to dress in whatever order the bundles come back.
      if (const CharacterCustomizationHandler* body = GetCustomizationHandlerForSlot(slot)) {
        if (const std::vector<int32_t>* worn = body->GetEquippedItems()) collected.insert(collected.end(), worn->begin(), worn->end());
        for (const auto& [wanted, substitute] : body->shouldHaveEquippedItems) {
          collected.push_back(wanted);
          if (substitute >= 0) collected.push_back(substitute);
        }
      }
      if (!keepFallbacksInRam) continue;
      if (const auto fallbacks = holder->GetDataFallbacks(slot))
        for (const auto& pair : *fallbacks) collected.push_back(pair.second);
    }
  }
  const BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::Get();
  BallsManager* balls = BallsManager::Get();
  // Stays empty without a ball or cosmetics manager; the first loop tests for that before
  // comparing.
  const std::string ballPackage =
      balls != nullptr && cosmetics != nullptr ? BallPackage(balls->GetBallForDataAccess(cosmetics->GetPlayerEquippedBall())) : "";
  std::vector<std::string> release;
  for (const auto& [package, items] : catalogue->GetCustomizationItemsByPackage()) {
    if ((!ballPackage.empty() && package == ballPackage) || (cosmetics != nullptr && cosmetics->IsPackageUsed(package))) continue;
    // A single needed item keeps its whole package, since packages are released as a unit.
    const bool used = std::any_of(items.begin(), items.end(), [&collected](const CustomizationItemData* item) {
      return std::find(collected.begin(), collected.end(), item->id) != collected.end();
    });
    if (!used) AddOnce(release, package);
  }
  if (balls != nullptr) {
    for (BallObj* ball : balls->GetBallList()) {
      const std::string package = BallPackage(ball);
      // Packages known to the item catalogue were already decided above. Judging them again by
      // their ball alone could release one whose clothes are being worn.
      if (package.empty() || catalogue->GetCustomizationItemsByPackage(package) != nullptr) continue;
      if ((cosmetics != nullptr && cosmetics->IsPackageUsed(package)) || package == ballPackage) continue;
      AddOnce(release, package);
    }
  }
  if (bundles != nullptr && !release.empty()) bundles->SetLoadBundlesByDefault(release, false);
}

// Looks at the stored lists of the selected slots and at the current ball. Fallbacks, and
// substitutes a body is waiting in, do not count, unlike in UnloadNonEquippedItemsAssetBundles.
bool PlayerCustomizationDataManager::IsPackageInUse(const std::string& package) const {
  Holder* holder = Holder::Get();
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  if (holder == nullptr || package.empty()) return false;
  if (catalogue != nullptr && holder->GetActiveSlotsForPlayer()) {
    for (int32_t slot : *holder->GetActiveSlotsForPlayer()) {
      const auto items = holder->GetDataList(slot);
      if (!items) continue;
      for (int32_t id : *items) {
        const CustomizationItemData* item = catalogue->GetCustomizationItem(id);
        if (item != nullptr && item->package == package) return true;
      }
    }
  }
  const BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::Get();
  BallsManager* balls = BallsManager::Get();
  if (cosmetics == nullptr || balls == nullptr) return false;
  // An empty package was refused at the top, so a ball without a package cannot match by comparing
  // two empty strings.
  return BallPackage(balls->GetBallForDataAccess(cosmetics->GetPlayerEquippedBall())) == package;
}

// Covers each body in the table, not only those of selected slots, and one that is not initialised
// counts as not loaded. Without a table there is nothing to wait for, and the answer is true.
bool PlayerCustomizationDataManager::AreAllEquippedItemsLoaded(bool considerDelayedBlitsAlso) {
  if (!MyCharacters) return true;
  for (CharacterCustomizationHandler* handler : MyCharacters->GetAllCustomizationHandlers())
    if (!handler->IsInitialized() || !handler->AreEquippedItemsLoaded(considerDelayedBlitsAlso)) return false;
  return true;
}

// ---------------------------------------------------------------- applying

void PlayerCustomizationDataManager::ApplyData(bool forceWithNoNetwork) {
  // The count and the flag record each call, including those that return early below.
  ++applyDataCount;
  lastApplyForced = forceWithNoNetwork;
  // A forced call skips this check and the bundle cache check further down, so it may run with no
  // player data; the parts below then fall back on defaults or skip.
  if (!forceWithNoNetwork && !PlayerReady()) return;
  Holder* holder = Holder::Get();
  // The ball needs no item bundle: it is made current at once, so the slot
  // names its cosmetics before the store is first sent.
  BallsManager* balls = BallsManager::Get();
  // The default ball stays in place for the bundle priorities when no ball slot is selected, its
  // list is empty or the ball manager is not initialised.
  int32_t ballId = Holder::kDefaultBall;
  if (holder != nullptr) {
    for (int32_t slot : BallSlots()) {
      if (!holder->IsSlotActiveForPlayer(slot)) continue;
      const std::optional<std::vector<int32_t>> items = holder->GetDataList(slot);
      if (items && !items->empty() && balls != nullptr && balls->IsInitialized()) {
        // The first id is the ball and the rest are its cosmetics: 5006,30007,30040 makes 5006
        // current and passes on 30007 and 30040. A list with the ball alone passes on an empty
        // list.
        ballId = items->front();
        if (BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::GetOrCreate(true))
          cosmetics->OnServerDataReceived(std::vector<int32_t>(items->begin() + 1, items->end()));
        // What the store just read needs no echo to the server.
        balls->onEquipBall(balls->GetBall(ballId), false);
      }
      // Only the first selected ball slot is used, even when its list turned out to be empty.
      break;
    }
  }
  if (!forceWithNoNetwork) {
    // Without the bundle cache the bodies wait, unless the downloads gave up;
    // the bundle manager applies again once its cache is known.
    const CustomizationDownloadsManager* bundles = CustomizationDownloadsManager::Get();
    // With the cache unknown, the bodies are handled only if downloads have stopped and some are
    // compromised. The ball has been dealt with by this point in either case.
    if (bundles != nullptr && !bundles->BundleCacheReady() && (bundles->IsWorking() || !bundles->HasCompromisedDownloads()))
      return;
  }
  // OnHandlerInitialized reads this flag when a body initialises during the loop, and it lets a
  // forced call dress bodies without a bundle cache. It is cleared at the end so that later
  // initialisations go through the normal checks.
  applyDataWithNoNetwork = forceWithNoNetwork;
  // Each body re-initialises for its slot's character; its initialisation puts the slot on.
  std::vector<int32_t> combined;
  if (holder != nullptr && MyCharacters) {
    for (CharacterCustomizationHandler* handler : std::vector(MyCharacters->GetAllCustomizationHandlers())) {
      // A body that is not initialised yet is left out; its own initialisation event will dress it
      // later.
      if (!handler->IsInitialized()) continue;
      const int32_t slot = GetSlotForHandler(handler);
      if (slot < 0) continue;
      if (const auto items = holder->GetDataList(slot)) combined.insert(combined.end(), items->begin(), items->end());
      handler->SetCharacter(MyCharacters->GetCharacterForSlotId(slot), true);
    }
  }
  // Runs after the loop because it needs the complete list and also reads the substitutes the
  // bodies are waiting in.
  SetBundlePriorities(combined, ballId);
  applyDataWithNoNetwork = false;
}

// A body can serve several slots; the first selected one in the table's order is taken. A result
// of -1 means the body has no selected slot, and callers then leave it as it is.
int32_t PlayerCustomizationDataManager::GetSlotForHandler(CharacterCustomizationHandler* handler) const {
  PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get();
  if (holder == nullptr || !MyCharacters) return -1;
  for (int32_t slot : MyCharacters->GetAllSlotsForCustomizationHandler(handler))
    if (holder->IsSlotActiveForPlayer(slot)) return slot;
  return -1;
}

// Puts the selected slot's clothes and shirt texts on a body that has just initialised. It is
// reached through the body's event and also directly from Start.
void PlayerCustomizationDataManager::OnHandlerInitialized(CharacterCustomizationHandler* handler) {
  handler->EnableTempFallbacks = true;
  PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get();
  if (holder == nullptr) return;
  const CustomizationDownloadsManager* bundles = CustomizationDownloadsManager::Get();
  const bool ready = holder->PlayerDataReady() && bundles != nullptr && bundles->BundleCacheReady();
  // A body that initialises too early stays undressed here. ApplyData re-initialises it once the
  // data and the bundle cache are known, which leads back to this method.
  if (!ready && !applyDataWithNoNetwork) return;
  const int32_t slot = GetSlotForHandler(handler);
  if (slot < 0) return;
  const std::optional<std::vector<int32_t>> items = holder->GetDataList(slot);
  const auto fallbacks = holder->GetDataFallbacks(slot);
  std::optional<std::vector<std::string>> texts = holder->GetWritingList(slot);
  // The slot search returns a valid slot only when the character table exists, so the table needs
  // no test of its own here.
  handler->SetCharacter(MyCharacters->GetCharacterForSlotId(slot), false);
  // The fallbacks are set before dressing, so that the body already knows its substitutes when an
  // item cannot be worn yet.
  if (fallbacks && !fallbacks->empty()) handler->SetTempFallbackDictionary(&*fallbacks);
  DressHandler(*handler, items, std::move(texts));
}

// Copies the body's clothes into the store, which is how an Equip or Unequip on a body becomes
// slot data. Each selected slot served by the body gets the same list, not just the first one.
// Nothing is sent from here.
void PlayerCustomizationDataManager::OnHandlerSessionFinalized(CharacterCustomizationHandler* handler) {
  PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get();
  const std::vector<int32_t>* worn = handler->GetEquippedItems();
  if (holder == nullptr || worn == nullptr || !MyCharacters) return;
  const std::vector<CharacterCustomizationHandler::Fallback> fallbacks = handler->GetTempFallbackDictionary();
  for (int32_t slot : MyCharacters->GetAllSlotsForCustomizationHandler(handler)) {
    if (!holder->IsSlotActiveForPlayer(slot)) continue;
    // Without fallbacks the argument is left out, so the setter receives an unset value and not an
    // empty list.
    if (fallbacks.empty())
      holder->SetDataList(slot, std::vector<int32_t>(*worn));
    else
      holder->SetDataList(slot, std::vector<int32_t>(*worn), fallbacks);
  }
}

void PlayerCustomizationDataManager::Update() {
  // Delayed layers: one body at a time.
  if (!MyCharacters) return;
  // Stops at the first body whose UpdateBlits returns true. Later bodies get their turn only in a
  // frame where the earlier ones return false, which spreads the work over frames.
  for (CharacterCustomizationHandler* handler : MyCharacters->GetAllCustomizationHandlers())
    if (handler->IsInitialized() && handler->UpdateBlits(true)) break;
}

void PlayerCustomizationDataManager::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("MyCharacters", MyCharacters);
  visitor.Field("SelectableCharactersToSlots", SelectableCharactersToSlots);
}

}  // namespace rerora

ENGINE_REGISTER_TYPE(rerora::PlayerCustomizationDataManager, engine::Behaviour);
