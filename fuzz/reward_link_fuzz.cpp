// The launch link's reward token and the reward-link service's answer, both
// from outside the game: the link before the first newline, the answer after.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/GameObject.h"
#include "fuzz/FuzzHarness.h"
#include "promotions/ReroraRewardedLinks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::string text(fuzz::AsText(data, size));
  const size_t newline = text.find('\n');
  const std::string link = text.substr(0, newline);
  const std::string answer = newline == std::string::npos ? std::string() : text.substr(newline + 1);

  // A token never carries a piece of the query with it.
  const std::string token = ReroraRewardedLinks::ParseRewardToken(link);
  if (token.find_first_of("&?") != std::string::npos) std::abort();
  if (!token.empty() && link.find(token) == std::string::npos) std::abort();

  fuzz::FuzzEngine engine;
  auto* links = engine::GameObject::Create("links")->AddComponent<ReroraRewardedLinks>();
  links->HandleResponse(answer);
  // Only an empty answer or an accepted one leaves no feedback to show.
  if (!answer.empty() && !links->showPopupAction && answer.find('0') == std::string::npos) std::abort();
  return 0;
}
