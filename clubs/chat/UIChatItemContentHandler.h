#pragma once
// The body of a chat text: the sender's header, avatar and bubble arrow
// (hidden under a message of the same sender) and the message itself.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
class VerticalLayoutGroup;
}  // namespace ui
}  // namespace engine
class UIAvatar;

class UIChatItemContentHandler : public engine::MonoBehaviour {
 public:
  static constexpr int32_t LARGE_MARGIN = 10;
  static constexpr int32_t SMALL_MARGIN = 0;

  engine::Ref<engine::ui::Text> name, description;
  engine::Ref<UIAvatar> avatar;
  engine::Ref<engine::GameObject> arrow, headerHolder;
  engine::Ref<engine::ui::VerticalLayoutGroup> layoutGroup;
  std::string userID;

  void SetIsSameSender(bool same);
  void SetSenderName(const std::string& userId);
  void SetDescription(const std::string& text);
  void SetSenderPic(const std::string& userId);
  void Signal_OnPlayerRelease();

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
};

namespace club_chat_views {
// The sender's name as the club knows it, or the unknown-user text; safe for a rich-text label.
std::string SenderName(const std::string& userId);
// A tap on a sender opens their profile.
void OpenProfile(const std::string& userId);
}  // namespace club_chat_views
