#include "hotupdate/cdn/CDNSwitcher.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "framework/logging/Logger.h"
#include "framework/threading/RoutineRunner.h"
#include "hotupdate/update/CUTool.h"
#include "platform/web/HostLookup.h"
#include "platform/web/Ping.h"
#include "platform/web/WebRequest.h"

namespace Corvane::HotUpdate {
namespace {

constexpr float PingCheckSeconds = 0.05f;
constexpr int PingWaits = 12;

std::optional<int> NoAnswer() { return std::nullopt; }

}  // namespace

std::string CDNSwitcher::CDNInfo::ToString() const {
    return Engine::Format("[url={0},ip={1},speed={2},ping={3}]", url, ip, speed, pingTime);
}

CDNSwitcher::CDNSwitcher()
    : pinger([](const std::string& address) {
          auto ping = std::make_shared<Platform::Ping>(address);
          return [ping] { return ping->Time(); };
      }) {}

CDNSwitcher::~CDNSwitcher() { StopPings(); }

void CDNSwitcher::SetupUrls(const std::vector<std::string>& urls) {
    StopPings();
    ++round;
    m_CDNList.clear();
    for (const std::string& url : urls) {
        auto cdn = std::make_shared<CDNInfo>();
        cdn->url = url.ends_with('/') ? url.substr(0, url.size() - 1) : url;
        m_CDNList.push_back(std::move(cdn));
    }
    m_CurCDNIndex = m_CDNList.empty() ? 0 : Engine::Random::Range(0, static_cast<int>(m_CDNList.size()));
    m_CDNNoWorkCount = 0;
}

void CDNSwitcher::StartPing() {
    CUTool::Log("开始CDN测速");
    StopPings();
    for (const auto& cdn : m_CDNList) routines.push_back(RoutineRunner::Run(Ping(cdn, pinger)));
    routines.push_back(RoutineRunner::Run(AwaitPings(round)));
}

void CDNSwitcher::StopPings() {
    for (const auto& routine : routines) RoutineRunner::Stop(routine);
    routines.clear();
}

Engine::Routine CDNSwitcher::Ping(std::shared_ptr<CDNInfo> cdn, Pinger pinger) {
    if (cdn->url.empty()) {
        cdn->isDonePing = true;
        co_return;
    }
    cdn->ip = Platform::HostOf(cdn->url).value_or("");
    co_await Engine::NextFrame{};

    if (!Platform::IsNumericAddress(cdn->ip)) {
        const auto lookup = Platform::HostLookup::Start(cdn->ip);
        co_await lookup;
        if (lookup->addresses.empty()) {
            // A name that does not resolve could not answer a ping either.
            Logger::LogErrorFormat("~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~GetHostAddresses error ={0}     {1}",
                                   Engine::EscapeControls(cdn->ip), Engine::EscapeControls(lookup->error));
            cdn->isDonePing = true;
            co_return;
        }
        cdn->ip = lookup->addresses.front();
    }

    CUTool::Log("ping pi={0}", Engine::EscapeControls(cdn->ip));
    const std::function<std::optional<int>()> answer = pinger ? pinger(cdn->ip) : &NoAnswer;
    std::optional<int> time = answer();
    for (int waits = 0; !time && waits < PingWaits; ++waits) {
        co_await Engine::Seconds{PingCheckSeconds};
        time = answer();
    }
    CUTool::Log("ping.time={0} ip={1}", time ? *time : -1, Engine::EscapeControls(cdn->ip));
    if (time) cdn->pingTime = *time;
    cdn->isDonePing = true;
}

Engine::Routine CDNSwitcher::AwaitPings(int pingedRound) {
    const auto isDone = [](const auto& cdn) { return cdn->isDonePing; };
    do {
        co_await Engine::Seconds{PingCheckSeconds};
    } while (!std::ranges::all_of(m_CDNList, isDone));
    if (pingedRound != round || m_CDNList.empty()) co_return;

    std::ranges::stable_sort(m_CDNList, {}, [](const auto& cdn) { return cdn->pingTime; });
    m_CurCDNIndex = 0;
    routines.clear();
    CUTool::Log("CDN测速完成;{0}", [this] {
        std::string texts;
        for (const auto& cdn : m_CDNList) texts += (texts.empty() ? "" : ",") + cdn->ToString();
        return Engine::EscapeControls(texts);
    }());
    onChanged.RaiseGuarded(CurCDN().url);
}

void CDNSwitcher::CheckDownloadSpeed(double bytesPerSecond) {
    if (m_CDNList.size() <= 1) return;
    const float n = static_cast<float>(m_AvgSpeedCalculateCount);
    m_CurAvgSpeed = (static_cast<float>(bytesPerSecond / 1024) + m_CurAvgSpeed * (n - 1)) / n;
    if (m_CurAvgSpeed >= m_MinimunSpeed) return;
    if (++m_CDNNoWorkCount <= m_MaxCDNNoWorkCount) {
        m_CurAvgSpeed = 0;
        return;
    }

    m_CDNNoWorkCount = 0;
    m_CDNList[m_CurCDNIndex]->speed = m_CurAvgSpeed;
    int chosen = (m_CurCDNIndex + 1) % static_cast<int>(m_CDNList.size());
    if (m_CDNList[chosen]->speed >= 0) {
        chosen = 0;
        for (int i = 1; i < static_cast<int>(m_CDNList.size()); ++i) {
            if (m_CDNList[i]->speed > m_CDNList[chosen]->speed) chosen = i;
        }
    }
    m_CDNList[chosen]->speed = 0;
    m_CurAvgSpeed = 0;
    MakeCurrent(chosen);
}

void CDNSwitcher::ForceSwitch() {
    if (m_CDNList.size() <= 1) return;
    MakeCurrent((m_CurCDNIndex + 1) % static_cast<int>(m_CDNList.size()));
}

void CDNSwitcher::MakeCurrent(int index) {
    m_CurCDNIndex = index;
    onChanged.RaiseGuarded(CurCDN().url);
}

std::vector<CDNSwitcher::CDNInfo> CDNSwitcher::CDNList() const {
    std::vector<CDNInfo> list;
    for (const auto& cdn : m_CDNList) list.push_back(*cdn);
    return list;
}

}  // namespace Corvane::HotUpdate
