// What the server grants as the prize widgets and the welcome bonus read it:
// the records of a silent reward shown as prize items, the same bytes read
// as a product id and an amount text, and a welcome bonus record. Any input
// must show without a crash, and the welcome bonus never holds back more
// than the balance has.
#include <cstddef>
#include <cstdint>
#include <string>

#include "config/ConfigurationManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fuzz/FuzzHarness.h"
#include "persistence/PlayerData.h"
#include "protocol/prizes.pb.h"
#include "rewards/WelcomeBonusManager.h"
#include "rewards/panels/UIPrizeItem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  fuzz::FuzzEngine engine;
  PlayerData* player = engine::GameObject::Create("PlayerData")->AddComponent<PlayerData>();
  player->userData.softCurrency = 300;
  player->userData.hardCurrency = 30;
  ConfigurationManager* config = engine::GameObject::Create("Configuration")->AddComponent<ConfigurationManager>();
  config->welcomeBonusData.emplace();
  (*config->welcomeBonusData)[1] = WelcomeBonusData{1, 500, "coins", 60.0f, 0, 9};
  (*config->welcomeBonusData)[2] = WelcomeBonusData{2, 10, "cash", 60.0f, 0, 9};

  engine::GameObject* go = engine::GameObject::Create("PrizeItem");
  go->AddComponent<engine::ui::RectTransform>();
  UIPrizeItem* item = go->AddComponent<UIPrizeItem>();
  engine::GameObject* icon = engine::GameObject::Create("Icon");
  icon->transform()->SetParent(go->transform(), false);
  icon->AddComponent<engine::ui::RectTransform>();
  item->icon = icon->AddComponent<engine::ui::Image>();
  item->tfLabel = go->AddComponent<engine::ui::Text>();

  protocol::silent_reward silent;
  if (silent.ParsePartialFromArray(data, static_cast<int>(size))) {
    for (const protocol::user_info_update& record : silent.user_info_update_data()) item->FillProduct(record);
  }
  const std::string text(reinterpret_cast<const char*>(data), size);
  const size_t split = text.find('|');
  item->FillProduct(text.substr(0, split), split == std::string::npos ? std::string() : text.substr(split + 1));
  item->Free();

  protocol::welcome_bonus bonus;
  if (bonus.ParsePartialFromArray(data, static_cast<int>(size))) {
    WelcomeBonusManager& manager = WelcomeBonusManager::Instance();
    manager.Initialize(&bonus);
    manager.Initialize(&bonus);
    if (manager.PendingAmount() < 0 || manager.PendingAmount() > 500) fuzz::Fail("the welcome bonus held an impossible amount");
    (void)manager.GetRemainingTime();
  }
  return 0;
}
