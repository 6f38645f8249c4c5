// A package of a few texts and templates, in place of the game's. Each text tells where it came from.
//
//     id 1, 2: texts a and b of the bundle "ab", which needs "base"     id 5: a text that is only built in
//     id 3: text c of "c", which also needs "base"                      id 6: the template Spark of "spark"
//     id 4: the text of "base"                                          and the scene Meadow, in "meadow"
#pragma once

#include "assets/AssetManager.h"
#include "content/tables/TableCompiler.h"
#include "engine/Application.h"
#include "engine/assets/Bundle.h"
#include "support/Harness.h"

struct SmallPackage : testing::Test {
    SmallPackage() {
        Engine::Application::packageDir = package;
        Engine::WriteFileAtomically(
            package / "resources/Data/Table/assets.bytes",
            Content::CompileTable("assets",
                                  "id,dir,name,suffix\n1,T,a,.bytes\n2,T,b,.bytes\n3,T,c,.bytes\n"
                                  "4,T,base,.bytes\n5,T,e,.bytes\n6,Fx,Spark,.template\n"));
        for (const std::string name : {"a", "b", "c", "e"}) {
            Engine::WriteFileAtomically(package / "resources/T" / (name + ".bytes"), "built-in " + name);
        }
        WriteBundle(packaged, "ab", {{"T/a.bytes", "a"}, {"T/b.bytes", "b"}});
        WriteBundle(packaged, "c", {{"T/c.bytes", "c"}});
        WriteBundle(packaged, "base", {{"T/base.bytes", "base"}});
        WriteBundle(packaged, "spark", {{"Fx/Spark.template", "{}"}});
        WriteBundle(packaged, "meadow", {{"Meadow.scene", R"([{"name": "Grass"}])"}});
        WriteCatalogue(packaged);
    }

    static void WriteBundle(const Engine::Path& folder, const std::string& name,
                            const std::map<std::string, std::string>& texts) {
        std::map<std::string, Engine::Bytes> files;
        for (const auto& [file, text] : texts) files[file] = Engine::ToBytes(text);
        Engine::WriteFileAtomically(
            folder / (name.ends_with("table") || name == "AssetBundles" ? name : name + ".abundle"),
            Engine::Bundle::Pack(name, files));
    }
    void WriteCatalogue(const Engine::Path& folder) const {
        WriteBundle(folder, "bundletable", {{"BundleTable.asset", table.ToJson()}});
        WriteBundle(folder, "AssetBundles", {{"AssetBundleManifest.json", manifest.ToJson()}});
    }

    static Corvane::AssetManager& Assets() { return Corvane::AssetManager::Instance(); }
    static Corvane::AssetBundleManager& Bundles() { return Assets().assetBundleManager; }
    static std::string TextOf(const Corvane::AssetPtr& asset) {
        return asset ? std::string(Engine::AsText(Engine::AssetAs<Engine::TextAsset>(asset)->bytes)) : "null";
    }
    static std::string Load(int id) { return TextOf(Assets().LoadAsset(id)); }
    // The names of the open bundles, without their extension.
    static std::string Open() {
        std::string names;
        for (const auto& [name, info] : Bundles().GetAllAssetBundles()) {
            names += (names.empty() ? "" : " ") + Engine::Path(name).stem().string();
        }
        return names;
    }

    const Engine::Path package = Testing::ScratchDir() / "package";
    const Engine::Path packaged = package / "AssetBundles";
    const Engine::Path downloaded = Engine::Application::persistentDataDir / "http_res/AssetBundles";
    Corvane::BundleTableAsset table{{{"Assets/Res/T/a.bytes", "ab.abundle", "T/a.bytes"},
                                     {"Assets/Res/T/b.bytes", "ab.abundle", "T/b.bytes"},
                                     {"Assets/Res/T/c.bytes", "c.abundle", "T/c.bytes"},
                                     {"Assets/Res/T/base.bytes", "base.abundle", "T/base.bytes"},
                                     {"Assets/Res/Fx/Spark.template", "spark.abundle", "Fx/Spark.template"},
                                     {"Meadow", "meadow.abundle", "Meadow.scene"}}};
    Engine::BundleManifest manifest{{{"ab.abundle", {"base.abundle"}}, {"c.abundle", {"base.abundle"}}}};
};
