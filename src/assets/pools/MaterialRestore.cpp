/*
 * Gives a pooled object its template's material settings back when it is recycled. Init takes a
 * counted share of the materials recorded for the template, which all objects made from it use
 * together. Recycled compares the object's renderers with that record, path by path. The
 * destructor gives the share back, but the record stays until UnloadUnusedTemplateData finds it
 * without users.
 */
#include "assets/pools/MaterialRestore.h"

#include "assets/AssetManager.h"
#include "engine/base/Clock.h"
#include "engine/scene/ComponentTypes.h"
#include "framework/logging/Logger.h"

namespace Corvane {
namespace {

struct TemplateCache {
    // Held by pointer, so the materials an object refers to stay in place while the map changes.
    std::map<std::uint64_t, std::unique_ptr<MaterialRestore::TemplateData>> byId;
    std::vector<std::unique_ptr<MaterialRestore::TemplateData>> spare;
};

TemplateCache& Cache() { return Engine::Forever<TemplateCache>(); }

}  // namespace

// Not in OnDestroy, which an object that was never active does not get.
MaterialRestore::~MaterialRestore() {
    // Set only once a count has been taken, so each object gives back exactly what it took.
    if (templateMaterials) ReleaseTemplateMaterial(templateId);
}

void MaterialRestore::Init() {
    // A second Init must not count the object twice.
    if (templateMaterials) return;
    const auto original = AssetManager::Instance().poolManager.GetTemplate(Owner());
    if (!original) return;
    templateId = original.Id();
    templateMaterials = &NewTemplateMaterial(*original, templateId);
}

void MaterialRestore::Recycled() {
    if (!templateMaterials) return;
    CacheRenderer();
    for (const auto& [path, renderer] : *renderers) {
        // The renderers were gathered from these same paths, so at() finds each one.
        const auto& original = templateMaterials->at(path);
        if (!renderer || !renderer->sharedMaterial || renderer->sharedMaterial == original) continue;
        renderer->sharedMaterial->shader = original->shader;
        renderer->sharedMaterial->CopyPropertiesFrom(*original);
    }
}

void MaterialRestore::CacheRenderer() {
    // Done once, at the first recycling; later calls reuse the renderers found then.
    if (!templateMaterials || renderers) return;
    renderers.emplace();
    for (const auto& [path, material] : *templateMaterials) {
        if (const auto object = Owner().FindChild(path)) (*renderers)[path] = object->GetComponent<Engine::Renderer>();
    }
}

const MaterialRestore::Materials& MaterialRestore::NewTemplateMaterial(Engine::SceneObject& original,
                                                                       std::uint64_t id) {
    auto& data = Cache().byId[id];
    if (!data) {
        data = RequireTemplateData();
        CreateTemplateMaterial(original, data->template_material);
    }
    ++data->ref_count;
    data->last_use_time = static_cast<float>(Engine::Clock::RealTime());
    return data->template_material;
}

// Reaching zero frees nothing yet. Of three objects, two destroyed leave a count of 1; the third
// makes it 0, and the next unload collects the record.
void MaterialRestore::ReleaseTemplateMaterial(std::uint64_t id) {
    const auto found = Cache().byId.find(id);
    if (found == Cache().byId.end()) return;
    if (found->second->ref_count <= 0) return Logger::LogError("logic error");
    --found->second->ref_count;
}

void MaterialRestore::UnloadUnusedTemplateData() {
    for (auto& [id, data] : Cache().byId) {
        // Moving the data out leaves a null entry, which is erased afterwards because erasing
        // inside the loop would invalidate its iterator.
        if (data->ref_count <= 0) CollectTemplateData(std::move(data));
    }
    std::erase_if(Cache().byId, [](const auto& entry) { return !entry.second; });
}

void MaterialRestore::CreateTemplateMaterial(Engine::SceneObject& original, Materials& materials) {
    materials.clear();
    // Includes renderers that are switched off in the template, since an object may switch them on
    // later.
    for (const auto& renderer : original.GetComponentsInChildren<Engine::Renderer>(Engine::Include::Inactive)) {
        if (renderer->sharedMaterial)
            materials[GetHierarchyPath(original, renderer->Owner())] = renderer->sharedMaterial;
    }
}

std::unique_ptr<MaterialRestore::TemplateData> MaterialRestore::RequireTemplateData() {
    if (Cache().spare.empty()) return std::make_unique<TemplateData>();
    auto data = std::move(Cache().spare.back());
    Cache().spare.pop_back();
    return data;
}

void MaterialRestore::CollectTemplateData(std::unique_ptr<TemplateData> data) {
    *data = {};
    // Already reset, so the next user starts with a zero count and the spare keeps no materials
    // alive.
    Cache().spare.push_back(std::move(data));
}

std::string MaterialRestore::GetHierarchyPath(const Engine::SceneObject& root, const Engine::SceneObject& target) {
    std::string path;
    // Builds the path from the target upwards: "Hat", then "Body/Hat", stopping below the root.
    // The root itself gives an empty path.
    for (const auto* object = &target; object && object != &root; object = object->Parent()) {
        if (!object->name.empty()) path.insert(0, path.empty() ? object->name : object->name + "/");
    }
    return path;
}

void RegisterAssetComponents() { Engine::ComponentTypes::Register<MaterialRestore>(); }

}  // namespace Corvane
