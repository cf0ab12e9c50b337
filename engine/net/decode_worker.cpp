/*
 * One thread, started by the first accepted post(), takes jobs off the queue under the mutex and
 * decodes them with it released, so posting does not wait for a decode.
 */
#include "engine/net/decode_worker.h"

#include <utility>

namespace engine {

void DecodeJob::run() {
    if (!cancelled_.load(std::memory_order_relaxed)) result_.emplace(decoder_(bytes_));
    // The compressed bytes are not needed once decoded, and a big body is worth giving back now.
    std::string().swap(bytes_);
    // Must stay the last write: its release pairs with the acquire in done(), so whoever sees true
    // also sees the finished result_.
    done_.store(true, std::memory_order_release);
}

void DecodeWorker::post(std::shared_ptr<DecodeJob> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        queue_.push_back(std::move(job));
        if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
    }
    wake_.notify_one();
}

void DecodeWorker::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_one();
    // Joined without the mutex, which loop() needs to see stopping_; holding it here would
    // deadlock.
    if (thread_.joinable()) thread_.join();
}

void DecodeWorker::loop() {
    for (;;) {
        std::shared_ptr<DecodeJob> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        job->run();
    }
}

}  // namespace engine
