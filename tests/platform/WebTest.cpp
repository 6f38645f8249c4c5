#include "platform/web/HostLookup.h"
#include "platform/web/Ping.h"
#include "platform/web/WebRequest.h"
#include "support/Harness.h"
#include "support/LoopbackServer.h"

using namespace std::chrono_literals;
using namespace Platform;

class WebTest : public testing::Test {
protected:
    Testing::LoopbackServer server{[this](httplib::Server& http) {
        http.Get("/file", [](const auto&, auto& reply) { reply.set_content("0123456789", "text/plain"); });
        http.Get("/ignores-ranges", [](const auto& request, auto& reply) {
            const_cast<httplib::Request&>(request).ranges.clear();
            reply.set_content("0123456789", "text/plain");
        });
        http.Get("/moved", [](const auto&, auto& reply) { reply.set_redirect("/file"); });
        http.Get("/to-disk", [](const auto&, auto& reply) { reply.set_redirect("file:///etc/passwd"); });
        http.Get("/broken", [](const auto&, auto& reply) {
            reply.status = 500;
            reply.body = "error page";
        });
        http.Get("/stall", [this](const auto&, auto&) { server.Stall(); });
    }};
};

TEST_F(WebTest, FollowsRedirectsButNeverLeavesHttp) {
    EXPECT_EQ(Fetch({.url = server.Url("/moved")}).Text(), "0123456789");
    EXPECT_TRUE(Fetch({.url = server.Url("/to-disk")}).IsNetworkError());
    EXPECT_TRUE(Fetch({.url = "file:///etc/passwd"}).IsNetworkError());
    EXPECT_TRUE(Fetch({.url = server.Url("/file"), .headers = {{"A", "b\r\nInjected: c"}}}).IsNetworkError());
}

TEST_F(WebTest, ADownloadFileGetsOnlyTheRangesAskedFor) {
    const auto path = Testing::ScratchDir() / "download";
    const auto append = [&](const char* route, std::optional<ByteRange> range) {
        return Fetch({.url = server.Url(route), .range = range, .downloadFile = path, .appendToFile = true});
    };
    EXPECT_TRUE(append("/file", ByteRange{0, 3}).Succeeded());
    EXPECT_TRUE(append("/ignores-ranges", ByteRange{4, 9}).IsNetworkError());
    EXPECT_TRUE(append("/broken", std::nullopt).IsHttpError());
    EXPECT_TRUE(append("/file", ByteRange{4, 9}).Succeeded());
    EXPECT_EQ(Engine::ReadTextFile(path), "0123456789");
}

TEST_F(WebTest, BackgroundRequestsRunSideBySideAndCompleteOnceHoweverTheyEnd) {
    std::vector<std::string> outcomes;
    const auto note = [&](WebOperation& done) { outcomes.push_back(done.Response().error + done.Response().Text()); };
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
    EXPECT_EQ(EncodeForm({{"a b", "1&2"}, {"田", ""}}), "a%20b=1%262&%E7%94%B0=");
    EXPECT_EQ((WebResponse{.body = {0xFF, 0xFE, 0x30, 0x75}}).Text(), "田");
    EXPECT_EQ((WebResponse{.body = {0xFE, 0xFF, 0x75, 0x30}}).Text(), "田");
}

TEST(HostLookup, FindsTheLoopbackAddress) {
    const auto lookup = HostLookup::Start("localhost");
    ASSERT_TRUE(Testing::Await([&] { return lookup->IsDone(); }));
    EXPECT_THAT(lookup->addresses, testing::Contains("127.0.0.1"));
}

TEST(Ping, IsAnsweredByTheLoopbackAddressButNotByAName) {
    EXPECT_FALSE(Ping("localhost").Time());
    const auto mayOpen = [](int type) { return close(socket(AF_INET, type, IPPROTO_ICMP)) == 0; };
    if (!mayOpen(SOCK_DGRAM) && !mayOpen(SOCK_RAW)) GTEST_SKIP() << "This process has no right to ping";
    Ping ping("127.0.0.1");
    EXPECT_TRUE(Testing::Await([&] { return ping.Time().has_value(); }));
}
