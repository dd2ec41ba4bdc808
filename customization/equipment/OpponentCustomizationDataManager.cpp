/*
 * Puts the opponent's slot data from PlayerCustomizationDataHolder onto the bodies listed in
 * MyCharacters, and the ball row's data onto the ball cosmetics. Start subscribes and applies
 * once; after that the holder's opponent event applies each new set of data. A handler that is not
 * yet initialised when ApplyData runs is skipped there and dressed by OnHandlerInitialized, so
 * data and bodies may arrive in either order. When a handler's session ends, what it wears is
 * copied back into the holder's opponent slots. Queries by character first pick an active slot,
 * then go on as the query by slot does.
 */
#include "customization/equipment/OpponentCustomizationDataManager.h"

#include "customization/balls/BallsCustomizationDataManager.h"
#include "customization/character/CharacterCustomizationHandler.h"
#include "customization/equipment/DressHandler.h"
#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "presentation/stage/EventCustomVisualHandler.h"

namespace rerora {

namespace {

using Holder = PlayerCustomizationDataHolder;

bool IsBallRow(const SlotToCharacterCustomizationHandler& row) { return PlayerCustomizationDataManager::IsBallRow(row); }

}  // namespace

void OpponentCustomizationDataManager::Start() {
  Subscribe();
  ApplyData();
  // The holder has to exist by now, as this subscription is tried only here. The token is kept
  // because the lambda captures this and OnDestroy has to take it off again.
  if (Holder* holder = Holder::Get()) {
    fromServerToken_ = holder->OnNewOpponentDataReceivedFromServer.Subscribe([this](Holder*) {
      // Dress first, then tell the stage visuals, so they start with the new opponent's data
      // already handed to the bodies.
      ApplyData();
      if (EventCustomVisualHandler* visuals = EventCustomVisualHandler::Get()) visuals->OnOpponentCustomizeStarts();
    });
  }
}

// May be called any number of times: Start, ApplyData and PreloadRoutine all do so to pick up new
// handlers. One already in the map is passed over, or its events would reach this object twice.
void OpponentCustomizationDataManager::Subscribe() {
  if (!MyCharacters) return;
  for (CharacterCustomizationHandler* handler : MyCharacters->GetAllCustomizationHandlers()) {
    if (handlerTokens_.count(handler) != 0) continue;
    const engine::EventToken initialized =
        handler->OnInitializationFinished.Subscribe([this](CharacterCustomizationHandler* h) { OnHandlerInitialized(h); });
    const engine::EventToken finalized =
        handler->OnSessionFinalized.Subscribe([this](CharacterCustomizationHandler* h) { OnHandlerSessionFinalized(h); });
    // The raw pointer serves only as the key for lookup. OnDestroy goes through the Ref stored
    // beside it and skips the entry when that is null.
    handlerTokens_[handler] = {handler, initialized, finalized};
    // The opponent's bodies stay hidden until a match shows them: they join the catalogue now.
    handler->Register();
  }
}

// Both kinds of subscription hold lambdas that capture this, so they are taken off before the base
// class finishes the teardown.
void OpponentCustomizationDataManager::OnDestroy() {
  if (Holder* holder = Holder::Get(); holder != nullptr && fromServerToken_ != 0)
    holder->OnNewOpponentDataReceivedFromServer.Unsubscribe(fromServerToken_);
  fromServerToken_ = 0;
  for (auto& entry : handlerTokens_) {
    CharacterCustomizationHandler* handler = entry.second.handler.get();
    if (handler == nullptr) continue;
    handler->OnInitializationFinished.Unsubscribe(entry.second.initialized);
    handler->OnSessionFinalized.Unsubscribe(entry.second.finalized);
  }
  handlerTokens_.clear();
  Manager<OpponentCustomizationDataManager>::OnDestroy();
}

// Takes the first selected slot in the associator's order: for a handler with slots 2 and 4, both
// selected, listed in that order, it gives 2, where GetBestFitActiveSlotForCharacter would give
// the highest, 4.
int32_t OpponentCustomizationDataManager::GetSlotForHandler(CharacterCustomizationHandler* handler) const {
  Holder* holder = Holder::Get();
  if (holder == nullptr || !MyCharacters) return -1;
  for (int32_t slot : MyCharacters->GetAllSlotsForCustomizationHandler(handler))
    if (holder->IsSlotActiveForOpponent(slot)) return slot;
  return -1;
}

// Null for a slot the opponent has not selected, even if a body is tied to it, so the kit queries
// below treat both cases alike.
CharacterCustomizationHandler* OpponentCustomizationDataManager::SelectedHandler(int32_t slot) const {
  Holder* holder = Holder::Get();
  if (holder == nullptr || !MyCharacters || !holder->IsSlotActiveForOpponent(slot)) return nullptr;
  return MyCharacters->GetCustomizationHandlerForSlot(slot);
}

void OpponentCustomizationDataManager::ApplyData() {
  Holder* holder = Holder::Get();
  if (holder == nullptr || !holder->OpponentDataReady() || !MyCharacters) return;
  Subscribe();
  for (const auto& row : MyCharacters->Associations) {
    if (!IsBallRow(row) || !holder->IsSlotActiveForOpponent(row.SlotId)) continue;
    const auto items = holder->GetOpponentDataList(row.SlotId);
    BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::Get();
    // The first id in the slot's list is the ball. The break below ends the search at the first
    // active ball row, whether or not a ball was equipped.
    if (items && !items->empty() && cosmetics != nullptr) cosmetics->EquipOpponentBall(items->front());
    break;
  }
  // Walks a copy, so the loop stays valid even if dressing a body changes the associator's list.
  for (CharacterCustomizationHandler* handler : std::vector(MyCharacters->GetAllCustomizationHandlers())) {
    if (!handler->IsInitialized()) continue;
    const int32_t slot = GetSlotForHandler(handler);
    if (slot < 0) continue;
    handler->SetCharacter(MyCharacters->GetCharacterForSlotId(slot), false);
    const auto items = holder->GetOpponentDataList(slot);
    DressHandler(*handler, items, holder->GetOpponentWritingList(slot));
  }
}

// The late path of ApplyData, for a body that finishes initialising after the opponent's data came
// in. If the data is not there yet, it returns and the next ApplyData does the dressing.
void OpponentCustomizationDataManager::OnHandlerInitialized(CharacterCustomizationHandler* handler) {
  // The opponent's bodies never remember fallbacks.
  handler->EnableTempFallbacks = false;
  Holder* holder = Holder::Get();
  if (holder == nullptr || !holder->OpponentDataReady()) return;
  const int32_t slot = GetSlotForHandler(handler);
  if (slot < 0) return;
  handler->SetCharacter(MyCharacters->GetCharacterForSlotId(slot), false);
  // The pointer is to a local copy that lasts only as long as this statement.
  if (const auto items = holder->GetOpponentDataList(slot)) handler->SetEquippedItems(&*items, true);
}

// Copies the worn items into each selected slot of this body, so the next ApplyData puts on the
// same things. This changes only the holder's records in memory.
void OpponentCustomizationDataManager::OnHandlerSessionFinalized(CharacterCustomizationHandler* handler) {
  Holder* holder = Holder::Get();
  const std::vector<int32_t>* worn = handler->GetEquippedItems();
  if (holder == nullptr || worn == nullptr || !MyCharacters || !holder->OpponentDataReady()) return;
  for (int32_t slot : MyCharacters->GetAllSlotsForCustomizationHandler(handler))
    if (holder->IsSlotActiveForOpponent(slot)) holder->SetOpponentDataList(slot, *worn);
}

// A ball goes to the cosmetics and into the holder at once. A character's item goes to the handler
// alone, and the holder hears of it when the handler's session is finalised.
bool OpponentCustomizationDataManager::Equip(int32_t slotId, int32_t equipId) {
  Holder* holder = Holder::Get();
  if (holder == nullptr || !MyCharacters || !holder->IsSlotActiveForOpponent(slotId)) return false;
  for (const auto& row : MyCharacters->Associations) {
    if (row.SlotId != slotId || !IsBallRow(row)) continue;
    BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::Get();
    if (cosmetics == nullptr || !cosmetics->EquipOpponentBall(equipId)) return false;
    // Reached only when the cosmetics accepted the ball. The whole list is replaced: a stored
    // "5,20,30" with equipId 12 becomes "12".
    holder->SetOpponentDataList(slotId, {equipId});
    return true;
  }
  CharacterCustomizationHandler* handler = MyCharacters->GetCustomizationHandlerForSlot(slotId);
  return handler != nullptr && handler->Equip(equipId);
}

int32_t OpponentCustomizationDataManager::GetBestFitActiveSlotForCharacter(CharacterFilterFlag character) {
  Holder* holder = Holder::Get();
  if (holder == nullptr || !MyCharacters) return -1;
  return holder->GetBestFitSlotForOpponent(MyCharacters->GetSlotsForCharacter(static_cast<int32_t>(character)));
}

CharacterCustomizationHandler* OpponentCustomizationDataManager::GetBestFitActiveCustomizationHandlerForCharacter(
    CharacterFilterFlag character) {
  const int32_t slot = GetBestFitActiveSlotForCharacter(character);
  return slot < 0 || !MyCharacters ? nullptr : MyCharacters->GetCustomizationHandlerForSlot(slot);
}

bool OpponentCustomizationDataManager::HasOfficialKit(int32_t slotId) {
  CharacterCustomizationHandler* handler = SelectedHandler(slotId);
  return handler != nullptr && handler->IsAnyOfficialKitEquipped();
}

bool OpponentCustomizationDataManager::HasOfficialKit(CharacterFilterFlag character) {
  const int32_t slot = GetBestFitActiveSlotForCharacter(character);
  return slot >= 0 && HasOfficialKit(slot);
}

std::optional<std::vector<int32_t>> OpponentCustomizationDataManager::GetOfficialKitEquippedItems(int32_t slotId) {
  CharacterCustomizationHandler* handler = SelectedHandler(slotId);
  if (handler == nullptr) return std::nullopt;
  return handler->GetOfficialKitEquippedItems();
}

std::optional<std::vector<int32_t>> OpponentCustomizationDataManager::GetOfficialKitEquippedItems(CharacterFilterFlag character) {
  const int32_t slot = GetBestFitActiveSlotForCharacter(character);
  if (slot < 0) return std::nullopt;
  return GetOfficialKitEquippedItems(slot);
}

std::shared_ptr<engine::Sprite> OpponentCustomizationDataManager::GetCustomBadgeIfAny(int32_t slotId) {
  return PlayerCustomizationDataManager::BadgeOfWornItems(SelectedHandler(slotId));
}

std::shared_ptr<engine::Sprite> OpponentCustomizationDataManager::GetCustomBadgeIfAny(CharacterFilterFlag character) {
  const int32_t slot = GetBestFitActiveSlotForCharacter(character);
  return slot < 0 ? nullptr : GetCustomBadgeIfAny(slot);
}

// Undresses all bodies, selected or not, and does not itself touch the holder's records.
void OpponentCustomizationDataManager::UnequipAll() {
  if (!MyCharacters) return;
  for (CharacterCustomizationHandler* handler : MyCharacters->GetAllCustomizationHandlers()) handler->UnequipAll(true, true);
}

// One body that is not initialised, selected or not, is enough for false. With no associator there
// is nothing to wait for, so the answer is true.
bool OpponentCustomizationDataManager::AreAllEquippedItemsLoaded(bool considerDelayedBlitsAlso) {
  if (!MyCharacters) return true;
  for (CharacterCustomizationHandler* handler : MyCharacters->GetAllCustomizationHandlers())
    if (!handler->IsInitialized() || !handler->AreEquippedItemsLoaded(considerDelayedBlitsAlso)) return false;
  return true;
}

void OpponentCustomizationDataManager::PreloadCustomizationDefaults() {
  if (preloadCustomizationDefaultsRoutine.valid() && engine::IsRoutineRunning(preloadCustomizationDefaultsRoutine)) return;
  preloadCustomizationDefaultsRoutine = StartRoutine(PreloadRoutine());
}

engine::Routine OpponentCustomizationDataManager::PreloadRoutine() {
  co_await engine::WaitForSeconds{preloadDelaySeconds};
  // Tested after the wait, since the associator may have changed in the meantime. Subscribing
  // comes before the bodies are activated, so an initialisation that activation sets off is heard.
  if (MyCharacters) {
    Subscribe();
    for (CharacterCustomizationHandler* handler : std::vector(MyCharacters->GetAllCustomizationHandlers())) {
      engine::GameObject* body = handler->gameObject();
      // Moved before it is activated, so the body does not show for a moment at its old place.
      // Without outOfViewTrans it is activated where it stands.
      if (outOfViewTrans) body->transform()->SetPosition(outOfViewTrans->position());
      body->SetActive(true);
      handler->PreloadDefaultItems();
    }
  }
  // IsPreloading looks only at whether this handle is valid, so it has to be cleared when the work
  // is done.
  preloadCustomizationDefaultsRoutine = {};
}

void OpponentCustomizationDataManager::Update() {
  // Delayed layers: one body at a time.
  if (!MyCharacters) return;
  // The loop stops at the first body whose UpdateBlits returns true, so bodies earlier in the list
  // are served first and later ones wait for a following frame.
  for (CharacterCustomizationHandler* handler : MyCharacters->GetAllCustomizationHandlers())
    if (handler->IsInitialized() && handler->UpdateBlits(true)) break;
}

void OpponentCustomizationDataManager::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("MyCharacters", MyCharacters);
  visitor.Field("outOfViewTrans", outOfViewTrans);
  visitor.Field("preloadDelaySeconds", preloadDelaySeconds);
}

}  // namespace rerora

ENGINE_REGISTER_TYPE(rerora::OpponentCustomizationDataManager, engine::Behaviour);
