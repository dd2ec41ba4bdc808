/*
 * Fills and starts the points display in a single Setup call: the claim hint follows the season's
 * count of claimable prizes, the amount is written, then the sound and the particles start.
 */
#include "seasonpass/UISeasonPointsFeedback.h"

#include <string>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "presentation/audio/GameAudioManager.h"
#include "seasonpass/SeasonManager.h"
#include "ui/shell/LocalizedText.h"

ENGINE_REGISTER_TYPE(UISeasonPointsFeedback, engine::MonoBehaviour);

void UISeasonPointsFeedback::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("tfAmount", tfAmount);
  v.Field("particles", particles);
  v.Field("claimRewardRoot", claimRewardRoot);
  v.Field("tfClaim", tfClaim);
}

void UISeasonPointsFeedback::Setup(int32_t amount) {
  const RYSeasonPass::SeasonManager* season = RYSeasonPass::SeasonManager::Get();
  // Set in both directions, so a view used again drops an old hint. No season counts as nothing to
  // claim.
  if (claimRewardRoot) claimRewardRoot->SetActive(season != nullptr && season->HowManyClaimablesPrizes() > 0);
  if (tfClaim) tfClaim->SetText(UIDynamic::LocalizedText("battle_pass_claim_reward"));
  // The plus sign is fixed text: 5 reads "+5" and 0 reads "+0".
  if (tfAmount) tfAmount->SetText("+" + std::to_string(amount));
  PlayShowSound();
  if (particles) particles->Play();
}

void UISeasonPointsFeedback::PlayShowSound() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("reward_trophy_increase", 1.0f, false);
}
