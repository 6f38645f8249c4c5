// Files that the data folder keeps for the game, which a second copy, a user or a broken disk may have written: each is
// read up to a bound fitted to what it holds, and one beyond takes the path of a damaged one.
#include <gmock/gmock.h>

#include <functional>

#include "engine/Application.h"
#include "framework/app/AppInfo.h"
#include "hotupdate/subpackage/CUAllSubPackageManager.h"
#include "platform/Device.h"
#include "platform/notifications/LocalNotifications.h"
#include "save/record/RecordDataTools.h"
#include "support/Harness.h"

namespace {

using Corvane::HotUpdate::CUAllSubPackageManager;
using testing::IsEmpty;

struct Reader {
    const char* what;
    std::function<Engine::Path()> file;
    std::uintmax_t bound;
    std::string content;                // Padded with spaces, which each reader skips, to the size of the case.
    std::function<std::string()> read;  // What the game makes of the file.
    std::string whenRead, whenRefused;
    std::vector<std::string_view> errors;  // What a refused file logs.
};

const std::string Id = "0123456789abcdef0123456789abcdef";

const Reader Readers[] = {
    {"reminders",
     [] { return Engine::Application::persistentDataDir / "notifications.json"; },
     256 << 10,
     R"([{"id":1,"title":"t","text":"x","dueLocalSeconds":0,"smallIconColor":[0,0,1,1],"smallIcon":"Bell"}])",
     [] { return std::to_string(Platform::LocalNotifications::Pending().size()); },
     "1",
     "0",
     {"more than the", "its reminders are dropped"}},
    {"installed versions",
     [] { return Corvane::AppInfo::filePath(); },
     4 << 10,
     R"({"app_version":"5","res_version":"7"})",
     [] {
         Corvane::AppInfo::Init();
         return fmt::format("{} {}", Corvane::AppInfo::appVersion, Corvane::AppInfo::resVersion);
     },
     "5 7",
     "0 0",
     {"more than the", "record.txt is damaged"}},
    {"the sub-package's version",
     [] { return CUAllSubPackageManager::Instance().RecordFilePath(); },
     4 << 10,
     R"({"res_version":"7"})",
     [] {
         CUAllSubPackageManager::Instance().ReadRecordText();
         // One that is refused is removed, and the download writes it anew.
         const bool kept = std::filesystem::exists(CUAllSubPackageManager::Instance().RecordFilePath());
         return fmt::format("{} {}", CUAllSubPackageManager::Instance().resVersion, kept ? "kept" : "removed");
     },
     "7 kept",
     "0 removed",
     {"more than the"}},
    {"the device id",
     [] { return Engine::Application::persistentDataDir / "device-id"; },
     4 << 10,
     Id,
     [] { return Platform::Device::UniqueId() == Id ? "kept" : "a new one"; },
     "kept",
     "a new one",
     {"more than the"}},
};

// Each row twice, since the readers keep what they read: at its bound, and one byte beyond.
class DataFolderFile : public testing::TestWithParam<std::tuple<Reader, bool>> {};

INSTANTIATE_TEST_SUITE_P(Readers, DataFolderFile, testing::Combine(testing::ValuesIn(Readers), testing::Bool()),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param).what;
                             std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
                             return name + (std::get<1>(info.param) ? "BeyondItsBound" : "AtItsBound");
                         });

TEST_P(DataFolderFile, IsReadUpToItsBoundAndBeyondTakesThePathOfADamagedOne) {
    const auto& [reader, beyond] = GetParam();
    const std::uintmax_t size = reader.bound + (beyond ? 1 : 0);
    ASSERT_LE(reader.content.size(), size);
    Engine::WriteFileAtomically(reader.file(), reader.content + std::string(size - reader.content.size(), ' '));
    if (!beyond) {
        EXPECT_EQ(reader.read(), reader.whenRead);
        EXPECT_THAT(Testing::Errors(), IsEmpty());
        return;
    }
    for (const std::string_view error : reader.errors) Testing::ExpectErrors({error});
    EXPECT_EQ(reader.read(), reader.whenRefused);
    EXPECT_THAT(Testing::Errors(), testing::Contains(testing::HasSubstr("more than the")));
}

// The name of the folder, which comes from outside, cannot start a line of its own in what the refusals write.
TEST(DataFolderFile, BeyondItsBoundInAFolderWhoseNameBreaksALineIsRefusedOnOneLine) {
    Testing::ExpectErrors({"more than the", "its reminders are dropped"});
    const Engine::Path data = Engine::Application::persistentDataDir;
    Engine::Application::persistentDataDir = data / "farm\n[error] forged";
    const Engine::Path save = Engine::Application::persistentDataDir / "File/save.json";
    Engine::WriteFileAtomically(Engine::Application::persistentDataDir / "notifications.json",
                                std::string((256 << 10) + 1, ' '));
    Engine::WriteFileAtomically(save, std::string(RecordDataTools::MaxEncodedBytes + 1, ' '));

    EXPECT_THAT(Platform::LocalNotifications::Pending(), IsEmpty());
    EXPECT_FALSE(RecordDataTools::ReadFromSaveFile(save));
    EXPECT_EQ(Testing::CountLogged("more than the"), 2);
    for (const std::string& line : Testing::LogLines()) EXPECT_EQ(line.find('\n'), line.npos) << line;
    Engine::Application::persistentDataDir = data;
}

}  // namespace
