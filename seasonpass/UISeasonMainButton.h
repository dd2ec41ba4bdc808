#pragma once
// The main page's season pass button: the season's title and time left, the
// count-down to its start, a claim badge while prizes wait, a warning once
// the season is over with nothing to claim, and the progress bar. A press
// opens the season page while the season runs.

#include <functional>
#include <memory>
#include <string>

#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "seasonpass/SeasonBundleDataHolder.h"

namespace engine {
class Animation;
class GameObject;
namespace ui {
class Image;
class Outline;
class Text;
}  // namespace ui
}  // namespace engine
class CorvellSeasonPassManager;
class CountdownShower;
class UISeasonBarSwitcher;

class UISeasonMainButton : public engine::MonoBehaviour,
                           public RYSeasonPass::SeasonBundleDataHolder::ISeasonPassStateListener {
 public:
  // The main page's logo makes room for the button; bound by the composition root.
  struct Hooks {
    FK_HOOKS_OF("UISeasonMainButton::Hooks", Quillon::Core::Area::kLeaderboards);
    // shown: the logo comes back (the button left) or goes; animate: faded, else at once.
    FK_HOOK(mainPageLogo, void(bool shown, bool animate));
  };
  static Hooks& hooks();

  engine::Ref<engine::GameObject> rootGo;
  engine::Ref<engine::ui::Text> tfTitle;
  engine::Ref<engine::Animation> anim;
  engine::Ref<engine::GameObject> claimGO;
  engine::Ref<engine::ui::Text> tfClaim;
  engine::Ref<engine::GameObject> barGO;
  engine::Ref<UISeasonBarSwitcher> barSwitcher;
  engine::Ref<engine::ui::Image> imgBarBg;
  engine::Ref<engine::ui::Outline> timerOutline, titleOutline;
  engine::Ref<CountdownShower> timer;
  engine::Ref<engine::GameObject> comingSoonGO;
  engine::Ref<CountdownShower> comingSoonTimer;
  engine::Ref<engine::ui::Outline> startsInOutline, comingSoonTimerOutline, tfEndedOutline;
  engine::Ref<engine::GameObject> endedGO;
  engine::Ref<engine::ui::Text> tfEnded;
  engine::Ref<CorvellSeasonPassManager> manager;

  void Setup();
  // A season announced, running or extended, and the player not in offline mode.
  static bool SeasonShown();
  void Signal_OnButtonRelease();
  void OnChangeLanguage();
  void OnSeasonStatusChanged() { Setup(); }
  void OnSeasonRamDataLoaded(const std::string& eventId, std::shared_ptr<RYSeasonPass::SeasonBundleData> data) override;

  // Whether the claim badge shows (the table's flag).
  bool ClaimBadgeShown() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  void Listen();
  void StopListening();

  engine::EventToken statusToken_ = 0;
  engine::Ref<CorvellSeasonPassManager> listenedTo_;
  bool waitingForBundle_ = false;
};
