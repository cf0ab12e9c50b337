#pragma once
// A stage with the HTTP client installed, next to a loopback server, and a bounded way to wait.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/net/http.h"
#include "engine/testing/stage.h"
#include "loopback_server.h"

namespace nettest {

class NetStage : public ::testing::Test {
  protected:
    // Declared first so it outlives the client's open connections.
    LoopbackServer server;
    engine::testing::Stage stage;
    engine::Http& http = engine::installHttp(stage.runtime());

    /// Runs frames until `request` is done; a request that never ends fails the test after a few
    /// seconds of real time instead of hanging it.
    template <class Request>
    bool finish(const Request& request) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!request->done() && std::chrono::steady_clock::now() < deadline) {
            stage.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return request->done();
    }
};

}  // namespace nettest
