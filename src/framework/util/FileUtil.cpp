#include "framework/util/FileUtil.h"

#include <algorithm>
#include <limits>

#include "engine/base/Stream.h"
#include "engine/base/Strings.h"
#include "framework/crypto/EncryptTool.h"
#include "framework/logging/Logger.h"
#include "framework/util/NewLine.h"
#include "framework/util/StringUtil.h"

namespace Corvane::FileUtil {
namespace {

namespace fs = std::filesystem;

template <class Write>
bool WriteInFolder(std::string_view operation, const Engine::Path& path, Write write) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    try {
        write();
        return true;
    } catch (const Engine::FileError& e) {
        Logger::LogErrorFormat("{0} Exception {1}", operation, Engine::EscapeControls(e.what()));
        return false;
    }
}

}  // namespace

bool IsFile(const Engine::Path& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

std::optional<std::string> ReadAllText(const Engine::Path& path) {
    return ReadAllText(path, std::numeric_limits<std::uintmax_t>::max());
}

std::optional<std::string> ReadAllText(const Engine::Path& path, std::uintmax_t limit) {
    if (!IsFile(path)) return std::nullopt;
    try {
        auto text = Engine::ReadTextFile(path, limit);
        if (!text) throw Engine::FileError("cannot read", path);
        return text;
    } catch (const Engine::FileError& e) {
        Logger::LogErrorFormat("ReadAllText Exception {0}", Engine::EscapeControls(e.what()));
        return std::nullopt;
    }
}

bool WriteAllText(const Engine::Path& path, std::string_view text) {
    return WriteInFolder("WriteAllText", path,
                         [&] { Engine::WriteFileAtomically(path, std::string(StringUtil::ByteOrderMark) += text); });
}

bool WriteTxtLine(const Engine::Path& path, std::string_view line) {
    return WriteInFolder("WriteTxtLine", path, [&] {
        Engine::FileStream file(path, Engine::FileStream::Mode::Append);
        if (file.Length() == 0) file.Write(Engine::AsBytes(StringUtil::ByteOrderMark));
        file.Write(Engine::AsBytes(line));
        file.Write(Engine::AsBytes(NewLine::DEFAULT));
        file.Close();
    });
}

void CopyDirFile(const Engine::Path& sourceDir, const Engine::Path& desDir, std::string_view, bool isEncry,
                 const Names& exceptsFloder, const Names& exceptsSuffix) {
    Names files;
    Recursive(sourceDir, files, exceptsFloder);
    for (const std::string& file : files) {
        if (std::ranges::any_of(exceptsSuffix, [&](const std::string& end) { return file.ends_with(end); })) continue;
        auto content = Engine::ReadFile(file);
        if (!content) throw Engine::FileError("cannot read", file);
        if (isEncry) content = EncryptTool::Encrypt(std::move(*content));
        Engine::WriteFileAtomically(desDir / Engine::Path(file).lexically_relative(sourceDir), *content,
                                    Engine::Durability::Cached);
    }
}

void Recursive(const Engine::Path& path, Names& files, const Names& exceptFloder) {
    std::vector<Engine::Path> folders;
    for (const auto& entry : fs::directory_iterator(path)) {
        const std::string name = entry.path().filename();
        if (!entry.is_directory()) {
            if (!name.ends_with(".meta")) files.push_back(entry.path().generic_string());
        } else if (!name.ends_with(".svn") && std::ranges::find(exceptFloder, name) == exceptFloder.end()) {
            folders.push_back(entry.path());
        }
    }
    for (const auto& folder : folders) Recursive(folder, files);
}

}  // namespace Corvane::FileUtil
