#pragma once
// Where the program finds its content: beside itself when installed (<prefix>/bin/firebell reads
// <prefix>/share/firebell/content), the source tree's when it runs from the build folder, so a
// build needs no install step and an installed copy never reads the tree it was built from.
#include <filesystem>

namespace app {

/// The content folder of an installed program at `program`, relative to it.
std::filesystem::path installedContentFolder(const std::filesystem::path& program);

/// The content folder for the program at `program`: the installed one when it exists, otherwise
/// `sourceContent` when the program lies inside `buildFolder`, otherwise the installed one's
/// path (missing, so loading it reports which folder was looked for).
std::filesystem::path contentFolderFor(const std::filesystem::path& program,
                                       const std::filesystem::path& buildFolder,
                                       const std::filesystem::path& sourceContent);

/// contentFolderFor the running program, the build folder and source tree it was built in.
std::filesystem::path defaultContentFolder();

}  // namespace app
