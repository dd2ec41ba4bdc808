// The server's prize records as the prize handler applies them: a silent
// reward (218) and the items of an opened bag, from one protocol message.
// Any record must apply without a crash, and an opened bag's reward lists
// each item once.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/FuzzHarness.h"
#include "persistence/PlayerData.h"
#include "protocol/bags.pb.h"
#include "protocol/prizes.pb.h"
#include "rewards/GenericPrizeHandler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  protocol::silent_reward silent;
  protocol::bag_response bag;
  const bool silentRead = silent.ParsePartialFromArray(data, static_cast<int>(size));
  const bool bagRead = bag.ParsePartialFromArray(data, static_cast<int>(size));
  if (!silentRead && !bagRead) return 0;
  fuzz::FuzzEngine engine;
  engine::GameObject* holder = engine::GameObject::Create("PlayerData");
  PlayerData* player = holder->AddComponent<PlayerData>();
  player->userData.softCurrency = 1000;
  player->userData.hardCurrency = 1000;
  if (silentRead) {
    std::vector<protocol::user_info_update> records(silent.user_info_update_data().begin(),
                                                    silent.user_info_update_data().end());
    GenericPrizeHandler::SilentHandlePrizes(records, {"silent", "silent:fuzz"});
  }
  if (bagRead) {
    const std::vector<protocol::item_won> items(bag.items_won().begin(), bag.items_won().end());
    const TimedBagReward reward = GenericPrizeHandler::HandleOpenedBag(3000, items, {"bag", "bag:fuzz"});
    if (reward.products.size() != items.size()) fuzz::Fail("an opened bag's reward lost or doubled an item");
  }
  return 0;
}
