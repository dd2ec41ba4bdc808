/*
 * Fills an inbox row from one gift entry and carries it through its exchange. Setup copies the
 * entry, chooses the button, texts, coin icon and picture, and clears what an earlier entry left,
 * so one row can be reused. A press goes through OnButton to the page above the row;
 * OnRequestSuccess and OnFacebookRequestFailure then change labels or free the buttons. Pictures
 * may arrive late and are matched against avatarUrl, the address of the entry now shown.
 * StartExitAnim sets animating, which lets Update watch for the end of the exit and tell the inbox
 * section once.
 */
#include "social/friends/UIGiftRequestItem.h"

#include <algorithm>

#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "core/TextPlaceholders.h"
#include "core/qrt/StringUtils.h"
#include "downloads/SpriteCacheManager.h"
#include "engine/Application.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/ServerConnection.h"
#include "presentation/audio/GameAudioManager.h"
#include "social/PlayWithFriendsManager.h"
#include "social/pages/UIPlayWithFriendsInboxSection.h"
#include "social/pages/UIPlayWithFriendsPage.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIData.h"

ENGINE_REGISTER_TYPE(UIGiftRequestItem, engine::MonoBehaviour);

namespace {

using Quillon::Core::ReplacedFirst;

// Touches the object only when its state really changes, so calling Setup again for the same kind
// of entry does not switch buttons off and on.
void Visible(const engine::Ref<engine::ui::Button>& bt, bool on) {
  if (bt && bt->gameObject()->activeSelf() != on) bt->gameObject()->SetActive(on);
}
void Label(const engine::Ref<engine::ui::Text>& tf, const char* key) {
  if (tf) tf->SetText(UIDynamic::LocalizedText(key));
}
void Interactable(const engine::Ref<engine::ui::Button>& bt, bool on) {
  if (bt) bt->SetInteractable(on);
}
}  // namespace

const char* UIGiftData::TypeName(GiftType type) {
  switch (type) {
    case GiftType::FREE: return "FREE";
    case GiftType::GIFT_TO_ACCEPT: return "GIFT_TO_ACCEPT";
    case GiftType::GIFT_TO_ACCEPT_AND_RETURN: return "GIFT_TO_ACCEPT_AND_RETURN";
    case GiftType::GIFT_TO_SEND: return "GIFT_TO_SEND";
  }
  // Reached only by a value outside the enum, such as one cast from a raw integer. The empty
  // string keeps the concatenation in ToString valid, which a null pointer would not.
  return "";
}

std::string UIGiftData::ToString() const { return "GiftData: " + giftData.ToString() + ", GiftType: " + TypeName(giftType); }

void UIGiftRequestItem::Fields(engine::FieldVisitor& v) {
  v.Field("anim", anim);
  v.Field("avatarImage", avatarImage);
  v.Field("tfUserName", tfUserName);
  v.Field("tfDescr", tfDescr);
  v.Field("btAccept", btAccept);
  v.Field("tfAcceptBtnLabel", tfAcceptBtnLabel);
  v.Field("btAcceptAndReturn", btAcceptAndReturn);
  v.Field("tfAcceptAndReturnBtnLabel", tfAcceptAndReturnBtnLabel);
  v.Field("btSend", btSend);
  v.Field("tfSendBtnLabel", tfSendBtnLabel);
  v.Field("cashIco", cashIco);
}

// The table is built on the first call and shared by all rows. It extends the base class's table,
// so messages known there stay known here.
const engine::MessageTable& UIGiftRequestItem::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnAcceptRelease", &UIGiftRequestItem::Signal_OnAcceptRelease),
       engine::Message("Signal_OnAcceptAndReturnRelease", &UIGiftRequestItem::Signal_OnAcceptAndReturnRelease),
       engine::Message("Signal_OnSendRelease", &UIGiftRequestItem::Signal_OnSendRelease)});
  return table;
}

void UIGiftRequestItem::Awake() {
  isAlive = true;
  // The speed is set once here and holds for later plays: at 1.25 a clip of 1 second is over in
  // 0.8 seconds. A row without an animation or clip skips this and leaves by the timer in Update.
  if (anim) {
    if (engine::AnimationState* state = anim->clip() ? anim->GetState(anim->clip()->name) : nullptr) state->speed = kClipSpeed;
  }
}

void UIGiftRequestItem::OnDestroy() { isAlive = false; }

// The separator cut comes first, then the cut at the first space. "Ana Maria#77" with separator
// "#" becomes "Ana Maria", which a free gift shows whole and other entries shorten to "Ana". A
// name without a space stays whole, because find gives npos and substr then takes everything.
std::string UIGiftRequestItem::ShownName(const std::string& displayName, const std::string& separator, bool freeGift) {
  std::string name = ServerConnection::CutDisplayName(displayName, separator);
  if (!freeGift) name = name.substr(0, name.find(' '));
  return name;
}

// Text narrower than its label puts the icon 32 past the end of the text; otherwise the icon sits
// 22 past the label's edge. With the label at 10 and 300 wide, a text of 100 gives 10 + 100 + 32 =
// 142, and a text of 400 gives 10 + 300 + 22 = 332. Equal widths take the second form.
float UIGiftRequestItem::CoinIconX(float labelX, float preferredWidth, float labelWidth) {
  return preferredWidth < labelWidth ? labelX + preferredWidth + 32.0f : labelX + labelWidth + 22.0f;
}

void UIGiftRequestItem::Setup(const UIGiftData& data) {
  // Stored before anything else, because IsGiftRequest, IsAcceptAndReturn and
  // IsGiftSuggestionRequest below read the member and not the parameter.
  uiGiftData = data;
  const GiftData& gift = data.giftData;
  const std::string& id = gift.CoreDetails.Id;

  Label(tfAcceptBtnLabel, "gifting_accept");
  Label(tfAcceptAndReturnBtnLabel, "gifting_accept_and_return");
  Label(tfSendBtnLabel, "gifting_send");
  // A reused row may still carry the sent or accepted label and a locked button from its last
  // entry, so labels, flag and locks are all put back.
  requestAccepted = false;
  SetButtonsInteractable(true);

  const bool request = IsGiftRequest();
  // The three conditions exclude one another and cover every type, so exactly one of the buttons
  // is shown.
  Visible(btSend, request);
  Visible(btAccept, !request && !IsAcceptAndReturn());
  Visible(btAcceptAndReturn, !request && IsAcceptAndReturn());

  if (tfUserName) {
    // The other player chose the name: never markup.
    tfUserName->SetSupportRichText(false);
    ConfigurationManager* config = ConfigurationManager::Instance();
    tfUserName->SetText(ShownName(gift.CoreDetails.DisplayName, config != nullptr ? config->GetUsernameLimitCharacters() : std::string(),
                                  gift.IsFreeGift));
  }

  // A suggestion brings no coins whatever its type says, so it is tested beside the request type.
  const bool coins = !request && !IsGiftSuggestionRequest();
  if (tfDescr) {
    if (IsGiftSuggestionRequest()) tfDescr->SetText(UIDynamic::LocalizedText("gifting_needs_gift_descr"));
    else if (request) tfDescr->SetText(UIDynamic::LocalizedText("gifting_requested_you_gift_descr"));
    else tfDescr->SetText(ReplacedFirst(UIDynamic::LocalizedText("gifting_sent_you_gift_descr"), "$",
                                        QRT::Core::StringUtils::FormatGroupSeparator(static_cast<uint64_t>(gift.Amount))));
  }
  if (cashIco) {
    cashIco->SetActive(coins);
    if (coins && tfDescr) {
      engine::Vector3 p = cashIco->transform()->localPosition();
      const engine::ui::RectTransform* rect = tfDescr->rectTransform();
      // Reads the preferred width after the description was set above, since the icon's place
      // depends on the new text. Without a rect the width counts as 0, which puts the icon 22 past
      // the label's position.
      p.x = CoinIconX(tfDescr->transform()->localPosition().x, tfDescr->preferredWidth(), rect != nullptr ? rect->rect().width : 0.0f);
      cashIco->transform()->SetLocalPosition(p);
    }
  }

  // Emptied first, so that an entry for which no address is found does not keep the last one's,
  // and a late picture for that old address no longer matches.
  avatarUrl.clear();
  int32_t textureSize = -1;
  const PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  // Real gifts and requests, and suggestions that are already friends, take their picture by user
  // id. Other suggestions are looked up among the invitable players by Facebook id; if that finds
  // nothing, the address stays empty and the default avatar is shown.
  if (!IsGiftSuggestionRequest() || friends.IsFriend(id)) {
    if (const ServerConnection* connection = ServerConnection::Instance())
      avatarUrl = connection->GetAvatarUrl(id, textureSize, ServerConnection::AvatarUrlSizeTier::Small);
  } else if (const auto invitable = friends.GetInvitable(gift.FacebookId)) {
    avatarUrl = invitable->pictureUrl;
  }
  RequestAvatar(textureSize);

  ResetExitClip();
  Interactable(btAccept, true);
  animating = false;
}

void UIGiftRequestItem::RequestAvatar(int32_t textureSize) {
  std::shared_ptr<engine::Sprite> cached;
  SpriteCacheManager* cache = SpriteCacheManager::Instance();
  if (cache != nullptr && !avatarUrl.empty()) {
    // The callbacks hold a reference that is tested before use, because the row may be gone by the
    // time the picture arrives.
    engine::Ref<UIGiftRequestItem> self(this);
    cached = cache->GetSpriteFromCache(
        avatarUrl, SpriteCacheManager::TEMPORARY_CATEGORY, textureSize,
        [self](const std::shared_ptr<engine::Sprite>& sprite, const std::string& url) {
          if (self) self->OnAvatarReceived(sprite, url);
        },
        [self](const std::string& url) {
          if (self) self->OnAvatarFailedReceived(url);
        });
  }
  if (avatarImage) {
    const UIData* data = UIData::Get();
    // A cached picture is shown at once. Otherwise the default avatar replaces the previous
    // entry's picture until OnAvatarReceived brings the new one.
    avatarImage->SetSprite(cached != nullptr ? cached : (data != nullptr ? data->DefaultAvatarSprite : nullptr));
  }
}

void UIGiftRequestItem::OnAvatarReceived(const std::shared_ptr<engine::Sprite>& sprite, const std::string& requestedUrl) {
  // A late picture for an entry this row no longer shows belongs to someone else.
  if (!isAlive || requestedUrl != avatarUrl) return;
  if (avatarImage) avatarImage->SetSprite(sprite);
}

void UIGiftRequestItem::SetButtonsInteractable(bool on) {
  Interactable(btAccept, on);
  Interactable(btAcceptAndReturn, on);
  Interactable(btSend, on);
}

void UIGiftRequestItem::OnAcceptAll() {
  if (isAlive) SetButtonsInteractable(false);
}

void UIGiftRequestItem::OnFacebookRequestFailure() {
  if (isAlive) SetButtonsInteractable(true);
}

void UIGiftRequestItem::OnButton(const engine::Ref<engine::ui::Button>& pressed) {
  if (!isAlive || !UIRoot::IsInputValid()) return;
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", false);
  const ServerConnection* connection = ServerConnection::Instance();
  // Without a usable connection the game manager is told and the button stays free, so the player
  // can press again later.
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable || connection == nullptr ||
      !connection->CanSendRequest()) {
    if (GameManager* game = GameManager::Instance()) game->OnNetworkNotReachable();
    return;
  }
  UIPlayWithFriendsPage* page = GetComponentInParent<UIPlayWithFriendsPage>(true);
  // Locked only if the page took the entry. The lock then lasts until Setup or
  // OnFacebookRequestFailure lifts it.
  if (page != nullptr && page->OnAcceptGift(uiGiftData)) Interactable(pressed, false);
}

void UIGiftRequestItem::OnRequestSuccess() {
  if (!isAlive) return;
  if (IsGiftSuggestionRequest()) {
    Label(tfSendBtnLabel, "friends_button_sent");
  } else if (IsAcceptAndReturn()) {
    // An accept-and-return may report success twice. The first call finds requestAccepted false
    // and shows the sent label, the second finds it true and shows the accepted one, which is why
    // the flag is set after the labels.
    Label(tfAcceptAndReturnBtnLabel, requestAccepted ? "gifting_accepted" : "friends_button_sent");
  } else {
    Label(tfAcceptBtnLabel, "gifting_accepted");
  }
  requestAccepted = true;
}

void UIGiftRequestItem::ResetExitClip() {
  if (!anim) return;
  anim->Stop();
  anim->Rewind();
  anim->Sample();
}

void UIGiftRequestItem::StartExitAnim() {
  if (!isAlive) return;
  // Resetting first makes a second call start the exit over instead of going on from the middle.
  ResetExitClip();
  if (anim) anim->Play();
  animating = true;
  exitElapsed_ = 0.0f;
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySoundDelayed("menu_player_move", 0.5f, 0.15f);
}

void UIGiftRequestItem::Update() {
  if (!animating) return;
  exitElapsed_ += engine::Time::deltaTime();
  const engine::AnimationState* state = anim && anim->clip() ? anim->GetState(anim->clip()->name) : nullptr;
  // A clip with a length decides for itself; being disabled counts as ended too, so a clip that
  // was stopped cannot hold the row. Without such a clip the timer decides: at 0.125 seconds a
  // frame the row waits at 0.25 and leaves at 0.375, past the limit of 0.3.
  const bool ended = state != nullptr && state->length() > 0.0f ? state->normalizedTime() >= 1.0f || !state->enabled
                                                                : exitElapsed_ >= kExitSeconds;
  if (!ended) return;
  // Cleared before the section is told, so the end is reported once per exit and a new exit
  // started from that call is not wiped out.
  animating = false;
  if (UIPlayWithFriendsInboxSection* section = GetComponentInParent<UIPlayWithFriendsInboxSection>(true))
    section->OnGiftRequestItemAnimEnded(this);
}
