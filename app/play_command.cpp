// `firebell play`: the shared run (run_loop.h) with the window around each frame.
#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>

#include "app/commands.h"
#include "app/content_watch.h"
#include "app/play_recording.h"
#include "app/run_loop.h"
#include "engine/input/input.h"
#include "engine/window/frame_renderer.h"
#include "engine/window/overlay.h"
#include "engine/window/sound.h"
#include "engine/window/window.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// Frames a slow machine may fall behind real time before it stops trying to catch up.
constexpr int kMaxSkippedDraws = 4;
// With a script the game runs as fast as it can; the window is drawn 30 times a (real) second so
// a person watching still sees it, and whenever a screenshot is due.
constexpr double kScriptedDrawSeconds = 1.0 / 30;

class WindowHooks : public FrameHooks {
  public:
    WindowHooks(engine::window::Window& window, const PlayOptions& options,
                PlayRecording* recording, std::ostream& err)
        : window_(window),
          options_(options),
          err_(err),
          recording_(recording),
          pending_(options.screenshots) {
        std::sort(pending_.begin(), pending_.end(),
                  [](const Screenshot& a, const Screenshot& b) { return a.time < b.time; });
    }

    ~WindowHooks() override { window_.setEventFilter({}); }
    WindowHooks(const WindowHooks&) = delete;
    WindowHooks& operator=(const WindowHooks&) = delete;

    bool failed() const { return failed_; }
    /// Ends the recording (if any) where the run ended.
    void finish() {
        if (recording_) recording_->finish(static_cast<double>(framesRun_) * kFrameSeconds);
    }

    void started(engine::Runtime& runtime) override {
        // On the error stream, so the game's log is the same as a headless run's.
        err_ << "window: " << window_.description() << "\n";
        if (!setUpDrawing(options_.overlay)) return;
        window_.setEventFilter([this](const SDL_Event& e) { return overlay_->handle(e); });
        sound_ = engine::window::SoundOut::open(options_.run.config.contentFolder, report());
        if (options_.watch)
            watch_ = std::make_unique<ContentWatch>(options_.run.config.contentFolder, report());
        tellScreenSize(runtime);
        start_ = Clock::now();
    }

    bool beforeFrame(engine::Runtime& runtime) override {
        if (failed_) return false;
        events_.clear();
        const bool open = window_.pumpEvents(events_);
        const double now = static_cast<double>(framesRun_) * kFrameSeconds;
        auto* input = runtime.service<engine::Input>();
        for (const auto& e : events_) {
            if (input) engine::window::deliver(e, *input);
            if (recording_) recording_->add(e, now);
        }
        if (!open) return false;
        frameStart_ = Clock::now();
        if (watch_) watch_->poll(runtime);
        while (nextResize_ < options_.resizes.size() &&
               options_.resizes[nextResize_].time <= now + 1e-9) {
            window_.resize(options_.resizes[nextResize_].width,
                           options_.resizes[nextResize_].height);
            ++nextResize_;
        }
        tellScreenSize(runtime);
        window_.keepAwake(runtime.device().sleepTimeout == engine::SleepTimeout::NeverSleep);
        // The game's own quit (the exit dialog's yes) closes the window too.
        return !runtime.device().quitRequested;
    }

    void afterFrame(engine::Runtime& runtime, double runTime) override {
        ++framesRun_;
        if (sound_) sound_->sync(runtime);
        const bool shotDue = !pending_.empty() && pending_.front().time <= runTime + 1e-9;
        if (!shotDue && !drawThisFrame(runTime)) return;
        const auto drawStart = Clock::now();
        if (auto error = renderer_->draw(runtime, window_.width(), window_.height());
            error == engine::window::kContextLost) {
            // Everything on the GPU is gone; the engine's state has all it takes to draw again.
            err_ << "firebell play: the GL context was lost; drawing is set up again\n";
            if (!setUpDrawing(overlay_->visible())) return;
        } else if (!error.empty() && error != lastError_) {
            // One line per kind of fault, not one per frame.
            err_ << "firebell play: drawing raised " << error << "\n";
            lastError_ = error;
        }
        const auto drawEnd = Clock::now();
        overlay_->draw(runtime,
                       std::chrono::duration<double, std::milli>(drawStart - frameStart_).count(),
                       std::chrono::duration<double, std::milli>(drawEnd - drawStart).count());
        while (!pending_.empty() && pending_.front().time <= runTime + 1e-9) {
            writeScreenshot(pending_.front());
            pending_.erase(pending_.begin());
        }
        window_.present();
    }

  private:
    engine::window::Report report() {
        return [this](const std::string& line) { err_ << "firebell play: " << line << "\n"; };
    }

    /// The renderer and the overlay, made in the current context; false (the run ends with exit
    /// 2) when the context cannot draw.
    bool setUpDrawing(bool overlayShown) {
        overlay_.reset();
        renderer_.reset();
        auto renderer = engine::window::FrameRenderer::create(window_.es(), report(),
                                                              options_.run.config.contentFolder);
        if (!renderer) {
            err_ << "firebell play: " << renderer.error() << "\n";
            failed_ = true;
            return false;
        }
        renderer_ = std::move(*renderer);
        overlay_ = std::make_unique<engine::window::DevOverlay>(window_.sdlWindow(),
                                                                window_.glContext(), window_.es());
        overlay_->setVisible(overlayShown);
        return true;
    }

    bool drawThisFrame(double runTime) {
        if (options_.run.script) {
            const auto now = Clock::now();
            if (std::chrono::duration<double>(now - lastDraw_).count() < kScriptedDrawSeconds)
                return false;
            lastDraw_ = now;
            return true;
        }
        // Interactive: keep game time with real time, waiting when ahead; when behind, skip a
        // few draws to catch up, then give up on the lost time rather than racing forever.
        const double real = std::chrono::duration<double>(Clock::now() - start_).count() + lag_;
        if (runTime > real) {
            std::this_thread::sleep_for(std::chrono::duration<double>(runTime - real));
        } else if (real - runTime > kFrameSeconds && skipped_ < kMaxSkippedDraws) {
            ++skipped_;
            return false;
        } else if (real - runTime > kFrameSeconds) {
            lag_ -= real - runTime;
        }
        skipped_ = 0;
        return true;
    }

    void writeScreenshot(const Screenshot& shot) {
        auto written = engine::window::writePng(shot.file, window_.width(), window_.height(),
                                                window_.readPixels());
        if (!written) err_ << "firebell play: " << written.error() << "\n";
    }

    void tellScreenSize(engine::Runtime& runtime) {
        // The device's screen is the window: the camera and the UI lay out on it.
        const auto width = static_cast<float>(window_.width());
        const auto height = static_cast<float>(window_.height());
        engine::Device& device = runtime.device();
        if (framesRun_ > 0 && (device.screenWidth != width || device.screenHeight != height))
            err_ << "firebell play: the window is now " << window_.width() << "x"
                 << window_.height() << "; the screen lays out again\n";
        device.screenWidth = width;
        device.screenHeight = height;
    }

    engine::window::Window& window_;
    const PlayOptions& options_;
    std::ostream& err_;
    PlayRecording* recording_;
    std::vector<Screenshot> pending_;
    size_t nextResize_ = 0;
    std::vector<engine::window::InputEvent> events_;
    int64_t framesRun_ = 0;
    std::unique_ptr<engine::window::FrameRenderer> renderer_;
    std::unique_ptr<engine::window::SoundOut> sound_;
    std::unique_ptr<ContentWatch> watch_;
    std::unique_ptr<engine::window::DevOverlay> overlay_;
    Clock::time_point frameStart_ = Clock::now();
    Clock::time_point start_ = Clock::now();
    Clock::time_point lastDraw_{};
    double lag_ = 0;
    int skipped_ = 0;
    std::string lastError_;
    bool failed_ = false;
};

}  // namespace

bool windowAvailable() {
    return true;
}

int playCommand(const PlayOptions& options, const GameLayer& game, std::ostream& out,
                std::ostream& err) {
    engine::window::WindowOptions wanted;
    wanted.width = options.width;
    wanted.height = options.height;
    std::unique_ptr<PlayRecording> recording;
    if (options.record) {
        recording = std::make_unique<PlayRecording>(*options.record, options.run);
        if (!recording->ok()) {
            err << "firebell play: " << options.record->string()
                << ": cannot write the recording\n";
            return kExitBadInput;
        }
    }
    auto window = engine::window::Window::open(wanted);
    if (!window) {
        err << "firebell play: " << window.error() << "\n";
        return kExitBadInput;
    }
    PlayOptions played = options;
    if (!played.run.config.dataFolder)
        played.run.config.dataFolder = engine::window::platformDataFolder();
    WindowHooks hooks(**window, played, recording.get(), err);
    const int code =
        runGame(played.run, game, out, err, &hooks,
                played.run.script ? kDefaultRunSeconds : std::numeric_limits<double>::infinity());
    hooks.finish();
    return hooks.failed() ? kExitBadInput : code;
}

}  // namespace app
