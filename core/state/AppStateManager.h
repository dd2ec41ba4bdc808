#pragma once
// Where the user is in the application: an append-only history of major
// states with their minor steps, an overriding state that covers the history
// for a while (in-game pause and its popups), named bookmarks (parentheses)
// that let a nested flow return to where it was opened, and extra notice
// states. Listeners hear of major and minor changes, in subscription order.
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "core/state/AppState.h"
#include "core/state/ExtraStateData.h"
#include "core/state/State.h"
#include "core/state/StepDescription.h"

namespace StateManagement {

class AppStateManager : public Manager<AppStateManager> {
 public:
  class IStateListener {
   public:
    virtual ~IStateListener() = default;
    virtual void OnMajorStateChanged(State oldState, State newState) = 0;
    virtual void OnMinorStateChanged(const MinorState& oldStateName, const MinorState& newStateName) = 0;
  };
  class IExtraStateListener {
   public:
    virtual ~IExtraStateListener() = default;
    virtual void OnExtraStateAdded(const ExtraStateData& extraStateData) = 0;
    virtual void OnExtraStateRemoved(ExtraState extraState) = 0;
  };

  struct Parenthesis {
    std::optional<std::string> name;
    int32_t stateIdx = 0;
    int32_t stepIdx = 0;
  };

  AppStateManager();

  // ---- listeners ----
  void Subscribe(IStateListener* listener);
  void Unsubscribe(IStateListener* listener);
  bool IsSubscribed(IStateListener* listener) const;
  void Subscribe(IExtraStateListener* listener);
  void Unsubscribe(IExtraStateListener* listener);
  bool IsSubscribed(IExtraStateListener* listener) const;

  // ---- the current state (the overriding one when in force) ----
  const AppState& CurrentState() const { return GetState(false); }
  StepDescription CurrentStep() const { return GetStep(false); }
  State CurrentMajor() const { return GetState(false).MajorState(); }
  MinorState CurrentMinor() const { return GetState(false).MinorState(); }
  const AppState& GetState(bool ignoreOverrides) const;
  StepDescription GetStep(bool ignoreOverrides) const;
  // "Major", "Minor", "Extra" (the first extra state's name, "None" when
  // there is none); anything else gives the current state's text form.
  MinorState GetStateAsString(const MinorState& layer) const;

  // ---- earlier states and steps ----
  bool HasPreviousMajorState(bool ignoreOverrides) const;
  int32_t GetOlderMajorStateIdx(bool ignoreOverrides) const;
  std::optional<AppState> GetPreviousMajorState(bool ignoreOverrides) const;
  std::optional<AppState> GetPreviousMajorState(int32_t stateDistance, bool ignoreOverrides) const;
  bool HasPreviousStep(bool ignoreOverrides) const;
  StepDescription GetPreviousStep(bool ignoreOverrides) const;
  StepDescription GetPreviousStep(int32_t step, bool ignoreOverrides) const;

  // ---- tests of the current and previous state ----
  bool IsInState(const AppState& state, bool ignoreOverrides) const;
  // Throws std::invalid_argument for a text that is no state (see AppState).
  bool IsInState(const std::string& stateString, bool ignoreOverrides) const;
  bool IsInMajorState(const AppState& state, bool ignoreOverrides) const;
  bool IsInMajorState(State major, bool ignoreOverrides) const;
  bool IsInStep(State major, const MinorState& minor, bool ignoreOverrides) const;
  bool IsInMinorState(const MinorState& minor, bool ignoreOverrides) const;
  bool WasInState(const AppState& state, bool ignoreOverrides) const;
  bool WasInStep(const StepDescription& state, bool ignoreOverrides) const;
  bool WasInStep(State major, const MinorState& minor, bool ignoreOverrides) const;
  bool WasInMajorState(const AppState& state, bool ignoreOverrides) const;
  bool WasInMajorState(State major, bool ignoreOverrides) const;
  bool WasInMinorState(const MinorState& minor, bool ignoreOverrides) const;

  // ---- changes ----
  void ChangeState(State majorState, const MinorState& minorState);
  void ChangeMinorState(const MinorState& minorState);
  void Back(bool canGoBackToMajorState, bool ignoreOverrides, bool canExitOverrideState);
  void SetOverridingState(State majorState, const MinorState& minorState);
  void RemoveOverridingState();
  bool HasOverridingState() const { return overridingState_.has_value(); }

  // ---- parentheses (chainable) ----
  AppStateManager& OpenParenthesis();
  AppStateManager& OpenParenthesis(const std::optional<std::string>& name, bool onlyIfNotAlreadyPresent);
  AppStateManager& CloseParenthesis();
  AppStateManager& CloseParenthesis(const std::optional<std::string>& name);
  AppStateManager& RemoveParenthesis();
  AppStateManager& RemoveParenthesis(const std::optional<std::string>& name);
  AppStateManager& ClearParenthesis();
  const std::vector<Parenthesis>& parenthesis() const { return parenthesis_; }

  // ---- extra states ----
  void AddExtraState(ExtraState extraState);
  void RemoveExtraState(ExtraState extraState);
  bool HasExtraStates() const { return !extraStates_.empty(); }
  int32_t GetExtraStatesNumber() const { return static_cast<int32_t>(extraStates_.size()); }
  const ExtraStateData* GetExtraState() const { return GetExtraState(0); }
  const ExtraStateData* GetExtraState(int32_t idx) const;
  const std::vector<std::shared_ptr<ExtraStateData>>& GetAllExtraStates() const { return extraStates_; }
  const ExtraStateData* GetExtraStateOfType(ExtraState extraState) const;

  // ---- history ----
  void ClearHistory();
  const std::vector<AppState>& statesCronicles() const { return statesCronicles_; }
  std::string StringDump(int32_t maxStates) const;

 private:
  bool OverrideCounts(bool ignoreOverrides) const { return overridingState_.has_value() && !ignoreOverrides; }
  void NotifyMajor(State oldState, State newState);
  void NotifyMinor(const MinorState& oldName, const MinorState& newName);
  void CloseTop();

  std::optional<std::vector<IStateListener*>> allListeners_;
  std::optional<std::vector<IExtraStateListener*>> allExtraStateListeners_;
  std::vector<AppState> statesCronicles_;
  std::optional<AppState> overridingState_;
  std::vector<std::shared_ptr<ExtraStateData>> extraStates_;
  std::vector<Parenthesis> parenthesis_;
};

}  // namespace StateManagement
