#pragma once
// The country competition's end page: the leading countries, the player's
// country and own rank and points, and once per edition the award won by the
// country's rank, collected on the page. The award is either asked of the
// server at the first opening after play ended, or was announced with the
// session and is offered without a request.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Gradient.h"
#include "events/art/SpecialEventArtHold.h"
#include "protocol/MessagesFwd.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
class Sprite;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
class ActiveEventState;
class CountdownShower;
class LocalizedText;
class SpecialEventDescription;
class SpecialEventDataSO;
class SpecialEventExtraDataSO;
class UICustomVerticalGroup;
class UIElasticInAndOut;
class UIPage;

class UIWCEndRewardPage : public engine::MonoBehaviour {
 public:
  // The page sends the award request once when it opens.
  static bool SendServerRequest;
  // The award came with the session state: offered without a request.
  static bool AwardReceived;
  // Cleared at each session state.
  static bool AwardConsumed;
  static constexpr float kLeaderboardRetrySeconds = 6.0f;
  static constexpr float kDefaultAwardTimeout = 20.0f;
  // Seconds the page waits for the award answer before it shows plain results.
  static inline std::function<float()> awardTimeout;

  struct Top3Info {
    engine::Ref<engine::ui::Image> flag;
    engine::Ref<LocalizedText> countryName;
    engine::Ref<engine::GameObject> row;
    void Fields(engine::FieldVisitor& v);
  };
  // The downfall's colours for one country.
  struct CountryColors {
    std::string countryCode;
    engine::Gradient colors;
    void Fields(engine::FieldVisitor& v);
  };
  static constexpr float kFireworksBurstSeconds = 2.7f;

  // ---- scene data ----
  engine::Ref<engine::Animator> anim;
  // Stacks the page's blocks to fit whichever layout shows.
  engine::Ref<UICustomVerticalGroup> verticalGroup;
  // The first entry is the default.
  std::vector<CountryColors> countryColors;
  engine::Ref<engine::GameObject> downfallPlaceholder;
  engine::Ref<engine::Transform> currencyBarPlaceholder;
  std::vector<engine::Ref<engine::ui::Image>> logoBgs;
  std::string collectFxTemplate;
  engine::Ref<UIElasticInAndOut> btBackAnimation;
  engine::Ref<engine::GameObject> rootGo, loadingGO;
  engine::Ref<LocalizedText> eventName, endLabel;
  engine::Ref<engine::ui::Image> logo, logoSmall, bannerImage;
  engine::Ref<engine::GameObject> logoContainer, logoSmallContainer, topEmptySpace;
  engine::Ref<UIElasticInAndOut> inAndOutAnimation;
  std::vector<Top3Info> top3Info;
  engine::Ref<engine::GameObject> leaderboardContainer;
  engine::Ref<engine::ui::Text> countryRank;
  engine::Ref<engine::ui::Image> userFlag;
  engine::Ref<LocalizedText> userCountry;
  engine::Ref<engine::ui::Text> userRank, userPoints;
  engine::Ref<engine::GameObject> noContribution, yesContribution;
  engine::Ref<engine::GameObject> rewardContainer;
  engine::Ref<engine::ui::Text> wonCashCount;
  engine::Ref<engine::ui::Button> collectButton;
  engine::Ref<engine::ui::Image> cashIcon;
  std::shared_ptr<engine::Sprite> cashSprite, coinSprite;
  engine::Ref<engine::GameObject> bottomTextContainer, timerContainer, noWaitForNextPhaseContainer;
  engine::Ref<CountdownShower> endTimer;
  engine::Ref<LocalizedText> tfBottomText;
  bool ShowCollect = false;
  engine::Ref<engine::GameObject> rankPanel;
  engine::Ref<engine::GameObject> fireworksPlaceholder;
  std::string fireworksEffect;
  float fireworksDuration = 6.0f;

  // ---- run-time ----
  std::shared_ptr<ActiveEventState> activeEvent;
  std::shared_ptr<SpecialEventDataSO> so;
  engine::Ref<engine::GameObject> collectFx;
  int32_t prizeAmount = 0;
  engine::Ref<engine::GameObject> fireworksRef, cupParticleRef, downfallRef;
  std::shared_ptr<SpecialEventDescription> visibleEvent;
  std::shared_ptr<SpecialEventExtraDataSO> extraDataSo;
  bool isCash = false;
  std::string winningCountry;
  bool updateRequested = false;
  bool updateSubscribed = false;
  bool requestAwardPending = false;
  bool setupNoRewardPending = false;
  bool shouldCollectReward = false;
  bool canGoBack = false;
  float leaderboardsRequestOngoingTimer = -1;
  // Seconds since the award request; -1 when none is awaited.
  float awardRequestTimer = -1;
  // Which layout shows: the collect block or the results.
  bool collectLayout = false;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Awake() override;
  void OnDestroy() override;
  void OnDisable() override;
  void Update() override;

  void Signal_OnShow(UIPage* page);
  void Signal_OnHide(UIPage* page);
  void OnLeaderboardUpdate();
  // The award request's answer, while this page is the active one.
  void OnRewardResponse(const protocol::seasonal_leaderboard_result& answer);
  void Signal_OnCollectRelease();
  void Signal_OnBackRelease();
  void SetVisibleEvent(std::shared_ptr<SpecialEventDescription> desc) { visibleEvent = std::move(desc); }
  void OnExtraDataLoaded(const std::string& pckName, const std::shared_ptr<SpecialEventExtraDataSO>& data);

 private:
  void SetupTop3();
  void SetupProfileAndContribution();
  void RefreshReward();
  void SetupBottomText();
  void SetupExtraData();
  void ApplyExtraData();
  void ConfigureWithCollect();
  void ConfigureWithoutCollect();
  void SetupLogoBgColors();
  void SetupReward();
  // Content hidden behind the loading indicator, and back.
  void DisableAll();
  void ActivateAll();
  void StartDownfall();
  void DestroyEffects(bool withDownfall);
  void OnOutAnimationEnded();
  engine::Routine FireworksSound(float totalDuration, float initialWaitTime);
  void MoveIn();
  void StartFireworks();
  void StopFireworks();
  void CollectReward();
  void ShowPlainResults(bool fireworksIfUnseen);
  bool FireworksSeen() const;
  std::string ExtraPackageName() const;
  engine::Routine SwitchBackAfter(float seconds);

  engine::EventToken enterToken_ = 0, exitToken_ = 0, boardToken_ = 0, extraToken_ = 0, countdownToken_ = 0, outToken_ = 0;
  bool extraSubscribed_ = false;
  engine::RoutineHandle fireworksSound_;
  SpecialEventArtHold art_;
  engine::Ref<UIPage> page_;
};
