#include "loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "image_bytes.h"

namespace nettest {

namespace {

// Bounds the wait of a held request, so a test that forgets to release it gets a late answer
// instead of a stuck server thread.
constexpr auto kHoldLimit = std::chrono::seconds(10);

// Binds a TCP socket to 127.0.0.1 on a port the kernel picks; returns the socket and the port.
std::pair<int, int> bindLoopback() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) throw std::runtime_error("socket() failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    // Port 0 asks the kernel to choose, so getsockname() has to read the address back to learn the
    // real number.
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(s);
        throw std::runtime_error("bind() on 127.0.0.1 failed");
    }
    return {s, ntohs(address.sin_port)};
}

std::string loopbackUrl(int port, std::string_view path) {
    return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
}

}  // namespace

LoopbackServer::LoopbackServer() {
    server_.set_keep_alive_timeout(1);
    // Returning Unhandled passes the request on to the routes. Counting here includes requests
    // that match no route, and a followed redirect counts twice: once for /moved and once for
    // /hello.
    server_.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
        ++hits_;
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("hello", "text/plain");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("no such page", "text/plain");
    });
    server_.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("/hello");
    });
    server_.Get("/half", [](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(100, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
            sink.write("0123456789", 10);
            return false;  // promised 100 bytes, hangs up after 10
        });
    });
    server_.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(mutex_);
        // The wait gives up the mutex, so release() can take it. Because the flag is tested first
        // and is never cleared, a request that arrives after release() answers at once.
        gate_.wait_for(lock, kHoldLimit, [this] { return released_; });
        res.set_content("late", "text/plain");
    });
    // The handlers below copy this string, since the local is gone once the constructor returns.
    const std::string big(4096, 'x');
    server_.Get("/big", [big](const httplib::Request&, httplib::Response& res) {
        res.set_content(big, "text/plain");
    });
    server_.Get("/big-chunked", [big](const httplib::Request&, httplib::Response& res) {
        // Called again with a growing offset: 0, 512 and so on to 3584 makes eight writes of 512
        // bytes, and at 4096 done() ends the body.
        res.set_chunked_content_provider("text/plain",
                                         [big](size_t offset, httplib::DataSink& sink) {
                                             if (offset < big.size())
                                                 sink.write(big.data() + offset, 512);
                                             else
                                                 sink.done();
                                             return true;
                                         });
    });
    const std::string icon = encodePng(2, 2, iconPixels());
    server_.Get("/icon.png", [icon](const httplib::Request&, httplib::Response& res) {
        res.set_content(icon, "image/png");
    });
    server_.Get("/huge.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(hugePng(), "image/png");
    });
    server_.Get("/broken.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("this is not a picture", "image/png");
    });

    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("could not bind the test server to 127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Waits for the listening loop to be up, five seconds at the longest, so a test that ends at
    // once does not call stop() ahead of it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_.is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
    // Held handlers have to be let go first, or joining the thread could wait for them until the
    // hold limit runs out.
    release();
    server_.stop();
    if (thread_.joinable()) thread_.join();
}

std::string LoopbackServer::url(std::string_view path) const {
    return loopbackUrl(port_, path);
}

void LoopbackServer::release() {
    {
        // The lock ends before the notification, so woken handlers can take the mutex straight
        // away.
        std::lock_guard lock(mutex_);
        released_ = true;
    }
    gate_.notify_all();
}

SilentServer::SilentServer() {
    std::tie(socket_, port_) = bindLoopback();
    if (::listen(socket_, 8) != 0) throw std::runtime_error("listen() failed");
    thread_ = std::thread([this] {
        while (!stopping_) {
            pollfd waiting{socket_, POLLIN, 0};
            // The 20 ms timeout is what lets the loop notice stopping_ when no client connects.
            if (::poll(&waiting, 1, 20) <= 0) continue;
            const int client = ::accept(socket_, nullptr, nullptr);
            if (client < 0) continue;
            // Read the request first, so the client sees an orderly close rather than a reset.
            pollfd reading{client, POLLIN, 0};
            char buffer[4096];
            if (::poll(&reading, 1, 2000) > 0) {
                const ssize_t ignored = ::recv(client, buffer, sizeof buffer, 0);
                (void)ignored;
            }
            ::close(client);
        }
    });
}

SilentServer::~SilentServer() {
    // The thread is joined before the socket is closed, so the loop cannot poll a descriptor that
    // is already gone.
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    ::close(socket_);
}

std::string SilentServer::url(std::string_view path) const {
    return loopbackUrl(port_, path);
}

int closedPort() {
    auto [s, port] = bindLoopback();
    ::close(s);  // nothing listens there now, so a connection is refused
    return port;
}

}  // namespace nettest
