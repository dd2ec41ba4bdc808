/*
 * Declares the clickable entry that holds a chat id with its category and a link back to the menu
 * that shows the choice.
 */
#pragma once
// One selectable phrase or emoticon of the reward page's chat menu.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "match/chat/ChatManager.h"

namespace engine::ui {
class Text;
}

class UIChatMenu;

class UIChatBaloon : public engine::MonoBehaviour {
 public:
  ChatManager::ChatCategories ChatCategory = ChatManager::ChatCategories::chat_fk;
  // -1 until the page data or the menu sets it; no phrase has that id.
  int32_t ChatID = -1;
  engine::Ref<engine::ui::Text> text;
  engine::Ref<UIChatMenu> menu;

  void OnEnable() override;
  void SetText();
  void OnBalloonClick();

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
};
