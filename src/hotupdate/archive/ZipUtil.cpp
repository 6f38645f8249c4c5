#include "hotupdate/archive/ZipUtil.h"

#include <algorithm>

#include "engine/base/Strings.h"
#include "framework/crypto/EncryptTool.h"
#include "framework/logging/Logger.h"

namespace Corvane {
namespace {

struct Target {
    Engine::Path folder;
    std::optional<Engine::Path> file;  // None for a folder entry.
};

// Where an entry goes: its folder part without one leading "/", and its name, both kept inside the folder.
std::optional<Target> TargetOf(const Engine::Path& root, std::string_view name) {
    const auto slash = name.rfind('/');
    std::string_view folder = slash == std::string_view::npos ? "" : name.substr(0, slash);
    const std::string_view file = name.substr(slash == std::string_view::npos ? 0 : slash + 1);
    if (folder.starts_with('/')) folder.remove_prefix(1);
    Target target{root, std::nullopt};
    if (!folder.empty()) {
        const auto inside = Engine::JoinInside(root, folder);
        if (!inside) return std::nullopt;
        target.folder = *inside;
    }
    if (file.empty()) return target;
    target.file = Engine::JoinInside(target.folder, file);
    if (!target.file) return std::nullopt;
    return target;
}

// Resets the progress pair however the extraction ends.
struct ProgressReset {
    ~ProgressReset() {
        ZipUtil::allSize = 0;
        ZipUtil::curSize = 0;
    }
};

std::string BelowSource(const Engine::Path& sourcePath, const Engine::Path& file) {
    return file.lexically_relative(sourcePath).generic_string();
}

bool IsExcluded(const std::string& relative, const std::vector<std::string>& exclude) {
    if (exclude.size() < 2) return false;
    const auto extension = Engine::Path(relative).extension().string();
    if (extension.find(exclude.back()) == std::string::npos) return false;
    std::string windowsPath = relative;
    std::ranges::replace(windowsPath, '/', '\\');
    return std::any_of(exclude.begin(), exclude.end() - 1,
                       [&](const std::string& part) { return windowsPath.find(part) != std::string::npos; });
}

}  // namespace

std::string ZipUtil::UnZipFile(const Engine::Path& zipFilePath, Engine::Path unZipDir, const MemberLimit& limit) {
    if (zipFilePath.empty()) {
        Logger::LogError("压缩文件不能为空！");
        return "(ZipFilePath is Null)";
    }
    if (!std::filesystem::exists(zipFilePath)) {
        Logger::LogError("压缩文件不存在！");
        return "(Not find the file:" + zipFilePath.string() + ")";
    }
    if (unZipDir.empty()) unZipDir = Engine::Path(zipFilePath).replace_extension();
    try {
        std::filesystem::create_directories(unZipDir);
        Engine::ZipReader reader(zipFilePath);
        return Extract(reader, unZipDir, limit);
    } catch (const std::exception& error) {
        // An archive that cannot be opened ends like any other failed extraction.
        Logger::LogException(error);
        return "(" + std::string(error.what()) + ")";
    }
}

std::string ZipUtil::UnZipFileByBytes(const std::optional<Engine::Bytes>& bytes, const Engine::Path& unZipDir,
                                      const MemberLimit& limit) {
    if (!bytes) return "bytes为空";
    try {
        Engine::ZipReader reader(*bytes);
        return Extract(reader, unZipDir, limit);
    } catch (const std::exception& error) {
        Logger::LogException(error);
        return "(" + std::string(error.what()) + ")";
    }
}

std::string ZipUtil::Extract(Engine::ZipReader& reader, const Engine::Path& unZipDir, const MemberLimit& limit) {
    const ProgressReset reset;
    allSize = static_cast<std::int64_t>(reader.Length());
    curSize = 0;
    std::optional<Engine::Path> writing;  // The temporary file of the entry being written, removed when that fails.
    try {
        std::vector<std::pair<const Engine::ZipEntry*, Target>> targets;
        for (const auto& entry : reader.Entries()) {
            if (entry.name.empty()) continue;
            auto target = TargetOf(unZipDir, entry.name);
            if (!target) throw Engine::ZipError("An entry leaves the folder: " + entry.name);
            targets.emplace_back(&entry, std::move(*target));
        }
        for (const auto& [entry, target] : targets) {
            std::filesystem::create_directories(target.folder);
            if (!target.file) continue;
            // The reader stops an entry at the size that the archive gives it.
            if (limit && entry->size > limit(entry->name)) {
                Logger::LogErrorFormat("解压跳过 {0}: {1} bytes, more than the {2} that it may have",
                                       Engine::EscapeControls(entry->name), entry->size, limit(entry->name));
                continue;
            }
            // A cut entry or a full disk leaves the old file, or none, and never half of the new one.
            writing = Engine::EntryTemporary(*target.file);
            Engine::FileStream file(*writing, Engine::FileStream::Mode::Create);
            reader.Read(*entry, [&](Engine::ByteView piece) {
                curSize = static_cast<std::int64_t>(reader.Position());
                file.Write(piece);
            });
            file.Close();
            std::filesystem::rename(*writing, *target.file);
            writing.reset();
        }
        return {};
    } catch (const std::exception& error) {
        if (writing) {
            std::error_code ignored;
            std::filesystem::remove(*writing, ignored);
        }
        Logger::LogException(error);
        return "(" + std::string(error.what()) + ")";
    }
}

std::unique_ptr<Engine::MemoryStream> ZipUtil::UnZip(Engine::ByteView source) {
    auto content = std::make_unique<Engine::MemoryStream>();
    try {
        Engine::ZipReader reader(source);
        for (const auto& entry : reader.Entries()) {
            reader.Read(entry, [&](Engine::ByteView piece) { content->Write(piece); });
        }
    } catch (const std::exception& error) {
        Logger::LogException(error);
    }
    content->SetPosition(0);
    return content;
}

Engine::Bytes ZipUtil::LoadBytes(const Engine::Path& path) {
    auto bytes = Engine::ReadFile(path);
    if (!bytes) throw Engine::FileError("cannot read", path);
    return std::move(*bytes);
}

std::optional<Engine::Bytes> ZipUtil::Zip(Engine::ByteView source, const std::string& fileName) {
    try {
        Engine::ZipWriter writer;
        writer.Add(fileName, source);
        return writer.Finish();
    } catch (const std::exception& error) {
        Logger::LogException(error);
        return std::nullopt;
    }
}

void ZipUtil::ZipDir(const Engine::Path& sourcePath, const Engine::Path& desPath, bool isContainRoot, bool isEncrypt,
                     bool isRootLower, const std::vector<std::string>& exclude) {
    if (sourcePath.native().ends_with('/')) return;
    Engine::ZipWriter zip;
    const std::string rootName = sourcePath.filename().string() + "/";
    CreateZipFiles(sourcePath, sourcePath, zip, rootName, isContainRoot, isEncrypt, isRootLower, exclude);
    Engine::WriteFileAtomically(desPath, zip.Finish());
}

void ZipUtil::CreateZipFiles(const Engine::Path& sourcePath, const Engine::Path& folder, Engine::ZipWriter& zip,
                             const std::string& rootName, bool isContainRoot, bool isEncrypt, bool isRootLower,
                             const std::vector<std::string>& exclude) {
    std::vector<std::filesystem::directory_entry> children(std::filesystem::directory_iterator(folder), {});
    std::ranges::sort(children);
    for (const auto& child : children) {
        // A name that is all extension, such as ".svn", has none for the file system.
        const auto name = child.path().filename().string();
        const auto extension = name.starts_with('.') ? name : child.path().extension().string();
        if (child.is_directory()) {
            if (extension == ".svn") continue;
            CreateZipFiles(sourcePath, child.path(), zip, rootName, isContainRoot, isEncrypt, isRootLower, exclude);
            continue;
        }
        if (extension == ".meta" || extension == ".DS_Store") continue;
        const std::string relative = BelowSource(sourcePath, child.path());
        if (IsExcluded(relative, exclude)) continue;

        Engine::Bytes content = LoadBytes(child.path());
        if (isEncrypt) content = EncryptTool::Encrypt(std::move(content));
        const std::string root = isRootLower ? Engine::ToLower(rootName) : rootName;
        zip.Add(isContainRoot ? root + relative : relative, content);
    }
}

}  // namespace Corvane
