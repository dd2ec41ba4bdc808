/*
 * Looks up localised texts and fills their placeholders, plays sounds, and sets up the scene,
 * lighting and background a club page stands on. The helpers keep no state of their own; they act
 * on the application's shared managers. Each manager or scene object is tested for null before
 * use, so a helper called while one is absent skips that part.
 */
#include "clubs/pages/ClubPageTexts.h"

#include "core/TextPlaceholders.h"
#include "core/state/AppStateManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Mask.h"
#include "presentation/LightingManager.h"
#include "presentation/audio/GameAudioManager.h"
#include "social/profile/UIUserDataHeader.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UI3DManagerBase.h"
#include "ui/shell/UIBackgroundController.h"

namespace clubs_pages {

namespace {

using Quillon::Core::ReplacedAll;

}  // namespace

std::string Text(const std::string& key) { return UIDynamic::LocalizedText(key); }

// Every "$" is replaced, including the one in "$1", so a text with numbered placeholders needs the
// overload with two values.
std::string Text(const std::string& key, const std::string& dollar) {
  std::string text = Text(key);
  text = ReplacedAll(std::move(text), "$", dollar);
  return text;
}

// The values go in one after the other: "$1/$2" with "3" and "10" becomes "3/$2", then "3/10".
std::string Text(const std::string& key, const std::string& first, const std::string& second) {
  std::string text = Text(key);
  text = ReplacedAll(std::move(text), "$1", first);
  text = ReplacedAll(std::move(text), "$2", second);
  return text;
}

void PlaySound(const std::string& name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, false);
}

void PlaySound(const std::string& name, float volume) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, volume);
}

bool InputAccepted() { return UIRoot::IsInputValid() && UIRoot::InputsEnabled(); }

std::string Shown(const std::string& name) { return UIUserDataHeader::EscapeRichText(name); }

void PlainBackground() {
  if (UI3DManagerBase* scene = engine::FindObjectOfType<UI3DManagerBase>()) scene->HideScene(true);
  if (Rerora::Lighting::LightingManager* lighting = Rerora::Lighting::LightingManager::Instance())
    lighting->SetState(Rerora::Lighting::LightStates::None);
  if (UIBackgroundController* background = UIBackgroundController::Instance()) {
    background->SetStandardMaterial();
    if (background->logoCanvasGroup) background->logoCanvasGroup->gameObject()->SetActive(false);
  }
}

void RestorePreviousMinorState() {
  if (auto* states = StateManagement::AppStateManager::Get()) {
    // Without a previous major state, a default-made minor state is set instead.
    const auto previous = states->GetPreviousMajorState(false);
    states->ChangeMinorState(previous ? previous->MinorState() : StateManagement::MinorState());
  }
}

}  // namespace clubs_pages
