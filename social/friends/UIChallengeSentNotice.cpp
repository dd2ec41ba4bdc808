#include "social/friends/UIChallengeSentNotice.h"

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "core/state/AppStateManager.h"
#include "downloads/SpriteCacheManager.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "net/ServerConnection.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "social/friends/FriendNotices.h"
#include "ui/shell/UIData.h"

ENGINE_REGISTER_TYPE(UIChallengeSentNotice, ReroraNotification::Notification);

namespace {

using StateManagement::AppStateManager;
using StateManagement::ExtraState;

std::string ReplaceFirst(std::string text, const std::string& marker, const std::string& with) {
  const size_t at = text.find(marker);
  if (at != std::string::npos) text.replace(at, marker.size(), with);
  return text;
}

std::shared_ptr<engine::Sprite> DefaultAvatar() {
  if (const UIData* ui = UIData::Get(); ui != nullptr && ui->DefaultAvatarSprite) return ui->DefaultAvatarSprite;
  return PlayerData::defaultAvatarSprite ? PlayerData::defaultAvatarSprite() : nullptr;
}

}  // namespace

UIChallengeSentNotice::Hooks& UIChallengeSentNotice::hooks() {
  static Hooks h;
  static const bool reset = (engine::OnEngineReset([] { h = Hooks{}; }), true);
  (void)reset;
  return h;
}

void UIChallengeSentNotice::Fields(engine::FieldVisitor& v) {
  ReroraNotification::Notification::Fields(v);
  v.Field("avatarImage", avatarImage);
  v.Field("tfUserName", tfUserName);
  v.Field("Anim", Anim);
  v.Field("content", content);
}

const engine::MessageTable& UIChallengeSentNotice::Messages() const {
  static const engine::MessageTable table(
      ReroraNotification::Notification::Messages(),
      {engine::Message("Signal_OnDismissRelease", &UIChallengeSentNotice::Signal_OnDismissRelease),
       engine::Message("OnBackButtonAction", &UIChallengeSentNotice::OnBackButtonAction)});
  return table;
}

engine::GameObject* UIChallengeSentNotice::Content() {
  return content.get() != nullptr ? content.get() : gameObject();
}

void UIChallengeSentNotice::PlayClip(const std::string& clip) {
  if (engine::Animation* a = Anim.get(); a != nullptr && a->GetState(clip) != nullptr) {
    a->Rewind(clip);
    a->Play(clip);
  }
}

void UIChallengeSentNotice::OnShow(std::shared_ptr<ReroraNotification::NotificationData> notice) {
  ReroraNotification::Notification::OnShow(notice);
  const auto* sent = dynamic_cast<const ReroraNotification::ChallangeSentNotifData*>(notice.get());
  if (sent == nullptr) {
    engine::Debug::LogError("[UIChallengeSentNotice] the notice holds no friend; it is closed");
    Content()->SetActive(false);
    OnHide();
    return;
  }
  data = sent->data;
  if (tfUserName.get() != nullptr) {
    tfUserName->SetText(ReplaceFirst(LocalizationManager::Localized("challenge_sent_notice"), "$",
                                     Rerora::Friends::EscapeRichText(data.display_name())));
  }
  RequestAvatar();
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("menu_panel", false);
  PlayClip("FriendChallengeNotice@");
  if (AppStateManager* states = AppStateManager::Get()) states->AddExtraState(ExtraState::ChallengeSentNotice);
  StartTimeout((hooks().showSeconds ? hooks().showSeconds() : 2.0f) / 2.0f);
}

void UIChallengeSentNotice::RequestAvatar() {
  // A guest has no picture of its own: the default one, kept for good.
  const bool guest = data.display_name().rfind(ServerConnection::kGuestPrefix, 0) == 0;
  int32_t size = -1;
  std::string category = SpriteCacheManager::TEMPORARY_CATEGORY;
  avatarUrl.clear();
  if (guest) {
    if (PlayerData::defaultAvatarUrl) avatarUrl = PlayerData::defaultAvatarUrl();
    category = SpriteCacheManager::PERMANENT_CATEGORY;
  } else if (PlayerData::avatarUrl) {
    avatarUrl = PlayerData::avatarUrl(data.user_id(), size, PlayerData::AvatarUrlSizeTier::Default);
  }
  std::shared_ptr<engine::Sprite> cached;
  SpriteCacheManager* cache = SpriteCacheManager::Instance();
  if (cache != nullptr && !avatarUrl.empty()) {
    engine::Ref<UIChallengeSentNotice> self(this);
    cached = cache->GetSpriteFromCache(
        avatarUrl, category, size,
        [self](const std::shared_ptr<engine::Sprite>& sprite, const std::string& url) {
          if (UIChallengeSentNotice* notice = self.get()) notice->OnAvatarReceived(sprite, url);
        },
        [self](const std::string& url) {
          if (UIChallengeSentNotice* notice = self.get()) notice->OnAvatarFailedReceived(url);
        });
  }
  if (!cached && avatarImage.get() != nullptr) avatarImage->SetSprite(DefaultAvatar());
}

void UIChallengeSentNotice::OnAvatarReceived(const std::shared_ptr<engine::Sprite>& sprite, const std::string& requestedUrl) {
  if (requestedUrl == avatarUrl && sprite && avatarImage.get() != nullptr) avatarImage->SetSprite(sprite);
}

void UIChallengeSentNotice::OnChangeTimeOut(float seconds) {
  ReroraNotification::Notification::OnChangeTimeOut(seconds);
  timeout = seconds;
}

void UIChallengeSentNotice::Update() {
  if (notificationData == nullptr) return;
  // The queue hid the banner (an urgent notice, or its kind removed): it shows afresh when its turn comes.
  if (!Content()->activeSelf() && !IsClosing()) {
    if (AppStateManager* states = AppStateManager::Get()) states->RemoveExtraState(ExtraState::ChallengeSentNotice);
    notificationData.reset();
    timeoutTimer = -1.0f;
    return;
  }
  StepTimers(kCloseSeconds);
}

void UIChallengeSentNotice::Close() {
  if (!BeginClose()) return;
  if (AppStateManager* states = AppStateManager::Get()) states->RemoveExtraState(ExtraState::ChallengeSentNotice);
  PlayClip("FriendChallengeNoticeClose@");
}

void UIChallengeSentNotice::Signal_OnDismissRelease() {
  if (notificationData == nullptr || IsClosing() || !Content()->activeSelf()) return;
  if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) hub->OnFacebookFriendStatusNotificationDismiss();
  timeoutTimer = -1.0f;
  Close();
}
