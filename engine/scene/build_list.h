#pragma once
// A build list (a campaign's build.json): which file each build index and scene name loads.
//     { "scenes": [ { "index": 0, "name": "1MainMenu", "file": "scenes/main_menu.json" },
//                   { "name": "demo", "file": "scenes/station.json" } ] }
// Indices and names are unique; a scene without an index loads by name only. Files are relative
// to the content folder and may not climb out of it.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace engine {

struct BuildEntry {
    /// Build index, 0 or more; -1 when the scene loads by name only.
    int index = -1;
    std::string name;
    /// Relative to the content folder, normalised ("scenes/level.json").
    std::string file;
};

class BuildList {
  public:
    /// Reads `<contentFolder>/build.json`.
    static Result<BuildList> read(const std::filesystem::path& contentFolder);
    /// Reads a build list file; its files are relative to the content folder wherever it is.
    static Result<BuildList> readFile(const std::filesystem::path& file);
    /// Reads build list text; `label` names it in messages.
    static Result<BuildList> parse(std::string_view json, const std::string& label);

    /// The scene with a build index, or null.
    const BuildEntry* find(int index) const;
    /// The scene with a name, or null.
    const BuildEntry* find(std::string_view name) const;
    const std::vector<BuildEntry>& entries() const { return entries_; }

  private:
    std::vector<BuildEntry> entries_;
};

}  // namespace engine
