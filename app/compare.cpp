/*
 * Decides whether a field's value meets an expectation from a script, and writes values and
 * mismatches as text. The work has two stages: checkFieldExpectation first tests whether the
 * field, operator and literal go together and explains why not, then fieldHolds compares an actual
 * value. The second stage relies on the first having returned an empty message. Numbers, vectors
 * and colours compare within a shared tolerance; objects, components and assets compare by path or
 * name.
 */
#include "app/compare.h"

#include <charconv>
#include <cmath>

#include "engine/core/asset.h"
#include "engine/core/object.h"

namespace app {

namespace {

using engine::FieldKind;

bool isEquality(Compare c) {
    return c == Compare::Equal || c == Compare::NotEqual;
}

// Meant for the two equality operators only: anything other than Equal is treated as NotEqual.
// checkFieldExpectation keeps ordering operators away from the kinds that end up here.
bool applyEquality(bool equal, Compare c) {
    return c == Compare::Equal ? equal : !equal;
}

/// The enumeration value a literal names (by number or by one of the field's names).
std::optional<int> enumValue(const engine::FieldInfo& field, const Literal& l) {
    // A whole number is taken as it is, even if no name of the enumeration has that value. A
    // fractional one finds no value.
    if (l.kind == Literal::Kind::Number && l.integral) return static_cast<int>(l.number);
    if (l.kind == Literal::Kind::Word)
        for (const auto& [name, value] : field.enumNames)
            if (name == l.text) return value;
    return std::nullopt;
}

// Enumeration values pass through here as well. A value holding neither int nor float gives
// nothing, which fails the expectation.
std::optional<double> numberOf(const engine::Value& v) {
    if (auto* i = v.as<int>()) return *i;
    if (auto* f = v.as<float>()) return *f;
    return std::nullopt;
}

// A component is identified by its object's path, so two components on one object compare equal. A
// null reference gives the empty string, which is how fieldHolds recognises none.
std::string pathOf(const engine::Value& v) {
    if (auto* o = v.as<engine::GameObject*>(); o && *o) return (*o)->path();
    if (auto* c = v.as<engine::Behaviour*>(); c && *c) return (*c)->gameObject().path();
    if (auto* a = v.as<std::shared_ptr<engine::Asset>>(); a && *a) return (*a)->name();
    return {};
}

bool vectorsEqual(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size()) return false;
    // The tolerance applies to each element separately, not to the distance between the vectors.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - b[i]) > kNumberTolerance) return false;
    return true;
}

std::string expectedFor(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool:
            return "true or false";
        case FieldKind::Int:
        case FieldKind::Float:
            return "a number";
        case FieldKind::Enum:
            return "a number or one of its names";
        case FieldKind::String:
            return "a text in quotes";
        case FieldKind::Vector:
            return "a vector (x, y, z)";
        case FieldKind::Color:
            return "a colour (r, g, b) or (r, g, b, a)";
        case FieldKind::Object:
        case FieldKind::Component:
            return "an object path in quotes or none";
        case FieldKind::Asset:
            return "an asset name in quotes or none";
    }
    return "?";
}

bool literalFits(const engine::FieldInfo& field, const Literal& l) {
    using K = Literal::Kind;
    switch (field.kind) {
        case FieldKind::Bool:
            return l.kind == K::Bool;
        case FieldKind::Int:
        case FieldKind::Float:
            return l.kind == K::Number;
        case FieldKind::Enum:
            return enumValue(field, l).has_value();
        case FieldKind::String:
            return l.kind == K::Text;
        case FieldKind::Vector:
            return l.kind == K::Vector && l.vector.size() == 3;
        case FieldKind::Color:
            return l.kind == K::Vector && (l.vector.size() == 3 || l.vector.size() == 4);
        case FieldKind::Object:
        case FieldKind::Component:
        case FieldKind::Asset:
            // Only the bare word none stands for no reference; in quotes it is an ordinary path or
            // name.
            return l.kind == K::Text || (l.kind == K::Word && l.text == "none");
    }
    return false;
}

// Enumerations can be ordered because they are compared by their numbers.
bool ordered(FieldKind kind) {
    return kind == FieldKind::Int || kind == FieldKind::Float || kind == FieldKind::Enum;
}

}  // namespace

bool compareNumbers(double seen, Compare compare, double wanted) {
    // The tolerance widens equality and narrows the strict comparisons to match. A value half a
    // tolerance above the wanted one is Equal, LessEqual and GreaterEqual, but neither Less nor
    // Greater.
    const double t = kNumberTolerance;
    switch (compare) {
        case Compare::Equal:
            return std::abs(seen - wanted) <= t;
        case Compare::NotEqual:
            return std::abs(seen - wanted) > t;
        case Compare::Less:
            return seen < wanted - t;
        case Compare::Greater:
            return seen > wanted + t;
        case Compare::LessEqual:
            return seen <= wanted + t;
        case Compare::GreaterEqual:
            return seen >= wanted - t;
    }
    return false;
}

std::string showNumber(double value) {
    char buf[32];
    // Writes the shortest digits that read back as the same double. The buffer gets no terminating
    // zero, so the string is built from the range.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(value);
}

std::string showFloat(float value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(value);
}

std::string showValue(const engine::Value& value) {
    // std::visit needs an overload for each type a Value can hold, so a new type there has to get
    // one here. Null references show as none, and lists call showValue again for each element.
    struct Show {
        std::string operator()(std::monostate) const { return "none"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return showFloat(f); }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(const engine::Vector3& v) const {
            return "(" + showFloat(v.x) + ", " + showFloat(v.y) + ", " + showFloat(v.z) + ")";
        }
        std::string operator()(const engine::Color& c) const {
            return "(" + showFloat(c.r) + ", " + showFloat(c.g) + ", " + showFloat(c.b) + ", " +
                   showFloat(c.a) + ")";
        }
        std::string operator()(engine::GameObject* o) const {
            return o ? "\"" + o->path() + "\"" : "none";
        }
        std::string operator()(engine::Behaviour* c) const {
            return c ? "\"" + c->gameObject().path() + "\"" : "none";
        }
        std::string operator()(const std::shared_ptr<engine::Asset>& a) const {
            return a ? "\"" + a->name() + "\"" : "none";
        }
        std::string operator()(const engine::ValueList& list) const {
            std::string out = "[";
            for (size_t i = 0; i < list.size(); ++i)
                out += (i ? ", " : "") + showValue(list[i]);
            return out + "]";
        }
    };
    return std::visit(Show{}, value.data);
}

std::string checkFieldExpectation(const engine::FieldInfo& field, const FieldRef& ref,
                                  Compare compare, const Literal& wanted) {
    const std::string name = ref.shown();
    // List shape is checked first, then the operator, then the literal, so the message names the
    // most basic mismatch. An empty result means that the expectation can be evaluated.
    if (field.array && !ref.index)
        return name + " is a list; name one element, as in " + ref.type + "." + ref.field + "[0]";
    if (!field.array && ref.index) return name + ": " + ref.field + " is not a list";
    const std::string kind = engine::toString(field.kind);
    const std::string isA =
        name + (std::string("aeiou").find(kind[0]) != std::string::npos ? " is an " : " is a ") +
        kind;
    if (!ordered(field.kind) && !isEquality(compare)) return isA + "; compare it with = or !=";
    if (!literalFits(field, wanted))
        return isA + "; expected " + expectedFor(field.kind) + ", got " + wanted.shown();
    return {};
}

bool fieldHolds(const engine::FieldInfo& field, const engine::Value& value, Compare compare,
                const Literal& wanted) {
    // If the value does not hold the type its kind calls for, bool to colour cases give false,
    // even for NotEqual.
    switch (field.kind) {
        case FieldKind::Bool: {
            auto* b = value.as<bool>();
            return b && applyEquality(*b == wanted.boolean, compare);
        }
        case FieldKind::Int:
        case FieldKind::Float:
        case FieldKind::Enum: {
            auto seen = numberOf(value);
            // The enumeration lookup is dereferenced unchecked; it has a value because literalFits
            // has already accepted the literal.
            const double want =
                field.kind == FieldKind::Enum ? *enumValue(field, wanted) : wanted.number;
            return seen && compareNumbers(*seen, compare, want);
        }
        case FieldKind::String: {
            auto* s = value.as<std::string>();
            return s && applyEquality(*s == wanted.text, compare);
        }
        case FieldKind::Vector: {
            auto* v = value.as<engine::Vector3>();
            return v && applyEquality(vectorsEqual({v->x, v->y, v->z}, wanted.vector), compare);
        }
        case FieldKind::Color: {
            auto* c = value.as<engine::Color>();
            std::vector<double> want = wanted.vector;
            // A colour without alpha means opaque: (1, 0, 0) is compared as (1, 0, 0, 1).
            if (want.size() == 3) want.push_back(1);
            return c && applyEquality(vectorsEqual({c->r, c->g, c->b, c->a}, want), compare);
        }
        case FieldKind::Object:
        case FieldKind::Component:
        case FieldKind::Asset: {
            // The only word accepted here is none. It becomes the empty string and so matches the
            // path of a null reference.
            const std::string want = wanted.kind == Literal::Kind::Word ? "" : wanted.text;
            return applyEquality(pathOf(value) == want, compare);
        }
    }
    return false;
}

}  // namespace app
