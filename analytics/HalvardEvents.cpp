/*
 * Turns one parsed reply into typed records and posts each to the main thread as its entry is
 * reached, which keeps reply order. send walks the content list and checks shapes through helpers
 * that throw; its own catch logs the failure, and records posted before it still go out. Tessel
 * and cms records are also gathered on the way. For a start-up reply they are merged into one
 * list, posted last under that event's name.
 */
#include "analytics/HalvardEvents.h"

#include <any>
#include <stdexcept>

#include "analytics/Halvard.h"
#include "core/EngineThreadDispatcher.h"
#include "core/EventDispatcher.h"

namespace Quillon {

namespace {

using Core::Json;

// Publishes on the main thread, in the order posted.
template <class T>
void Post(const std::string& eventName, T record, std::string line) {
  // The task owns its own name, record and line, because it may run after the caller has returned
  // and its locals are gone.
  Core::EngineThreadDispatcher::Invoke(
      [eventName, record = std::move(record), line = std::move(line)] {
        // The record is the single argument, held under its exact type, so a subscriber has to
        // any_cast to that same struct.
        Core::EventDispatcher<>::GlobalInstance().Publish(eventName, Core::ParameterArray{std::any(record)});
        Logger::Log(line);
      },
      true);
}

// The result refers into value, so value must outlive it. The what text ends up in the line that
// send logs.
const Json::Dictionary& AsMap(const Json::Value& value, const char* what) {
  const auto* map = value.TryAs<Json::Dictionary>();
  if (map == nullptr) throw std::invalid_argument(std::string(what) + " is not an object");
  return *map;
}

const Json::Value& Member(const Json::Dictionary& dict, const char* key) {
  const Json::Value* value = dict.Find(key);
  if (value == nullptr) throw std::out_of_range(std::string("missing \"") + key + "\"");
  return *value;
}

// A number or a null counts as no text rather than as an error, so the entry around it is still
// published.
std::optional<std::string> TextOrNothing(const Json::Value& value) {
  if (const auto* text = value.TryAs<std::string>()) return *text;
  return std::nullopt;
}

// Takes an integer held in either width and widens it. Anything else throws, which ends the
// handling of the whole reply.
int64_t Integer(const Json::Value& value, const char* key) {
  if (const auto* v = value.TryAs<int32_t>()) return *v;
  if (const auto* v = value.TryAs<int64_t>()) return *v;
  throw std::invalid_argument(std::string("\"") + key + "\" is not an integer");
}

}  // namespace

HalvardEvents::ContentManagement HalvardEvents::ParseContentManagementContent(const Json::Dictionary& dict) {
  // Both members must be present but may be null: a missing one throws, while a null segment is
  // passed on as null.
  return {TextOrNothing(Member(dict, "model")), Member(dict, "segment")};
}

std::optional<HalvardEvents::Tessel> HalvardEvents::ParseTesselContent(const Json::Dictionary& dict) {
  // The trial's name is itself a key, so the first key other than "type" is taken:
  // {"type":"tessel","t1":"B"} gives Trial "t1" and Group "B". Later keys are ignored.
  for (size_t i = 0; i < dict.keys().size(); ++i) {
    if (dict.keys()[i] == "type") continue;
    return Tessel{dict.keys()[i], TextOrNothing(dict.values()[i])};
  }
  // An entry with nothing but its type costs only itself: the caller skips it and goes on with the
  // next.
  Logger::Log("[ERROR] Failed to decode a Tessel event from " + Json::Serialize(Json::Value(dict)));
  return std::nullopt;
}

std::vector<HalvardEvents::HalvardResponseContent> HalvardEvents::CreateHalvardResponseContent(
    const std::vector<Tessel>& halvardTesselResponses,
    const std::vector<ContentManagement>& halvardContentManagementResponses) {
  Json::Dictionary merged;  // keys keep the place they were first added at
  for (const Tessel& tessel : halvardTesselResponses) {
    merged.Set(tessel.Trial, tessel.Group ? Json::Value(*tessel.Group) : Json::Value());
  }
  for (const ContentManagement& cms : halvardContentManagementResponses) {
    // Models are merged after trials, so on an equal key the model's value wins but keeps the
    // trial's place. Models without a text key share the key "". The empty list stands in for null
    // only here, not in the record published alone.
    merged.Set(cms.Key.value_or(""), cms.Value.IsNull() ? Json::Value(Json::List{}) : cms.Value);
  }
  std::vector<HalvardResponseContent> result;
  for (size_t i = 0; i < merged.size(); ++i) result.push_back({merged.keys()[i], merged.values()[i]});
  return result;
}

void HalvardEvents::SendContentManagement(const ContentManagement& record) {
  Post("cms", record, "[INFO ] Sent event ContentManagement");
}

void HalvardEvents::SendTessel(const Tessel& record) { Post("tessel", record, "[INFO] Sent event Tessel"); }

void HalvardEvents::SendOptimove(const Json::Dictionary& entry) {
  Optimove record;
  record.TemplateId = Integer(Member(entry, "template_id"), "template_id");
  // Both members are read before anything is posted, so an entry lacking one publishes nothing. An
  // end date of 86400 gives 2 January 1970.
  const auto seconds = static_cast<double>(Integer(Member(entry, "end_date_ts"), "end_date_ts"));
  record.EndDate = platform::DateTime(1970, 1, 1).AddSeconds(seconds);
  Post("optimove", record, "[INFO] Sent event Optimove");
}

void HalvardEvents::SendFeature(const Json::Dictionary& entry) {
  Post("feature", Feature{TextOrNothing(Member(entry, "name")), TextOrNothing(Member(entry, "value"))},
       "[INFO] Sent event Feature");
}

void HalvardEvents::send(const Json::Value& obj, const std::optional<std::string>& vipEventName) {
  try {
    const Json::Dictionary& reply = AsMap(obj, "the reply");
    const Json::Value* content = reply.Find("content");
    if (content == nullptr) {
      Logger::Log("[INFO] Halvard response received did not contain any content");
      if (vipEventName) {
        // A reply without the member still calls the start-up event's subscribers, with an empty
        // list. An empty "content" list, by contrast, publishes nothing.
        Post(*vipEventName, ResponseList{}, "[INFO] Please clean any stored content for the event " + *vipEventName);
      }
      return;
    }
    const auto* entries = content->TryAs<Json::List>();
    if (entries == nullptr) throw std::invalid_argument("\"content\" is not a list");
    std::vector<Tessel> tessels;
    std::vector<ContentManagement> contents;
    for (const Json::Value& element : *entries) {
      const Json::Dictionary& entry = AsMap(element, "a content entry");
      const Json::Value* typeValue = entry.Find("type");
      // A missing or non-text type becomes "", which matches no branch and is logged as unknown
      // without ending the loop.
      const std::string type = typeValue != nullptr ? TextOrNothing(*typeValue).value_or("") : "";
      if (type == "cms") {
        ContentManagement record = ParseContentManagementContent(entry);
        contents.push_back(record);
        SendContentManagement(record);
      } else if (type == "tessel") {
        if (std::optional<Tessel> record = ParseTesselContent(entry)) {
          tessels.push_back(*record);
          SendTessel(*record);
        }
      } else if (type == "optimove") {
        SendOptimove(entry);
      } else if (type == "feature") {
        SendFeature(entry);
      } else {
        Logger::Log("[ERROR] Unknown event " + type + ": " + Json::Serialize(element));
      }
    }
    // An exception in the loop skips this step as well, so a start-up reply with a broken entry
    // gives no combined result, even if some of its records went out.
    if (vipEventName && (!tessels.empty() || !contents.empty())) {
      Post(*vipEventName, CreateHalvardResponseContent(tessels, contents),
           "[INFO] Sent Halvard Server Response event triggered by event " + *vipEventName);
    }
  } catch (const std::exception& e) {
    Logger::Log(std::string("[ERROR] Halvard response content has an invalid structure. Exception: ") + e.what());
  }
}

}  // namespace Quillon
