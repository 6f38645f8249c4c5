// Lip-sync data: one file per sound bank, holding a track of mouth movements for each voice event. A bank is read on
// its first request and kept until ClearAllVoiceMouth. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Bytes.h"
#include "framework/core/Singleton.h"

// One track.
struct VoiceMouth {
    std::vector<float> totalList;
    float pinglv = 0;     // Its frequency.
    Engine::Bytes bytes;  // The record as it stands in the file.
};

class VoiceMouthManager : public Corvane::Singleton<VoiceMouthManager> {
public:
    using Loader = std::function<std::optional<Engine::Bytes>(const std::string& path)>;

    static inline Loader loadBytes;

    std::string voiceMouthDataPath = "Data/VoiceMouth";
    std::map<std::string, std::map<std::string, std::shared_ptr<const VoiceMouth>>> voiceMouthBankDic;

    // Keeps nothing when the loader has no file, or logs an error when the file is damaged, so a later call tries
    // again.
    void ReadAllVoiceMouth(const std::string& bankName);
    void ReadAllVoiceMouthByID(int id);
    // Null, with an error line, for a bank or event without data.
    std::shared_ptr<const VoiceMouth> GetVoiceMouth(const std::string& bankName, const std::string& eventName);
    std::shared_ptr<const VoiceMouth> GetVoiceMouthById(int id);
    void ClearAllVoiceMouth() { voiceMouthBankDic.clear(); }

    // The records of a file, the first of each name. Throws FormatError for a cut or malformed one.
    static std::map<std::string, std::shared_ptr<const VoiceMouth>> Parse(Engine::ByteView data);
};

// Installs the loader of the packaged lip-sync files.
class VoiceMouthSetup {
public:
    static void Setup();
};
