/*
 * Packages the deployment settings and the files of the bytes folder with their content unchanged.
 */
#include "content/Steps.h"
#include "engine/assets/Asset.h"
#include "engine/base/Json.h"

namespace Content {

void CopyPlainFiles(Build& build) {
    const Engine::Path deployment = build.sourceDir / "settings/deployment.json";
    build.Make("deployment.json", {deployment}, [&] {
        const auto content = ReadWhole(deployment);
        // Parsing is only a check; the bytes go out as they were read.
        if (!Engine::ParseJson(Engine::AsText(content)).is_object()) throw Engine::ContentError("expected an object");
        return content;
    });
    for (const Source& source : build.Sources("bytes")) {
        build.Make("resources/" + source.path + ".bytes", {source.file}, [&] { return ReadWhole(source.file); });
    }
}

}  // namespace Content
