/*
 * Shows either the league boxes or the rules text, chosen by infoState. Show returns to the
 * leagues tab, while a tab tap goes through ChangeTab; both set infoState before FillContent,
 * which reads it to pick the content and the selected tab. Both also report the tab to the app
 * state manager as a minor state. The close button and the back button end in the same inherited
 * close handler.
 */
#include "ranks/UILeaderboardInfoLeaguePanel.h"

#include <string>

#include "config/ReroraABTests.h"
#include "core/state/AppStateManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ranks/UILeaderboardInfoLeagueBox.h"
#include "ranks/UILeaderboardPage.h"
#include "ui/shell/LocalizedText.h"
#include "ui/widgets/ButtonStateSwapper.h"

ENGINE_REGISTER_TYPE(UILeaderboardInfoLeaguePanel, UIDynamic::UIDynamicPanel);

namespace {

void SetShown(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}

// Any state other than RULES is reported as LEAGUE, so a new tab needs its own case here.
const char* StateName(UILeaderboardInfoLeaguePanel::InfoState state) {
  return state == UILeaderboardInfoLeaguePanel::InfoState::RULES ? "RULES" : "LEAGUE";
}

// The tab's three looks carry their own label.
void LabelTab(ButtonStateSwapper* tab, const std::string& text) {
  // A missing tab, look or text component is skipped, so a tab with fewer than three looks still
  // gets its other labels.
  if (tab == nullptr) return;
  for (const char* path : {"normal/tfLabel", "over/tfLabel", "selected/tfLabel"}) {
    engine::Transform* child = tab->transform()->Find(path);
    if (child == nullptr) continue;
    if (auto* label = child->gameObject()->GetComponent<engine::ui::Text>()) label->SetText(text);
  }
}

void ChangeMinorState(const char* name) {
  if (auto* states = StateManagement::AppStateManager::Get()) states->ChangeMinorState(std::string(name));
}

}  // namespace

void UILeaderboardInfoLeaguePanel::Fields(engine::FieldVisitor& v) {
  UIDynamicPanel::Fields(v);
  v.Field("tfTitle", tfTitle);
  v.Field("btLeagueTab", btLeagueTab);
  v.Field("btRulesTab", btRulesTab);
  v.Field("tfRulesDescr", tfRulesDescr);
  v.Field("leagueContentGo", leagueContentGo);
  v.Field("rulesContentGo", rulesContentGo);
  v.Field("leaderboardInfoLeagueBoxList", leaderboardInfoLeagueBoxList);
}

const engine::MessageTable& UILeaderboardInfoLeaguePanel::Messages() const {
  // Built once, on the first call, and shared by all instances; the base table is passed in along
  // with this panel's own handlers.
  static const engine::MessageTable table(
      UIDynamicPanel::Messages(),
      {engine::Message("Signal_OnLeagueTabRelease", &UILeaderboardInfoLeaguePanel::Signal_OnLeagueTabRelease),
       engine::Message("Signal_OnRulesTabRelease", &UILeaderboardInfoLeaguePanel::Signal_OnRulesTabRelease),
       engine::Message("Signal_OnCloseRelease", &UILeaderboardInfoLeaguePanel::Signal_OnCloseRelease),
       engine::Message("OnBackButtonAction", &UILeaderboardInfoLeaguePanel::OnBackButtonAction)});
  return table;
}

void UILeaderboardInfoLeaguePanel::Show() {
  UIDynamicPanel::Show();
  if (tfTitle) tfTitle->SetText(UIDynamic::LocalizedText("ranking_league_info_title"));
  LabelTab(btLeagueTab.get(), UIDynamic::LocalizedText("ranking_info_league_tab"));
  LabelTab(btRulesTab.get(), UIDynamic::LocalizedText("ranking_info_rules_tab"));
  // Set before FillContent, which would otherwise fill the tab left over from the last showing.
  infoState = InfoState::LEAGUE;
  FillContent();
  ChangeMinorState(StateName(infoState));
  exiting = false;
}

// Content is filled when its tab is opened: the rules text is set only in the RULES state, and the
// boxes are set up only in the LEAGUE state. Without a test manager the old rules text is used.
void UILeaderboardInfoLeaguePanel::FillContent() {
  if (infoState == InfoState::RULES) {
    const ReroraABTests* tests = ReroraABTests::Instance();
    const bool newLeagues = tests != nullptr && tests->IsInGroupsForAbTest("new_leagues", {"A"});
    if (engine::ui::Text* descr = tfRulesDescr.get()) {
      descr->SetText(UIDynamic::LocalizedText(newLeagues ? "ranking_league_info_descr_new" : "ranking_league_info_descr"));
      if (auto* rect = descr->gameObject()->GetComponent<engine::ui::RectTransform>()) {
        engine::Vector2 at = rect->anchoredPosition();
        // Only the vertical position goes back to 0; x keeps its current value.
        at.y = 0.0f;
        rect->SetAnchoredPosition(at);
      }
    }
    SetShown(leagueContentGo.get(), false);
    SetShown(rulesContentGo.get(), true);
  } else {
    SetShown(leagueContentGo.get(), true);
    SetShown(rulesContentGo.get(), false);
    // The panel always lists the ten leagues, the best first.
    const int32_t playerLeague = static_cast<int32_t>(UILeaderboardPage::UserLeagueIdx);
    // Counts down from 9 while the list runs forward, so the first box gets league 9 and the tenth
    // league 0. The list order therefore decides which box shows which league. An eleventh box
    // would meet league -1 and end the loop; with fewer boxes the lowest leagues go unshown.
    int32_t league = kBoxes - 1;
    for (const auto& box : leaderboardInfoLeagueBoxList) {
      if (league < 0) break;
      // An empty reference still uses up its league, so the boxes after it keep theirs. If the
      // player's league is outside 0 to 9, no box is marked.
      if (UILeaderboardInfoLeagueBox* b = box.get()) b->Setup(league, league == playerLeague);
      --league;
    }
  }
  if (btLeagueTab) btLeagueTab->SetSelected(infoState == InfoState::LEAGUE);
  if (btRulesTab) btRulesTab->SetSelected(infoState == InfoState::RULES);
}

// Tapping the tab that is already open goes the same way and fills it again.
void UILeaderboardInfoLeaguePanel::ChangeTab(InfoState state) {
  Sound("click", false);
  infoState = state;
  ChangeMinorState(StateName(state));
  FillContent();
}

void UILeaderboardInfoLeaguePanel::Signal_OnLeagueTabRelease() { ChangeTab(InfoState::LEAGUE); }
void UILeaderboardInfoLeaguePanel::Signal_OnRulesTabRelease() { ChangeTab(InfoState::RULES); }
void UILeaderboardInfoLeaguePanel::Signal_OnCloseRelease() { Signal_OnButtonClose(); }
void UILeaderboardInfoLeaguePanel::OnBackButtonAction() { Signal_OnButtonClose(); }
