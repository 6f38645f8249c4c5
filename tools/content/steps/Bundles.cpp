// Every row of the assets table gets a bundle of its own, and the config tables share one. What these refer to goes
// into one shared bundle for each folder, so that an update to one screen or one picture stays small.
#include <iostream>

#include "assets/AssetInfo.h"
#include "assets/bundles/AssetBundleManager.h"
#include "config/csv/CSVHelper.h"
#include "content/Steps.h"
#include "content/tables/Csv.h"
#include "engine/assets/AssetFile.h"
#include "engine/assets/Bundle.h"
#include "engine/base/Json.h"
#include "engine/base/Strings.h"

namespace Content {

using namespace Engine;
using namespace Corvane;

namespace {

constexpr std::string_view ResourcesFolder = "resources/";

// The name in a bundle: the output's without "resources/" or "scenes/".
std::string InnerName(const std::string& output) { return output.substr(output.find('/') + 1); }

// Flattens a path into one lower-case file name: "ui/Shop" becomes "ui_shop" and the bundle
// extension. Paths that flatten to the same name share a bundle.
std::string BundleNameFor(std::string_view path) {
    return ToLower(ReplaceAll(path, "/", "_")).append(AssetPathDefine::assetBundleExtension);
}

// Decides which bundle holds each packaged file, then writes the bundles. The first bundle to
// claim a file keeps it, so the order of calls matters: tables, rows, references, and only then
// the writing.
class BundlePlan {
public:
    explicit BundlePlan(Build& build) : build(build) {}

    void AddTables() {
        for (const std::string& output : Resources(CSVHelper::Combine(""))) {
            Assign(output, TablesBundle());
            List(Utils::ToAssetPath(InnerName(output), ""), output);
        }
    }

    // A row with an asset name stands for one file, a row without one for everything in a folder.
    // A row that matches no output only brings a warning, and its id gets no bundle.
    void AddRow(const AssetInfo& info) {
        const bool isScene = info.suffix == AssetFile::SceneExtension;
        const std::string file = isScene ? "scenes/" + info.assetName + info.suffix
                                         : std::string(ResourcesFolder) + info.resourcesPath + info.suffix;
        auto outputs = build.Outputs(info.assetName.empty() ? file + "/" : file);
        // Outputs selects by prefix, so a longer name that begins with this one could come along;
        // only the exact file may stay.
        if (!info.assetName.empty()) std::erase_if(outputs, [&](const auto& output) { return output != file; });
        if (outputs.empty()) {
            std::cerr << "warning: asset " << info.id << " names " << file << ", which does not exist\n";
            return;
        }
        for (const std::string& output : outputs) Assign(output, BundleNameFor(info.resourcesPath));
        List(isScene ? info.assetName : info.assetPath, outputs.front());
        // Looked up, not computed again from the path: Assign may have left the file in the bundle
        // of an earlier row.
        bundleOfId[info.id] = bundleOf.at(outputs.front());
    }

    // After the rows, so that a file with a row stays in that row's bundle.
    void AddReferences() {
        // Assign appends to this list during the loop, so what a referenced file refers to is
        // followed as well. The loop ends because an output is appended once at most.
        for (std::size_t i = 0; i < assigned.size(); ++i) {
            // A copy, since Assign may make the vector grow and move its strings.
            const std::string user = assigned[i];
            for (const std::string& output : ReferredToBy(user)) {
                // "resources/ui/icons/Coin.png" is put into the bundle "shared_ui_icons", unless
                // it already has a bundle.
                Assign(output, BundleNameFor(("shared" / Path(InnerName(output))).parent_path().string()));
                // Read back from bundleOf, because the file may belong to a row's bundle or to the
                // user's own. AllNeededBy drops a bundle's need of itself.
                needs[bundleOf.at(user)].insert(bundleOf.at(output));
            }
        }
    }

    void WriteBundles() {
        std::map<std::string, std::vector<std::string>> contents;
        // Turns the map round, from file to bundle into bundle to files. Both maps are sorted, so
        // the same outputs give the same order in every run.
        for (const auto& [output, bundle] : bundleOf) contents[bundle].push_back(output);
        BundleManifest manifest;
        for (const auto& [bundle, outputs] : contents) {
            WriteBundle(bundle, outputs);
            manifest.dependencies[bundle] = AllNeededBy(bundle);
        }
        WriteTextBundle(AssetBundleTable::NAME, AssetBundleTable::ASSET_NAME, table.ToJson());
        WriteTextBundle(std::string(AssetPathDefine::assetBundleFolder),
                        AssetBundleManager::MANIFEST_NAME + std::string(".json"), manifest.ToJson());
    }

    // The tables bundle comes first, whatever the settings say. Ids that AddRow gave no bundle are
    // passed over, and the names are written without their extension.
    void WriteResidentList(const std::vector<int>& assetIds) {
        std::vector<std::string> names{Path(TablesBundle()).stem()};
        for (const int id : assetIds) {
            if (bundleOfId.contains(id)) names.push_back(Path(bundleOfId.at(id)).stem());
        }
        build.Write(Packaged(AssetPathDefine::residentBundleTableName), AsBytes(WriteJson(names)));
    }

private:
    static std::string TablesBundle() { return BundleNameFor(CSVHelper::PATH_NAME); }
    static std::string Packaged(std::string_view name) { return Path(AssetPathDefine::assetBundleFolder) / name; }

    std::vector<std::string> Resources(const std::string& prefix) const {
        return build.Outputs(std::string(ResourcesFolder) + prefix);
    }

    // The first bundle that asks for a file keeps it.
    void Assign(const std::string& output, const std::string& bundle) {
        // emplace leaves an existing entry alone and reports false, which keeps the entries of
        // `assigned` unique.
        if (bundleOf.emplace(output, bundle).second) assigned.push_back(output);
    }

    // Two ids may name one asset.
    void List(const std::string& key, const std::string& output) {
        // The first output listed under a key stays. The output must have been assigned before, or
        // at() throws.
        if (keys.insert(key).second) table.listBundleTable.push_back({key, bundleOf.at(output), InnerName(output)});
    }

    // Reads the packaged file, so the steps that make resources and scenes must have run before.
    std::vector<std::string> ReferredToBy(const std::string& output) const {
        std::vector<std::string> found;
        const Bytes content = ReadWhole(build.packageDir / output);
        for (const std::string& path : AssetFile::References(InnerName(output), content, &Engine::Resources::Find)) {
            // References carry no extension. The added dot lets "ui/Coin" find "ui/Coin.png" but
            // not "ui/Coins.png".
            std::ranges::copy(Resources(path + "."), std::back_inserter(found));
        }
        return found;
    }

    // Follows the direct needs to their end. The list starts with the bundle itself, so that a
    // cycle stops there: if a needs b, and b needs a and c, the list grows to a, b, c and the
    // result is b, c.
    std::vector<std::string> AllNeededBy(const std::string& bundle) {
        std::vector<std::string> all{bundle};
        for (std::size_t i = 0; i < all.size(); ++i) {
            for (const std::string& needed : needs[all[i]]) {
                if (std::ranges::count(all, needed) == 0) all.push_back(needed);
            }
        }
        return {all.begin() + 1, all.end()};
    }

    void WriteBundle(const std::string& name, const std::vector<std::string>& outputs) {
        std::vector<Path> inputs;
        for (const std::string& output : outputs) inputs.push_back(build.packageDir / output);
        build.Make(Packaged(name), inputs, [&] {
            std::map<std::string, Bytes> files;
            for (const std::string& output : outputs) files[InnerName(output)] = ReadWhole(build.packageDir / output);
            return Bundle::Pack(name, files);
        });
    }

    void WriteTextBundle(const std::string& name, const std::string& fileName, std::string_view text) {
        build.Write(Packaged(name), Bundle::Pack(name, {{fileName, ToBytes(text)}}));
    }

    Build& build;
    std::map<std::string, std::string> bundleOf;  // By output.
    std::vector<std::string> assigned;            // Its keys, in the order they came.
    std::map<int, std::string> bundleOfId;
    std::map<std::string, std::set<std::string>> needs;  // Each bundle's direct dependencies.
    std::set<std::string> keys;
    BundleTableAsset table;
};

}  // namespace

void BuildBundles(Build& build) {
    BundlePlan plan(build);
    plan.AddTables();
    // BuildTables has checked the headings and the cells.
    const auto rows = ReadCsv(Source{build.sourceDir / "tables/assets.csv"}.Text());
    // The first row holds the headings. The cells are handed over by position, so the order of the
    // columns must match that of AssetInfo's members.
    for (const CsvRow& row : std::span(rows).subspan(1)) {
        plan.AddRow({Parse<int>(row[0].text), row[1].text, row[2].text, row[3].text});
    }
    plan.AddReferences();
    plan.WriteBundles();

    const Source resident{build.sourceDir / "settings/resident_assets.json"};
    build.Try(resident.file, [&] { plan.WriteResidentList(JsonAs<std::vector<int>>(ParseJson(resident.Text()))); });
}

// Has to run after the other steps, since it lists the outputs known at this moment, one on a line
// and without a line break at the end.
void ListPackagedFiles(Build& build) {
    std::string index;
    for (const std::string& output : build.Outputs()) index += (index.empty() ? "" : "\n") + output;
    build.Write("index", AsBytes(index));
}

}  // namespace Content
