/*
 * Gives competition pages a shared look: entrance, colours, currency bar, background, closing
 * animation and the player's avatar. The functions keep no state; a page passes in its widgets and
 * keeps the token that PlayOut fills and StopListeningOut clears. Managers are looked up on each
 * call, and where one is absent its step is left out.
 */
#include "events/CompetitionPageLook.h"

#include "economy/CurrencyBarManager.h"
#include "economy/UICurrencyBar.h"
#include "engine/animation/Animator.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "events/SpecialEventsManager.h"
#include "events/art/SpecialEventDataSO.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "persistence/LocalizedText.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/shell/UIBackgroundController.h"
#include "ui/shell/UIData.h"
#include "ui/widgets/CountdownShower.h"

#include "ui/widgets/UIElasticInAndOut.h"

namespace competition_page {

void PlayEntrance(engine::Animator* anim) {
  if (anim != nullptr) anim->Play("Starting", 0, 0.0f);
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySoundDelayed("menu_big_panel_close", 0.2f);
  // The logo is hidden for the page, and no function here shows it again.
  if (UIBackgroundController* background = UIBackgroundController::Instance(); background && background->logoCanvasGroup) {
    background->logoCanvasGroup->gameObject()->SetActive(false);
  }
}

// Any widget may be null and is then passed over. The outline is coloured only if the name's
// object has that component, and the timer's colour goes to the Text on its own object.
void ApplyColours(const SpecialEventDataSO& so, const std::vector<engine::Ref<engine::ui::Image>>& logoBgs,
                  LocalizedText* eventName, LocalizedText* endLabel, CountdownShower* timer) {
  for (const auto& image : logoBgs) {
    if (image) image->SetColor(so.LogoBgColor);
  }
  if (eventName != nullptr) {
    eventName->SetColor(so.Text1Color);
    if (auto* outline = eventName->gameObject()->GetComponent<engine::ui::Outline>()) outline->effectColor = so.TextOutline;
  }
  if (endLabel != nullptr) endLabel->SetColor(so.Text1Color);
  if (timer != nullptr) {
    if (auto* text = timer->gameObject()->GetComponent<engine::ui::Text>()) text->SetColor(so.Text2Color);
  }
}

void ShowCurrencyBar(engine::Transform* placeholder) {
  // The page owns the bar while it shows, so it makes one where none was shown yet.
  CurrencyBarManager* bars = CurrencyBarManager::GetOrCreate();
  if (bars == nullptr) return;
  bars->ShowCurrencyBar(placeholder, false)->SetButtonActiveForBoth(false)->SetUpdateInterfaceEnabled(true);
  // Fetched after the show call, because before it there may be no bar to refresh.
  if (UICurrencyBar* bar = bars->CurrencyBar()) bar->UpdateCurrencyBar();
}

// A negative id means no event. When a condition fails the background stays as it was; going back
// to the standard one takes StandardBackground.
void VipBackgroundIfHolder(int32_t eventId) {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  if (events == nullptr || eventId < 0 || !events->SpecialEventCanBeVip(eventId) || !events->HasVipPass(eventId)) return;
  if (UIBackgroundController* background = UIBackgroundController::Instance()) background->SetVipTournamentMaterial();
}

void StandardBackground() {
  if (UIBackgroundController* background = UIBackgroundController::Instance()) background->SetStandardMaterial();
}

// A token of 0 means not subscribed yet. On a second call with the same token the animation starts
// again but the new callback is dropped and the first one stays, so a page that needs another must
// call StopListeningOut first.
void PlayOut(UIElasticInAndOut& elastic, engine::EventToken& token, bool thenIn, std::function<void()> ended) {
  if (token == 0) token = elastic.OnOutAnimationEndListeners.Subscribe(std::move(ended));
  elastic.movementOut = true;
  elastic.outThenIn = thenIn;
  elastic.StartAnimation();
}

void StopListeningOut(UIElasticInAndOut* elastic, engine::EventToken& token) {
  if (elastic != nullptr && token != 0) elastic->OnOutAnimationEndListeners.Unsubscribe(token);
  // Cleared even without a widget, so that the next PlayOut subscribes again.
  token = 0;
}

std::optional<std::string> OwnAvatarUrl(int32_t& size) {
  const PlayerData* player = PlayerData::Instance();
  const ServerConnection* connection = ServerConnection::Instance();
  if (player == nullptr || connection == nullptr) return std::nullopt;
  // rfind from position 0 can match only at the very start, so the prefix further inside a name
  // doesn't make a guest. For a guest, size is neither read nor changed.
  const bool guest = player->userData.user_name.rfind(ServerConnection::kGuestPrefix, 0) == 0;
  return guest ? connection->GetDefaultAvatarUrl()
               : connection->GetAvatarUrl(player->userData.id, size, ServerConnection::AvatarUrlSizeTier::Default);
}

std::shared_ptr<engine::Sprite> DefaultAvatar() {
  const UIData* data = UIData::Get();
  return data != nullptr ? data->DefaultAvatarSprite : nullptr;
}

// The sprite is set before the image is activated, so the previous picture doesn't show. The
// loading object is hidden even when there is no image.
void ShowAvatar(engine::ui::Image* avatar, engine::GameObject* loading, const std::shared_ptr<engine::Sprite>& sprite) {
  if (avatar != nullptr) {
    avatar->SetSprite(sprite);
    avatar->gameObject()->SetActive(true);
  }
  if (loading != nullptr) loading->SetActive(false);
}

}  // namespace competition_page
