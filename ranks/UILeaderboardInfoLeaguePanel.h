#pragma once
// Explains the leagues: a box per league with its levels and first prize,
// and a tab with the rules. Each showing starts on the leagues tab.

#include <cstdint>
#include <vector>

#include "engine/Ref.h"
#include "ui/shell/UIDynamicPanel.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine
class ButtonStateSwapper;
class UILeaderboardInfoLeagueBox;

class UILeaderboardInfoLeaguePanel : public UIDynamic::UIDynamicPanel {
 public:
  enum class InfoState : int32_t { LEAGUE = 0, RULES = 1 };
  static constexpr int32_t kBoxes = 10;

  engine::Ref<engine::ui::Text> tfTitle;
  engine::Ref<ButtonStateSwapper> btLeagueTab, btRulesTab;
  engine::Ref<engine::ui::Text> tfRulesDescr;
  engine::Ref<engine::GameObject> leagueContentGo, rulesContentGo;
  std::vector<engine::Ref<UILeaderboardInfoLeagueBox>> leaderboardInfoLeagueBoxList;
  InfoState infoState = InfoState::LEAGUE;

  void Show() override;
  void FillContent();
  void Signal_OnLeagueTabRelease();
  void Signal_OnRulesTabRelease();
  void Signal_OnCloseRelease();
  void OnBackButtonAction();

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void ChangeTab(InfoState state);
};
