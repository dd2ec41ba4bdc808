// A friend's recently-online stamp and a challenge cooldown as the player's
// store hands them back (the store's files can hold anything): read as the
// friends manager reads them, a stamp or cooldown either holds or is gone.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzHarness.h"
#include "fuzz/PrefsFuzz.h"
#include "persistence/PlayerPrefWrapper.h"
#include "platform/DateTime.h"
#include "social/PlayWithFriendsManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using P = RYPlayerPref::PlayerPrefWrapper;
  fuzz::QuietLog();
  fuzz::FuzzEngine engine;
  fuzz::LoadPrefs("u-fuzz");
  const std::string text(fuzz::AsText(data, size));
  PlayWithFriendsManager::hooks().localNow = [] {
    return platform::DateTime(2026, 12, 30, 10, 0, 0, platform::DateTimeKind::Local);
  };
  PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  protocol::friend_info ana;
  ana.set_user_id("u-a");
  ana.set_display_name("Ana");
  ana.set_level(1);
  ana.set_total_winnings(0);
  ana.set_country_code("ES");
  friends.FriendsResponseReceived({ana});

  P::SaveString("u-a_rec_online", text);
  const bool recently = friends.IsFriendRecentlyOnlineByPlayerPrefs(ana);
  const bool stampKept = !P::GetString("u-a_rec_online", "").empty();
  if (!text.empty() && recently != stampKept) fuzz::Fail("a stamp was kept without holding, or held and was dropped");

  P::SaveString("_cooldown_u-a", text);
  const bool free = friends.CanInteractWithFriend("u-a");
  const bool cooldownKept = !P::GetString("_cooldown_u-a", "").empty();
  if (!text.empty() && free == cooldownKept) fuzz::Fail("a cooldown was kept yet over, or dropped yet running");
  return 0;
}
