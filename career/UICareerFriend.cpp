/*
 * Binds one friend's career progress to a badge and loads the avatar asynchronously. Setup stores
 * the progress, picks a picture URL and asks SpriteCacheManager for it; the answer comes back
 * through OnAvatarReceived or OnAvatarFailedReceived. avatarUrl ties the two halves together: an
 * answer for another URL belongs to an earlier binding and is dropped. Taps arrive as the two
 * Signal_ messages, and Update turns the spinner while it is visible.
 */
#include "career/UICareerFriend.h"

#include <string>

#include "career/UICareer3DPage.h"
#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "downloads/SpriteCacheManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "social/PlayWithFriendsManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIManager.h"

ENGINE_REGISTER_TYPE(UICareerFriend, engine::Component);

void UICareerFriend::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("avatarImage", avatarImage);
  visitor.Field("loadingAvatar", loadingAvatar);
  visitor.Field("tfStage", tfStage);
}

const engine::MessageTable& UICareerFriend::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("Signal_OnItemRelease", &UICareerFriend::Signal_OnItemRelease),
                                           engine::Message("Signal_OnClick", &UICareerFriend::Signal_OnClick)});
  return table;
}

// From here on isAlive turns the handlers into no-ops while the component's memory still exists;
// once the memory is gone, the expired alive_ stops the cache's callbacks instead.
void UICareerFriend::OnDestroy() {
  isAlive = false;
  *alive_ = false;
}

void UICareerFriend::ShowSpinner(bool shown) {
  if (engine::ui::Image* spinner = loadingAvatar.get()) spinner->gameObject()->SetActive(shown);
}

void UICareerFriend::Setup(const protocol::friend_progress& progress) {
  if (!isAlive) return;
  friendProgress = progress;
  // The server's 0 means the first stage.
  stage = progress.stage() <= 0 ? 1 : progress.stage();
  if (engine::ui::Text* text = tfStage.get()) text->SetText(std::to_string(stage));
  if (std::optional<protocol::friend_info> known = PlayWithFriendsManager::Instance().GetFriend(progress.user_id())) {
    friendInfo = *known;
  } else {
    // Clearing removes the previous friend's name, which would otherwise decide the guest test
    // below for the new friend.
    friendInfo.Clear();
    friendInfo.set_user_id(progress.user_id());
  }

  SpriteCacheManager* cache = SpriteCacheManager::Instance();
  int32_t size = 128;
  std::string category = "t";
  avatarUrl.clear();
  // Starting rfind at position 0 lets it match only at the very beginning, so a name with the
  // prefix further in does not count as a guest's.
  if (friendInfo.display_name().rfind(ServerConnection::kGuestPrefix, 0) == 0) {
    // Guests have no picture of their own: the default one, kept for good.
    if (PlayerData::defaultAvatarUrl) avatarUrl = PlayerData::defaultAvatarUrl();
    category = "p";
  } else if (PlayerData::avatarUrl) {
    // The hook takes size by reference and may change it, so it has to run before size is handed
    // to the cache.
    avatarUrl = PlayerData::avatarUrl(friendInfo.user_id(), size, PlayerData::AvatarUrlSizeTier::Small);
  }
  // With no request to wait for, the default sprite is final and the spinner must not be left on.
  if (cache == nullptr || avatarUrl.empty()) {
    const UIData* data = UIData::Get();
    SetupAvatarImage(data != nullptr ? data->DefaultAvatarSprite : nullptr);
    ShowSpinner(false);
    return;
  }
  // The callbacks can outlive this badge, so they hold a weak pointer and test it before touching
  // self. avatarUrl is already set at this point, because both handlers compare the answer's URL
  // with it.
  std::weak_ptr<bool> alive = alive_;
  engine::Ref<UICareerFriend> self(this);
  const std::shared_ptr<engine::Sprite> cached = cache->GetSpriteFromCache(
      avatarUrl, category, size,
      [self, alive](const std::shared_ptr<engine::Sprite>& sprite, const std::string& url) {
        if (UICareerFriend* label = alive.expired() ? nullptr : self.get()) label->OnAvatarReceived(sprite, url);
      },
      [self, alive](const std::string& url) {
        if (UICareerFriend* label = alive.expired() ? nullptr : self.get()) label->OnAvatarFailedReceived(url);
      });
  if (cached) {
    ShowSpinner(false);
    return;
  }
  // Hidden until the picture arrives, with the default avatar meanwhile.
  gameObject()->SetActive(false);
  const UIData* data = UIData::Get();
  SetupAvatarImage(data != nullptr ? data->DefaultAvatarSprite : nullptr);
  ShowSpinner(true);
}

void UICareerFriend::SetupAvatarImage(const std::shared_ptr<engine::Sprite>& sprite) {
  if (engine::ui::Image* image = avatarImage.get()) image->SetSprite(sprite);
}

void UICareerFriend::OnAvatarReceived(const std::shared_ptr<engine::Sprite>& sprite, const std::string& requestedUrl) {
  // A label bound to another friend since ignores the earlier friend's picture.
  if (!isAlive || requestedUrl != avatarUrl) return;
  // Undoes the deactivation Setup made while the picture was on its way.
  gameObject()->SetActive(true);
  ShowSpinner(false);
  SetupAvatarImage(sprite);
}

// Failure only stops the spinner. The badge that Setup deactivated is not activated here, so it
// stays hidden.
void UICareerFriend::OnAvatarFailedReceived(const std::string& requestedUrl) {
  if (!isAlive || requestedUrl != avatarUrl) return;
  ShowSpinner(false);
}

// Only plays the click sound; opening the profile is left to Signal_OnClick, which has its own,
// shorter list of conditions.
void UICareerFriend::Signal_OnItemRelease() {
  if (!isAlive) return;
  const GameManager* game = GameManager::Instance();
  // An active panel blocks the sound unless the game manager says it can be ignored; a missing
  // manager counts as no permission.
  const bool panelFree = !UIRoot::IsPanelActive() || (game != nullptr && game->CanIgnorePanel());
  UIManager* pages = UIManager::Instance();
  const bool popupInFront = pages != nullptr && pages->FrontPopup() != nullptr;
  if (!panelFree || popupInFront || !UIRoot::InputsEnabled() || !UICareer3DPage::canTap) return;
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", false);
}

void UICareerFriend::Signal_OnClick() {
  if (!isAlive || !UICareer3DPage::canTap) return;
  UIRoot::ShowUserInfoPanelForUserId(friendInfo.user_id(), false, false);
}

void UICareerFriend::Update() {
  engine::ui::Image* spinner = loadingAvatar.get();
  // activeInHierarchy also covers the parents, so a spinner under a hidden object is not turned.
  if (spinner == nullptr || !spinner->gameObject()->activeInHierarchy()) return;
  // Scaling by the frame time keeps the speed independent of the frame rate: a 0.02 s frame turns
  // it 3 degrees, a full turn takes 2.4 s.
  spinner->transform()->Rotate(engine::Vector3{0, 0, -1}, kSpinnerDegreesPerSecond * TimeManager::deltaTime());
}
