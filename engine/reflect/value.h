#pragma once
// The one value type that crosses the reflection boundary: scene files, copies of objects, scene
// buttons, delayed calls and the state dump all read and write component fields through it.
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;
class Behaviour;
class Asset;

struct Value;
using ValueList = std::vector<Value>;

struct Value {
    using Data = std::variant<std::monostate, bool, int, float, std::string, Vector3, Color,
                              GameObject*, Behaviour*, std::shared_ptr<Asset>, ValueList>;
    Data data;

    Value() = default;
    template <class T, class = std::enable_if_t<std::is_constructible_v<Data, T&&>>>
    Value(T&& v) : data(std::forward<T>(v)) {}
    Value(const char* s) : data(std::string(s)) {}

    bool empty() const { return std::holds_alternative<std::monostate>(data); }
    template <class T>
    const T* as() const {
        return std::get_if<T>(&data);
    }
};

/// What a field holds; arrays are flagged separately on the field.
enum class FieldKind { Bool, Int, Float, String, Vector, Color, Enum, Object, Component, Asset };

/// The argument a named operation takes.
enum class ArgKind { None, Bool, Int, Float, String, Object };

const char* toString(FieldKind kind);
const char* toString(ArgKind kind);

}  // namespace engine
