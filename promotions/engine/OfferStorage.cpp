// The stored document of an offer. Only the kinds this engine knows are read
// back: a document naming any other kind, or one that is malformed, is refused
// whole, so stored text can never choose what gets built.
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "platform/Xml.h"
#include "promotions/engine/Offer.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PromoXml.h"
#include "promotions/engine/TriggerOnEvent.h"

namespace Quillon::PromoSystem {

namespace {

// Matched exactly, case included. A trigger kind added to the engine has to be listed here as
// well, or offers stored with it are refused when read back.
constexpr const char* kKnownTriggerKinds[] = {"TriggerOnEvent", "TriggerOnDeltaTime", "TriggerOnDate",
                                              "TriggerOnRecurringDate", "TriggerOnNestedAndTriggers",
                                              "TriggerOnNestedOrTriggers", "TriggerOnNestedSequencedTriggers"};

bool KnownKind(const std::string& kind) {
  for (const char* known : kKnownTriggerKinds)
    if (kind == known) return true;
  return false;
}

// Killed is taken as the highest state number: -1 or a value above Killed throws, so the cast is
// reached only with a number in that range.
OfferState StateOf(int32_t value) {
  if (value < 0 || value > static_cast<int32_t>(OfferState::Killed)) throw StoredRecordError("unknown offer state");
  return static_cast<OfferState>(value);
}

// Fills the trigger the offer already has for one role from the element named after that role. A
// missing element leaves the trigger as it was made; an unknown kind throws and ends the whole
// read.
void ReadTrigger(const platform::XmlNode& offer, const char* role, Trigger* trigger, const std::string& offerName) {
  const platform::XmlNode node = offer.Child(role);
  if (!node) return;
  const std::string kind = xmlin::Kind(node);
  if (kind.empty()) return;  // stored without a trigger
  // Checked before the null test below, so an unknown kind refuses the document even when the
  // configuration no longer has a trigger for this role.
  if (!KnownKind(kind)) throw StoredRecordError(std::string(role) + " names an unknown kind");
  // A trigger whose role now has another kind, or none, starts afresh.
  if (trigger == nullptr) return;
  // Only the on/off switch is carried over between kinds. A stored, enabled TriggerOnEvent whose
  // role is now a TriggerOnDeltaTime gives an enabled delta trigger with none of the stored event
  // trigger's other fields.
  if (kind != trigger->KindName()) {
    engine::Debug::LogWarning("Promotion offer " + offerName + ": the stored " + role +
                              " is of another kind than its configuration; it starts afresh");
    // The stored offer state still waits on this role: the fresh trigger takes the role's switch.
    trigger->SetEnableAndUpdate(xmlin::Bool(node, "Enabled"));
    return;
  }
  trigger->Read(node);
}

// A role without a trigger still gets an element, an empty one, which ReadTrigger takes as stored
// without a trigger.
void WriteTrigger(XmlOut& out, const char* role, const Trigger* trigger) {
  if (trigger == nullptr) {
    out.Empty(role);
    return;
  }
  trigger->Write(out, role);
}

}  // namespace

// Writes the offer's running state, not its configuration, which FromStored has to be given again.
// The two methods meet through the element names, so a name changed here has to change there too.
std::string Offer::ToStored() {
  // Refreshing both flags first makes the document and the live offer agree; it also means that
  // storing can change the offer.
  UpdateIsAuto();
  UpdateIsVisible();
  XmlOut out;
  out.Begin("Offer");
  out.Value("CurrentTimestamp", CurrentTimestamp);
  out.Begin("Displays");
  for (const PromotionDisplay& display : displays_) {
    out.Begin("PromotionDisplay");
    out.Value("displayType", display.displayType);
    out.Value("layoutName", display.layoutName);
    out.Value("shown", display.shown);
    out.End();
  }
  out.End();
  out.Value("EndOfActivationTimestamp", EndOfActivationTimestamp);
  out.Value("EndTimestamp", EndTimestamp);
  out.Value("InterruptPromotion", InterruptPromotion);
  out.Value("IsAuto", IsAuto);
  out.Value("IsEnabled", IsEnabled);
  out.Value("IsVisible", IsVisible);
  out.Value("LastActivationTimestamp", LastActivationTimestamp);
  out.Value("OfferPriority", OfferPriority);
  // Stored as a number, so renumbering OfferState would change what documents already stored mean.
  out.Value("OfferState", static_cast<int32_t>(state_));
  out.Value("StartTimestamp", StartTimestamp);
  WriteTrigger(out, "BadgeEndTrigger", BadgeEndTrigger.get());
  WriteTrigger(out, "DismissTrigger", DismissTrigger.get());
  WriteTrigger(out, "InterruptTrigger", InterruptTrigger.get());
  WriteTrigger(out, "KillTrigger", KillTrigger.get());
  WriteTrigger(out, "PopupTrigger", PopupTrigger.get());
  WriteTrigger(out, "ResetTrigger", ResetTrigger.get());
  WriteTrigger(out, "ResumeTrigger", ResumeTrigger.get());
  WriteTrigger(out, "StartTrigger", StartTrigger.get());
  WriteTrigger(out, "WakeUpTrigger", WakeUpTrigger.get());
  out.Begin("actionInfos");
  for (const ActionInfo& info : actionInfos_) {
    out.Begin("ActionInfo");
    out.Value("ActionId", info.ActionId);
    out.Value("Count", info.Count);
    out.End();
  }
  out.End();
  out.End();
  return out.Text();
}

// Makes the offer from `config`, which must not be null, then lays the stored values over it. An
// exception on the way destroys the half-filled offer with its unique_ptr, so the caller gets a
// finished offer or none.
std::unique_ptr<Offer> Offer::FromStored(const OfferConfig* config, const std::string& document) {
  // Called in place so that `doc` is initialised in one step while a parser error becomes a
  // StoredRecordError, like the other refusals here.
  platform::XmlDocument doc = [&] {
    try {
      return platform::XmlDocument::Parse(document);
    } catch (const platform::XmlError& error) {
      throw StoredRecordError(std::string("not XML: ") + error.what());
    }
  }();
  const platform::XmlNode root = doc.DocumentElement();
  if (!root || root.Name() != "Offer") throw StoredRecordError("not an offer");
  auto offer = std::make_unique<Offer>(config);
  offer->CurrentTimestamp = xmlin::Int64(root, "CurrentTimestamp");
  offer->EndOfActivationTimestamp = xmlin::Int64(root, "EndOfActivationTimestamp");
  offer->EndTimestamp = xmlin::Int64(root, "EndTimestamp");
  offer->InterruptPromotion = xmlin::Bool(root, "InterruptPromotion");
  offer->IsAuto = xmlin::Bool(root, "IsAuto");
  offer->IsEnabled = xmlin::Bool(root, "IsEnabled");
  offer->IsVisible = xmlin::Bool(root, "IsVisible");
  offer->LastActivationTimestamp = xmlin::Int64(root, "LastActivationTimestamp");
  offer->OfferPriority = xmlin::Int32(root, "OfferPriority");
  // Assigned to the member directly, so no state transition runs during the read.
  offer->state_ = StateOf(xmlin::Int32(root, "OfferState"));
  offer->StartTimestamp = xmlin::Int64(root, "StartTimestamp");
  // The stored displays replace any the new offer already holds instead of being added behind
  // them.
  offer->displays_.clear();
  for (const platform::XmlNode& display : xmlin::Child(root, "Displays").Children("PromotionDisplay"))
    offer->displays_.push_back(
        {xmlin::Int32(display, "displayType"), xmlin::Text(display, "layoutName"), xmlin::Bool(display, "shown")});
  // The braces follow ActionInfo's member order, Count before ActionId; the document has them the
  // other way round, which is fine because they are looked up by name.
  for (const platform::XmlNode& info : xmlin::Child(root, "actionInfos").Children("ActionInfo"))
    offer->actionInfos_.push_back({xmlin::Int32(info, "Count"), xmlin::Text(info, "ActionId")});
  const std::string& name = config->OfferName();
  ReadTrigger(root, "BadgeEndTrigger", offer->BadgeEndTrigger.get(), name);
  ReadTrigger(root, "DismissTrigger", offer->DismissTrigger.get(), name);
  ReadTrigger(root, "InterruptTrigger", offer->InterruptTrigger.get(), name);
  ReadTrigger(root, "KillTrigger", offer->KillTrigger.get(), name);
  ReadTrigger(root, "PopupTrigger", offer->PopupTrigger.get(), name);
  ReadTrigger(root, "ResetTrigger", offer->ResetTrigger.get(), name);
  ReadTrigger(root, "ResumeTrigger", offer->ResumeTrigger.get(), name);
  ReadTrigger(root, "StartTrigger", offer->StartTrigger.get(), name);
  ReadTrigger(root, "WakeUpTrigger", offer->WakeUpTrigger.get(), name);
  // Only now that everything read: the watchers the stored flags enable listen again.
  for (Trigger* trigger : {offer->StartTrigger.get(), offer->BadgeEndTrigger.get(), offer->KillTrigger.get(),
                           offer->ResetTrigger.get(), offer->PopupTrigger.get(), offer->ResumeTrigger.get(),
                           offer->WakeUpTrigger.get(), offer->InterruptTrigger.get(),
                           static_cast<Trigger*>(offer->DismissTrigger.get())})
    if (trigger != nullptr) trigger->ResubscribeAfterLoad();
  return offer;
}

}  // namespace Quillon::PromoSystem
