/*
 * Reads the connection and the mini-game switches in Setup, then turns those stored values into a
 * status that picks the title, subtitle, picture and press action. Update repeats the evaluation
 * each frame from the stored values, while the A/B group is asked for anew each time. A press acts
 * on the status evaluated last.
 */
#include "lobby/UIMainPageMoreButton.h"

#include "config/ReroraABTests.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "lobby/MoreButtonRule.h"
#include "lobby/UIMainPage.h"
#include "match_ui/tutorial/TutorialItem.h"
#include "controller/TutorialManager.h"
#include "persistence/LocalizedText.h"
#include "ui/UIRoot.h"

void UIMainPageMoreButton::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("tfMoreTitle", tfMoreTitle);
  v.Field("tfMoreSubtitle", tfMoreSubtitle);
  v.Field("TfSpecialBadge", TfSpecialBadge);
  // The key comes from a virtual call, so a subclass can load the same member under another field
  // name.
  v.Field(PlainPictureField(), BothMinigamesGo);
  v.Field("LuckyShotGo", LuckyShotGo);
  v.Field("SpinAndWinGo", SpinAndWinGo);
  v.Field("SpecialBadgeGo", SpecialBadgeGo);
}

const engine::MessageTable& UIMainPageMoreButton::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnExtraRelease", &UIMainPageMoreButton::Signal_OnExtraRelease)});
  return table;
}

void UIMainPageMoreButton::Start() {
  Setup();
  isInitialize = true;
}

void UIMainPageMoreButton::OnEnable() {
  // An enable before Start does nothing here, as Start does the first Setup; later enables read
  // the switches and connection again.
  if (isInitialize) Setup();
}

void UIMainPageMoreButton::Update() { UpdateMoreBtStatus(); }

void UIMainPageMoreButton::Setup() {
  isConnected = lobby::MoreButtonRule::ConnectedAndReachable();
  spinEnabled = lobby::MoreButtonRule::SpinEnabled();
  luckyShotEnabled = lobby::MoreButtonRule::LuckyShotEnabled();
  gamesBeforeCanShowNotice = lobby::MoreButtonRule::GamesBeforeNotice();
  UpdateMoreBtStatus();
}

void UIMainPageMoreButton::UpdateMoreBtStatus() {
  const ReroraABTests* tests = ReroraABTests::Instance();
  const bool newKeys = tests != nullptr && tests->IsInGroupsForAbTest("new_main_page", {"A"});
  const lobby::MoreButtonStatus status = lobby::MoreButtonRule::Evaluate(spinEnabled, luckyShotEnabled, newKeys);
  currentMoreBtStatus = status.status;
  // This runs every frame, so the title is localized again only when its key changes.
  if (LocalizedText* title = tfMoreTitle.get(); title != nullptr && title->localizationId != status.titleKey) {
    title->SetLocalizationId(status.titleKey, false, true);
  }
  if (engine::ui::Text* subtitle = tfMoreSubtitle.get()) {
    // Without a subtitle the object is hidden and keeps its old text.
    subtitle->gameObject()->SetActive(status.subtitle.has_value());
    if (status.subtitle && subtitle->text() != *status.subtitle) subtitle->SetText(*status.subtitle);
  }
  // The pictures read currentMoreBtStatus, so it must be set before this call.
  UpdateMinigameImages();
  UpdateMinigamesBadge();
}

void UIMainPageMoreButton::UpdateMinigameImages() {
  // At most one picture is on: status 1 shows SpinAndWinGo and hides the other two, and a status
  // outside 0 to 2 hides all three.
  if (BothMinigamesGo) BothMinigamesGo->SetActive(currentMoreBtStatus == 0);
  if (SpinAndWinGo) SpinAndWinGo->SetActive(currentMoreBtStatus == 1);
  if (LuckyShotGo) LuckyShotGo->SetActive(currentMoreBtStatus == 2);
}

void UIMainPageMoreButton::UpdateMinigamesBadge() {
  lobby::MoreButtonRule::ShowBadge({SpecialBadgeGo.get(), TfSpecialBadge.get()}, spinEnabled, luckyShotEnabled,
                                   GetComponent<TutorialItem>(), gamesBeforeCanShowNotice, isConnected);
}

void UIMainPageMoreButton::Signal_OnExtraRelease() {
  // An unset hook counts as not pressed.
  const auto& pressed = UIMainPage::hooks().isTimedBagButtonPressed;
  if (!UIRoot::InputsEnabled() || !UIRoot::IsInputValid() || (pressed && pressed())) return;
  if (UIMainPage::InTimedBagsTutorial()) return;
  lobby::MoreButtonRule::Press(currentMoreBtStatus);
}

ENGINE_REGISTER_TYPE(UIMainPageMoreButton, engine::Component);
