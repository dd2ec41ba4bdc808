#pragma once
// The badge on the footer's clubs button: "!" for a club event or a league
// prize to collect, else the unseen invitations, else the unseen applications
// to the player's club, else the unread chat lines; hidden when none is
// pending or clubs are not open to the player.

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {
class Animation;
}
namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

class UIClubNotificationBadge : public engine::MonoBehaviour {
 public:
  static constexpr const char* kGrowClip = "ClubChatOnlineGrow";

  engine::Ref<engine::ui::Text> tfValue;
  engine::Ref<engine::Animation> anim;
  engine::Ref<engine::ui::RectTransform> rectTransform;
  bool canPlayEnterAnim = true;

  void Setup(bool forceHide, bool setupFromHistory);
  bool Shown() const;
  std::string Value() const;

  void Start() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void Show(const std::string& value);
  void Hide();
  void PlayGrow();
  engine::EventToken listToken_ = 0, applicationsToken_ = 0, inviteToken_ = 0;
  bool subscribed_ = false;
};
