#include "services/ReroraConsents.h"

#include "config/ConfigurationManager.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

namespace {

const ConfigRow& Row(const Services::Consents::ReroraConsentsParametersBase& group) {
  static const ConfigRow empty;
  return group.Dictionary() ? *group.Dictionary() : empty;
}

// The configuration's readers know A/B cells; without a configuration the defaults hold.
template <class T>
T Read(const Services::Consents::ReroraConsentsParametersBase& group, const char* key, T def) {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  return config != nullptr ? config->ParseABTest(key, Row(group), def) : def;
}
float ReadFloat(const Services::Consents::ReroraConsentsParametersBase& group, const char* key, float def) {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  return config != nullptr ? config->ExtractFloatFromDictionary(key, Row(group), def) : def;
}

}  // namespace

ReroraConsents::Hooks& ReroraConsents::hooks() {
  static Hooks h;
  return h;
}

ReroraConsents* ReroraConsents::Get() {
  if (auto* current = dynamic_cast<ReroraConsents*>(Vel_Consents::Consents::Instance())) return current;
  return engine::Engine::Current() != nullptr ? engine::FindObjectOfType<ReroraConsents>() : nullptr;
}

void ReroraConsents::Fields(engine::FieldVisitor& visitor) {
  Vel_Consents::Consents::Fields(visitor);
  visitor.Field("endpointUrl_Development", endpointUrl_Development);
  visitor.Field("endpointUrl_Production", endpointUrl_Production);
}

Vel_Consents::GeneralConsentsParameters ReroraConsents::General() const {
  Vel_Consents::GeneralConsentsParameters p;
  p.DevelopmentUrl = Read<std::string>(generalParameters, "developmentUrl", endpointUrl_Development);
  p.ProductionUrl = Read<std::string>(generalParameters, "productionUrl", endpointUrl_Production);
  p.FetchRequestTimeoutSeconds = ReadFloat(generalParameters, "fetchRequestTimeoutSeconds", 5.0f);
  p.IsGameWithRewardedVideos = Read(generalParameters, "isGameWithRewardedVideos", true);
  p.IsGameWithInterstitials = Read(generalParameters, "isGameWithInterstitials", true);
  p.GameHasJustInterstitials = p.IsGameWithInterstitials && !p.IsGameWithRewardedVideos;
  p.AccountDeletionReadMore = Read<std::string>(generalParameters, "accountDeletionReadMore", "");
  p.FetchCallbackTimeoutSecondsWhenDeleting = ReadFloat(generalParameters, "fetchCallbackTimeoutSecondsWhenDeleting", 0.5f);
  p.DefaultDeadlineForDeletion = Read<int32_t>(generalParameters, "defaultDeadlineForDeletion", 7);
  p.IntervalSecondsBetweenDeletionAndFetch = ReadFloat(generalParameters, "intervalSecondsBetweenDeletionAndFetch", 0.2f);
  return p;
}

Vel_Consents::PrivacyPolicyParameters ReroraConsents::PrivacyPolicy() const {
  Vel_Consents::PrivacyPolicyParameters p;
  p.IsEnabled_GdprCountries = Read(privacyPolicyParameters, "isEnabledAndroid_GdprCountries", false);
  p.IsEnabled_NonGdprCountries = Read(privacyPolicyParameters, "isEnabledAndroid_NonGdprCountries", false);
  p.RepetitionsMaxTimes = Read<int32_t>(privacyPolicyParameters, "repetitionsMaxTimes", 5);
  p.RepetitionsSessionsInterval = Read<int32_t>(privacyPolicyParameters, "repetitionsSessionsInterval", 2);
  return p;
}

Vel_Consents::TargetedAdsParameters ReroraConsents::TargetedAds() const {
  Vel_Consents::TargetedAdsParameters p;
  p.DenialTakesToVideo = Read(targetedAdsParameters, "denialTakesToVideo", true);
  p.RepetitionsRequestsInterval = Read<int32_t>(targetedAdsParameters, "repetitionsRequestsInterval", 1);
  return p;
}

void ReroraConsents::Awake() {
  Vel_Consents::Consents::Awake();
  using namespace Vel_Consents::GameInteractions;
  UserInterface ui;
  ui.ShowTargetedAdsPopup = [](bool revoking) {
    if (hooks().showTargetedAdsPopup) hooks().showTargetedAdsPopup(revoking);
  };
  ui.DismissTargetedAdsPopup = [] {
    if (hooks().dismissTargetedAdsPopup) hooks().dismissTargetedAdsPopup();
  };
  ui.ShowAdCannotBeTriggeredPopup = [] {
    if (hooks().showAdCannotBeTriggeredPopup) hooks().showAdCannotBeTriggeredPopup();
  };
  Interactions interactions;
  interactions.OnConsentsFetched = [] {
    if (hooks().consentsFetched) hooks().consentsFetched();
  };
  interactions.UpdateTargetedAdsConsentChoice = [](bool given) {
    if (hooks().targetedAdsChoiceUpdated) hooks().targetedAdsChoiceUpdated(given);
  };
  interactions.OnDeletionStatusFetched = [] {
    if (hooks().deletionStatusFetched) hooks().deletionStatusFetched();
  };
  SetGameInteractions({}, std::move(ui), std::move(interactions));
  engine::Ref<ReroraConsents> self(this);
  const auto alive = [self]() -> const ReroraConsents* { return self.get(); };
  Vel_Consents::ParameterGetters getters;
  getters.general = [alive] { return alive() ? alive()->General() : Vel_Consents::GeneralConsentsParameters{}; };
  getters.privacyPolicy = [alive] { return alive() ? alive()->PrivacyPolicy() : Vel_Consents::PrivacyPolicyParameters{}; };
  getters.targetedAds = [alive] { return alive() ? alive()->TargetedAds() : Vel_Consents::TargetedAdsParameters{}; };
  SetParametersGetterImplementations(std::move(getters));
}

void ReroraConsents::Start() {
  SetEnvironmentGetter([] { return hooks().developmentEnvironment && hooks().developmentEnvironment(); });
}

ENGINE_REGISTER_TYPE(ReroraConsents, engine::Behaviour);
