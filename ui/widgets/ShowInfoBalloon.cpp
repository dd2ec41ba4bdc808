/*
 * Each Toggle flips between showing a localized balloon at the anchor and hiding it. Showing keeps
 * the balloon and listens to its onDisable, so when it is disabled from elsewhere OnBalloonDisable
 * resets the state and the next press shows a balloon again instead of hiding one that has gone.
 */
#include "ui/widgets/ShowInfoBalloon.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "persistence/LocalizationManager.h"
#include "ui/widgets/InfoBalloonShower.h"

ENGINE_REGISTER_TYPE(ShowInfoBalloon, engine::Component);

void ShowInfoBalloon::Unsubscribe() {
  if (InfoBalloonImage* b = balloon.get()) b->onDisable.Unsubscribe(subscription);
}

void ShowInfoBalloon::Toggle(const std::string& id) {
  visible = !visible;
  // An empty id falls back to textId; without a LocalizationManager the key itself is shown.
  const std::string key = id.empty() ? textId : id;
  const LocalizationManager* texts = LocalizationManager::Instance();
  const std::string text = texts != nullptr ? texts->GetLocaleString(key) : key;
  if (visible) {
    InfoBalloonShower* shower = InfoBalloonShower::Get();
    InfoBalloonImage* shown =
        shower != nullptr ? shower->ShowUiInfoBalloon(text, anchor.get(), parent.get(), pivot, offset, isUpsideDown) : nullptr;
    if (shown == nullptr) {
      // Undoes the flip made on entry, so the next press tries to show again.
      visible = false;
      return;
    }
    balloon = shown;
    shown->transform()->SetAsLastSibling();  // drawn on top
    shown->SetMaxWidth(maxWidth);
    subscription = shown->onDisable.Subscribe([self = engine::Ref<ShowInfoBalloon>(this)](InfoBalloonImage* b) {
      if (ShowInfoBalloon* owner = self.get()) owner->OnBalloonDisable(b);
    });
    if (duration != -1.0f) shown->Hide(duration);
  } else {
    // Comes before Hide, so that hiding does not call back into OnBalloonDisable while this branch
    // is still clearing up.
    Unsubscribe();
    if (InfoBalloonImage* b = balloon.get()) b->Hide(0.0f);
    balloon = nullptr;
  }
}

void ShowInfoBalloon::OnBalloonDisable(InfoBalloonImage*) {
  Unsubscribe();
  balloon = nullptr;
  visible = false;
}

void ShowInfoBalloon::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("anchor", anchor);
  v.Field("parent", parent);
  v.Field("pivot", pivot);
  v.Field("offset", offset);
  v.Field("isUpsideDown", isUpsideDown);
  v.Field("duration", duration);
  v.Field("maxWidth", maxWidth);
  v.Field("textId", textId);
}

const engine::MessageTable& ShowInfoBalloon::Messages() const {
  // The "Toggle" message goes to ToggleOwn, which passes an empty id and so shows textId.
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(), {
      engine::Message("Toggle", &ShowInfoBalloon::ToggleOwn),
  });
  return table;
}
