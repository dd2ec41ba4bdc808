#pragma once
// What the country competition's waiting and end pages share of their look:
// their entrance, the edition's colours, the shared background and the
// currency bar over the page.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
class Transform;
namespace ui {
class Image;
}  // namespace ui
}  // namespace engine
class CountdownShower;
class LocalizedText;
class SpecialEventDataSO;
class UIElasticInAndOut;

namespace competition_page {

// The "Starting" state, the panel sound after 0.2 s, and the background's logo hidden.
void PlayEntrance(engine::Animator* anim);
// The edition's colours; the countdown's text, when there is one, takes the second text colour.
void ApplyColours(const SpecialEventDataSO& so, const std::vector<engine::Ref<engine::ui::Image>>& logoBgs,
                  LocalizedText* eventName, LocalizedText* endLabel, CountdownShower* timer);
// The shared bar under `placeholder`, without its shop buttons, set straight to the wallet.
void ShowCurrencyBar(engine::Transform* placeholder);
// The VIP tournament background when the edition has a pass and the player holds it.
void VipBackgroundIfHolder(int32_t eventId);
void StandardBackground();
// Moves the panel out (and back in when `thenIn`); `ended` hears each out's end. `token` holds the one
// listener (0: none), so a second call does not listen twice.
void PlayOut(UIElasticInAndOut& elastic, engine::EventToken& token, bool thenIn, std::function<void()> ended);
// Drops the out listener `token` holds, if any.
void StopListeningOut(UIElasticInAndOut* elastic, engine::EventToken& token);

}  // namespace competition_page
