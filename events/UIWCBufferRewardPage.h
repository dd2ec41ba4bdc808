#pragma once
// The country competition's waiting page, between the end of an edition's
// play and its results: the player's country and points and the minutes
// left. Each player waits the remaining play time plus a wait drawn once and
// kept; then the page arms the award request and opens the end page.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "events/art/SpecialEventArtHold.h"
#include "ui/WaitGuard.h"

namespace engine {
class Animator;
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine
namespace engine {
class Sprite;
}  // namespace engine
class ActiveEventState;
class SpecialEventDataSO;
class SpecialEventExtraDataSO;
class LocalizedText;
class MinutesCounter;
class SpecialEventDescription;
class UIElasticInAndOut;
class UIPage;

class UIWCBufferRewardPage : public engine::MonoBehaviour {
 public:
  static constexpr const char* RANDOM_TIMER_PREF_NAME = "wc_rand_secs_";

  // ---- scene data ----
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Transform> currencyBarPlaceholder;
  engine::Ref<LocalizedText> eventName, endLabel;
  std::vector<engine::Ref<engine::ui::Image>> logoBgs;
  engine::Ref<engine::ui::Image> logo, bannerImage;
  engine::Ref<UIElasticInAndOut> inAndOutAnimation;
  engine::Ref<engine::ui::Image> userFlag;
  engine::Ref<LocalizedText> userCountry;
  engine::Ref<engine::ui::Image> userAvatar;
  engine::Ref<engine::ui::Text> userPoints;
  engine::Ref<engine::GameObject> loadingAvatar, noContribution, yesContribution;
  engine::Ref<MinutesCounter> minutesCounter;

  // ---- run-time ----
  std::shared_ptr<ActiveEventState> activeEvent;
  std::shared_ptr<SpecialEventDataSO> so;
  bool setupedUi = false;
  std::shared_ptr<SpecialEventDescription> visibleEvent;
  // The avatar address waited for.
  std::string avatarUrl;

  // The stored wait, drawn on first need from the edition's range (at least 30 s).
  static int32_t RandomWaitSeconds(const SpecialEventDescription& event);

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Signal_OnShow(UIPage* page);
  void Signal_OnBackRelease();
  void SetVisibleEvent(std::shared_ptr<SpecialEventDescription> desc) { visibleEvent = std::move(desc); }
  void MinutesCounter_Driiin();
  // A switch set from the page's data: after the seconds given, the panel's
  // movement runs as it is set, and its end out leads to the end page.
  void SignalChange(float seconds);
  void OnOutAnimationEnded();
  void SwitchToTrueEndPage();
  void OnLeaderboardUpdate();
  void OnExtraDataLoaded(const std::string& pckName, const std::shared_ptr<SpecialEventExtraDataSO>& data);
  void OnAvatarReceived(const std::shared_ptr<engine::Sprite>& sprite, const std::string& requestedUrl);
  void OnAvatarFailedReceived(const std::string& requestedUrl);

 private:
  engine::Routine ChangeAfter(float seconds);
  void ListenForOutEnd();
  void SetupProfileAndContribution();
  void RequestAvatar();
  void SetupExtraData();
  void ApplyColours();
  void ApplyExtraData(const SpecialEventExtraDataSO& data);

  engine::EventToken enterToken_ = 0, alarmToken_ = 0, outToken_ = 0, boardToken_ = 0, extraToken_ = 0;
  bool alarmSubscribed_ = false, boardSubscribed_ = false, extraSubscribed_ = false;
  engine::Ref<UIPage> page_;
  SpecialEventArtHold art_;
  // From the alarm through the out animation to the end page.
  static constexpr double kSwitchDeadline = 5.0;
  WaitGuard switching_;
  engine::RoutineHandle change_;
  // Lets an avatar answer that outlives the page be dropped.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
