// A node of the scene tree: a name, a placement, components and children.
//
// Functions that need an object take a reference; whatever is optional or kept is a Ref. A plain pointer from here is
// good until the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Engine {

enum class NodeKind { Plain, Rectangle };
enum class Include { Active, Inactive };  // Whether a search also enters objects that are switched off.
enum class Keep { LocalPlacement, WorldPlacement };

class SceneObject final : public Object {
public:
    // A new object in the scene, at the top level or as the last child of `parent`.
    static Ref<SceneObject> Create(std::string name, Ref<SceneObject> parent = {}, NodeKind kind = NodeKind::Plain);
    // An object outside the scene, as templates and scenes being read are. Nothing in such a tree is ever called.
    SceneObject(std::string name, NodeKind kind);
    ~SceneObject() override;

    std::string name;
    std::string tag;
    int layer = 0;                    // 0 to 31; cameras choose what they draw by layer.
    bool survivesSceneLoads = false;  // Counts for objects at the top level; their children stay with them.

    Transform& Node() const { return static_cast<Transform&>(*components.front()); }
    bool IsRectangle() const { return kind == NodeKind::Rectangle; }
    // Throws when the object is not an interface rectangle.
    RectNode& Rectangle() const;

    bool IsActiveSelf() const { return activeSelf; }
    // In the scene, and switched on together with everything above it.
    bool IsActiveInScene() const { return activeInScene; }
    void SetActive(bool active);

    // Destroys the object and everything below it at the end of the frame. Until then it can be used, but searches
    // skip it and its behaviours get no more frames.
    void Destroy();
    bool IsDoomed() const { return doomed; }

    SceneObject* Parent() const { return parent; }
    // An empty parent means the top level. The object becomes the last child unless the parent stays the same.
    void SetParent(Ref<SceneObject> newParent, Keep keep = Keep::LocalPlacement);
    bool IsAtOrBelow(const SceneObject& ancestor) const;
    int ChildCount() const { return static_cast<int>(children.size()); }
    SceneObject& Child(int index) const { return *children.at(index); }
    // Later siblings draw over earlier ones.
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void MoveToFirstSibling() { SetSiblingIndex(0); }
    void MoveToLastSibling();

    // The object at a path of child names, "a/b", active or not. The empty path is this object.
    Ref<SceneObject> FindChild(std::string_view path);
    // The first active object of that name in the scene.
    static Ref<SceneObject> Find(std::string_view name);

    // Calls `visit` for this object and everything below it, parents first. It must not move objects.
    template <class Visit>
    void ForEachInTree(Include include, Visit&& visit) {
        if (doomed) return;
        visit(*this);
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (include == Include::Inactive || children[i]->activeSelf) children[i]->ForEachInTree(include, visit);
        }
    }

    // On an active object, a behaviour's OnCreate and OnEnable run inside this call.
    template <class T>
    Ref<T> AddComponent() {
        return static_cast<T&>(AddComponent(&MakeComponent<T>));
    }
    Component& AddComponent(ComponentFactory factory);

    // The first component that is a T, or null. T may be an interface.
    template <class T>
    T* TryGet() const {
        for (const auto& component : components) {
            if (auto* found = dynamic_cast<T*>(component.get()); found && !component->doomed) return found;
        }
        return nullptr;
    }
    template <class T>
    Ref<T> GetComponent() const {
        return TryGet<T>();
    }
    template <class T>
    Ref<T> GetOrAddComponent() {
        auto found = GetComponent<T>();
        return found ? found : AddComponent<T>();
    }
    // On this object or the nearest one above it.
    template <class T>
    Ref<T> GetComponentInParents() const {
        auto found = GetComponent<T>();
        return found || !parent ? found : parent->GetComponentInParents<T>();
    }
    // On this object or below it.
    template <class T>
    Ref<T> GetComponentInChildren(Include include = Include::Active) {
        T* found = nullptr;
        ForEachInTree(include, [&](SceneObject& object) { found = found ? found : object.TryGet<T>(); });
        return found;
    }

    // Calls `visit` for each component that is a T, in the order they were added. T may be an interface.
    template <class T, class Visit>
    void ForEachComponent(Visit&& visit) const {
        for (std::size_t i = 0; i < components.size(); ++i) {
            if (auto* found = dynamic_cast<T*>(components[i].get()); found && !components[i]->doomed) visit(*found);
        }
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> found;
        ForEachComponent<T>([&](T& component) { found.emplace_back(component); });
        return found;
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(Include include = Include::Active) {
        std::vector<Ref<T>> found;
        ForEachInTree(include, [&](SceneObject& object) {
            object.ForEachComponent<T>([&](T& component) { found.emplace_back(component); });
        });
        return found;
    }

    // Takes over a tree from outside the scene as the last child. In the scene, its behaviours are created here.
    SceneObject& Adopt(std::unique_ptr<SceneObject> child);

    std::string ToString() const { return name; }

private:
    friend class TreeCopy;
    friend class World;
    using List = std::vector<std::unique_ptr<SceneObject>>;

    List& Siblings() const;
    std::unique_ptr<SceneObject> Detach();
    void MarkDoomed();
    // Brings activeInScene up to date in this tree, and only then makes the calls that are due.
    void RefreshActivity();
    void SpreadActivity(std::vector<Ref<Component>>& affected);

    NodeKind kind;
    bool activeSelf = true;
    bool activeInScene = false;
    bool isSceneRoot = false;
    bool doomed = false;
    SceneObject* parent = nullptr;
    List children;
    std::vector<std::unique_ptr<Component>> components;  // The transform comes first.
};

}  // namespace Engine
