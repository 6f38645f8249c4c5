/*
 * Reads and writes zip archives through minizip, whose file access is redirected to a
 * std::streambuf. ZipReader lists the directory once when it is made, and Read later jumps to an
 * entry by its recorded place and unpacks it piece by piece. ZipWriter compresses each entry into
 * a memory buffer, and Finish completes the archive there. Status codes become ZipErrors in Check.
 * A minizip handle has one current entry, so a sink must not start another read on the same
 * reader.
 */
#include "engine/base/Zip.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <limits>
#include <sstream>
#include <utility>

#include <minizip/unzip.h>
#include <minizip/zip.h>

namespace Engine {
namespace {

constexpr std::size_t PieceSize = 4096;
// Bit 11 of an entry's flags, which declares its name to be UTF-8.
constexpr uLong Utf8NameFlag = 1 << 11;

// Lets minizip work on a stream buffer, so that files and memory take the same road.
template <std::ios::openmode Direction>
zlib_filefunc64_def AccessThrough(std::streambuf& buffer) {
    zlib_filefunc64_def access{};
    // Only borrowed: the buffer must outlive the minizip handle opened with this access.
    access.opaque = &buffer;
    access.zopen64_file = [](void* opaque, const void*, int) { return opaque; };
    access.zread_file = [](void* opaque, void*, void* into, uLong count) -> uLong {
        // An exception must not pass through minizip's C code, so a failing read counts as 0
        // bytes.
        try {
            return static_cast<std::streambuf*>(opaque)->sgetn(static_cast<char*>(into), count);
        } catch (const std::ios::failure&) {
            return 0;
        }
    };
    access.zwrite_file = [](void* opaque, void*, const void* from, uLong count) -> uLong {
        return static_cast<std::streambuf*>(opaque)->sputn(static_cast<const char*>(from), count);
    };
    access.ztell64_file = [](void* opaque, void*) -> ZPOS64_T {
        // A stringbuf has separate positions for reading and writing, and Direction picks the one
        // that is in use.
        return static_cast<std::streambuf*>(opaque)->pubseekoff(0, std::ios::cur, Direction);
    };
    access.zseek64_file = [](void* opaque, void*, ZPOS64_T offset, int origin) -> long {
        const auto from = origin == ZLIB_FILEFUNC_SEEK_SET   ? std::ios::beg
                          : origin == ZLIB_FILEFUNC_SEEK_CUR ? std::ios::cur
                                                             : std::ios::end;
        return static_cast<std::streambuf*>(opaque)->pubseekoff(offset, from, Direction) < 0 ? -1 : 0;
    };
    // Closing does nothing here, since the buffer belongs to the Archive.
    access.zclose_file = access.zerror_file = [](void*, void*) { return 0; };
    return access;
}

// minizip refuses an archive that is nothing but its end record.
bool HasNoEntries(std::streambuf& buffer) {
    // The length is given because the literal contains zeros, at the first of which a plain
    // conversion would stop.
    constexpr std::string_view EndRecord("PK\5\6\0\0\0\0\0\0\0\0", 12);
    const auto access = AccessThrough<std::ios::in>(buffer);
    // Filled with spaces, so a source too short to fill it cannot match.
    std::string start(EndRecord.size(), ' ');
    buffer.pubseekpos(0, std::ios::in);
    access.zread_file(access.opaque, nullptr, start.data(), start.size());
    return start == EndRecord;
}

void Check(int status, std::string_view what, std::string_view entry = {}) {
    // minizip's writing half uses the same 0 for success, so this serves both directions.
    if (status == UNZ_OK) return;
    throw ZipError(std::string(what) + std::string(entry) + " (zip error " + std::to_string(status) + ")");
}

}  // namespace

struct ZipReader::Archive {
    explicit Archive(std::unique_ptr<std::streambuf> source) : buffer(std::move(source)) {
        auto access = AccessThrough<std::ios::in>(*buffer);
        handle = unzOpen2_64("", &access);
        // An archive without entries is accepted with a null handle, and ListEntries then leaves
        // the list empty.
        if (!handle && !HasNoEntries(*buffer)) throw ZipError("not a zip archive");
    }
    // This body runs before the members are destroyed, so the buffer is still there while minizip
    // closes.
    ~Archive() { unzClose(handle); }

    std::unique_ptr<std::streambuf> buffer;
    unzFile handle;
};

ZipReader::ZipReader(const Path& file) {
    auto buffer = std::make_unique<std::filebuf>();
    if (!buffer->open(file, std::ios::in | std::ios::binary)) throw ZipError("cannot open " + file.string());
    archive = std::make_unique<Archive>(std::move(buffer));
    ListEntries();
}

// The bytes are copied into the buffer, so the caller's need not outlive the constructor.
ZipReader::ZipReader(ByteView bytes)
    : archive(std::make_unique<Archive>(std::make_unique<std::stringbuf>(std::string(AsText(bytes)), std::ios::in))) {
    ListEntries();
}

// Defined here because Archive is still incomplete in the header, where unique_ptr could not
// delete it.
ZipReader::~ZipReader() = default;

void ZipReader::ListEntries() {
    // Measured before the check for a handle, so an archive without entries has its length too.
    length = archive->buffer->pubseekoff(0, std::ios::end, std::ios::in);
    if (!archive->handle) return;
    unz_global_info64 summary;
    Check(unzGetGlobalInfo64(archive->handle, &summary), "cannot read the directory");

    // A name's length is a 16-bit field, so any name fits. One that fills the buffer gets no
    // terminating zero, which is why the string below is built from size_filename.
    std::vector<char> name(std::numeric_limits<std::uint16_t>::max());
    for (std::uint64_t i = 0; i < summary.number_entry; ++i) {
        Check(i == 0 ? unzGoToFirstFile(archive->handle) : unzGoToNextFile(archive->handle), "damaged directory");
        unz_file_info64 info;
        unz64_file_pos place;
        Check(unzGetCurrentFileInfo64(archive->handle, &info, name.data(), name.size(), nullptr, 0, nullptr, 0),
              "damaged directory");
        Check(unzGetFilePos64(archive->handle, &place), "damaged directory");
        entries.push_back({std::string(name.data(), info.size_filename), info.uncompressed_size,
                           place.pos_in_zip_directory, place.num_of_file});
    }
}

const ZipEntry* ZipReader::Find(std::string_view name) const {
    // Searches in order, so the first of several equal names wins. The list does not change after
    // construction, and the pointer holds as long as the reader.
    const auto found = std::ranges::find(entries, name, &ZipEntry::name);
    return found == entries.end() ? nullptr : &*found;
}

void ZipReader::Read(const ZipEntry& entry, const std::function<void(ByteView)>& sink) {
    const unz64_file_pos place{entry.directoryOffset, entry.number};
    Check(unzGoToFilePos64(archive->handle, &place), "cannot find ", entry.name);
    Check(unzOpenCurrentFile(archive->handle), "cannot open ", entry.name);

    std::array<std::uint8_t, PieceSize> piece;
    std::uint64_t total = 0;
    while (const int count = unzReadCurrentFile(archive->handle, piece.data(), piece.size())) {
        // A negative count is an error code, so Check throws. Zero ends the loop.
        if (count < 0) Check(count, "cannot read ", entry.name);
        total += count;
        sink(ByteView(piece).first(count));
    }
    // A checksum mismatch shows up only here, when the sink has already received every piece; what
    // it got counts only once Read returns.
    Check(unzCloseCurrentFile(archive->handle), "wrong checksum in ", entry.name);
    // minizip skips the checksum of an entry that ends early.
    if (total != entry.size) throw ZipError(entry.name + " is cut short");
}

Bytes ZipReader::Read(const ZipEntry& entry, std::uint64_t limit) {
    const auto refuse = [&] {
        throw ZipError(entry.name + " is larger than the " + std::to_string(limit) + " bytes that it may have");
    };
    // Has to come before the reserve, because the size is the archive's own claim and would decide
    // how much memory is requested.
    if (entry.size > limit) refuse();
    Bytes content;
    content.reserve(entry.size);
    Read(entry, [&](ByteView piece) {
        // The claim may be too low, so the real pieces are counted as well. With a limit of 10000,
        // a third piece of 4096 would make 12288 and is refused before it is stored.
        if (content.size() + piece.size() > limit) refuse();
        content.insert(content.end(), piece.begin(), piece.end());
    });
    return content;
}

std::uint64_t ZipReader::Position() const { return archive->buffer->pubseekoff(0, std::ios::cur, std::ios::in); }

struct ZipWriter::Archive {
    Archive() {
        auto access = AccessThrough<std::ios::out>(buffer);
        handle = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &access);
        if (!handle) throw ZipError("cannot start an archive");
    }
    ~Archive() {
        // Finish leaves the handle null, so only an archive that was never finished is closed
        // here.
        if (handle) zipClose(handle, nullptr);
    }

    std::stringbuf buffer{std::ios::out};
    zipFile handle;
};

ZipWriter::ZipWriter() : archive(std::make_unique<Archive>()) {}
ZipWriter::~ZipWriter() = default;

void ZipWriter::Add(const std::string& name, ByteView content) {
    // The format stores the length of a name in 16 bits, and minizip takes the length of the
    // content as an unsigned int.
    if (name.size() > std::numeric_limits<std::uint16_t>::max() || content.size() >= std::numeric_limits<uInt>::max()) {
        throw ZipError("too large for an archive: " + name.substr(0, 200));
    }
    zip_fileinfo info{};
    // The month stays 0, which is January, while days count from 1.
    info.tmz_date.tm_year = 2020;
    info.tmz_date.tm_mday = 1;
    // Negative window bits ask for raw deflate data without a zlib header, as zip entries hold it.
    Check(zipOpenNewFileInZip4_64(archive->handle, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                  0, Utf8NameFlag, 0),
          "cannot add ", name);
    if (!content.empty()) {
        Check(zipWriteInFileInZip(archive->handle, content.data(), content.size()), "cannot write ", name);
    }
    Check(zipCloseFileInZip(archive->handle), "cannot finish ", name);
}

Bytes ZipWriter::Finish() {
    // zipClose writes the directory, so the buffer is complete only afterwards. The handle is
    // cleared first, so the destructor does not close it again even if this throws.
    Check(zipClose(std::exchange(archive->handle, nullptr), nullptr), "cannot finish the archive");
    return ToBytes(archive->buffer.view());
}

}  // namespace Engine
