/*
 * Runs the HTTP client against local servers and checks how requests end: with an answer, an
 * error, a time-out, a cancel or a shutdown. A get returns a request object at once, and the
 * frames stepped by the stage carry it to its end and run its callback. The held path keeps an
 * answer back until the server is released, which lets a test act while a request is in flight.
 * Requests refused up front are done immediately, but their callback still waits for a frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "net_test_support.h"

namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

using HttpTest = nettest::NetStage;

TEST_F(HttpTest, ResponsesAndBrokenConnectionsEndAsTheyShould) {
    nettest::SilentServer silent;
    struct Case {
        std::string url;
        int status;
        std::string body;
        std::string error;  // empty: ok
    };
    // The status is what was received before the end, so a connection that drops in mid-body has
    // 200 and still fails. Without any answer it stays 0.
    const std::vector<Case> cases = {
        {server.url("/hello"), 200, "hello", ""},
        {server.url("/moved"), 200, "hello", ""},
        {server.url("/missing"), 404, "no such page", "server answered HTTP 404"},
        {server.url("/half"), 200, "", "connection dropped"},
        {silent.url("/list"), 0, "", "connection dropped"},
        {"http://127.0.0.1:" + std::to_string(nettest::closedPort()) + "/list", 0, "",
         "connection refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = http.get(c.url);
        // Even a fast local answer is not seen before a frame has run, so a caller can rely on the
        // request being open here.
        EXPECT_FALSE(request->done());
        ASSERT_TRUE(finish(request));
        EXPECT_EQ(request->status(), c.status);
        if (c.error.empty()) {
            EXPECT_TRUE(request->ok());
            EXPECT_THAT(request->error(), IsEmpty());
            EXPECT_EQ(request->body(), c.body);
        } else {
            EXPECT_FALSE(request->ok());
            EXPECT_THAT(request->error(), HasSubstr("GET " + c.url + ": "));
            EXPECT_THAT(request->error(), HasSubstr(c.error));
            // An empty body in the table means that it is not compared for a failed request, as
            // with the half-sent answer. The 404 page has a body, and it must be kept although the
            // request is not ok.
            if (!c.body.empty()) {
                EXPECT_EQ(request->body(), c.body);
            }
        }
    }
    EXPECT_EQ(http.pending(), 0u);
}

TEST_F(HttpTest, SlowServerHitsTheTimeOut) {
    // The server is never released here, so the limit of 0.2 seconds is what ends the request.
    auto request = http.get(server.url("/held"), 0.2);
    ASSERT_TRUE(finish(request));
    EXPECT_FALSE(request->ok());
    EXPECT_EQ(request->status(), 0);
    EXPECT_THAT(request->error(), HasSubstr("timed out after 0.2 s"));
}

TEST_F(HttpTest, FramesRunWhileARequestIsInFlightAndTheCallbackComesOnTheMainLoop) {
    int calls = 0;
    std::thread::id caller;
    std::string seenBody;
    // The callback writes to locals by reference, so they must outlive the request; it is finished
    // before the test returns.
    auto request = http.get(server.url("/held"), 10, [&](const engine::HttpRequest& r) {
        ++calls;
        caller = std::this_thread::get_id();
        seenBody = r.body();
    });

    stage.frames(30);
    // Thirty frames passed with the request open, which shows that waiting for the server does not
    // block the loop.
    EXPECT_EQ(stage.runtime().time().frameCount, 30u);
    EXPECT_FALSE(request->done());
    EXPECT_EQ(http.pending(), 1u);
    EXPECT_EQ(calls, 0);

    server.release();
    ASSERT_TRUE(finish(request));
    EXPECT_TRUE(request->ok());
    EXPECT_EQ(calls, 1);
    // The callback may touch game state without locks because it runs on the thread that steps the
    // frames.
    EXPECT_EQ(caller, std::this_thread::get_id());
    EXPECT_EQ(seenBody, "late");
    // Further frames must not deliver the same result again.
    stage.frames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpTest, BodiesPastTheCapFail) {
    http.setMaxBodyBytes(1024);
    for (const char* path : {"/big", "/big-chunked"}) {
        SCOPED_TRACE(path);
        auto request = http.get(server.url(path));
        ASSERT_TRUE(finish(request));
        EXPECT_FALSE(request->ok());
        EXPECT_THAT(request->error(), HasSubstr("larger than the 1024 bytes allowed"));
        // What was read before the failure may remain, but never more than the cap.
        EXPECT_LE(request->body().size(), 1024u);
    }
    // Going over the cap fails that one request; the client goes on serving later ones under the
    // same cap.
    auto small = http.get(server.url("/hello"));
    ASSERT_TRUE(finish(small));
    EXPECT_TRUE(small->ok());
}

TEST_F(HttpTest, AddressesOtherThanHttpFailAtOnceWithoutARequest) {
    std::string ftp = server.url("/hello");
    // Replaces the four letters of http, so the address still leads to the running server. A
    // request sent by mistake would then show in its hit count.
    ftp.replace(0, 4, "ftp");
    struct Case {
        std::string url;
        std::string error;
    };
    const std::vector<Case> cases = {
        {ftp, "only http and https addresses are fetched"},
        {"file:///etc/hostname", "only http and https addresses are fetched"},
        {"not an address", "bad URL"},
        {"", "bad URL"},
        {"http://", "bad URL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        int calls = 0;
        auto request = http.get(c.url, 10, [&](const engine::HttpRequest&) { ++calls; });
        EXPECT_TRUE(request->done());
        EXPECT_FALSE(request->ok());
        EXPECT_EQ(request->status(), 0);
        EXPECT_THAT(request->error(), HasSubstr(c.error));
        // The callback must not run inside get, where the caller does not yet hold the returned
        // request.
        EXPECT_EQ(calls, 0) << "the callback waits for the frame loop";
        stage.frames(1);
        EXPECT_EQ(calls, 1);
    }
    EXPECT_EQ(server.hits(), 0);
    EXPECT_EQ(http.pending(), 0u);
}

TEST_F(HttpTest, NoNetworkMeansNoRequest) {
    stage.runtime().device().reachability = engine::NetworkReachability::NotReachable;
    auto offline = http.get(server.url("/hello"));
    EXPECT_TRUE(offline->done());
    EXPECT_THAT(offline->error(), HasSubstr("the device has no network connection"));
    // Several frames give a wrongly started request time to reach the server before its hits are
    // counted.
    stage.frames(5);
    EXPECT_EQ(server.hits(), 0);

    stage.runtime().device().reachability =
        engine::NetworkReachability::ReachableViaCarrierDataNetwork;
    // The network state is looked up for each request, so the same client works again once the
    // device is connected.
    auto online = http.get(server.url("/hello"));
    ASSERT_TRUE(finish(online));
    EXPECT_TRUE(online->ok());
}

TEST_F(HttpTest, CancelEndsARequestWithoutItsCallback) {
    int calls = 0;
    auto request = http.get(server.url("/held"), 10, [&](const engine::HttpRequest&) { ++calls; });
    stage.frames(2);
    request->cancel();
    // Cancelling marks the request as done at once, without waiting for a frame or for the server.
    EXPECT_TRUE(request->done());
    EXPECT_THAT(request->error(), HasSubstr("cancelled"));
    // The answer is let go after the cancel, so a late arrival would be caught filling the body or
    // calling back.
    server.release();
    stage.frames(5);
    EXPECT_EQ(http.pending(), 0u);
    EXPECT_EQ(calls, 0);
    EXPECT_THAT(request->body(), IsEmpty());
}

TEST_F(HttpTest, ShutdownCancelsRequestsInFlight) {
    int calls = 0;
    auto request = http.get(server.url("/held"), 10, [&](const engine::HttpRequest&) { ++calls; });
    stage.frames(3);
    stage.runtime().shutdown();
    // No frame runs after shutdown, so the request has to be completed by the shutdown itself.
    EXPECT_TRUE(request->done());
    EXPECT_THAT(request->error(), HasSubstr("cancelled at shutdown"));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(http.pending(), 0u);

    // A get after shutdown still returns a request object, already done and holding an error, so
    // callers need no null check.
    auto late = http.get(server.url("/hello"));
    EXPECT_TRUE(late->done());
    EXPECT_THAT(late->error(), HasSubstr("shut down"));
}

TEST_F(HttpTest, InstallingTwiceGivesTheSameClient) {
    // Comparing addresses shows that a second install hands back the existing client, and requests
    // in flight are not left with a replaced one.
    EXPECT_EQ(&engine::installHttp(stage.runtime()), &http);
}

}  // namespace
