/*
 * Copies animations, templates and scenes into the package, writes the order of the scenes, and
 * then loads everything once to find mistakes. Copying comes first because the loading reads what
 * sources refer to from the package. The objects loaded for the checks are not kept.
 */
#include <fmt/format.h>

#include "content/Steps.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetFile.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/JsonFields.h"
#include "engine/assets/SceneFile.h"

namespace Content {
namespace {

using namespace Engine;

// A track finds its target by a path below the animator's owner, so a renamed child would break
// the clip. Inactive objects are searched too, and the first missing target ends the check.
void CheckAnimators(SceneObject& tree) {
    for (const auto& animator : tree.GetComponentsInChildren<Animator>(Include::Inactive)) {
        for (const AnimationClip& clip : animator->Clips()) {
            for (const AnimationTrack& track : clip.tracks) {
                if (animator->Owner().FindChild(track.path)) continue;
                throw ContentError(fmt::format("{}: Animator: the clip \"{}\" moves \"{}\", which is not there",
                                               animator->Owner().name, clip.name, track.path));
            }
        }
    }
}

// Gives the sources back, so that the caller can check them after all three kinds have been
// copied.
std::vector<Source> Copy(Build& build, std::string_view folder, const std::string& to, std::string_view extension) {
    const auto sources = build.Sources(folder, ".json");
    for (const Source& source : sources) build.Write(to + source.path + std::string(extension), AsBytes(source.Text()));
    return sources;
}

void BuildSceneOrder(Build& build, const std::vector<Source>& scenes) {
    const Path file = build.sourceDir / "settings/scenes.json";
    build.Try(file, [&] {
        // A missing settings file counts as an empty list, and order.json is written all the same.
        const Json order = ParseContentJson(ReadTextFile(file).value_or("[]"));
        for (const std::string& name : JsonFields::Value<std::vector<std::string>>(order)) {
            if (std::ranges::count(scenes, name, &Source::path) == 0) throw ContentError("there is no scene " + name);
        }
        build.Write("scenes/order.json", AsBytes(WriteJson(order)));
    });
}

}  // namespace

void BuildScenes(Build& build) {
    const std::string resources = "resources/";
    const auto animations = Copy(build, "animations", resources, AssetFile::AnimationExtension);
    const auto templates = Copy(build, "templates", resources, AssetFile::TemplateExtension);
    const auto scenes = Copy(build, "scenes", "scenes/", AssetFile::SceneExtension);
    BuildSceneOrder(build, scenes);

    // Only this run's outputs count, so that a leftover cannot stand in for a source that was removed.
    std::vector<std::string> names = build.Outputs(resources);
    // The library knows its files by their names below "resources/"; `read` puts the folder back
    // in front.
    for (std::string& name : names) name.erase(0, resources.size());
    // The library needs `find` when it is made, and `find` needs the library. The empty optional
    // gives `find` something to refer to; it must be filled before the first lookup.
    std::optional<AssetLibrary> library;
    const AssetFinder find = [&](std::string_view path, AssetTest fits) { return library->Load(path, fits); };
    const auto read = [&](const std::string& name) { return ReadFile(build.packageDir / resources / name); };
    library.emplace(names, read, find);

    // Reading is the whole check here: the result is dropped, and a mistake is reported against
    // its source file.
    for (const Source& source : animations) build.Try(source.file, [&] { AnimationSet::Read(source.Text(), find); });
    for (const Source& source : templates) {
        build.Try(source.file,
                  [&] { CheckAnimators(SceneFile::ReadTemplate(source.file.string(), source.Text(), find)->Root()); });
    }
    for (const Source& source : scenes) {
        build.Try(source.file, [&] {
            for (const auto& tree : SceneFile::ReadScene(source.file.string(), source.Text(), find))
                CheckAnimators(*tree);
        });
    }
}

}  // namespace Content
