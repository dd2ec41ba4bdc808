#pragma once
// The card of one multiplayer tier: stadium picture and logo, title, prize,
// fee, players online and rules on the front, a lock while the player's level
// is too low, a coming-soon face, the special-stadium badge, and a back side
// reached by a two-clip turn. Its press is the way into a tier match: it
// refuses silently what cannot be played, sends the player to the shop when
// the coins are short and otherwise hands the tier to the game controller.
// The tiers scroller sets cards up and enables only the centred one; the
// career stage popup holds one set up for a career stage.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "config/records/TierData.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "presentation/stage/EventCustomVisualHandler.h"

namespace engine {
class Animation;
class Sprite;
}  // namespace engine
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class RawImage;
class Text;
}  // namespace engine::ui
class CareerStageData;

class UITierItem : public engine::MonoBehaviour, public EventCustomVisualHandler::IStadiumBadgesBundleDataListener {
 public:
  enum class TierRotState : int32_t { Normal = 0, RotatingToInfoes = 1, Infoes = 2, RotatingToNormal = 3 };

  // What the card asks of areas it does not own; do-nothing defaults.
  struct Hooks {
    FK_HOOKS_OF("UITierItem::Hooks", Quillon::Core::Area::kCareerMap);
    // The career snapshot loader: fetch the stage picture's package and call
    // the card's RefreshForCareer when it has come.
    FK_HOOK(loadCareerSnap, void(const std::string& packageName, UITierItem* card));
    // Analytics of a press that got past the refusals and the coins: whether
    // the special-stadium toggle is on.
    FK_HOOK(gamePreStart, void(bool specialStadiumOn));
    // The stage the match-making page loads for the pressed tier, and whether
    // it comes from a bundle.
    FK_HOOK(setStageToLoad, void(const std::string& stageName, bool isExternal));
  };
  static Hooks& hooks();

  static constexpr float kRotationClipSpeed = 3.5f;
  static constexpr float kLoadingIconDegreesPerSecond = 150.0f;
  static inline const engine::Color comingSoonSnapColor{1, 1, 1, 0};
  static inline const engine::Color comingSoonBgColor{43.0f / 255.0f, 60.0f / 255.0f, 78.0f / 255.0f, 75.0f / 255.0f};

  // ---- scene data ----
  engine::Ref<engine::ui::Image> titleBg;
  engine::Ref<engine::ui::Text> tfTitle;
  engine::Ref<engine::ui::Image> tierSnap;
  engine::Ref<engine::ui::Image> tierLogo;
  engine::Ref<engine::GameObject> iconLoadingImages;
  engine::Ref<engine::ui::Text> textLoading;
  engine::Ref<engine::GameObject> prizeRoot;
  engine::Ref<engine::ui::Text> tfPrizeValue;
  std::vector<engine::Ref<engine::Animation>> prizeBounceAnims;
  engine::Ref<engine::GameObject> taxRootGO;
  engine::Ref<engine::ui::Text> tfTaxLabel;
  engine::Ref<engine::ui::Text> tfTaxValue;
  engine::Ref<engine::GameObject> onlineRootGO;
  engine::Ref<engine::ui::Text> tfOnlineLabel;
  engine::Ref<engine::GameObject> specialPrizeRootGO;
  engine::Ref<engine::ui::Text> tfRulesLabel;
  engine::Ref<engine::ui::Text> tfRulesDescr;
  engine::Ref<engine::GameObject> starsRootGO;
  engine::Ref<engine::GameObject> starsContainerGO;
  engine::Ref<engine::GameObject> starsDescriptionGO;
  engine::Ref<engine::ui::Text> tfStarsDescription;
  engine::Ref<engine::ui::Text> tfStarBronzeDesc;
  engine::Ref<engine::ui::Text> tfStarSilverDesc;
  engine::Ref<engine::ui::Text> tfStarGoldDesc;
  engine::Ref<engine::ui::Text> tfMedalsLabel;
  engine::Ref<engine::ui::Text> tfStageLabel;
  engine::Ref<engine::ui::RawImage> careerFlagImage;
  engine::Ref<engine::GameObject> careerChallengeFlag;
  engine::Ref<engine::GameObject> comingSoonGo;
  engine::Ref<engine::ui::Text> tfComingSoon;
  engine::Ref<engine::GameObject> rootGo;
  engine::Ref<engine::GameObject> innerContent;
  engine::Ref<engine::GameObject> downloadingStuff;
  engine::Ref<engine::ui::Text> tfDownloadLabel;
  engine::Ref<engine::ui::Text> tfDownloadInfo;
  engine::Ref<engine::GameObject> downloadingStuffError;
  engine::Ref<engine::ui::Text> tfDownloadLabelError;
  engine::Ref<engine::ui::Text> tfRetryBtnLabel;
  engine::Ref<engine::GameObject> LevelLockObject;
  engine::Ref<engine::ui::Text> tfLocked;
  engine::Ref<engine::GameObject> specialStadiumBadge;
  engine::Ref<engine::ui::Image> specialStadiumLogo;
  engine::Ref<engine::ui::Button> button;
  engine::Ref<engine::Animation> anim;
  // Set in the challenge page's card template.
  bool IsForChallenge = false;

  // ---- run-time state ----
  std::shared_ptr<Rerora::TierData> internalData;
  std::shared_ptr<CareerStageData> careerStageData;
  engine::Ref<engine::GameObject> tiersScroller;
  bool IsForCareer = false;
  TierRotState tierRotState = TierRotState::Normal;
  bool haveToRestoreRot = false;
  bool imagesReady = false;
  bool isStageBundleReady = true;
  bool isLocked = false;
  bool starsDescriptionAnimated = false;
  bool toCheckPackage = false;

  // The card keeps the configuration's record itself, with the figures it caches.
  void Setup(const std::shared_ptr<Rerora::TierData>& data, engine::GameObject* scrollerGO) { Setup(data, scrollerGO, false); }
  void Setup(const std::shared_ptr<Rerora::TierData>& data, engine::GameObject* scrollerGO, bool isForCareer);
  // False, and the card left as it was, for a stage whose tier is missing.
  bool SetupForCareer(const std::shared_ptr<CareerStageData>& stage);
  void RefreshForCareer();
  const Rerora::TierData* GetTierData() const { return internalData.get(); }

  bool BtnsEnabled() const { return btnsEnabled; }
  void SetBtnsEnabled(bool value);

  void Signal_OnPressed();
  void Signal_OnInfoPressed();
  void Signal_OnCloseInfoPressed();
  void Signal_OnStarsInfoRelease();
  void OnScrollerActualItemChanged();

  void StartRotToInfoes();
  void StartRotToNormal();
  void SwapCardForInfo(bool showInfo);
  void UpdateRotation();

  bool IsStageBundleReady(bool forceCheck);
  void SetupTierImages();
  void SetTierSnapSprite(const std::shared_ptr<engine::Sprite>& sprite);
  void SetTierLogoSprite(const std::shared_ptr<engine::Sprite>& sprite);
  void SetupStadiumBadge(bool animateEntrance);
  void SetStadiumBadgeActive(bool active);
  void SetStadiumBadgeActive();
  void OnNewBadgesBundleDataLoaded(const std::string& bundleName,
                                   const std::shared_ptr<StadiumBadgesHandler>& data) override;
  void ShowDownloading();
  void ShowDowloadingError();
  void UpdatePrizeAlignment();

  // The card's alpha as the last frame left it.
  float Alpha() const;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void SetupCareerFace();
  void ShowChapterFlag();
  void SetLoadingShown(bool shown);
  void SpinLoadingIcon();
  void PressCareer();
  void PressTier();
  void PressChallenge();
  void PlayFlip();

  bool btnsEnabled = false;
  engine::Ref<engine::ui::CanvasGroup> myCanvasGroup;
  bool badgeSubscribed_ = false;
  // Seconds into the medal panel's flip; -1 while none runs.
  float flipElapsed_ = -1.0f;
  // The turn's second clip has started.
  bool secondHalf_ = false;
};
