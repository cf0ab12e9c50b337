/*
 * Turns pointers to a class's members into type-erased entries in a TypeInfo, so that code holding
 * a Behaviour& can read, write or call them through Values. buildTypeInfo fills in the name,
 * factory and frame hooks, then hands a Describe<T> to T::describe, whose field, op and inherit
 * calls append to that TypeInfo. A field's closures go through getField and setField to the
 * FieldTraits of its type, which refuse a value of the wrong kind. An operation's closure is more
 * lenient: it converts the argument with coerceArg, checks it with argReady and unpacks it with
 * argOf, in that order.
 */
#pragma once
// Describe<T> records a component class's fields and named operations once; scene files, copies,
// scene buttons, delayed calls and the state dump all go through the result.
//
//     void trackGameObjects::describe(engine::Describe<trackGameObjects>& d) {
//         d.field("Timer", &trackGameObjects::Timer);
//         d.op("hideMission", &trackGameObjects::hideMission);
//     }
//     FIREBELL_COMPONENT(trackGameObjects)
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/object.h"
#include "engine/reflect/type_info.h"

namespace engine {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsAssetPtr : std::false_type {};
// A shared_ptr to something other than an Asset still matches here but yields false, so field()
// adds no asset check for it.
template <class T>
struct IsAssetPtr<std::shared_ptr<T>> : std::bool_constant<std::is_base_of_v<Asset, T>> {
    using Target = T;
};

/// How one C++ field type maps onto a Value.
template <class F>
struct FieldTraits {
    // The condition depends on F, so it fires only when a field of an unsupported type is
    // described, not when this header is read.
    static_assert(sizeof(F) == 0, "this field type cannot be described");
};

// For types that a Value holds as they are. The comma expression assigns and then yields true; on
// a mismatch `out` keeps its old value and the caller gets false.
#define FIREBELL_PLAIN_FIELD(Type, Kind)                       \
    template <>                                                \
    struct FieldTraits<Type> {                                 \
        static constexpr FieldKind kind = FieldKind::Kind;     \
        static Value get(const Type& v) { return Value(v); }   \
        static bool set(Type& out, const Value& v) {           \
            if (auto* p = v.as<Type>()) return out = *p, true; \
            return false;                                      \
        }                                                      \
    };
FIREBELL_PLAIN_FIELD(bool, Bool)
FIREBELL_PLAIN_FIELD(std::string, String)
FIREBELL_PLAIN_FIELD(Vector3, Vector)
FIREBELL_PLAIN_FIELD(Color, Color)
#undef FIREBELL_PLAIN_FIELD

template <>
struct FieldTraits<int> {
    static constexpr FieldKind kind = FieldKind::Int;
    static Value get(int v) { return Value(v); }
    // Strict, unlike an operation's argument: a float is refused here, whereas coerceArg would
    // round it.
    static bool set(int& out, const Value& v) {
        if (auto* p = v.as<int>()) return out = *p, true;
        return false;
    }
};
template <>
struct FieldTraits<float> {
    static constexpr FieldKind kind = FieldKind::Float;
    static Value get(float v) { return Value(v); }
    // A whole number is accepted too, so a value of int 3 sets the field to 3.0f.
    static bool set(float& out, const Value& v) {
        if (auto* p = v.as<float>()) return out = *p, true;
        if (auto* i = v.as<int>()) return out = static_cast<float>(*i), true;
        return false;
    }
};

/// Enumerations are stored by number; a scene may also name them (see Describe::field).
template <class E>
requires std::is_enum_v<E>
struct FieldTraits<E> {
    static constexpr FieldKind kind = FieldKind::Enum;
    static Value get(E v) { return Value(static_cast<int>(v)); }
    // The number is cast without consulting enumNames; translating a name into its number has to
    // happen before this call.
    static bool set(E& out, const Value& v) {
        if (auto* p = v.as<int>()) return out = static_cast<E>(*p), true;
        return false;
    }
};

template <>
struct FieldTraits<Ref<GameObject>> {
    static constexpr FieldKind kind = FieldKind::Object;
    static Value get(const Ref<GameObject>& r) { return Value(r.get()); }
    // A null object and an empty Value both clear the reference; a Value of another kind fails and
    // leaves it alone.
    static bool set(Ref<GameObject>& out, const Value& v) {
        if (auto* p = v.as<GameObject*>()) return out = Ref<GameObject>(*p), true;
        if (v.empty()) return out = nullptr, true;
        return false;
    }
};
// A transform travels as its game object, so this shares FieldKind::Object with Ref<GameObject>.
// Reading takes the owner, and writing goes back from the object to its transform.
template <>
struct FieldTraits<Ref<Transform>> {
    static constexpr FieldKind kind = FieldKind::Object;
    static Value get(const Ref<Transform>& r) {
        // The cast keeps both branches GameObject*, so an unset reference becomes a null object
        // rather than an empty Value.
        return Value(r ? &r->gameObject() : static_cast<GameObject*>(nullptr));
    }
    static bool set(Ref<Transform>& out, const Value& v) {
        if (auto* p = v.as<GameObject*>())
            return out = *p ? Ref<Transform>(&(*p)->transform()) : Ref<Transform>(), true;
        if (v.empty()) return out = nullptr, true;
        return false;
    }
};
// A reference to a component is widened to Behaviour* when read and narrowed again when written,
// which lets one Value alternative serve every component class.
template <class C>
requires std::is_base_of_v<Behaviour, C>
struct FieldTraits<Ref<C>> {
    static constexpr FieldKind kind = FieldKind::Component;
    static Value get(const Ref<C>& r) { return Value(static_cast<Behaviour*>(r.get())); }
    static bool set(Ref<C>& out, const Value& v) {
        if (auto* p = v.as<Behaviour*>()) {
            if (*p == nullptr) return out = nullptr, true;
            // The cast is checked because the Value only promises a Behaviour: a component of an
            // unrelated class is refused and the field keeps its old target.
            if (auto* c = dynamic_cast<C*>(*p)) return out = Ref<C>(c), true;
            return false;
        }
        if (v.empty()) return out = nullptr, true;
        return false;
    }
};
// Works like the component references: shared as the Asset base, then cast back with a check, so
// the wrong asset class is refused. Ownership is shared with the Value throughout.
template <class A>
requires std::is_base_of_v<Asset, A>
struct FieldTraits<std::shared_ptr<A>> {
    static constexpr FieldKind kind = FieldKind::Asset;
    static Value get(const std::shared_ptr<A>& a) { return Value(std::shared_ptr<Asset>(a)); }
    static bool set(std::shared_ptr<A>& out, const Value& v) {
        if (auto* p = v.as<std::shared_ptr<Asset>>()) {
            if (!*p) return out = nullptr, true;
            if (auto c = std::dynamic_pointer_cast<A>(*p)) return out = std::move(c), true;
            return false;
        }
        if (v.empty()) return out = nullptr, true;
        return false;
    }
};

namespace detail {
// The type that decides a field's kind: the element for a vector, the field itself otherwise. A
// std::vector<int> is thus described as kind Int with `array` set.
template <class F>
struct ElementOf {
    using type = F;
};
template <class F, class A>
struct ElementOf<std::vector<F, A>> {
    using type = F;
};
// A vector becomes a ValueList with one entry per element, in order. Elements go straight to
// FieldTraits, which has no form for vectors, so a vector of vectors does not compile.
template <class F>
Value getField(const F& f) {
    if constexpr (IsVector<F>::value) {
        ValueList list;
        list.reserve(f.size());
        for (const auto& e : f)
            list.push_back(FieldTraits<typename IsVector<F>::Element>::get(e));
        return Value(std::move(list));
    } else {
        return FieldTraits<F>::get(f);
    }
}
// Writes a field from a Value, all or nothing. A vector needs a ValueList, even for a single
// element; an empty Value does not clear it.
template <class F>
bool setField(F& f, const Value& v) {
    if constexpr (IsVector<F>::value) {
        using E = typename IsVector<F>::Element;
        auto* list = v.as<ValueList>();
        if (!list) return false;
        // Filled on the side and moved in at the end, so if the third of five elements is refused
        // the field still holds its previous list. On success the list is replaced, not merged.
        F out(list->size());
        for (size_t i = 0; i < list->size(); ++i) {
            // std::vector<bool> packs its bits and cannot hand out a bool&, so each element is
            // read into a local first.
            if constexpr (std::is_same_v<E, bool>) {
                bool b = false;
                if (!FieldTraits<bool>::set(b, (*list)[i])) return false;
                out[i] = b;
            } else {
                if (!FieldTraits<E>::set(out[i], (*list)[i])) return false;
            }
        }
        f = std::move(out);
        return true;
    } else {
        return FieldTraits<F>::set(f, v);
    }
}

// Maps a parameter type to its ArgKind. It has no general definition, so an operation with any
// other parameter type, such as a Vector3, fails to compile.
template <class A>
struct ArgTraits;
template <>
struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
};
template <>
struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
};
template <>
struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
};
template <>
struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
};
template <>
struct ArgTraits<GameObject*> {
    static constexpr ArgKind kind = ArgKind::Object;
};
// Shares ArgKind::Object with the pointer form; the difference, that a reference cannot be null,
// is handled by argReady.
template <>
struct ArgTraits<GameObject&> {
    static constexpr ArgKind kind = ArgKind::Object;
};

/// Converts an operation's argument to what the operation takes (numbers convert both ways).
Value coerceArg(ArgKind kind, const Value& v);

/// The type an operation's parameter is read as: strings and objects by reference as such, the
/// rest by value.
template <class A>
using ArgType = std::conditional_t<
    std::is_same_v<std::decay_t<A>, std::string>, std::string,
    std::conditional_t<std::is_reference_v<A> && std::is_same_v<std::decay_t<A>, GameObject>,
                       GameObject&, std::decay_t<A>>>;
/// Whether a converted argument can be passed: a reference to an object needs an object.
template <class Arg>
bool argReady(const Value& v) {
    // The pointer from `as` is dereferenced unchecked, which relies on coerceArg returning a
    // GameObject* for ArgKind::Object, even if null. An operation taking GameObject* does get
    // called with null.
    if constexpr (std::is_same_v<Arg, GameObject&>) return *v.as<GameObject*>() != nullptr;
    return true;
}
/// A converted argument (see coerceArg) as the parameter takes it.
template <class Arg>
decltype(auto) argOf(const Value& v) {
    // Requires argReady to have passed. The result can refer into `v`, so the converted Value must
    // live until the operation returns.
    if constexpr (std::is_same_v<Arg, GameObject&>) {
        return **v.as<GameObject*>();
    } else {
        return *v.as<Arg>();
    }
}
}  // namespace detail

// Lives only while a TypeInfo is being built. It writes straight into the TypeInfo it was given,
// which must outlive it, while the closures it leaves there capture just member pointers.
template <class T>
class Describe {
  public:
    explicit Describe(TypeInfo& info) : info_(info) {}

    // Appends one field and returns its entry so the caller can refine it. Finish with that
    // reference before describing another field, as growing the list may move the entries.
    template <class F>
    FieldInfo& field(const char* name, F T::*member) {
        using E = typename detail::ElementOf<F>::type;
        FieldInfo f;
        f.name = name;
        f.kind = FieldTraits<E>::kind;
        f.array = IsVector<F>::value;
        if constexpr (IsRef<E>::value) {
            using Target = typename IsRef<E>::Target;
            if constexpr (std::is_base_of_v<Behaviour, Target>) {
                // A base class that was never described has no staticType; the field still works,
                // but componentType is left unset.
                if constexpr (requires { Target::staticType(); })
                    f.componentType =
                        &Target::staticType;  // read lazily: a class may refer to itself
                // Lets a reader that has only an object find the component this field wants,
                // without knowing Target.
                f.pickComponent = [](GameObject& o) -> Behaviour* {
                    return o.getComponent<Target>();
                };
            }
        }
        if constexpr (IsAssetPtr<E>::value) {
            using Target = typename IsAssetPtr<E>::Target;
            // Tests the asset's class without assigning it, so a mismatch can be detected before
            // `set` is called.
            f.acceptsAsset = [](const Asset& a) {
                return dynamic_cast<const Target*>(&a) != nullptr;
            };
        }
        // The downcast is unchecked: callers must pass a component that is a T or derives from it.
        // This is also why a derived class can reuse these closures through inherit.
        f.set = [member](Behaviour& b, const Value& v) {
            return detail::setField(static_cast<T&>(b).*member, v);
        };
        f.get = [member](const Behaviour& b) {
            return detail::getField(static_cast<const T&>(b).*member);
        };
        info_.fields.push_back(std::move(f));
        return info_.fields.back();
    }

    /// An enumeration field that scenes may also set by name.
    template <class F>
    FieldInfo& field(const char* name, F T::*member,
                     std::vector<std::pair<std::string, int>> names) {
        FieldInfo& f = field(name, member);
        f.enumNames = std::move(names);
        return f;
    }

    /// Names the asset class a field accepts, for messages.
    void assetType(FieldInfo& f, std::string typeName) { f.assetType = std::move(typeName); }

    // The argument is ignored and so is the result; R is there only so that operations returning
    // something can be described too.
    template <class R>
    void op(const char* name, R (T::*fn)()) {
        info_.ops.push_back({name,
                             ArgKind::None,
                             [fn](Behaviour& b, const Value&) { (static_cast<T&>(b).*fn)(); },
                             {}});
    }
    template <class R, class A>
    void op(const char* name, R (T::*fn)(A)) {
        using Arg = detail::ArgType<A>;
        constexpr ArgKind kind = detail::ArgTraits<Arg>::kind;
        info_.ops.push_back({name,
                             kind,
                             [fn](Behaviour& b, const Value& raw) {
                                 // Converted at call time, so an operation taking an int and given
                                 // 2.6 runs with 3.
                                 const Value v = detail::coerceArg(kind, raw);
                                 // An operation that takes an object by reference needs one.
                                 if (!detail::argReady<Arg>(v)) return;
                                 (static_cast<T&>(b).*fn)(detail::argOf<Arg>(v));
                             },
                             {kind}});
    }
    /// Several arguments (a scenario's `send`); they come as one ValueList.
    template <class R, class A1, class A2, class... More>
    void op(const char* name, R (T::*fn)(A1, A2, More...)) {
        using Args = std::tuple<detail::ArgType<A1>, detail::ArgType<A2>, detail::ArgType<More>...>;
        // The single kind stays None because the arguments arrive as a list; the real kinds are in
        // the trailing list, in parameter order.
        info_.ops.push_back({name,
                             ArgKind::None,
                             [fn](Behaviour& b, const Value& raw) {
                                 callWithList<Args>(
                                     static_cast<T&>(b), fn, raw,
                                     std::make_index_sequence<2 + sizeof...(More)>());
                             },
                             {detail::ArgTraits<detail::ArgType<A1>>::kind,
                              detail::ArgTraits<detail::ArgType<A2>>::kind,
                              detail::ArgTraits<detail::ArgType<More>>::kind...}});
    }

    /// Takes over the fields and operations of a described base class.
    template <class B>
    void inherit() {
        // Copies the base's entries in at the point of the call. TypeInfo lookups return the first
        // match, so a name described before inherit hides the base's entry, and one described
        // after it is hidden by the base's.
        static_assert(std::is_base_of_v<B, T>);
        const TypeInfo& base = B::staticType();
        for (const auto& f : base.fields)
            info_.fields.push_back(f);
        for (const auto& o : base.ops)
            info_.ops.push_back(o);
    }

  private:
    // Converts each list entry to its parameter's kind and makes the call only if all are ready.
    // Entries beyond the parameters are ignored.
    template <class Args, class Fn, size_t... I>
    static void callWithList(T& self, Fn fn, const Value& raw, std::index_sequence<I...>) {
        const ValueList* list = raw.as<ValueList>();
        // A missing entry is coerced from an empty Value. For (int, float, GameObject*) and the
        // list {2.6}, the call gets 3, 0 and null; were the last a GameObject&, the call would be
        // skipped.
        const Value values[] = {
            detail::coerceArg(detail::ArgTraits<std::tuple_element_t<I, Args>>::kind,
                              list && I < list->size() ? (*list)[I] : Value{})...};
        if (!(detail::argReady<std::tuple_element_t<I, Args>>(values[I]) && ...)) return;
        (self.*fn)(detail::argOf<std::tuple_element_t<I, Args>>(values[I])...);
    }

    TypeInfo& info_;
};

// Builds the complete description of T. The name passed here is the key under which
// Registry::addType files the type.
template <class T>
TypeInfo buildTypeInfo(const char* name) {
    TypeInfo info;
    info.name = name;
    // An abstract class can be described for others to inherit from but cannot be instantiated, so
    // its `create` stays unset.
    if constexpr (!std::is_abstract_v<T>) {
        info.create = [](GameObject& o) -> Behaviour& { return o.addComponent<T>(); };
    }
    // A hook the class does not declare (nor any base below Behaviour) has Behaviour's own type.
    using Hook = void (Behaviour::*)();
    using GuiHook = void (Behaviour::*)(Gui&);
    // If A declares update() and B derives from A, &B::update has type void (A::*)(), so B gets
    // kUpdate as well. Each hook must name a single function, as an overloaded one has no one type
    // to compare.
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), Hook>)
        info.frameHooks |= TypeInfo::kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::update), Hook>) info.frameHooks |= TypeInfo::kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), Hook>)
        info.frameHooks |= TypeInfo::kLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onGUI), GuiHook>)
        info.frameHooks |= TypeInfo::kOnGui;
    Describe<T> d(info);
    T::describe(d);
    return info;
}

}  // namespace engine
