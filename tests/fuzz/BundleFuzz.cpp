// A bundle file: its index, then every asset in it decoded. The first byte chooses what the rest is:
//   0  a bundle file as it is;
//   1  the JSON text of a bundle manifest;
//   2  the files of a bundle, zipped here, so that the fuzzer works on their plain text: pieces between zero bytes,
//      first the index, then a name and its content in turn.
#include "Fuzz.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/BundleManifest.h"
#include "engine/base/Files.h"
#include "engine/base/Parse.h"
#include "engine/base/Strings.h"
#include "engine/base/Zip.h"
#include "engine/render/Texture.h"

namespace {

Engine::Bytes Zipped(std::string_view files) {
    const auto pieces = Engine::Split(files, '\0');
    Engine::ZipWriter zip;
    zip.Add("index.json", Engine::AsBytes(pieces.empty() ? std::string() : pieces[0]));
    for (std::size_t i = 1; i + 1 < pieces.size(); i += 2) {
        if (!pieces[i].empty() && pieces[i] != "index.json")
            zip.Add(std::string(pieces[i]), Engine::AsBytes(pieces[i + 1]));
    }
    return zip.Finish();
}

void ReadManifest(std::string_view text) {
    try {
        const auto manifest = Engine::BundleManifest::FromJson(text);
        for (const auto& [name, needs] : manifest.dependencies) (void)manifest.DependenciesOf(name);
        (void)Engine::BundleManifest::FromJson(manifest.ToJson());
    } catch (const Engine::FormatError&) {
    }
}

}  // namespace

void Fuzz::Run(Engine::ByteView data) {
    if (data.empty() || data[0] > 2) return;
    const auto rest = data.subspan(1);
    if (data[0] == 1) return ReadManifest(Engine::AsText(rest));

    const Engine::Path file = Fuzz::Scratch() / "fuzz.abundle";
    if (data[0] == 0) {
        Engine::WriteFileAtomically(file, rest, Engine::Durability::Cached);
    } else {
        Engine::WriteFileAtomically(file, Zipped(Engine::AsText(rest)), Engine::Durability::Cached);
    }
    if (const auto bundle = Engine::Bundle::Open(file)) {
        // Pictures decode on first use, so use them.
        for (const auto& asset : bundle->LoadAll(&Engine::IsAssetOf<Engine::Asset>)) {
            if (const auto texture = std::dynamic_pointer_cast<Engine::Texture>(asset)) (void)texture->Pixels();
        }
        bundle->Close();
    }
}
