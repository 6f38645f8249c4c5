// The steps of a content build. Each is one file in steps/.
#pragma once

#include "content/Build.h"

namespace Content {

void CopyPlainFiles(Build& build);
void BuildPictures(Build& build);
void BuildSounds(Build& build);
// Sound banks, with their sounds.
void BuildBanks(Build& build);
// Also templates and animations. All are checked by reading them as the game does.
void BuildScenes(Build& build);
void BuildTables(Build& build);
void BuildSettingsFile(Build& build);
void BuildBundles(Build& build);
// The data archives that a first start extracts, and the installed pack header for hot-update builds.
void BuildDataArchives(Build& build);
void ListPackagedFiles(Build& build);

// Runs them all, with the game's package folder set to the one being built. Gives the mistakes that were found.
std::vector<std::string> BuildPackage(const Engine::Path& sourceDir, const Engine::Path& packageDir);

}  // namespace Content
