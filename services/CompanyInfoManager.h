#pragma once
// The maker's information pages (more games, corporate information, privacy
// policy, terms), opened over the game by the maker's native library.

#include "core/Manager.h"
#include "engine/Ref.h"

namespace Vel_ZoServices::CompanyInfo {

namespace Implementations {

class CompanyInfoImplementation {
 public:
  virtual ~CompanyInfoImplementation() = default;
  virtual void Initialize() = 0;
  virtual void DisplayCustomerSupportPage() = 0;
  virtual void DisplayMoreGamesPage() = 0;
  virtual void DisplayCorporateInfo() = 0;
  virtual void DisplayPrivacyPolicy() = 0;
  virtual void DisplayTermsAndConditions() = 0;
  virtual void DisplayOneButtonCustomerSupportPage(const std::string& gameID) = 0;
  virtual void DisplayOneButtonPrivacyPolicy() = 0;
  virtual void DisplayOneButtonTermsAndConditions() = 0;
};

// Each operation is one call of the library's C entry point.
class CApiCompanyInfoImplementation : public engine::MonoBehaviour, public CompanyInfoImplementation {
 public:
  void Initialize() override;
  void DisplayCustomerSupportPage() override {}
  void DisplayMoreGamesPage() override;
  void DisplayCorporateInfo() override;
  void DisplayPrivacyPolicy() override;
  void DisplayTermsAndConditions() override;
  void DisplayOneButtonCustomerSupportPage(const std::string&) override {}
  void DisplayOneButtonPrivacyPolicy() override {}
  void DisplayOneButtonTermsAndConditions() override {}
};

}  // namespace Implementations

class CompanyInfoManager : public Manager<CompanyInfoManager> {
 public:
  static CompanyInfoManager* Instance() { return Get(); }

  void Awake() override;

  void DisplayMoreGamesPage();
  void DisplayCorporateInfo();
  void DisplayPrivacyPolicy();
  void DisplayTermsAndConditions();

 private:
  engine::Ref<Implementations::CApiCompanyInfoImplementation> implementation;
};

}  // namespace Vel_ZoServices::CompanyInfo
