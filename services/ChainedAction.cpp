/*
 * Runs linked steps one after another, each started from the callback of the one before. The
 * executor only appends steps and starts the first; Execute on each step then carries the bag and
 * the final callback along.
 */
#include "services/ChainedAction.h"

namespace Vel_ServicesUtils {

// The continuation holds a bare this, so the chain's owner must keep the steps alive until the
// last callback.
void ChainedAction::Execute(GenericParameters parameters, ParametersCallback callback) {
  // The next step is read when this one finishes: a chain may be extended meanwhile.
  RunAction(std::move(parameters), [this, callback = std::move(callback)](GenericParameters result) {
    if (nextAction) {
      nextAction->Execute(std::move(result), callback);
    } else {
      SafeCall(callback, std::move(result));
    }
  });
}

void ChainedAction::SafeCall(const ParametersCallback& callback, GenericParameters parameters) {
  if (callback) callback(std::move(parameters));
}

void CustomChainedAction::RunAction(GenericParameters parameters, ParametersCallback callback) {
  // The action gets a copy, because the bag itself is moved on in the next line.
  if (action) action(parameters);
  SafeCall(callback, std::move(parameters));
}

void ChainedActionExecutor::Add(std::shared_ptr<ChainedAction> action) {
  if (!action) return;
  // Adding A then B gives first = A, A.nextAction = B, last = B.
  if (!first) {
    first = action;
  } else {
    last->nextAction = action;
  }
  last = std::move(action);
}

void ChainedActionExecutor::Execute(GenericParameters parameters, ParametersCallback callback) {
  if (first) first->Execute(std::move(parameters), std::move(callback));
}

}  // namespace Vel_ServicesUtils
