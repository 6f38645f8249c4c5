/*
 * Converts between a header's parallel lists and a map of entries by path. The constructor gathers
 * each index into one entry that owns its data, and ToRPKHeader spreads the entries out again in
 * the map's order.
 */
#include "hotupdate/pack/RPKDict.h"

#include "engine/base/Strings.h"
#include "framework/logging/Logger.h"

namespace Corvane::RPK {

RPKDict::RPKDict(const RPKHeader& header) : hashMethod(header.hashMethod) {
    for (int i = 0; i < header.fileCount; ++i) {
        RPKFileInfo info(header.hashMethod);
        info.file = header.files.at(i);
        const auto hash = header.Hash(i);
        info.hash.assign(hash.begin(), hash.end());
        info.start = header.Start(i);
        info.end = header.End(i);
        // When the path is present, try_emplace changes nothing and returns the kept entry for the
        // log. The dictionary may thus hold fewer entries than header.fileCount.
        if (const auto [kept, added] = Dict.try_emplace(info.file, info); !added) {
            // The paths come from a header from outside and may hold control characters.
            Logger::LogErrorFormat("重复的键值：{0}, {1}", Engine::EscapeControls(info.ToString()),
                                   Engine::EscapeControls(kept->second.ToString()));
        }
    }
}

RPKHeader RPKDict::ToRPKHeader() const {
    RPKHeader header;
    header.hashMethod = hashMethod;
    header.fileCount = static_cast<int>(Dict.size());
    // One pass fills all the lists, so entry i has its path at i and its offsets at 2i and 2i + 1.
    for (const auto& [path, info] : Dict) {
        header.files.push_back(path);
        header.hashes.insert(header.hashes.end(), info.hash.begin(), info.hash.end());
        header.offsets.push_back(info.start);
        header.offsets.push_back(info.end);
    }
    return header;
}

std::string RPKDict::ToString() const {
    std::string text;
    for (const auto& [path, info] : Dict) text += info.ToString() + "\n";
    return text;
}

}  // namespace Corvane::RPK
