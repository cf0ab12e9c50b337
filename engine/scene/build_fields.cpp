// Component fields of a scene build: plain values and assets are set as the object is built;
// object and component references wait until every object of the scene exists.
#include "engine/core/object.h"
#include "engine/scene/build_state.h"
#include "engine/scene/content_files.h"
#include "engine/scene/field_values.h"

namespace engine {

using namespace scene_file;

// Applies every member of one JSON entry to a component that already exists. A bad member is
// reported and skipped, so the members around it still take effect and one pass shows all their
// errors. buildComponents passes skipType because "type" has already chosen the class there;
// applyOverrides does not, so in an override "type" is looked up like any other field name.
void SceneBuild::Impl::setMembers(Behaviour& component, const json& members, const Ctx& ctx,
                                  bool skipType) {
    const TypeInfo& info = component.typeInfo();
    for (const auto& item : members.items()) {
        if (skipType && item.key() == "type") continue;
        const Where where = Where(ctx, &component.gameObject()).component(info.name);
        // Handled ahead of the field lookup, so a reflected field that was itself named "enabled"
        // could not be set from a scene.
        if (item.key() == "enabled") {
            std::string error;
            if (auto on = readBool(item.value(), error))
                component.setEnabled(*on);
            else
                fail(ctx, Where(where).part("key \"enabled\"")(error));
            continue;
        }
        const FieldInfo* field = info.field(item.key());
        if (!field) {
            fail(ctx, Where(where).field(item.key())("unknown field"));
            continue;
        }
        setField(component, *field, item.value(), ctx);
    }
}

// Plain values and assets are converted and set at once. References only have their shape checked
// and are queued in refs for resolve. The queue holds pointers to the component, the field and the
// JSON value, so all three must stay alive and in place until then.
void SceneBuild::Impl::setField(Behaviour& component, const FieldInfo& field, const json& value,
                                const Ctx& ctx) {
    const Where where =
        Where(ctx, &component.gameObject()).component(component.typeInfo().name).field(field.name);
    if (field.kind == FieldKind::Object || field.kind == FieldKind::Component) {
        // Only well-formed references may enter the queue, because resolveOne reads the path or
        // the template name without checking the JSON type again.
        if (checkReference(field, value, where, ctx))
            refs.push_back({&component, &field, &value, ctx});
        return;
    }
    auto v = readValue(field, value, where, ctx);
    // An empty v has already been reported by readValue, so the only failure left to report is a
    // setter that refuses the value.
    if (v && !field.set(component, *v)) fail(ctx, where("the value does not fit this field"));
}

// Converts the whole value before anything is set. In an array each element is tried even after
// one has failed, so all the bad ones are reported, but a single failure gives nullopt and the
// field keeps what it had. If element 1 of three is refused, elements 0 and 2 are not set either.
std::optional<Value> SceneBuild::Impl::readValue(const FieldInfo& field, const json& value,
                                                 const Where& where, const Ctx& ctx) {
    auto one = [&](const json& v, const Where& at) -> std::optional<Value> {
        if (field.kind == FieldKind::Asset) return readAsset(field, v, at, ctx);
        std::string error;
        auto out = readPlain(field, v, error);
        if (!out) fail(ctx, at(error));
        return out;
    };
    // From here on the field is an array. A lone value is not accepted as a list of one, and null
    // does not stand for an empty list.
    if (!field.array) return one(value, where);
    if (!value.is_array()) {
        fail(ctx, where("expected an array, got " + shown(value)));
        return std::nullopt;
    }
    ValueList list;
    list.reserve(value.size());
    bool ok = true;
    for (size_t i = 0; i < value.size(); ++i) {
        auto element = one(value[i], Where(where).element(i));
        if (element)
            list.push_back(std::move(*element));
        else
            ok = false;
    }
    if (!ok) return std::nullopt;
    return Value(std::move(list));
}

std::optional<Value> SceneBuild::Impl::readAsset(const FieldInfo& field, const json& value,
                                                 const Where& where, const Ctx& ctx) {
    // An empty Value means "no asset" and is passed on to the setter; nullopt means a failure that
    // needs no further report.
    if (value.is_null()) return Value();
    if (!value.is_string()) {
        fail(ctx, where("expected an asset name or null, got " + shown(value)));
        return std::nullopt;
    }
    const auto& name = value.get_ref<const std::string&>();
    std::shared_ptr<Asset> found = asset(name);
    // asset() returns null both for a name nobody defines and for an entry that failed to build;
    // brokenAssets tells the two apart.
    if (!found) {
        // A broken entry has already said what is wrong with it.
        if (!brokenAssets.contains(name)) fail(ctx, where("unknown asset \"" + name + "\""));
        return std::nullopt;
    }
    // A field without an acceptsAsset test takes an asset of any kind.
    if (field.acceptsAsset && !field.acceptsAsset(*found)) {
        const std::string kind(found->kind());
        fail(ctx, where("asset \"" + name + "\" is a " + kind +
                        (field.assetType.empty() ? ", which this field does not take"
                                                 : ", not a " + field.assetType)));
        return std::nullopt;
    }
    return Value(std::move(found));
}

// ---- Assets -----------------------------------------------------------------------------------

std::shared_ptr<Asset> SceneBuild::Impl::asset(const std::string& name) {
    // The order of the lookups sets the precedence: an asset already built, then the tables of the
    // scene and the files it uses, then the shared assets.json. A scene's own entry therefore
    // hides a shared one of the same name.
    if (auto a = scene->findAsset(name)) return a;
    // A failed asset is not tried again, so ten fields naming it do not produce ten reports of the
    // same fault.
    if (brokenAssets.contains(name)) return nullptr;
    if (auto it = assetDefs.find(name); it != assetDefs.end()) return buildAsset(name, it->second);
    // Reached only when the name is in none of the scene's tables, so a scene that defines all it
    // names never opens the shared file.
    readSharedAssets();
    if (auto it = sharedAssetDefs.find(name); it != sharedAssetDefs.end())
        return buildAsset(name, it->second);
    return nullptr;
}

// Covers only the table in the scene file itself; assets from used files are built when something
// first asks for them. The parameter hides the member of the same name, hence this->scene for the
// Scene being filled.
void SceneBuild::Impl::buildOwnAssets(const Source& scene) {
    // The scene's own assets are built even when unused, so that a check sees all of them.
    auto table = scene.doc.find("assets");
    // A table of the wrong type was already reported by addTables, which parse calls first.
    if (table == scene.doc.end() || !table->is_object()) return;
    // An entry may already be in the scene because linking an earlier one asked for it; building
    // it again would make a second asset under the same name.
    for (const auto& item : table->items())
        if (!this->scene->findAsset(item.key())) buildAsset(item.key(), {&item.value(), &scene});
}

// Works in two stages: the factory makes the asset from its entry, then link connects it to other
// assets. A failure in the first stage marks the name as broken and returns null. Link errors are
// only reported, and the asset stays in the scene and is returned.
std::shared_ptr<Asset> SceneBuild::Impl::buildAsset(const std::string& name, const AssetDef& def) {
    const json& entry = *def.entry;
    const Where where = Where(*def.source).part("asset \"" + name + "\"");
    auto broken = [&](const std::string& message) -> std::shared_ptr<Asset> {
        brokenAssets.insert(name);
        fail(where(message));
        return nullptr;
    };
    if (!entry.is_object()) return broken("expected {\"type\": kind, ...}, got " + shown(entry));
    auto type = entry.find("type");
    if (type == entry.end() || !type->is_string()) return broken("missing \"type\"");
    const auto& kind = type->get_ref<const std::string&>();
    const AssetFactory* factory = registry.assetKind(kind);
    if (!factory) return broken("unknown asset kind \"" + kind + "\"");
    std::string error;
    std::shared_ptr<Asset> built;
    // A standard exception from a factory becomes the error text of this one asset, so the rest of
    // the scene is still built.
    try {
        built = (*factory)(name, entry, error);
    } catch (const std::exception& e) {
        error = e.what();
        built = nullptr;
    }
    if (!built) return broken(error.empty() ? "the asset could not be built" : error);
    built->setName(name);
    scene->addAsset(built);
    // Added first, so an asset that names itself (or a cycle) resolves instead of recursing.
    std::vector<std::string> linkErrors;
    // The callback goes back through asset(), so linking can build further assets, nested. If A
    // links to B and B to A, B receives the A already in the scene, whose own links are not
    // complete yet; a link step should store the other asset, not rely on its links.
    built->link([this](std::string_view other) { return asset(std::string(other)); }, linkErrors);
    for (const auto& e : linkErrors)
        fail(where(e));
    return built;
}

void SceneBuild::Impl::readSharedAssets() {
    // The flag is set before the file is opened, so a missing or malformed file is looked at and
    // reported at most once per build.
    if (sharedAssetsRead || contentFolder.empty()) return;
    sharedAssetsRead = true;
    const auto file = contentFolder / "assets.json";
    std::error_code ec;
    // A content folder without shared assets is normal, so a missing file is no error. The
    // error_code overload keeps a file system failure from throwing.
    if (!std::filesystem::exists(file, ec)) return;
    auto text = readText(file);
    if (!text) return fail(text.error());
    auto parsed = parseJson(*text, label(file));
    if (!parsed) return fail(parsed.error());
    // The table filled below keeps pointers to this element and into its JSON, so elements of
    // sources must not move when later files are added.
    sources.push_back({label(file), std::move(parsed.value())});
    const Source& src = sources.back();
    const auto table = src.doc.is_object() ? src.doc.find("assets") : src.doc.end();
    if (!src.doc.is_object() || table == src.doc.end() || !table->is_object())
        return fail(Where(src)("expected {\"assets\": {name: {\"type\": kind, ...}}}"));
    checkKeys(src.doc, {"assets"}, Where(src), Ctx::in(src));
    for (const auto& item : table->items())
        sharedAssetDefs.emplace(item.key(), AssetDef{&item.value(), &src});
}

// ---- References -------------------------------------------------------------------------------

bool SceneBuild::Impl::checkReference(const FieldInfo& field, const json& value, const Where& where,
                                      const Ctx& ctx) {
    // Accepts null, a path string, or an object whose single member is a "template" string.
    // Whether the target exists cannot be asked yet; resolveOne does that.
    auto one = [&](const json& v, const Where& at) {
        if (v.is_null() || v.is_string()) return true;
        if (v.is_object() && v.size() == 1 && v.contains("template") && v["template"].is_string())
            return true;
        fail(ctx,
             at(std::string(field.kind == FieldKind::Component ? "expected the path of an object"
                                                               : "expected an object path") +
                ", null or {\"template\": name}, got " + shown(v)));
        return false;
    };
    if (!field.array) return one(value, where);
    if (!value.is_array()) {
        fail(ctx, where("expected an array, got " + shown(value)));
        return false;
    }
    bool ok = true;
    // The call stands before "&& ok" so that it runs for every element; the other way round, the
    // first failure would silence the rest.
    for (size_t i = 0; i < value.size(); ++i)
        ok = one(value[i], Where(where).element(i)) && ok;
    return ok;
}

// A leading '/' searches from the top of the scene and an empty path is the scope itself. Other
// paths start at the scope, or at the top of the scene when there is none. In an instance whose
// root is Tank, "Turret/Gun" is searched below Tank, while "/Turret/Gun" ignores Tank. The result
// is null when nothing matches, also for an empty path without a scope.
GameObject* SceneBuild::Impl::findObject(const std::string& path, GameObject* scope) const {
    if (!path.empty() && path[0] == '/') return scene->findPath(std::string_view(path).substr(1));
    if (path.empty()) return scope;
    if (!scope) return scene->findPath(path);
    Transform* t = scope->transform().find(path);
    return t ? &t->gameObject() : nullptr;
}

// Expects a value that checkReference has accepted. An empty Value is a deliberate null reference;
// nullopt is a failure already reported.
std::optional<Value> SceneBuild::Impl::resolveOne(const PendingRef& ref, const json& v,
                                                  const Where& where) {
    if (v.is_null()) return Value();
    GameObject* target = nullptr;
    if (v.is_object()) {
        const auto& name = v["template"].get_ref<const std::string&>();
        target = scene->findTemplate(name);
        if (!target) {
            fail(ref.ctx, where("unknown template \"" + name + "\""));
            return std::nullopt;
        }
    } else {
        const auto& path = v.get_ref<const std::string&>();
        target = findObject(path, ref.ctx.scope);
        if (!target) {
            fail(ref.ctx, where("no object at \"" + path + "\""));
            return std::nullopt;
        }
    }
    // An object field takes the target itself. A component field names the same kind of target,
    // and pickComponent then chooses the fitting component on it.
    if (ref.field->kind == FieldKind::Object) return Value(target);
    Behaviour* picked = ref.field->pickComponent ? ref.field->pickComponent(*target) : nullptr;
    if (!picked) {
        const std::string type =
            ref.field->componentType ? ref.field->componentType().name : std::string("fitting");
        fail(ref.ctx, where("object \"" + target->path() + "\" has no " + type + " component"));
        return std::nullopt;
    }
    return Value(picked);
}

// Resolves the whole field and then sets it in one call. If any array element fails, value stays
// empty and the setter is not called, so the field is never filled with a shortened list.
void SceneBuild::Impl::resolve(const PendingRef& ref) {
    const Where where = Where(ref.ctx, &ref.component->gameObject())
                            .component(ref.component->typeInfo().name)
                            .field(ref.field->name);
    std::optional<Value> value;
    if (ref.field->array) {
        // Null elements are kept as empty Values, so positions match the JSON: [null, "A"] gives a
        // list of two with the object at index 1.
        ValueList list;
        list.reserve(ref.value->size());
        bool ok = true;
        for (size_t i = 0; i < ref.value->size(); ++i) {
            auto element = resolveOne(ref, (*ref.value)[i], Where(where).element(i));
            if (element)
                list.push_back(std::move(*element));
            else
                ok = false;
        }
        if (ok) value = Value(std::move(list));
    } else {
        value = resolveOne(ref, *ref.value, where);
    }
    if (value && !ref.field->set(*ref.component, *value))
        fail(ref.ctx, where("the value does not fit this field"));
}

}  // namespace engine
