// Whole text files and folder copies. Text is UTF-8, and a file starts with a byte-order mark. Safe on any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Files.h"

namespace Corvane::FileUtil {

using Names = std::vector<std::string>;

// False for a folder, and for a path that cannot be examined.
bool IsFile(const Engine::Path& path);

// Nothing for a missing file, and after an error line for one that cannot be read or, with a limit, is larger.
std::optional<std::string> ReadAllText(const Engine::Path& path);
std::optional<std::string> ReadAllText(const Engine::Path& path, std::uintmax_t limit);

// Both log a failed write and give false, but throw when the folder cannot be made. A failed WriteAllText leaves the
// old file whole.
bool WriteAllText(const Engine::Path& path, std::string_view text);
bool WriteTxtLine(const Engine::Path& path, std::string_view line);

// Copies what Recursive lists, but for the excluded suffixes. Stops with an exception at the first failure.
void CopyDirFile(const Engine::Path& sourceDir, const Engine::Path& desDir, std::string_view title = {},
                 bool isEncry = false, const Names& exceptsFloder = {}, const Names& exceptsSuffix = {});

// Appends the files below a folder, leaving out ".meta" files and ".svn" folders. `exceptFloder` names further
// folders to leave out, of the first level only.
void Recursive(const Engine::Path& path, Names& files, const Names& exceptFloder = {});

}  // namespace Corvane::FileUtil
