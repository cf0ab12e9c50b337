#include "engine/store/store.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "engine/store/file_prefs.h"
#include "engine/store/memory_prefs.h"

namespace engine {

namespace {

// The hooks find the store through the runtime at each call rather than holding it, so a store
// replaced later (a test swapping in another folder) is never reached through a dangling pointer.
FilePrefs* filePrefs(Runtime& runtime) {
    return dynamic_cast<FilePrefs*>(runtime.service<Prefs>());
}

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
    runtime.onPhase(Phase::EndOfFrame, [&runtime] {
        if (FilePrefs* p = filePrefs(runtime)) p->endOfFrame();
    });
    // A new scene waits for the file, so progress that led to it (a level won) is on the device
    // before play goes on, while the player still looks at the loading screen.
    runtime.onPhase(Phase::SceneStarted, [&runtime] {
        if (FilePrefs* p = filePrefs(runtime)) p->save();
    });
    runtime.onPhase(Phase::Shutdown, [&runtime] {
        if (FilePrefs* p = filePrefs(runtime)) p->save();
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
