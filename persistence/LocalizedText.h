#pragma once
// A text widget that shows a text key's text in the current language: the
// key's text (or the key itself when it has none), its placeholders filled,
// with a prefix and a suffix; shown again whenever the language or the A/B
// texts change. A literal text shown with SetText lasts until the next
// localization, which brings the previous key back.

#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

class LocalizationManager;

class LocalizedText : public engine::ui::Text {
 public:
  struct ReplacementConfiguration {
    std::string oldValue;  // the placeholder to find
    std::string newValue;  // its replacement, or a text key
    bool isLocaleId = false;
    void Fields(engine::FieldVisitor& visitor);
  };

  std::string localizationId;
  std::string prefix;
  std::string suffix;
  bool emptyIfMissingLocalization = false;
  std::string oldLocalizationId;
  std::vector<ReplacementConfiguration> replacementConfs;

  void Localize();
  void SetLocalizationId(const std::string& id, bool clearReplaceConfs, bool forceLocalizeNow);
  void SetLocalizationId(const std::string& id, const std::string& replaceOldValue, const std::string& replaceNewValue,
                         bool isLocaleId);
  void AddReplacementConfiguration(const std::string& oldValue, const std::string& newValue, bool isLocaleId);
  void ClearReplacementConfigurations() { replacementConfs.clear(); }
  // Shows `newText` as it is, until the next localization.
  void SetText(std::string newText);

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void ShowText(std::string text);

  engine::Ref<LocalizationManager> subscribed_;
  engine::EventToken languageToken_ = 0;
};
