/*
 * Decides which outputs of the package must be made again and keeps the record that tells the next
 * run. The constructor loads the last run's stamps into `earlier`, Write and Make enter outputs in
 * `current` through Claim, and Finish compares the two maps, removes leftovers and saves
 * `current`. Finish therefore has to come after the last Write or Make. Exceptions caught by Try,
 * which Make also uses, collect in `mistakes`, and a single one there keeps Finish from deleting.
 */
#include "content/Build.h"

#include <fmt/format.h>

#include "engine/assets/Asset.h"
#include "engine/base/Strings.h"

namespace Content {

using namespace Engine;
namespace fs = std::filesystem;

namespace {

std::string StampOf(const std::vector<Path>& inputs, int revision) {
    static const auto builtAt = fs::last_write_time("/proc/self/exe").time_since_epoch().count();
    const std::hash<std::string_view> hash;
    std::string facts = std::to_string(revision != 0 ? revision : builtAt);
    // An input's name and place in the list count as well as its content. An unreadable input
    // throws here, which Make turns into a mistake.
    for (const Path& input : inputs) facts += fmt::format(" {} {}", input.string(), hash(AsText(ReadWhole(input))));
    return std::to_string(hash(facts));
}

void WriteIfChanged(const Path& file, ByteView content) {
    const auto old = ReadFile(file);
    if (!old || AsText(*old) != AsText(content)) WriteFileAtomically(file, content, Durability::Cached);
}

}  // namespace

Bytes ReadWhole(const Path& file) {
    if (auto content = ReadFile(file)) return std::move(*content);
    throw FileError("cannot read", file);
}

std::string Source::Text() const { return std::string(SkipByteOrderMark(AsText(ReadWhole(file)))); }

Build::Build(Path sourceDir, Path packageDir) : sourceDir(std::move(sourceDir)), packageDir(std::move(packageDir)) {
    for (const std::string& line : Split(ReadTextFile(StampFile()).value_or(""), '\n')) {
        // Split at the first space, so that an output's name may hold others: "123 a b.png" gives
        // earlier["a b.png"] = "123".
        if (const auto gap = line.find(' '); gap != line.npos) earlier[line.substr(gap + 1)] = line.substr(0, gap);
    }
}

// Beside the package, since it is no part of what is shipped.
Path Build::StampFile() const { return (packageDir / "").parent_path() += ".stamps"; }

std::vector<Source> Build::Sources(std::string_view folder, std::string_view extension) const {
    const Path root = sourceDir / folder;
    std::vector<Source> sources;
    for (const std::string& name : ListFiles(root)) {
        if (Path(name).filename().string().starts_with('.') || !name.ends_with(extension)) continue;
        sources.push_back({root / name, Path(name).replace_extension()});
    }
    return sources;
}

std::vector<std::string> Build::Outputs(std::string_view prefix) const {
    std::vector<std::string> outputs;
    for (const auto& [output, stamp] : current) {
        if (output.starts_with(prefix)) outputs.push_back(output);
    }
    return outputs;
}

void Build::Claim(const std::string& output, std::string stamp) {
    if (!current.try_emplace(output, std::move(stamp)).second) throw ContentError(output + " is made twice");
}

void Build::Write(const std::string& output, ByteView content) {
    // Claimed first, so that a second output of the same name throws before it touches the file.
    // "-" equals no digest, as those are digits.
    Claim(output, "-");
    WriteIfChanged(packageDir / output, content);
}

void Build::Make(const std::string& output, const std::vector<Path>& inputs, const std::function<Bytes()>& make,
                 int revision) {
    Try(inputs.empty() ? Path(output) : inputs.front(), [&] {
        const std::string stamp = StampOf(inputs, revision);
        // A new output finds an empty stamp here, which matches no digest, so it is made. If
        // `make` throws, the claim below is not reached and Outputs() leaves the file out.
        if (earlier[output] != stamp || !fs::exists(packageDir / output)) WriteIfChanged(packageDir / output, make());
        Claim(output, stamp);
    });
}

void Build::Try(const Path& file, const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        const std::string_view what = error.what();
        const bool named = what.find(file.filename().string()) != what.npos;
        mistakes.push_back(named ? std::string(what) : fmt::format("{}: {}", file.string(), what));
    }
}

void Build::Finish() {
    for (const auto& [output, stamp] : earlier) {
        if (current.contains(output)) continue;
        // After a mistake, an output may be absent just because its step failed or did not run.
        // Its file stays, and its old stamp is carried over so that a later run can still
        // recognise a leftover.
        if (!mistakes.empty()) {
            current[output] = stamp;
        } else if (const auto leftover = JoinInside(packageDir, output)) {
            fs::remove(*leftover);
        }
    }
    std::string lines;
    for (const auto& [output, stamp] : current) lines += fmt::format("{} {}\n", stamp, output);
    WriteIfChanged(StampFile(), AsBytes(lines));
}

}  // namespace Content
