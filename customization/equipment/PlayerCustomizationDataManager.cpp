#include "customization/equipment/PlayerCustomizationDataManager.h"

#include <cctype>

#include "customization/BallsManager.h"
#include "customization/balls/BallsCustomizationDataManager.h"
#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

namespace rerora {

void PlayerCustomizationDataManager::Start() {
  if (PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get()) {
    fromPrefsToken_ = holder->OnNewPlayerDataRedFromPP.Subscribe([this](PlayerCustomizationDataHolder*) { ApplyData(false); });
    fromServerToken_ =
        holder->OnNewPlayerDataReceivedFromServer.Subscribe([this](PlayerCustomizationDataHolder*) { ApplyData(false); });
  }
}

void PlayerCustomizationDataManager::OnDestroy() {
  if (PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get()) {
    if (fromPrefsToken_ != 0) holder->OnNewPlayerDataRedFromPP.Unsubscribe(fromPrefsToken_);
    if (fromServerToken_ != 0) holder->OnNewPlayerDataReceivedFromServer.Unsubscribe(fromServerToken_);
  }
  fromPrefsToken_ = fromServerToken_ = 0;
  Manager<PlayerCustomizationDataManager>::OnDestroy();
}

bool PlayerCustomizationDataManager::OverrideWritingsIfDefault(int32_t slotId, int32_t instance, const std::string& value) {
  PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get();
  if (holder == nullptr || !holder->IsSlotActiveForPlayer(slotId)) return false;
  // A slot whose character the scene's table does not name has no body to wear the text.
  if (MyCharacters.get() == nullptr || MyCharacters->GetCharacterForSlotId(slotId) == CharacterFilterFlag::None) return false;
  std::optional<std::vector<std::string>> entries = holder->GetWritingList(slotId);
  if (!entries) return false;
  bool replaced = false;
  if (instance >= 0 && static_cast<size_t>(instance) < entries->size()) {
    std::string& entry = (*entries)[static_cast<size_t>(instance)];
    std::string lower = entry;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (entry.empty() || lower == "player") {
      // A quote would end the stored text early and plant other slots' entries.
      entry = PlayerCustomizationDataHolder::StripQuotes(value);
      replaced = true;
    }
  }
  holder->SetWritingList(slotId, *entries);
  return replaced;
}

void PlayerCustomizationDataManager::ApplyData(bool forced) {
  ++applyDataCount;
  lastApplyForced = forced;
  PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get();
  BallsManager* balls = BallsManager::Get();
  if (holder == nullptr || balls == nullptr || !balls->IsInitialized() || !holder->IsSlotActiveForPlayer(1)) return;
  const std::optional<std::vector<int32_t>> items = holder->GetDataList(1);
  if (!items || items->empty()) return;
  if (BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::GetOrCreate(true))
    cosmetics->OnServerDataReceived(std::vector<int32_t>(items->begin() + 1, items->end()));
  // What the store just read needs no echo to the server.
  balls->onEquipBall(balls->GetBall(items->front()), false);
}

void PlayerCustomizationDataManager::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("MyCharacters", MyCharacters);
  visitor.Field("SelectableCharactersToSlots", SelectableCharactersToSlots);
}

void OpponentCustomizationDataManager::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("MyCharacters", MyCharacters);
}

}  // namespace rerora

ENGINE_REGISTER_TYPE(rerora::PlayerCustomizationDataManager, engine::Behaviour);
ENGINE_REGISTER_TYPE(rerora::OpponentCustomizationDataManager, engine::Behaviour);
