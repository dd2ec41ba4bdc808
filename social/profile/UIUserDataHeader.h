#pragma once
// The upper half of a player profile: picture, flag, name, level, id line,
// the ball-perk line, the player's experience bar and the strip of won cups
// and season badges in their display order. Only the items in view hold
// their pictures; the strip shows once its first items have theirs. A
// zoomable picture opens large over the profile.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "social/profile/ProfileBadge.h"
#include "protocol/player.pb.h"

namespace engine {
class Animator;
class GameObject;
namespace ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
class CustomizationItemData;
class LocalizedText;
class UISliderComponent;
class UISliderElement;
class UISliderElementContent;

class UIUserDataHeader : public engine::MonoBehaviour {
 public:
  enum class ProfileBadgeType : int32_t { Unknown = 0, SpecialEvent = 1, Season = 2 };
  // Whose pictures open large ("otherZoomType").
  enum class ZoomFor : int32_t { everybody = 0, friends = 1, nobody = 2 };
  static constexpr const char* BALL_PERKS_REVAMP_AB_TEST = "ball_perks_revamp";

  // One item of the strip. A copy carries the record only, never the held
  // picture: the art's holder knows each listener by its address.
  class BadgeSliderData : public IProfileBadgeListener {
   public:
    BadgeSliderData() = default;
    BadgeSliderData(int32_t id, int32_t value, ProfileBadgeType type, int64_t referenceDate, bool knockout)
        : id(id), value(value), type(type), referenceDate(referenceDate), knockout(knockout) {}
    BadgeSliderData(const BadgeSliderData& other)
        : id(other.id), value(other.value), type(other.type), referenceDate(other.referenceDate), knockout(other.knockout) {}
    // Ordering moves records around; a held item is never assigned.
    BadgeSliderData& operator=(const BadgeSliderData& other);
    ~BadgeSliderData() override;

    int32_t id = 0;
    int32_t value = 0;
    ProfileBadgeType type = ProfileBadgeType::Unknown;
    // Seconds; newer is larger.
    int64_t referenceDate = 0;
    bool knockout = false;
    std::function<void(BadgeSliderData&)> OnLoadedBadgeRamDataReady;
    bool load = false;
    std::optional<ProfileBadgeArt> loadedBadgeRamData;

    // Takes the picture at once when it is already in memory.
    void TakeLoadedData();
    void OnBecomeVisible();
    void OnBecomeInvisible();
    const std::optional<ProfileBadgeArt>& GetBadgeRamData() const { return loadedBadgeRamData; }
    void OnProfileBadgeRamDataReady(const ProfileBadgeArt& badgeRamData) override;

    // An event cup when an event knows the product, else a season badge when
    // the season pass knows it, else none.
    static std::optional<BadgeSliderData> BuildFromProduct(const protocol::product_info& product);
  };
  // What the events and the season pass know of a product.
  struct Known {
    int32_t id = 0;
    int64_t referenceDate = 0;
    bool knockout = false;
  };
  struct Hooks {
    FK_HOOKS_OF("UIUserDataHeader::Hooks", Quillon::Core::Area::kEvents);
    FK_HOOK(eventOfCup, std::optional<Known>(int32_t productId));
    FK_HOOK(seasonBadge, std::optional<Known>(int32_t productId));
    // The level the player's perception shows for a user.
    FK_HOOK(visibleLevel, int32_t(const std::string& userId, int32_t level));
    // A badge's art: whether it is in memory, asking for it (at once when it is,
    // else later to the listener) and letting it go.
    FK_HOOK(badgeArtLoaded, bool(int32_t id));
    FK_HOOK(requestBadgeArt, std::optional<ProfileBadgeArt>(int32_t id, IProfileBadgeListener* listener, int32_t quantity));
    FK_HOOK(freeBadgeArt, void(int32_t id, const IProfileBadgeListener* listener));
  };
  static Hooks& hooks();

  static constexpr int32_t FIRST_ITERATION_AMOUNT = 4;

  void Fields(engine::FieldVisitor& v) override;

  void ResetData();
  // Nothing more comes for the profile (no answer in time): the spinners stop.
  void EndLoading();
  void FillData(const protocol::user_data& userData, const std::string& userIdForImage, bool profileImageSize,
                bool hideNumber, const std::optional<std::string>& overridingId);

  // High to low value, newer first; badges before every cup below the top value.
  static std::vector<BadgeSliderData> OrderStrip(const std::vector<protocol::product_info>& cups,
                                                 const std::vector<protocol::product_info>& badges);
  // The name as shown: cut before its last "_" when numbers are hidden, never a tag.
  static std::string ShownName(const std::string& displayName, bool hideNumber);
  // "<" would open a rich-text tag: it is shown as itself.
  static std::string EscapeRichText(const std::string& text);

  // ---- the strip ----
  void InitializeCups(const std::vector<protocol::product_info>& cups, const std::vector<protocol::product_info>& badges);
  void FillCupEvent();
  void ResetEventData();
  void OnLoadedBadgeRamDataReady(BadgeSliderData& item);
  void OnScrollerMoved(engine::Vector2 position);
  void OnCupClicked(const UISliderElementContent& content);
  void OnElementIsIn(UISliderElement* element);
  void OnElementIsOut(UISliderElement* element);
  bool WaitingFirstIteration() const { return waitingFirstIteration; }
  bool CountTextIsOut() const { return cntTextIsOut; }

  // The perk line stays hidden for the next profile (the last opponent's, from the reward page).
  void HidePerkData();
  bool CanShowZoom(const std::string& userId) const;
  // The picture shown large over the popup; closing the popup closes it first.
  bool ZoomedImageOpen() const { return zoomedImageOpen; }
  void Signal_OnZoomReleased();
  void Signal_OnZoomObjectClosed();
  void OnAvatarReceived(const std::shared_ptr<engine::Sprite>& sprite, const std::string& requestedUrl);
  void OnAvatarFailedReceived(const std::string& requestedUrl);
  void OnZoomedAvatarReceived(const std::shared_ptr<engine::Sprite>& sprite, const std::string& requestedUrl);
  void OnZoomedAvatarFailedReceived(const std::string& requestedUrl);
  void SetupExpBar();
  void OnHide();
  const engine::MessageTable& Messages() const override;

  // ---- the cup information popup over the strip ----
  void Signal_OnCupInfoReleased();
  void Signal_OnCupInfoClosed();
  // "Base Layer.PopupStart": where the popup's animator rests once its exit has played.
  static int32_t pageExitId();

  // ---- official kits ----
  void SetPlayerOfficialKitSprite(const std::shared_ptr<engine::Sprite>& sprite);
  // The signed-in player's first official-kit item of slot 1, when one is worn.
  void SetupLocalPlayerOfficialKitLogo();
  // The first item of slot 1 that belongs to an official kit, read from a profile's equipment.
  static bool IsOfficialKitEquipped(const google::protobuf::RepeatedPtrField<protocol::customization_info>& customizationInfo,
                                    const CustomizationItemData*& item);
  // The ids of a comma-separated list; pieces that are no whole number are skipped. None for none.
  static std::optional<std::vector<int32_t>> ConvertCsv(const std::string* text);

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

  engine::Ref<engine::ui::Button> closePanelButton;
  engine::Ref<engine::ui::Image> avatarImage, userFlag, expBar, zoomedImage;
  engine::Ref<engine::GameObject> flagRoot, loadingAvatar, btZoom, zoomedImageRoot, ballPerksLeaderboardGO;
  engine::Ref<engine::ui::RectTransform> userImageRoot, zoomedImageContent, iconMask;
  engine::Ref<engine::ui::CanvasGroup> closeButtonCanvasGroup, bgClickableCanvasGroup, zoomedImageCanvasGroup;
  engine::Ref<engine::ui::Text> ballPerksLeaderboardText;
  engine::Ref<engine::ui::Image> officialKitImage;
  std::string avatarUrl;
  float zoomedImageAnimDuration = 0.25f;
  float closeButtonzoomedImageAnimDuration = 0.1f;
  bool animatingZoomed = false;
  engine::Vector3 zoomedImageStartPosition;
  bool zoomedImageOpen = false;
  float openAnimationStartTime = 0.0f;
  bool openAnimationFlag = false;
  ZoomFor currentZoomIsFor = ZoomFor::nobody;
  bool isAlive = false;
  bool openedFromMatchmaking = false;
  bool isInBallPerksRevamp = false;

  engine::Ref<engine::ui::Text> tfName, tfLevel, tfUserId, cupsCountText;
  engine::Ref<engine::GameObject> noCupsRoot, loadingEventCups;
  engine::Ref<LocalizedText> noCupsText;
  engine::Ref<engine::GameObject> scrollerRoot, rightShadow;
  std::vector<engine::Color> cupBadgeColors, seasonBadgeColors;
  engine::Color knockoutBadgeColor{1, 1, 1, 1};
  engine::Ref<engine::ui::CanvasGroup> cupCanvasGroup;
  float timeToCupFadeIn = 1.0f;
  float cupsCountAnimDuration = 0.3f;
  float cupCountDisappearThreshold = 10.0f;
  std::string sizeInfo = "32";
  protocol::user_data userData;
  bool isGuest = false;
  engine::Ref<engine::GameObject> cupInformationRoot;
  engine::Ref<engine::Animator> CupPopupAnimator;
  bool closingCupInfo = false;
  engine::Ref<UISliderComponent> scrollerController;
  int32_t receivedCupsCount = 0;
  bool cupPresentationOpen = false;
  std::vector<std::unique_ptr<BadgeSliderData>> allBadgeSliderData;

 private:
  static engine::Routine AnimateCupFadeIn(engine::Ref<UIUserDataHeader> self);
  static engine::Routine AnimateTextOut(engine::Ref<UIUserDataHeader> self);
  static engine::Routine AnimateTextIn(engine::Ref<UIUserDataHeader> self);
  void ReleaseItems();
  bool OwnProfile() const;
  bool OwnId(const std::string& userId) const;
  void RequestPicture(const std::string& url, const std::string& category, int32_t textureSize, bool zoomed);
  void ShowPicture(const std::shared_ptr<engine::Sprite>& sprite);
  void SetPerkLine();
  // The large picture's holder placed over the small one: the scale that covers it.
  engine::Vector3 CoverScale() const;
  static engine::Routine ZoomIn(engine::Ref<UIUserDataHeader> self);
  static engine::Routine ZoomOut(engine::Ref<UIUserDataHeader> self);

  bool waitingFirstIteration = true;
  std::vector<BadgeSliderData*> firstIterationBadgeSliderData;
  bool cntTextIsOut = false;
  bool animatingOut = false, animatingIn = false;
  engine::Vector2 cupCountOriginalPosition, gradientOriginalPosition;
  uint64_t movedToken_ = 0, clickedToken_ = 0, outToken_ = 0, inToken_ = 0;
  engine::RoutineHandle zoomRoutine_{};
};
