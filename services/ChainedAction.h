#pragma once
// Chains of asynchronous steps: each step hands a parameter bag to the next,
// and the last one to the chain's final callback.

#include <functional>
#include <memory>

#include "core/GenericParameters.h"

namespace Vel_ServicesUtils {

using GenericParameters = Quillon::Core::GenericParameters;
using ParametersCallback = std::function<void(GenericParameters)>;

class ChainedAction {
 public:
  virtual ~ChainedAction() = default;
  // Runs this step, and through it the rest of the chain; `callback` is the chain's last.
  void Execute(GenericParameters parameters, ParametersCallback callback);
  // A step calls `callback` once, when it is done, with what follows it gets.
  virtual void RunAction(GenericParameters parameters, ParametersCallback callback) = 0;
  static void SafeCall(const ParametersCallback& callback, GenericParameters parameters);

  std::shared_ptr<ChainedAction> nextAction;
};

class CustomChainedAction : public ChainedAction {
 public:
  explicit CustomChainedAction(std::function<void(GenericParameters)> action) : action(std::move(action)) {}
  void RunAction(GenericParameters parameters, ParametersCallback callback) override;

  std::function<void(GenericParameters)> action;
};

class ChainedActionExecutor {
 public:
  void Add(std::shared_ptr<ChainedAction> action);
  // With no steps nothing runs, not even the callback.
  void Execute(GenericParameters parameters, ParametersCallback callback);

  std::shared_ptr<ChainedAction> first;
  std::shared_ptr<ChainedAction> last;
};

}  // namespace Vel_ServicesUtils
