#pragma once
// The awards of last week's competition, one block per leaderboard, paid
// once: by the collect button, the share button or a forced removal of the
// panels. Until then the balance updates that came meanwhile stay held.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/Hook.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "protocol/events.pb.h"
#include "ui/shell/UIDynamicPanel.h"

namespace engine {
class GameObject;
class Sprite;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UICompetitionPrizePanel : public UIDynamic::UIDynamicPanel {
 public:
  static constexpr float kCloseDelay = 0.75f;

  // News for the app once the awards are paid; reset with the engine.
  struct Hooks {
    FK_HOOKS_OF("UICompetitionPrizePanel::Hooks", Quillon::Core::Area::kLeaderboards);
    FK_HOOK(collected, void(int64_t coins, int64_t cash));
  };
  static Hooks& hooks();

  std::vector<std::shared_ptr<engine::Sprite>> medalsSprites;
  engine::Ref<engine::ui::Text> tfTitle, tfMessage, tfContinue;
  engine::Ref<engine::GameObject> worldGo, leagueGo, countryGo, friendsGo;
  std::vector<engine::Ref<engine::GameObject>> leagues;
  engine::Ref<engine::ui::Image> countryFlag, avatarImage;
  engine::Ref<engine::ui::Button> continueBtn;
  engine::Ref<engine::GameObject> collectFxPlaceholder;
  engine::Ref<engine::ParticleSystem> collectFxTemplate;

  std::vector<protocol::leaderboard_result> leaderboardResultsList;
  bool collected = false;
  std::function<void()> onClosedPopupAction;

  void Setup(const std::vector<protocol::leaderboard_result>& results, std::function<void()> onClosedPopup);
  void SetPrizeObjects(engine::GameObject* parent, const protocol::leaderboard_result& result);
  void CollectPrizes();

  void Signal_OnContinueRelease();
  void Signal_OnFacebookShareRelease();
  void Signal_OnLastWeekResultsRelease(int32_t type);
  void OnBackButtonAction();
  void OnForcedRemove();
  // The player's own picture arrived (broadcast by the profile).
  void OnPlayerAvatarReceived();
  void OnHide() {}

  void OnExitAnimationEnded() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  bool Accepting() const;
  // Pays once and hands the held balance updates on.
  void Collect();
  void StartClosing();
  // The share button's road: it collects and closes like the collect button.
  void CollectAndShare();
  static engine::Routine ClosePopupInternalDelayed(engine::Ref<UICompetitionPrizePanel> self);
  engine::RoutineHandle closing_;
  // The collect effect, made on the first collect and played again after.
  engine::Ref<engine::ParticleSystem> collectFx_;
};
