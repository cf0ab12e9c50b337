/*
 * One static table drives this code: each row pairs a service and a field description with a plain
 * function that reads the value from a live runtime. Lookup by name, the list of names for
 * messages and the dump all walk that table, so a new row reaches all three at once. The playing
 * sources and the ad consent have no row; dumpServices adds them itself after the walk.
 */
#include "app/service_state.h"

#include "app/state_dump.h"
#include "engine/core/object.h"
#include "engine/kits/ads.h"
#include "engine/kits/rating_prompt.h"
#include "engine/media/audio.h"
#include "engine/media/audio_source.h"

namespace app {

namespace {

using engine::FieldKind;
using engine::Runtime;
using engine::Value;

engine::FieldInfo described(std::string name, FieldKind kind,
                            std::vector<std::pair<std::string, int>> names = {}) {
    engine::FieldInfo f;
    f.name = std::move(name);
    f.kind = kind;
    f.enumNames = std::move(names);
    return f;
}

/// Reads one value of a service through `get`, or nothing when the runtime lacks it.
template <class S, auto get>
std::optional<Value> from(Runtime& runtime) {
    // Each row's lambda is a template argument, so every instantiation is an ordinary function
    // whose address fits the read pointer; a lambda with captures would not work here.
    S* service = runtime.service<S>();
    if (!service) return std::nullopt;
    return Value(get(*service));
}

// Lies outside the answers 0 to 2. The table names it "none", while the dump turns it into null.
constexpr int kNoAnswer = -1;

std::vector<ServiceValue> buildTable() {
    using engine::Ads;
    using engine::Audio;
    using engine::RatingPrompt;
    return {
        {"ads", described("initialised", FieldKind::Bool),
         from<Ads, [](Ads& a) { return a.initialized(); }>},
        {"ads", described("banner", FieldKind::Bool),
         from<Ads, [](Ads& a) { return a.bannerVisible(); }>},
        {"ads", described("interstitials", FieldKind::Int),
         from<Ads, [](Ads& a) { return a.interstitialRequests(); }>},
        {"ads", described("shown", FieldKind::Int),
         from<Ads, [](Ads& a) { return a.interstitialsShown(); }>},
        {"ads", described("showing", FieldKind::Bool),
         from<Ads, [](Ads& a) { return a.interstitialShowing(); }>},
        {"audio", described("paused", FieldKind::Bool),
         from<Audio, [](Audio& a) { return a.pause; }>},
        {"audio", described("volume", FieldKind::Float),
         from<Audio, [](Audio& a) { return a.listenerVolume(); }>},
        {"rating", described("shown", FieldKind::Bool),
         from<RatingPrompt, [](RatingPrompt& r) { return r.shown(); }>},
        {"rating", described("timesShown", FieldKind::Int),
         from<RatingPrompt, [](RatingPrompt& r) { return r.timesShown(); }>},
        {"rating",
         described("answer", FieldKind::Enum,
                   {{"none", kNoAnswer}, {"Rate", 0}, {"Later", 1}, {"Never", 2}}),
         from<RatingPrompt,
              [](RatingPrompt& r) {
                  // The cast number must match the names listed in this row: an answer with the
                  // value 1 reads as "Later".
                  const auto answer = r.lastAnswer();
                  return answer ? static_cast<int>(*answer) : kNoAnswer;
              }>},
        {"rating", described("due", FieldKind::Bool),
         from<RatingPrompt, [](RatingPrompt& r) { return r.conditionsMet(); }>},
    };
}

/// A value for the dump: enumerations by name, the rest as the field dump shows them.
nlohmann::json dumpValue(const engine::FieldInfo& field, const Value& value) {
    // For the rating answer, 1 gives "Later" and -1 gives null. A number without a name falls
    // through and is dumped as the plain number.
    if (field.kind == FieldKind::Enum)
        if (auto* n = value.as<int>())
            for (const auto& [name, number] : field.enumNames)
                if (number == *n)
                    return number == kNoAnswer ? nlohmann::json(nullptr) : nlohmann::json(name);
    return toJson(value);
}

/// The sources playing now, with their clips.
nlohmann::json playingSources(Runtime& runtime) {
    // Starts as an array, so that with nothing playing the dump shows [] and not null.
    auto out = nlohmann::json::array();
    for (const auto* source : runtime.findObjectsOfType<engine::AudioSource>()) {
        if (!source->isPlaying()) continue;
        out.push_back({{"object", source->gameObject().path()},
                       {"clip", source->clip ? nlohmann::json(source->clip->name())
                                             : nlohmann::json(nullptr)}});
    }
    return out;
}

}  // namespace

const std::vector<ServiceValue>& serviceValues() {
    // Built on first use and not changed afterwards, so the pointers findServiceValue hands out
    // stay valid.
    static const std::vector<ServiceValue> table = buildTable();
    return table;
}

const ServiceValue* findServiceValue(std::string_view service, std::string_view name) {
    for (const auto& v : serviceValues())
        if (v.service == service && v.field.name == name) return &v;
    return nullptr;
}

std::string serviceValueNames(std::string_view service) {
    std::string out;
    // An unknown service matches no row and gives an empty string; "audio" gives "paused, volume".
    for (const auto& v : serviceValues())
        if (v.service == service) out += (out.empty() ? "" : ", ") + v.field.name;
    return out;
}

nlohmann::json dumpServices(Runtime& runtime) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& v : serviceValues()) {
        const std::string service(v.service);
        auto value = v.read(runtime);
        if (!value) {
            // Each row of a missing service lands here and writes the same null again.
            out[service] = nullptr;
            continue;
        }
        if (out[service].is_null()) out[service] = nlohmann::json::object();
        out[service][v.field.name] = dumpValue(v.field, *value);
    }
    // The check matters: assigning to a key of a null value would turn it into an object, and
    // missing audio would no longer dump as null.
    if (out["audio"].is_object()) out["audio"]["playing"] = playingSources(runtime);
    // The consent the ad networks were given; null before initialisation or without a choice.
    if (auto* ads = runtime.service<engine::Ads>()) {
        const auto consent = ads->mediationConsent();
        out["ads"]["consent"] = consent ? nlohmann::json(*consent) : nlohmann::json(nullptr);
    }
    return out;
}

}  // namespace app
