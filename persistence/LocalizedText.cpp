/*
 * Keeps a text element showing the text of a key in the current language, with replacements,
 * prefix and suffix applied. Localize builds the text; it runs on enabling, on a change of key and
 * when the manager reports a new language, for which Start subscribes and OnDestroy unsubscribes.
 * Results go through ShowText to the base class, because this class's SetText is for literal texts
 * and drops the key.
 */
#include "persistence/LocalizedText.h"

#include "core/TextPlaceholders.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "persistence/LocalizationManager.h"

ENGINE_REGISTER_TYPE(LocalizedText, engine::ui::Text);

namespace {

using Quillon::Core::ReplacedAll;

}  // namespace

void LocalizedText::ReplacementConfiguration::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("oldValue", oldValue);
  visitor.Field("newValue", newValue);
  visitor.Field("isLocaleId", isLocaleId);
}

void LocalizedText::ShowText(std::string text) {
  Text::SetText(std::move(text));
  SetVerticesDirty();
}

void LocalizedText::Localize() {
  // A key dropped by SetText is taken up again here. After two SetText calls in a row the
  // remembered key is empty as well, and the literal text stays.
  if (localizationId.empty() && !oldLocalizationId.empty()) localizationId = oldLocalizationId;
  LocalizationManager* manager = LocalizationManager::Instance();
  if (manager == nullptr || localizationId.empty()) return;
  std::string result;
  const bool found = manager->TryGetLocaleStringWithLocale(localizationId, result);
  if (!found && emptyIfMissingLocalization) {
    ShowText(std::string());
    return;
  }
  if (!found) result = manager->GetLocaleStringWithLocale(localizationId);
  // Replacements run in order, each on the result of the one before, so a later one can also
  // change text that an earlier one inserted. Prefix and suffix are added afterwards and stay
  // untouched.
  for (const ReplacementConfiguration& r : replacementConfs) {
    const std::string value = r.isLocaleId ? manager->GetLocaleStringWithLocale(r.newValue) : r.newValue;
    result = ReplacedAll(std::move(result), r.oldValue, value);
  }
  if (!prefix.empty()) result = prefix + result;
  if (!suffix.empty()) result += suffix;
  ShowText(std::move(result));
}

void LocalizedText::SetLocalizationId(const std::string& id, bool clearReplaceConfs, bool forceLocalizeNow) {
  // For an unchanged key the replacements are kept even if clearing was asked for.
  if (localizationId.empty() || localizationId != id) {
    if (clearReplaceConfs) ClearReplacementConfigurations();
    oldLocalizationId = localizationId;
    localizationId = id;
    Localize();
  } else if (forceLocalizeNow) {
    Localize();
  }
}

void LocalizedText::SetLocalizationId(const std::string& id, const std::string& replaceOldValue,
                                      const std::string& replaceNewValue, bool isLocaleId) {
  // Unlike the other overload, this one does not compare keys: it leaves exactly one replacement
  // and always rebuilds the text.
  ClearReplacementConfigurations();
  AddReplacementConfiguration(replaceOldValue, replaceNewValue, isLocaleId);
  oldLocalizationId = localizationId;
  localizationId = id;
  Localize();
}

void LocalizedText::AddReplacementConfiguration(const std::string& oldValue, const std::string& newValue,
                                                bool isLocaleId) {
  // The text on screen does not change until the next Localize.
  replacementConfs.push_back(ReplacementConfiguration{oldValue, newValue, isLocaleId});
}

void LocalizedText::SetText(std::string newText) {
  oldLocalizationId = localizationId;
  localizationId.clear();
  ShowText(std::move(newText));
}

void LocalizedText::Start() {
  Text::Start();
  if (LocalizationManager* manager = LocalizationManager::Instance()) {
    // Remembered so that OnDestroy uses the token on the manager that issued it, whatever Instance
    // returns by then.
    subscribed_ = manager;
    languageToken_ = manager->OnLanguageChanged.Subscribe([this](LocalizationManager*, const auto&) {
      // An inactive text catches up when it is enabled again.
      if (gameObject()->activeInHierarchy()) Localize();
    });
  }
}

void LocalizedText::OnEnable() {
  Text::OnEnable();
  Localize();
}

void LocalizedText::OnDestroy() {
  if (LocalizationManager* manager = subscribed_.get()) manager->OnLanguageChanged.Unsubscribe(languageToken_);
  subscribed_ = nullptr;
  Text::OnDestroy();
}

void LocalizedText::Fields(engine::FieldVisitor& visitor) {
  Text::Fields(visitor);
  visitor.Field("localizationId", localizationId);
  visitor.Field("prefix", prefix);
  visitor.Field("suffix", suffix);
  visitor.Field("emptyIfMissingLocalization", emptyIfMissingLocalization);
  visitor.Field("oldLocalizationId", oldLocalizationId);
  visitor.Field("replacementConfs", replacementConfs);
}

const engine::MessageTable& LocalizedText::Messages() const {
  static const engine::MessageTable table(Text::Messages(), {
                                                                engine::Message("Localize", &LocalizedText::Localize),
                                                                engine::Message("SetText", &LocalizedText::SetText),
                                                            });
  return table;
}
