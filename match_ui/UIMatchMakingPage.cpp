#include "match_ui/UIMatchMakingPage.h"

#include "engine/Debug.h"
#include "engine/SceneManager.h"
#include "engine/TypeRegistry.h"
#include "match/control/GameplayManager.h"
#include "net/ServerConnection.h"

ENGINE_REGISTER_TYPE(UIMatchMakingPage, engine::Component);

namespace {
// The one stadium the packaged data carries.
constexpr const char* kStageScene = "match";
}  // namespace

bool UIMatchMakingPage::LoadStage() {
  if (Rerora::GameplayManager::Get() != nullptr) return true;
  if (!engine::SceneManager::LoadScene(kStageScene, engine::LoadSceneMode::Additive)) {
    engine::Debug::LogError("UIMatchMakingPage: the stadium could not be loaded");
    return false;
  }
  return Rerora::GameplayManager::Get() != nullptr;
}

void UIMatchMakingPage::OnOpponentChoosen(const protocol::game_starting& /*data*/) {
  if (fieldReady_.valid()) StopRoutine(fieldReady_);
  fieldReady_ = StartRoutine(ReportFieldReady());
}

engine::Routine UIMatchMakingPage::ReportFieldReady() {
  // The stadium's components start on the coming frame.
  co_await engine::NextFrame{};
  fieldReady_ = {};
  ServerConnection* connection = ServerConnection::Instance();
  if (connection == nullptr) co_return;
  protocol::req ready;
  ready.set_type(protocol::req::FieldReady);
  connection->SendRequest(ready, false, false);
  ++fieldReadySent;
}
