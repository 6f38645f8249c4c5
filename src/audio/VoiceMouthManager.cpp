/*
 * Serves lip-sync tracks from a cache that fills bank by bank. A lookup first has
 * ReadAllVoiceMouth fetch the bank's file through loadBytes, Parse cuts it into records with
 * RecordReader, and the result is kept under the bank name. Setup has to install loadBytes before
 * the first lookup, or nothing can be read. A damaged file ends as a log line, not as an exception
 * for the caller.
 */
#include "audio/VoiceMouthManager.h"

#include <bit>
#include <cstring>

#include "config/tables/Tables.h"
#include "engine/assets/Resources.h"
#include "engine/base/Format.h"
#include "engine/base/Parse.h"
#include "engine/base/Strings.h"
#include "framework/logging/Logger.h"

using Engine::FormatError;

namespace {

// Little-endian numbers, every read checked against the end.
class RecordReader {
public:
    explicit RecordReader(Engine::ByteView data) : data(data) {}

    std::size_t offset = 0;

    bool AtEnd() const { return offset >= data.size(); }

    std::int32_t Int32() { return std::bit_cast<std::int32_t>(Word()); }
    float Float32() { return std::bit_cast<float>(Word()); }

    // The offset never passes data.size(), so the subtraction cannot wrap below zero. The piece is
    // a view into the same data, not a copy.
    Engine::ByteView Take(std::size_t count) {
        if (count > data.size() - offset) throw FormatError("the data ends inside a record");
        const auto piece = data.subspan(offset, count);
        offset += count;
        return piece;
    }

    // Accepts a count only if that many elements of unit bytes still fit. Dividing the rest avoids
    // the overflow that count * unit could bring: with 10 bytes left and a unit of 4, 2 passes and
    // 3 throws.
    std::size_t Count(std::size_t unit) {
        const std::int32_t count = Int32();
        // Checked against what is left before anything is made of it.
        if (count < 0 || static_cast<std::size_t>(count) > (data.size() - offset) / unit) {
            throw FormatError("a count of " + std::to_string(count) + " does not fit the data");
        }
        return static_cast<std::size_t>(count);
    }

private:
    std::uint32_t Word() {
        const auto bytes = Take(4);
        return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
               std::uint32_t(bytes[3]) << 24;
    }

    Engine::ByteView data;
};

}  // namespace

// A record is a name length, the name, pinglv, a float count and the floats: a name of 2 bytes
// with 3 floats takes 4 + 2 + 4 + 4 + 12 = 26 bytes. One bad record discards the whole map; empty
// data gives an empty map.
std::map<std::string, std::shared_ptr<const VoiceMouth>> VoiceMouthManager::Parse(Engine::ByteView data) {
    std::map<std::string, std::shared_ptr<const VoiceMouth>> events;
    RecordReader reader(data);
    while (!reader.AtEnd()) {
        const std::size_t start = reader.offset;
        const auto name = reader.Take(reader.Count(1));
        auto track = std::make_shared<VoiceMouth>();
        track->pinglv = reader.Float32();
        const std::size_t count = reader.Count(4);
        track->totalList.reserve(count);
        for (std::size_t i = 0; i < count; ++i) track->totalList.push_back(reader.Float32());
        track->bytes.assign(data.begin() + static_cast<std::ptrdiff_t>(start),
                            data.begin() + static_cast<std::ptrdiff_t>(reader.offset));
        events.try_emplace(std::string(Engine::AsText(name)), std::move(track));
    }
    return events;
}

void VoiceMouthManager::ReadAllVoiceMouth(const std::string& bankName) {
    if (voiceMouthBankDic.contains(bankName)) return;
    if (!loadBytes) {
        Logger::LogErrorFormat("加载语音数据报错 {0} Bank {1}", "no loader is installed",
                               Engine::EscapeControls(bankName));
        return;
    }
    const auto data = loadBytes(Engine::Format("{0}/{1}.bytes", voiceMouthDataPath, bankName));
    if (!data) return;
    try {
        // The right side is evaluated first, so a throw from Parse leaves no empty entry that
        // would pass for a loaded bank.
        voiceMouthBankDic[bankName] = Parse(*data);
    } catch (const std::exception& error) {
        Logger::LogErrorFormat("加载语音数据报错 {0} Bank {1}", Engine::EscapeControls(error.what()),
                               Engine::EscapeControls(bankName));
    }
}

void VoiceMouthManager::ReadAllVoiceMouthByID(int id) {
    if (const auto row = CSVWwise::GetWwise(id)) ReadAllVoiceMouth(row->bank_name);
}

// The result shares ownership, so a track stays valid after ClearAllVoiceMouth.
std::shared_ptr<const VoiceMouth> VoiceMouthManager::GetVoiceMouth(const std::string& bankName,
                                                                   const std::string& eventName) {
    ReadAllVoiceMouth(bankName);
    if (const auto bank = voiceMouthBankDic.find(bankName); bank != voiceMouthBankDic.end()) {
        if (const auto track = bank->second.find(eventName); track != bank->second.end()) return track->second;
    }
    Logger::LogErrorFormat("不存在口型数据 Bank {0} Event {1}", Engine::EscapeControls(bankName),
                           Engine::EscapeControls(eventName));
    return nullptr;
}

std::shared_ptr<const VoiceMouth> VoiceMouthManager::GetVoiceMouthById(int id) {
    const auto row = CSVWwise::GetWwise(id);
    return row ? GetVoiceMouth(row->bank_name, row->event_name) : nullptr;
}

void VoiceMouthSetup::Setup() {
    VoiceMouthManager::loadBytes = [](const std::string& path) -> std::optional<Engine::Bytes> {
        // The path is cut at its first dot: Data/VoiceMouth/a.bytes is loaded as
        // Data/VoiceMouth/a.
        const auto asset = Engine::Resources::Load<Engine::TextAsset>(path.substr(0, path.find('.')));
        if (!asset) return std::nullopt;
        return asset->bytes;
    };
    VoiceMouthManager::Instance().voiceMouthDataPath = "Data/VoiceMouth";
}
