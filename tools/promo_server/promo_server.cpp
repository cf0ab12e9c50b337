/*
 * Answers GET requests from one folder, or with a fault chosen for the path. The constructor binds
 * the port and runs the HTTP library's loop on its own thread; each GET then goes through
 * answer(), which counts it, looks up its fault and either answers at once or goes on to
 * serveFile(). Tests or main change faults and read counts from other threads, so one mutex guards
 * the faults, the hit counts and the release flag. Shutting down first releases waiting slow
 * answers, then stops the library and joins the thread.
 */
#include "promo_server.h"

#include <chrono>
#include <fstream>
#include <sstream>

namespace promo {

namespace {

constexpr std::string_view kOwnAddress = "127.0.0.1";

std::string contentType(const std::filesystem::path& file) {
    const std::string ext = file.extension().string();
    if (ext == ".json") return "application/json";
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    return "application/octet-stream";
}

// A request path as a file under the folder, or nothing when it would step outside it.
std::optional<std::filesystem::path> fileUnder(const std::filesystem::path& folder,
                                               const std::string& path) {
    // Drops the leading slash: joining the folder with an absolute path such as "/apps.json" would
    // discard the folder.
    const std::filesystem::path relative = std::filesystem::path(path).relative_path();
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    if (relative.empty()) return std::nullopt;
    return folder / relative;
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement that contains `from` is not
    // replaced again. `from` must not be empty, or the loop would never end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::optional<Fault> parseFault(std::string_view name) {
    static const std::map<std::string_view, Fault> names = {
        {"none", Fault::None},           {"404", Fault::NotFound},     {"500", Fault::ServerError},
        {"204", Fault::NoContent},       {"drop", Fault::Drop},        {"slow", Fault::Slow},
        {"oversized", Fault::Oversized}, {"bad-body", Fault::BadBody},
    };
    auto it = names.find(name);
    if (it == names.end()) return std::nullopt;
    return it->second;
}

PromoServer::PromoServer(ServerOptions options) : options_(std::move(options)) {
    // An idle kept-alive connection is let go after one second, so it does not hold a worker for
    // long.
    server_.set_keep_alive_timeout(1);
    server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        answer(request, response);
    });
    const std::string host(kOwnAddress);
    // port_ is settled before the thread starts, so request handlers can read it without the lock.
    // A failed bind leaves it at -1, which ok() reports as false.
    if (options_.port > 0)
        port_ = server_.bind_to_port(host, options_.port) ? options_.port : -1;
    else
        port_ = server_.bind_to_any_port(host);
    if (port_ <= 0) return;
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Waits for the listening loop to start, so that a caller does not reach stop() before there
    // is a running loop to stop; gives up after five seconds.
    while (!server_.is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

PromoServer::~PromoServer() {
    stop();
}

void PromoServer::stop() {
    // Must come first: a slow answer still waiting would hold its worker, and so the join below,
    // for up to slowMs.
    release();
    server_.stop();
    // The joinable check makes a second call harmless, as when main calls stop() and the
    // destructor follows, and covers a failed bind, where no thread was started.
    if (thread_.joinable()) thread_.join();
}

std::string PromoServer::url(std::string_view path) const {
    return "http://" + std::string(kOwnAddress) + ":" + std::to_string(port_) + std::string(path);
}

void PromoServer::setFault(std::string path, Fault fault) {
    std::lock_guard lock(mutex_);
    faults_[std::move(path)] = fault;
}

void PromoServer::release() {
    {
        std::lock_guard lock(mutex_);
        // Nothing sets this back to false, so slow answers that come after a release do not wait
        // either.
        released_ = true;
    }
    gate_.notify_all();
}

int PromoServer::hits(std::string_view path) const {
    std::lock_guard lock(mutex_);
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
}

Fault PromoServer::faultFor(const std::string& path) const {
    std::lock_guard lock(mutex_);
    // An exact path wins over "*", even with Fault::None: with "*" set to 500 and "/apps.json" set
    // to none, only "/apps.json" is served normally.
    if (auto it = faults_.find(path); it != faults_.end()) return it->second;
    if (auto it = faults_.find("*"); it != faults_.end()) return it->second;
    return Fault::None;
}

void PromoServer::waitSlow() {
    std::unique_lock lock(mutex_);
    // The wait gives up the mutex, so other requests are still counted and answered meanwhile. The
    // predicate ignores spurious wake-ups and returns at once if the release has already happened.
    gate_.wait_for(lock, std::chrono::milliseconds(options_.slowMs), [this] { return released_; });
}

void PromoServer::answer(const httplib::Request& request, httplib::Response& response) {
    {
        // The lock ends with this block because faultFor() takes the same non-recursive mutex;
        // holding it on would deadlock. Counting comes first, so requests that get a fault are
        // counted too.
        std::lock_guard lock(mutex_);
        ++hits_[request.path];
    }
    switch (faultFor(request.path)) {
        case Fault::NotFound:
            response.status = 404;
            response.set_content("not here", "text/plain");
            return;
        case Fault::ServerError:
            response.status = 500;
            response.set_content("the server broke", "text/plain");
            return;
        case Fault::NoContent:
            response.status = 204;
            return;
        case Fault::Drop:
            response.set_content_provider(100, "application/json",
                                          [](size_t, size_t, httplib::DataSink& sink) {
                                              sink.write("[{\"id\":1,", 9);
                                              return false;  // promised 100 bytes, hangs up
                                          });
            return;
        case Fault::Oversized: {
            const size_t total = options_.oversizedBytes;
            // The provider runs after answer() has returned, so it captures the size by value.
            response.set_chunked_content_provider(
                "application/json", [total](size_t offset, httplib::DataSink& sink) {
                    static const std::string chunk = "[" + std::string(64 * 1024 - 1, ' ');
                    if (offset >= total) {
                        sink.done();
                        return true;
                    }
                    // Cuts the last piece to fit: a total of 100000 bytes goes out as 65536 and
                    // then 34464.
                    return sink.write(chunk.data(), std::min(chunk.size(), total - offset));
                });
            return;
        }
        case Fault::BadBody:
            response.set_content("<html>this is no promotion list</html>", "application/json");
            return;
        case Fault::Slow:
            // Breaks instead of returning, so after the wait the file is served as usual.
            waitSlow();
            break;
        case Fault::None:
            break;
    }
    serveFile(request.path, response);
}

void PromoServer::serveFile(const std::string& path, httplib::Response& response) const {
    const auto file = fileUnder(options_.folder, path);
    std::ifstream in;
    if (file && std::filesystem::is_regular_file(*file)) in.open(*file, std::ios::binary);
    if (!in) {
        response.status = 404;
        response.set_content("no such file", "text/plain");
        return;
    }
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string body = bytes.str();
    if (file->extension() == ".json") replaceAll(body, "{base}", url());
    response.set_content(std::move(body), contentType(*file));
}

}  // namespace promo
