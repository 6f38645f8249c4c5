/*
 * Reads whole files, replaces files in one step and handles paths that come from outside. A write
 * runs through WriteFileAtomically: CreateTemporary opens a new file beside the target, Write
 * fills and closes it, and a rename puts it in place. The FileError that takes an action reads
 * errno, so it has to be built before another call can change that. RemoveLeftoverTemporaries
 * knows strays by their names, so its tests must stay in step with the names that CreateTemporary
 * and EntryTemporary make.
 */
#include "engine/base/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <memory>

#include <fmt/format.h>

#include "engine/base/Strings.h"

namespace Engine {
namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// A failed open gives a null File, for which unique_ptr never calls fclose.
File Open(const Path& path, const char* mode) { return {std::fopen(path.c_str(), mode), &std::fclose}; }

constexpr std::string_view TemporarySuffix = ".tmp";
constexpr std::string_view EntryTemporarySuffix = "\x01.temp";

bool IsDigits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// "<name>.<process>-<count>.tmp", as CreateTemporary names it.
bool IsWriteTemporary(std::string_view name) {
    if (!name.ends_with(TemporarySuffix)) return false;
    name.remove_suffix(TemporarySuffix.size());
    // For "save.json.412-7.tmp" the text is now "save.json.412-7": the last dash precedes the
    // count 7, and the last dot before it precedes the process 412. A dot at position 0 is
    // refused, since no file name would be left in front of it.
    const auto dash = name.rfind('-');
    const auto dot = name.rfind('.', dash);
    return dash != name.npos && dot != name.npos && dot > 0 && IsDigits(name.substr(dash + 1)) &&
           IsDigits(name.substr(dot + 1, dash - dot - 1));
}

// A new file beside `path`, under a name that no other write uses: the process and a count, created exclusively in case
// a killed program with the same process id left that name behind. `temporary` names it, and stays empty when none was
// made.
File CreateTemporary(const Path& path, Path& temporary) {
    // Shared by all threads, so two writes in one process never draw the same number.
    static std::atomic<std::uint64_t> count = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const Path name = Path(path) += fmt::format(".{}-{}{}", getpid(), count++, TemporarySuffix);
        const int descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a taken name is worth another try, which draws the next count. Any other error,
        // such as a missing folder, would come back each time.
        if (descriptor < 0 && errno == EEXIST) continue;
        if (descriptor < 0) break;
        temporary = name;
        File file{fdopen(descriptor, "wb"), &std::fclose};
        // Without a stream nothing else owns the descriptor. `temporary` is already set here, so
        // the caller still removes the file.
        if (!file) close(descriptor);
        return file;
    }
    return {nullptr, &std::fclose};
}

bool Write(File file, ByteView content, Durability durability) {
    if (!file) return false;
    // Writes the content as one item, so any result but 1 means that part of it is missing. Empty
    // content is left out because fwrite gives 0 for it, which would look like a failure.
    if (!content.empty() && std::fwrite(content.data(), content.size(), 1, file.get()) != 1) return false;
    if (std::fflush(file.get()) != 0) return false;
    // fsync only reaches what the kernel has, so the stream's own buffer must be flushed first.
    if (durability == Durability::Flushed && fsync(fileno(file.get())) != 0) return false;
    // Closing can still report a write error, so its result counts. release() keeps the File from
    // closing the stream a second time.
    return std::fclose(file.release()) == 0;
}

// Takes the error number before anything that building the text calls can change it.
std::string Describe(std::string_view action, const Path& path, int error) {
    return fmt::format("{} {}: {}", action, ShownPath(path), std::generic_category().message(error));
}

}  // namespace

FileError::FileError(std::string_view action, const Path& path) : runtime_error(Describe(action, path, errno)) {}

std::string ShownPath(const Path& path) { return EscapeControls(path.string(), EscapedTextLimit / 2); }

std::optional<Bytes> ReadFile(const Path& path) { return ReadFile(path, std::numeric_limits<std::uintmax_t>::max()); }

std::optional<Bytes> ReadFile(const Path& path, std::uintmax_t limit) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    if (size > limit) {
        // Uses the constructor that takes a finished message: no call has failed here, so errno
        // has nothing to add.
        throw FileError(
            fmt::format("{} has {} bytes, more than the {} that it may have", ShownPath(path), size, limit));
    }
    const File file = Open(path, "rbe");
    Bytes content(size);
    // A file that shrank after its size was taken fails this read and gives nothing, rather than
    // content with zeros at its end.
    if (!file || (size > 0 && std::fread(content.data(), size, 1, file.get()) != 1)) return std::nullopt;
    return content;
}

std::optional<std::string> ReadTextFile(const Path& path) {
    return ReadTextFile(path, std::numeric_limits<std::uintmax_t>::max());
}

std::optional<std::string> ReadTextFile(const Path& path, std::uintmax_t limit) {
    const auto content = ReadFile(path, limit);
    if (!content) return std::nullopt;
    return std::string(SkipByteOrderMark(AsText(*content)));
}

std::vector<std::string> ListFiles(const Path& folder) {
    std::vector<std::string> names;
    std::error_code missing;
    // A missing folder sets the error and yields the end iterator, so the loop does not run and
    // the list stays empty.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, missing)) {
        if (entry.is_regular_file()) names.push_back(entry.path().lexically_relative(folder));
    }
    // Directory iteration has no defined order; sorting makes the result the same on each run.
    std::ranges::sort(names);
    return names;
}

void WriteFileAtomically(const Path& path, ByteView content, Durability durability) {
    // A folder that cannot be made shows up as a failed write.
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);

    Path temporary;
    File file = CreateTemporary(path, temporary);
    // The temporary lies in the target's own folder, so the rename stays within one file system
    // and swaps the files in one step.
    if (Write(std::move(file), content, durability) && std::rename(temporary.c_str(), path.c_str()) == 0) return;
    // Built before unlink, which could replace the errno that the message reports.
    const FileError failure("cannot write", path);
    if (!temporary.empty()) unlink(temporary.c_str());
    throw failure;
}

// `path` here is the member, which is declared before `descriptor` and so is already set. O_PATH
// only marks the file and needs no permission to read it.
HeldFile::HeldFile(Path held) : path(std::move(held)), descriptor(open(path.c_str(), O_PATH | O_CLOEXEC)) {}

HeldFile::~HeldFile() {
    if (descriptor >= 0) close(descriptor);
}

bool HeldFile::SetAside(const Path& aside, std::error_code& error) const {
    // Cleared first, so that false without an error means that the path names another file or
    // none.
    error.clear();
    // Held open, the file keeps its number: no other file can have it meanwhile. Only a rename over the path in the
    // moment between this look and the rename could still slip through.
    struct stat held {};
    struct stat there {};
    if (descriptor < 0 || fstat(descriptor, &held) != 0 || stat(path.c_str(), &there) != 0) return false;
    // File numbers are unique only within one device, so both must match.
    if (held.st_dev != there.st_dev || held.st_ino != there.st_ino) return false;
    std::filesystem::rename(path, aside, error);
    return !error;
}

TemporaryFolder::TemporaryFolder(std::string_view prefix) {
    std::string pattern = std::filesystem::temp_directory_path() / fmt::format("{}-XXXXXX", prefix);
    // mkdtemp writes the chosen name over the X characters, so it needs a buffer of our own, and
    // creates the folder for this user only.
    if (!mkdtemp(pattern.data())) throw FileError("cannot create", pattern);
    path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // A destructor must not throw, so a failed removal is passed over.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::optional<Path> JoinInside(const Path& root, std::string_view relative) {
    // Takes the character as unsigned, so that bytes from 0x80 up, as in UTF-8 names, do not count
    // as control characters.
    const auto isControl = [](unsigned char c) { return c < 0x20 || c == 0x7F; };
    // A leading slash must be refused because joining a rooted path would drop `root` altogether.
    if (relative.empty() || relative.starts_with('/') || std::ranges::any_of(relative, isControl)) return std::nullopt;
    const auto pieces = Split(relative, '/');
    // Compares whole pieces: "a..b" is accepted, while "a/../b" is refused even though it would
    // end up inside.
    if (std::ranges::find(pieces, "..") != pieces.end()) return std::nullopt;
    return root / relative;
}

Path EntryTemporary(const Path& target) { return Path(target) += EntryTemporarySuffix; }

void RemoveLeftoverTemporaries(const Path& folder) {
    namespace fs = std::filesystem;
    // What cannot be looked at or removed stays, as it would have without this.
    std::error_code error;
    fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        const std::string name = entry->path().filename();
        const bool leftover = IsWriteTemporary(name) ||
                              (name.ends_with(EntryTemporarySuffix) && name.size() > EntryTemporarySuffix.size());
        // Separate from `error`, so that one file that cannot be removed does not end the walk.
        std::error_code ignored;
        // Looks at the entry itself and not at what a link points to, so links and folders with
        // such a name stay.
        if (leftover && entry->symlink_status(ignored).type() == fs::file_type::regular) {
            fs::remove(entry->path(), ignored);
        }
    }
}

}  // namespace Engine
