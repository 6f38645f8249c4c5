// Put on the root of a template, it gives an instance's materials the template's look again when the instance is
// returned to the pool.
#pragma once

#include <map>
#include <optional>

#include "assets/pools/IRecycle.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"

namespace Corvane {

class MaterialRestore : public Engine::Behaviour, public IRecycle {
public:
    using Materials = std::map<std::string, std::shared_ptr<Engine::Material>>;  // By hierarchy path.

    // What all instances of one template share.
    struct TemplateData {
        int ref_count = 0;
        float last_use_time = 0;
        Materials template_material;
    };

    ~MaterialRestore() override;

    // The pool learns an instance's template only after the instance's creation, so this is when Init can succeed.
    void RecycleInit() override { Init(); }
    void Recycled() override;

    void Init();
    void CacheRenderer();

    // The map stays valid until it is released and UnloadUnusedTemplateData has run.
    static const Materials& NewTemplateMaterial(Engine::SceneObject& original, std::uint64_t id);
    static void ReleaseTemplateMaterial(std::uint64_t id);
    static void UnloadUnusedTemplateData();

    static void CreateTemplateMaterial(Engine::SceneObject& original, Materials& materials);
    static std::unique_ptr<TemplateData> RequireTemplateData();
    static void CollectTemplateData(std::unique_ptr<TemplateData> data);
    // The names below `root` down to `target`, joined by '/'. Empty names are left out.
    static std::string GetHierarchyPath(const Engine::SceneObject& root, const Engine::SceneObject& target);

private:
    std::uint64_t templateId = 0;
    const Materials* templateMaterials = nullptr;  // Null until initialised.
    std::optional<std::map<std::string, Engine::Ref<Engine::Renderer>>> renderers;
};

void RegisterAssetComponents();

}  // namespace Corvane
