// Web requests against a loopback server: bodies, errors, the size cap, the schemes
// allowed and redirects that try to leave http.
#include <httplib.h>

#include "ads/ads_fixture.h"
#include "adconfig/config_server.h"

namespace orrin::test {
namespace {

class CurlWebTest : public AdsTest {
protected:
    // Starts a request and runs frames until it is done, so the caller can read its body and error
    // straight away. A wait that runs out is recorded as a failure, yet the request is still
    // returned.
    std::shared_ptr<WebRequest> fetch(const std::string& address, WebRequestOptions o = {}) {
        auto r = web.get(address, o);
        EXPECT_TRUE(framesUntil([&] { return r->isDone(); }));
        return r;
    }
};

TEST_F(CurlWebTest, FetchesPollsOncePerFrameAndReportsFailures) {
    writeFile(dir.path() / "site" / "a.txt", "hello loopback");
    writeFile(dir.path() / "site" / "big.bin", std::string(5000, 'x'));
    adconfig::ConfigServer server(dir.path() / "site");
    server.start();

    auto ok = fetch(server.address("a.txt"));
    EXPECT_FALSE(ok->failed()) << ok->error();
    EXPECT_EQ(ok->body(), "hello loopback");

    auto missing = fetch(server.address("nope.txt"));
    EXPECT_TRUE(missing->failed());
    EXPECT_NE(missing->error().find("404"), std::string::npos) << missing->error();

    // The file holds 5000 bytes against a cap of 1000, so the request fails and leaves an empty
    // body, not the first 1000 bytes.
    auto big = fetch(server.address("big.bin"), {5, 1000, false});
    EXPECT_TRUE(big->failed());
    EXPECT_TRUE(big->body().empty());

    auto refused = fetch("http://127.0.0.1:1/none", {2, 1000, false});
    EXPECT_TRUE(refused->failed());
}

TEST_F(CurlWebTest, FileAddressesOnlyWhereAllowedAndRedirectsStayOnTheWeb) {
    writeFile(dir.path() / "local.txt", "on disk");
    const std::string file = "file://" + (dir.path() / "local.txt").string();
    EXPECT_TRUE(fetch(file)->failed());
    auto allowed = fetch(file, {5, 1000, true});
    EXPECT_FALSE(allowed->failed()) << allowed->error();
    EXPECT_EQ(allowed->body(), "on disk");
    EXPECT_TRUE(fetch("ftp://127.0.0.1/x")->failed());

    httplib::Server redirector;
    // The handler holds the address by reference and runs on the server's thread; the string
    // outlives it because that thread is joined before the test ends.
    redirector.Get("/to-file", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(file); });
    redirector.Get("/to-web", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect("/final"); });
    redirector.Get("/final", [](const httplib::Request&, httplib::Response& res) { res.set_content("landed", "text/plain"); });
    // One response per connection, so stopping the server does not wait on an idle kept-alive
    // client.
    redirector.set_keep_alive_max_count(1);
    const int port = redirector.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { redirector.listen_after_bind(); });
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    // File addresses are allowed here, as in the direct fetch that succeeded above, so this
    // failure comes from the redirect itself.
    auto toFile = fetch(base + "/to-file", {5, 1000, true});
    EXPECT_TRUE(toFile->failed()) << "a redirect to a file must not be followed";
    auto toWeb = fetch(base + "/to-web");
    EXPECT_EQ(toWeb->body(), "landed") << toWeb->error();
    // Listening blocks its thread until the stop, and a std::thread destroyed while still joinable
    // ends the process, so both calls must be reached.
    redirector.stop();
    serving.join();
}

}  // namespace
}  // namespace orrin::test
