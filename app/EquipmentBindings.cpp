#include "app/EquipmentBindings.h"

#include <string>

#include "app/GameControllerServices.h"
#include "app/GameMatchServices.h"
#include "app/Subsystems.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "customization/equipment/BundleIdsServerSyncher.h"
#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "engine/Debug.h"
#include "net/ServerConnectionServices.h"
#include "presentation/stage/EventCustomVisualHandler.h"
#include "protocol/lifecycle.pb.h"

namespace freekick::app {

namespace {

using Holder = PlayerCustomizationDataHolder;
using S = net::ServerConnectionServices;

// The character of a slot comes from the player applier's scene table; a slot
// without one gets the empty mask.
CharacterFilterFlag CharacterOfSlot(int32_t slotId) {
  rerora::PlayerCustomizationDataManager* applier = rerora::PlayerCustomizationDataManager::Get();
  if (applier == nullptr || applier->MyCharacters.get() == nullptr) return CharacterFilterFlag::None;
  return applier->MyCharacters->GetCharacterForSlotId(slotId);
}

void EquipmentSteps(const net::SessionStep& s) {
  if (s.step == 26) {
    if (BundleIdsServerSyncher* syncher = BundleIdsServerSyncher::Get()) syncher->SyncBundleIdsWithServer(true);
    return;
  }
  if (s.step != 37) return;
  Holder* holder = Holder::Get();
  if (holder == nullptr) {
    engine::Debug::LogWarning("[PlayerCustomizationDataHolder] no slot store in the scene; the session's equipment is lost");
    return;
  }
  holder->ReadPlayerDataFromServer(s.data);
}

}  // namespace

void BindEquipment(UnwiredList& waiting) {
  Holder::Hooks::randomLookForSlot = [](int32_t slotId) -> std::string {
    CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
    if (catalogue == nullptr) return "empty";
    return catalogue->GenerateRandomEquipmentSetCSV(CharacterOfSlot(slotId), 0, false);
  };
  Holder::Hooks::itemTypeId = [](int32_t itemId) -> std::optional<int32_t> {
    CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
    CustomizationItemData* item = catalogue != nullptr ? catalogue->GetCustomizationItem(itemId) : nullptr;
    if (item == nullptr || item->type == nullptr) return std::nullopt;
    return item->type->id;
  };
  Holder::Hooks::requiredSpecialItems = []() -> std::vector<int32_t> {
    EventCustomVisualHandler* visuals = EventCustomVisualHandler::Get();
    if (visuals == nullptr) return {};
    return visuals->GetRequiredSpecialItems().value_or(std::vector<int32_t>{});
  };

  // The stage's event items go on the highest selected slot of the character asked for.
  using Character = EventCustomVisualHandler::Character;
  EventCustomVisualHandler::hooks().playerBestFitSlot = [](Character character) -> int32_t {
    Holder* holder = Holder::Get();
    rerora::PlayerCustomizationDataManager* applier = rerora::PlayerCustomizationDataManager::Get();
    if (holder == nullptr || applier == nullptr || applier->MyCharacters.get() == nullptr) return -1;
    return holder->GetBestFitSlotForPlayer(applier->MyCharacters->GetSlotsForCharacter(static_cast<int32_t>(character)));
  };
  EventCustomVisualHandler::hooks().opponentBestFitSlot = [](Character character) -> int32_t {
    Holder* holder = Holder::Get();
    rerora::OpponentCustomizationDataManager* applier = rerora::OpponentCustomizationDataManager::Get();
    if (holder == nullptr || applier == nullptr || applier->MyCharacters.get() == nullptr) return -1;
    return holder->GetBestFitSlotForOpponent(applier->MyCharacters->GetSlotsForCharacter(static_cast<int32_t>(character)));
  };

  S::OnSession(net::SessionArea::Equipment) = EquipmentSteps;
  // Every match start, rematches included, tells what the opponent wears; the
  // match's own handling follows.
  S::onGameStarting = [matchStart = S::onGameStarting](const protocol::game_starting& data, bool fakeServer) {
    if (Holder* holder = Holder::Get()) {
      holder->ReadOpponentDataFromServer(data.opponent_selected_slots(), data.opponent_customization(),
                                         &data.opponent_back_writing());
    }
    if (matchStart) matchStart(data, fakeServer);
  };
  S::fillPlayerCustomization = [](protocol::enter_game_queue_request& request) {
    const Holder* holder = Holder::Get();
    if (holder == nullptr) return;
    holder->FillInPlayerCustomization(*request.mutable_player_customization());
    holder->FillInPlayerBackwriting(*request.mutable_player_back_writing());
  };
  CharacterCustomizationManager::hooks().playerSelectedSlots = []() -> std::string {
    Holder* holder = Holder::Get();
    if (holder == nullptr || !holder->GetActiveSlotsForPlayer()) return "1,2,3";
    std::string text;
    for (int32_t slot : *holder->GetActiveSlotsForPlayer()) text += (text.empty() ? "" : ",") + std::to_string(slot);
    return text;
  };
  (void)waiting;
}

// A match started before any session (offline play) dresses from the device.
void GameMatchServices::EnsurePlayerEquipmentLoaded() {
  PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get();
  if (holder != nullptr && !holder->PlayerDataReady()) holder->ReadPlayerDataFromPrefs(true);
}

void GameControllerServices::SendPlayerCustomizationToServer() {
  if (PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get()) holder->SendPlayerDataToServer();
}

}  // namespace freekick::app
