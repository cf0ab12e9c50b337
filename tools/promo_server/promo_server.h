#pragma once
// The promotion server on the loopback address, for tests and for trying the more-games panel
// locally: it serves the files of one folder (the list and its icons) and can be told to fail in
// the ways a real server does, path by path. In a .json file "{base}" stands for the server's own
// address, so a list can name its icons whatever port the server got.
//
// It binds to 127.0.0.1 only and never talks to any other address.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include <httplib.h>

namespace promo {

/// How a path answers.
enum class Fault {
    None,         ///< the file, or 404 when there is none
    NotFound,     ///< 404
    ServerError,  ///< 500
    NoContent,    ///< 204: a success, but not the 200 that carries a list
    Drop,         ///< promises a body, sends a few bytes and hangs up
    Slow,         ///< waits (slowMs, or until release()) before answering normally
    Oversized,    ///< streams oversizedBytes of a list that never ends
    BadBody,      ///< 200 with a body that is no list
};

/// "none", "404", "500", "204", "drop", "slow", "oversized" or "bad-body".
std::optional<Fault> parseFault(std::string_view name);

struct ServerOptions {
    /// The folder whose files are served ("/apps.json" is <folder>/apps.json).
    std::filesystem::path folder;
    /// 0 lets the system pick a free port.
    int port = 0;
    /// How long a slow answer waits, in milliseconds (default 3000).
    int slowMs = 3000;
    /// Bytes an oversized answer streams (default 16 MiB, twice the client's cap).
    size_t oversizedBytes = 16u << 20;
};

class PromoServer {
  public:
    /// Binds to 127.0.0.1 and starts serving on a thread of its own; ok() says whether it could.
    explicit PromoServer(ServerOptions options);
    ~PromoServer();
    PromoServer(const PromoServer&) = delete;
    PromoServer& operator=(const PromoServer&) = delete;

    bool ok() const { return port_ > 0; }
    int port() const { return port_; }
    /// "http://127.0.0.1:<port>" followed by `path`.
    std::string url(std::string_view path = {}) const;

    /// Makes `path` answer with `fault` from now on; "*" stands for every path without one.
    void setFault(std::string path, Fault fault);
    /// Lets every slow answer that is waiting go now.
    void release();
    /// Requests seen for `path` so far.
    int hits(std::string_view path) const;
    /// Stops serving and joins the thread; the destructor does it too.
    void stop();

  private:
    void answer(const httplib::Request& request, httplib::Response& response);
    Fault faultFor(const std::string& path) const;
    void serveFile(const std::string& path, httplib::Response& response) const;
    void waitSlow();

    ServerOptions options_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable gate_;
    bool released_ = false;
    std::map<std::string, Fault, std::less<>> faults_;
    std::map<std::string, int, std::less<>> hits_;
};

}  // namespace promo
