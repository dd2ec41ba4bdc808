/*
 * Keeps two toggles in step with the audio manager while a match is paused. Show installs the
 * pause override and fills in captions and toggle states before the base class brings the popup
 * up; the switch signals then flip the manager's own flags. Closing only asks the dynamic manager
 * for a hide, and OnExitAnimationEnded does the clean-up once that hide has played.
 */
#include "lobby/UIOptionsPopupIngame.h"

#include "core/state/AppStateManager.h"
#include "engine/FieldVisitor.h"
#include "ui/shell/UIDynamicManager.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyTexts.h"
#include "match_ui/pause/UIPausePopup.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/widgets/UIToggleObjectSwapper.h"

namespace {

void SetText(engine::ui::Text* text, const std::string& key) {
  if (text != nullptr) text->SetText(lobby::Localized(key));
}

// Captions both faces of the toggle, whichever is showing, so a later swap needs no new text. A
// null toggle is skipped whole; a missing child or Text only loses its caption.
void Prepare(UIToggleObjectSwapper* toggle, bool on) {
  if (toggle == nullptr) return;
  toggle->SetIsOn(on);
  engine::Transform* root = toggle->gameObject()->transform();
  // The paths are resolved from the toggle's own transform, so renaming a child in the template
  // leaves its caption unset without an error.
  for (const auto& [path, key] : {std::pair{"gfxOn/on", "button_on"}, std::pair{"gfxOff/off", "button_off"}}) {
    engine::Transform* child = root->Find(path);
    SetText(child != nullptr ? child->gameObject()->GetComponent<engine::ui::Text>() : nullptr, key);
  }
}

}  // namespace

void UIOptionsPopupIngame::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPopup::Fields(v);
  v.Field("tfTitle", tfTitle);
  v.Field("tfAudio", tfAudio);
  v.Field("tfMusic", tfMusic);
  v.Field("audioToggle", audioToggle);
  v.Field("musicToggle", musicToggle);
}

const engine::MessageTable& UIOptionsPopupIngame::Messages() const {
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPopup::Messages(),
      {engine::Message("Signal_OnAudioSwitch", &UIOptionsPopupIngame::Signal_OnAudioSwitch),
       engine::Message("Signal_OnMusicSwitch", &UIOptionsPopupIngame::Signal_OnMusicSwitch)});
  return table;
}

void UIOptionsPopupIngame::Show() {
  if (auto* states = StateManagement::AppStateManager::Get()) states->SetOverridingState(StateManagement::State::Ingame_Pause, "IngameOptions");
  SetText(tfTitle.get(), "ingameoptions_title");
  SetText(tfAudio.get(), "options_audio");
  SetText(tfMusic.get(), "options_music");
  const AudioManager* audio = GameAudioManager::Instance();
  // With no audio manager both toggles start as off.
  Prepare(audioToggle.get(), audio != nullptr && audio->SoundsEnabled);
  Prepare(musicToggle.get(), audio != nullptr && audio->MusicsEnabled);
  UIDynamic::UIDynamicPopup::Show();
}

// The argument is ignored and the manager's flag decides: with SoundsEnabled true a press disables
// sounds, whatever isOn says. Invalid input returns before both the click and the change.
void UIOptionsPopupIngame::Signal_OnAudioSwitch(bool /*isOn*/) {
  if (!UIRoot::IsInputValid()) return;
  // Requested before the switch, so the click that turns sounds off is asked for while they are
  // still on.
  Sound("click", true);
  if (AudioManager* audio = GameAudioManager::Instance()) {
    if (audio->SoundsEnabled) {
      audio->DisableSounds();
    } else {
      audio->EnableSounds();
    }
  }
}

void UIOptionsPopupIngame::Signal_OnMusicSwitch(bool /*isOn*/) {
  if (!UIRoot::IsInputValid()) return;
  Sound("click", true);
  if (AudioManager* audio = GameAudioManager::Instance()) {
    if (audio->MusicsEnabled) {
      audio->DisableMusics();
    } else {
      audio->EnableMusics();
    }
  }
}

// Drops the override from Show and frees the clock before the base class finishes the popup's
// life.
void UIOptionsPopupIngame::OnExitAnimationEnded() {
  if (auto* states = StateManagement::AppStateManager::Get()) states->RemoveOverridingState();
  // Back to the match: a practice's clock runs again.
  UIPausePopup::ReleaseGameClock();
  UIDynamic::UIDynamicPopup::OnExitAnimationEnded();
}

// Starts the hide and nothing more; the override and the clock wait for OnExitAnimationEnded.
void UIOptionsPopupIngame::Signal_OnButtonClose() {
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide<UIOptionsPopupIngame>(true);
}

ENGINE_REGISTER_TYPE(UIOptionsPopupIngame, UIDynamic::UIDynamicPopup);
