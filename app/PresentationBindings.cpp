#include "app/PresentationBindings.h"

#include <array>
#include <vector>

#include "controller/GameManager.h"
#include "customization/character/CharacterCustomizationHandler.h"
#include "engine/GameObject.h"
#include "match/control/GameplayManager.h"
#include "minigames/TargetBase.h"
#include "minigames/TargetsManager.h"
#include "presentation/CameraManager.h"
#include "presentation/audio/GameAudioManager.h"
#include "presentation/camera/ShakeDispatcher.h"
#include "presentation/effects/ParticleCameraRatioFitter.h"
#include "presentation/effects/RevealEffectsElement.h"
#include "presentation/effects/UIParticlesOrderInLayerController.h"
#include "presentation/stage/EventCustomVisualHandler.h"
#include "presentation/stage/StageGraphicManager.h"
#include "presentation/stage/WeatherManager.h"
#include "rewards/RandomCardEquipTokenAnim.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIFader.h"
#include "ui/widgets/UIRatioAdapter.h"

namespace freekick::app {

namespace {

// The camera, the crowd and the weather follow the match being played.
void BindMatchFollowers() {
  ShakeDispatcher::hooks().matchCamera = []() -> Rerora::Cameras::CameraManager* {
    Rerora::GameplayManager* gameplay = Rerora::GameplayManager::Get();
    return gameplay != nullptr ? gameplay->GetStateData().cameraManager.get() : nullptr;
  };

  GameAudioManager::Hooks& audio = GameAudioManager::hooks();
  audio.quietGameplay = [] {
    const GameManager* game = GameManager::Instance();
    if (game == nullptr) return false;
    const auto type = game->CurrentGameplay();
    return type == GameManager::GameplayTypes::Practice || type == GameManager::GameplayTypes::Tutorial;
  };
  audio.penaltyKicksMatch = [] {
    Rerora::GameplayManager* gameplay = Rerora::GameplayManager::Get();
    return gameplay != nullptr && gameplay->GetStateData().gameType == Rerora::GameType::PenaltyKicks;
  };
  // The crowd looks at the first eight.
  audio.activeTargetPositions = [] {
    std::vector<engine::Vector3> positions;
    std::array<Rerora::Targets::TargetBase*, 8> targets{};
    const Rerora::Targets::TargetsManager* manager = Rerora::Targets::TargetsManager::Get();
    const int32_t count = manager != nullptr ? manager->GetActiveTargets(targets) : 0;
    for (int32_t i = 0; i < count; ++i) {
      if (const auto* target = targets[static_cast<size_t>(i)]) positions.push_back(target->transform()->position());
    }
    return positions;
  };

  WeatherManager::hooks().weatherAffectedMaterials =
      [](engine::GameObject& character) -> std::vector<WeatherAffectedMaterialData>* {
    auto* handler = character.GetComponent<CharacterCustomizationHandler>();
    return handler != nullptr ? &handler->currentlyEquippedWeatherAffectdMaterials : nullptr;
  };
}

void BindInterfaceEffects() {
  ParticleCameraRatioFitter::hooks().margins =
      [](const engine::Component& adapter) -> std::optional<ParticleCameraRatioFitter::Margins> {
    const auto* ratio = dynamic_cast<const UIRatioAdapter*>(&adapter);
    if (ratio == nullptr) return std::nullopt;
    return ParticleCameraRatioFitter::Margins{ratio->TopMargin(), ratio->BottomMargin()};
  };
  UIParticlesOrderInLayerController::hooks().maxOrderInLayerAllowed = [] {
    return UIRoot::MaxParticlesOrderInLayerAllowed();
  };
  RevealEffectsElement::hooks().stopRandomCardAnimation = [](engine::GameObject& effect) {
    if (auto* anim = effect.GetComponent<RandomCardEquipTokenAnim>()) anim->StopAnimating();
  };
}

// The stages fade the interface's screen and follow the game controller's modes.
void BindStageModesAndFader() {
  StageGraphicManager::Hooks& stages = StageGraphicManager::hooks();
  stages.isInCareerMode = [] { return GameManager::isInCareerMode; };
  stages.fadeToTransparent = [](float duration, float delay) { UIFader::FadeToTransparent(duration, delay); };
  stages.fadeInFromWhereItStands = [](float duration, float delay) {
    if (UIFader* fader = UIFader::Instance()) {
      fader->fadingToBlack = false;
      fader->fadingToTransparent = true;
      fader->StartFadeIn(duration, -1.0f, delay);
    }
  };
  stages.faderActive = [] { return UIFader::IsActive(); };
  EventCustomVisualHandler::hooks().isInSpecialEventMode = [] { return GameManager::isInSpecialEventMode; };
}

}  // namespace

void BindPresentationServices(UnwiredList& /*waiting*/) {
  BindMatchFollowers();
  BindInterfaceEffects();
  BindStageModesAndFader();
}

}  // namespace freekick::app
