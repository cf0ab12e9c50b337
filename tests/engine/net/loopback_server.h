#pragma once
// HTTP servers on 127.0.0.1 for the client's tests: started on a free port by the fixture, stopped
// (gates opened, threads joined) when it ends. Nothing here ever talks to another address.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include <httplib.h>

namespace nettest {

class LoopbackServer {
  public:
    /// The routes the tests use:
    ///   /hello        200 "hello"            /missing      404
    ///   /moved        302 to /hello          /half         drops after 10 of 100 bytes
    ///   /held         answers "late" only once release() is called
    ///   /big          4096 bytes, with length   /big-chunked 4096 bytes, chunked
    ///   /icon.png     a 2x2 PNG (iconPixels)    /broken.png  bytes that are no picture
    ///   /huge.png     a 4096x4096 PNG of transparent black, about 65 KB (made on first use)
    LoopbackServer();
    ~LoopbackServer();

    std::string url(std::string_view path) const;
    /// Lets every held request answer.
    void release();
    /// Requests the server has seen.
    int hits() const { return hits_; }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> hits_{0};
    std::mutex mutex_;
    std::condition_variable gate_;
    bool released_ = false;
};

/// A listener on 127.0.0.1 that reads each request and closes the connection without a word.
class SilentServer {
  public:
    SilentServer();
    ~SilentServer();
    std::string url(std::string_view path) const;

  private:
    int socket_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

/// A loopback port on which nothing listens.
int closedPort();

}  // namespace nettest
