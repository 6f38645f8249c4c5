/*
 * Builds objects from the JSON of scenes and templates. The shorthands are expanded first, then
 * TreeReader makes the whole tree with names, placement and components, and at last it fills in
 * the components' fields. References between objects are looked up in that last pass, from the
 * object that holds the component outwards. On the way up an error gathers the file name, the path
 * of the object and the component or node it came from.
 */
#include "engine/assets/SceneFile.h"

#include <fmt/format.h>

#include "engine/assets/Includes.h"
#include "engine/assets/JsonFields.h"
#include "engine/base/Files.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/ObjectQuery.h"

namespace Engine::SceneFile {
namespace {

constexpr int LayerCount = 32;

int DepthOf(const SceneObject* object) { return object ? 1 + DepthOf(object->Parent()) : 0; }

std::string PathOf(const SceneObject& object) {
    return object.Parent() ? PathOf(*object.Parent()) + "/" + object.name : object.name;
}

// One number stands for all of them.
template <class Vector>
Vector Spread(const Json& value) {
    return value.is_number() ? Vector(value.get<float>()) : JsonFields::Value<Vector>(value);
}

void ReadPlacement(JsonFields& fields, Transform& node) {
    Vec3 position(0);
    fields("position", position);
    node.SetLocalPosition(position);
    if (node.Owner().IsRectangle()) node.Rectangle().SetAnchoredPosition(position);

    if (const Json* rotation = fields.Take("rotation")) {
        // A single number turns about z alone, so 90 means (0, 0, 90). Spread would put it on all
        // three axes.
        node.SetLocalEulerAngles(rotation->is_number() ? Vec3(0, 0, rotation->get<float>()) : Spread<Vec3>(*rotation));
    }
    if (const Json* scale = fields.Take("scale"); scale && scale->is_number()) {
        node.localScale = Spread<Vec3>(*scale);
    } else {
        // A list of two changes x and y and keeps the node's z.
        fields("scale", node.localScale);
    }
}

// The margins are those at the low and at the high end of the axis.
void Stretch(RectNode& rect, int axis, Vec2 margins) {
    // Starts from the present position, so that the other axis keeps its part when this one is
    // written back.
    Vec2 position = rect.AnchoredPosition();
    rect.anchorMin[axis] = 0;
    rect.anchorMax[axis] = 1;
    // Margins of 10 and 30 with a pivot of 0.5 give a size of -40 and a position of 10 - 40 * 0.5
    // = -10: the rectangle is 40 smaller than its parent, and its middle lies 10 below the
    // parent's on this axis.
    rect.sizeDelta[axis] = -margins[0] - margins[1];
    position[axis] = margins[0] + rect.sizeDelta[axis] * rect.pivot[axis];
    rect.SetAnchoredPosition(position);
}

void Stretch(RectNode& rect, Vec4 margins) {
    // The low margins come first, then the high ones: (1, 2, 3, 4) leaves 1 and 3 on the x axis, 2
    // and 4 on the y axis.
    for (int axis = 0; axis < 2; ++axis) Stretch(rect, axis, {margins[axis], margins[axis + 2]});
}

void ReadRectangle(JsonFields& fields, RectNode& rect) {
    // One "anchor" sets both corners to the same point; "anchorMin" and "anchorMax" are read after
    // it and can still move either.
    fields("anchor", rect.anchorMin)("anchor", rect.anchorMax);
    fields("anchorMin", rect.anchorMin)("anchorMax", rect.anchorMax)("pivot", rect.pivot)("size", rect.sizeDelta);
    // Comes after the pivot, which the position is worked out from, and replaces the anchors and
    // the size read above on the axes it stretches.
    if (const Json* margins = fields.Take("stretch")) Stretch(rect, Spread<Vec4>(*margins));
    if (const Json* margins = fields.Take("stretchX")) Stretch(rect, 0, Spread<Vec2>(*margins));
    if (const Json* margins = fields.Take("stretchY")) Stretch(rect, 1, Spread<Vec2>(*margins));
}

void ReadNode(const Json& json, SceneObject& object) {
    JsonFields fields(json);
    ReadPlacement(fields, object.Node());
    if (object.IsRectangle()) ReadRectangle(fields, object.Rectangle());
    fields.Finish();
}

// Builds every object before it reads any component's fields, since those may refer to objects further down.
class TreeReader {
public:
    explicit TreeReader(const AssetFinder& find) : find(find) {}

    World::Trees Read(const Json& roots) {
        for (const Json& root : roots) Build(root, nullptr);
        for (const Unread& unread : unreadComponents) {
            Within(PathOf(unread.component->Owner()) + ": " + unread.type, [&] { ReadFields(unread); });
        }
        // Moves the trees out, so a reader is good for one Read.
        return std::move(trees);
    }

private:
    struct Unread {
        Component* component;
        std::string type;
        // Points into the JSON that was given to Read, which therefore has to stay alive and
        // unchanged until the last pass is over.
        const Json* fields;
    };

    void Build(const Json& json, SceneObject* parent) {
        // "rect" makes a rectangle and "transform" a plain node; with neither, the object follows
        // its parent, and a root is plain.
        const bool isRectangle =
            json.contains("rect") || (!json.contains("transform") && parent && parent->IsRectangle());
        auto made = std::make_unique<SceneObject>(NameOf(json), isRectangle ? NodeKind::Rectangle : NodeKind::Plain);
        SceneObject& object = *made;
        // The object has no parent yet, so its path is put together from the parent's. The
        // children are built outside of this call, or their errors would name the upper objects
        // twice.
        Within((parent ? PathOf(*parent) + "/" : "") + object.name, [&] {
            // Set before the object is read, so that a "layer" of its own replaces the inherited
            // one.
            object.layer = parent ? parent->layer : 0;
            ReadObject(json, object);
        });
        parent ? parent->Adopt(std::move(made)) : *trees.emplace_back(std::move(made));
        if (const Json* children = FindMember(json, "children")) {
            for (const Json& child : *children) Build(child, &object);
        }
    }

    void ReadObject(const Json& json, SceneObject& object) {
        JsonFields fields(json);
        bool active = true;
        fields("name", object.name)("tag", object.tag)("layer", object.layer)("active", active);
        fields("survivesSceneLoads", object.survivesSceneLoads);
        // Asked for only so that Finish accepts it; Build reads the children.
        fields.Take("children");
        if (object.name.empty()) throw ContentError("an object has no name");
        if (object.layer < 0 || object.layer >= LayerCount) throw ContentError("layer: expected 0 to 31");
        object.SetActive(active);

        const char* nodeKey = object.IsRectangle() ? "rect" : "transform";
        if (const Json* node = fields.Take(nodeKey)) {
            Within(nodeKey, [&] { ReadNode(*node, object); });
        } else if (object.IsRectangle()) {
            // A rectangle about which the file says nothing fills its parent.
            Stretch(object.Rectangle(), Vec4(0));
        }
        if (const Json* components = fields.Take("components")) AddComponents(*components, object);
        fields.Finish();
    }

    void AddComponents(const Json& components, SceneObject& object) {
        if (!components.is_object()) throw ContentError("components: expected an object");
        for (const auto& item : components.items()) {
            const ComponentFactory factory = ComponentTypes::Find(item.key());
            if (!factory) throw ContentError(fmt::format("unknown component \"{}\"", item.key()));
            const auto add = [&](const Json& fields) {
                unreadComponents.push_back({&object.AddComponent(factory), item.key(), &fields});
            };
            // A list adds one component of the type for each of its items, and an empty list adds
            // none.
            if (!item.value().is_array()) {
                add(item.value());
            } else {
                for (const Json& fields : item.value()) add(fields);
            }
        }
    }

    void ReadFields(const Unread& unread) const {
        JsonFields fields(*unread.fields, find, [&](std::string_view text, bool (*fits)(const Object&)) {
            return Resolve(text, unread.component->Owner(), fits);
        });
        // For a component that is no Behaviour, "enabled" is an unknown field unless its own
        // description has one.
        if (auto* behaviour = dynamic_cast<Behaviour*>(unread.component)) {
            bool enabled = true;
            fields("enabled", enabled);
            behaviour->SetEnabled(enabled);
        }
        unread.component->Describe(fields);
        fields.Finish();
    }

    Object* Resolve(std::string_view text, SceneObject& holder, bool (*fits)(const Object&)) const {
        // "Shop/Coin:Label" means the Label on Shop/Coin, and ".:Label" the one on the holder
        // itself. Without a colon the whole text is the path, and the first candidate that fits
        // the field is taken, the object before its components.
        const auto colon = text.rfind(':');
        const auto path = text.substr(0, colon);
        const auto type = colon == text.npos ? "" : text.substr(colon + 1);
        SceneObject& object = path == "." ? holder : FindNearest(path, holder);

        Object* found = nullptr;
        const auto consider = [&](Object& candidate) {
            if (!found && fits(candidate) && (type.empty() || TypeName(typeid(candidate)) == type)) found = &candidate;
        };
        consider(object);
        object.ForEachComponent<Component>(consider);
        if (!found) throw ContentError(fmt::format("\"{}\" has no component of the field's type", text));
        return found;
    }

    SceneObject& FindNearest(std::string_view path, SceneObject& holder) const {
        const ObjectQuery query(path);
        std::vector<SceneObject*> matches;
        // An index of 2 needs three matches; without an index one will do.
        const auto enough = [&] { return matches.size() > query.index.value_or(0); };
        // Widens the search one parent at a time and starts the list anew each time, so the
        // matches of the smallest scope that has enough are used. A name near the holder thus wins
        // over the same name elsewhere.
        for (SceneObject* scope = &holder; scope && !enough(); scope = scope->Parent()) {
            matches.clear();
            query.Collect(*scope, Include::Inactive, matches);
        }
        if (!enough()) {
            matches.clear();
            // The last resort is all trees together, which also reaches objects under other roots.
            for (const auto& tree : trees) query.Collect(*tree, Include::Inactive, matches);
        }
        if (!enough()) throw ContentError(fmt::format("there is no object \"{}\"", path));
        // An index counts in the order in which the query collected the matches, so it has to be
        // applied before the sorting below.
        if (query.index) return *matches[*query.index];

        std::ranges::stable_sort(matches, {}, &DepthOf);
        // The match nearest to the root wins, but only when it is alone at its depth: depths of 2,
        // 3 and 3 give the first, while 2 and 2 are an error.
        if (matches.size() > 1 && DepthOf(matches[0]) == DepthOf(matches[1])) {
            throw ContentError(fmt::format("\"{}\" may mean {} or {}", path, PathOf(*matches[0]), PathOf(*matches[1])));
        }
        return *matches.front();
    }

    const AssetFinder& find;
    World::Trees trees;
    std::vector<Unread> unreadComponents;
};

}  // namespace

std::shared_ptr<Template> ReadTemplate(std::string_view fileName, std::string_view json, const AssetFinder& find) {
    return Within(fileName, [&] {
        Json root = ParseContentJson(json);
        // A name written in the file stays, since emplace does not replace a member; otherwise
        // "Kit/Coin.json" is named "Coin". Anything but an object is left for ExpandObject to
        // refuse, as emplace would turn a null into an object.
        if (root.is_object()) root.emplace("name", Path(fileName).stem().string());
        root = ExpandObject(std::move(root), find);
        auto read = std::make_shared<Template>(std::move(TreeReader(find).Read(Json::array({root})).front()));
        // Keeps the expanded text, because a file that includes this template merges its changes
        // into the source without expanding that again.
        read->source = WriteJson(root);
        return read;
    });
}

World::Trees ReadScene(std::string_view fileName, std::string_view json, const AssetFinder& find) {
    return Within(fileName, [&] { return TreeReader(find).Read(ExpandList(ParseContentJson(json), find)); });
}

}  // namespace Engine::SceneFile
