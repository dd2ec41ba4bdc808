#include "customization/equipment/PlayerCustomizationDataManager.h"

#include <cctype>

#include "customization/BallsManager.h"
#include "customization/balls/BallsCustomizationDataManager.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationDownloadsManager.h"
#include "customization/character/CharacterCustomizationHandler.h"
#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace rerora {

void PlayerCustomizationDataManager::Start() {
  if (MyCharacters) {
    for (CharacterCustomizationHandler* handler : MyCharacters->GetAllCustomizationHandlers()) {
      const engine::EventToken initialized =
          handler->OnInitializationFinished.Subscribe([this](CharacterCustomizationHandler* h) { OnHandlerInitialized(h); });
      const engine::EventToken finalized =
          handler->OnSessionFinalized.Subscribe([this](CharacterCustomizationHandler* h) { OnHandlerSessionFinalized(h); });
      handlerTokens_[handler] = {handler, initialized, finalized};
      const bool wasInitialized = handler->IsInitialized();
      handler->Register();
      if (wasInitialized != handler->IsInitialized()) continue;
      // A body that initialised before this applier came up still needs its slot.
      if (handler->IsInitialized()) OnHandlerInitialized(handler);
    }
  }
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
  for (auto& entry : handlerTokens_) {
    const HandlerSubscription& subscription = entry.second;
    CharacterCustomizationHandler* handler = subscription.handler.get();
    if (handler == nullptr) continue;
    handler->OnInitializationFinished.Unsubscribe(subscription.initialized);
    handler->OnSessionFinalized.Unsubscribe(subscription.finalized);
  }
  handlerTokens_.clear();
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
  applyDataWithNoNetwork = forced;
  PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get();
  BallsManager* balls = BallsManager::Get();
  if (holder != nullptr && balls != nullptr && balls->IsInitialized() && holder->IsSlotActiveForPlayer(1)) {
    const std::optional<std::vector<int32_t>> items = holder->GetDataList(1);
    if (items && !items->empty()) {
      if (BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::GetOrCreate(true))
        cosmetics->OnServerDataReceived(std::vector<int32_t>(items->begin() + 1, items->end()));
      // What the store just read needs no echo to the server.
      balls->onEquipBall(balls->GetBall(items->front()), false);
    }
  }
  // Each body re-initialises for its slot's character; its initialisation puts the slot on.
  std::vector<int32_t> combined;
  if (holder != nullptr && MyCharacters) {
    for (CharacterCustomizationHandler* handler : std::vector(MyCharacters->GetAllCustomizationHandlers())) {
      if (!handler->IsInitialized()) continue;
      const int32_t slot = GetSlotForHandler(handler);
      if (slot < 0) continue;
      if (const auto items = holder->GetDataList(slot)) combined.insert(combined.end(), items->begin(), items->end());
      handler->SetCharacter(MyCharacters->GetCharacterForSlotId(slot), true);
    }
  }
  // What the bodies wear is wanted in memory, whether or not a body still waits for it.
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  CustomizationDownloadsManager* bundles = CustomizationDownloadsManager::Get();
  if (catalogue != nullptr && bundles != nullptr && !combined.empty()) {
    const std::vector<std::string> packages = catalogue->GetCustomizationItemsAssetBundlePacks(&combined);
    if (!packages.empty()) bundles->SetBundlesAsDownloadableAndLoadable(packages);
  }
  applyDataWithNoNetwork = false;
}

int32_t PlayerCustomizationDataManager::GetSlotForHandler(CharacterCustomizationHandler* handler) const {
  PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get();
  if (holder == nullptr || !MyCharacters) return -1;
  for (int32_t slot : MyCharacters->GetAllSlotsForCustomizationHandler(handler))
    if (holder->IsSlotActiveForPlayer(slot)) return slot;
  return -1;
}

void PlayerCustomizationDataManager::OnHandlerInitialized(CharacterCustomizationHandler* handler) {
  handler->EnableTempFallbacks = true;
  PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get();
  if (holder == nullptr) return;
  const CustomizationDownloadsManager* bundles = CustomizationDownloadsManager::Get();
  const bool ready = holder->PlayerDataReady() && bundles != nullptr && bundles->BundleCacheReady();
  if (!ready && !applyDataWithNoNetwork) return;
  const int32_t slot = GetSlotForHandler(handler);
  if (slot < 0) return;
  const std::optional<std::vector<int32_t>> items = holder->GetDataList(slot);
  const auto fallbacks = holder->GetDataFallbacks(slot);
  std::optional<std::vector<std::string>> texts = holder->GetWritingList(slot);
  handler->SetCharacter(MyCharacters->GetCharacterForSlotId(slot), false);
  if (fallbacks && !fallbacks->empty()) handler->SetTempFallbackDictionary(&*fallbacks);
  if (texts) {
    if (const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get())
      for (size_t i = 0; i < texts->size(); ++i)
        (*texts)[i] = catalogue->FilterStringForWriting(static_cast<int32_t>(i), (*texts)[i]);
  }
  if (items && texts) {
    handler->SetEquippedItemsAndWriteInstances(&*items, &*texts, true);
  } else if (items) {
    handler->SetEquippedItems(&*items, true);
  } else if (texts) {
    handler->SetWriteInstances(*texts);
  }
}

void PlayerCustomizationDataManager::OnHandlerSessionFinalized(CharacterCustomizationHandler* handler) {
  PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get();
  const std::vector<int32_t>* worn = handler->GetEquippedItems();
  if (holder == nullptr || worn == nullptr || !MyCharacters) return;
  const std::vector<CharacterCustomizationHandler::Fallback> fallbacks = handler->GetTempFallbackDictionary();
  for (int32_t slot : MyCharacters->GetAllSlotsForCustomizationHandler(handler)) {
    if (!holder->IsSlotActiveForPlayer(slot)) continue;
    if (fallbacks.empty())
      holder->SetDataList(slot, std::vector<int32_t>(*worn));
    else
      holder->SetDataList(slot, std::vector<int32_t>(*worn), fallbacks);
  }
}

void PlayerCustomizationDataManager::Update() {
  // Delayed layers: one body at a time.
  if (!MyCharacters) return;
  for (CharacterCustomizationHandler* handler : MyCharacters->GetAllCustomizationHandlers())
    if (handler->IsInitialized() && handler->UpdateBlits(true)) break;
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
