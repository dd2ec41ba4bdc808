#pragma once
// The stats panel: the player's stat cards two to a row, their upgrades, the
// shop banner and the info button.

#include <cstdint>
#include <functional>
#include <vector>

#include "core/Hook.h"
#include "customization/SkillById.h"
#include "customization/panels/PerkFeedbackFlight.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "ui/panels/UIScenePanel.h"

class ScrollerController;
class UISkillItem;
namespace Rerora {
class Skill;
enum class SkillTypes : int32_t;
}  // namespace Rerora
namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
class Transform;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

// One row: two stat cards.
class UISkillItemsContainer : public engine::MonoBehaviour {
 public:
  engine::Ref<UISkillItem> skillItem1;
  engine::Ref<UISkillItem> skillItem2;
  void Fields(engine::FieldVisitor& v) override;
};

class UISkillsPanel : public UIScenePanel {
 public:
  // What the panel reaches above its area; unbound: nothing happens.
  struct Hooks {
    FK_HOOKS_OF("UISkillsPanel::Hooks", Quillon::Core::Area::kEquipment);
    FK_STATIC_HOOK(panelHidden, void());
    FK_STATIC_HOOK(hideFooter, void());
    // A purchase went out: the footer bar redraws its amounts.
    FK_STATIC_HOOK(refreshFooter, void());
    FK_STATIC_HOOK(refreshHubStats, void());
    // A card's upgrade ended with a new level (the journey's record).
    FK_STATIC_HOOK(statUpgraded, void(const Rerora::Skill& stat));
    // The shop's one currency bar, borrowed under the placeholder while the panel shows.
    FK_STATIC_HOOK(showCurrencyBar, void(engine::Transform* placeholder));
    FK_STATIC_HOOK(hideCurrencyBar, void());
    // Its buy buttons, which work only online.
    FK_STATIC_HOOK(currencyBarButtons, void(bool active));
    // The shop popup opens on its bags (with the bag discount when the panel
    // came from the bag page) and comes back to the panel (or to its invite
    // panel) when it closes.
    FK_STATIC_HOOK(shopPopupForBags, void(bool bagDiscount, bool fromSkillsInvitePanel));
    static void Reset();
  };

  static inline bool NoEnterAnim = false;
  // Opened by way of the bag page: the shop's bags may show their discount.
  static inline bool FromOpenBagPage = false;
  static inline bool FromSkillsInvitePanel = false;
  // Some stat card runs its upgrade; the panel's buttons wait for it.
  static inline bool upgradingStat = false;
  // By id: the skills manager makes new records at every session state.
  static inline SkillById selectedSkill;
  // The panel while it is shown, else null.
  static UISkillsPanel* Active();

  // ---- scene data ----
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::GameObject> rowTemplate;
  engine::Ref<engine::Transform> scrollerContent;
  engine::Ref<engine::GameObject> loadingFillScroller;
  engine::Ref<engine::Transform> currencyBarPlaceholder;
  engine::Ref<engine::ui::Button> btGet;
  engine::Ref<engine::ui::Text> tfTitle, tfBannerDescr;
  std::vector<engine::Ref<engine::GameObject>> disactivablesElements;
  float rowHeight = 300.0f;
  // The grid's scroll section: "mask/scroller" (the scroller controller),
  // "scrollBar" and "mask/scroller/scrollerContent".
  engine::Ref<engine::GameObject> ScrollSection;
  // The level feedback flying from a card to the hub widget's stat.
  engine::Ref<engine::GameObject> PerkFeedback;
  engine::Ref<engine::ParticleSystem> PerkParticles_01, PerkParticles_02, PerkParticles_03;
  engine::Color ParticlesColor{1, 1, 1, 1};

  // ---- run-time state ----
  std::vector<engine::Ref<UISkillItemsContainer>> scrollerItems;
  bool fillingScroller = false;
  int32_t disableElementsCounter = 0;
  bool exiting = false;
  bool startRemoveMsgSent = false;
  bool checkIfEnterFinished = false;
  int32_t feedbackKind = -1;
  // The stat id the opener asked for (-1: none).
  int32_t shownSkill = -1;

  using UIScenePanel::OnHide;
  using UIScenePanel::OnShow;
  void OnShow(int32_t skill);
  void OnHide() override;
  void ClosePopupInternal();
  void Signal_OnBackRelease();
  void OnBackButtonAction();
  void Signal_OnShopBagRelease();
  void Signal_OnWantMoreRelease() { Signal_OnShopBagRelease(); }
  void Signal_OnInfoRelease();
  void ShowPerkFeedback(engine::Vector3 position, int32_t kind);
  // How many whole rows a visible height holds (at least one, so a viewport
  // shorter than a row still lays one out), the item size that fills it and
  // the controller's offset.
  struct GridMeasure {
    int32_t rowsOnScreen = 1;
    float itemSize = 0.0f;
    float offset = 0.0f;
  };
  static GridMeasure MeasureGrid(float visibleHeight, float itemSize, float itemSpace);
  // The stats manager's stat kinds by their stat's sorting order (equal
  // orders keep the manager's order).
  static std::vector<Rerora::SkillTypes> OrderedSkillTypes();
  void DisableElementsForFPS();
  void ReEnableElementsForFPS(bool forced);
  void OnShopPopupAppearing();
  void OnShopPopupAppeared() { DisableElementsForFPS(); }
  void OnStartRemoveShopPopup() { ReEnableElementsForFPS(false); }
  void OnShopPopupRemoved();

  void Update() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  static engine::Routine FillScroller(UISkillsPanel* self, float wait);
  void StopFill();
  void MeasureGridOnce();
  bool isInitialized_ = false;
  engine::Ref<ScrollerController> scrollerController_;
  bool disactivateItemsOutOfScroll_ = true;
  int32_t howManyItemsOnScreen_ = 0;
  void UpdatePerksFeedbacksAnim();
  engine::Ref<engine::Transform> perkIconToReach_;
  engine::Ref<engine::ui::Text> perkTextToUse_;
  PerkFeedbackFlight perkFlight_;
  engine::RoutineHandle fill_{};
};
