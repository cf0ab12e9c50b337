#include "app/play_recording.h"

#include <cmath>
#include <cstdio>

#include "app/compare.h"

namespace app {

namespace {

/// A run time the script reads back as due in the same frame: cut (never rounded up) to the
/// microsecond, far less than a frame.
std::string at(double runTime) {
    char text[32];
    std::snprintf(text, sizeof text, "at %.6f", std::floor(runTime * 1e6) / 1e6);
    return text;
}

std::string point(const engine::Vector2& p) {
    return "(" + showNumber(p.x) + ", " + showNumber(p.y) + ")";
}

}  // namespace

PlayRecording::PlayRecording(const std::filesystem::path& file, const RunOptions& run)
    : out_(file, std::ios::binary) {
    out_ << "# Recorded by firebell play. Replay: firebell run "
         << (run.scene.empty() ? "0" : run.scene) << " --campaign " << run.campaign;
    for (const auto& [key, value] : run.saved)
        out_ << " --set " << key << "=" << value;
    out_ << " --script " << file.filename().string() << "\n";
}

void PlayRecording::add(const engine::window::InputEvent& e, double runTime) {
    using Kind = engine::window::InputEvent::Kind;
    switch (e.kind) {
        case Kind::KeyDown:
            out_ << at(runTime) << " key press " << e.key << "\n";
            break;
        case Kind::KeyUp:
            out_ << at(runTime) << " key release " << e.key << "\n";
            break;
        case Kind::TouchBegin:
            out_ << at(runTime) << " touch begin " << e.finger << " " << point(e.position) << "\n";
            break;
        case Kind::TouchMove:
            out_ << at(runTime) << " touch move " << e.finger << " " << point(e.position) << "\n";
            break;
        case Kind::TouchEnd:
            out_ << at(runTime) << " touch end " << e.finger << "\n";
            break;
        case Kind::Pointer:
            break;  // the scenario language has no pointer without a finger
    }
}

void PlayRecording::finish(double runTime) {
    out_ << at(runTime) << " end\n";
    out_.flush();
}

}  // namespace app
