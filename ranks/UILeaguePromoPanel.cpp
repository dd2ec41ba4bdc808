/*
 * Fills the panel for one league index, plays its sounds and drives its animator through the
 * "entering" flag. OnShow opens it and clears exiting; the continue button, or the back button
 * that forwards to it, sets exiting and lets the animator leave. Closing does not switch the
 * object off, so the panel can be shown again with another OnShow.
 */
#include "ranks/UILeaguePromoPanel.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"
#include "presentation/audio/GameAudioManager.h"
#include "ranks/LeagueListAdapter.h"
#include "ui/shell/LocalizedText.h"

ENGINE_REGISTER_TYPE(UILeaguePromoPanel, engine::Component);

namespace {

void Play(const char* sound) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(sound, 1.0f, false);
}

}  // namespace

int32_t UILeaguePromoPanel::pageExitId() {
  // The hash is worked out on the first call and kept for later ones.
  static const int32_t id = engine::Animator::StringToHash("Base Layer.PopupStart");
  return id;
}

void UILeaguePromoPanel::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("tfTitle", tfTitle);
  v.Field("tfMessage", tfMessage);
  v.Field("tfLeagueName", tfLeagueName);
  v.Field("tfLeagueLevels", tfLeagueLevels);
  v.Field("leagues", leagues);
  v.Field("tfContinue", tfContinue);
  v.Field("anim", anim);
}

const engine::MessageTable& UILeaguePromoPanel::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnContinueRelease", &UILeaguePromoPanel::Signal_OnContinueRelease),
       engine::Message("OnBackButtonAction", &UILeaguePromoPanel::OnBackButtonAction)});
  return table;
}

void UILeaguePromoPanel::OnShow(int32_t leagueIdx) {
  if (tfTitle) tfTitle->SetText(UIDynamic::LocalizedText("ranking_league_promo_title"));
  if (tfMessage) tfMessage->SetText(UIDynamic::LocalizedText("ranking_league_promo_descr"));
  if (tfLeagueName) tfLeagueName->SetText(UIDynamic::LocalizedText(LeagueListAdapter::LeagueNameKey(leagueIdx)));
  if (tfLeagueLevels) tfLeagueLevels->SetText(LeagueListAdapter::LevelRangeText(leagueIdx));
  // Shows one emblem and hides the others: with five emblems and index 2, only leagues[2] ends up
  // active. An index outside the list leaves them all hidden. Empty slots are skipped, and
  // SetActive is called only where the state changes.
  for (size_t i = 0; i < leagues.size(); ++i) {
    engine::GameObject* emblem = leagues[i].get();
    const bool shown = static_cast<int32_t>(i) == leagueIdx;
    if (emblem != nullptr && emblem->activeSelf() != shown) emblem->SetActive(shown);
  }
  if (tfContinue) tfContinue->SetText(UIDynamic::LocalizedText("menu_continue"));
  Play("menu_panel");
  Play("menu_congratulation_panel");
  if (engine::Animator* a = anim.get()) {
    // Starting from time zero replays the entrance on a reused panel, and "entering" has to be
    // raised again because closing cleared it.
    a->Play("PopupStart", 0, 0.0f);
    a->SetBool("entering", true);
  }
  exiting = false;
}

void UILeaguePromoPanel::Signal_OnContinueRelease() {
  // A second press during the exit does nothing; the next OnShow takes presses again.
  if (exiting) return;
  Play("click");
  ClosePopupInternal();
}

void UILeaguePromoPanel::ClosePopupInternal() {
  exiting = true;
  if (engine::Animator* a = anim.get()) a->SetBool("entering", false);
}
