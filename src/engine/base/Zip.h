// Reading and writing zip archives. Entry names are UTF-8. One object serves one thread at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Bytes.h"
#include "engine/base/Files.h"

namespace Engine {

class ZipError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

struct ZipEntry {
    std::string name;  // Comes from outside: pass it through JoinInside before it names a file.
    std::uint64_t size = 0;
    // Where the archive's directory lists it.
    std::uint64_t directoryOffset = 0;
    std::uint64_t number = 0;
};

// Everything here throws ZipError for an archive that is missing, cut or damaged.
class ZipReader {
public:
    // The file stays open while the reader lives.
    explicit ZipReader(const Path& file);
    explicit ZipReader(ByteView archive);
    ~ZipReader();

    // In archive order.
    const std::vector<ZipEntry>& Entries() const { return entries; }
    // Null when there is no such entry.
    const ZipEntry* Find(std::string_view name) const;

    // Hands the content to `sink` in pieces of at most 4 KiB. The checksum is verified after the last one.
    void Read(const ZipEntry& entry, const std::function<void(ByteView)>& sink);
    // The whole content. A few bytes can unpack to gigabytes, so an entry that is said to be or turns out to be larger
    // than `limit` is refused, before any of it is read when the directory tells.
    static constexpr std::uint64_t WholeEntryLimit = 64 << 20;
    Bytes Read(const ZipEntry& entry, std::uint64_t limit = WholeEntryLimit);

    // The archive's own length, and where in it the last read ended.
    std::uint64_t Length() const { return length; }
    std::uint64_t Position() const;

private:
    struct Archive;
    void ListEntries();

    std::unique_ptr<Archive> archive;
    std::vector<ZipEntry> entries;
    std::uint64_t length = 0;
};

// Builds an archive in memory. Entries carry a fixed date, so equal content gives an equal archive.
class ZipWriter {
public:
    ZipWriter();
    ~ZipWriter();

    void Add(const std::string& name, ByteView content);
    // The whole archive. Nothing can be added afterwards.
    Bytes Finish();

private:
    struct Archive;
    std::unique_ptr<Archive> archive;
};

}  // namespace Engine
