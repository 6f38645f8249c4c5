// One resource file of the sub-package, as the asset collector records it: which play stage first used it.
#pragma once

#include <cstddef>
#include <string>

#include "engine/base/Enum.h"
#include "engine/base/Json.h"

namespace Corvane::HotUpdate {

class SubPackageFileInfo {
public:
    enum class FileType { bundle = 0, bank = 1, video = 2, map = 3 };
    friend NAME_ENUM(FileType, bundle, bank, video, map);

    std::string fileName;
    int stage = 0;
    FileType type = FileType::bundle;

    // The folder of a type's files, in the download root and in the sub-package; empty for an unknown type.
    static std::string TypeFolder(FileType type);
    // The type's folder, "/" and the file name.
    std::string FilePath() const { return TypeFolder(type) + "/" + fileName; }

    // "(filename=..., stage=..., type=...)"
    std::string ToString() const;
    Engine::Json Write() const;

    // By name and type; the stage does not count.
    bool operator==(const SubPackageFileInfo& other) const { return fileName == other.fileName && type == other.type; }
};

}  // namespace Corvane::HotUpdate

template <>
struct std::hash<Corvane::HotUpdate::SubPackageFileInfo> {
    std::size_t operator()(const Corvane::HotUpdate::SubPackageFileInfo& info) const noexcept {
        return std::hash<std::string>{}(info.fileName) * 31 + static_cast<std::size_t>(info.type);
    }
};
