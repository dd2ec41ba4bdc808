/*
 * Declares a tab whose application vector, list adapter and admission queue are changed by the
 * club manager's events and by its two bulk buttons.
 */
#pragma once
// The applications to the player's club for its captain or vice-captain:
// admit or reject each, or all at once.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "clubs/ClubEntryItem.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "ui/widgets/UITab.h"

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
class ClubRequestsListAdapter;
class UICustomBalloon;

class UIClubsRequestTab : public UITab {
 public:
  // Passed to the balloon that tells the player the club lacks room for all applicants.
  static constexpr float kBalloonSeconds = 5.0f;

  engine::Ref<ClubRequestsListAdapter> requestsList;
  engine::Ref<UICustomBalloon> balloon;
  engine::Ref<engine::ui::Button> rejectAllButton, acceptAllButton;
  engine::Ref<engine::ui::Image> rejectAllImage, acceptAllImage;
  // Gray marks a button with nothing to act on, and accept-all also when not all applicants would
  // fit.
  std::shared_ptr<engine::Sprite> greenButtonSprite, redButtonSprite, grayButtonSprite;
  engine::Ref<engine::ui::Text> noResult;
  // In the order of the adapter's rows: an index found here is used to remove the row there.
  std::vector<RYClubs::UserApplicationData> userApplicationData;

  void OnShow() override;
  void OnHide() override;
  void OnApplicationsForClubReceived(const std::vector<RYClubs::UserApplicationData>& applications);
  void RefreshGui();
  void Add(const std::vector<RYClubs::UserApplicationData>& applications);
  // A null club leaves the list unchanged; the ids name applicants who were refused and get a
  // balloon on their row.
  void OnUserAdmittedToClub(const RYClubs::ClubInfo* clubinfo, const std::vector<std::string>& usersnotadmitted);
  void Remove(const std::vector<std::string>& userIds);
  void Signal_AcceptAll();
  void Signal_RejectAll();

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void InitList();
  void AdmitNext();
  // Zero means not subscribed.
  engine::EventToken applicationsToken_ = 0, admittedToken_ = 0, errorToken_ = 0, unansweredToken_ = 0;
  // The manager keeps one admission pending at a time: accept-all admits one after another.
  std::deque<RYClubs::UserApplicationData> admitQueue_;
};
