#pragma once
// Saved progress: named 32-bit integers that survive the process. A key never written reads 0.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/runtime.h"
#include "engine/core/saturating.h"

namespace engine {

/// Every stored key with its value, in key order.
using PrefsValues = std::map<std::string, int32_t, std::less<>>;

class Prefs : public Service {
  public:
    /// The stored value, or `fallback` when the key was never written.
    virtual int32_t getInt(std::string_view key, int32_t fallback = 0) const = 0;
    virtual void setInt(std::string_view key, int32_t value) = 0;
    /// Adds `delta` to a saved counter, stopping at the 32-bit limits; returns the new value.
    int32_t addInt(std::string_view key, int64_t delta) {
        const int32_t value = saturatingAdd(getInt(key), delta);
        setInt(key, value);
        return value;
    }
    virtual bool hasKey(std::string_view key) const = 0;
    virtual void deleteKey(std::string_view key) = 0;
    /// Writes pending changes to the device and waits for them (at each frame's end the file
    /// store only hands them to its writer thread).
    virtual void save() = 0;
    /// Every key and value, for the state dump.
    virtual PrefsValues all() const = 0;
};

}  // namespace engine
