/*
 * Holds one application, the accept flag worked out from the club's free places, and two event
 * tokens that are set only while an accept waits for its answer.
 */
#pragma once
// One application to the player's club: name, level and avatar, admit and
// reject, and a balloon for the answers that concern this applicant.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "clubs/ClubEntryItem.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {
class Sprite;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
namespace RYClubs {
class ClubInfo;
}
class UIAvatar;
class UICustomBalloon;
class UIClubsRequestTab;

class UIClubUserRequestItem : public engine::MonoBehaviour {
 public:
  static constexpr float kBalloonSeconds = 5.0f;
  // The code of the error event that OnErrorResponse answers with a balloon.
  static constexpr int32_t kUserHasClub = 6;

  engine::Ref<engine::ui::Text> username;
  engine::Ref<engine::ui::Text> level;
  engine::Ref<engine::ui::Image> avatarImage;
  engine::Ref<UIAvatar> avatar;
  engine::Ref<engine::ui::Button> acceptButton;
  engine::Ref<engine::ui::Image> acceptButtonImage;
  std::shared_ptr<engine::Sprite> activeButtonSprite, deactiveButtonSprite;
  engine::Ref<UICustomBalloon> balloon;
  RYClubs::UserApplicationData data;
  engine::Ref<UIClubsRequestTab> requestTab;
  // False until Setup has found a club with a free place, so an accept before that only shows the
  // balloon.
  bool isInteractable = false;

  void Setup(UIClubsRequestTab* tab, const RYClubs::UserApplicationData& application);
  void ShowBalloon(const std::string& localizationId);
  void Signal_OnUserInfo();
  void Signal_OnAccept();
  void Signal_OnReject();
  void OnErrorResponse(int32_t error);
  void OnUserAdmittedToClub(const RYClubs::ClubInfo* club, const std::vector<std::string>& usersNotAdmitted);
  // Looks at the admission token alone, because an accept takes the error token only when there is
  // a server module.
  bool Listening() const { return admittedToken_ != 0; }

  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void StopListening();
  // Set in Signal_OnAccept and cleared together in StopListening; 0 stands for not subscribed.
  engine::EventToken admittedToken_ = 0, errorToken_ = 0;
};
