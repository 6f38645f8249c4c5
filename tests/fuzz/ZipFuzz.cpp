// A zip archive: its directory, each entry's content, and an extraction that must keep to its folder.
#include <cstdlib>

#include "Fuzz.h"
#include "engine/base/Files.h"
#include "engine/base/Zip.h"
#include "hotupdate/archive/ZipUtil.h"

namespace {

// Into a folder a few levels down the scratch folder, which must hold nothing else afterwards.
void ExtractInPlace(Engine::ByteView data) {
    const Engine::Path root = Fuzz::Scratch() / "1" / "2" / "3";
    std::filesystem::remove_all(Fuzz::Scratch());
    std::filesystem::create_directories(root);
    (void)Corvane::ZipUtil::UnZipFileByBytes(Engine::Bytes(data.begin(), data.end()), root);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Fuzz::Scratch())) {
        const auto below = entry.path().lexically_relative(root);
        if (!below.empty() && *below.begin() == ".." && !root.string().starts_with(entry.path().string())) {
            std::abort();
        }
    }
}

}  // namespace

void Fuzz::Run(Engine::ByteView data) {
    (void)Corvane::ZipUtil::UnZip(data);
    ExtractInPlace(data);
    try {
        Engine::ZipReader archive(data);
        for (const Engine::ZipEntry& entry : archive.Entries()) {
            try {
                (void)archive.Read(entry);
            } catch (const Engine::ZipError&) {
            }
        }
    } catch (const Engine::ZipError&) {
    }
}
