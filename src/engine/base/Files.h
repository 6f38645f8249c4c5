// Whole-file reads, and writes that a crash or a full disk cannot leave half done.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/base/Bytes.h"

namespace Engine {

using Path = std::filesystem::path;

class FileError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
    // "<action> <path>: <what errno says>", the path as ShownPath gives it.
    FileError(std::string_view action, const Path& path);
};

// A path for a message, escaped as EscapeControls does and cut to half of what that keeps of a text, so that an
// escaped message keeps what it says after the path, however long the path is.
std::string ShownPath(const Path& path);

// Nothing when the file is missing or cannot be read.
std::optional<Bytes> ReadFile(const Path& path);
// The same for a file whose use bounds its size; throws FileError, before reading anything, when it is larger.
std::optional<Bytes> ReadFile(const Path& path, std::uintmax_t limit);
// The same as text, without a leading byte-order mark.
std::optional<std::string> ReadTextFile(const Path& path);
std::optional<std::string> ReadTextFile(const Path& path, std::uintmax_t limit);
// The files in and below a folder, by their paths from it, in order. None when there is no such folder.
std::vector<std::string> ListFiles(const Path& folder);

enum class Durability {
    Flushed,  // On the disk before the rename: survives a power cut.
    Cached    // Survives the end of the process; for files that can be made or fetched again.
};

// Creates the folder, writes a temporary file beside `path` and renames it over `path`. The temporary's name is new for
// each write (path + ".<process>-<count>.tmp"), so writes from two threads or two programs never meet in one file.
// Throws FileError, keeps the old file and removes the temporary when any step fails.
void WriteFileAtomically(const Path& path, ByteView content, Durability durability = Durability::Flushed);
inline void WriteFileAtomically(const Path& path, std::string_view text, Durability durability = Durability::Flushed) {
    WriteFileAtomically(path, AsBytes(text), durability);
}

// The file at a path when this was made, held open so that it stays told apart from any file later renamed over that
// path. Made before a file is read, it lets a file that failed to read be set aside without taking away a good one
// that another program wrote in its place meanwhile.
class HeldFile {
public:
    // Holds nothing when there is no file there.
    explicit HeldFile(Path path);
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    ~HeldFile();

    // Renames the path to `aside` when it still names the held file. False when it names another one or none, and
    // also, with `error` set, when the rename fails.
    bool SetAside(const Path& aside, std::error_code& error) const;

private:
    Path path;
    int descriptor = -1;
};

// A new, private folder under the system's temporary one, removed again with all that it holds.
class TemporaryFolder {
public:
    explicit TemporaryFolder(std::string_view prefix);
    TemporaryFolder(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    Path path;
};

// Removes, in and below a folder, what writes leave behind when the program is killed before their renames: the
// temporaries of WriteFileAtomically and EntryTemporary, and nothing else. Only while no other program writes there.
void RemoveLeftoverTemporaries(const Path& folder);

// `root` joined with a path that came from outside. Nothing when that is empty or rooted, climbs with "..", or holds a
// control character.
std::optional<Path> JoinInside(const Path& root, std::string_view relative);
// The name through which a file that JoinInside placed is written before it is renamed into place. It holds a control
// character, which no such path may, so that no other entry of the same archive or pack can have it.
Path EntryTemporary(const Path& target);

}  // namespace Engine
