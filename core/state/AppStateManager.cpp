/*
 * Keeps a history of major states with their minor steps, an optional overriding state that hides
 * it, a stack of remembered positions (parentheses) and a list of extra states. Queries answer
 * from the override unless told to ignore it, otherwise from the last history entry. Changes made
 * to the history under an override are recorded without telling listeners, who hear of the
 * difference when the override is removed. Each change is stored before its listeners are called.
 * The history starts with one entry and ClearHistory keeps the last, so its back() can be read
 * without a check.
 */
#include "core/state/AppStateManager.h"

#include <algorithm>
#include <cstdlib>

#include "engine/TypeRegistry.h"

namespace StateManagement {

namespace {

int32_t Abs(int32_t v) { return static_cast<int32_t>(std::abs(static_cast<int64_t>(v))); }

// The first subscription creates the list. A listener already in it is not added twice, so it gets
// one call per change.
template <class L>
void Insert(std::optional<std::vector<L*>>& list, L* listener) {
  if (!list) list.emplace();
  if (std::find(list->begin(), list->end(), listener) == list->end()) list->insert(list->begin(), listener);
}

template <class L>
void Erase(std::optional<std::vector<L*>>& list, L* listener) {
  if (!list) return;
  auto it = std::find(list->begin(), list->end(), listener);
  if (it != list->end()) list->erase(it);
}

template <class L>
bool Contains(const std::optional<std::vector<L*>>& list, L* listener) {
  return list && std::find(list->begin(), list->end(), listener) != list->end();
}

// Listeners are stored newest first; calling from the back reaches them in
// subscription order. A snapshot lets a listener unsubscribe while called.
template <class L, class F>
void NotifyAll(const std::optional<std::vector<L*>>& list, F&& call) {
  if (!list) return;
  // A listener taken off during the round is still called in it, so it must stay alive until the
  // round ends; one added meanwhile waits for the next change.
  const std::vector<L*> snapshot = *list;
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) call(*it);
}

}  // namespace

AppStateManager::AppStateManager() { statesCronicles_.emplace_back(State::ApplicationLoading, std::nullopt); }

// ---- listeners ----

void AppStateManager::Subscribe(IStateListener* listener) { Insert(allListeners_, listener); }
void AppStateManager::Unsubscribe(IStateListener* listener) { Erase(allListeners_, listener); }
bool AppStateManager::IsSubscribed(IStateListener* listener) const { return Contains(allListeners_, listener); }
void AppStateManager::Subscribe(IExtraStateListener* listener) { Insert(allExtraStateListeners_, listener); }
void AppStateManager::Unsubscribe(IExtraStateListener* listener) { Erase(allExtraStateListeners_, listener); }
bool AppStateManager::IsSubscribed(IExtraStateListener* listener) const {
  return Contains(allExtraStateListeners_, listener);
}

void AppStateManager::NotifyMajor(State oldState, State newState) {
  NotifyAll(allListeners_, [&](IStateListener* l) { l->OnMajorStateChanged(oldState, newState); });
}

void AppStateManager::NotifyMinor(const MinorState& oldName, const MinorState& newName) {
  NotifyAll(allListeners_, [&](IStateListener* l) { l->OnMinorStateChanged(oldName, newName); });
}

// ---- current state ----

const AppState& AppStateManager::GetState(bool ignoreOverrides) const {
  // The result refers into the history or the override, and a later change can invalidate it; copy
  // what is needed before changing state.
  return OverrideCounts(ignoreOverrides) ? *overridingState_ : statesCronicles_.back();
}

StepDescription AppStateManager::GetStep(bool ignoreOverrides) const { return GetState(ignoreOverrides).StepDescription(); }

MinorState AppStateManager::GetStateAsString(const MinorState& layer) const {
  if (layer == "Major") return ToString(CurrentMajor());
  if (layer == "Minor") return CurrentMinor();
  // Names the extra state added earliest among those still present.
  if (layer == "Extra") return ToString(extraStates_.empty() ? ExtraState::None : extraStates_.front()->extraState);
  // An absent or unknown layer gives the text of the whole current state.
  return CurrentState().ToString();
}

// ---- earlier states and steps ----

bool AppStateManager::HasPreviousMajorState(bool ignoreOverrides) const {
  // Under an override the hidden history entry is the previous state, and there is always one.
  if (OverrideCounts(ignoreOverrides)) return true;
  return statesCronicles_.size() >= 2;
}

int32_t AppStateManager::GetOlderMajorStateIdx(bool ignoreOverrides) const {
  const auto count = static_cast<int32_t>(statesCronicles_.size());
  // The distance to the oldest entry, as zero or a negative number. With 3 entries it is -2, or -3
  // under an override, which takes one place of its own; GetPreviousMajorState accepts either
  // sign.
  return OverrideCounts(ignoreOverrides) ? 0 - count : 1 - count;
}

std::optional<AppState> AppStateManager::GetPreviousMajorState(bool ignoreOverrides) const {
  if (OverrideCounts(ignoreOverrides)) return statesCronicles_.back();
  if (statesCronicles_.size() < 2) return std::nullopt;
  return statesCronicles_[statesCronicles_.size() - 2];
}

std::optional<AppState> AppStateManager::GetPreviousMajorState(int32_t stateDistance, bool ignoreOverrides) const {
  int32_t d = Abs(stateDistance);
  if (OverrideCounts(ignoreOverrides)) {
    if (d == 0) return overridingState_;
    // One place is spent on leaving the override, so a distance of 1 means the last history entry.
    d -= 1;
  }
  if (d >= static_cast<int32_t>(statesCronicles_.size())) return std::nullopt;
  return statesCronicles_[statesCronicles_.size() - 1 - static_cast<size_t>(d)];
}

bool AppStateManager::HasPreviousStep(bool ignoreOverrides) const {
  if (GetState(ignoreOverrides).GetStepsCount() > 1) return true;
  // Once the override's own steps run out, the history entry beneath it serves as the previous
  // step.
  return OverrideCounts(ignoreOverrides) ? !statesCronicles_.empty() : statesCronicles_.size() >= 2;
}

StepDescription AppStateManager::GetPreviousStep(bool ignoreOverrides) const {
  const AppState& top = statesCronicles_.back();
  if (OverrideCounts(ignoreOverrides)) {
    if (overridingState_->GetStepsCount() > 1) return {overridingState_->MajorState(), overridingState_->GetBack()};
    // The override has a single step, so the step before it is the one it hides.
    return {top.MajorState(), top.MinorState()};
  }
  if (top.GetStepsCount() > 1) return {top.MajorState(), top.GetBack()};
  if (statesCronicles_.size() >= 2) {
    const AppState& before = statesCronicles_[statesCronicles_.size() - 2];
    // The step last taken in the entry before, not its first.
    return {before.MajorState(), before.MinorState()};
  }
  return {};
}

StepDescription AppStateManager::GetPreviousStep(int32_t step, bool ignoreOverrides) const {
  int32_t k = Abs(step);
  // The loop below looks only at the history, so distance 0 is answered here, where the override
  // is taken into account.
  if (k == 0) return GetStep(ignoreOverrides);
  if (OverrideCounts(ignoreOverrides)) {
    if (k < overridingState_->GetStepsCount()) return {overridingState_->MajorState(), overridingState_->GetPreviousStep(k)};
    k -= overridingState_->GetStepsCount();
  }
  // Walks the history from newest to oldest, spending each entry's steps from k. For A with steps
  // x, y and then B with step z, k = 1 uses up B and gives A's y; k = 2 gives x; k = 3 runs out
  // and gives an empty description.
  for (auto it = statesCronicles_.rbegin(); it != statesCronicles_.rend(); ++it) {
    if (it->GetStepsCount() > k) return {it->MajorState(), it->GetPreviousStep(k)};
    k -= it->GetStepsCount();
  }
  return {};
}

// ---- tests ----

bool AppStateManager::IsInState(const AppState& state, bool ignoreOverrides) const {
  // Compares the major and the current minor only; how many steps each state has taken does not
  // matter.
  return GetState(ignoreOverrides).Equals(state);
}

bool AppStateManager::IsInState(const std::string& stateString, bool ignoreOverrides) const {
  // The text is parsed on every call, so an empty text or an unknown major throws
  // std::invalid_argument instead of returning false.
  return IsInState(AppState(stateString), ignoreOverrides);
}

bool AppStateManager::IsInMajorState(const AppState& state, bool ignoreOverrides) const {
  return IsInMajorState(state.MajorState(), ignoreOverrides);
}

bool AppStateManager::IsInMajorState(State major, bool ignoreOverrides) const {
  return GetState(ignoreOverrides).MajorState() == major;
}

bool AppStateManager::IsInStep(State major, const MinorState& minor, bool ignoreOverrides) const {
  return GetState(ignoreOverrides).EqualsTo(major, minor);
}

bool AppStateManager::IsInMinorState(const MinorState& minor, bool ignoreOverrides) const {
  return GetState(ignoreOverrides).MinorState() == minor;
}

bool AppStateManager::WasInState(const AppState& state, bool ignoreOverrides) const {
  // With no earlier step GetPreviousStep gives an empty description; checking first keeps a
  // caller's state from matching it.
  return HasPreviousStep(ignoreOverrides) && state.EqualsTo(GetPreviousStep(ignoreOverrides));
}

bool AppStateManager::WasInStep(const StepDescription& state, bool ignoreOverrides) const {
  return HasPreviousStep(ignoreOverrides) && GetPreviousStep(ignoreOverrides).EqualsTo(state);
}

bool AppStateManager::WasInStep(State major, const MinorState& minor, bool ignoreOverrides) const {
  return WasInStep(StepDescription(major, minor), ignoreOverrides);
}

bool AppStateManager::WasInMajorState(const AppState& state, bool ignoreOverrides) const {
  return WasInMajorState(state.MajorState(), ignoreOverrides);
}

bool AppStateManager::WasInMajorState(State major, bool ignoreOverrides) const {
  // Looks at the previous entry, not the previous step: after two minor steps in one major,
  // WasInState compares with the first of them, while this looks past both.
  if (!HasPreviousMajorState(ignoreOverrides)) return false;
  const std::optional<AppState> previous = GetPreviousMajorState(ignoreOverrides);
  return previous && previous->MajorState() == major;
}

bool AppStateManager::WasInMinorState(const MinorState& minor, bool ignoreOverrides) const {
  return HasPreviousStep(ignoreOverrides) && GetPreviousStep(ignoreOverrides).minor == minor;
}

// ---- changes ----

void AppStateManager::ChangeState(State majorState, const MinorState& minorState) {
  AppState& top = statesCronicles_.back();
  // The same major adds a step to its entry instead of a new entry, so neighbouring entries always
  // differ in major.
  if (top.MajorState() == majorState) {
    // A copy, because MinorState() refers into the list that SetMinorState may reallocate.
    const MinorState old = top.MinorState();
    // SetMinorState has to come first in the condition: the step must be recorded even when an
    // override silences the notification. It returns false for an unchanged minor, which then
    // neither adds a step nor calls anyone.
    if (top.SetMinorState(minorState) && !overridingState_) NotifyMinor(old, minorState);
    return;
  }
  const State previous = top.MajorState();
  statesCronicles_.emplace_back(majorState, minorState);
  // A new major is announced by this call alone, with no separate call for the minor that came
  // with it.
  if (!overridingState_) NotifyMajor(previous, majorState);
}

void AppStateManager::ChangeMinorState(const MinorState& minorState) {
  AppState& top = statesCronicles_.back();
  const MinorState old = top.MinorState();
  if (top.SetMinorState(minorState) && !overridingState_) NotifyMinor(old, minorState);
}

void AppStateManager::Back(bool canGoBackToMajorState, bool ignoreOverrides, bool canExitOverrideState) {
  if (!overridingState_ || ignoreOverrides) {
    const AppState& top = statesCronicles_.back();
    if (top.GetStepsCount() > 1) {
      // Going back appends instead of removing: steps a, b become a, b, a, and the next Back
      // returns to b.
      ChangeMinorState(top.GetBack());
    } else if (canGoBackToMajorState && statesCronicles_.size() >= 2) {
      const AppState& before = statesCronicles_[statesCronicles_.size() - 2];
      // Copied before ChangeState, whose emplace_back may move the history and leave the reference
      // dangling. As with steps, entries A, B become A, B, A.
      const State major = before.MajorState();
      const MinorState minor = before.MinorState();
      ChangeState(major, minor);
    }
    return;
  }
  if (overridingState_->GetStepsCount() > 1) {
    const State major = overridingState_->MajorState();
    const MinorState back = overridingState_->GetBack();
    // The major is unchanged, so this adds a step to the override instead of replacing it.
    SetOverridingState(major, back);
  } else if (canExitOverrideState) {
    // Reached only on the override's first step; without canExitOverrideState the call does
    // nothing.
    RemoveOverridingState();
  }
}

void AppStateManager::SetOverridingState(State majorState, const MinorState& minorState) {
  // A repeated major extends the present override, which lets Back walk through its steps.
  if (overridingState_ && overridingState_->MajorState() == majorState) {
    const MinorState old = overridingState_->MinorState();
    if (overridingState_->SetMinorState(minorState)) NotifyMinor(old, minorState);
    return;
  }
  if (overridingState_) {
    const State old = overridingState_->MajorState();
    // Another major replaces the override along with its steps, so Back cannot return to the
    // earlier one. The history stays as it was.
    overridingState_.emplace(majorState, minorState);
    NotifyMajor(old, majorState);
    return;
  }
  // Copies, so the old values handed to listeners stay valid even if one of them changes the
  // history.
  const State topMajor = statesCronicles_.back().MajorState();
  const MinorState topMinor = statesCronicles_.back().MinorState();
  overridingState_.emplace(majorState, minorState);
  if (majorState == topMajor) {
    // Listeners are told only of what differs from the state being hidden; an override equal to it
    // is set without a call.
    if (topMinor != minorState) NotifyMinor(topMinor, minorState);
  } else {
    NotifyMajor(topMajor, majorState);
  }
}

void AppStateManager::RemoveOverridingState() {
  if (!overridingState_) return;
  const AppState removed = *overridingState_;
  // Cleared before the calls, so a listener that asks for the current state gets the history's.
  // The copy above keeps the old values for the comparison.
  overridingState_.reset();
  const AppState& top = statesCronicles_.back();
  // Compared with the history's present top, which may have moved under the override: several
  // unannounced changes reach listeners as one call, or none if the states match.
  if (removed.MajorState() != top.MajorState()) {
    NotifyMajor(removed.MajorState(), top.MajorState());
  } else if (removed.MinorState() != top.MinorState()) {
    NotifyMinor(removed.MinorState(), top.MinorState());
  }
}

// ---- parentheses ----

AppStateManager& AppStateManager::OpenParenthesis() {
  // Stores positions, not a copy of the state. They stay valid because the history only grows at
  // its end, and ClearHistory, which drops entries from the front, empties the parentheses too.
  parenthesis_.push_back(Parenthesis{std::nullopt, static_cast<int32_t>(statesCronicles_.size()) - 1,
                                     GetState(false).GetCurrentStepIdx()});
  return *this;
}

AppStateManager& AppStateManager::OpenParenthesis(const std::optional<std::string>& name,
                                                  bool onlyIfNotAlreadyPresent) {
  if (!name) return OpenParenthesis();
  // Only the innermost parenthesis is compared: with a and then b open, asking for a again still
  // adds one.
  if (onlyIfNotAlreadyPresent && !parenthesis_.empty() && parenthesis_.back().name == name) return *this;
  parenthesis_.push_back(
      Parenthesis{name, static_cast<int32_t>(statesCronicles_.size()) - 1, GetState(false).GetCurrentStepIdx()});
  return *this;
}

void AppStateManager::CloseTop() {
  // Copied because pop_back destroys the element.
  const Parenthesis p = parenthesis_.back();
  parenthesis_.pop_back();
  if (p.stateIdx < 0 || p.stateIdx >= static_cast<int32_t>(statesCronicles_.size())) return;
  const AppState& entry = statesCronicles_[static_cast<size_t>(p.stateIdx)];
  const State major = entry.MajorState();
  // Gives an absent minor if the entry has no step at that index.
  const MinorState minor = entry.GetStepFromBeginning(p.stepIdx);
  // Returns by moving forward: opened at A and closed at B, the history becomes A, B, A, and
  // listeners hear of it as of any change.
  ChangeState(major, minor);
}

AppStateManager& AppStateManager::CloseParenthesis() {
  if (!parenthesis_.empty()) CloseTop();
  return *this;
}

AppStateManager& AppStateManager::CloseParenthesis(const std::optional<std::string>& name) {
  // An empty name counts as no name and closes the innermost parenthesis.
  if (!name || name->empty()) return CloseParenthesis();
  while (!parenthesis_.empty()) {
    if (parenthesis_.back().name == name) {
      CloseTop();
      break;
    }
    // Inner parentheses with other names are dropped without changing state. If no name matches,
    // all of them go and the state stays where it is.
    parenthesis_.pop_back();
  }
  return *this;
}

AppStateManager& AppStateManager::RemoveParenthesis() {
  // Forgets the position without returning to it, unlike CloseParenthesis.
  if (!parenthesis_.empty()) parenthesis_.pop_back();
  return *this;
}

AppStateManager& AppStateManager::RemoveParenthesis(const std::optional<std::string>& name) {
  if (!name || name->empty()) return RemoveParenthesis();
  while (!parenthesis_.empty()) {
    // Compared before the pop, since back() is another element, or none, afterwards.
    const bool match = parenthesis_.back().name == name;
    parenthesis_.pop_back();
    if (match) break;
  }
  return *this;
}

AppStateManager& AppStateManager::ClearParenthesis() {
  parenthesis_.clear();
  return *this;
}

// ---- extra states ----

void AppStateManager::AddExtraState(ExtraState extraState) {
  // Each call adds a record, even for a state already present. The local pointer keeps it alive
  // through the notifications, even if a listener removes that state.
  auto record = std::make_shared<ExtraStateData>();
  record->extraState = extraState;
  extraStates_.push_back(record);
  NotifyAll(allExtraStateListeners_, [&](IExtraStateListener* l) { l->OnExtraStateAdded(*record); });
}

void AppStateManager::RemoveExtraState(ExtraState extraState) {
  bool removed = false;
  // Runs from the back so that erasing does not shift the indices still to be visited.
  for (size_t i = extraStates_.size(); i-- > 0;) {
    if (extraStates_[i]->extraState == extraState) {
      extraStates_.erase(extraStates_.begin() + static_cast<std::ptrdiff_t>(i));
      removed = true;
    }
  }
  // One call per listener, however many records were erased, and none if there were none.
  if (removed) NotifyAll(allExtraStateListeners_, [&](IExtraStateListener* l) { l->OnExtraStateRemoved(extraState); });
}

const ExtraStateData* AppStateManager::GetExtraState(int32_t idx) const {
  if (idx < 0 || idx >= static_cast<int32_t>(extraStates_.size())) return nullptr;
  // The list keeps ownership; once the record is removed the pointer must not be used.
  return extraStates_[static_cast<size_t>(idx)].get();
}

const ExtraStateData* AppStateManager::GetExtraStateOfType(ExtraState extraState) const {
  // With several records of one kind, the one added earliest is returned.
  for (const auto& record : extraStates_) {
    if (record->extraState == extraState) return record.get();
  }
  return nullptr;
}

// ---- history ----

void AppStateManager::ClearHistory() {
  // Stored indices would point at the wrong entries once the front of the history is erased.
  parenthesis_.clear();
  // The last entry is kept with all its minor steps, so Back still works within the current major.
  if (statesCronicles_.size() > 1) statesCronicles_.erase(statesCronicles_.begin(), statesCronicles_.end() - 1);
}

std::string AppStateManager::StringDump(int32_t maxStates) const {
  const size_t count = statesCronicles_.size();
  // Anything below 1 means the whole history.
  const size_t take = maxStates < 1 ? count : std::min(count, static_cast<size_t>(maxStates));
  std::string text;
  // Prints the latest entries, oldest of them first: with 5 entries and a limit of 2, indices 3
  // and 4.
  for (size_t i = count - take; i < count; ++i) {
    if (i > count - take) text += "; --> ";
    text += statesCronicles_[i].StringDump();
  }
  if (overridingState_) text += overridingState_->StringDump();
  return text;
}

}  // namespace StateManagement

ENGINE_REGISTER_TYPE(StateManagement::AppStateManager, engine::Component);
