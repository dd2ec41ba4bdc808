/*
 * The upper part of a player profile: avatar with its zoom, name, level, id, perk line, kit logo
 * and a sliding strip of event cups and season badges. FillData clears the last player's state,
 * stores the new data and starts the picture request and the strip. Strip items ask for their art
 * through hooks, and Update fills the slider once the first items have theirs; after that, art is
 * taken and freed as elements scroll in and out. Routines play the zoom, the fade and the count
 * label's slide, and flags such as animatingZoomed and cntTextIsOut keep them from overlapping.
 * The popup is reused, so OnHide and ResetData must undo whatever a running animation left behind.
 */
#include "social/profile/UIUserDataHeader.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "config/ConfigurationManager.h"
#include "config/ReroraABTests.h"
#include "core/TimeManager.h"
#include "core/qrt/Easing.h"
#include "core/qrt/QRTEasing.h"
#include "customization/BallsBonuses.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "customization/character/CharacterCustomizationModelSO.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "engine/animation/Animator.h"
#include "downloads/SpriteCacheManager.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/ServerConnection.h"
#include "persistence/LocalizedText.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "social/PlayWithFriendsManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIData.h"
#include "ui/widgets/UISliderComponent.h"
#include "ui/widgets/UISliderElement.h"
#include "ui/widgets/UISliderElementContent.h"

ENGINE_REGISTER_TYPE(UIUserDataHeader, engine::MonoBehaviour);

UIUserDataHeader::Hooks& UIUserDataHeader::hooks() {
  static Hooks h;
  // The static initializer registers the reset just once, at the first call. An engine reset then
  // puts default hooks back, so functions set in one run do not carry over into the next.
  static const bool reset = (engine::OnEngineReset([] { h = Hooks{}; }), true);
  (void)reset;
  return h;
}

// scrollerController is not among the visited members; Awake looks it up under scrollerRoot
// instead.
void UIUserDataHeader::Fields(engine::FieldVisitor& v) {
  v.Field("closePanelButton", closePanelButton);
  v.Field("avatarImage", avatarImage);
  v.Field("flagRoot", flagRoot);
  v.Field("userFlag", userFlag);
  v.Field("userImageRoot", userImageRoot);
  v.Field("loadingAvatar", loadingAvatar);
  v.Field("expBar", expBar);
  v.Field("btZoom", btZoom);
  v.Field("zoomedImageRoot", zoomedImageRoot);
  v.Field("zoomedImageContent", zoomedImageContent);
  v.Field("zoomedImage", zoomedImage);
  v.Field("iconMask", iconMask);
  v.Field("closeButtonCanvasGroup", closeButtonCanvasGroup);
  v.Field("bgClickableCanvasGroup", bgClickableCanvasGroup);
  v.Field("zoomedImageCanvasGroup", zoomedImageCanvasGroup);
  v.Field("ballPerksLeaderboardGO", ballPerksLeaderboardGO);
  v.Field("ballPerksLeaderboardText", ballPerksLeaderboardText);
  v.Field("zoomedImageAnimDuration", zoomedImageAnimDuration);
  v.Field("closeButtonzoomedImageAnimDuration", closeButtonzoomedImageAnimDuration);
  v.Field("tfName", tfName);
  v.Field("tfLevel", tfLevel);
  v.Field("tfUserId", tfUserId);
  v.Field("cupsCountText", cupsCountText);
  v.Field("noCupsRoot", noCupsRoot);
  v.Field("loadingEventCups", loadingEventCups);
  v.Field("sizeInfo", sizeInfo);
  v.Field("noCupsText", noCupsText);
  v.Field("scrollerRoot", scrollerRoot);
  v.Field("rightShadow", rightShadow);
  v.Field("cupBadgeColors", cupBadgeColors);
  v.Field("seasonBadgeColors", seasonBadgeColors);
  v.Field("knockoutBadgeColor", knockoutBadgeColor);
  v.Field("cupCanvasGroup", cupCanvasGroup);
  v.Field("timeToCupFadeIn", timeToCupFadeIn);
  v.Field("cupsCountAnimDuration", cupsCountAnimDuration);
  v.Field("cupCountDisappearThreshold", cupCountDisappearThreshold);
  v.Field("officialKitImage", officialKitImage);
  v.Field("cupInformationRoot", cupInformationRoot);
  v.Field("CupPopupAnimator", CupPopupAnimator);
}

// Handlers are reached by their text name through this table, so renaming a method means keeping
// or changing its string too. The base class's table is passed in, which keeps its messages
// reachable.
const engine::MessageTable& UIUserDataHeader::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnZoomReleased", &UIUserDataHeader::Signal_OnZoomReleased),
       engine::Message("Signal_OnZoomObjectClosed", &UIUserDataHeader::Signal_OnZoomObjectClosed),
       engine::Message("Signal_OnCupInfoReleased", &UIUserDataHeader::Signal_OnCupInfoReleased),
       engine::Message("Signal_OnCupInfoClosed", &UIUserDataHeader::Signal_OnCupInfoClosed)});
  return table;
}

void UIUserDataHeader::OnHide() {
  // The popup is gone: the large picture goes with it, without a closing play.
  if (zoomRoutine_.valid()) StopRoutine(zoomRoutine_);
  // A stopped routine no longer runs its own ending, so its work is done here. With
  // animatingZoomed left on, the next tap on the avatar would start no opening, and the panel's
  // close button would stay off as ZoomIn left it.
  zoomRoutine_ = {};
  animatingZoomed = false;
  zoomedImageOpen = false;
  if (zoomedImageRoot) zoomedImageRoot->SetActive(false);
  if (closePanelButton) closePanelButton->SetInteractable(true);
  if (UISliderComponent* slider = scrollerController.get()) {
    slider->StopLightAnimation();
    slider->DestroyElements();
  }
  if (cupPresentationOpen) {
    cupPresentationOpen = false;
    UIRoot::RemoveCupPresentation(true);
  }
  ReleaseItems();
}

namespace {

void Set(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// A reverse search that starts at 0 can match only at the very beginning, so the rest of the text
// is not searched.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

// Copying byte by byte is fine for UTF-8 names, because the byte for "<" never occurs inside a
// longer character.
std::string UIUserDataHeader::EscapeRichText(const std::string& text) {
  std::string out;
  for (char c : text) {
    out += c;
    // A zero-width space after "<" keeps it from opening a tag.
    if (c == '<') out += "\u200B";
  }
  return out;
}

// Cuts at the last underscore, so "a_b_12" becomes "a_b". An underscore in first place is no cut,
// or the name would be empty. Names starting with "Guest" or "Player" stay whole. Escaping comes
// last and applies whether or not the name was cut.
std::string UIUserDataHeader::ShownName(const std::string& displayName, bool hideNumber) {
  std::string name = displayName;
  if (hideNumber && !StartsWith(name, "Guest") && !StartsWith(name, "Player")) {
    const size_t cut = name.rfind('_');
    if (cut != std::string::npos && cut > 0) name = name.substr(0, cut);
  }
  return EscapeRichText(name);
}

// Events are looked up first, so an id known to both hooks becomes an event cup. The product's
// quantity becomes the item's value. An unset hook counts as an unknown id, and an id known to
// neither gives nothing.
std::optional<UIUserDataHeader::BadgeSliderData> UIUserDataHeader::BadgeSliderData::BuildFromProduct(
    const protocol::product_info& product) {
  if (const std::optional<Known> event = hooks().eventOfCup ? hooks().eventOfCup(product.id()) : std::nullopt)
    return BadgeSliderData(event->id, product.quantity(), ProfileBadgeType::SpecialEvent, event->referenceDate, event->knockout);
  if (const std::optional<Known> badge = hooks().seasonBadge ? hooks().seasonBadge(product.id()) : std::nullopt)
    return BadgeSliderData(badge->id, product.quantity(), ProfileBadgeType::Season, badge->referenceDate, false);
  return std::nullopt;
}

// Builds the strip by insertion, cups first and badges second, since the place of a badge depends
// on the highest cup value. Products that neither hook knows are left out. The comparisons are
// strict, so items that tie stay in the order they came in.
std::vector<UIUserDataHeader::BadgeSliderData> UIUserDataHeader::OrderStrip(const std::vector<protocol::product_info>& cups,
                                                                            const std::vector<protocol::product_info>& badges) {
  std::vector<BadgeSliderData> items;
  int32_t top = 1;
  for (const protocol::product_info& cup : cups) {
    std::optional<BadgeSliderData> built = BadgeSliderData::BuildFromProduct(cup);
    if (!built) continue;
    BadgeSliderData item = *built;
    // Knockout cups all rank as value 4, whatever their quantity, which puts them ahead of cups
    // with 3 or less.
    if (item.knockout) item.value = 4;
    auto at = std::find_if(items.begin(), items.end(), [&](const BadgeSliderData& other) {
      return other.value < item.value || (other.value == item.value && other.referenceDate < item.referenceDate);
    });
    items.insert(at, item);
    top = std::max(top, item.value);
  }
  // A badge goes before the first item that is older, or before the first cup whose value is below
  // the highest. With a knockout cup present the highest is 4, so a cup of value 3 already lets a
  // badge in ahead of it, even a much older badge. Without cups the badges simply run from newest
  // to oldest.
  for (const protocol::product_info& badge : badges) {
    std::optional<BadgeSliderData> built = BadgeSliderData::BuildFromProduct(badge);
    if (!built) continue;
    const BadgeSliderData& item = *built;
    auto at = std::find_if(items.begin(), items.end(), [&](const BadgeSliderData& other) {
      return (other.type == ProfileBadgeType::SpecialEvent && other.value < top) || other.referenceDate < item.referenceDate;
    });
    items.insert(at, item);
  }
  return items;
}

namespace {

void Sound(const char* name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, false);
}

// The official-kit picture of an item, once its model is in.
std::shared_ptr<engine::Sprite> KitPicture(const CustomizationItemData* item) {
  // The model may not be loaded yet, in which case there is no picture and the callers leave the
  // logo hidden.
  return item != nullptr && item->model ? item->model->officialKitSprite : nullptr;
}

template <class T>
void Shown(const engine::Ref<T>& c, bool on) {
  // Switches the object only when its state differs, so repeated calls do not set the same state
  // again.
  if (c && c->gameObject()->activeSelf() != on) c->gameObject()->SetActive(on);
}
void Shown(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

std::shared_ptr<engine::Sprite> DefaultAvatar() {
  const UIData* data = UIData::Get();
  return data != nullptr ? data->DefaultAvatarSprite : nullptr;
}

// The category comes either as a word or as its number in text, so "vip" and "2" mean the same.
// Other text gives nothing, and the caller then shows no perk.
std::optional<BallJsonData::BallCategory> PerkCategory(const std::string& text) {
  using Category = BallJsonData::BallCategory;
  if (text == "common" || text == "0") return Category::common;
  if (text == "premium" || text == "1") return Category::premium;
  if (text == "vip" || text == "2") return Category::vip;
  if (text == "legendary" || text == "3") return Category::legendary;
  return std::nullopt;
}

// Writes the fewest digits that read back as the same number: 5.0 becomes "5" and 0.1 becomes
// "0.1", where to_string would give "5.000000" and "0.100000".
std::string Shortest(double value) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

void SetGroup(const engine::Ref<engine::ui::CanvasGroup>& group, float alpha, bool interactable) {
  if (!group) return;
  group->SetAlpha(alpha);
  group->SetInteractable(interactable);
}

void SetSize(engine::ui::RectTransform* rect, engine::Vector2 size) {
  if (rect == nullptr) return;
  rect->SetSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, size.x);
  rect->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, size.y);
}

engine::Vector2 SizeOf(const engine::ui::RectTransform* rect) {
  if (rect == nullptr) return {};
  const engine::Rect r = rect->rect();
  return {r.width, r.height};
}

}  // namespace

// Stops only the spinners. The wait for the first art goes on, so art that arrives later still
// fills the strip through Update.
void UIUserDataHeader::EndLoading() {
  Shown(loadingAvatar, false);
  if (loadingEventCups) loadingEventCups->SetActive(false);
}

// Puts the popup into its loading look and drops all that belongs to the last player, including a
// zoom still playing and the art held by the strip's items. FillData calls it first. It relies on
// the resting positions that Awake measured.
void UIUserDataHeader::ResetData() {
  Shown(loadingAvatar, true);
  if (loadingEventCups) loadingEventCups->SetActive(true);
  if (avatarImage) avatarImage->SetSprite(DefaultAvatar());
  Shown(flagRoot, false);
  Shown(zoomedImageContent, false);
  Set(tfName, "");
  Set(tfLevel, "");
  Set(tfUserId, "");
  if (officialKitImage) officialKitImage->gameObject()->SetActive(false);
  Shown(scrollerRoot, false);
  if (LocalizedText* text = noCupsText.get()) text->SetText("");
  // The loading look of the strip: no label, the empty holder, everything back in place.
  Set(cupsCountText, "");
  if (cupsCountText) cupsCountText->gameObject()->SetActive(false);
  if (noCupsRoot) noCupsRoot->SetActive(true);
  if (cupsCountText)
    if (auto* rt = engine::ui::RectTransform::Of(cupsCountText->gameObject())) rt->SetAnchoredPosition(cupCountOriginalPosition);
  if (rightShadow)
    if (auto* rt = engine::ui::RectTransform::Of(rightShadow.get())) rt->SetAnchoredPosition(gradientOriginalPosition);
  cntTextIsOut = animatingOut = animatingIn = false;
  Shown(cupInformationRoot, false);
  closingCupInfo = false;
  if (zoomRoutine_.valid()) StopRoutine(zoomRoutine_);
  zoomRoutine_ = {};
  Shown(zoomedImageRoot, false);
  animatingZoomed = false;
  Shown(btZoom, false);
  isGuest = false;
  if (closePanelButton) closePanelButton->SetInteractable(true);
  ResetEventData();
  const ConfigurationManager* config = ConfigurationManager::Instance();
  // The configured number is cast as it is, so it may match no named value. CanShowZoom then takes
  // its default branch and allows only the own picture.
  currentZoomIsFor = static_cast<ZoomFor>(config != nullptr ? config->GetGeneralParameter("otherZoomType", 1) : 1);
}

// Holds for one profile only and must come before FillData: SetPerkLine reads the mark, then
// clears it, so the profile after that can show its perk again.
void UIUserDataHeader::HidePerkData() {
  openedFromMatchmaking = true;
  Shown(ballPerksLeaderboardGO, false);
}

bool UIUserDataHeader::OwnId(const std::string& userId) const {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr && !userId.empty() && userId == player->userData.id;
}

// Chooses the perk text: the own profile gets the text of the vip category, another player the
// first perk in their data. It also sets isInBallPerksRevamp, which CanShowZoom reads, so it has
// to run before the picture is requested.
void UIUserDataHeader::SetPerkLine() {
  const ReroraABTests* tests = ReroraABTests::Instance();
  isInBallPerksRevamp = tests != nullptr && tests->IsInGroupsForAbTest(BALL_PERKS_REVAMP_AB_TEST, {"A"});
  const bool wanted = isInBallPerksRevamp && !openedFromMatchmaking;
  openedFromMatchmaking = false;
  // The popup serves one profile after another: a line with nothing of this
  // player's to tell goes, rather than keep the last player's perk.
  std::optional<std::string> line;
  const BallsBonuses* bonuses = BallsBonuses::Get();
  if (wanted && bonuses != nullptr) {
    if (OwnProfile()) {
      if (const auto texts = bonuses->GetBallCategoryBonusTexts(BallJsonData::BallCategory::vip)) line = texts->perk;
    } else if (userData.user_perks_size() > 0) {
      const protocol::perk& perk = userData.user_perks(0);
      // A kind of perk this client does not know is not shown.
      if (const auto category = PerkCategory(perk.perk_category())) {
        std::string text = bonuses->GetBallBonusLocalisedString(*category);
        // The first "$" in the text stands for the number: "+$%" with a value of 5 becomes "+5%".
        // A text without the sign is shown unchanged.
        if (const size_t at = text.find('$'); at != std::string::npos) text.replace(at, 1, Shortest(perk.perk_value()));
        line = std::move(text);
      }
    }
  }
  if (ballPerksLeaderboardText) ballPerksLeaderboardText->SetText(line.value_or(""));
  Shown(ballPerksLeaderboardGO, line.has_value());
}

void UIUserDataHeader::FillData(const protocol::user_data& data, const std::string& userIdForImage, bool profileImageSize,
                                bool hideNumber, const std::optional<std::string>& overridingId) {
  ResetData();
  // Stored before anything else is worked out, because OwnProfile, SetPerkLine and the zoom check
  // read the player from this member and not from the parameter.
  userData = data;
  zoomedImageOpen = false;

  const ServerConnection* connection = ServerConnection::Instance();
  const auto tier = profileImageSize ? ServerConnection::AvatarUrlSizeTier::Small : ServerConnection::AvatarUrlSizeTier::Default;
  int32_t size = ServerConnection::GetTextureSize(tier);
  std::string url = connection != nullptr ? connection->GetAvatarUrl(userIdForImage, size, tier) : std::string();
  std::string category = SpriteCacheManager::TEMPORARY_CATEGORY;
  isGuest = StartsWith(data.display_name(), "Guest");
  // Guests share the default avatar, so its address replaces the personal one, and the picture is
  // kept in the permanent category.
  if (isGuest) {
    url = connection != nullptr ? connection->GetDefaultAvatarUrl() : std::string();
    category = SpriteCacheManager::PERMANENT_CATEGORY;
  }
  SetPerkLine();
  // The own picture is kept permanently too, while other players' pictures go to the temporary
  // category.
  if (OwnProfile()) category = SpriteCacheManager::PERMANENT_CATEGORY;
  RequestPicture(url, category, size, false);

  if (flagRoot) flagRoot->SetActive(true);
  if (userFlag) {
    const UIData* ui = UIData::Get();
    userFlag->SetSprite(ui != nullptr ? ui->GetCountryFlagSprite(data.country_code()) : nullptr);
  }
  // A hook may replace the level to be shown; without one the level in the data is used.
  const int32_t level = hooks().visibleLevel ? hooks().visibleLevel(data.user_id(), data.level()) : data.level();
  Set(tfLevel, std::to_string(level));
  Set(tfUserId, "<size=" + sizeInfo + "> id: " + EscapeRichText(overridingId.value_or(data.user_id())) + "</size>");
  Set(tfName, isGuest ? EscapeRichText(data.display_name()) : ShownName(data.display_name(), hideNumber));
  InitializeCups({data.cups().begin(), data.cups().end()}, {data.season_pass_badges().begin(), data.season_pass_badges().end()});
  // The kit's logo beside the name: the player's own equipment, or what the profile says is worn.
  if (OwnProfile()) {
    SetupLocalPlayerOfficialKitLogo();
  } else {
    const CustomizationItemData* kitItem = nullptr;
    // The logo is switched on only when a worn kit item is found and its picture is loaded.
    // Otherwise it stays hidden, as ResetData left it.
    if (IsOfficialKitEquipped(data.equipped_items(), kitItem))
      if (std::shared_ptr<engine::Sprite> picture = KitPicture(kitItem)) {
        SetPlayerOfficialKitSprite(picture);
        if (officialKitImage) officialKitImage->gameObject()->SetActive(true);
      }
  }
}

// ---------------------------------------------------------------- the picture

void UIUserDataHeader::RequestPicture(const std::string& url, const std::string& category, int32_t textureSize, bool zoomed) {
  avatarUrl = url;
  std::shared_ptr<engine::Sprite> cached;
  SpriteCacheManager* cache = SpriteCacheManager::Instance();
  if (cache != nullptr && !url.empty()) {
    // The callbacks hold a checked reference and not a bare pointer, since an answer may come
    // after this component has been destroyed.
    engine::Ref<UIUserDataHeader> self(this);
    cached = cache->GetSpriteFromCache(
        url, category, textureSize,
        [self, zoomed](const std::shared_ptr<engine::Sprite>& sprite, const std::string& requested) {
          if (!self) return;
          if (zoomed) self->OnZoomedAvatarReceived(sprite, requested);
          else self->OnAvatarReceived(sprite, requested);
        },
        [self, zoomed](const std::string& requested) {
          if (!self) return;
          if (zoomed) self->OnZoomedAvatarFailedReceived(requested);
          else self->OnAvatarFailedReceived(requested);
        });
  }
  if (zoomed) {
    // Until the large one comes, the small picture stands in.
    if (zoomedImage) zoomedImage->SetSprite(cached ? cached : (avatarImage ? avatarImage->sprite() : nullptr));
    return;
  }
  // The zoom button is offered only with a real picture on show. With the default avatar in place
  // it stays hidden until OnAvatarReceived brings the picture.
  if (cached) {
    ShowPicture(cached);
    Shown(btZoom, CanShowZoom(userData.user_id()));
  } else {
    ShowPicture(DefaultAvatar());
    Shown(btZoom, false);
    // Nothing to wait for without an address.
    if (url.empty() || cache == nullptr) Shown(loadingAvatar, false);
  }
}

void UIUserDataHeader::ShowPicture(const std::shared_ptr<engine::Sprite>& sprite) {
  if (avatarImage) avatarImage->SetSprite(sprite);
}

void UIUserDataHeader::OnAvatarReceived(const std::shared_ptr<engine::Sprite>& sprite, const std::string& requestedUrl) {
  // A late answer for an earlier address (or after the popup went) is someone else's.
  if (!isAlive || requestedUrl != avatarUrl) return;
  ShowPicture(sprite);
  Shown(btZoom, CanShowZoom(userData.user_id()));
  Shown(loadingAvatar, false);
}

// The default avatar stays up, and the zoom button is not touched, so it remains hidden as
// RequestPicture left it.
void UIUserDataHeader::OnAvatarFailedReceived(const std::string& requestedUrl) {
  if (!isAlive || requestedUrl != avatarUrl) return;
  ShowPicture(DefaultAvatar());
  Shown(loadingAvatar, false);
}

void UIUserDataHeader::OnZoomedAvatarReceived(const std::shared_ptr<engine::Sprite>& sprite, const std::string& requestedUrl) {
  if (!isAlive || requestedUrl != avatarUrl) return;
  if (zoomedImage) zoomedImage->SetSprite(sprite);
}

// Nothing to do on failure: RequestPicture has already put the small picture into the large frame,
// and it simply stays.
void UIUserDataHeader::OnZoomedAvatarFailedReceived(const std::string& /*requestedUrl*/) {}

// During the perk test nobody gets the zoom. Otherwise the configured audience decides: everybody,
// friends and the viewer, or the viewer alone. Guests have only the default avatar, so the first
// two exclude them.
bool UIUserDataHeader::CanShowZoom(const std::string& userId) const {
  if (isInBallPerksRevamp) return false;
  switch (currentZoomIsFor) {
    case ZoomFor::everybody:
      return !isGuest;
    case ZoomFor::friends:
      return !isGuest && (PlayWithFriendsManager::Instance().IsFriend(userId) || OwnId(userId));
    default:
      return OwnId(userId);
  }
}

// ---------------------------------------------------------------- the zoom

void UIUserDataHeader::Signal_OnZoomReleased() {
  if (!UIRoot::InputsEnabled() || !UIRoot::IsInputValid()) return;
  Sound("click");
  zoomedImageOpen = true;
  const ServerConnection* connection = ServerConnection::Instance();
  int32_t size = ServerConnection::GetTextureSize(ServerConnection::AvatarUrlSizeTier::Large);
  const std::string url =
      connection != nullptr ? connection->GetAvatarUrl(userData.user_id(), size, ServerConnection::AvatarUrlSizeTier::Large) : "";
  RequestPicture(url, OwnProfile() ? SpriteCacheManager::PERMANENT_CATEGORY : SpriteCacheManager::TEMPORARY_CATEGORY, size, true);
  if (!animatingZoomed) zoomRoutine_ = StartRoutine(ZoomIn(this));
}

void UIUserDataHeader::Signal_OnZoomObjectClosed() {
  if (closePanelButton) closePanelButton->SetInteractable(true);
  zoomedImageOpen = false;
  Sound("click");
  // A close during the opening leaves the picture up; the next close is the popup's.
  if (!animatingZoomed) zoomRoutine_ = StartRoutine(ZoomOut(this));
}

// The scale at which the large picture exactly covers the avatar frame: a frame 200 wide at scale
// 1 against a picture 800 wide gives 0.25. A picture without a size gives 1, which avoids a
// division by zero.
engine::Vector3 UIUserDataHeader::CoverScale() const {
  const engine::Vector2 frame = SizeOf(userImageRoot.get());
  const engine::Vector2 large = SizeOf(zoomedImageContent.get());
  const engine::Vector3 frameScale = userImageRoot ? userImageRoot->transform()->localScale() : engine::Vector3::one();
  return {large.x > 0.0f ? frame.x * frameScale.x / large.x : 1.0f, large.y > 0.0f ? frame.y * frameScale.y / large.y : 1.0f, 1.0f};
}

// Grows the large picture out of the avatar frame to its resting place, then fades in the close
// button. It takes a checked reference, and tests it after each wait, because the component may be
// destroyed between two frames.
engine::Routine UIUserDataHeader::ZoomIn(engine::Ref<UIUserDataHeader> self) {
  using E = QRT::Math::QRTEasing;
  self->openAnimationFlag = true;
  self->openAnimationStartTime = TimeManager::time();
  Shown(self->zoomedImageRoot, true);
  Shown(self->zoomedImageContent, true);
  // While the picture is open the panel's own close button is off, so a tap meant for the picture
  // does not close the whole popup. Closing the zoom, ResetData and OnHide turn it on again.
  if (self->closePanelButton) self->closePanelButton->SetInteractable(false);
  SetGroup(self->closeButtonCanvasGroup, 0.0f, false);
  SetGroup(self->bgClickableCanvasGroup, 0.0f, false);
  if (self->zoomedImageCanvasGroup) self->zoomedImageCanvasGroup->SetAlpha(0.0f);
  engine::ui::RectTransform* content = self->zoomedImageContent.get();
  const engine::Vector3 from = self->userImageRoot ? self->userImageRoot->transform()->position() : self->zoomedImageStartPosition;
  const engine::Vector3 rest = self->zoomedImageStartPosition;
  const engine::Vector3 ratio = self->CoverScale();
  const engine::Vector2 maskFrom = SizeOf(self->iconMask.get());
  // ZoomOut divides by the same 1.7. The two factors must match, or the mask would change its size
  // with each opening and closing.
  const engine::Vector2 maskTo{maskFrom.x * 1.7f, maskFrom.y * 1.7f};
  self->animatingZoomed = true;
  const float d = self->zoomedImageAnimDuration;
  for (float t = 0.0f; t < d;) {
    if (self->zoomedImageCanvasGroup)
      self->zoomedImageCanvasGroup->SetAlpha(t / d <= 0.05f ? std::min(1.0f, E::EaseInQuad(t, 0.0f, 1.0f, 0.05f)) : 1.0f);
    if (content != nullptr) {
      // Sideways movement starts slowly and upward or downward movement starts fast, so the
      // picture follows a curve and not a straight line.
      content->transform()->SetPosition({E::EaseInQuad(t, from.x, rest.x - from.x, d), E::EaseOutQuad(t, from.y, rest.y - from.y, d), rest.z});
      content->transform()->SetLocalScale({E::EaseInQuad(t, ratio.x, 1.0f - ratio.x, d), E::EaseInQuad(t, ratio.y, 1.0f - ratio.y, d), 1.0f});
    }
    SetSize(self->iconMask.get(), {E::EaseInQuad(t, maskFrom.x, maskTo.x - maskFrom.x, d), E::EaseInQuad(t, maskFrom.y, maskTo.y - maskFrom.y, d)});
    // The background fades in over the second half only. At three quarters of the time the easing
    // gets 0.25 of 0.5 and gives an alpha of 0.75.
    if (t / d >= 0.5f && self->bgClickableCanvasGroup) self->bgClickableCanvasGroup->SetAlpha(E::EaseOutQuad(t / d - 0.5f, 0.0f, 1.0f, 0.5f));
    co_await engine::NextFrame{};
    if (!self) co_return;
    t += engine::Time::deltaTime();
  }
  // The last step of the loop usually falls short of the full time, so the exact end values are
  // set here.
  if (self->zoomedImageCanvasGroup) self->zoomedImageCanvasGroup->SetAlpha(1.0f);
  if (content != nullptr) {
    content->transform()->SetPosition(rest);
    content->transform()->SetLocalScale(engine::Vector3::one());
  }
  SetSize(self->iconMask.get(), maskTo);
  const float cd = self->closeButtonzoomedImageAnimDuration;
  for (float t = 0.0f; t < cd;) {
    if (self->closeButtonCanvasGroup) self->closeButtonCanvasGroup->SetAlpha(E::EaseOutQuad(t, 0.0f, 1.0f, cd));
    co_await engine::NextFrame{};
    if (!self) co_return;
    t += engine::Time::deltaTime();
  }
  SetGroup(self->closeButtonCanvasGroup, 1.0f, false);
  SetGroup(self->bgClickableCanvasGroup, 1.0f, false);
  co_await engine::NextFrame{};
  if (!self) co_return;
  self->animatingZoomed = false;
  self->zoomRoutine_ = {};
  // Tappable only once the opening is over: a close taken while it still runs
  // would be swallowed and leave the picture up.
  if (self->closeButtonCanvasGroup) self->closeButtonCanvasGroup->SetInteractable(true);
  if (self->bgClickableCanvasGroup) self->bgClickableCanvasGroup->SetInteractable(true);
}

// Plays the opening backwards: first the close button fades, then the picture shrinks into the
// avatar frame. Ease-in and ease-out are swapped against ZoomIn, which makes the picture go back
// along the same curve.
engine::Routine UIUserDataHeader::ZoomOut(engine::Ref<UIUserDataHeader> self) {
  using E = QRT::Math::QRTEasing;
  if (self->closeButtonCanvasGroup) self->closeButtonCanvasGroup->SetInteractable(false);
  if (self->bgClickableCanvasGroup) self->bgClickableCanvasGroup->SetInteractable(false);
  self->animatingZoomed = true;
  engine::ui::RectTransform* content = self->zoomedImageContent.get();
  const engine::Vector3 rest = self->zoomedImageStartPosition;
  const engine::Vector3 to = self->userImageRoot ? self->userImageRoot->transform()->position() : rest;
  const engine::Vector3 scaleFrom = content != nullptr ? content->transform()->localScale() : engine::Vector3::one();
  const engine::Vector3 scaleTo = self->CoverScale();
  const engine::Vector2 maskFrom = SizeOf(self->iconMask.get());
  const engine::Vector2 maskTo{maskFrom.x / 1.7f, maskFrom.y / 1.7f};
  const float cd = self->closeButtonzoomedImageAnimDuration;
  for (float t = 0.0f; t < cd;) {
    if (self->closeButtonCanvasGroup) self->closeButtonCanvasGroup->SetAlpha(E::EaseOutQuad(t, 1.0f, -1.0f, cd));
    co_await engine::NextFrame{};
    if (!self) co_return;
    t += engine::Time::deltaTime();
  }
  if (self->closeButtonCanvasGroup) self->closeButtonCanvasGroup->SetAlpha(0.0f);
  if (self->bgClickableCanvasGroup) self->bgClickableCanvasGroup->SetAlpha(0.0f);
  const float d = self->zoomedImageAnimDuration;
  for (float t = 0.0f; t < d;) {
    if (content != nullptr) {
      content->transform()->SetPosition({E::EaseOutQuad(t, rest.x, to.x - rest.x, d), E::EaseInQuad(t, rest.y, to.y - rest.y, d), rest.z});
      content->transform()->SetLocalScale(
          {E::EaseOutQuad(t, scaleFrom.x, scaleTo.x - scaleFrom.x, d), E::EaseOutQuad(t, scaleFrom.y, scaleTo.y - scaleFrom.y, d), 1.0f});
    }
    SetSize(self->iconMask.get(), {E::EaseOutQuad(t, maskFrom.x, maskTo.x - maskFrom.x, d), E::EaseOutQuad(t, maskFrom.y, maskTo.y - maskFrom.y, d)});
    // The picture fades over the last quarter only. At 0.875 of the time the easing is halfway
    // through its quarter and gives an alpha of 0.25.
    if (t / d >= 0.75f && self->zoomedImageCanvasGroup) self->zoomedImageCanvasGroup->SetAlpha(E::EaseOutQuad(t / d - 0.75f, 1.0f, -1.0f, 0.25f));
    co_await engine::NextFrame{};
    if (!self) co_return;
    t += engine::Time::deltaTime();
  }
  if (self->zoomedImageCanvasGroup) self->zoomedImageCanvasGroup->SetAlpha(0.0f);
  SetSize(self->iconMask.get(), maskTo);
  if (content != nullptr) content->transform()->SetLocalScale(scaleTo);
  self->animatingZoomed = false;
  // Hidden before the position goes back to its resting place below, so the jump from the avatar
  // to the middle is not seen.
  Shown(self->zoomedImageContent, false);
  Shown(self->zoomedImageRoot, false);
  if (self->closePanelButton) self->closePanelButton->SetInteractable(true);
  if (content != nullptr) content->transform()->SetPosition(rest);
  co_await engine::NextFrame{};
  if (!self) co_return;
  self->zoomRoutine_ = {};
}

// Shows the viewer's own progress, not that of the shown player: 50 points of the 200 needed fill
// a quarter. The bar is empty until the player data is ready, and a requirement of 0 is caught
// before the division.
void UIUserDataHeader::SetupExpBar() {
  if (!expBar) return;
  const PlayerData* player = PlayerData::Instance();
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const int32_t toNext = config != nullptr ? config->GetXPToNextLevel() : 0;
  const bool ready = player != nullptr && player->dataPlayerReady && toNext > 0;
  expBar->SetFillAmount(ready ? static_cast<float>(player->userData.xp) / static_cast<float>(toNext) : 0.0f);
}

void UIUserDataHeader::OnEnable() { SetupExpBar(); }

// ---------------------------------------------------------------- the strip's items

UIUserDataHeader::BadgeSliderData& UIUserDataHeader::BadgeSliderData::operator=(const BadgeSliderData& other) {
  id = other.id;
  value = other.value;
  type = other.type;
  referenceDate = other.referenceDate;
  knockout = other.knockout;
  return *this;
}

// Gives the art back if the item still holds a request, under the same address with which it was
// asked for. After OnBecomeInvisible the mark is off, so nothing is freed twice.
UIUserDataHeader::BadgeSliderData::~BadgeSliderData() {
  if (load && hooks().freeBadgeArt) hooks().freeBadgeArt(id, this);
}

// Takes art that is already in memory, so the strip need not wait for it. The mark is set before
// the request, and a later OnBecomeVisible then does not ask a second time.
void UIUserDataHeader::BadgeSliderData::TakeLoadedData() {
  if (load || !hooks().badgeArtLoaded || !hooks().badgeArtLoaded(id) || !hooks().requestBadgeArt) return;
  load = true;
  loadedBadgeRamData = hooks().requestBadgeArt(id, this, value);
}

void UIUserDataHeader::BadgeSliderData::OnBecomeVisible() {
  if (load) return;
  load = true;
  if (loadedBadgeRamData || !hooks().requestBadgeArt) return;
  // An immediate answer goes through the same handler as a late one, so the owner's callback runs
  // in both cases.
  if (auto data = hooks().requestBadgeArt(id, this, value)) OnProfileBadgeRamDataReady(*data);
}

// Drops the item's own art and gives up the request. Without an open request it does nothing, so
// it can be called repeatedly.
void UIUserDataHeader::BadgeSliderData::OnBecomeInvisible() {
  if (!load) return;
  loadedBadgeRamData.reset();
  load = false;
  if (hooks().freeBadgeArt) hooks().freeBadgeArt(id, this);
}

void UIUserDataHeader::BadgeSliderData::OnProfileBadgeRamDataReady(const ProfileBadgeArt& badgeRamData) {
  loadedBadgeRamData = badgeRamData;
  if (OnLoadedBadgeRamDataReady) OnLoadedBadgeRamDataReady(*this);
}

// ---------------------------------------------------------------- the strip

namespace {

// Keeps the index inside the list: with three colours, index 5 gives the last and index -1 the
// first. An empty list gives white.
engine::Color Clamped(const std::vector<engine::Color>& colors, int32_t index) {
  if (colors.empty()) return engine::Color(1, 1, 1, 1);
  return colors[static_cast<size_t>(std::clamp(index, 0, static_cast<int32_t>(colors.size()) - 1))];
}

void SetShown(engine::GameObject* object, bool value) {
  if (object != nullptr && object->activeSelf() != value) object->SetActive(value);
}

}  // namespace

void UIUserDataHeader::Awake() {
  isAlive = true;
  if (zoomedImageContent) {
    // Read once before any zoom has moved the picture. Both zoom routines use it as the place
    // where the picture rests.
    zoomedImageStartPosition = zoomedImageContent->transform()->position();
    if (!zoomedImageCanvasGroup) zoomedImageCanvasGroup = zoomedImageContent->gameObject()->GetComponent<engine::ui::CanvasGroup>();
  }
  if (!scrollerController && scrollerRoot) scrollerController = scrollerRoot->GetComponentInChildren<UISliderComponent>(true);
  if (UISliderComponent* slider = scrollerController.get()) {
    // The listeners hold a bare pointer to this component. The tokens are kept so that OnDestroy
    // can unsubscribe, or the slider could call into a destroyed object.
    movedToken_ = slider->SliderMovedListeners.Subscribe([this](engine::Vector2 at) { OnScrollerMoved(at); });
    clickedToken_ = slider->ElementClickedListeners.Subscribe([this](UISliderElementContent c) { OnCupClicked(c); });
    outToken_ = slider->ElementIsOutListeners.Subscribe([this](UISliderElement* e) { OnElementIsOut(e); });
    inToken_ = slider->ElementIsInListeners.Subscribe([this](UISliderElement* e) { OnElementIsIn(e); });
  }
  // The resting places of the count label and its shadow, to which ResetData and the slides
  // return.
  if (cupsCountText)
    if (auto* rt = engine::ui::RectTransform::Of(cupsCountText->gameObject())) cupCountOriginalPosition = rt->anchoredPosition();
  if (rightShadow)
    if (auto* rt = engine::ui::RectTransform::Of(rightShadow.get())) gradientOriginalPosition = rt->anchoredPosition();
}

void UIUserDataHeader::OnDestroy() {
  isAlive = false;
  if (UISliderComponent* slider = scrollerController.get()) {
    slider->SliderMovedListeners.Unsubscribe(movedToken_);
    slider->ElementClickedListeners.Unsubscribe(clickedToken_);
    slider->ElementIsOutListeners.Unsubscribe(outToken_);
    slider->ElementIsInListeners.Unsubscribe(inToken_);
  }
  ReleaseItems();
}

// Each item gives its art back before it is destroyed. The first-iteration list holds bare
// pointers into the other list, so both must be emptied together.
void UIUserDataHeader::ReleaseItems() {
  for (const auto& item : allBadgeSliderData) item->OnBecomeInvisible();
  allBadgeSliderData.clear();
  firstIterationBadgeSliderData.clear();
}

void UIUserDataHeader::ResetEventData() { ReleaseItems(); }

// False while the shown id is empty, so an unfilled popup is not taken for the viewer's own
// profile even if the viewer has no id yet.
bool UIUserDataHeader::OwnProfile() const {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr && !userData.user_id().empty() && userData.user_id() == player->userData.id;
}

void UIUserDataHeader::InitializeCups(const std::vector<protocol::product_info>& cups,
                                      const std::vector<protocol::product_info>& badges) {
  ReleaseItems();
  for (const BadgeSliderData& record : OrderStrip(cups, badges)) {
    // Items live behind pointers because the art request registers their address, which must not
    // change while the list grows.
    allBadgeSliderData.push_back(std::make_unique<BadgeSliderData>(record));
    allBadgeSliderData.back()->TakeLoadedData();
  }
  receivedCupsCount = static_cast<int32_t>(allBadgeSliderData.size());
  // Set before the first items ask for their art: an immediate answer calls back into this object,
  // which must not touch the slider until it has been filled.
  waitingFirstIteration = true;
  const int32_t first = std::min(receivedCupsCount, FIRST_ITERATION_AMOUNT);
  for (int32_t i = 0; i < receivedCupsCount; ++i) {
    BadgeSliderData& item = *allBadgeSliderData[static_cast<size_t>(i)];
    item.OnLoadedBadgeRamDataReady = [this](BadgeSliderData& ready) { OnLoadedBadgeRamDataReady(ready); };
    // Items past the first batch get only the callback here. Their art is requested when their
    // element scrolls into view.
    if (i >= first) continue;
    item.OnBecomeVisible();
    firstIterationBadgeSliderData.push_back(&item);
  }
  // Nothing to show: the empty look comes at once; items show once their first pictures are in.
  if (receivedCupsCount == 0) FillCupEvent();
}

// The full path of the popup's resting state, layer name included, because Update compares it with
// the animator's full path hash.
int32_t UIUserDataHeader::pageExitId() {
  static const int32_t id = engine::Animator::StringToHash("Base Layer.PopupStart");
  return id;
}

void UIUserDataHeader::Signal_OnCupInfoReleased() {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  Sound("click");
  // The popup starts in the same state that marks the end of its exit. If a closing were still
  // pending, Update would hide the popup again right after it opened.
  closingCupInfo = false;
  Shown(cupInformationRoot, true);
  if (engine::Animator* anim = CupPopupAnimator.get()) {
    anim->Play("PopupStart", 0, 0.0f);
    anim->SetBool("entering", true);
  }
}

void UIUserDataHeader::Signal_OnCupInfoClosed() {
  if (!UIRoot::IsInputValid() || closingCupInfo) return;
  Sound("click");
  // Only starts the exit. The popup stays active so that the animation can play, and Update hides
  // it once the resting state is reached.
  if (engine::Animator* anim = CupPopupAnimator.get()) anim->SetBool("entering", false);
  closingCupInfo = true;
}

void UIUserDataHeader::SetPlayerOfficialKitSprite(const std::shared_ptr<engine::Sprite>& sprite) {
  if (officialKitImage) officialKitImage->SetSprite(sprite);
}

// Reads the viewer's equipment in slot 1 and uses the first item that belongs to an official kit.
// If that item's picture is not loaded, the search ends and the logo stays hidden.
void UIUserDataHeader::SetupLocalPlayerOfficialKitLogo() {
  rerora::PlayerCustomizationDataManager* equipment = rerora::PlayerCustomizationDataManager::Get();
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  if (equipment == nullptr || catalogue == nullptr || !equipment->HasOfficialKit(1)) return;
  const std::optional<std::vector<int32_t>> items = equipment->GetOfficialKitEquippedItems(1);
  if (!items) return;
  for (int32_t id : *items) {
    const CustomizationItemData* item = catalogue->GetCustomizationItem(id);
    if (item == nullptr || !item->HasOfficialKit()) continue;
    std::shared_ptr<engine::Sprite> picture = KitPicture(item);
    if (!picture) return;
    SetPlayerOfficialKitSprite(picture);
    if (officialKitImage) officialKitImage->gameObject()->SetActive(true);
    return;
  }
}

// Looks through slot 1 of the given equipment for the first catalogue item with an official kit.
// The item parameter is cleared at the start, so it is null whenever the result is false.
bool UIUserDataHeader::IsOfficialKitEquipped(
    const google::protobuf::RepeatedPtrField<protocol::customization_info>& customizationInfo, const CustomizationItemData*& item) {
  item = nullptr;
  const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
  if (catalogue == nullptr) return false;
  for (const protocol::customization_info& slot : customizationInfo) {
    if (slot.slot_id() != 1) continue;
    const std::optional<std::vector<int32_t>> ids = ConvertCsv(&slot.equipped_items());
    if (!ids) continue;
    for (int32_t id : *ids) {
      const CustomizationItemData* entry = catalogue->GetCustomizationItem(id);
      if (entry != nullptr && entry->HasOfficialKit()) {
        item = entry;
        return true;
      }
    }
  }
  return false;
}

// Reads ids separated by commas and skips what is not a whole number: "3, 7,,x,9a" gives 3 and 7.
// Numbers too large for 32 bits are skipped as well. An empty text gives an empty list; only a
// null pointer gives no list at all.
std::optional<std::vector<int32_t>> UIUserDataHeader::ConvertCsv(const std::string* text) {
  if (text == nullptr) return std::nullopt;
  std::vector<int32_t> ids;
  size_t start = 0;
  while (start <= text->size()) {
    size_t end = text->find(',', start);
    if (end == std::string::npos) end = text->size();
    size_t from = start, to = end;
    while (from < to && std::isspace(static_cast<unsigned char>((*text)[from]))) ++from;
    while (to > from && std::isspace(static_cast<unsigned char>((*text)[to - 1]))) --to;
    int32_t id = 0;
    const char* first = text->data() + from;
    const char* last = text->data() + to;
    const auto [at, error] = std::from_chars(first, last, id);
    // The parse must reach the end of the trimmed field, which is what rejects "9a" even though it
    // starts with a digit.
    if (from < to && error == std::errc{} && at == last) ids.push_back(id);
    start = end + 1;
  }
  return ids;
}

void UIUserDataHeader::Update() {
  // The cup information popup goes once its exit has played back to the rest state.
  if (closingCupInfo && CupPopupAnimator && CupPopupAnimator->GetCurrentAnimatorStateInfo(0).fullPathHash == pageExitId()) {
    closingCupInfo = false;
    Shown(cupInformationRoot, false);
  }
  // The close controls come up late in the opening when a frame was skipped.
  // Not while the opening still runs: a close then is swallowed, so it turns
  // them tappable itself; an opening that was stopped leaves nothing animating.
  const bool opening = zoomRoutine_.valid() && engine::IsRoutineRunning(zoomRoutine_);
  if (openAnimationFlag && !opening && zoomedImageRoot && zoomedImageRoot->activeSelf() &&
      TimeManager::time() - openAnimationStartTime > zoomedImageAnimDuration + closeButtonzoomedImageAnimDuration) {
    openAnimationFlag = false;
    animatingZoomed = false;
    for (const auto* group : {&closeButtonCanvasGroup, &bgClickableCanvasGroup})
      if (*group && !(*group)->interactable()) SetGroup(*group, 1.0f, true);
  }
  // Spinners turn clockwise on screen.
  const float turn = -150.0f * TimeManager::deltaTime();
  for (engine::GameObject* spinner : {loadingAvatar.get(), loadingEventCups.get()})
    if (spinner != nullptr && spinner->activeInHierarchy()) spinner->transform()->Rotate(engine::Vector3{0.0f, 0.0f, turn});
  if (!waitingFirstIteration || firstIterationBadgeSliderData.empty()) return;
  // Goes from the back, so removing an entry does not shift the ones still to be checked.
  for (size_t i = firstIterationBadgeSliderData.size(); i-- > 0;)
    if (firstIterationBadgeSliderData[i]->loadedBadgeRamData) firstIterationBadgeSliderData.erase(firstIterationBadgeSliderData.begin() + static_cast<std::ptrdiff_t>(i));
  // The strip appears as a whole once the last of the first items has its art. FillCupEvent clears
  // the waiting mark, so this happens once per profile.
  if (firstIterationBadgeSliderData.empty()) FillCupEvent();
}

// Shows either the empty look or the filled strip, and in both cases ends the waiting. Only the
// own profile gets a text in the empty look; for other players it is left blank.
void UIUserDataHeader::FillCupEvent() {
  SetShown(loadingEventCups.get(), false);
  UISliderComponent* slider = scrollerController.get();
  engine::GameObject* label = cupsCountText ? cupsCountText->gameObject() : nullptr;
  if (allBadgeSliderData.empty()) {
    SetShown(noCupsRoot.get(), true);
    if (LocalizedText* text = noCupsText.get()) {
      if (OwnProfile()) {
        text->SetLocalizationId("no_events_cup_info", false, true);
      } else {
        text->SetText("");
      }
    }
    SetShown(label, false);
    SetShown(scrollerRoot.get(), false);
    SetShown(rightShadow.get(), false);
    waitingFirstIteration = false;
    return;
  }
  SetShown(noCupsRoot.get(), false);
  SetShown(label, true);
  SetShown(scrollerRoot.get(), true);
  SetShown(rightShadow.get(), true);
  // Items that do not fit at once become the count label: 9 items with room for 5 would show "+4".
  // When all fit, the label and its shadow are hidden and the strip does not scroll.
  const int32_t beyond = receivedCupsCount - UISliderComponent::GetMaxVisibleElements();
  if (beyond > 0) {
    Set(cupsCountText, "+" + std::to_string(beyond));
  } else {
    SetShown(label, false);
    SetShown(rightShadow.get(), false);
  }
  std::vector<UISliderElementContent> first, rest;
  for (size_t i = 0; i < allBadgeSliderData.size(); ++i) {
    const BadgeSliderData& item = *allBadgeSliderData[i];
    engine::Color color;
    bool sparkles = true;
    if (item.type == ProfileBadgeType::SpecialEvent) {
      // Values start at 1 and colours at 0, hence the shift. A value past the list takes the last
      // colour. Cups sparkle from value 3 up, which includes knockout cups with their value of 4,
      // while badges always sparkle.
      color = item.knockout ? knockoutBadgeColor : Clamped(cupBadgeColors, item.value - 1);
      sparkles = item.value > 2;
    } else {
      color = Clamped(seasonBadgeColors, item.value - 1);
    }
    std::shared_ptr<engine::Sprite> picture = item.loadedBadgeRamData ? item.loadedBadgeRamData->badgeSprite : nullptr;
    UISliderElementContent content(std::move(picture), item.id, color, sparkles);
    (static_cast<int32_t>(i) < FIRST_ITERATION_AMOUNT ? first : rest).push_back(std::move(content));
  }
  if (slider != nullptr) {
    // The first batch creates the strip and is told the full count; the rest is added behind it.
    slider->Populate(std::move(first), receivedCupsCount);
    if (!rest.empty()) slider->AddElements(rest);
    // After the fill, which takes the slider's scroll view.
    slider->SetHorizontalScroll(beyond > 0);
    slider->StartLightAnimation();
  }
  StartRoutine(AnimateCupFadeIn(engine::Ref<UIUserDataHeader>(this)));
  waitingFirstIteration = false;
}

// Fades the cover over the strip from opaque to clear. Scrolling is off meanwhile, and the setting
// found at the start is put back at the end.
engine::Routine UIUserDataHeader::AnimateCupFadeIn(engine::Ref<UIUserDataHeader> self) {
  engine::ui::CanvasGroup* cover = self->cupCanvasGroup.get();
  UISliderComponent* slider = self->scrollerController.get();
  if (cover != nullptr) cover->SetAlpha(1);
  const bool scrolled = slider != nullptr && slider->GetHorizontalScroll();
  if (slider != nullptr) slider->SetHorizontalScroll(false);
  for (float t = 0; t <= self->timeToCupFadeIn; t += engine::Time::deltaTime()) {
    if (engine::ui::CanvasGroup* c = self->cupCanvasGroup.get())
      c->SetAlpha(QRT::Math::Easing::Ease(QRT::Math::EaseType::EaseInCubic, t, 1, -1, self->timeToCupFadeIn));
    co_await engine::NextFrame{};
    if (!self) co_return;
  }
  if (engine::ui::CanvasGroup* c = self->cupCanvasGroup.get()) {
    c->SetInteractable(true);
    c->SetAlpha(0);
  }
  if (UISliderComponent* s = self->scrollerController.get()) {
    s->canBeUpdated = true;
    s->SetHorizontalScroll(scrolled);
  }
}

// Art that arrives during the first wait is only noticed by Update. Later arrivals go straight to
// the element with the same id.
void UIUserDataHeader::OnLoadedBadgeRamDataReady(BadgeSliderData& item) {
  if (waitingFirstIteration || !item.loadedBadgeRamData) return;
  if (UISliderComponent* slider = scrollerController.get()) slider->SetLogoForElement(item.id, item.loadedBadgeRamData->badgeSprite);
}

void UIUserDataHeader::OnElementIsIn(UISliderElement* element) {
  if (element == nullptr) return;
  for (const auto& item : allBadgeSliderData) {
    if (item->id != element->Content().eventId) continue;
    // May bring the art at once, so the element refreshes its values only afterwards.
    item->OnBecomeVisible();
    element->SetValues();
    return;
  }
}

void UIUserDataHeader::OnElementIsOut(UISliderElement* element) {
  if (element == nullptr) return;
  for (const auto& item : allBadgeSliderData) {
    if (item->id != element->Content().eventId) continue;
    // Art out of view is given back, so the strip holds memory mainly for what can be seen.
    // OnElementIsIn asks for it again on return.
    item->OnBecomeInvisible();
    return;
  }
}

void UIUserDataHeader::OnCupClicked(const UISliderElementContent& content) {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  // Lets OnHide know that it must also remove the cup presentation when the popup goes.
  cupPresentationOpen = true;
  for (const auto& item : allBadgeSliderData)
    if (item->id == content.eventId) UIRoot::ShowCupPresentation(item->id, item->value);
}

// The count label shows only near the start of the strip. Within the threshold it slides in if it
// was out; beyond it, it slides out unless a slide is running or it is already gone.
void UIUserDataHeader::OnScrollerMoved(engine::Vector2 position) {
  if (!cupsCountText || !cupsCountText->gameObject()->activeInHierarchy()) return;
  if (std::fabs(position.x) <= cupCountDisappearThreshold) {
    // A slide-out cut short jumps to its end on its next frame.
    animatingOut = false;
    if (!animatingIn && cntTextIsOut) StartRoutine(AnimateTextIn(engine::Ref<UIUserDataHeader>(this)));
  } else if (!animatingOut && !animatingIn && !cntTextIsOut) {
    StartRoutine(AnimateTextOut(engine::Ref<UIUserDataHeader>(this)));
  }
}

engine::Routine UIUserDataHeader::AnimateTextOut(engine::Ref<UIUserDataHeader> self) {
  auto* label = self->cupsCountText ? engine::ui::RectTransform::Of(self->cupsCountText->gameObject()) : nullptr;
  auto* shadow = self->rightShadow ? engine::ui::RectTransform::Of(self->rightShadow.get()) : nullptr;
  self->cntTextIsOut = false;
  self->animatingOut = true;
  for (float t = 0; self->animatingOut && t <= self->cupsCountAnimDuration; t += engine::Time::deltaTime()) {
    if (label != nullptr) {
      const float x = label->anchoredPosition().x;
      // The way still to go from the present position to one label width past the resting place:
      // at 40 past rest with a width of 100, 60 remain.
      const float change = label->rect().width - (x - self->cupCountOriginalPosition.x);
      label->SetAnchoredPosition({QRT::Math::Easing::Ease(QRT::Math::EaseType::EaseInQuad, t, x, change, self->cupsCountAnimDuration), 0});
    }
    if (shadow != nullptr) {
      const float x = shadow->anchoredPosition().x;
      shadow->SetAnchoredPosition(
          {QRT::Math::Easing::Ease(QRT::Math::EaseType::EaseInQuad, t, x, shadow->rect().height, self->cupsCountAnimDuration), 0});
    }
    co_await engine::NextFrame{};
    if (!self) co_return;
  }
  // Sets the shadow's exact end, also when the loop was cut short. The label then counts as out,
  // so the next scroll movement near the start can bring it back.
  if (shadow != nullptr) shadow->SetAnchoredPosition({self->gradientOriginalPosition.x + shadow->rect().height, 0});
  self->cntTextIsOut = true;
  self->animatingOut = false;
}

engine::Routine UIUserDataHeader::AnimateTextIn(engine::Ref<UIUserDataHeader> self) {
  auto* label = self->cupsCountText ? engine::ui::RectTransform::Of(self->cupsCountText->gameObject()) : nullptr;
  auto* shadow = self->rightShadow ? engine::ui::RectTransform::Of(self->rightShadow.get()) : nullptr;
  self->animatingIn = true;
  for (float t = 0; self->animatingIn && t <= self->cupsCountAnimDuration; t += engine::Time::deltaTime()) {
    if (label != nullptr) {
      const float x = label->anchoredPosition().x;
      label->SetAnchoredPosition(
          {QRT::Math::Easing::Ease(QRT::Math::EaseType::EaseOutQuad, t, x, self->cupCountOriginalPosition.x - x, self->cupsCountAnimDuration), 0});
    }
    if (shadow != nullptr) {
      const float x = shadow->anchoredPosition().x;
      shadow->SetAnchoredPosition(
          {QRT::Math::Easing::Ease(QRT::Math::EaseType::EaseOutQuad, t, x, self->gradientOriginalPosition.x - x, self->cupsCountAnimDuration), 0});
    }
    co_await engine::NextFrame{};
    if (!self) co_return;
  }
  // Both return exactly to the places measured in Awake, whatever the last frame reached. Only
  // then is the label marked as in, which allows the next slide-out.
  if (shadow != nullptr) shadow->SetAnchoredPosition({self->gradientOriginalPosition.x, 0});
  if (label != nullptr) label->SetAnchoredPosition({self->cupCountOriginalPosition.x, 0});
  self->cntTextIsOut = false;
  self->animatingIn = false;
}
