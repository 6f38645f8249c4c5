/*
 * Compiles the CSV tables into binary resources, and enciphers the game's settings file after
 * checking that it is well-formed XML.
 */
#include <pugixml.hpp>
#include <set>

#include "config/csv/CSVHelper.h"
#include "content/Steps.h"
#include "content/tables/TableCompiler.h"
#include "engine/assets/Asset.h"
#include "framework/crypto/EncryptTool.h"

namespace Content {

void BuildTables(Build& build) {
    std::set<std::string> names;
    // Names come from both sides. A table class is asked for even if its CSV is absent, and a CSV
    // without a class reaches CompileTable, which refuses it unless it is a translation table.
    for (const auto& [name, columns] : TableColumns()) names.insert(name);
    for (const Source& source : build.Sources("tables", ".csv")) names.insert(source.path);
    for (const std::string& name : names) {
        const Source source{build.sourceDir / "tables" / (name + ".csv"), name};
        build.Make("resources/" + CSVHelper::Combine(name + ".bytes"), {source.file},
                   [&] { return CompileTable(name, source.Text()); });
    }
}

void BuildSettingsFile(Build& build) {
    const Engine::Path source = build.sourceDir / "settings/game_setup.xml";
    // The cipher's key is in the deployment file.
    build.Make("game_setup.xml", {source, build.packageDir / "deployment.json"}, [&] {
        const Engine::Bytes text = ReadWhole(source);
        const auto parsed = pugi::xml_document().load_buffer(text.data(), text.size());
        if (!parsed) throw Engine::ContentError(parsed.description());
        // The original text is enciphered, not the parsed document, so comments and layout
        // survive.
        return Corvane::EncryptTool::Encrypt(text);
    });
}

}  // namespace Content
