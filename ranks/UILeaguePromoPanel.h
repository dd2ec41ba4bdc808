#pragma once
// Congratulates the player on reaching a league: its name, emblem and level
// range, with a continue button.

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
class GameObject;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class UILeaguePromoPanel : public engine::MonoBehaviour {
 public:
  static int32_t pageExitId();

  engine::Ref<engine::ui::Text> tfTitle, tfMessage, tfLeagueName, tfLeagueLevels;
  // The emblem of each league, by league index.
  std::vector<engine::Ref<engine::GameObject>> leagues;
  engine::Ref<engine::ui::Text> tfContinue;
  engine::Ref<engine::Animator> anim;
  bool exiting = false;

  void OnShow(int32_t leagueIdx);
  void OnHide() {}
  void OnBackButtonAction() { Signal_OnContinueRelease(); }
  void Signal_OnContinueRelease();
  void ClosePopupInternal();

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
};
