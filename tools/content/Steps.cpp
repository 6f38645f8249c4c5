#include "content/Steps.h"

#include "engine/Application.h"

namespace Content {
namespace {

// In order: a step may read what those before it have made.
constexpr std::array Steps{
    &CopyPlainFiles,    &BuildPictures, &BuildSounds,  &BuildBanks,        &BuildTables,
    &BuildSettingsFile, &BuildScenes,   &BuildBundles, &BuildDataArchives,
    &ListPackagedFiles,  // Last, so that it lists all the others.
};

}  // namespace

std::vector<std::string> BuildPackage(const Engine::Path& sourceDir, const Engine::Path& packageDir) {
    Engine::Application::packageDir = packageDir;
    Build build(sourceDir, packageDir);
    for (const auto step : Steps) {
        if (build.Mistakes().empty()) build.Try(sourceDir, [&] { step(build); });
    }
    build.Finish();
    return build.Mistakes();
}

}  // namespace Content
