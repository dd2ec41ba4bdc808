/*
 * Runs each gift operation as a chain of steps that share one bag of parameters. A public call
 * puts user ids and gifts into the bag and starts its chain; server actions come first, and in the
 * longer chains local steps follow. When the chain is through, the bag is read for the two results
 * handed to the caller. Local steps are found by name, so DefineCustomAction belongs before
 * Initialize, and Initialize before the first operation. Actions and chains live in one shared
 * state that an engine reset empties.
 */
#include "social/gifts/GiftFlow.h"

#include <initializer_list>
#include <map>
#include <memory>

#include "engine/Engine.h"
#include "social/gifts/SendMessagesToServerAction.h"

namespace {

using Vel_ServicesUtils::ChainedAction;
using Vel_ServicesUtils::ChainedActionExecutor;
using Bag = GiftFlow::Bag;

// A local step works on the bag it is handed and passes it on; after a
// silent server or a lost connection it only passes it on.
class NamedStep : public ChainedAction {
 public:
  explicit NamedStep(GiftFlow::Action action) : action_(std::move(action)) {}
  void RunAction(Bag parameters, Vel_ServicesUtils::ParametersCallback callback) override {
    // A missing flag counts as answered, so the action runs. It gets the bag by reference, and
    // what it changes there is seen by the steps after it.
    if (action_ && !parameters.TryGetParamterValue<bool>(GiftFlow::PARAM_UNANSWERED, false)) action_(parameters);
    // The bag is passed on even when the action was skipped; otherwise the chain would stop here
    // and the caller would get no result.
    SafeCall(callback, std::move(parameters));
  }

 private:
  GiftFlow::Action action_;
};

enum class Chain { AcceptGifts, AcceptGiftsAndReturn, AcceptGiftRequests, SendGifts, RequestGifts, AcceptAll };

struct State {
  std::map<std::string, GiftFlow::Action> customActionsByName;
  std::map<Chain, std::shared_ptr<ChainedActionExecutor>> chains;
};

State& Flows() {
  static State state;
  // The static initializer registers the reset handler once, on the first use of the state. After
  // a reset the maps are empty, so Initialized is false again and both the actions and the chains
  // have to be set up anew.
  static const bool reset = (engine::OnEngineReset([] { state = State{}; }), true);
  (void)reset;
  return state;
}

void Run(Chain which, Bag bag, GiftFlow::Callback callback) {
  const auto found = Flows().chains.find(which);
  // Before Initialize, or after a reset, there is no chain: the call does nothing and the callback
  // is not run.
  if (found == Flows().chains.end() || !found->second) return;
  // The chain outlives a reset of the flows while its last step still waits.
  std::shared_ptr<ChainedActionExecutor> chain = found->second;
  chain->Execute(std::move(bag), [chain, done = GiftFlow::BooleanExecutorCallback(std::move(callback))](Bag result) {
    done(std::move(result));
  });
}

// The local steps are taken by name now: a later definition reaches only chains built after it.
std::shared_ptr<ChainedAction> Local(const char* name) { return std::make_shared<NamedStep>(GiftFlow::GetCustomAction(name)); }

// Steps are added in the order listed, so the order in the functions below is the order of the
// chain.
std::shared_ptr<ChainedActionExecutor> Chained(std::initializer_list<std::shared_ptr<ChainedAction>> steps) {
  auto executor = std::make_shared<ChainedActionExecutor>();
  for (const auto& step : steps) executor->Add(step);
  return executor;
}

// Accepting a plain gift sends nothing to anyone, so no cooldown or suggestion step follows.
std::shared_ptr<ChainedActionExecutor> CreateAcceptGiftsExecutor() {
  return Chained({std::make_shared<ServerConsumeGiftsAction>()});
}

// The gift in return is sent before the received one is consumed. The local steps stand last,
// after both server actions have had their turn with the bag.
std::shared_ptr<ChainedActionExecutor> CreateAcceptGiftsAndReturnExecutor() {
  return Chained({std::make_shared<ServerSendGiftsAction>(), std::make_shared<ServerConsumeGiftsAction>(),
                  Local(GiftFlow::ACTION_UPDATE_GIFTS_COOLDOWNS), Local(GiftFlow::ACTION_RELOAD_GIFT_SUGGESTIONS),
                  Local(GiftFlow::ACTION_EVALUATE_INCOMPLETE_ITEMS)});
}

// Answering a request has the same shape as accept-and-return, but what is consumed after sending
// is the request and not a gift.
std::shared_ptr<ChainedActionExecutor> CreateAcceptGiftRequestsExecutor() {
  return Chained({std::make_shared<ServerSendGiftsAction>(), std::make_shared<ServerConsumeGiftRequestsAction>(),
                  Local(GiftFlow::ACTION_UPDATE_GIFTS_COOLDOWNS), Local(GiftFlow::ACTION_RELOAD_GIFT_SUGGESTIONS),
                  Local(GiftFlow::ACTION_EVALUATE_INCOMPLETE_ITEMS)});
}

std::shared_ptr<ChainedActionExecutor> CreateSendGiftsExecutor() {
  return Chained({std::make_shared<ServerSendGiftsAction>(), Local(GiftFlow::ACTION_UPDATE_GIFTS_COOLDOWNS),
                  Local(GiftFlow::ACTION_RELOAD_GIFT_SUGGESTIONS), Local(GiftFlow::ACTION_EVALUATE_INCOMPLETE_ITEMS)});
}

// Asking for gifts ends in the same three local steps as sending them; only the server action
// differs.
std::shared_ptr<ChainedActionExecutor> CreateRequestGiftsExecutor() {
  return Chained({std::make_shared<ServerSendGiftRequestsAction>(), Local(GiftFlow::ACTION_UPDATE_GIFTS_COOLDOWNS),
                  Local(GiftFlow::ACTION_RELOAD_GIFT_SUGGESTIONS), Local(GiftFlow::ACTION_EVALUATE_INCOMPLETE_ITEMS)});
}

// Accepting everything reloads no suggestions: the manager deletes them when it succeeds.
std::shared_ptr<ChainedActionExecutor> CreateAcceptAllExecutor() {
  // Gifts are sent first, then the requests are consumed, and the received gifts last. All three
  // lists travel in the one bag filled by AcceptAll.
  return Chained({std::make_shared<ServerSendGiftsAction>(), std::make_shared<ServerConsumeGiftRequestsAction>(),
                  std::make_shared<ServerConsumeGiftsAction>(), Local(GiftFlow::ACTION_UPDATE_GIFTS_COOLDOWNS),
                  Local(GiftFlow::ACTION_EVALUATE_INCOMPLETE_ITEMS)});
}

}  // namespace

// Defining a name again replaces its earlier action.
void GiftFlow::DefineCustomAction(const std::string& name, Action action) { Flows().customActionsByName[name] = std::move(action); }

GiftFlow::Action GiftFlow::GetCustomAction(const std::string& name) {
  const auto found = Flows().customActionsByName.find(name);
  // An unknown name and one defined with an empty function are treated alike: both give an action
  // that does nothing, so a chain can be built before every local step has a definition.
  if (found != Flows().customActionsByName.end() && found->second) return found->second;
  static const Action nothing = [](Bag&) {};
  return nothing;
}

// Turns the final bag into two flags. A bag in which no step set either one counts as success with
// an answer, so the callback gets true and false. An empty callback is allowed and ignored.
Vel_ServicesUtils::ParametersCallback GiftFlow::BooleanExecutorCallback(Callback callback) {
  return [callback = std::move(callback)](Bag result) {
    if (callback)
      callback(result.TryGetParamterValue<bool>(PARAM_SUCCESS, true), result.TryGetParamterValue<bool>(PARAM_UNANSWERED, false));
  };
}

bool GiftFlow::Initialized() { return !Flows().chains.empty(); }

void GiftFlow::Initialize() {
  auto& chains = Flows().chains;
  // Building again replaces every chain, and the new ones take up the actions defined by now. A
  // run already under way holds its own pointer to the old chain and can finish.
  chains.clear();
  chains[Chain::AcceptGifts] = CreateAcceptGiftsExecutor();
  chains[Chain::AcceptGiftsAndReturn] = CreateAcceptGiftsAndReturnExecutor();
  chains[Chain::AcceptGiftRequests] = CreateAcceptGiftRequestsExecutor();
  chains[Chain::SendGifts] = CreateSendGiftsExecutor();
  chains[Chain::RequestGifts] = CreateRequestGiftsExecutor();
  chains[Chain::AcceptAll] = CreateAcceptAllExecutor();
}

void GiftFlow::AcceptGift(const GiftData& gift, Callback callback) {
  Bag bag;
  bag.AddParameter(PARAM_GIFTS_TO_CONSUME, std::vector<GiftData>{gift});
  Run(Chain::AcceptGifts, std::move(bag), std::move(callback));
}

void GiftFlow::AcceptGiftAndReturn(const GiftData& gift, Callback callback) {
  Bag bag;
  // The sender of the gift is also the recipient of the one in return, so the same entry fills
  // both parameters.
  bag.AddParameter(PARAM_GIFTS_RECIPIENT_USER_IDS_LIST, std::vector<std::string>{gift.CoreDetails.Id});
  bag.AddParameter(PARAM_GIFTS_TO_CONSUME, std::vector<GiftData>{gift});
  Run(Chain::AcceptGiftsAndReturn, std::move(bag), std::move(callback));
}

void GiftFlow::AcceptGiftRequest(const GiftData& gift, Callback callback) {
  Bag bag;
  // The player who asked becomes the recipient, and the request itself is what gets consumed.
  bag.AddParameter(PARAM_GIFTS_RECIPIENT_USER_IDS_LIST, std::vector<std::string>{gift.CoreDetails.Id});
  bag.AddParameter(PARAM_GIFT_REQUESTS_TO_CONSUME, std::vector<GiftData>{gift});
  Run(Chain::AcceptGiftRequests, std::move(bag), std::move(callback));
}

void GiftFlow::SendGifts(const std::vector<std::string>& recipientsUserIds, Callback callback) {
  Bag bag;
  bag.AddParameter(PARAM_GIFTS_RECIPIENT_USER_IDS_LIST, recipientsUserIds);
  Run(Chain::SendGifts, std::move(bag), std::move(callback));
}

void GiftFlow::RequestGifts(const std::vector<std::string>& recipientsUserIds, Callback callback) {
  Bag bag;
  bag.AddParameter(PARAM_GIFTS_REQUESTS_RECIPIENT_USER_IDS_LIST, recipientsUserIds);
  Run(Chain::RequestGifts, std::move(bag), std::move(callback));
}

void GiftFlow::AcceptAll(const std::optional<AcceptAllData>& acceptAllData, Callback callback) {
  // Without data no chain is started and the callback is not run. Data with empty lists is
  // different: it goes through the whole chain.
  if (!acceptAllData) return;
  Bag bag;
  bag.AddParameter(PARAM_GIFTS_RECIPIENT_USER_IDS_LIST, acceptAllData->userIdsToSendGiftsTo);
  bag.AddParameter(PARAM_GIFTS_TO_CONSUME, acceptAllData->giftsToConsume);
  bag.AddParameter(PARAM_GIFT_REQUESTS_TO_CONSUME, acceptAllData->giftRequestsToConsume);
  Run(Chain::AcceptAll, std::move(bag), std::move(callback));
}
