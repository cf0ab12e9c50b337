#pragma once
// Sprite animations: a clip shows the sprites of its frames one after another on the object's
// 2-D sprite, in scaled game time. When a clip that does not loop has played its length, the
// animator calls its completion handlers in the order they were added, then sends its completion
// operation (scene content) with the clip's name as the argument.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/media/media_clock.h"
#include "engine/reflect/describe.h"

namespace engine {

class SpriteAnimation : public Asset {
  public:
    explicit SpriteAnimation(std::string name = {}, float lengthSeconds = 0, bool loop = false)
        : Asset(std::move(name)), length(lengthSeconds), loop(loop) {}
    std::string_view kind() const override { return "spriteAnimation"; }

    /// Seconds one pass takes.
    float length = 0;
    bool loop = false;
    /// Sprite names of the frames, shown for equal shares of the length; may be empty.
    std::vector<std::string> frames;

    /// Scene entry: {"type": "spriteAnimation", "length": 0.8, "loop": false,
    /// "frames": ["Paper_0", "Paper_1"]}.
    static std::shared_ptr<Asset> fromEntry(const std::string& name, const nlohmann::json& entry,
                                            std::string& error);
};

class SpriteAnimator : public Behaviour, private Ticker {
    FIREBELL_TYPE(SpriteAnimator)
  public:
    using CompletionHandler = std::function<void(SpriteAnimator&, const std::string& clip)>;

    std::vector<std::shared_ptr<SpriteAnimation>> clips;
    /// The clip played when the component starts; empty for none.
    std::string defaultClip;
    /// Receives the completion operation; null means this object.
    Ref<GameObject> completionTarget;
    /// Sent to every component of the target when a clip completes; empty for none.
    std::string completionOperation;

    /// Plays one of `clips` by name from its start; an unknown name logs a line and returns false.
    bool play(std::string_view clip);
    /// Plays a clip without frames that lasts `lengthSeconds` and does not loop.
    void play(std::string_view clip, float lengthSeconds);
    /// Stops without completing.
    void stop();
    bool isPlaying() const { return playing_; }
    /// The clip playing or played last; empty before the first.
    std::string currentClip() const { return current_ ? current_->name() : std::string(); }
    /// Game seconds into the current pass.
    double time() const { return elapsed_; }
    /// The frame shown, or -1 for a clip without frames.
    int frame() const { return frame_; }

    void addCompletionHandler(CompletionHandler handler);
    void clearCompletionHandlers() { handlers_.clear(); }

    void start() override;
    void onDisable() override;

  private:
    bool advance(const MediaStep& step) override;
    void begin(std::shared_ptr<SpriteAnimation> clip);
    void showFrame();
    void complete();
    void playOp(std::string clip) { play(clip); }

    std::shared_ptr<SpriteAnimation> current_;
    bool playing_ = false;
    double elapsed_ = 0;
    int frame_ = -1;
    std::vector<CompletionHandler> handlers_;
};

}  // namespace engine
