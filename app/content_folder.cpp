#include "app/content_folder.h"

#include <system_error>

namespace app {

namespace fs = std::filesystem;

namespace {

// True when `path` is `folder` or lies inside it, compared on their normal forms.
bool isInside(const fs::path& path, const fs::path& folder) {
    const fs::path rest = path.lexically_normal().lexically_relative(folder.lexically_normal());
    return !rest.empty() && *rest.begin() != "..";
}

}  // namespace

fs::path installedContentFolder(const fs::path& program) {
    return (program.parent_path() / ".." / "share" / "firebell" / "content").lexically_normal();
}

fs::path contentFolderFor(const fs::path& program, const fs::path& buildFolder,
                          const fs::path& sourceContent) {
    const fs::path installed = installedContentFolder(program);
    std::error_code ec;
    if (fs::is_directory(installed, ec)) return installed;
    if (isInside(program, buildFolder)) return sourceContent;
    return installed;
}

fs::path defaultContentFolder() {
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    // Without /proc (not Linux) the build folder's rule is all there is.
    if (ec) return FIREBELL_CONTENT_DIR;
    return contentFolderFor(program, FIREBELL_BUILD_DIR, FIREBELL_CONTENT_DIR);
}

}  // namespace app
