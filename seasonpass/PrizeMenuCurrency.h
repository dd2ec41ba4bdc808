#pragma once
// The currency bar of the prize menus (the season pass's and the career's):
// slid in over the page while claimed coins or cash fly into it, and out once
// the last flight has been counted.

#include <cstdint>
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animation;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace prize_menu {

inline constexpr const char* kCurrencyBarEnter = "SeasonMenuCurrencyBar@Enter";
inline constexpr const char* kCurrencyBarExit = "SeasonMenuCurrencyBar@Exit";

// Adds the two clips to the page's player when its data lacks them.
void AddCurrencyBarClips(engine::Animation* anim);
// Places the shared bar without its shop buttons; enters unless a flight
// already keeps it in, turning back from where a running exit has got to.
void ShowCurrencyBar(engine::Animation* anim, engine::ui::RectTransform* placeholder, int32_t collectionsRunning);
void HideCurrencyBar(engine::Animation* anim);
// Five icons from `from`, then the counters; `ended` runs two seconds after
// (not when the owner went).
engine::Routine CollectCurrency(engine::Ref<engine::MonoBehaviour> owner, bool hardCurrency, engine::Vector3 from,
                                std::function<void()> ended);

}  // namespace prize_menu
