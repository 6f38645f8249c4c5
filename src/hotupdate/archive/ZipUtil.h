// Zip archives for the update: extracting the packaged data archive into the download root, with a progress pair
// that the update screens show, and writing archives on the build side. Entry names are UTF-8.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Bytes.h"
#include "engine/base/Files.h"
#include "engine/base/Stream.h"
#include "engine/base/Zip.h"

namespace Corvane {

class ZipUtil {
public:
    // The length of the archive being extracted and how far into it the extraction has read; both 0 between
    // extractions. Written by the extracting thread, read by the frame for the bar.
    static inline std::atomic<std::int64_t> allSize = 0;
    static inline std::atomic<std::int64_t> curSize = 0;

    // The extractions never throw: they return an error text, which is empty on success. Entry names come from
    // outside, so a name that would leave the folder (after one leading "/" is dropped) or holds a control character
    // fails the extraction before anything is written. Each file is written to a temporary name that no entry can take
    // (path + "\x01.temp") and renamed over the old one once complete; when that fails, the temporary file is removed
    // and the old file stays.
    //
    // An empty folder means a folder beside the archive, named after it.
    //
    // `limit`, when given, is the most that the file of an entry's name may hold where it is used: an entry that the
    // archive says is larger is left out with an error line, before any of it is written, and the old file stays.
    using MemberLimit = std::function<std::uint64_t(std::string_view name)>;
    static std::string UnZipFile(const Engine::Path& zipFilePath, Engine::Path unZipDir, const MemberLimit& limit = {});
    static std::string UnZipFileByBytes(const std::optional<Engine::Bytes>& bytes, const Engine::Path& unZipDir,
                                        const MemberLimit& limit = {});

    // The content of every entry, back to back, from position 0. A damaged archive ends it early, with an error line.
    static std::unique_ptr<Engine::MemoryStream> UnZip(Engine::ByteView source);
    // Throws Engine::FileError.
    static Engine::Bytes LoadBytes(const Engine::Path& path);
    // An archive of one entry; nothing, after an error line, when it cannot be made.
    static std::optional<Engine::Bytes> Zip(Engine::ByteView source, const std::string& fileName);

    // Archives the files below `sourcePath` but ".meta" and ".DS_Store" files and ".svn" folders. Entry names are
    // the paths below the source, behind the source's own folder name (lower-cased with `isRootLower`) when
    // `isContainRoot`. With `isEncrypt` contents pass through the data-file cipher. `exclude`, when it has two
    // elements or more: files whose extension holds the last one are left out when their path below the source, with
    // "\" for "/", holds any of the others. Throws what reading a source throws.
    static void ZipDir(const Engine::Path& sourcePath, const Engine::Path& desPath, bool isContainRoot, bool isEncrypt,
                       bool isRootLower, const std::vector<std::string>& exclude = {});
    // One folder level of ZipDir; `folder` lies below `sourcePath`.
    static void CreateZipFiles(const Engine::Path& sourcePath, const Engine::Path& folder, Engine::ZipWriter& zip,
                               const std::string& rootName, bool isContainRoot, bool isEncrypt, bool isRootLower,
                               const std::vector<std::string>& exclude);

private:
    static std::string Extract(Engine::ZipReader& reader, const Engine::Path& unZipDir, const MemberLimit& limit);
};

}  // namespace Corvane
