#include "engine/store/store.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "engine/store/file_prefs.h"
#include "engine/store/memory_prefs.h"

namespace engine {

namespace {

// The hooks hold the store until the runtime's services change, so a store replaced later (a
// test swapping in another folder) is never reached through a dangling pointer, and the frame
// pays no look-up or cast.
class HeldFilePrefs {
  public:
    FilePrefs* get(const Runtime& runtime) {
        if (seen_ != runtime.servicesChanged()) {
            file_ = dynamic_cast<FilePrefs*>(runtime.service<Prefs>());
            seen_ = runtime.servicesChanged();
        }
        return file_;
    }

  private:
    FilePrefs* file_ = nullptr;
    uint64_t seen_ = 0;
};

std::filesystem::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir)
        return pw->pw_dir;
    return ".";
}

}  // namespace

Prefs& installMemoryPrefs(Runtime& runtime) {
    return runtime.provide<Prefs>(std::make_unique<MemoryPrefs>());
}

Prefs& installFilePrefs(Runtime& runtime, const std::filesystem::path& dataFolder) {
    std::error_code ec;
    std::filesystem::create_directories(dataFolder, ec);  // a failure is reported by the first save
    Prefs& prefs = runtime.provide<Prefs>(std::make_unique<FilePrefs>(runtime.log(), dataFolder));
    auto held = std::make_shared<HeldFilePrefs>();
    runtime.onPhase(Phase::EndOfFrame, [&runtime, held] {
        if (FilePrefs* p = held->get(runtime)) p->endOfFrame();
    });
    // A new scene waits for the file, so progress that led to it (a level won) is on the device
    // before play goes on, while the player still looks at the loading screen.
    runtime.onPhase(Phase::SceneStarted, [&runtime, held] {
        if (FilePrefs* p = held->get(runtime)) p->save();
    });
    runtime.onPhase(Phase::Shutdown, [&runtime, held] {
        if (FilePrefs* p = held->get(runtime)) p->save();
    });
    return prefs;
}

std::filesystem::path defaultDataFolder(std::optional<std::filesystem::path> override) {
    if (override && !override->empty()) return *override;
    // Relative values are invalid for XDG variables and are ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / "firebell";
    return homeFolder() / ".local" / "share" / "firebell";
}

}  // namespace engine
