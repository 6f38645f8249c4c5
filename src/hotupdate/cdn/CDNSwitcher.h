// Chooses among the CDNs that the game server names: it pings them all and starts with the fastest, then moves on when
// the download speed stays too low or a request fails. Every change is announced with the new base URL. Main thread
// only.
#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/scene/Routine.h"

namespace Corvane::HotUpdate {

class CDNSwitcher {
public:
    struct CDNInfo {
        std::string url;         // Without a trailing "/".
        std::string ip;          // The address pinged.
        float speed = -1;        // KB/s of the last measure; below 0 when never measured.
        int pingTime = INT_MAX;  // Milliseconds; the largest int when it did not answer.
        bool isDonePing = false;

        std::string ToString() const;
    };

    // Sends one echo request to a numeric address and gives a way to look for its round trip in milliseconds.
    using Pinger = std::function<std::function<std::optional<int>()>(const std::string& address)>;

    int m_AvgSpeedCalculateCount = 10;
    float m_MinimunSpeed = 300;  // KB/s.
    float m_CurAvgSpeed = 0;
    int m_MaxCDNNoWorkCount = 5;
    int m_CDNNoWorkCount = 0;
    // Gets the new base URL.
    Engine::Event<const std::string&> onChanged;
    // The platform's ping unless replaced.
    Pinger pinger;

    CDNSwitcher();
    ~CDNSwitcher();
    CDNSwitcher(const CDNSwitcher&) = delete;
    CDNSwitcher& operator=(const CDNSwitcher&) = delete;

    // A random one is current until the pings are over.
    void SetupUrls(const std::vector<std::string>& urls);
    // Pings every CDN at once, then makes the fastest current and announces it. CDNs that did not answer keep the
    // server's order behind those that did.
    void StartPing();
    // A sample of the download speed, about once a second, and 0 after a failed block request.
    void CheckDownloadSpeed(double bytesPerSecond);
    // The next CDN, at once.
    void ForceSwitch();

    bool IsNoCdn() const { return m_CDNList.empty(); }
    // Throws std::out_of_range when there is no CDN.
    const CDNInfo& CurCDN() const { return *m_CDNList.at(m_CurCDNIndex); }
    int CurCDNIndex() const { return m_CurCDNIndex; }
    std::vector<CDNInfo> CDNList() const;

private:
    static Engine::Routine Ping(std::shared_ptr<CDNInfo> cdn, Pinger pinger);
    Engine::Routine AwaitPings(int round);
    void MakeCurrent(int index);
    void StopPings();

    std::vector<std::shared_ptr<CDNInfo>> m_CDNList;  // Shared with the pings, which may outlast a new list.
    int m_CurCDNIndex = 0;
    int round = 0;  // Tells a new list from the one that pings were started for.
    std::vector<Engine::RoutineHandle> routines;
};

}  // namespace Corvane::HotUpdate
