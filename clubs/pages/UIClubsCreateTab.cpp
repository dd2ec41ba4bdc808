/*
 * Collects the name, description, location, type, requirement and logo of a new club, checks them
 * and sends the creation request. Showing the tab resets the form; the pickers then open at the
 * current value and call back into the tab, which copies the choice into its own members. The
 * create tap checks the money, then the texts, and only then fills a ClubInfo from those members.
 * Two event tokens follow the request until an error, a received club or the tab's destruction
 * ends the wait.
 */
#include "clubs/pages/UIClubsCreateTab.h"

#include "clubs/pages/ClubPageViews.h"
#include "clubs/ClubInfo.h"
#include "clubs/ClubManager.h"
#include "clubs/CorvellClubManager.h"
#include "clubs/CorvellClubServerModule.h"
#include "clubs/UIClubLogo.h"
#include "clubs/pages/ClubMemberTexts.h"
#include "clubs/pages/ClubPageTexts.h"
#include "clubs/pages/ClubPickerOpening.h"
#include "clubs/pages/UIClubLocationPanel.h"
#include "clubs/pages/UIClubRequirementsPanel.h"
#include "clubs/pages/UIClubTypePopup.h"
#include "clubs/pages/UIClubTypeSelectionPanel.h"
#include "clubs/pages/UILogoCreationPopup.h"
#include "core/state/AppStateManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "protocol/club_records.pb.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/widgets/UICustomBalloon.h"

namespace {
using clubs_pages::Label;
using clubs_pages::Trimmed;

using WinningType = WinningsRequirement::WinningType;

// Counts UTF-8 code points, not bytes, by skipping continuation bytes, whose top two bits are 10.
// For "é", stored as C3 A9, C3 masked with C0 gives C0 and is counted, while A9 gives 80 and is
// skipped, so the result is 1 and not 2. A letter followed by a separate combining accent counts
// as 2.
int32_t CharacterCount(const std::string& text) {
  int32_t count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

void ShowFor(const engine::Ref<UICustomBalloon>& balloon, const std::string& key, float seconds) {
  if (!balloon) return;
  balloon->SetBalloonState(true);
  balloon->Show(key, seconds);
}

// A missing configuration makes the cost 0, while a missing player makes the answer false. Used
// both for the look of the create button and again at the tap, so the two follow the same rule.
bool Affordable() {
  const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  const RYClubs::ClubConfigurationData* config = manager != nullptr ? manager->CurrentConfiguration() : nullptr;
  const PlayerData* player = PlayerData::Instance();
  const int32_t cost = config != nullptr ? config->ClubCreationCost : 0;
  return player != nullptr && player->CanAfford(PlayerData::CurrencyType::SoftCurrency, cost);
}

UIDynamic::UIDynamicManager* Dynamic() { return UIDynamic::UIDynamicManager::Instance(); }

}  // namespace

void UIClubsCreateTab::Fields(engine::FieldVisitor& v) {
  UITab::Fields(v);
  v.Field("logo", logo);
  v.Field("locationText", locationText);
  v.Field("clubTypeText", clubTypeText);
  v.Field("requirementsText", requirementsText);
  v.Field("creationCostText", creationCostText);
  v.Field("nameInputField", nameInputField);
  v.Field("descriptionInputField", descriptionInputField);
  v.Field("nameBalloon", nameBalloon);
  v.Field("descriptionBalloon", descriptionBalloon);
  v.Field("createBalloon", createBalloon);
  v.Field("createButtonEnabled", createButtonEnabled);
  v.Field("createButtonDisabled", createButtonDisabled);
  v.Field("createButtonmImage", createButtonmImage);
  v.Field("createButton", createButton);
  v.Field("requirementsSectionGO", requirementsSectionGO);
}

const engine::MessageTable& UIClubsCreateTab::Messages() const {
  static const engine::MessageTable table(
      UITab::Messages(),
      {engine::Message("Signal_OnNameEdit", &UIClubsCreateTab::Signal_OnNameEdit),
       engine::Message("Signal_OnNameEditFinished", &UIClubsCreateTab::Signal_OnNameEditFinished),
       engine::Message("Signal_OnUpdateClubNameInput", &UIClubsCreateTab::Signal_OnUpdateClubNameInput),
       engine::Message("Signal_OnDescriptionEdit", &UIClubsCreateTab::Signal_OnDescriptionEdit),
       engine::Message("Signal_OnDescriptionEditFinished", &UIClubsCreateTab::Signal_OnDescriptionEditFinished),
       engine::Message("Signal_OnUpdateClubDescriptionInput", &UIClubsCreateTab::Signal_OnUpdateClubDescriptionInput),
       engine::Message("Signal_OnLocationSelectionRelease", &UIClubsCreateTab::Signal_OnLocationSelectionRelease),
       engine::Message("Signal_OnClubTypeSelectionRelease", &UIClubsCreateTab::Signal_OnClubTypeSelectionRelease),
       engine::Message("Signal_OnRequirementsSelectionRelease", &UIClubsCreateTab::Signal_OnRequirementsSelectionRelease),
       engine::Message("Signal_OnClubTypeInfoSelectionRelease", &UIClubsCreateTab::Signal_OnClubTypeInfoSelectionRelease),
       engine::Message("Signal_OnLogoChangeRelease", &UIClubsCreateTab::Signal_OnLogoChangeRelease),
       engine::Message("Signal_OnCreateClubRelease", &UIClubsCreateTab::Signal_OnCreateClubRelease)});
  return table;
}

std::string UIClubsCreateTab::FormColouredString(const std::string& key, const std::string& content) {
  return clubs_pages::ColouredLine(key, content, "#FCFF04FF");
}

void UIClubsCreateTab::Start() {
  const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  const RYClubs::ClubConfigurationData* config = manager != nullptr ? manager->CurrentConfiguration() : nullptr;
  // Without a configuration both fields keep the character limits they already have.
  if (config == nullptr) return;
  if (engine::ui::InputField* field = nameInputField.get()) field->SetCharacterLimit(config->maximumClubNameLength);
  if (engine::ui::InputField* field = descriptionInputField.get())
    field->SetCharacterLimit(config->maximumClubDescriptionLength);
}

// The creation handlers capture a raw this, so they must be unsubscribed before the tab goes away.
void UIClubsCreateTab::OnDestroy() { StopWatchingCreation(); }

void UIClubsCreateTab::OnShow() {
  if (auto* states = StateManagement::AppStateManager::Get())
    states->ChangeState(StateManagement::State::ClubCreate_Tab, std::nullopt);
  // The sprite is chosen once per showing and does not block the tap; Signal_OnCreateClubRelease
  // asks Affordable again and explains a refusal with a balloon.
  if (engine::ui::Image* image = createButtonmImage.get())
    image->SetSprite(Affordable() ? createButtonEnabled : createButtonDisabled);
  const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  const RYClubs::ClubConfigurationData* config = manager != nullptr ? manager->CurrentConfiguration() : nullptr;
  Label(creationCostText, std::to_string(config != nullptr ? config->ClubCreationCost : 0));
  const CorvellClubManager* game = CorvellClubManager::Get();
  const CorvellClubServerModule* server = game != nullptr ? game->GameServerModule() : nullptr;
  // The requirements section is hidden only when the search settings switch winnings off; with no
  // server module to ask, it stays visible.
  const bool winnings = server == nullptr || server->ClubSearchSettings().enable_winnings();
  if (requirementsSectionGO && requirementsSectionGO->activeSelf() != winnings) requirementsSectionGO->SetActive(winnings);
  UITab::OnShow();
  // Each showing starts from a fresh form, so text and choices from an earlier visit are not kept.
  ResetAllData();
}

void UIClubsCreateTab::OnHide() {
  UITab::OnHide();
  ResetAllPanels();
}

void UIClubsCreateTab::ResetAllPanels() {
  if (UIClubTypeSelectionPanel* picker = clubTypeSelectionPanel.get()) {
    // The same steps as the type picker's own Reset. Dropping the callback matters most: a confirm
    // after the tab is hidden must not change the form.
    picker->selectionID = 0;
    picker->selectedInviteType = RYClubs::ClubInviteType::Open;
    picker->UpdateSelections();
    picker->confirmAction = nullptr;
  }
  if (UIClubRequirementsPanel* picker = requirementsPanel.get()) picker->Reset();
}

void UIClubsCreateTab::ResetAllData() {
  const PlayerData* player = PlayerData::Instance();
  // The player's own country is the starting location.
  SetClubLocation(player != nullptr ? player->userData.country_code : std::string());
  SetClubType(RYClubs::ClubInviteType::Open);
  SetClubRequirement({0, WinningType::AnyValue, 0});
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  SetClubLogo(manager != nullptr ? manager->GenerateDefaultLogo() : nullptr);
  // Goes through pointers to the members, so the three balloon references are visited without
  // being copied.
  for (const auto* balloon : {&nameBalloon, &descriptionBalloon, &createBalloon})
    if (UICustomBalloon* b = balloon->get()) b->SetBalloonState(false);
  clubName.clear();
  clubDescription.clear();
  // The form without notification keeps this clearing from counting as typing, which would send
  // the empty text to the length check and bring up the too-short balloon.
  if (engine::ui::InputField* field = nameInputField.get()) field->SetTextWithoutNotify("");
  if (engine::ui::InputField* field = descriptionInputField.get()) field->SetTextWithoutNotify("");
}

// ---------------------------------------------------------------- choices

void UIClubsCreateTab::SetClubLocation(const std::string& id) {
  locationID = id;
  Label(locationText, FormColouredString(LOCATION_TITLE, clubs_pages::Text(id)));
}

void UIClubsCreateTab::SetClubType(RYClubs::ClubInviteType type) {
  clubInviteType = type;
  // InviteOnly gives the text id clubs_type_inviteonly and Closed gives clubs_type_closed; every
  // other value falls back to clubs_type_open.
  const char* name = type == RYClubs::ClubInviteType::InviteOnly ? "inviteonly"
                     : type == RYClubs::ClubInviteType::Closed ? "closed"
                                                               : "open";
  Label(clubTypeText, FormColouredString(CLUB_TYPE_TITLE, clubs_pages::Text(std::string("clubs_type_") + name)));
}

void UIClubsCreateTab::SetClubRequirement(const WinningsRequirement& requirement) {
  leagueRequirement = requirement;
  ShowRequirementLine();
}

void UIClubsCreateTab::ShowRequirementLine() {
  // Every kind but AnyValue is shown by its amount. This tab opens the picker without the row for
  // the player's own winnings, so the rows offered are any value or a defined amount.
  const std::string content = leagueRequirement.winningType == WinningType::AnyValue
                                  ? clubs_pages::Text(CLUB_REQUIREMENT_ANY)
                                  : clubs_pages::RequirementAmountText(leagueRequirement.amount);
  Label(requirementsText, FormColouredString(WINNINGS_REQUIRED_TITLE, content));
}

void UIClubsCreateTab::SetClubLogo(std::shared_ptr<RYClubs::ClubLogoData> chosen) {
  logoData = std::move(chosen);
  if (RYClubs::UIClubLogo* view = logo.get()) view->Setup(logoData, false);
}

// This overload and the two like it below run from a picker's confirm. They take no argument
// because the choice is read from the picker itself, which must still hold it at that moment.
void UIClubsCreateTab::SetClubLocation() {
  UIClubLocationPanel* picker = locationPanel.get();
  if (picker == nullptr) return;
  SetClubLocation(picker->selectedLocationID);
  picker->confirmAction = nullptr;
}

void UIClubsCreateTab::SetClubType() {
  UIClubTypeSelectionPanel* picker = clubTypeSelectionPanel.get();
  if (picker == nullptr) return;
  clubInviteType = picker->selectedInviteType;
  const CorvellClubManager* game = CorvellClubManager::Get();
  // The game's own manager supplies the localised name when it exists; otherwise the other
  // overload builds the line from the text id. Either way clubInviteType has been stored first.
  if (game != nullptr) Label(clubTypeText, FormColouredString(CLUB_TYPE_TITLE, game->GetLocalisedClubType(clubInviteType)));
  else SetClubType(clubInviteType);
  picker->confirmAction = nullptr;
}

void UIClubsCreateTab::SetClubRequirement() {
  UIClubRequirementsPanel* picker = requirementsPanel.get();
  if (picker == nullptr) return;
  // Copies the whole requirement, index included, but the creation request later uses only its
  // kind and amount.
  SetClubRequirement(picker->selectedRequirement);
  picker->confirmAction = nullptr;
}

// ---------------------------------------------------------------- typing

void UIClubsCreateTab::TypedText(engine::ui::InputField* field, std::string& stored) {
  if (field == nullptr) return;
  // A lone space is taken out of the field before it reaches the filter, and the stored text is
  // not written.
  if (field->text() == " ") {
    field->SetTextWithoutNotify("");
    return;
  }
  const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  stored = manager != nullptr ? manager->FilterStringForWriting(field->text()) : field->text();
  // Written back only when the filter changed something, and without notification, so the
  // correction does not set off another round of edit handling. Leaving an unchanged field alone
  // also avoids disturbing it on every keystroke.
  if (field->text() != stored) field->SetTextWithoutNotify(stored);
}

// Checks one of the two texts, chosen by name, against its limits and shows or removes that
// field's balloon. With trimWhenValid a passing text is also stored without its outer spaces; a
// failing text is left as typed so the player can go on editing it.
void UIClubsCreateTab::LengthCheck(const std::string& text, bool name, bool trimWhenValid) {
  const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  // Stands in when there is no manager or no configuration, so the limits below can be read
  // without further null checks.
  const RYClubs::ClubConfigurationData defaults;
  const RYClubs::ClubConfigurationData& config =
      manager != nullptr && manager->CurrentConfiguration() != nullptr ? *manager->CurrentConfiguration() : defaults;
  const int32_t minimum = name ? config.minimumClubNameLength : config.minimumClubDescriptionLength;
  const int32_t maximum = name ? config.maximumClubNameLength : config.maximumClubDescriptionLength;
  const engine::Ref<UICustomBalloon>& balloon = name ? nameBalloon : descriptionBalloon;
  const int32_t length = CharacterCount(text);
  std::string key;
  // Both limits are inclusive. With a minimum of 3 and a maximum of 20, lengths 3 and 20 pass, 2
  // is too short and 21 is too long. An empty key afterwards means the text passed.
  if (length < minimum) key = name ? RYClubs::ClubManager::CLUB_NAME_TOO_SHORT : RYClubs::ClubManager::CLUB_DESCRIPTION_TOO_SHORT;
  else if (length > maximum) key = name ? RYClubs::ClubManager::CLUB_NAME_TOO_LONG : RYClubs::ClubManager::CLUB_DESCRIPTION_TOO_LONG;
  if (key.empty()) {
    // Typing enough characters takes the warning down at once instead of leaving it up for its
    // full time.
    if (UICustomBalloon* b = balloon.get(); b != nullptr && b->IsBalloonInUse()) b->RemoveBalloon();
    if (trimWhenValid) (name ? clubName : clubDescription) = Trimmed(text);
    return;
  }
  // The same message already up is not restarted.
  if (UICustomBalloon* b = balloon.get(); b != nullptr && b->IsCurrentBalloonSame(key) && b->IsBalloonInUse()) return;
  ShowFor(balloon, key, kFieldBalloonSeconds);
}

void UIClubsCreateTab::Signal_OnNameEdit() { TypedText(nameInputField.get(), clubName); }
void UIClubsCreateTab::Signal_OnDescriptionEdit() { TypedText(descriptionInputField.get(), clubDescription); }

void UIClubsCreateTab::Signal_OnUpdateClubNameInput() {
  // Takes the text as it stands in the field and checks it without trimming. Trimming here would
  // remove the space just typed after a first word, before the second word could follow.
  if (nameInputField) clubName = nameInputField->text();
  LengthCheck(clubName, true, false);
}

void UIClubsCreateTab::Signal_OnUpdateClubDescriptionInput() {
  if (descriptionInputField) clubDescription = descriptionInputField->text();
  LengthCheck(clubDescription, false, false);
}

// Editing is over, so the stored text may now be trimmed. The check works on clubName, not on the
// field, and the trimmed result is not written back to the field.
void UIClubsCreateTab::Signal_OnNameEditFinished() { LengthCheck(clubName, true, true); }
void UIClubsCreateTab::Signal_OnDescriptionEditFinished() { LengthCheck(clubDescription, false, true); }

// ---------------------------------------------------------------- pickers

void UIClubsCreateTab::Signal_OnLocationSelectionRelease() {
  UIClubLocationPanel* picker = clubs_pages::OpenPicker(locationPanel);
  if (picker == nullptr) return;
  // The callback holds a Ref and tests it, not a raw this, because the picker can still confirm
  // after the tab has gone. The type, requirement and logo callbacks follow the same pattern.
  engine::Ref<UIClubsCreateTab> self(this);
  picker->SetOnConfirmAction([self] { if (self) self->SetClubLocation(); });
  picker->DisplayScroller(false);
  picker->ScrollToItem(locationID);
}

void UIClubsCreateTab::Signal_OnClubTypeSelectionRelease() {
  UIClubTypeSelectionPanel* picker = clubs_pages::OpenPicker(clubTypeSelectionPanel);
  if (picker == nullptr) return;
  engine::Ref<UIClubsCreateTab> self(this);
  picker->SetOnConfirmAction([self] { if (self) self->SetClubType(); });
  // Only the three known types are handed over; for a larger value the picker keeps what it held.
  if (static_cast<int32_t>(clubInviteType) < 3) {
    picker->selectionID = static_cast<int32_t>(clubInviteType);
    picker->selectedInviteType = clubInviteType;
  }
  // The picker's fields were written directly above, so its highlights have to be refreshed by
  // hand.
  picker->UpdateSelections();
}

void UIClubsCreateTab::Signal_OnRequirementsSelectionRelease() {
  engine::Ref<UIClubsCreateTab> self(this);
  // Open sets the callback, fills the list and scrolls to the current requirement in the order the
  // picker needs. The false leaves out the row for the player's own winnings.
  UIClubRequirementsPanel::Open(requirementsPanel, false, leagueRequirement, [self] {
    if (self) self->SetClubRequirement();
  });
}

void UIClubsCreateTab::Signal_OnClubTypeInfoSelectionRelease() {
  if (!clubs_pages::InputAccepted()) return;
  clubs_pages::PlayClick();
  if (UIDynamic::UIDynamicManager* dynamic = Dynamic()) dynamic->Show<UIClubTypePopup>();
}

void UIClubsCreateTab::Signal_OnLogoChangeRelease() {
  if (!clubs_pages::InputAccepted()) return;
  clubs_pages::PlayClick();
  UIDynamic::UIDynamicManager* dynamic = Dynamic();
  UILogoCreationPopup* editor = dynamic != nullptr ? dynamic->Show<UILogoCreationPopup>() : nullptr;
  if (editor == nullptr) return;
  // The editor starts from the current logo when there is one; a null logoData must not be
  // dereferenced.
  if (logoData) editor->SetInitialValues(*logoData);
  engine::Ref<UIClubsCreateTab> self(this);
  editor->closeCallback = [self](std::shared_ptr<RYClubs::ClubLogoData> chosen) {
    if (self) self->SetClubLogo(std::move(chosen));
  };
}

// ---------------------------------------------------------------- creating

bool UIClubsCreateTab::ValidateInformation() {
  // No manager means no check is possible, and the form then counts as not valid, so no request is
  // sent.
  const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  if (manager == nullptr) return false;
  using N = RYClubs::NameValidation;
  using D = RYClubs::DescriptionValidation;
  // Both checks read the stored texts, not the input fields, so they see the filtered and trimmed
  // versions that the request will send.
  const N name = manager->CheckNameValid(clubName);
  const D description = manager->CheckDescriptionValid(clubDescription);
  bool valid = true;
  // Shows the balloon for a failing check and marks the form invalid without returning early, so
  // name and description can both complain at once. An empty name with a too-long description
  // fires two of the calls below and the result is false. Each text has a single check result, so
  // at most one message appears per field.
  const auto fail = [&](bool failing, const engine::Ref<UICustomBalloon>& balloon, const std::string& key) {
    if (!failing) return;
    ShowFor(balloon, key, kFieldBalloonSeconds);
    valid = false;
  };
  fail(name == N::EMPTY, nameBalloon, RYClubs::ClubManager::GetValidationResponseString(N::EMPTY));
  fail(description == D::EMPTY, descriptionBalloon, RYClubs::ClubManager::GetValidationResponseString(D::EMPTY));
  fail(name == N::TOO_SHORT, nameBalloon, RYClubs::ClubManager::GetValidationResponseString(N::TOO_SHORT));
  fail(description == D::TOO_SHORT, descriptionBalloon, RYClubs::ClubManager::GetValidationResponseString(D::TOO_SHORT));
  fail(name == N::TOO_LONG, nameBalloon, RYClubs::ClubManager::GetValidationResponseString(N::TOO_LONG));
  fail(description == D::TOO_LONG, descriptionBalloon, RYClubs::ClubManager::GetValidationResponseString(D::TOO_LONG));
  fail(name == N::INVALID, nameBalloon, RYClubs::ClubManager::GetValidationResponseString(N::INVALID));
  return valid;
}

void UIClubsCreateTab::Signal_OnCreateClubRelease() {
  if (!clubs_pages::InputAccepted()) return;
  clubs_pages::PlayClick();
  // Money comes first: a player who cannot pay gets only that balloon and no remarks about the
  // texts.
  if (!Affordable()) {
    ShowFor(createBalloon, "clubs_balloon_no_money", kMoneyBalloonSeconds);
    return;
  }
  if (!ValidateInformation()) return;
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  RYClubs::ClubServerModule* server = manager != nullptr ? manager->ServerModule() : nullptr;
  // The server module is needed both for its error event and for the request, so without it
  // nothing is subscribed or sent.
  if (server == nullptr) return;
  RYClubs::ClubInfo club;
  club.Name = clubName;
  club.Description = clubDescription;
  club.CountryCode = locationID;
  club.ClubType = clubInviteType;
  club.LogoData = logoData;
  // The chosen amount itself (0 for any player): the picker's index is a row, not a requirement id.
  club.RequirementIds = {leagueRequirement.winningType == WinningType::AnyValue ? 0 : leagueRequirement.amount};
  // Removes the handlers of an earlier attempt, so repeated taps leave one pair of subscriptions
  // and not several.
  StopWatchingCreation();
  // Subscribed before the request goes out, so even an immediate error finds its handler.
  createFailToken_ = server->onErrorResponse.Subscribe([this](int32_t reason) { CreateRequestFailed(reason); });
  // Receiving club information ends the wait. The content is not looked at; the handler only drops
  // both subscriptions, so that later errors from other requests are not taken for a failed
  // creation.
  if (createdToken_ == 0)
    createdToken_ = manager->onClubInfoReceived.Subscribe([this](const RYClubs::ClubInfo&) { StopWatchingCreation(); });
  server->RequestClubCreation(club);
}

// Removes whichever of the two subscriptions exist and sets both tokens to 0, the value for not
// subscribed. It can therefore be called before a request, from either answer and on destruction,
// in any order.
void UIClubsCreateTab::StopWatchingCreation() {
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  if (manager != nullptr && manager->ServerModule() != nullptr && createFailToken_ != 0)
    manager->ServerModule()->onErrorResponse.Unsubscribe(createFailToken_);
  if (manager != nullptr && createdToken_ != 0) manager->onClubInfoReceived.Unsubscribe(createdToken_);
  createFailToken_ = createdToken_ = 0;
}

void UIClubsCreateTab::CreateRequestFailed(int32_t failureReason) {
  // Comes first for every reason, since the request is over whether or not a balloon follows.
  StopWatchingCreation();
  // Reason 3 puts the profanity message on the description and 2 puts it on the name. Any other
  // reason shows nothing here; the form keeps its contents, so the player can correct it and tap
  // again.
  if (failureReason == 3)
    ShowFor(descriptionBalloon, CLUB_DESCRIPTION_CONTAINS_PROFANITY, kFieldBalloonSeconds);
  if (failureReason == 2) ShowFor(nameBalloon, CLUB_NAME_CONTAINS_PROFANITY, kFieldBalloonSeconds);
}

ENGINE_REGISTER_TYPE(UIClubsCreateTab, UITab);
