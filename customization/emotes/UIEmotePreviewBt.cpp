/*
 * Turns a click on the button into a preview of the emote in emoteId, passed on as text, and hands
 * the panel's continue back as buyEvent, so a listener of that event learns that the player wants
 * the emote.
 */
#include "customization/emotes/UIEmotePreviewBt.h"

#include <string>

#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/Ref.h"
#include "engine/TypeRegistry.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"

void UIEmotePreviewBt::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("emoteId", emoteId);
}

const engine::MessageTable& UIEmotePreviewBt::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("OnBtClick", &UIEmotePreviewBt::OnBtClick)});
  return table;
}

void UIEmotePreviewBt::OnBtClick() {
  // The button may be gone when the panel's continue comes.
  engine::Ref<UIEmotePreviewBt> self(this);
  UIRoot::ShowEmotePreviewPanel(std::to_string(emoteId), "EmotePreviewPanel", [self] {
    // The Ref gives null once the button is destroyed; the event is then dropped.
    if (UIEmotePreviewBt* button = self.get()) button->buyEvent.Invoke();
  });
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", false);
}

ENGINE_REGISTER_TYPE(UIEmotePreviewBt, engine::MonoBehaviour);
