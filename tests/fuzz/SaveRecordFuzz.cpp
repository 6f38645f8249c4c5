// A save file's text, or a cloud record: base64, then gzip, then the root record's JSON, loaded and saved again.
#include <cstdlib>

#include "Fuzz.h"
#include "engine/base/Parse.h"
#include "save/record/RecordDataTools.h"
#include "save/record/SaveDataGame.h"

void Fuzz::Run(Engine::ByteView data) {
    const std::string_view text = Engine::AsText(data);
    if (const auto bytes = RecordDataTools::FromBase64(text)) {
        if (RecordDataTools::FromBase64(RecordDataTools::ToBase64(*bytes)) != bytes) std::abort();
    }
    std::optional<std::string> json;
    try {
        json = RecordDataTools::DecompressData(text);
    } catch (const Engine::FormatError&) {
        return;
    }
    // The JSON reader is also tried on the bytes themselves, which the fuzzer finds far sooner than gzip of them.
    const std::string decompressed = json.value_or("");
    for (const std::string_view record : {text, std::string_view(decompressed)}) {
        try {
            const auto loaded = SaveDataGame().NewRecord(record);
            loaded->LoadData();
            // What a save wrote, a load must give back unchanged.
            const std::string saved = loaded->SaveData();
            if (loaded->NewRecord(saved)->SaveData() != saved) std::abort();
        } catch (const Engine::FormatError&) {
        }
    }
}
