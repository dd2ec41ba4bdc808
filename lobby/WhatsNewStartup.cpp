#include "lobby/WhatsNewStartup.h"

#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "engine/TypeRegistry.h"
#include "controller/TutorialManager.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "platform/DateTime.h"
#include "ui/UIRoot.h"

bool WhatsNewStartup::EvaluateShow() {
  if (GameManager::WhatsNewPopupShown) return false;
  const ServerConnection* connection = ServerConnection::Instance();
  if (connection == nullptr || !connection->ClientIsConnected()) return false;
  const PlayerData* player = PlayerData::Instance();
  if (player != nullptr && player->loginData.offlineMode) return false;
  if (TutorialManager::Get() == nullptr || !TutorialManager::GetStateDone("OpenTimedBagsTutorial")) return false;
  if (ConfigurationManager::Get() == nullptr) return false;

  rules = GameManager::Services().GetWhatsNewRules();
  if (!rules) return false;
  const int32_t level = player != nullptr ? player->userData.level() : 0;
  if (!GameManager::WhatsNewRulesApply(*rules, level, platform::DateTime::Now())) return false;
  return UIStartupElement::EvaluateShow();
}

void WhatsNewStartup::Show() {
  if (!rules) return;
  GameManager::WhatsNewPopupShown = true;
  UIRoot::ShowWhatsNewPopup(rules->rule);
}

ENGINE_REGISTER_TYPE(WhatsNewStartup, UIStartupElement);
