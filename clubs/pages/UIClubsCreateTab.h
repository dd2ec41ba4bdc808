#pragma once
// The form of a new club: name, description, logo, region, type and the
// winnings a player needs to join, with its price in soft currency. Name and
// description are checked as they are typed and again on create; one
// creation request goes to the club server module.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "clubs/ClubTypes.h"
#include "clubs/CorvellClubsRequirementsHandler.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "ui/widgets/UITab.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class InputField;
class Text;
}  // namespace engine::ui
namespace RYClubs {
class ClubLogoData;
class UIClubLogo;
}  // namespace RYClubs
class UICustomBalloon;
class UIClubLocationPanel;
class UIClubRequirementsPanel;
class UIClubTypeSelectionPanel;

class UIClubsCreateTab : public UITab {
 public:
  static constexpr const char* LOCATION_TITLE = "clubs_location_create_tab";
  static constexpr const char* CLUB_TYPE_TITLE = "clubs_club_type_create_tab";
  static constexpr const char* WINNINGS_REQUIRED_TITLE = "clubs_winnings_required";
  static constexpr const char* CLUB_REQUIREMENT_ANY = "clubs_requirement_any";
  // The server's profanity refusals, shown on the field it names.
  static constexpr const char* CLUB_NAME_CONTAINS_PROFANITY = "clubs_name_contains_profanity";
  static constexpr const char* CLUB_DESCRIPTION_CONTAINS_PROFANITY = "clubs_description_contains_profanity";
  static constexpr float kFieldBalloonSeconds = 3.0f;
  static constexpr float kMoneyBalloonSeconds = 5.0f;

  engine::Ref<RYClubs::UIClubLogo> logo;
  engine::Ref<engine::ui::Text> locationText, clubTypeText, requirementsText, creationCostText;
  engine::Ref<engine::ui::InputField> nameInputField, descriptionInputField;
  std::string clubName, clubDescription;
  std::string locationID;
  RYClubs::ClubInviteType clubInviteType = RYClubs::ClubInviteType::Open;
  WinningsRequirement leagueRequirement;
  std::shared_ptr<RYClubs::ClubLogoData> logoData;
  engine::Ref<UICustomBalloon> nameBalloon, descriptionBalloon, createBalloon;
  std::shared_ptr<engine::Sprite> createButtonEnabled, createButtonDisabled;
  engine::Ref<engine::ui::Image> createButtonmImage;
  engine::Ref<engine::ui::Button> createButton;
  engine::Ref<engine::GameObject> requirementsSectionGO;
  engine::Ref<UIClubLocationPanel> locationPanel;
  engine::Ref<UIClubTypeSelectionPanel> clubTypeSelectionPanel;
  engine::Ref<UIClubRequirementsPanel> requirementsPanel;

  static std::string FormColouredString(const std::string& key, const std::string& content);

  void OnShow() override;
  void OnHide() override;
  void ResetAllData();
  void SetClubLocation(const std::string& id);
  void SetClubType(RYClubs::ClubInviteType type);
  void SetClubRequirement(const WinningsRequirement& requirement);
  void SetClubLogo(std::shared_ptr<RYClubs::ClubLogoData> logo);
  // The pickers' confirm callbacks.
  void SetClubLocation();
  void SetClubType();
  void SetClubRequirement();
  RYClubs::ClubInviteType GetClubInviteType() const { return clubInviteType; }
  bool ValidateInformation();
  void CreateRequestFailed(int32_t failureReason);

  void Signal_OnNameEdit();
  void Signal_OnNameEditFinished();
  void Signal_OnUpdateClubNameInput();
  void Signal_OnDescriptionEdit();
  void Signal_OnDescriptionEditFinished();
  void Signal_OnUpdateClubDescriptionInput();
  void Signal_OnLocationSelectionRelease();
  void Signal_OnClubTypeSelectionRelease();
  void Signal_OnRequirementsSelectionRelease();
  void Signal_OnClubTypeInfoSelectionRelease();
  void Signal_OnLogoChangeRelease();
  void Signal_OnCreateClubRelease();

  void Start() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void ResetAllPanels();
  void ShowRequirementLine();
  void TypedText(engine::ui::InputField* field, std::string& stored);
  // The length rule of a typed text: within its limits it takes the balloon down.
  void LengthCheck(const std::string& text, bool name, bool trimWhenValid);
  void StopWatchingCreation();

  engine::EventToken createFailToken_ = 0, createdToken_ = 0;
};
