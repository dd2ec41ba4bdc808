#include "app/MatchRestBindings.h"

#include <string>
#include <utility>
#include <vector>

#include "app/Subsystems.h"
#include "engine/GameObject.h"
#include "match/ball/BallBonus.h"
#include "match/ball/BallEffects.h"
#include "presentation/effects/GoalEffectParticles.h"
#include "presentation/quality/AssetsGPUPreloader.h"
#include "presentation/stage/StageGraphicManager.h"
#include "presentation/stage/WeatherManager.h"
#include "match/chat/ChatManager.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "protocol/chat.pb.h"

namespace freekick::app {

void BindMatchRest(UnwiredList& /*waiting*/) {
  using Rerora::Ball::BallEffects;
  // The rain splash at the kick follows the match's weather.
  BallEffects::Hooks::isRaining = [] {
    const WeatherManager* weather = WeatherManager::Instance();
    return weather != nullptr && weather->GetWeatherType() == WeatherManager::WeatherType::Rain;
  };
  // A stadium with its own effects package may bring its own landing dust.
  BallEffects::Hooks::stageParticleReplacement = [](const std::string& use) -> engine::ParticleSystem* {
    StageGraphicManager* stages = StageGraphicManager::Instance();
    return stages != nullptr ? stages->GetOverriddenStadiumParticleObject(use) : nullptr;
  };

  // Goal effects: each element lives on its own object holding a particle goal effect.
  BallEffects::Hooks::instantiateGoalEffect = [](const BallEffects::GoalEffectElement& element,
                                                 engine::Transform* ball) -> engine::GameObject* {
    engine::GameObject* holder = engine::GameObject::Create(BallEffects::GoalEffectHolderName(element));
    holder->AddComponent<GoalEffectParticles>()->InstantiateEffect(element, ball);
    return holder;
  };
  BallEffects::Hooks::playGoalEffect = [](engine::GameObject* object, engine::Vector3 position) {
    if (auto* effect = object->GetComponent<GoalEffectBase>()) effect->PlayEffect(position);
  };
  BallEffects::Hooks::stopGoalEffect = [](engine::GameObject* object) {
    if (auto* effect = object->GetComponent<GoalEffectBase>()) effect->StopEffectPlaying();
  };
  BallEffects::Hooks::clearBallInGoal = [](engine::GameObject* object) {
    if (auto* effect = object->GetComponent<GoalEffectBase>()) effect->ClearBallInGoal();
  };
  Rerora::Ball::BallBonus::Hooks::preload = [](engine::GameObject* object) {
    if (AssetsGPUPreloader* preloader = AssetsGPUPreloader::Get()) preloader->Subscribe({object});
  };

  // The quick chat: the player's phrase and the bot's answers pass through the
  // connection, which holds a message that comes before the reward page.
  using S = net::ServerConnectionServices;
  ChatManager::Hooks::sendChat = [](int32_t chatId, int32_t category) {
    if (ServerConnection* connection = ServerConnection::Instance()) connection->SendChat(chatId, category);
  };
  ChatManager::Hooks::onBotChat = [](const protocol::chat_message_notification& chat) {
    if (ServerConnection* connection = ServerConnection::Instance()) connection->OnBotChat(chat);
  };
  S::notifyBotChat = [](int32_t chatId) {
    protocol::chat_message_notification chat;
    chat.set_message_type(chatId);
    ChatManager::Instance()->NotifyBotChat(chat);
  };
  S::showOpponentChat = [](int32_t chatId) {
    protocol::chat_message_notification chat;
    chat.set_message_type(chatId);
    ChatManager::OnChatMessageReceived(chat);
  };
}

}  // namespace freekick::app
