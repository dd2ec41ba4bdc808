/*
 * Fills and closes the popup shared by the club messages. One set-up takes a type and picks the
 * texts itself; the other takes localization ids, a club name, a particle flag and a callback.
 * Both keep the logo data, which is applied at once and again on Show, and both set currentType
 * and closeCallback, which decide what closing leads to. The button hides the popup and may open
 * the club page right away, while a stored callback waits until the exit animation has ended.
 */
#include "clubs/pages/UIGenericClubPopup.h"

#include "clubs/ClubInfo.h"
#include "clubs/ClubManager.h"
#include "clubs/UIClubLogo.h"
#include "clubs/pages/ClubPageTexts.h"
#include "core/state/AppStateManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizedText.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"

namespace {

void SetKey(LocalizedText* label, const std::string& key) {
  if (label != nullptr) label->SetLocalizationId(key, true, true);
}

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

}  // namespace

// The name becomes part of the state text in SetupPopup, so Joined gives "Joined_Popup". A value
// outside the enumerators gives an empty string.
const char* UIGenericClubPopup::TypeName(ClubPopupType type) {
  switch (type) {
    case ClubPopupType::RequestJoin: return "RequestJoin";
    case ClubPopupType::Joined: return "Joined";
    case ClubPopupType::Created: return "Created";
  }
  return "";
}

void UIGenericClubPopup::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPopup::Fields(v);
  v.Field("clubLogo", clubLogo);
  v.Field("titleTxt", titleTxt);
  v.Field("mainTxt", mainTxt);
  v.Field("buttonTxt", buttonTxt);
  v.Field("createdClubParticle", createdClubParticle);
  v.Field("clubNameTxt", clubNameTxt);
}

void UIGenericClubPopup::ShowLogo() {
  if (RYClubs::UIClubLogo* logo = clubLogo.get()) logo->Setup(cachedLogoData, false);
}

void UIGenericClubPopup::Show() {
  ShowLogo();
  UIDynamic::UIDynamicPopup::Show();
}

void UIGenericClubPopup::SetupPopup(ClubPopupType type, std::shared_ptr<RYClubs::ClubLogoData> logoData) {
  if (auto* states = StateManagement::AppStateManager::Get())
    states->ChangeState(StateManagement::State::ClubsGeneric_Popup, std::string(TypeName(type)) + "_Popup");
  cachedLogoData = std::move(logoData);
  ShowLogo();
  currentType = type;
  engine::ui::Text* main = mainTxt.get();
  engine::ui::Text* nameLine = clubNameTxt.get();
  switch (type) {
    case ClubPopupType::Created: {
      SetKey(titleTxt.get(), "popup_created_club_title");
      const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
      // Null without a manager or without a club of the player's own; the main text is then built
      // without a name.
      const auto& club = manager != nullptr ? manager->UserClub() : nullptr;
      if (main != nullptr)
        main->SetText(club ? clubs_pages::Text("popup_created_club_main", clubs_pages::Shown(club->Name))
                           : clubs_pages::Text("popup_created_club_main"));
      if (nameLine != nullptr) nameLine->gameObject()->SetActive(false);
      break;
    }
    case ClubPopupType::Joined:
      SetKey(titleTxt.get(), "popup_joined_club_title");
      if (main != nullptr) main->SetText(clubs_pages::Text("popup_joined_club_main"));
      if (nameLine != nullptr) nameLine->gameObject()->SetActive(false);
      break;
    case ClubPopupType::RequestJoin:
      SetKey(titleTxt.get(), "popup_join_club_title");
      if (main != nullptr) main->SetText(clubs_pages::Text("popup_join_club_main"));
      break;
  }
  // Drops a callback left by an earlier free-form set-up, which would otherwise run when this
  // popup's exit animation ends.
  closeCallback = nullptr;
  SetKey(buttonTxt.get(), "menu_continue");
  SetShown(createdClubParticle, type == ClubPopupType::Created);
  if (type == ClubPopupType::Created) {
    if (GameAudioManager* audio = GameAudioManager::Instance()) {
      // The volume is set only if PlaySound returned a source.
      if (engine::AudioSource* source = audio->PlaySound("menu_cup_fireworks", false)) source->SetVolume(0.6f);
    }
  }
}

void UIGenericClubPopup::SetupPopup(const std::string& titleLocalizationId, const std::string& mainTxtLocalizationId,
                                    std::shared_ptr<RYClubs::ClubLogoData> logoData,
                                    const std::string& buttonLocalizationId, const std::string& clubName,
                                    bool enableParticle, std::function<void()> callback) {
  cachedLogoData = std::move(logoData);
  ShowLogo();
  closeCallback = std::move(callback);
  // The free-form popup navigates only through its own callback: a typed
  // set-up shown earlier on this cached popup must not send it to the club page.
  currentType = ClubPopupType::RequestJoin;
  SetKey(titleTxt.get(), titleLocalizationId);
  std::string main = clubs_pages::Text(mainTxtLocalizationId);
  if (auto* states = StateManagement::AppStateManager::Get())
    states->ChangeState(StateManagement::State::ClubsGeneric_Popup, clubs_pages::Text(titleLocalizationId) + " Popup");
  // An empty id leaves the button with the label it already has.
  if (!buttonLocalizationId.empty()) SetKey(buttonTxt.get(), buttonLocalizationId);
  engine::ui::Text* nameLine = clubNameTxt.get();
  // A '$' in the localized main text marks a place for the club name. With one, the text is built
  // again with the name as its argument and the separate name line is hidden. Without one, a
  // non-empty name such as "Kings" goes on the name line, and an empty name hides that line.
  const bool dollar = main.find('$') != std::string::npos;
  if (clubName.empty() || dollar) {
    if (dollar) main = clubs_pages::Text(mainTxtLocalizationId, clubs_pages::Shown(clubName));
    if (nameLine != nullptr) nameLine->gameObject()->SetActive(false);
  } else if (nameLine != nullptr) {
    nameLine->gameObject()->SetActive(true);
    nameLine->SetText(clubs_pages::Shown(clubName));
  }
  if (engine::ui::Text* label = mainTxt.get()) label->SetText(main);
  SetShown(createdClubParticle, enableParticle);
}

void UIGenericClubPopup::Signal_OnButtonClose() {
  if (!clubs_pages::InputAccepted()) return;
  if (auto* states = StateManagement::AppStateManager::Get()) states->ChangeMinorState(std::string());
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->HideLatest(true);
  // showClubPage runs only for the Joined and Created types, and only if it is set. The popup is
  // told to hide first, so the page is opened after that request.
  if (currentType != ClubPopupType::RequestJoin && showClubPage) showClubPage();
}

void UIGenericClubPopup::OnExitAnimationEnded() {
  UIDynamic::UIDynamicPopup::OnExitAnimationEnded();
  if (closeCallback) {
    // The callback is moved out and the member cleared before the call, so it runs at most once.
    // It may also set this popup up again: clearing the member afterwards would wipe the callback
    // that the new set-up had just stored.
    auto callback = std::move(closeCallback);
    closeCallback = nullptr;
    callback();
  }
}

ENGINE_REGISTER_TYPE(UIGenericClubPopup, UIDynamic::UIDynamicPopup);
