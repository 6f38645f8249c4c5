// One run of the content builder, as its steps see it. A step is a function that turns sources into files of the
// package (Steps.cpp lists them):
//
//     void BuildRhymes(Build& build) {
//         for (const Source& source : build.Sources("rhymes", ".txt")) {
//             build.Make("resources/" + source.path + ".bytes", {source.file}, [&] { return Rhyme(source.Text()); });
//         }
//     }
//
// Files that an earlier run made and this one does not are removed.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Files.h"

namespace Content {

struct Source {
    Engine::Path file;
    std::string path;  // Below the folder that was listed, without the extension: "Kit/Coin".

    std::string Text() const;
};

// Throws FileError where Engine::ReadFile gives nothing.
Engine::Bytes ReadWhole(const Engine::Path& file);

class Build {
public:
    Build(Engine::Path sourceDir, Engine::Path packageDir);

    const Engine::Path sourceDir;
    const Engine::Path packageDir;

    // The files in and below that folder of the sources, in order. Without an extension, all of them.
    std::vector<Source> Sources(std::string_view folder, std::string_view extension = {}) const;
    // What this run has put into the package so far, in order, by names relative to it.
    std::vector<std::string> Outputs(std::string_view prefix = {}) const;

    void Write(const std::string& output, Engine::ByteView content);
    // Writes what `make` gives, unless the output is up to date: the inputs (sources or earlier outputs) hold what they
    // held last time, and the builder itself is the same program. What `make` throws is a mistake in the first input.
    //
    // A slow step that depends on little code passes a `revision` instead, which is raised whenever that code changes.
    void Make(const std::string& output, const std::vector<Engine::Path>& inputs,
              const std::function<Engine::Bytes()>& make, int revision = 0);
    // Notes what `action` throws as a mistake in that file, so that one run can report several.
    void Try(const Engine::Path& file, const std::function<void()>& action);

    // One line each. The run ends after the first step that leaves any.
    const std::vector<std::string>& Mistakes() const { return mistakes; }
    // Removes the leftovers, unless there were mistakes, and records what is up to date.
    void Finish();

private:
    using Stamps = std::map<std::string, std::string>;  // By output: a digest of what it was made from.

    void Claim(const std::string& output, std::string stamp);
    Engine::Path StampFile() const;

    Stamps earlier;
    Stamps current;
    std::vector<std::string> mistakes;
};

}  // namespace Content
