/*
 * Checks how a list of CDNs is ordered by ping and when a slow one is given up for another. Most
 * ping tests replace the pinger by one that answers from a table after a set stretch of game time,
 * so no network is needed and the order is known beforehand. The speed tests feed download samples
 * in directly and watch the index and the announcements. The last test sends a real ping to the
 * loopback and is skipped where the process may not do so.
 */
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/base/Time.h"
#include "hotupdate/cdn/CDNSwitcher.h"
#include "platform/web/WebRequest.h"
#include "support/Harness.h"

using Corvane::HotUpdate::CDNSwitcher;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Pings that answer after the given milliseconds of game time, or never.
class PingedCDNs : public testing::Test {
protected:
    PingedCDNs() {
        cdn.pinger = [this](const std::string& address) {
            const double sentAt = Engine::Time::Now();
            // An address missing from the table makes at() throw, so a test must list every
            // address it pings, with nullopt for one that stays silent.
            const std::optional<int> time = times.at(address);
            return [sentAt, time]() -> std::optional<int> {
                // Nothing yet means "still waiting". With a time of 40, a poll after 39 ms gives
                // nothing, and any poll from 40 ms on gives exactly 40, however late the frame
                // comes.
                if (!time || (Engine::Time::Now() - sentAt) * 1000 < *time) return std::nullopt;
                return time;
            };
        };
        cdn.onChanged.Add([this](const std::string& url) { changes.push_back(url); });
    }

    std::vector<std::string> Order() const {
        std::vector<std::string> urls;
        for (const auto& info : cdn.CDNList()) urls.push_back(info.url);
        return urls;
    }

    // Expects no change to be recorded yet; otherwise it would return at once without waiting for
    // the pings.
    void PingAll() {
        cdn.StartPing();
        ASSERT_TRUE(Testing::RunUntil([&] { return !changes.empty(); }, 2));
    }

    CDNSwitcher cdn;
    std::map<std::string, std::optional<int>> times;
    std::vector<std::string> changes;
};

TEST_F(PingedCDNs, TheFastestBecomesCurrentAndTheSilentKeepTheServersOrderBehind) {
    times = {{"127.0.0.2", 40},
             {"127.0.0.3", 15},
             {"127.0.0.4", 80},
             {"127.0.0.5", std::nullopt},
             {"127.0.0.6", std::nullopt}};
    cdn.SetupUrls({"http://127.0.0.5/res/", "http://127.0.0.2:8080/res", "", "http://127.0.0.6/res",
                   "http://127.0.0.3/res", "http://127.0.0.4/res"});
    PingAll();
    // Those that answered come by time, 15, 40 and 80. The silent ones follow in the order they
    // were given, and the empty address keeps its place among them. Trailing slashes are gone.
    EXPECT_THAT(Order(), ElementsAre("http://127.0.0.3/res", "http://127.0.0.2:8080/res", "http://127.0.0.4/res",
                                     "http://127.0.0.5/res", "", "http://127.0.0.6/res"));
    EXPECT_EQ(cdn.CurCDNIndex(), 0);
    EXPECT_EQ(cdn.CurCDN().pingTime, 15);
    EXPECT_EQ(cdn.CDNList()[1].ip, "127.0.0.2");
    // Another second shows that the choice is announced just once.
    Testing::RunFor(1);
    EXPECT_THAT(changes, ElementsAre("http://127.0.0.3/res"));
}

TEST_F(PingedCDNs, WithoutAnyAnswerTheServersFirstCDNIsUsed) {
    times = {{"127.0.0.2", std::nullopt}, {"127.0.0.3", std::nullopt}};
    cdn.SetupUrls({"http://127.0.0.3/a", "http://127.0.0.2/b"});
    const double before = Engine::Time::Now();
    PingAll();
    EXPECT_LT(Engine::Time::Now() - before, 0.8) << "a ping is given up after about 0.6 s";
    EXPECT_THAT(changes, ElementsAre("http://127.0.0.3/a"));
}

TEST_F(PingedCDNs, NamesAreLookedUpFirst) {
    Testing::ExpectErrors({"GetHostAddresses error"});
    times = {{"127.0.0.1", 5}, {"::1", 5}, {"127.0.0.2", 9}};
    // The second address has no host, so its lookup fails with the expected error and it ends up
    // last.
    cdn.SetupUrls({"http://127.0.0.2/res", "http:///res", "http://localhost:8080/res/"});
    cdn.StartPing();
    // The lookups take real time, which the frames of a test hardly do.
    ASSERT_TRUE(Testing::Await([&] {
        // A failed lookup leaves no numeric address, so that entry counts as settled by being
        // marked done.
        return std::ranges::all_of(
            cdn.CDNList(), [](const auto& info) { return info.isDonePing || Platform::IsNumericAddress(info.ip); });
    }));
    ASSERT_TRUE(Testing::RunUntil([&] { return !changes.empty(); }, 2));
    EXPECT_THAT(Order(), ElementsAre("http://localhost:8080/res", "http://127.0.0.2/res", "http:///res"));
    // The system decides whether localhost becomes an IPv4 or an IPv6 address, which is why the
    // table lists both.
    EXPECT_THAT(cdn.CDNList()[0].ip, testing::AnyOf("127.0.0.1", "::1"));
    EXPECT_THAT(Testing::Errors(), ElementsAre(HasSubstr("GetHostAddresses error")));
    Testing::ClearLog();
}

TEST_F(PingedCDNs, ANewListPingsAgainAndTheOldPingsAnnounceNothing) {
    times = {{"127.0.0.2", 100}, {"127.0.0.3", 10}};
    cdn.SetupUrls({"http://127.0.0.2/old"});
    cdn.StartPing();
    Testing::RunFrames(2);
    cdn.SetupUrls({"http://127.0.0.2/new", "http://127.0.0.3/new"});
    PingAll();
    // Runs past the 100 ms at which the ping of the old list would have answered.
    Testing::RunFor(1);
    EXPECT_THAT(changes, ElementsAre("http://127.0.0.3/new"));
}

TEST(CDNSpeed, TwoSlowCDNsTradePlacesAfterSixStrikes) {
    CDNSwitcher cdn;
    cdn.SetupUrls({"http://a", "http://b"});
    std::vector<std::string> changes;
    cdn.onChanged.Add([&](const std::string& url) { changes.push_back(url); });
    // Which CDN comes first is not assumed; the checks below are relative to it.
    const int first = cdn.CurCDNIndex();

    for (int sample = 1; sample <= 5; ++sample) cdn.CheckDownloadSpeed(1000 * 1024);
    EXPECT_EQ(cdn.m_CDNNoWorkCount, 5);
    EXPECT_TRUE(changes.empty());
    cdn.CheckDownloadSpeed(1000 * 1024);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(cdn.CurCDNIndex(), 1 - first);
    // Samples of 1000 * 1024 are recorded as a speed of 100. The other CDN has no measurement yet
    // and stands at 0, but is tried all the same.
    EXPECT_FLOAT_EQ(cdn.CDNList()[first].speed, 100);
    EXPECT_FLOAT_EQ(cdn.CDNList()[1 - first].speed, 0);

    // Both are measured now: the better one is chosen, even when it is the current one.
    for (int sample = 1; sample <= 6; ++sample) cdn.CheckDownloadSpeed(500 * 1024);
    EXPECT_EQ(cdn.CurCDNIndex(), first);
    for (int sample = 1; sample <= 6; ++sample) cdn.CheckDownloadSpeed(2000 * 1024);
    EXPECT_EQ(cdn.CurCDNIndex(), first);
    // The last six samples give the first CDN 200 against 50. It stays current, yet the choice is
    // announced again, which makes three.
    EXPECT_EQ(changes.size(), 3u);
}

TEST(CDNSpeed, OneCDNNeverChangesAndAForcedSwitchWraps) {
    CDNSwitcher one;
    one.SetupUrls({"http://a/"});
    int changes = 0;
    one.onChanged.Add([&](const std::string&) { ++changes; });
    // Ten samples of 0 are more than the six that bring a switch when there are two CDNs.
    for (int sample = 0; sample < 10; ++sample) one.CheckDownloadSpeed(0);
    one.ForceSwitch();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(one.CurCDN().url, "http://a");

    CDNSwitcher three;
    three.SetupUrls({"http://a", "http://b", "http://c"});
    std::vector<int> visited;
    for (int i = 0; i < 3; ++i) {
        three.ForceSwitch();
        visited.push_back(three.CurCDNIndex());
    }
    std::ranges::sort(visited);
    // Whichever CDN is current at the start, three forced steps visit each of the three once, so
    // one of them must have wrapped around.
    EXPECT_THAT(visited, ElementsAre(0, 1, 2));
    EXPECT_TRUE(CDNSwitcher().IsNoCdn());
}

}  // namespace

namespace {

TEST(CDNPing, TheLoopbackAnswersAReallyPingedCDN) {
    // A refused socket is -1, and closing -1 fails as well, so the comparison with 0 holds only if
    // the socket was opened.
    const auto mayOpen = [](int type) { return close(socket(AF_INET, type, IPPROTO_ICMP)) == 0; };
    if (!mayOpen(SOCK_DGRAM) && !mayOpen(SOCK_RAW)) GTEST_SKIP() << "This process has no right to ping";
    CDNSwitcher cdn;
    // A ping uses no port, so nothing has to listen on port 1.
    cdn.SetupUrls({"http://127.0.0.1:1/res"});
    bool changed = false;
    cdn.onChanged.Add([&](const std::string&) { changed = true; });
    cdn.StartPing();
    // Until an answer arrives the time stands at INT_MAX. The real reply is awaited first, and
    // then frames run until the choice is announced.
    ASSERT_TRUE(Testing::Await([&] { return cdn.CDNList()[0].pingTime < INT_MAX; }));
    ASSERT_TRUE(Testing::RunUntil([&] { return changed; }, 2));
    EXPECT_LT(cdn.CurCDN().pingTime, 100);
}

}  // namespace
