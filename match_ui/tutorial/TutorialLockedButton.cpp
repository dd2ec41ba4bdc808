/*
 * Keeps a button and its padlock images in step with what the tutorial manager allows. Start
 * subscribes and asks for the current state, later notifications overwrite `usable`, and SetUsable
 * passes each new value on to the images and the button. Update repeats only the locked case, so
 * it does not force an unlocked button on.
 */
#include "match_ui/tutorial/TutorialLockedButton.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "controller/TutorialManager.h"

void TutorialLockedButton::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("groupId", groupId);
  v.Field("padlockBody", padlockBody);
  v.Field("padlockHook", padlockHook);
}

void TutorialLockedButton::Awake() { myButton = GetComponent<engine::ui::Button>(); }

void TutorialLockedButton::Start() {
  TutorialManager* manager = TutorialManager::Get();
  if (manager != nullptr) manager->Subscribe(this);
  // With no manager there is nothing to lock the button, so it starts usable.
  usable = manager == nullptr || manager->IsUsable(this);
  SetUsable(usable);
}

void TutorialLockedButton::Update() {
  // Whatever else turned the button on, a locked one stays off.
  if (!usable && myButton) myButton->SetInteractable(false);
}

void TutorialLockedButton::OnDestroy() {
  if (TutorialManager* manager = TutorialManager::Get()) manager->Unsubscribe(this);
}

bool TutorialLockedButton::IsAlive() { return gameObject() != nullptr && !gameObject()->IsDestroyed(); }

void TutorialLockedButton::OnTutorialStateChanged(bool /*gfxLocked*/, bool nowUsable, int32_t /*state*/,
                                                  int32_t /*step*/) {
  usable = nowUsable;
  SetUsable(nowUsable);
}

void TutorialLockedButton::OnTutorialsEnded() {
  usable = true;
  SetUsable(true);
}

void TutorialLockedButton::SetUsable(bool nowUsable) {
  // The padlock shows exactly when the button is unusable. Either image may be unset in the scene
  // and is then skipped.
  for (engine::ui::Image* padlock : {padlockBody.get(), padlockHook.get()}) {
    if (padlock != nullptr) padlock->gameObject()->SetActive(!nowUsable);
  }
  if (myButton) myButton->SetInteractable(nowUsable);
}

ENGINE_REGISTER_TYPE(TutorialLockedButton, engine::Component);
