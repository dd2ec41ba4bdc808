/*
 * Shows one friend on the career map: an avatar picture, a loading sign that turns while the
 * picture is fetched, and a tap that opens the friend's info panel. Setup takes a progress entry,
 * puts up the default avatar and asks the sprite cache for the real one, which arrives at once or
 * through a callback. Callbacks are matched against avatarUrl, so an answer for an earlier friend
 * is dropped. Fades run as a routine, of which only one may be active, and isAlive turns calls
 * away after destruction.
 */
#include "career/map/UIFriendLabel.h"

#include "career/UICareer3DPage.h"
#include "core/scene/Click3DController.h"
#include "core/TimeManager.h"
#include "downloads/SpriteCacheManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "social/PlayWithFriendsManager.h"
#include "career/map/UIFriendsGroup.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIData.h"

ENGINE_REGISTER_TYPE(UIFriendLabel, engine::MonoBehaviour);

namespace {

// Touches the object only when its state differs, so repeated calls do not toggle it again.
void SetShown(engine::SpriteRenderer* renderer, bool shown) {
  if (renderer != nullptr && renderer->gameObject()->activeSelf() != shown) renderer->gameObject()->SetActive(shown);
}

std::shared_ptr<engine::Sprite> DefaultAvatar() {
  const UIData* ui = UIData::Get();
  return ui != nullptr ? ui->DefaultAvatarSprite : nullptr;
}

}  // namespace

void UIFriendLabel::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("bg1", bg1);
  v.Field("bg2", bg2);
  v.Field("mask", mask);
  v.Field("plus", plus);
  v.Field("avatarImage", avatarImage);
  v.Field("loading", loading);
}

// Built once on first use and extends the base class's table; the strings are the names these
// handlers are reached by.
const engine::MessageTable& UIFriendLabel::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("OnClickDown", &UIFriendLabel::OnClickDown),
       engine::Message("OnShowCurrentPlayer", &UIFriendLabel::OnShowCurrentPlayer)});
  return table;
}

void UIFriendLabel::Setup(UIFriendsGroup* group, const protocol::friend_progress& entry) {
  if (!isAlive) return;
  // The tap detector casts through the camera the group faces; the template cannot name it.
  if (group != nullptr && group->cam) {
    if (Click3DController* click = gameObject()->GetComponent<Click3DController>()) click->referenceCamera = group->cam;
  }
  // An entry with identical serialized bytes leaves the label as it is, so a refresh neither
  // restarts the download nor flashes the default avatar. The camera above is set even then.
  if (friendProgres.has_value() && friendProgres->SerializeAsString() == entry.SerializeAsString()) return;
  ToggleBg(false);
  StopAllRoutines();
  friendProgres = entry;
  parent = group;
  // Looked up before LoadAvatar, which takes the user id and display name from this record.
  currentFriend = PlayWithFriendsManager::Instance().GetFriend(entry.user_id());
  SetupAvatarImage(DefaultAvatar());
  ShowLoading(true);
  LoadAvatar();
}

void UIFriendLabel::LoadAvatar() {
  if (!isAlive) return;
  // No record or no address: no picture is on its way, so the sign does not turn for one.
  if (!currentFriend.has_value()) {
    ShowLoading(false);
    return;
  }
  int32_t size = -1;
  std::string category = SpriteCacheManager::TEMPORARY_CATEGORY;
  // An unset avatarUrl hook yields an empty address, which ends below with the sign hidden and the
  // default avatar kept.
  std::string url = PlayerData::avatarUrl ? PlayerData::avatarUrl(currentFriend->user_id(), size,
                                                                   PlayerData::AvatarUrlSizeTier::Small)
                                          : std::string();
  // A search limited to position 0 is a starts-with test. Guests share one default picture, so it
  // goes into the permanent category instead of the temporary one.
  if (currentFriend->display_name().rfind(ServerConnection::kGuestPrefix, 0) == 0) {
    url = PlayerData::defaultAvatarUrl ? PlayerData::defaultAvatarUrl() : std::string();
    category = SpriteCacheManager::PERMANENT_CATEGORY;
  }
  // Stored before the request because the callbacks compare their address with it.
  avatarUrl = url;
  SpriteCacheManager* cache = SpriteCacheManager::Instance();
  if (cache == nullptr || avatarUrl.empty()) {
    ShowLoading(false);
    return;
  }
  // The callbacks hold a Ref, so an answer that comes after the label is gone does nothing.
  engine::Ref<UIFriendLabel> self(this);
  std::shared_ptr<engine::Sprite> atHand = cache->GetSpriteFromCache(
      avatarUrl, category, size,
      [self](const std::shared_ptr<engine::Sprite>& s, const std::string& u) {
        if (self) self->OnAvatarReceived(s, u);
      },
      [self](const std::string& u) {
        if (self) self->OnAvatarFailedReceived(u);
      });
  // Null means the picture is not at hand; the sign keeps turning until one of the callbacks hides
  // it.
  if (atHand != nullptr) {
    SetupAvatarImage(atHand);
    ShowLoading(false);
  }
}

void UIFriendLabel::SetupAvatarImage(std::shared_ptr<engine::Sprite> sprite, bool /*assign*/) {
  engine::SpriteRenderer* picture = avatarImage.get();
  if (picture == nullptr) return;
  // Width in world units: 256 pixels at 100 per unit are 2.56, so the scale becomes kPictureWidth
  // / 2.56. A null sprite or a zero density gives 0, which skips the scaling and avoids the
  // division.
  const float width = sprite != nullptr && sprite->pixelsPerUnit() > 0.0f ? sprite->rect().width / sprite->pixelsPerUnit() : 0.0f;
  // Every picture the same size, whatever its resolution.
  if (width > 0.0f) picture->transform()->SetLocalScale({kPictureWidth / width, kPictureWidth / width, 0.0f});
  picture->SetSprite(std::move(sprite));
}

void UIFriendLabel::OnAvatarReceived(const std::shared_ptr<engine::Sprite>& avatarSprite, const std::string& requestedUrl) {
  if (!isAlive || requestedUrl != avatarUrl || !loading) return;
  ShowLoading(false);
  SetupAvatarImage(avatarSprite);
}

// Only the sign goes; the default avatar from Setup stays as the picture.
void UIFriendLabel::OnAvatarFailedReceived(const std::string& requestedUrl) {
  if (!isAlive || requestedUrl != avatarUrl || !loading) return;
  ShowLoading(false);
}

void UIFriendLabel::ShowLoading(bool shown) { SetShown(loading.get(), shown); }

bool UIFriendLabel::LoadingShown() const { return loading && loading->gameObject()->activeSelf(); }

void UIFriendLabel::ToggleBg(bool /*value*/) {
  SetShown(bg1.get(), true);
  SetShown(bg2.get(), false);
}

void UIFriendLabel::ToggleOtherFriends(bool value) {
  if (isAlive) SetShown(plus.get(), value);
}

void UIFriendLabel::ToggleVisibility(bool shown) {
  if (!isAlive) return;
  // Two fades at once would pull the same colours in opposite directions.
  StopAllRoutines();
  StartRoutine(ToggleVisiblityInternal(this, shown));
}

engine::Routine UIFriendLabel::ToggleVisiblityInternal(engine::Ref<UIFriendLabel> self, bool shown) {
  // Set before the fade starts, so a label on its way out no longer answers taps.
  self->visible = shown;
  if (shown && self->mask) self->mask->SetEnabled(true);
  const engine::Color target = shown ? engine::Color(1.0f, 1.0f, 1.0f, 1.0f) : engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
  float t = 0.0f;
  while (t < kFadeSeconds) {
    t += TimeManager::deltaTime();
    const float f = t / kFadeSeconds;
    engine::Color base = target;
    if (engine::SpriteRenderer* b = self->bg1.get()) {
      // Blends from the current colour, not from the colour at the start, so the fade runs ahead
      // of linear. With f at 0.25, 0.5, 0.75 and 1 the distance covered is 25%, 62.5%, about 91%
      // and 100%.
      b->SetColor(engine::Color::Lerp(b->color(), target, f));
      base = b->color();
    }
    // The other renderers follow bg1's new colour, one blend further on. Without bg1, base equals
    // the target and they jump there in the first frame.
    const engine::Color blended = engine::Color::Lerp(base, target, f);
    for (engine::SpriteRenderer* r : {self->bg2.get(), self->plus.get(), self->avatarImage.get(), self->loading.get()})
      if (r != nullptr) r->SetColor(blended);
    // On the way out the mask stays on until kMaskOffAfter has passed; on the way in it is enabled
    // before the first frame.
    if (!shown && t > kMaskOffAfter && self->mask) self->mask->SetEnabled(false);
    co_await engine::NextFrame{};
    if (!self) co_return;
  }
}

void UIFriendLabel::Update() {
  if (!isAlive || !LoadingShown()) return;
  // Scaled by frame time, so the speed does not depend on frame rate; the minus sign turns it
  // about the reversed forward axis.
  loading->transform()->Rotate(engine::Vector3::forward() * -1.0f, kLoadingDegreesPerSecond * TimeManager::deltaTime());
}

void UIFriendLabel::OnClickDown() {
  // The flag is static, so a press on any label clears it for all groups.
  if (isAlive) UIFriendsGroup::willClose = false;
}

void UIFriendLabel::OnShowCurrentPlayer() {
  if (!isAlive || !visible || !UICareer3DPage::CanTap()) return;
  UIFriendsGroup* group = parent.get();
  // The group is asked last, once the label is known to be visible and the page accepts taps; a
  // false answer keeps the panel closed.
  if (group == nullptr || !group->OnFirendLabelClick()) return;
  if (currentFriend.has_value() && !currentFriend->user_id().empty())
    UIRoot::ShowUserInfoPanelForUserId(currentFriend->user_id(), false, false);
}

void UIFriendLabel::OnDisable() { StopAllRoutines(); }

// Calls that still arrive after this return early on the flag.
void UIFriendLabel::OnDestroy() { isAlive = false; }
