#pragma once
// What the country competition's waiting, progress and end pages share of
// their look: their entrance, the edition's colours, the shared background,
// the currency bar over the page and the player's own picture.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
class GameObject;
class Sprite;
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
// The address of the player's own picture (a guest's is the default one), and
// the size it asks for; none without a player or a connection.
std::optional<std::string> OwnAvatarUrl(int32_t& size);
// The default picture of a player.
std::shared_ptr<engine::Sprite> DefaultAvatar();
// `sprite` shown on `avatar`, its spinner gone.
void ShowAvatar(engine::ui::Image* avatar, engine::GameObject* loading, const std::shared_ptr<engine::Sprite>& sprite);

}  // namespace competition_page
