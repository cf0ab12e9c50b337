/*
 * Looks up described fields and operations by name, names their kinds for text output, and
 * converts loosely typed arguments for operations. The closures made by Describe::op rely on
 * coerceArg before they unpack an argument.
 */
#include "engine/reflect/type_info.h"

#include <cmath>

#include "engine/reflect/describe.h"

namespace engine {

// Linear search in the order of description; the first match wins and the pointer refers into this
// TypeInfo.
const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::op(std::string_view n) const {
    for (const auto& o : ops)
        if (o.name == n) return &o;
    return nullptr;
}

const char* toString(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool:
            return "bool";
        case FieldKind::Int:
            return "int";
        case FieldKind::Float:
            return "float";
        case FieldKind::String:
            return "string";
        case FieldKind::Vector:
            return "vector";
        case FieldKind::Color:
            return "colour";
        case FieldKind::Enum:
            return "enumeration";
        case FieldKind::Object:
            return "object";
        case FieldKind::Component:
            return "component";
        case FieldKind::Asset:
            return "asset";
    }
    return "?";
}

const char* toString(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "none";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::String:
            return "string";
        case ArgKind::Object:
            return "object";
    }
    return "?";
}

namespace detail {

// Does not fail: what cannot be converted becomes zero, false, an empty string or null. For kinds
// other than None the result holds exactly the requested type, because argOf dereferences it
// without a check.
Value coerceArg(ArgKind kind, const Value& v) {
    // Text counts only if it is a number to its very end: "12" gives 12, while "12abc" gives 0.
    auto number = [&]() -> double {
        if (auto* i = v.as<int>()) return *i;
        if (auto* f = v.as<float>()) return *f;
        if (auto* b = v.as<bool>()) return *b ? 1 : 0;
        if (auto* s = v.as<std::string>()) {
            char* end = nullptr;
            const double d = std::strtod(s->c_str(), &end);
            return end && *end == '\0' ? d : 0;
        }
        return 0;
    };
    switch (kind) {
        case ArgKind::None:
            return {};
        case ArgKind::Bool:
            if (auto* b = v.as<bool>()) return *b;
            return number() != 0;
        case ArgKind::Int:
            if (auto* i = v.as<int>()) return *i;
            // Rounds to nearest, halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
            return static_cast<int>(std::lround(number()));
        case ArgKind::Float:
            if (auto* f = v.as<float>()) return *f;
            return static_cast<float>(number());
        case ArgKind::String:
            if (auto* s = v.as<std::string>()) return *s;
            if (auto* i = v.as<int>()) return std::to_string(*i);
            return std::string();
        case ArgKind::Object:
            if (auto* o = v.as<GameObject*>()) return *o;
            // A component stands for the object it sits on.
            if (auto* c = v.as<Behaviour*>()) return *c ? &(*c)->gameObject() : nullptr;
            return static_cast<GameObject*>(nullptr);
    }
    return {};
}

}  // namespace detail
}  // namespace engine
