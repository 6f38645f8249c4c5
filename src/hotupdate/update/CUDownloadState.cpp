/*
 * Holds the parts of the download loop that do not depend on the concrete step: starting a block
 * downloader, journaling each installed entry, interrupting, clearing the cache and adding up
 * sizes. StartDownloader makes its downloader the current one in downList, which InterruptDownload
 * then acts on.
 */
#include "hotupdate/update/CUDownloadState.h"

#include <unordered_set>

#include "engine/base/Strings.h"
#include "hotupdate/pack/HashUtils.h"

namespace Corvane::HotUpdate {

void CUDownloadLoop::AppendJournal(const Engine::Path& journal, const RPK::RPKFileInfo& entry) {
    try {
        // Append mode keeps the lines of earlier entries; each line is the entry's path, a colon
        // and its hash in hex.
        Engine::FileStream out(journal, Engine::FileStream::Mode::Append);
        out.Write(
            Engine::AsBytes(Engine::Format("{0}:{1}\n", entry.file, RPK::HashUtils::BytesToHexString(entry.hash))));
        out.Close();
    } catch (const std::exception& e) {
        // The entry is in place; without its line the next run only fetches it again.
        CUTool::LogError("写入解压记录失败 {0}", Engine::EscapeControls(e.what()));
    }
}

void CUDownloadLoop::StartDownloader(std::string url, bool overrideFile, std::function<void()> completed) {
    CUManager& update = CUManager::Instance();
    const auto downloader = BlockRangeListDownloader::Create(downLoadBlock, std::move(url), update.ExternalFilePath,
                                                             update.DownloadCache());
    downloader->overrideFile = overrideFile;
    downloader->switcher = update.CDNSwitcher;
    downloader->Completed.Add(
        [weak = WeakOf(this), downloader = std::weak_ptr(downloader), completed = std::move(completed)] {
            const auto self = weak.lock();
            // A downloader that is no longer the current one is ignored. The test for null is
            // needed because an empty downList would equal an expired downloader.
            if (self && self->downList && self->downList == downloader.lock()) completed();
        });
    // A retried block installs its entries again; the journal takes each once, so that it stays within what the
    // merge reads.
    downloader->CompletedUnzipFile.Add(
        [journaled = std::make_shared<std::unordered_set<std::string>>()](const RPK::RPKFileInfo& entry) {
            // The set belongs to this one downloader; a later StartDownloader begins with an empty
            // one.
            CUTool::Log("解压文件成功:{0}", Engine::EscapeControls(entry.file));
            if (journaled->insert(entry.file).second) AppendJournal(CUManager::Instance().ExtractRecord(), entry);
        });
    // Assigned before Start, or a completion during Start would not be recognised as the current
    // downloader's.
    downList = downloader;
    downloader->Start();
}

void CUDownloadLoop::InterruptDownload() {
    // The local copy keeps the downloader alive should a listener replace downList. The state is
    // set before OnComplete, so that listeners see Interrupted.
    if (const auto downloader = downList) {
        downloader->Pause();
        downloader->state = BlockRangeListDownloader::State::Interrupted;
        downloader->OnComplete();
    }
}

void CUDownloadLoop::ClearDownloadCache() {
    std::error_code error;
    // A cache folder that does not exist is no error here.
    std::filesystem::remove_all(CUManager::Instance().DownloadCache(), error);
    if (error) Logger::LogErrorFormat("删除文件失败 {0}", error.message());
}

std::int64_t CUDownloadLoop::BlockBytes(const std::vector<RPK::BlockRange>& blocks) {
    // An empty list gives 0.
    std::int64_t size = 0;
    for (const auto& block : blocks) size = RPK::AddLength(size, block.Length());
    return size;
}

}  // namespace Corvane::HotUpdate
