#pragma once
// The game's consent component: the consent flow with the game's parameters
// (from the downloaded configuration), popups and reactions plugged in.

#include <functional>
#include <optional>
#include <string>

#include "core/Hook.h"
#include "config/ConfigurationArchive.h"
#include "services/consents/Consents.h"

namespace Services::Consents {

class ReroraConsentsParametersBase {
 public:
  // An absent section becomes an empty one.
  void SetDictionary(std::optional<ConfigRow> dict) { dictionary_ = dict ? std::move(*dict) : ConfigRow(); }
  const std::optional<ConfigRow>& Dictionary() const { return dictionary_; }

 private:
  std::optional<ConfigRow> dictionary_;
};

namespace GameInteractions {
// The game's side of the consent flow's three contracts, each forwarding to
// the hooks of the moment (the root may bind them after the flow was set up).
struct ReroraConsentsAnalytics : Vel_Consents::GameInteractions::Analytics {
  ReroraConsentsAnalytics();
};
struct ReroraConsentsUserInterface : Vel_Consents::GameInteractions::UserInterface {
  ReroraConsentsUserInterface();
};
struct ReroraConsentsInteractions : Vel_Consents::GameInteractions::Interactions {
  ReroraConsentsInteractions();
};
}  // namespace GameInteractions

}  // namespace Services::Consents

class ReroraConsents : public Vel_Consents::Consents {
 public:
  static ReroraConsents* Get();
  static ReroraConsents* Instance() { return Get(); }

  void Awake() override;
  void Start() override;
  void Fields(engine::FieldVisitor& visitor) override;

  Vel_Consents::GeneralConsentsParameters General() const;
  Vel_Consents::PrivacyPolicyParameters PrivacyPolicy() const;
  Vel_Consents::TargetedAdsParameters TargetedAds() const;
  // Fixed: the game switches the tracking-permission popups off.
  Vel_Consents::IdfaParameters Idfa() const { return {}; }

  const std::string& DefaultUrl_Development() const { return endpointUrl_Development; }
  const std::string& DefaultUrl_Production() const { return endpointUrl_Production; }
  void OpenLinkToPrivacyPolicy();
  // The player's answers allow reporting the device's advertising id: a
  // fetched status (not the fallback) with targeted adverts given or not
  // concerning the player, and the system's tracking permission, where there
  // is one, granted.
  static bool AdvertisingTrackingAllowed();

  // The game's reactions; the composition root binds them. Unbound, nothing happens.
  struct Hooks {
    FK_HOOKS_OF("ReroraConsents::Hooks", Quillon::Core::Area::kConsents);
    FK_HOOK(consentsFetched, void());
    FK_HOOK(targetedAdsChoiceUpdated, void(bool));
    FK_HOOK(deletionStatusFetched, void());
    FK_HOOK(showTargetedAdsPopup, void(bool));
    FK_HOOK(dismissTargetedAdsPopup, void());
    FK_HOOK(showAdCannotBeTriggeredPopup, void());
    // The rewarded video asked for will not start: whoever waits on it stops waiting.
    FK_HOOK(videoRequestDropped, void());
    FK_HOOK(dismissPrivacyPolicyPopup, void());
    FK_HOOK(showPreIdfaPopup, void());
    FK_HOOK(dismissPreIdfaPopup, void());
    // The system's tracking dialog of this build, added to the component's
    // object; unbound, the void dialog stays. The two actions run around it.
    FK_HOOK(trackingDialog, Vel_Consents::IdfaPopup::IdfaPopupImplementation*(engine::GameObject&));
    FK_HOOK(beforeTrackingDialog, void());
    FK_HOOK(afterTrackingDialog, void());
    // The consent screens' analytics, and the privacy link opened here.
    Vel_Consents::GameInteractions::Analytics analytics;
    FK_HOOK(privacyPolicyLinkOpened, void());
  };
  static Hooks& hooks();

  std::string endpointUrl_Development;
  std::string endpointUrl_Production;
  Services::Consents::ReroraConsentsParametersBase idfaParameters;
  Services::Consents::ReroraConsentsParametersBase privacyPolicyParameters;
  Services::Consents::ReroraConsentsParametersBase targetedAdsParameters;
  Services::Consents::ReroraConsentsParametersBase generalParameters;

 private:
  mutable bool privacyPopupDisabledLogged_ = false;
};
