// The application's side of the start-up update: it turns the update steps' reports into a loading progress between 0
// and 1, a translated status line and, for failures and questions, a two-button dialog; it asks the game server for
// the resource servers and CDNs; and once new resources are installed it makes the game read them.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "hotupdate/update/CUGetUrlState.h"

namespace Corvane::HotUpdate {
class BlockRangeListDownloader;
}

class GameUpdateHandler {
public:
    // A list that any thread may change while another raises it; listeners run on the raising thread.
    template <class... Args>
    class Listeners {
    public:
        using Listener = std::function<void(Args...)>;

        // Returns what removes it again.
        Engine::Action Add(Listener listener) {
            const std::scoped_lock lock(mutex);
            const int id = ++lastId;
            list.emplace_back(id, std::move(listener));
            return [this, id] { Remove(id); };
        }
        bool HasListeners() const {
            const std::scoped_lock lock(mutex);
            return !list.empty();
        }
        void Raise(const Args&... args) const {
            std::vector<std::pair<int, Listener>> copy;
            {
                const std::scoped_lock lock(mutex);
                copy = list;
            }
            for (const auto& [id, listener] : copy) listener(args...);
        }

    private:
        void Remove(int id) {
            const std::scoped_lock lock(mutex);
            std::erase_if(list, [id](const auto& entry) { return entry.first == id; });
        }

        mutable std::mutex mutex;
        std::vector<std::pair<int, Listener>> list;
        int lastId = 0;
    };

    using Dialog = Listeners<const std::string& /*content*/, Engine::Action /*left*/, const std::string& /*leftText*/,
                             Engine::Action /*right*/, const std::string& /*rightText*/, const std::string& /*title*/>;

    float curProgress = 0;
    Listeners<float> onProgressChanged;
    Listeners<const std::string&> onStateInfoChanged;
    Dialog onPopupDialog;

    // Installs the report handlers of the first five update steps. Before CUManager::Init.
    void Setup();

    void SetProgress(float progress);
    void SetStateInfo(const std::string& text);
    void PopupDialog(const std::string& content, Engine::Action left, const std::string& leftText, Engine::Action right,
                     const std::string& rightText, const std::string& title);
    // The right button quits the game.
    void PopupDialog(const std::string& content, Engine::Action left, const std::string& leftText,
                     const std::string& title);
    // A dialog whose buttons restart the update or quit. A late press after the machine moved on does nothing.
    void RetryDialog(const std::string& content);

    void Connect(const Corvane::HotUpdate::CUGetUrlState::Callback& callback);
    // Asks the game server (command 21) for the resource servers and CDNs.
    void Request(Corvane::HotUpdate::CUGetUrlState::Callback callback);
    // What the bridge makes of the server's reply; a reply without addresses is a failed request.
    static Corvane::HotUpdate::CUGetUrlState::RequestBackInfo ReadAddresses(bool success, const std::string& reply);

    void ForceDownload();
    void OptionDownload(std::function<void()> action);
    void ShowAppDownLoad(std::function<void()> action);
    void AskForDown(std::function<void()> action,
                    const std::shared_ptr<Corvane::HotUpdate::BlockRangeListDownloader>& downloader);
    // Drops the cached tables and bundle data, so that later lookups read the newly installed files.
    static void ReloadData();
    void ShowNewVersion();
};
