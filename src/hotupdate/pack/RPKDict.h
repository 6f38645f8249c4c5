// The entries of a header by path, in the order they were first added, and the list of entries a comparison found.
#pragma once

#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "hotupdate/pack/RPKFileInfo.h"
#include "hotupdate/pack/RPKHeader.h"

namespace Corvane::RPK {

class RPKDict {
public:
    explicit RPKDict(HashMethod hashMethod) : hashMethod(hashMethod) {}
    // A path that comes twice keeps its first entry; the second is logged as an error and dropped.
    explicit RPKDict(const RPKHeader& header);

    HashMethod hashMethod;
    // Paths compare exactly. Assigning to a present path keeps its place.
    tsl::ordered_map<std::string, RPKFileInfo> Dict;

    // Replaces an entry of the same path in its place.
    void Add(const RPKFileInfo& info) { Dict.insert_or_assign(info.file, info); }
    // In enumeration order. headerLength stays 0 until the header is written.
    RPKHeader ToRPKHeader() const;
    // One entry a line.
    std::string ToString() const;
};

// The entries in which two headers differ.
struct Diff {
    std::vector<RPKFileInfo> files;
};

}  // namespace Corvane::RPK
