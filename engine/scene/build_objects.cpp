// Building objects: plain entries, template instances built in place, and their overrides.
#include <algorithm>

#include "engine/scene/build_state.h"
#include "engine/scene/content_files.h"
#include "engine/scene/field_values.h"

namespace engine {

using namespace scene_file;

namespace {

// A '/' separates the names in an object path and an empty path means the scope itself, so a name
// with either property could not be addressed.
bool validName(const json& v) {
    if (!v.is_string()) return false;
    const auto& s = v.get_ref<const std::string&>();
    return !s.empty() && s.find('/') == std::string::npos;
}

std::string badName(const json& v) {
    return "expected a name without '/', got " + shown(v);
}

}  // namespace

// ---- Objects ----------------------------------------------------------------------------------

void SceneBuild::Impl::runTask(Task task) {
    // An overrides task without an entry belongs to an instance that could not be built and is
    // dropped. An object task builds one object and queues its children, so depth in the scene
    // does not become depth on the call stack.
    if (task.kind == Task::Kind::Overrides) {
        if (task.entry) applyOverrides(task);
        return;
    }
    buildEntry(*task.entry, task.parent, task.ctx, task.prototypeRoot, task.defaultName,
               task.index);
}

// The parent decides first. Without one, a prototype's root is stored among the scene's templates
// and anything else becomes a root of the scene. The prototype is filed under the template's name,
// whatever name the object itself has, because references look it up by that.
GameObject& SceneBuild::Impl::createObject(std::string name, GameObject* parent,
                                           const TemplateDef* prototypeRoot) {
    if (parent) return parent->createChild(std::move(name));
    if (prototypeRoot)
        return scene->addTemplate(prototypeRoot->name,
                                  std::make_unique<GameObject>(std::move(name)));
    return scene->createRoot(std::move(name));
}

// Creates the object for one entry and returns it with its children still waiting as tasks, or
// null when nothing was created. ctx is taken by value because the new object may become its
// scope.
GameObject* SceneBuild::Impl::buildEntry(const json& entry, GameObject* parent, Ctx ctx,
                                         const TemplateDef* prototypeRoot,
                                         const std::string& defaultName, size_t index) {
    // Names an entry in messages while it has no object yet: the third child of Base is "Base/#2",
    // the third root is "#2", and the root of a prototype goes by its template's name.
    auto unnamed = [&] {
        if (!parent && prototypeRoot) return prototypeRoot->name;
        return (parent ? parent->path() + "/" : std::string()) + "#" + std::to_string(index);
    };
    if (!entry.is_object()) {
        fail(ctx, Where(ctx, unnamed())("expected an object entry, got " + shown(entry)));
        return nullptr;
    }
    // Every template instance runs quiet, as its prototype reports the same faults. Depth differs
    // from place to place, though, so this error is made loud.
    if (ctx.depth > kMaxDepth) {
        Ctx loud = ctx;  // the same template may sit shallower elsewhere, so say it here
        loud.quiet = false;
        fail(loud, Where(ctx, unnamed())("objects are nested more than " +
                                         std::to_string(kMaxDepth) + " levels deep"));
        return nullptr;
    }
    // Must come before the name is read, since an instance without "name" is valid and gets its
    // name from the template.
    if (entry.contains("template"))
        return buildInstance(entry, parent, ctx, prototypeRoot, defaultName, index);

    // Only the root of a template has a default name. Any other plain entry must bring its own.
    std::string name = defaultName;
    if (auto it = entry.find("name"); it != entry.end()) {
        if (!validName(*it)) {
            fail(ctx, Where(ctx, unnamed()).part(key("name"))(badName(*it)));
            return nullptr;
        }
        name = it->get<std::string>();
    } else if (name.empty()) {
        fail(ctx, Where(ctx, unnamed())("missing \"name\""));
        return nullptr;
    }

    GameObject& object = createObject(std::move(name), parent, prototypeRoot);
    // Counts only objects really created, so it can stay below totalObjects when entries fail.
    ++builtObjects;
    // The first object created after newScope was set is the root of the prototype or instance.
    // Relative references inside it start there, and clearing the flag lets its children inherit
    // this scope instead of each opening their own.
    if (ctx.newScope) {
        ctx.scope = &object;
        ctx.newScope = false;
    }
    checkKeys(entry,
              {"name", "tag", "layer", "active", "static", "position", "rotation", "scale",
               "components", "children"},
              Where(ctx, &object), ctx);
    // Tag, layer and transform are set first, so components are created on an object that already
    // has its place in the scene.
    applyProperties(entry, object, ctx);
    if (auto it = entry.find("components"); it != entry.end()) buildComponents(*it, object, ctx);
    pushChildren(entry, object, ctx);
    return &object;
}

// Builds the template's own entry again at this place instead of copying the prototype, then lays
// the instance's name and properties over the result. Overrides are queued, because the children
// they may address do not exist yet.
GameObject* SceneBuild::Impl::buildInstance(const json& entry, GameObject* parent, const Ctx& ctx,
                                            const TemplateDef* prototypeRoot,
                                            const std::string& defaultName, size_t index) {
    const std::string placeholder = parent          ? parent->path() + "/#" + std::to_string(index)
                                    : prototypeRoot ? prototypeRoot->name
                                                    : "#" + std::to_string(index);
    // The path the instance is going to have, for errors raised before it exists.
    const std::string at =
        entry.contains("name") && validName(entry["name"])
            ? (parent ? parent->path() + "/" : std::string()) + entry["name"].get<std::string>()
            : placeholder;
    const json& t = entry["template"];
    if (!t.is_string()) {
        fail(ctx,
             Where(ctx, at).part(key("template"))("expected a template name, got " + shown(t)));
        return nullptr;
    }
    const auto& name = t.get_ref<const std::string&>();
    auto found = templates.find(name);
    if (found == templates.end()) {
        fail(ctx, Where(ctx, at)("unknown template \"" + name + "\""));
        return nullptr;
    }
    const TemplateDef& def = found->second;
    // Walks the templates currently open, innermost first, looking for this one. If A holds B and
    // B holds A again, the text grows from "A" to "B -> A" to "A -> B -> A" and stops there.
    for (const Chain* c = ctx.chain.get(); c; c = c->outer.get()) {
        if (c->name != name) continue;
        std::string cycle = name;
        for (const Chain* d = ctx.chain.get(); d; d = d->outer.get()) {
            cycle = d->name + " -> " + cycle;
            if (d->name == name) break;
        }
        // Each cycle closes on a template whose prototype is being built; report it there.
        Ctx report = ctx;
        if (ctx.prototype && ctx.prototype->name == name) report.quiet = false;
        fail(report, Where(ctx, at)("template cycle " + cycle));
        return nullptr;
    }

    // Overrides must run after the whole instance exists, so their slot goes below its children.
    size_t slot = tasks.size();
    // The task goes in before the instance exists; its object and scope are filled in further
    // down.
    const auto overrides = entry.find("overrides");
    if (overrides != entry.end()) tasks.push_back(Task::overrides(*overrides, ctx));

    // Inside the template, errors refer to the template's file and relative paths start at the new
    // root. The depth is kept, as the instance stands where its entry stood. Quiet avoids
    // repeating for every instance what the prototype has already reported.
    Ctx inner = ctx;
    inner.source = def.source;
    inner.quiet = true;
    inner.newScope = true;
    inner.chain = std::make_shared<const Chain>(Chain{name, ctx.chain});
    // prototypeRoot is passed on, so a template whose entry is itself an instance of another
    // template is still stored under its own name.
    GameObject* object = buildEntry(*def.entry, parent, inner, prototypeRoot, def.name, index);
    if (overrides != entry.end()) {
        // Found again by index, because buildEntry has pushed children and inner overrides since,
        // and a reference taken earlier might not survive that.
        Task& o = tasks[slot];
        if (!object) o.entry = nullptr;
        o.parent = object;
        // True when this entry is itself the root of a template, so its instance becomes the
        // scope. Otherwise the outer scope stays: relative paths written in overrides start from
        // where the instance is written, not from the instance.
        if (o.ctx.newScope) {
            o.ctx.scope = object;
            o.ctx.newScope = false;
        }
    }
    if (!object) return nullptr;

    // The entry's own "name" comes first, then the name of a surrounding template, then whatever
    // the template gave its root. With template "Crate" whose entry is named "Box", a plain
    // instance is called "Box" and one with "name": "Left" is called "Left". An invalid name is
    // reported but does not undo the instance.
    if (auto it = entry.find("name"); it != entry.end()) {
        if (validName(*it))
            object->setName(it->get<std::string>());
        else
            fail(ctx, Where(ctx, object).part(key("name"))(badName(*it)));
    } else if (!defaultName.empty()) {
        object->setName(defaultName);
    }
    // "components" and "children" are not among the keys of an instance; its components are
    // changed through "overrides".
    checkKeys(entry,
              {"template", "name", "tag", "layer", "active", "static", "position", "rotation",
               "scale", "overrides"},
              Where(ctx, object), ctx);
    // Runs after the template's own properties, so the instance's values win and the keys it
    // leaves out keep the template's.
    applyProperties(entry, *object, ctx);
    return object;
}

// An absent key changes nothing, which is what lets this run twice on one object, first for the
// template and then for the instance. A value that cannot be read is reported and leaves the
// property as it was.
void SceneBuild::Impl::applyProperties(const json& entry, GameObject& object, const Ctx& ctx) {
    auto read = [&](const char* k, auto reader, auto apply) {
        auto it = entry.find(k);
        if (it == entry.end()) return;
        std::string error;
        if (auto v = reader(*it, error))
            apply(*v);
        else
            fail(ctx, Where(ctx, &object).part(key(k))(error));
    };
    auto vector3 = [](const json& v, std::string& e) { return readVector(v, false, e); };
    read("tag", readString, [&](const std::string& v) { object.setTag(v); });
    read("layer", readInt, [&](int v) {
        if (v < 0 || v > 31)
            fail(ctx,
                 Where(ctx, &object).part(key("layer"))(std::to_string(v) + " is outside 0..31"));
        else
            object.setLayer(v);
    });
    read("active", readBool, [&](bool v) { object.setActive(v); });
    read("static", readBool, [&](bool v) { object.setStatic(v); });
    read("position", vector3, [&](const Vector3& v) { object.transform().setLocalPosition(v); });
    read("rotation", vector3, [&](const Vector3& v) { object.transform().setLocalEulerAngles(v); });
    read("scale", vector3, [&](const Vector3& v) { object.transform().setLocalScale(v); });
}

// Components are created in list order, and a bad entry costs only that component.
void SceneBuild::Impl::buildComponents(const json& list, GameObject& object, const Ctx& ctx) {
    const Where where(ctx, &object);
    if (!list.is_array()) {
        fail(ctx, Where(where).part(key("components"))("expected an array of components, got " +
                                                       shown(list)));
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const json& c = list[i];
        const std::string nth = "component #" + std::to_string(i);
        if (!c.is_object()) {
            fail(ctx, Where(where).part(nth)("expected a component entry, got " + shown(c)));
            continue;
        }
        auto type = c.find("type");
        if (type == c.end() || !type->is_string()) {
            fail(ctx, Where(where).part(nth)("missing \"type\""));
            continue;
        }
        const auto& typeName = type->get_ref<const std::string&>();
        const TypeInfo* info = registry.type(typeName);
        if (!info) {
            fail(ctx, Where(where).component(typeName)("unknown component type"));
            continue;
        }
        if (!info->create) {
            fail(ctx, Where(where).component(typeName)("this type cannot be created"));
            continue;
        }
        // The component is on the object before its fields are read, so it stays there, with its
        // defaults, even when some of them fail.
        setMembers(info->create(object), c, ctx, true);
    }
}

// Queues the children instead of building them. The tasks keep a pointer to the object, so it must
// stay where it is until they have run.
void SceneBuild::Impl::pushChildren(const json& entry, GameObject& object, const Ctx& ctx) {
    auto it = entry.find("children");
    if (it == entry.end()) return;
    if (!it->is_array()) {
        fail(ctx, Where(ctx, &object)
                      .part(key("children"))("expected an array of objects, got " + shown(*it)));
        return;
    }
    Ctx child = ctx;
    // The only place where depth grows: it counts parent and child levels, not templates within
    // templates.
    ++child.depth;
    // A stack: push in reverse so that children are built, and kept, in their order.
    for (size_t i = it->size(); i-- > 0;)
        tasks.push_back(Task::object((*it)[i], &object, child, i));
}

// Needs both an entry and an object; buildInstance fills them in and runTask drops a task without
// an entry. When templates are nested, the inner instance's task lies higher on the stack and runs
// first, so the overrides of the outer instance are applied last and win.
void SceneBuild::Impl::applyOverrides(const Task& task) {
    const json& overrides = *task.entry;
    GameObject& root = *task.parent;
    const Ctx& ctx = task.ctx;
    if (!overrides.is_object()) {
        fail(ctx,
             Where(ctx, &root)
                 .part(key("overrides"))("expected {\"path\": {\"ComponentType\": {...}}}, got " +
                                         shown(overrides)));
        return;
    }
    for (const auto& item : overrides.items()) {
        const std::string& path = item.key();
        GameObject* target = &root;
        // An empty key means the instance's root. A leading '/' would mean the top of the scene in
        // a reference, so here it finds nothing and is reported.
        if (!path.empty()) {
            Transform* t = path[0] == '/' ? nullptr : root.transform().find(path);
            target = t ? &t->gameObject() : nullptr;
        }
        const Where where = Where(ctx, &root).part("overrides \"" + path + "\"");
        if (!target) {
            fail(ctx, where("no object at this path inside the instance"));
            continue;
        }
        if (!item.value().is_object()) {
            fail(ctx,
                 where("expected {\"ComponentType\": {field: value}}, got " + shown(item.value())));
            continue;
        }
        for (const auto& comp : item.value().items()) {
            Behaviour* component = nullptr;
            for (const auto& c : target->components())
                if (c->typeInfo().name == comp.key()) {
                    // Takes the first component of that class, so with two of the same class on
                    // one object the override changes the earlier one.
                    component = c.get();
                    break;
                }
            const Where at = Where(ctx, target).component(comp.key());
            if (!component) {
                fail(ctx, at("the object has no such component to override"));
                continue;
            }
            if (!comp.value().is_object()) {
                fail(ctx, at("expected an object of fields, got " + shown(comp.value())));
                continue;
            }
            // Only the fields named are touched, but an array field is replaced as a whole:
            // overriding a list of five with [1] leaves one element.
            setMembers(*component, comp.value(), ctx, false);
        }
    }
}

}  // namespace engine
