#include "engine/net/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/net/decode_worker.h"

namespace engine {

namespace {

std::string prefix(const std::string& url) {
    return "GET " + url + ": ";
}

std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", s);
    return text;
}

// curl wants one process-wide initialisation before the first handle, and cleaning up while
// another runtime (a second test stage) still talks would pull the ground from under it.
void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

/// Why `url` cannot be fetched, or empty when it can.
std::string checkAddress(const std::string& url) {
    if (url.empty()) return "bad URL (no address given)";
    CURLU* parsed = curl_url();
    if (!parsed) return "bad URL (out of memory)";
    std::string problem;
    // Any scheme parses here so that a foreign one gets its own message below.
    if (CURLUcode rc = curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME)) {
        problem = std::string("bad URL (") + curl_url_strerror(rc) + ")";
    } else {
        char* scheme = nullptr;
        char* host = nullptr;
        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0);
        const std::string_view s = scheme ? scheme : "";
        if (s != "http" && s != "https")
            problem = "only http and https addresses are fetched";
        else if (curl_url_get(parsed, CURLUPART_HOST, &host, 0) != CURLUE_OK || !host || !*host)
            problem = "bad URL (no host)";
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(parsed);
    return problem;
}

}  // namespace

// ---- Requests ---------------------------------------------------------------------------------

void HttpRequest::finish(int status, std::string body, std::string error) {
    done_ = true;
    status_ = status;
    body_ = std::move(body);
    error_ = std::move(error);
}

void HttpRequest::cancel() {
    onDone_ = nullptr;
    if (!done_) finish(0, {}, prefix(url_) + "cancelled");
}

void ImageRequest::finish(int status, std::string error, DecodedImage image) {
    done_ = true;
    status_ = status;
    error_ = std::move(error);
    image_ = std::move(image);
}

void ImageRequest::cancel() {
    // Cancelling the transfer drops its callback, which is the only thing holding ours.
    if (transfer_) transfer_->cancel();
    transfer_.reset();
    if (!done_) finish(0, prefix(url_) + "cancelled", {});
}

// ---- Transfers --------------------------------------------------------------------------------

namespace {

// One easy handle and what it has received so far.
struct Transfer {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    std::shared_ptr<HttpRequest> request;
    double timeoutSeconds = 0;
    size_t maxBodyBytes = 0;
    std::string body;
    bool tooLarge = false;
    char detail[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        if (!easy) return;
        if (multi) curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
    }
};

}  // namespace

struct Http::Transfers {
    Transfers() : multi(curl_multi_init()) {}
    ~Transfers() {
        running.clear();  // every easy handle leaves the multi handle before it goes
        if (multi) curl_multi_cleanup(multi);
    }
    Transfers(const Transfers&) = delete;
    Transfers& operator=(const Transfers&) = delete;

    CURLM* multi;
    std::vector<std::unique_ptr<Transfer>> running;
    // Requests that failed at once; their callbacks are due at the next poll.
    std::vector<std::shared_ptr<HttpRequest>> refused;
    // Pictures on the decoder thread, in the order they arrived.
    struct Decode {
        std::shared_ptr<ImageRequest> image;
        std::shared_ptr<DecodeJob> job;
        ImageCallback onDone;
    };
    std::vector<Decode> decodes;
    DecodeWorker worker;
};

namespace {

size_t receive(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (bytes > t.maxBodyBytes - t.body.size()) {
        t.tooLarge = true;
        return 0;  // anything short of `bytes` makes curl end the transfer
    }
    t.body.append(data, bytes);
    return bytes;
}

std::string describe(CURLcode code, const Transfer& t) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
            return "host not found";
        case CURLE_COULDNT_CONNECT: {
            long osError = 0;
            curl_easy_getinfo(t.easy, CURLINFO_OS_ERRNO, &osError);
            return osError == ECONNREFUSED ? "connection refused"
                                           : "could not connect to the server";
        }
        case CURLE_OPERATION_TIMEDOUT:
            return "timed out after " + seconds(t.timeoutSeconds);
        case CURLE_GOT_NOTHING:
            return "connection dropped: the server closed it without answering";
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
            return "connection dropped before the response was complete";
        case CURLE_FILESIZE_EXCEEDED:  // told by the Content-Length before any byte came
        case CURLE_WRITE_ERROR:        // refused by receive() as the bytes came
            if (code == CURLE_FILESIZE_EXCEEDED || t.tooLarge)
                return "response larger than the " + std::to_string(t.maxBodyBytes) +
                       " bytes allowed";
            break;
        case CURLE_TOO_MANY_REDIRECTS:
            return "too many redirects";
        case CURLE_UNSUPPORTED_PROTOCOL:
            return "redirected to an address that is not http or https";
        case CURLE_URL_MALFORMAT:
            return "bad URL";
        default:
            break;
    }
    std::string text = curl_easy_strerror(code);
    if (t.detail[0]) text += std::string(" (") + t.detail + ")";
    return text;
}

}  // namespace

// ---- The client -------------------------------------------------------------------------------

Http::Http(const Device& device)
    : device_(device), decoder_([](std::string_view bytes) { return decodeImage(bytes); }) {
    initialiseCurlOnce();
    transfers_ = std::make_unique<Transfers>();
}

Http::~Http() {
    shutdown();
}

std::shared_ptr<HttpRequest> Http::refuse(std::string url, std::string reason,
                                          HttpCallback onDone) {
    auto request = std::make_shared<HttpRequest>(std::move(url));
    request->finish(0, {}, prefix(request->url()) + reason);
    request->onDone_ = std::move(onDone);
    if (request->onDone_) transfers_->refused.push_back(request);
    return request;
}

std::shared_ptr<HttpRequest> Http::get(std::string url, double timeoutSeconds,
                                       HttpCallback onDone) {
    if (shutDown_)
        return refuse(std::move(url), "cancelled, the client has shut down", std::move(onDone));
    if (std::string problem = checkAddress(url); !problem.empty())
        return refuse(std::move(url), problem, std::move(onDone));
    if (device_.reachability == NetworkReachability::NotReachable)
        return refuse(std::move(url), "the device has no network connection", std::move(onDone));
    if (!transfers_->multi)
        return refuse(std::move(url), "the HTTP client could not start", std::move(onDone));

    // NaN fails the first test too; a day is as good as forever and keeps the cast below defined.
    if (!(timeoutSeconds > 0)) timeoutSeconds = kDefaultTimeoutSeconds;
    timeoutSeconds = std::min(timeoutSeconds, 86400.0);

    auto t = std::make_unique<Transfer>();
    t->easy = curl_easy_init();
    if (!t->easy)
        return refuse(std::move(url), "the HTTP client could not start", std::move(onDone));
    t->timeoutSeconds = timeoutSeconds;
    t->maxBodyBytes = maxBodyBytes_;
    t->request = std::make_shared<HttpRequest>(std::move(url));
    t->request->onDone_ = std::move(onDone);

    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, t->request->url().c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000 + 0.5));
    // No signals: they would interrupt the game's own thread.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes_));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &receive);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->detail);

    if (curl_multi_add_handle(transfers_->multi, e) != CURLM_OK) {
        auto request = t->request;
        t.reset();
        return refuse(request->url(), "the HTTP client could not start",
                      std::exchange(request->onDone_, nullptr));
    }
    t->multi = transfers_->multi;
    auto request = t->request;
    transfers_->running.push_back(std::move(t));
    return request;
}

void Http::poll() {
    Transfers& x = *transfers_;
    // Cancelled requests are already done; their handles just leave now.
    std::erase_if(x.running, [](const auto& t) { return t->request->done(); });

    // Before the transfers, so a decode posted by this poll is delivered by a later one.
    deliverDecodes();

    std::vector<std::shared_ptr<HttpRequest>> finished = std::exchange(x.refused, {});
    if (!x.running.empty()) {
        int stillRunning = 0;
        curl_multi_perform(x.multi, &stillRunning);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(x.multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto it = std::find_if(x.running.begin(), x.running.end(),
                                   [&](const auto& t) { return t->easy == message->easy_handle; });
            if (it == x.running.end()) continue;
            Transfer& t = **it;
            const CURLcode code = message->data.result;
            long status = 0;
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
            std::string error;
            if (code != CURLE_OK)
                error = prefix(t.request->url()) + describe(code, t);
            else if (status < 200 || status > 299)
                error = prefix(t.request->url()) + "server answered HTTP " + std::to_string(status);
            t.request->finish(static_cast<int>(status), std::move(t.body), std::move(error));
            finished.push_back(t.request);
            x.running.erase(it);
        }
    }
    // Callbacks last: they may start new requests, which must not disturb the walk above.
    for (auto& request : finished)
        if (auto call = std::exchange(request->onDone_, nullptr)) call(*request);
}

void Http::shutdown() {
    if (!transfers_) return;
    shutDown_ = true;
    for (auto& t : transfers_->running) {
        t->request->onDone_ = nullptr;
        if (!t->request->done())
            t->request->finish(0, {}, prefix(t->request->url()) + "cancelled at shutdown");
    }
    transfers_->running.clear();
    for (auto& request : transfers_->refused)
        request->onDone_ = nullptr;
    transfers_->refused.clear();
    transfers_->worker.stop();
    for (auto& d : transfers_->decodes)
        if (!d.image->done())
            d.image->finish(0, prefix(d.image->url()) + "cancelled at shutdown", {});
    transfers_->decodes.clear();
}

size_t Http::pending() const {
    return transfers_ ? transfers_->running.size() + transfers_->decodes.size() : 0;
}

size_t Http::decoding() const {
    return transfers_ ? transfers_->decodes.size() : 0;
}

std::shared_ptr<ImageRequest> Http::getImage(std::string url, double timeoutSeconds,
                                             ImageCallback onDone) {
    auto image = std::make_shared<ImageRequest>(url);
    // The transfer's callback holds the image until it has run or the transfer is cancelled.
    image->transfer_ = get(std::move(url), timeoutSeconds,
                           [this, image, onDone = std::move(onDone)](const HttpRequest&) mutable {
                               auto transfer = std::exchange(image->transfer_, nullptr);
                               if (!image->done() && transfer->ok())
                                   return startDecode(image, *transfer, std::move(onDone));
                               if (!image->done())
                                   image->finish(transfer->status(), transfer->error(), {});
                               if (onDone) onDone(*image);
                           });
    // A refused address: done at once, its callback still due at the next poll.
    if (const auto& t = image->transfer_; t->done()) image->finish(t->status(), t->error(), {});
    return image;
}

void Http::startDecode(std::shared_ptr<ImageRequest> image, HttpRequest& transfer,
                       ImageCallback onDone) {
    // The body moves to the decoder: the transfer ends here, and nothing else reads it.
    image->status_ = transfer.status();
    auto job = std::make_shared<DecodeJob>(std::move(transfer.body_), decoder_);
    transfers_->decodes.push_back({std::move(image), job, std::move(onDone)});
    transfers_->worker.post(std::move(job));
}

void Http::deliverDecodes() {
    // Taken out before any callback runs: a callback may start another picture.
    std::vector<Transfers::Decode> ready, waiting;
    for (auto& d : transfers_->decodes) {
        if (d.image->done())  // cancelled while decoding
            d.job->cancel();
        else
            (d.job->done() ? ready : waiting).push_back(std::move(d));
    }
    transfers_->decodes = std::move(waiting);
    for (auto& d : ready) {
        Result<DecodedImage>& decoded = d.job->result();
        const int status = d.image->status_;
        if (decoded)
            d.image->finish(status, {}, std::move(decoded).value());
        else
            d.image->finish(status, prefix(d.image->url()) + decoded.error(), {});
        if (d.onDone) d.onDone(*d.image);
    }
}

Http& installHttp(Runtime& runtime) {
    if (Http* existing = runtime.service<Http>()) return *existing;
    Http& http = runtime.provide(std::make_unique<Http>(runtime.device()));
    // Before update, so a response is seen by update, sequences and callbacks of the same frame.
    runtime.onPhase(Phase::Input, [&http] { http.poll(); });
    runtime.onPhase(Phase::Shutdown, [&http] { http.shutdown(); });
    return http;
}

}  // namespace engine
