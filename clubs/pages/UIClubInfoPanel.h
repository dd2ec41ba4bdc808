/*
 * SetupInformation fills the panel, either directly from a club record or, given an id, after a
 * request whose answer comes in through OnClubInfoReceived. The fill is spread over several frames
 * by routines, so a new fill has to end the earlier one first. A captain's change runs from a
 * Signal_ handler through SendEdit to the server, and pendingEdit_ keeps which setting the answer
 * belongs to until it arrives or fails. An applied answer is written into clubInfo, and closing
 * the panel afterwards runs OnEditAction.
 */
#pragma once
// One club in full: logo, name, id, description, flag, member count, type,
// requirement and its members by total coins. For the player's own club it
// is also the captain's settings screen (each change is one club edit); for
// a club the player could enter it offers joining or applying; for his own
// club, leaving.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "clubs/ClubInfo.h"
#include "clubs/CorvellClubsRequirementsHandler.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/shell/UIDynamicPanel.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class InputField;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine::ui
namespace RYClubs {
class ClubLogoData;
class UIClubLogo;
}  // namespace RYClubs
class ClubInfoMemberLine;
class UICustomBalloon;
class UIClubLocationPanel;
class UIClubRequirementsPanel;
class UIClubTypeSelectionPanel;

class UIClubInfoPanel : public UIDynamic::UIDynamicPanel {
 public:
  // Used for two separate things: currentEditingState is the setting open on screen, pendingEdit_
  // the one sent to the server. They can differ, for example TYPE on screen while the answer to
  // NAME is still awaited.
  enum class EditingState : int32_t { NONE = 0, LOGO = 1, NAME = 2, DESCRIPTION = 3, TYPE = 4, REQUIREMENT = 5, LOCATION = 6 };

  static constexpr const char* CLUBID_ID = "clubs_id";
  static constexpr const char* MEMBERS_ID = "clubs_members_count";
  static constexpr const char* CLUBTYPE_ID = "clubs_club_type_create_tab";
  static constexpr const char* REQUIREMENTS_ID = "clubs_requirement";
  static constexpr const char* CLUB_REQUIREMENT_ANY = "clubs_requirement_any";
  static constexpr const char* CLUB_NOT_AVAILABLE = "clubs_club_not_available";
  static constexpr float minHeightOfDescriptionHolder = 65.0f;
  static constexpr float kBalloonSeconds = 5.0f;
  // A code has meaning only together with the request it answers: 3 is a full club here and a
  // censored description below.
  static constexpr int32_t kClubFull = 3;
  static constexpr int32_t kClubInfoNotAvailable = 9;
  static constexpr int32_t kCooledDown = 19;
  static constexpr int32_t kCensoredName = 2;
  static constexpr int32_t kCensoredDescription = 3;

  engine::Ref<engine::ui::Image> clubFlag;
  engine::Ref<engine::ui::Text> clubNameText, clubIdText, clubDescriptionText, clubMembersText, clubTypeText,
      clubRequirementsText;
  engine::Ref<engine::GameObject> buttonsHolder, buttonsHolderJoin, buttonsHolderRequestJoin, requirementsSectionGO;
  engine::Ref<RYClubs::UIClubLogo> clubLogo;
  engine::Ref<engine::ui::InputField> nameInputField, descriptionInputField;
  std::string nameInputFieldText, descriptionInputFieldText;
  engine::Ref<engine::ui::RectTransform> clubDescriptionHolderTransform;
  std::vector<engine::Ref<engine::GameObject>> editButtonObjects;
  engine::Ref<ClubInfoMemberLine> memberLineTemplate;
  engine::Ref<engine::ui::RectTransform> memberLineContainer, wholeVerticalLayout, scrollAreaRectTransform,
      scrollBarRectTransform;
  engine::Ref<engine::ui::ScrollRect> wholeScroller;
  engine::Ref<UICustomBalloon> nameBalloon, descriptionBalloon, feedbackBaloonApplication, feedbackBaloonJoin;

  std::shared_ptr<RYClubs::ClubLogoData> logoData;
  engine::Ref<UIClubTypeSelectionPanel> clubTypeSelectionPanel;
  engine::Ref<UIClubLocationPanel> clubLocationPanel;
  engine::Ref<UIClubRequirementsPanel> requirementsPanel;
  WinningsRequirement winningsRequirement;
  // The caller's record itself: an applied edit changes it too.
  std::shared_ptr<RYClubs::ClubInfo> clubInfo;
  RYClubs::ClubInfo cachedClubInfo;
  // True only while the player's own club is shown and he is its captain; a vice-captain gets
  // false.
  bool canEditClubInfo = false;
  EditingState currentEditingState = EditingState::NONE;
  // Decides what closing does: with no applied edit, neither the footer refresh nor OnEditAction
  // runs.
  bool hasInfoBeenEdited = false;
  std::function<void()> OnEditAction;
  std::string cachedClubId;
  bool cachedIsUserClub = false;
  // Compared with the player's region before joining: "ES" against "GB" stops the request.
  // "undefined" lets any region pass, and a club that arrives by id gets that value whatever
  // region the caller gave.
  std::string cachedClubRegionId;
  // Lines are kept for reuse and the surplus is deactivated, so the size is not the member count:
  // 7 members followed by 3 leave 7 lines, 4 of them inactive.
  std::vector<engine::Ref<ClubInfoMemberLine>> instantiatedMemberLines;
  engine::RoutineHandle setupInformationRoutine;
  bool firstTimeOpeningPanel = true;

  void SetupInformation(std::shared_ptr<RYClubs::ClubInfo> clubInfo, bool isUserClub, bool shouldShowRankBubble,
                        std::function<void()> onEditAction, const std::string& clubRegionId);
  void SetupInformation(std::shared_ptr<RYClubs::ClubInfo> clubInfo, bool isUserClub, bool shouldShowRankBubble);
  void SetupInformation(const std::string& clubId, bool isUserClub, bool shouldShowRankBubble,
                        std::function<void()> onEditAction, const std::string& clubRegionId);
  void OnClubInfoReceived(const RYClubs::ClubInfo& clubinfo);
  std::string GetDisplayedClubId() const;
  // Members whose lines are set up by the running fill so far.
  int32_t MemberLinesSetUp() const { return linesSetUp_; }
  // The edit whose answer is awaited (NONE: none).
  EditingState PendingEdit() const { return pendingEdit_; }

  void Show() override;
  void Hide(bool animate) override;
  void Signal_OnButtonClose() override;

  void Signal_OnLeaveClubRelease();
  void Signal_OnJoinRelease();
  void Signal_OnRequestJoinRelease();
  void Signal_OnModifyLogoRelease();
  void Signal_OnModifyNameRelease();
  void Signal_OnModifyDescriptionRelease();
  void Signal_OnModifyClubTypeRelease();
  void Signal_OnModifyClubCountryRelease();
  void Signal_OnModifyRequirementsRelease();
  void Signal_OnGiveFocusToNameInputSearch();
  void Signal_OnGiveFocusToDescriptionInputSearch();
  void Signal_OnClubNameEditing();
  void Signal_OnClubDescriptionEditing();
  // Trims the text before checking it, so "  Abc " is sent as "Abc". An empty name sends nothing
  // and shows no balloon.
  void Signal_OnModifiedNameCompleted();
  void Signal_OnModifiedDescriptionCompleted();

  void RequestSetClubLogo(std::shared_ptr<RYClubs::ClubLogoData> logo);
  void RequestSetClubType();
  void RequestSetClubCountry();
  void RequestSetRequirements();
  // Takes over just the setting that was sent: if the answer to a rename also carries another club
  // type, the shown club keeps its type.
  void ReloadEditedValues(const RYClubs::ClubInfo& info);
  void ClubEditFailed(int32_t failureReason);
  void OnRequestError(int32_t errorcode);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  // The routines run on after the call that starts them has returned, so they take their arguments
  // by value; a reference could outlive its object.
  engine::Routine SetupInformationRoutine(std::shared_ptr<RYClubs::ClubInfo> club, bool isUserClub);
  engine::Routine SetupDescriptionRoutine(std::string text);
  // Sorts by total coins, highest first, with ties in record order. One line is set up at once and
  // up to three in each later frame, so 7 members give 1, 4, 7.
  engine::Routine SetupScroller(std::vector<RYClubs::MemberDatas> members);
  engine::Routine DisableNameInput();
  engine::Routine DisableDescInput();
  void StopFillRoutines();
  void DecideEditRights();
  void ShowTypeLine();
  void ShowRequirementLine();
  // A copy of the shown club with one setting changed goes to the server.
  void SendEdit(EditingState edit, RYClubs::ClubInfo record, bool watchFailure);
  void StopWatchingEdit();
  void StopWatchingClubData();
  bool PassesRequirement() const;
  void TryEnter(bool apply);
  void StoreTyped(engine::ui::InputField* field, std::string& stored);

  engine::RoutineHandle descriptionRoutine_, membersRoutine_;
  EditingState pendingEdit_ = EditingState::NONE;
  engine::EventToken editToken_ = 0, editFailToken_ = 0, requestErrorToken_ = 0, clubDataToken_ = 0;
  int32_t linesSetUp_ = 0;
};
