// A bundle file: its index, then every asset in it decoded. The first byte chooses whether the rest is a bundle or
// the JSON text of a bundle manifest.
#include <unistd.h>

#include "Fuzz.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/BundleManifest.h"
#include "engine/base/Files.h"
#include "engine/base/Parse.h"

void Fuzz::Run(Engine::ByteView data) {
    if (data.empty()) return;
    const auto rest = data.subspan(1);
    if (data[0] & 1) {
        try {
            const auto manifest = Engine::BundleManifest::FromJson(Engine::AsText(rest));
            for (const auto& [name, needs] : manifest.dependencies) (void)manifest.DependenciesOf(name);
            (void)Engine::BundleManifest::FromJson(manifest.ToJson());
        } catch (const Engine::FormatError&) {
        }
        return;
    }
    static const Engine::Path file =
        std::filesystem::temp_directory_path() / ("corvane-fuzz-" + std::to_string(getpid()) + ".abundle");
    Engine::WriteFileAtomically(file, rest, Engine::Durability::Cached);
    if (const auto bundle = Engine::Bundle::Open(file)) {
        (void)bundle->LoadAll(&Engine::IsAssetOf<Engine::Asset>);
        bundle->Close();
    }
}
