#pragma once
// Type-erased description of a component class: how to create it, its fields by name and its
// named operations. Built once per class by Describe (describe.h) and immutable afterwards.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/value.h"

namespace engine {

class TypeInfo;

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    bool array = false;
    /// Enumerations: the names a scene may use in place of the number.
    std::vector<std::pair<std::string, int>> enumNames;
    /// Components: the class a referenced component must have (for messages); null for any.
    const TypeInfo& (*componentType)() = nullptr;
    /// Assets: the asset class a referenced asset must have (name, for messages).
    std::string assetType;
    /// Components: the fitting component on an object, or null.
    std::function<Behaviour*(GameObject&)> pickComponent;
    /// Assets: whether an asset fits the field.
    std::function<bool(const Asset&)> acceptsAsset;
    /// Writes a value of the field's kind (a ValueList for arrays); false when it does not fit.
    std::function<bool(Behaviour&, const Value&)> set;
    std::function<Value(const Behaviour&)> get;
};

struct OpInfo {
    std::string name;
    /// The argument of an operation that takes one; None for none or several.
    ArgKind arg = ArgKind::None;
    /// Runs it. An operation of several arguments takes them as one ValueList, each converted
    /// to its kind; missing ones arrive empty (0, false, "", no object).
    std::function<void(Behaviour&, const Value&)> call;
    /// Every argument in order; empty for none.
    std::vector<ArgKind> args;
};

class TypeInfo {
  public:
    std::string name;
    std::function<Behaviour&(GameObject&)> create;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    /// Which per-frame hooks the class overrides (kUpdate | ...); the frame loop skips the rest.
    static constexpr uint8_t kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kOnGui = 8;
    uint8_t frameHooks = 0;

    const FieldInfo* field(std::string_view n) const;
    const OpInfo* op(std::string_view n) const;
};

}  // namespace engine
