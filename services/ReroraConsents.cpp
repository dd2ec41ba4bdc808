#include "services/ReroraConsents.h"

#include <string>

#include "config/ConfigurationManager.h"
#include "config/SheetRows.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "services/PluginsUtils.h"
#include "services/ServicesEnvironments.h"
#include "engine/Ref.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

namespace {

const ConfigRow& Row(const Services::Consents::ReroraConsentsParametersBase& group) {
  static const ConfigRow empty;
  return group.Dictionary() ? *group.Dictionary() : empty;
}

// The values are read at each use, long after the parse, where a format error
// would break off whatever asked (the session state among them): a cell the
// readers cannot take counts as missing, said once a run for each key.
template <class Reader, class T>
T OrDefault(const char* key, T def, const Reader& read) {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  if (config == nullptr) return def;
  try {
    return read(*config);
  } catch (const ConfigurationFormatError& e) {
    config_sheets::WarnUnreadableOnce("consent", key, e.what());
    return def;
  }
}

// The configuration's readers know A/B cells; without a configuration the defaults hold.
template <class T>
T Read(const Services::Consents::ReroraConsentsParametersBase& group, const char* key, T def) {
  return OrDefault(key, def, [&](const ConfigurationManager& config) { return config.ParseABTest(key, Row(group), def); });
}
float ReadFloat(const Services::Consents::ReroraConsentsParametersBase& group, const char* key, float def) {
  return OrDefault(key, def, [&](const ConfigurationManager& config) {
    return config.ExtractFloatFromDictionary(key, Row(group), def);
  });
}

// The end points go out with the player's token: only https ones are used,
// any other gives way to the scene's, logged.
std::string SecureUrl(const std::string& configured, const std::string& fallback, const char* key) {
  if (configured.empty()) return fallback;
  if (configured == fallback || configured.rfind("https://", 0) == 0) return configured;
  engine::Debug::LogWarning(std::string("[Consents] \"") + key +
                            "\" is not an https address; the packaged end point is used");
  return fallback;
}

// Forwards to the hook of the moment: the root may bind it after the flow was set up.
template <class... Args>
std::function<void(Args...)> Forward(std::function<void(Args...)> Vel_Consents::GameInteractions::Analytics::*hook) {
  return [hook](Args... args) {
    const auto& bound = ReroraConsents::hooks().analytics.*hook;
    if (bound) bound(args...);
  };
}

}  // namespace

namespace Services::Consents::GameInteractions {

using Game = ::ReroraConsents;

ReroraConsentsUserInterface::ReroraConsentsUserInterface() {
  ShowTargetedAdsPopup = [](bool revoking) {
    if (Game::hooks().showTargetedAdsPopup) Game::hooks().showTargetedAdsPopup(revoking);
  };
  DismissTargetedAdsPopup = [] {
    if (Game::hooks().dismissTargetedAdsPopup) Game::hooks().dismissTargetedAdsPopup();
  };
  ShowAdCannotBeTriggeredPopup = [] {
    if (Game::hooks().showAdCannotBeTriggeredPopup) Game::hooks().showAdCannotBeTriggeredPopup();
  };
  VideoRequestDropped = [] {
    if (Game::hooks().videoRequestDropped) Game::hooks().videoRequestDropped();
  };
  // The flow's own privacy popup has no page: the first lesson shows the game's.
  ShowPrivacyPolicyPopup = [](Vel_Consents::GameInteractions::PrivacyPolicyPopupType) {};
  DismissPrivacyPolicyPopup = [] {
    if (Game::hooks().dismissPrivacyPolicyPopup) Game::hooks().dismissPrivacyPolicyPopup();
  };
  ShowPreIdfaPopup = [] {
    if (Game::hooks().showPreIdfaPopup) Game::hooks().showPreIdfaPopup();
  };
  DismissPreIdfaPopup = [] {
    if (Game::hooks().dismissPreIdfaPopup) Game::hooks().dismissPreIdfaPopup();
  };
}

ReroraConsentsAnalytics::ReroraConsentsAnalytics() {
  using A = Vel_Consents::GameInteractions::Analytics;
  TrackUserSawPrivacyPolicyPopup = Forward(&A::TrackUserSawPrivacyPolicyPopup);
  TrackPrivacyPolicyAdPermission = Forward(&A::TrackPrivacyPolicyAdPermission);
  TrackOptionsTargetedAdsAllowed = Forward(&A::TrackOptionsTargetedAdsAllowed);
  TrackUserSawTargetedAdsPopup = Forward(&A::TrackUserSawTargetedAdsPopup);
  TrackAdConsentPopupChoice = Forward(&A::TrackAdConsentPopupChoice);
  TrackUserSawPreIdfaPopup = Forward(&A::TrackUserSawPreIdfaPopup);
  TrackUserInteractionWithPreIdfaPopup = Forward(&A::TrackUserInteractionWithPreIdfaPopup);
  TrackUserSawNativeIdfaPopup = Forward(&A::TrackUserSawNativeIdfaPopup);
  TrackUserInteractionWithNativeIdfaPopup = Forward(&A::TrackUserInteractionWithNativeIdfaPopup);
}

ReroraConsentsInteractions::ReroraConsentsInteractions() {
  OnConsentsFetched = [] {
    if (Game::hooks().consentsFetched) Game::hooks().consentsFetched();
  };
  UpdateTargetedAdsConsentChoice = [](bool given) {
    if (Game::hooks().targetedAdsChoiceUpdated) Game::hooks().targetedAdsChoiceUpdated(given);
  };
  OnDeletionStatusFetched = [] {
    if (Game::hooks().deletionStatusFetched) Game::hooks().deletionStatusFetched();
  };
}

}  // namespace Services::Consents::GameInteractions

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
  p.DevelopmentUrl = SecureUrl(Read<std::string>(generalParameters, "developmentUrl", endpointUrl_Development),
                               endpointUrl_Development, "developmentUrl");
  p.ProductionUrl = SecureUrl(Read<std::string>(generalParameters, "productionUrl", endpointUrl_Production),
                              endpointUrl_Production, "productionUrl");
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
  // The game has no page for the flow's privacy popup (the first lesson shows
  // its own): enabled, the flow would count a view, hold video requests and
  // later record "accepted, ads refused" for a popup nobody saw.
  if (p.IsEnabled_GdprCountries || p.IsEnabled_NonGdprCountries) {
    if (!privacyPopupDisabledLogged_) {
      privacyPopupDisabledLogged_ = true;
      engine::Debug::LogWarning("[Consents] the configuration enables the privacy-policy popup, which the game does "
                                "not show: it stays off");
    }
    p.IsEnabled_GdprCountries = p.IsEnabled_NonGdprCountries = false;
  }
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
  using namespace Services::Consents::GameInteractions;
  SetGameInteractions(ReroraConsentsAnalytics(), ReroraConsentsUserInterface(), ReroraConsentsInteractions());
  // The game server would drop a player who answers the system dialog slowly.
  SetActionToTriggerBeforeIdfaPopup([] {
    if (hooks().beforeTrackingDialog) hooks().beforeTrackingDialog();
  });
  SetActionToTriggerAfterIdfaPopup([] {
    if (hooks().afterTrackingDialog) hooks().afterTrackingDialog();
  });
  if (hooks().trackingDialog) {
    if (auto* dialog = hooks().trackingDialog(*gameObject())) SetIdfaPopupImplementation(dialog);
  }
  engine::Ref<ReroraConsents> self(this);
  const auto alive = [self]() -> const ReroraConsents* { return self.get(); };
  Vel_Consents::ParameterGetters getters;
  getters.general = [alive] { return alive() ? alive()->General() : Vel_Consents::GeneralConsentsParameters{}; };
  getters.privacyPolicy = [alive] { return alive() ? alive()->PrivacyPolicy() : Vel_Consents::PrivacyPolicyParameters{}; };
  getters.targetedAds = [alive] { return alive() ? alive()->TargetedAds() : Vel_Consents::TargetedAdsParameters{}; };
  getters.idfa = [alive] { return alive() ? alive()->Idfa() : Vel_Consents::IdfaParameters{}; };
  SetParametersGetterImplementations(std::move(getters));
}

bool ReroraConsents::AdvertisingTrackingAllowed() {
  const ReroraConsents* consents = Get();
  if (consents == nullptr) return false;
  const Vel_Consents::ConsentStatus& status = consents->Status();
  if (status.IsFallback || (!status.TargetedAdsConsentIsNotRelevantToUser && !status.TargetedAdsConsentIsGiven)) {
    return false;
  }
  // The system's tracking dialog exists on Apple's system from 14.0 on.
  if (!PluginsUtils::IsIosVersionOrNewer("14.0")) return true;
  return Vel_Consents::Context::Get().IdfaStatus() == Vel_Consents::IdfaPopup::IdfaAuthorizationStatus::Authorized;
}

void ReroraConsents::OpenLinkToPrivacyPolicy() {
  // The pages' manager is made on first use: a new player's first link comes before any.
  PluginsUtils::ShowPrivacyPolicy();
  if (hooks().privacyPolicyLinkOpened) hooks().privacyPolicyLinkOpened();
}

void ReroraConsents::Start() {
  // The scene's environment switch, when it has one; without it the service is live.
  engine::Ref<ServicesEnvironments> environments(ServicesEnvironments::Instance());
  if (!environments) {
    SetEnvironmentGetter(nullptr);
    return;
  }
  SetEnvironmentGetter([environments] {
    ServicesEnvironments* current = environments.get();
    return current != nullptr && current->GetEnvironment(Service::GDPR) == ServiceEnvironment::Development;
  });
}

ENGINE_REGISTER_TYPE(ReroraConsents, engine::Behaviour);
