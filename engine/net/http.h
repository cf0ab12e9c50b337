#pragma once
// The HTTP client: asynchronous GETs that never hold up a frame. Transfers advance once per frame
// in the input phase (before update), so a response that arrives is visible to that frame's
// update, sequences and callbacks alike:
//
//     auto list = http.get(fetchURL);
//     auto answered = [list] { return list->done(); };  // named: see engine::until
//     co_await engine::until(answered);
//     if (list->ok()) ... list->body() ...
//
// Pictures are decoded on a thread the client owns and delivered in the input phase of a later
// frame, so a large one never stalls a frame; no game code runs on that thread.
//
// Only http and https addresses are fetched; bodies are capped; nothing is sent while the device
// reports no network. Every failure is a done request with a one-line error(), never an exception.
// Requests still running when the runtime shuts down are cancelled.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/net/image.h"

namespace engine {

/// One GET, pending or finished. Callers keep the handle; the client keeps it too until it ends.
class HttpRequest {
  public:
    /// A request no client has taken stays pending; the client makes the ones that run.
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}

    const std::string& url() const { return url_; }
    /// True once the request has its outcome: a response, a failure, or a cancel.
    bool done() const { return done_; }
    /// True when done with a 2xx response.
    bool ok() const { return done_ && error_.empty(); }
    /// The response's HTTP status (also when the transfer broke off after it); 0 when none came.
    int status() const { return status_; }
    /// What the server sent, also for error statuses; empty while pending.
    const std::string& body() const { return body_; }
    /// Why the request failed ("GET <url>: <reason>"); empty while pending and on success.
    const std::string& error() const { return error_; }
    /// Ends the request now with a "cancelled" error; its callback never runs.
    void cancel();

  private:
    friend class Http;
    void finish(int status, std::string body, std::string error);

    std::string url_;
    bool done_ = false;
    int status_ = 0;
    std::string body_;
    std::string error_;
    std::function<void(const HttpRequest&)> onDone_;
};

/// A GET whose body is decoded as a PNG or JPEG picture.
class ImageRequest {
  public:
    explicit ImageRequest(std::string url) : url_(std::move(url)) {}

    const std::string& url() const { return url_; }
    bool done() const { return done_; }
    /// True when the picture arrived and decoded.
    bool ok() const { return done_ && error_.empty(); }
    /// The response's HTTP status; 0 when none came.
    int status() const { return status_; }
    /// Why there is no picture: the transfer's error or the decoder's; empty while pending and on
    /// success.
    const std::string& error() const { return error_; }
    /// The decoded picture; empty unless ok().
    const DecodedImage& image() const { return image_; }
    /// Ends the download now with a "cancelled" error; its callback never runs.
    void cancel();

  private:
    friend class Http;
    void finish(int status, std::string error, DecodedImage image);

    std::string url_;
    bool done_ = false;
    int status_ = 0;
    std::string error_;
    DecodedImage image_;
    std::shared_ptr<HttpRequest> transfer_;  // until its callback has run
};

using HttpCallback = std::function<void(const HttpRequest&)>;
using ImageCallback = std::function<void(const ImageRequest&)>;

/// The runtime's HTTP client (see the top of this file); one per runtime, from installHttp.
class Http : public Service {
  public:
    /// Seconds a request may take in all, from the moment it is sent.
    static constexpr double kDefaultTimeoutSeconds = 10;
    /// Largest body accepted, in bytes; a longer response fails instead of filling memory.
    static constexpr size_t kDefaultMaxBodyBytes = 8u << 20;

    explicit Http(const Device& device);
    ~Http() override;
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    /// Starts a GET. `timeoutSeconds` of real time, the default when not positive. A bad or
    /// non-http(s) address, or a device without network, gives a request that is done at once.
    /// `onDone` runs on the main loop in the input phase of a later frame, never inside get();
    /// capture Refs in it, not plain pointers to objects that may be destroyed meanwhile.
    std::shared_ptr<HttpRequest> get(std::string url,
                                     double timeoutSeconds = kDefaultTimeoutSeconds,
                                     HttpCallback onDone = {});
    /// Starts a GET of a picture; decoded off the main loop when the body is complete, and done
    /// (with `onDone` run) in the input phase of a frame after the decode ends. Pictures larger
    /// than kMaxImageDimension on a side fail.
    std::shared_ptr<ImageRequest> getImage(std::string url,
                                           double timeoutSeconds = kDefaultTimeoutSeconds,
                                           ImageCallback onDone = {});

    /// Advances every transfer without waiting and delivers what finished. The runtime calls it
    /// each frame; call it directly only when driving the client without a runtime.
    void poll();
    /// Cancels every pending request without running callbacks; later GETs fail at once.
    void shutdown();

    /// Requests sent and not finished yet, pictures being decoded included (a cancelled one until
    /// the next poll).
    size_t pending() const;
    /// Pictures whose bytes have arrived and whose decode has not been delivered yet.
    size_t decoding() const;
    /// Replaces the picture decoder for bodies that arrive from now on (decodeImage with
    /// kMaxImageDimension by default); tests hold a decode with it to watch frames go on.
    void setImageDecoder(ImageDecoder decoder) { decoder_ = std::move(decoder); }
    /// Largest body accepted from now on, in bytes.
    void setMaxBodyBytes(size_t bytes) { maxBodyBytes_ = bytes; }
    size_t maxBodyBytes() const { return maxBodyBytes_; }

  private:
    struct Transfers;
    std::shared_ptr<HttpRequest> refuse(std::string url, std::string reason, HttpCallback onDone);
    void startDecode(std::shared_ptr<ImageRequest> image, HttpRequest& transfer,
                     ImageCallback onDone);
    void deliverDecodes();

    const Device& device_;
    size_t maxBodyBytes_ = kDefaultMaxBodyBytes;
    bool shutDown_ = false;
    ImageDecoder decoder_;
    std::unique_ptr<Transfers> transfers_;
};

/// Adds the HTTP client to the runtime (once; later calls return the same one) and hooks it into
/// the frame: polled in Phase::Input, cancelled in Phase::Shutdown.
Http& installHttp(Runtime& runtime);

}  // namespace engine
