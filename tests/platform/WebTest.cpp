/*
 * Exercises the HTTP client, the host lookup and the ping against the loopback interface. A local
 * server offers routes that misbehave in one way each, such as redirecting to a file, ignoring
 * ranges, stalling or sending far more than announced, and the tests check which error the client
 * reports and how much it kept. Fetch returns its response directly, while WebOperation,
 * HostLookup and Ping work in the background and are waited for with Await. The last test runs the
 * ping in a child process whose wall clock is shifted.
 */
#include <thread>

#include "platform/web/HostLookup.h"
#include "platform/web/Ping.h"
#include "platform/web/WebRequest.h"
#include "support/Harness.h"
#include "support/LoopbackServer.h"
#include "support/Process.h"

using namespace std::chrono_literals;
using namespace Platform;

class WebTest : public testing::Test {
protected:
    // The routes are set up while server is still being constructed. The stall route may refer to
    // it all the same, because its handler runs only when a request comes in.
    Testing::LoopbackServer server{[this](httplib::Server& http) {
        http.Get("/file", [](const auto&, auto& reply) { reply.set_content("0123456789", "text/plain"); });
        http.Get("/ignores-ranges", [](const auto& request, auto& reply) {
            // httplib would cut the body down to the parsed ranges by itself. Clearing them makes
            // it send the whole body to a request that asked for a part.
            const_cast<httplib::Request&>(request).ranges.clear();
            reply.set_content("0123456789", "text/plain");
        });
        http.Get("/moved", [](const auto&, auto& reply) { reply.set_redirect("/file"); });
        // A redirect out of HTTP, which the client must not follow to a local file.
        http.Get("/to-disk", [](const auto&, auto& reply) { reply.set_redirect("file:///etc/passwd"); });
        http.Get("/broken", [](const auto&, auto& reply) {
            reply.status = 500;
            reply.body = "error page";
        });
        http.Get("/stall", [this](const auto&, auto&) { server.Stall(); });
        http.Get("/announced", [](const auto&, auto& reply) { Testing::StreamZeros(reply, Flood); });
        http.Get("/unannounced", [](const auto&, auto& reply) { Testing::StreamZeros(reply, Flood, false); });
        http.Get("/past-range", [](const auto& request, auto& reply) {
            const_cast<httplib::Request&>(request).ranges.clear();
            // Claims to send exactly the range asked for, but then streams 64 MiB, so only
            // counting the received bytes exposes it.
            reply.status = 206;
            reply.set_header("Content-Range", "bytes 0-99/1000");
            Testing::StreamZeros(reply, Flood);
        });
        http.Get("/error-page", [](const auto&, auto& reply) {
            reply.status = 500;
            Testing::StreamZeros(reply, Flood, false);
        });
    }};

    // Far above the limits in the tests, so a client that read everything before checking would
    // clearly overshoot.
    static constexpr std::int64_t Flood = 64 << 20;
};

TEST_F(WebTest, FollowsRedirectsButNeverLeavesHttp) {
    EXPECT_EQ(Fetch({.url = server.Url("/moved")}).Text(), "0123456789");
    EXPECT_TRUE(Fetch({.url = server.Url("/to-disk")}).IsNetworkError());
    EXPECT_TRUE(Fetch({.url = "file:///etc/passwd"}).IsNetworkError());
    // A line break in a header value would end that header and begin another, so the request must
    // fail.
    EXPECT_TRUE(Fetch({.url = server.Url("/file"), .headers = {{"A", "b\r\nInjected: c"}}}).IsNetworkError());
}

TEST_F(WebTest, ADownloadFileGetsOnlyTheRangesAskedFor) {
    const auto path = Testing::ScratchDir() / "download";
    // All calls append to the same file, so their order matters: bytes 0 to 3, then two failures
    // that must add nothing, then bytes 4 to 9.
    const auto append = [&](const char* route, std::optional<ByteRange> range) {
        return Fetch({.url = server.Url(route), .range = range, .downloadFile = path, .appendToFile = true});
    };
    EXPECT_TRUE(append("/file", ByteRange{0, 3}).Succeeded());
    EXPECT_TRUE(append("/ignores-ranges", ByteRange{4, 9}).IsNetworkError());
    EXPECT_TRUE(append("/broken", std::nullopt).IsHttpError());
    EXPECT_TRUE(append("/file", ByteRange{4, 9}).Succeeded());
    EXPECT_EQ(Engine::ReadTextFile(path), "0123456789");
}

TEST_F(WebTest, ABodyPastItsBoundFailsBeforeMuchOfItIsKept) {
    // The limit is inclusive: the body of 10 bytes passes a limit of 10 and fails one of 9. A
    // limit of 0 sets none, so those two rows fail by their range or by their status instead.
    const struct {
        const char* route;
        std::optional<ByteRange> range;
        std::int64_t limit;
        std::string error;
    } cases[] = {
        {"/file", std::nullopt, 10, ""},
        {"/file", std::nullopt, 9, "The reply is longer than 9 bytes"},
        {"/announced", std::nullopt, 1 << 20, "The reply is longer than 1048576 bytes"},
        {"/unannounced", std::nullopt, 1 << 20, "The reply is longer than 1048576 bytes"},
        {"/past-range", ByteRange{0, 99}, 0, "The reply is longer than its range"},
        {"/error-page", std::nullopt, 0, "HTTP error 500"},
    };
    for (const auto& [route, range, limit, error] : cases) {
        std::int64_t received = 0;
        const auto response = Fetch({.url = server.Url(route),
                                     .range = range,
                                     .maxBodyBytes = limit,
                                     .timeout = 20s,
                                     .onData = [&](Engine::ByteView chunk) {
                                         // Counts what is handed over. Returning true asks for
                                         // more, so the transfer is stopped by the client's own
                                         // bound and not by this callback.
                                         received += std::ssize(chunk);
                                         return true;
                                     }});
        EXPECT_EQ(response.error, error) << route;
        // The 100 covers the row whose range, 0 to 99, allows 100 bytes although its limit is 0.
        EXPECT_LE(received, std::max<std::int64_t>(limit, 100)) << route;
        // The body kept from an error reply has a bound of its own, which holds even when the
        // request sets no limit.
        EXPECT_LE(std::ssize(response.body), ErrorPageBytes) << route;
    }
}

TEST_F(WebTest, BackgroundRequestsRunSideBySideAndCompleteOnceHoweverTheyEnd) {
    std::vector<std::string> outcomes;
    // Joins error and text, so one string per completion shows how it ended, and a second
    // completion would show up as an extra entry.
    const auto note = [&](WebOperation& done) { outcomes.push_back(done.Response().error + done.Response().Text()); };
    // Stays open until it is aborted. The other two must finish meanwhile, which they could not if
    // requests waited for each other.
    const auto stalled = WebOperation::Send({.url = server.Url("/stall")}, note);
    WebOperation::Send({.url = server.Url("/stall"), .timeout = 30ms}, note);
    WebOperation::Send({.url = server.Url("/file")}, note);
    ASSERT_TRUE(Testing::Await([&] { return outcomes.size() == 2; }));
    EXPECT_FALSE(stalled->IsDone());

    stalled->Abort();
    ASSERT_TRUE(Testing::Await([&] { return outcomes.size() == 3; }));
    EXPECT_THAT(outcomes, testing::UnorderedElementsAre("0123456789", "Request timeout", "Request aborted"));
}

TEST(WebText, FormsAreEscapedAndRepliesFollowTheirByteOrderMark) {
    // A space becomes %20 and not a plus, the & inside a value becomes %26 so that it cannot split
    // the pair, and other characters are escaped byte by byte from their UTF-8 form.
    EXPECT_EQ(EncodeForm({{"a b", "1&2"}, {"田", ""}}), "a%20b=1%262&%E7%94%B0=");
    // FF FE announces little-endian UTF-16, so 30 75 reads as U+7530. The line below has the mark
    // and the bytes swapped and gives the same character.
    EXPECT_EQ((WebResponse{.body = {0xFF, 0xFE, 0x30, 0x75}}).Text(), "田");
    EXPECT_EQ((WebResponse{.body = {0xFE, 0xFF, 0x75, 0x30}}).Text(), "田");
}

TEST(HostLookup, FindsTheLoopbackAddress) {
    const auto lookup = HostLookup::Start("localhost");
    ASSERT_TRUE(Testing::Await([&] { return lookup->IsDone(); }));
    EXPECT_THAT(lookup->addresses, testing::Contains("127.0.0.1"));
}

bool MayPing() {
    // A socket that could not be opened is -1, for which close fails, so 0 means that the socket
    // was opened and is closed again.
    const auto mayOpen = [](int type) { return close(socket(AF_INET, type, IPPROTO_ICMP)) == 0; };
    return mayOpen(SOCK_DGRAM) || mayOpen(SOCK_RAW);
}

TEST(Ping, IsAnsweredByTheLoopbackAddressButNotByAName) {
    // Checked before the skip, since refusing a name needs no right to ping.
    EXPECT_FALSE(Ping("localhost").Time());
    if (!MayPing()) GTEST_SKIP() << "This process has no right to ping";
    Ping ping("127.0.0.1");
    EXPECT_TRUE(Testing::Await([&] { return ping.Time().has_value(); }));
}

// Prints the round trip to the loopback address, looking for the answer every millisecond.
const Testing::ChildRun pingTheLoopback("Ping.PingTheLoopback", [](const auto&) {
    Ping ping("127.0.0.1");
    for (int look = 0; look < 5000 && !ping.Time(); ++look) std::this_thread::sleep_for(1ms);
    if (ping.Time()) fmt::print("round trip {} ms\n", *ping.Time());
    return ping.Time() ? 0 : 1;
});

// The wall clock that the program reads is a day behind or ahead of the one that the kernel stamps the echo by, as a
// step of the clock during the ping would leave them.
TEST(Ping, ARoundTripTakesNoStepOfTheWallClock) {
    if (!MayPing()) GTEST_SKIP() << "This process has no right to ping";
    // The address checker would refuse to start behind the library that fakes the clock.
    const char* options = std::getenv("ASAN_OPTIONS");
    // Puts the extra option in front of those already set, so that the child keeps them.
    const std::string sanitizers = "ASAN_OPTIONS=verify_asan_link_order=0:" + std::string(options ? options : "");
    for (const char* step : {"-1d", "+1d"}) {
        // env sets the variables and starts faketime, which starts the child's command. The
        // monotonic clock stays real, so only the wall clock is shifted.
        std::vector<std::string> words{"env", sanitizers, "FAKETIME_DONT_FAKE_MONOTONIC=1", "faketime", "-f", step};
        for (std::string& word : pingTheLoopback.Command()) words.push_back(std::move(word));
        Testing::Process child(words);
        ASSERT_EQ(child.Finish(), 0) << step;
        const std::string output = child.Output();
        const auto at = output.find("round trip ");
        // Has to stop the test here: adding 11 to npos would wrap around to a small offset.
        ASSERT_NE(at, std::string::npos) << output;
        // The label is 11 characters long, and stoi stops at the end of the number. A day counted
        // into the time would make it 86,400,000 ms.
        EXPECT_LT(std::stoi(output.substr(at + 11)), 1000) << step;
    }
}
