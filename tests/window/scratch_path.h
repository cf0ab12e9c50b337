#pragma once
// A path in the system's temp folder that belongs to this test process alone, so builds whose
// tests run at the same time on one machine never share (or delete) each other's files.
#include <unistd.h>

#include <filesystem>
#include <string>

namespace firebell_test {

inline std::filesystem::path scratchPath(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("firebell-" + std::to_string(::getpid()) + "-" + name);
}

}  // namespace firebell_test
