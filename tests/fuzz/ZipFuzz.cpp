// A zip archive: its directory, each entry's content, and where each entry's name would put it.
#include <cstdlib>

#include "Fuzz.h"
#include "engine/base/Files.h"
#include "engine/base/Zip.h"
#include "hotupdate/archive/ZipUtil.h"

void Fuzz::Run(Engine::ByteView data) {
    (void)Corvane::ZipUtil::UnZip(data);
    try {
        Engine::ZipReader archive(data);
        const Engine::Path root = "/extract/here";
        for (const Engine::ZipEntry& entry : archive.Entries()) {
            if (const auto target = Engine::JoinInside(root, entry.name)) {
                const auto below = target->lexically_normal().lexically_relative(root);
                if (below.empty() || *below.begin() == "..") std::abort();
            }
            try {
                (void)archive.Read(entry);
            } catch (const Engine::ZipError&) {
            }
        }
    } catch (const Engine::ZipError&) {
    }
}
