/*
 * Steps one clip at a time on ticks and keeps the object's SpriteRenderer on the frame due. Both
 * forms of play go through begin, which shows the first picture before ticking starts; advance
 * then adds scaled time and either wraps the clip, goes on, or ends it and calls complete. The
 * return value of advance says whether a clip is still playing, so stop only clears a flag that
 * the next tick reads.
 */
#include "engine/ui/sprite_animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/media/asset_entry.h"
#include "engine/reflect/message.h"
#include "engine/ui/sprite_renderer.h"

namespace engine {

std::shared_ptr<Asset> SpriteAnimation::fromEntry(const std::string& name,
                                                  const nlohmann::json& entry, std::string& error) {
    auto clip = std::make_shared<SpriteAnimation>(name);
    if (!entry::checkKeys(entry, {"length", "loop", "frames"}, error) ||
        !entry::require(entry, "length", error) ||
        !entry::number(entry, "length", clip->length, error) ||
        !entry::atLeast(clip->length, 0, "length", error) ||
        !entry::flag(entry, "loop", clip->loop, error) ||
        !entry::names(entry, "frames", clip->frames, error))
        return nullptr;
    // advance wraps only lengths above 0, so a looping clip of length 0 would play once and
    // complete; it is refused here instead. Length 0 without looping is accepted.
    if (clip->loop && clip->length == 0) {
        error = "a looping animation needs a \"length\" above 0";
        return nullptr;
    }
    return clip;
}

void SpriteAnimator::describe(Describe<SpriteAnimator>& d) {
    d.field("clips", &SpriteAnimator::clips);
    d.field("defaultClip", &SpriteAnimator::defaultClip);
    d.field("completionTarget", &SpriteAnimator::completionTarget);
    d.field("completionOperation", &SpriteAnimator::completionOperation);
    d.op("play", &SpriteAnimator::playOp);
    d.op("stop", &SpriteAnimator::stop);
}
FIREBELL_COMPONENT(SpriteAnimator)

bool SpriteAnimator::play(std::string_view clip) {
    for (const auto& c : clips) {
        if (c && c->name() == clip) {
            begin(c);
            return true;
        }
    }
    log("No sprite animation " + std::string(clip) + " on " + gameObject().name());
    return false;
}

// Builds a clip on the spot without searching `clips`, so the name need not exist there and serves
// only for reporting. A negative length becomes 0 and completes on the first advance.
void SpriteAnimator::play(std::string_view clip, float lengthSeconds) {
    begin(std::make_shared<SpriteAnimation>(std::string(clip), std::max(0.0f, lengthSeconds)));
}

void SpriteAnimator::begin(std::shared_ptr<SpriteAnimation> clip) {
    current_ = std::move(clip);
    playing_ = true;
    elapsed_ = 0;
    // No frame has index -1, so showFrame sets the sprite even when the new clip starts on the
    // index the last one ended on.
    frame_ = -1;
    showFrame();
    startTicking(*this, *this);
}

void SpriteAnimator::stop() {
    playing_ = false;
}

void SpriteAnimator::addCompletionHandler(CompletionHandler handler) {
    if (handler) handlers_.push_back(std::move(handler));
}

void SpriteAnimator::start() {
    if (!defaultClip.empty()) play(defaultClip);
}

// The clip ends here without its completion, and enabling the component again does not resume it.
void SpriteAnimator::onDisable() {
    stop();
}

void SpriteAnimator::showFrame() {
    const auto& frames = current_->frames;
    if (frames.empty()) return;
    // A clip of length 0 counts as fully played, so it shows its last frame at once.
    const double pass = current_->length > 0 ? elapsed_ / current_->length : 1.0;
    const int count = static_cast<int>(frames.size());
    // With 4 frames over 1 second, 0.5 s gives 2.0 and so frame 2; at 1 s the product is 4 and the
    // clamp holds frame 3. The small addition keeps a product that rounding left just under a
    // whole number from showing the previous frame.
    const int next = std::clamp(static_cast<int>(std::floor(pass * count + 1e-9)), 0, count - 1);
    if (next == frame_) return;
    frame_ = next;
    if (auto* sprite = gameObject().getComponent<SpriteRenderer>()) sprite->setSprite(frames[next]);
}

bool SpriteAnimator::advance(const MediaStep& step) {
    if (!playing_ || !current_) return false;
    elapsed_ += step.scaledSeconds;
    const double length = current_->length;
    if (current_->loop && length > 0) {
        // The overshoot carries into the next pass: 2.25 s of a 1 s clip continues at 0.25 s.
        elapsed_ = std::fmod(elapsed_, length);
        showFrame();
        return true;
    }
    if (elapsed_ + kPlaybackTolerance < length) {
        showFrame();
        return true;
    }
    // A late tick may overshoot, so time is pinned to the end and the last frame shown before the
    // handlers run.
    elapsed_ = length;
    showFrame();
    // Cleared before complete, because a handler that calls play sets it again and must not be
    // overruled.
    playing_ = false;
    complete();
    // A handler may have started the next clip.
    return playing_;
}

void SpriteAnimator::complete() {
    // The name is copied since a handler may start another clip and replace `current_`; later
    // handlers and the operation still get the clip that finished.
    const std::string clip = current_->name();
    Ref<SpriteAnimator> self(this);
    // A copy: a handler may add handlers; a Ref: a handler may destroy this component's object.
    const auto handlers = handlers_;
    for (const auto& h : handlers) {
        if (!self || destroying()) return;
        h(*this, clip);
    }
    if (!self || destroying() || completionOperation.empty()) return;
    GameObject* target = completionTarget ? completionTarget.get() : &gameObject();
    if (sendMessage(*target, completionOperation, Value(clip)) == 0)
        log("Sprite animation " + clip + " of " + gameObject().name() + ": no " +
            completionOperation + " on " + target->name());
}

}  // namespace engine
