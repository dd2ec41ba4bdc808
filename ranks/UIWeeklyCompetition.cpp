/*
 * Drives a button whose look follows the connection: Update works out whether the server is
 * connected and the player is not in offline mode, and changes the views only when that answer
 * changes. While live it also refreshes the count-down, about once a second. Awake has to record
 * the label's position before Update first moves the label.
 */
#include "ranks/UIWeeklyCompetition.h"

#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "platform/TimeSpan.h"
#include "ui/shell/LocalizedText.h"

ENGINE_REGISTER_TYPE(UIWeeklyCompetition, engine::MonoBehaviour);

void UIWeeklyCompetition::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("tfLabel", tfLabel);
  v.Field("tfTimer", tfTimer);
  v.Field("button", button);
}

const engine::MessageTable& UIWeeklyCompetition::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("Signal_OnRelease", &UIWeeklyCompetition::Signal_OnRelease)});
  return table;
}

void UIWeeklyCompetition::Awake() {
  if (tfLabel) labelPos = tfLabel->transform()->localPosition();
}

void UIWeeklyCompetition::Setup() {
  if (tfLabel) tfLabel->SetText(UIDynamic::LocalizedText("ranking_btn_label"));
  competitionEnded = false;
  // A negative stamp passes the one-second check, so the next live Update writes the timer at
  // once.
  updateTimer = -1.0f;
}

void UIWeeklyCompetition::Update() {
  const ServerConnection* connection = ServerConnection::Instance();
  // While connecting the button keeps its look, so it does not blink.
  if (connection != nullptr && connection->CurrentState() == ClientState::Connecting) return;
  const PlayerData* player = PlayerData::Instance();
  const bool live =
      connection != nullptr && connection->IsConnected() && !(player != nullptr && player->loginData.offlineMode);
  // isOn starts true, so a first frame that is offline changes the look, while one that is live
  // leaves the views as they are.
  if (live != isOn) {
    isOn = live;
    if (button) button->SetInteractable(live);
    if (tfLabel) tfLabel->transform()->SetLocalPosition(live ? labelPos : labelDisabledPos);
    if (tfTimer && tfTimer->gameObject()->activeSelf() != live) tfTimer->gameObject()->SetActive(live);
  }
  if (isOn) UpdateTimer();
}

void UIWeeklyCompetition::UpdateTimer() {
  const float now = TimeManager::time();
  // After a refresh at 10.0 s, a call at 10.9 s returns here and one at 11.0 s goes on.
  if (updateTimer >= 0.0f && now - updateTimer < 1.0f) return;
  updateTimer = now;
  const GameManager* game = GameManager::Instance();
  // Without a GameManager the time counts as negative, which takes the ended branch; the flag then
  // has that text written once until a count-down returns.
  const float left = game != nullptr ? game->TimeToNextCompetition() : -1.0f;
  if (left >= 0.0f) {
    if (tfTimer) tfTimer->SetText(GameManager::GetTimeString(platform::TimeSpan::FromSeconds(static_cast<int64_t>(left)), true));
    competitionEnded = false;
  } else if (!competitionEnded) {
    if (tfTimer) tfTimer->SetText(UIDynamic::LocalizedText("ranking_btn_competition_ended"));
    competitionEnded = true;
  }
}
