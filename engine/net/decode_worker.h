#pragma once
// The HTTP client's picture decoder thread. A decode of a large picture takes longer than a
// frame, so the client hands the downloaded bytes here and picks the result up in a later frame's
// input phase; nothing of the game ever runs on this thread, so the game still sees one thread.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/result.h"
#include "engine/net/image.h"

namespace engine {

/// One picture handed to the decoder thread. The frame thread reads `result` only once `done()`.
class DecodeJob {
  public:
    DecodeJob(std::string bytes, ImageDecoder decoder)
        : bytes_(std::move(bytes)), decoder_(std::move(decoder)) {}

    /// True once the result is there (or the job was dropped unstarted after cancel()).
    bool done() const { return done_.load(std::memory_order_acquire); }
    /// Asks the thread to skip the job if it has not started it; a started decode runs out.
    void cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    /// The decoded picture or why there is none; only once done() and not cancelled.
    Result<DecodedImage>& result() { return *result_; }

  private:
    friend class DecodeWorker;
    void run();

    std::string bytes_;
    ImageDecoder decoder_;
    std::optional<Result<DecodedImage>> result_;
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> done_{false};
};

/// The thread and its queue, first-come first-served. The thread starts with the first job and
/// stops, after the decode it is in, when stop() is called or the worker is destroyed.
class DecodeWorker {
  public:
    DecodeWorker() = default;
    ~DecodeWorker() { stop(); }
    DecodeWorker(const DecodeWorker&) = delete;
    DecodeWorker& operator=(const DecodeWorker&) = delete;

    void post(std::shared_ptr<DecodeJob> job);
    /// Drops the jobs not started and waits for the one in progress; later posts are dropped.
    void stop();

  private:
    void loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<DecodeJob>> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
