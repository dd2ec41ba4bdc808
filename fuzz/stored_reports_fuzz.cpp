// The structured values the game keeps in a user's preferences, read back as
// a restart reads them: the client triggers' sent and pending reports
// ("7:12;8:13:1"), the customisation's slots, equipment and shirt texts, the
// new-item and new-kit lists, and the stadium override flag. The input holds
// the stored texts, split at NUL bytes, in that order; they are written into
// the user's preference file, which the store then loads.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/ClientTriggersManager.h"
#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "engine/GameObject.h"
#include "fuzz/FuzzHarness.h"
#include "fuzz/PrefsFuzz.h"
#include "persistence/Json.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "presentation/stage/EventCustomVisualHandler.h"

namespace {

constexpr const char* kStoredUser = "fz";

std::vector<std::string> StoredKeys() {
  using Triggers = ClientTriggersManager;
  using Looks = PlayerCustomizationDataHolder;
  return {Triggers::Key(Triggers::PP_KEY_SENT_SINGLE_TRIGGERS),
          Triggers::Key(Triggers::PP_KEY_PENDING_TRIGGERS),
          Looks::PLAYER_PREF_ACTIVE_SLOTS,
          Looks::PLAYER_PREF_EQUIPMENT_KEY,
          Looks::PLAYER_PREF_WRITING_KEY,
          Looks::PLAYER_PREF_FALLBACK_KEY,
          UserPlayerPrefsHandler::newItemTag,
          UserPlayerPrefsHandler::newOfficialKitsIdsTag,
          EventCustomVisualHandler::USER_DATA_KEY};
}

// Triggers 1 to 8, one of each kind and both single and repeated, so that
// stored reports naming them are kept and others dropped.
std::vector<ClientTriggerDescription> KnownTriggers() {
  std::vector<ClientTriggerDescription> known;
  for (int32_t id = 1; id <= 8; ++id) {
    ClientTriggerDescription trigger;
    trigger.id = id;
    trigger.eventType = static_cast<ClientTriggerEventType>(1 + id % 4);
    trigger.isSingle = id % 2 == 0;
    trigger.rawParameters = R"({"level": 5})";
    known.push_back(trigger);
  }
  return known;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzEngine engine;
  std::string_view rest = fuzz::AsText(data, size);
  RYPlayerPref::Json::Table stored;
  for (const std::string& key : StoredKeys()) {
    const size_t nul = rest.find('\0');
    stored.Set(key, Quillon::Core::Json::Value(std::string(rest.substr(0, nul))));
    rest = nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);
  }
  stored.Set(ClientTriggersManager::Key(ClientTriggersManager::PP_KEY_UID), Quillon::Core::Json::Value(int64_t{41}));
  fuzz::WriteFile(fuzz::SharedPrefsFile(engine.persistentPath()), "{}");
  fuzz::WriteFile(fuzz::UserPrefsFile(engine.persistentPath(), kStoredUser), RYPlayerPref::Json::Serialize(stored));
  fuzz::LoadPrefs(kStoredUser);

  // The triggers restore their reports once they know the sheet's triggers,
  // and send the pending ones again (no server here: they stay pending).
  ClientTriggersManager* triggers = ClientTriggersManager::GetOrCreate(true);
  triggers->SetData(KnownTriggers());
  const auto restored = triggers->pendingTriggers();
  triggers->Trigger(ClientTriggerEventType::LevelUp, true, std::vector<TypedParameter>{{"level", "Int32", "5"}});
  triggers->SaveState();
  // A report restored and still unacknowledged survives the next save and restart.
  triggers->RestoreSavedState();
  for (const auto& report : restored.value_or(std::vector<ClientTriggersManager::SentTriggerIdentifier>{})) {
    bool kept = false;
    for (const auto& now : triggers->pendingTriggers().value_or(std::vector<ClientTriggersManager::SentTriggerIdentifier>{}))
      kept = kept || (now.triggerId == report.triggerId && now.uid == report.uid);
    if (!kept) fuzz::Fail("the stored report " + report.Serialize() + " was lost by a save");
  }

  engine::GameObject* managers = engine::GameObject::Create("Managers");
  auto* looks = managers->AddComponent<PlayerCustomizationDataHolder>();
  looks->ReadPlayerDataFromPrefs(true);
  looks->ReadPlayerDataFromPrefs(false);
  auto* marks = managers->AddComponent<UserPlayerPrefsHandler>();
  marks->ReloadNewItemsList();
  marks->LoadNewOfficialKitsIds();
  managers->AddComponent<EventCustomVisualHandler>();
  engine.Step();  // Start: the stadium flag is read
  return 0;
}
