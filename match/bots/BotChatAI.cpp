/*
 * Decides when a bot may chat after a match and draws what it sends. Initialize resets the state
 * and may arm a timer, SetResponseTimer may arm it again, and CanBotChat turns true once that time
 * has passed. GetChatMessage does not check the timer itself, so the caller asks CanBotChat first;
 * a message sent disarms the timer and counts toward the limit.
 */
#include "match/bots/BotChatAI.h"

#include <algorithm>

#include "core/TimeSource.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Random.h"
#include "ui/shell/UIManager.h"

ENGINE_REGISTER_TYPE(BotChatAI, engine::Component);

namespace {

constexpr int32_t kCategoryFK = 11, kCategorySR = 22, kCategoryEmoticon = 33;

}  // namespace

float BotChatAI::Now() {
  const UIManager* manager = UIManager::Instance();
  const TimeSource* ui = manager != nullptr ? manager->UITimeSource() : nullptr;
  return ui != nullptr ? ui->TotalTime() : engine::Time::unscaledTime();
}

void BotChatAI::Initialize() {
  botCanChatTimer = -1;
  chatResponse = 0;
  previousResponse = -1;
  // At the default of 10, draws 0 to 9 out of 0 to 99 arm the timer.
  if (engine::Random::Range(0, 100) < botChatProb) botCanChatTimer = Now() + engine::Random::Range(2.0f, 4.0f);
}

void BotChatAI::SetResponseTimer() {
  // A failed draw leaves a timer that is already armed as it was.
  if (engine::Random::Range(0, 100) < 2 * botChatProb) botCanChatTimer = Now() + engine::Random::Range(0.5f, 3.0f);
}

bool BotChatAI::CanBotChat() const { return botCanChatTimer > 0 && botCanChatTimer < Now(); }

bool BotChatAI::IsInArray(int32_t value, const std::optional<std::vector<int32_t>>& array) {
  return array && std::find(array->begin(), array->end(), value) != array->end();
}

std::optional<protocol::chat_message_notification> BotChatAI::GetChatMessage(GameManager::GameplayTypes gameplayType,
                                                                             bool botWon) {
  if (chatResponse >= maxChatResponse) return std::nullopt;
  const bool penalty = gameplayType == GameManager::GameplayTypes::Penaltykick;
  const bool phrase = engine::Random::Range(0, 100) < 51;
  const std::optional<std::vector<int32_t>>& list =
      phrase ? (botWon ? (penalty ? wonPhrasesFK : wonPhrasesSR) : (penalty ? losePhrasesFK : losePhrasesSR))
             : (botWon ? wonEmoticons : loseEmoticons);
  if (!list || list->empty()) return std::nullopt;
  auto draw = [&list] { return (*list)[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(list->size())))]; };
  int32_t id = draw();
  // A single redraw makes a repeat less likely but still possible, so a list with one entry works
  // too.
  if (previousResponse != -1 && id == previousResponse) id = draw();
  protocol::chat_message_notification message;
  message.set_user_id_from("bot");
  message.set_message_type(id);
  message.set_message_category(phrase ? (penalty ? kCategoryFK : kCategorySR) : kCategoryEmoticon);
  previousResponse = id;
  botCanChatTimer = -1;
  ++chatResponse;
  return message;
}
