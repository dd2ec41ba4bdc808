#pragma once
// The full page through which the player enters a running event whose tag has
// an enter page and no enter popup; laid out for the country competition: the
// player's flag, avatar and points beside the event's art, countdown and enter
// button (free ticket, owned ticket or the ticket's price).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "events/art/SpecialEventArtHold.h"
#include "events/panels/SpecialEventViewParts.h"
#include "events/panels/UISpecialEventEnterPopup.h"
#include "ui/shell/UIDynamicPage.h"

namespace engine {
class Animator;
class GameObject;
class Sprite;
namespace ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
class ActiveEventState;
class CountdownShower;
class LocalizedText;
class SpecialEventDataSO;
class SpecialEventExtraDataSO;
class UIElasticInAndOut;

class UISpecialEventEnterPage : public UIDynamic::UIDynamicPage {
 public:
  // Below this many seconds of interface time, entering asks first.
  static constexpr float CANNOT_ENTER_SECS = 600.0f;
  static int32_t lockedId();
  // False after a ticket purchase was started: the next show waits for the leaderboard.
  static inline bool AnimateEntrance = true;
  // The popup's wish: the connection reads and clears one flag for both.
  static inline bool& ShouldShowProgressPage = UISpecialEventEnterPopup::ShouldShowProgressPage;

  // ---- scene data ----
  engine::Ref<LocalizedText> eventName, phaseTf, desc, endLabel;
  engine::Ref<CountdownShower> endTimer;
  engine::Ref<engine::ui::RectTransform> currencyBarPlaceholder;
  std::vector<engine::Ref<engine::ui::Image>> logoBgs;
  engine::Ref<engine::ui::Image> cup;
  std::vector<engine::Ref<engine::ui::Image>> tickets;
  engine::Ref<engine::ui::Image> bannerImage;
  engine::Ref<engine::GameObject> uiParticlePlaceHolder;
  engine::Ref<engine::GameObject> ticketsGO;
  engine::Ref<engine::ui::Text> ticketsCount;
  std::vector<engine::Ref<UIElasticInAndOut>> elasticIn;
  engine::Ref<engine::ui::Button> enterBtn, lockedButton;
  engine::Ref<engine::ui::CanvasGroup> enterBtnCanvas;
  engine::Ref<LocalizedText> btEnterText;
  engine::Ref<engine::ui::Text> btEnterValue;
  engine::Ref<engine::GameObject> btEnterCash, btEnterTickets;
  engine::Ref<engine::GameObject> requiresPanel;
  engine::Ref<LocalizedText> requiresLabel, requiresValue;
  engine::Ref<engine::GameObject> profileData;
  engine::Ref<engine::ui::Text> pointCount;
  engine::Ref<engine::ui::Image> userAvatar, userFlag;
  engine::Ref<engine::GameObject> loadingAvatar, rankPanel, loading;

  // ---- run-time ----
  std::string avatarUrl;
  std::shared_ptr<ActiveEventState> activeEvent;
  std::shared_ptr<SpecialEventDataSO> so;
  bool registered = false;
  engine::Ref<engine::Animator> lockedButtonAnimator;
  bool waitingForServerUpdate = false;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Show() override;
  void Hide(bool animate) override;
  void ManageBackButton() override;
  virtual void OnVipPassBought();

  void SetupUi();
  void SetupUser();
  void Signal_OnEnterRelease();
  void UserConfirm(bool confirm);
  void HandleEnterEvent();
  void Signal_OnBackRelease();
  void Signal_OnLockedRelease();
  void ResetLock();
  void Signal_OnInfoRelease();
  void OnEventUpdate(ActiveEventState* state);
  void OnExtraDataLoaded(const std::string& pckName, const std::shared_ptr<SpecialEventExtraDataSO>& dataSo);
  void OnAvatarReceived(const std::shared_ptr<engine::Sprite>& avatarSprite, const std::string& requestedUrl);
  void OnAvatarFailedReceived(const std::string& requestedUrl);
  void OnLeaderboardUpdate();
  void OnUserScoredPoints(int32_t extraPoints);

 private:
  std::string ExtraPackageName() const;
  void ApplyExtraArt(const SpecialEventExtraDataSO& extra);
  void RefreshEndLine();
  void StopElastic();
  void StartElastic();
  void Unfollow();
  SpecialEventArtHold art_;
  engine::EventToken updateToken_ = 0, extraToken_ = 0, boardToken_ = 0, pointsToken_ = 0;
  bool extraSubscribed_ = false;
  event_view::VipPassListener vipPass_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
