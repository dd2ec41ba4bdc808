/*
 * Checks the remaining-time texts case by case, with a promotion manager installed whose
 * localization delegate turns each part into its number and a unit letter, so the expected strings
 * show just the choice of parts and the spacing.
 */
#include "promotions/ReroraTimerDelegate.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "promotions/PromoManager.h"
#include "testing/EngineFixture.h"

namespace {

class UnitTexts : public Quillon::PromoSystem::ILocalizationDelegate {
 public:
  std::string GetLocalizedString(const std::string& tag) override { return tag; }
  std::string ReplaceString(const std::string& text, const std::vector<std::string>&) override { return text; }
  std::string ReplaceTimeStringWeeksComponent(const std::string& n) override { return n + "w"; }
  std::string ReplaceTimeStringDaysComponent(const std::string& n) override { return n + "d"; }
  std::string ReplaceTimeStringHoursComponent(const std::string& n) override { return n + "h"; }
  std::string ReplaceTimeStringMinutesComponent(const std::string& n) override { return n + "m"; }
  std::string ReplaceTimeStringSecondsComponent(const std::string& n) override { return n + "s"; }
};

class ReroraTimerDelegateTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The delegate looks up the manager on each call; without this one it would use the game's own
    // texts and the expected strings would not match.
    Quillon::PromoSystem::PromoManager::SetInstance(std::make_unique<Quillon::PromoSystem::PromoManager>(
        std::make_shared<UnitTexts>(), std::make_shared<ReroraTimerDelegate>()));
  }
};

TEST_F(ReroraTimerDelegateTest, TimeLeftTexts) {
  struct Case {
    platform::TimeSpan span;
    uint32_t n;
    std::string text;
  };
  using platform::TimeSpan;
  // A trailing space marks a text that ended before the seconds. The count is an upper limit: 14
  // days and 23 hours with five parts allowed stops at "2w 23h ", because weeks shut out minutes
  // and seconds.
  const std::vector<Case> cases{
      {TimeSpan(9, 5, 0, 0), 2, "1w 2d "},
      {TimeSpan(9, 0, 0, 0), 1, "1w "},
      {TimeSpan(0, 3, 20, 5), 3, "3h 20m 5s"},
      {TimeSpan(0, 3, 20, 5), 2, "3h 20m "},
      {TimeSpan(1, 0, 0, 30), 3, "1d "},
      {TimeSpan(0, 2, 0, 10), 3, "2h 0m 10s"},
      {TimeSpan(0, 0, 0, 0), 3, "0s"},
      {TimeSpan(14, 23, 59, 59), 5, "2w 23h "},
      {TimeSpan(0, 0, 5, 7), 2, "5m 7s"},
      {TimeSpan(0, 0, 5, 7), 1, "5m "},
  };
  ReroraTimerDelegate delegate;
  for (const Case& c : cases) EXPECT_EQ(delegate.GetTimeLeftString(c.span, c.n), c.text) << c.span.ToString() << " n=" << c.n;
}

}  // namespace
