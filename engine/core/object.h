#pragma once
// Scene objects and their transforms. Objects are owned by their scene (roots) or their parent
// (children); everybody else holds a Ref.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class GameObject;
class Scene;

enum class Space { Self, World };

/// Position, rotation and scale of an object relative to its parent. World values are derived
/// on each read, so they are never stale.
class Transform : public Trackable {
  public:
    explicit Transform(GameObject& owner) : object_(&owner) {}

    GameObject& gameObject() const { return *object_; }

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    void setLocalPosition(const Vector3& p) {
        localPosition_ = p;
        changed();
    }
    void setLocalRotation(const Quaternion& q) {
        localRotation_ = glm::normalize(q);
        changed();
    }
    void setLocalScale(const Vector3& s) {
        localScale_ = s;
        changed();
    }
    Vector3 localEulerAngles() const { return quaternionToEuler(localRotation_); }
    void setLocalEulerAngles(const Vector3& degrees) {
        localRotation_ = eulerToQuaternion(degrees);
        changed();
    }

    Vector3 position() const;
    void setPosition(const Vector3& world);
    Quaternion rotation() const;
    void setRotation(const Quaternion& world);
    Vector3 eulerAngles() const { return quaternionToEuler(rotation()); }
    void setEulerAngles(const Vector3& degrees) { setRotation(eulerToQuaternion(degrees)); }
    /// The product of the scales down the hierarchy (exact without rotated non-uniform parents).
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

    /// Turns the forward axis towards a world point.
    void lookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3(0, 1, 0));
    void lookAt(const Transform& target) { lookAt(target.position()); }
    void translate(const Vector3& delta, Space space = Space::Self);
    void rotate(const Vector3& eulerDegrees, Space space = Space::Self);

    glm::mat4 localToWorld() const;
    Vector3 transformPoint(const Vector3& local) const;
    Vector3 inverseTransformPoint(const Vector3& world) const;
    Vector3 transformDirection(const Vector3& local) const { return rotation() * local; }

    // Hierarchy.
    Transform* parent() const;
    /// Re-parents; by default the world pose stays where it was.
    void setParent(Transform* parent, bool keepWorldPose = true);
    Transform& root();
    size_t childCount() const;
    /// The child at an index, or null (with a log line) when out of range.
    Transform* child(size_t index) const;
    /// A descendant by name or by path ("Panel/Button"), active or not; null when none.
    Transform* find(std::string_view path) const;
    size_t siblingIndex() const;
    bool isChildOf(const Transform& ancestor) const;

  private:
    friend class GameObject;
    /// Tells the runtime this transform moved (physics re-reads only what moved).
    void changed();

    GameObject* object_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
};

class GameObject : public Trackable {
  public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    /// Physics and rendering layer, 0..31; other values are clamped with a log line.
    void setLayer(int layer);
    bool isStatic() const { return static_; }
    void setStatic(bool s) { static_ = s; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    /// Switches the object on or off; hooks run through the hierarchy below it.
    void setActive(bool on);
    bool destroying() const { return destroying_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    /// The runtime running this object, or null while its scene is still being built.
    Runtime* runtime() const;

    // Components.
    template <class T>
    T& addComponent() {
        auto owned = std::make_unique<T>();
        T& c = *owned;
        attach(std::move(owned));
        return c;
    }
    Behaviour& addComponent(std::unique_ptr<Behaviour> component) {
        return attach(std::move(component));
    }
    const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }

    /// The first component of type T on this object (not being destroyed), or null.
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (!c->destroying())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroying())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// Depth-first over this object and its descendants; inactive ones only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_) {
            if (ch->destroying_) continue;
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    /// This object or the nearest ancestor with a component of type T.
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }

    // Hierarchy (the transform offers the same with poses).
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject& root();
    /// Creates an empty child, active, at the parent's origin.
    GameObject& createChild(std::string name);

    /// Calls `operation` on every component of this object that has it; no receiver is fine.
    void sendMessage(std::string_view operation) const;
    void sendMessage(std::string_view operation, const Value& arg) const;

    /// The path from the scene root ("HUD/pause").
    std::string path() const;

    /// Marks for destruction at the end of the frame; look-ups ignore it at once.
    void destroy();

    /// Its transform or layer changed since the runtime's list of moved objects was last drained.
    bool touched() const { return touchedSlot_ >= 0; }

  private:
    friend class Transform;
    friend class Behaviour;
    friend class Scene;
    friend class Runtime;

    Behaviour& attach(std::unique_ptr<Behaviour> component);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : getComponents<T>())
            out.push_back(t);
        for (auto& ch : children_)
            if (!ch->destroying_) ch->collectInChildren<T>(out, includeInactive);
    }
    void setSceneRecursive(Scene* scene);
    void markDestroying();
    void noteTouched();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool static_ = false;
    bool destroying_ = false;
    int32_t touchedSlot_ = -1;  // index in the runtime's list of moved objects, -1 when not in it
    Transform transform_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Behaviour>> components_;
};

inline void Transform::changed() {
    if (object_->touchedSlot_ < 0) object_->noteTouched();
}

}  // namespace engine
