#include "social/gifts/GiftFlow.h"

#include <initializer_list>
#include <vector>

#include "social/gifts/SendMessagesToServerAction.h"

namespace {

using Vel_ServicesUtils::ChainedAction;
using Vel_ServicesUtils::ChainedActionExecutor;
using Vel_ServicesUtils::CustomChainedAction;
using Vel_ServicesUtils::GenericParameters;

// A custom step works on the bag it is handed and passes it on.
class NamedStep : public ChainedAction {
 public:
  explicit NamedStep(std::function<void(GenericParameters&)> action) : action_(std::move(action)) {}
  void RunAction(GenericParameters parameters, Vel_ServicesUtils::ParametersCallback callback) override {
    if (action_) action_(parameters);
    SafeCall(callback, std::move(parameters));
  }

 private:
  std::function<void(GenericParameters&)> action_;
};

std::shared_ptr<ChainedActionExecutor> Chain(std::initializer_list<std::shared_ptr<ChainedAction>> steps) {
  auto chain = std::make_shared<ChainedActionExecutor>();
  for (const auto& step : steps) chain->Add(step);
  return chain;
}

}  // namespace

void GiftFlow::Initialize(const Steps& customSteps) {
  using Flow = GiftsManager::Flow;
  auto custom = [&](const char* name) -> std::shared_ptr<ChainedAction> {
    const auto found = customSteps.find(name);
    return std::make_shared<NamedStep>(found != customSteps.end() ? found->second : nullptr);
  };
  auto three = [&] {
    return std::vector<std::shared_ptr<ChainedAction>>{custom("update_gifts_cooldowns"), custom("reload_gift_suggestions"),
                                                       custom("evaluate_incomplete_items")};
  };
  auto withThree = [&](std::initializer_list<std::shared_ptr<ChainedAction>> server) {
    auto chain = Chain(server);
    for (const auto& step : three()) chain->Add(step);
    return chain;
  };
  chains_.clear();
  chains_[Flow::AcceptGift] = Chain({std::make_shared<ServerConsumeGiftsAction>()});
  chains_[Flow::AcceptGiftAndReturn] =
      withThree({std::make_shared<ServerSendGiftsAction>(), std::make_shared<ServerConsumeGiftsAction>()});
  chains_[Flow::AcceptGiftRequest] =
      withThree({std::make_shared<ServerSendGiftsAction>(), std::make_shared<ServerConsumeGiftRequestsAction>()});
  chains_[Flow::SendGifts] = withThree({std::make_shared<ServerSendGiftsAction>()});
  chains_[Flow::AcceptGiftRequestSuggestion] = chains_[Flow::SendGifts];
  chains_[Flow::RequestGifts] = withThree({std::make_shared<ServerSendGiftRequestsAction>()});
  chains_[Flow::AcceptAll] = Chain({std::make_shared<ServerSendGiftsAction>(), std::make_shared<ServerConsumeGiftRequestsAction>(),
                                    std::make_shared<ServerConsumeGiftsAction>(), custom("update_gifts_cooldowns"),
                                    custom("evaluate_incomplete_items")});
}

void GiftFlow::Run(GiftsManager::Flow flow, GenericParameters parameters, std::function<void(bool, bool)> done) {
  const auto found = chains_.find(flow);
  if (found == chains_.end()) {
    if (done) done(false, false);
    return;
  }
  // The chain outlives a manager reset while its last step still waits.
  std::shared_ptr<ChainedActionExecutor> chain = found->second;
  chain->Execute(std::move(parameters), [chain, done = std::move(done)](GenericParameters result) {
    if (done) done(result.TryGetParamterValue<bool>("success", true), result.TryGetParamterValue<bool>("unanswered", false));
  });
}
