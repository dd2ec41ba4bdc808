/*
 * Gathers the active child phases into an index-keyed map and walks them in order.
 * StartSoftTutorial builds the map and enters the chosen phase; until then there is no current
 * phase, and a step call only raises ChangeDetected. The GoTo calls move the current phase's own
 * step counter, then Proceed reads it back and either hands out that step or leaves the phase for
 * the next one.
 */
#include "match_ui/tutorial/SoftTutorialManager.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "ui/shell/UIFader.h"

bool SoftTutorialManager::InProgress() {
  const SoftTutorialManager* manager = Get();
  return manager != nullptr && manager->IsInProgress();
}

void SoftTutorialManager::OnSessionState() {
  if (inProgress_) SetAsComplete();
}

void SoftTutorialManager::StartSoftTutorial(int32_t phase) {
  if (isPlayerInClub && isPlayerInClub()) return;
  inProgress_ = false;
  // A fresh map drops the phases of an earlier start. Inactive children take no index, so the keys
  // run from 0 without gaps.
  allTutorialPhases_.emplace();
  int32_t index = 0;
  for (SoftTutorialPhase* p : GetComponentsInChildren<SoftTutorialPhase>())
    if (p->isActiveAndEnabled()) (*allTutorialPhases_)[index++] = p;
  for (auto& [i, ref] : *allTutorialPhases_)
    if (i < phase && ref) ref->SetStep(ref->GetSteps());
  // With two phases only 0 and 1 pass; -1 or 2 leaves the manager idle, yet the event below still
  // fires, with false.
  inProgress_ = SOFTTUTORIAL && phase >= 0 && phase <= GetPhasesCount() - 1;
  SessionStateArrived(inProgress_);
  if (!inProgress_) return;
  activePhaseIdx_ = phase;
  inReplay_ = false;
  if (SoftTutorialPhase* current = CurrentPhase()) current->OnEnter(true);
}

void SoftTutorialManager::GoToStep(int32_t newStep) {
  if (SoftTutorialPhase* p = CurrentPhase()) p->SetStep(newStep);
  Proceed();
}

void SoftTutorialManager::GoToNextStep() {
  if (SoftTutorialPhase* p = CurrentPhase()) p->IncreaseStep();
  Proceed();
}

void SoftTutorialManager::GoToPreviousStep() {
  if (SoftTutorialPhase* p = CurrentPhase()) p->DecreaseStep();
  Proceed();
}

// The counter decides: in a phase of two steps, 1 is handed out and 2 means leaving. The phase
// entered next gets no step here; that takes another GoTo call.
void SoftTutorialManager::Proceed() {
  ChangeDetected();
  SoftTutorialPhase* phase = CurrentPhase();
  if (phase == nullptr) return;
  if (!phase->IsComplete()) {
    NewStepStarted(phase->CurrentStep());
    phase->OnStep(phase->CurrentStep());
    return;
  }
  phase->OnExit();
  if (!IncreasePhase() || inReplay_) {
    inProgress_ = false;
    return;
  }
  if (SoftTutorialPhase* next = CurrentPhase()) {
    next->OnEnter(false);
    NewPhaseStarted(next);
  }
}

void SoftTutorialManager::SetAsComplete() {
  if (allTutorialPhases_) {
    for (auto& [i, ref] : *allTutorialPhases_) {
      if (!ref) continue;
      ref->SetStep(ref->GetSteps());
      ref->HideUI();
    }
  }
  // The loop above has pushed each phase to its end, so this test passes for them; without a map
  // IsComplete is false and no event is raised. inReplay_ has to be read before its reset below.
  if (IsComplete() && !inReplay_) TutorialCompleted();
  inProgress_ = false;
  inReplay_ = false;
  activePhaseIdx_ = GetPhasesCount();
}

bool SoftTutorialManager::IsComplete() const {
  if (!allTutorialPhases_) return false;
  for (const auto& [i, ref] : *allTutorialPhases_)
    if (!ref || !ref->IsComplete()) return false;
  return true;
}

SoftTutorialPhase* SoftTutorialManager::CurrentPhase() const {
  if (!allTutorialPhases_) return nullptr;
  auto it = allTutorialPhases_->find(activePhaseIdx_);
  return it == allTutorialPhases_->end() ? nullptr : it->second.get();
}

std::vector<SoftTutorialPhase*> SoftTutorialManager::GetPhases() const {
  std::vector<SoftTutorialPhase*> phases;
  if (allTutorialPhases_)
    for (const auto& [i, ref] : *allTutorialPhases_) phases.push_back(ref.get());
  return phases;
}

int32_t SoftTutorialManager::GetPhasesCount() const {
  return allTutorialPhases_ ? static_cast<int32_t>(allTutorialPhases_->size()) : 0;
}

bool SoftTutorialManager::IncreasePhase() {
  ++activePhaseIdx_;
  return activePhaseIdx_ < GetPhasesCount();
}

engine::Routine SoftTutorialManager::ReturnToMainPageCO() {
  UIFader::FadeToBlack(0.25f, 0.0f);
  co_await engine::WaitForSeconds{0.35f};
  HideAllUI();
  UIFader::FadeToTransparent(0.25f, 0.0f);
}

ENGINE_REGISTER_TYPE(SoftTutorialManager, engine::Component);
