/*
 * Keeps the values in one ordered map that lives as long as the object; setInt and deleteKey go
 * through put and remove, dropping the changed-or-not result those two give.
 */
#include "engine/store/memory_prefs.h"

namespace engine {

int32_t MemoryPrefs::getInt(std::string_view key, int32_t fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void MemoryPrefs::setInt(std::string_view key, int32_t value) {
    put(key, value);
}

bool MemoryPrefs::hasKey(std::string_view key) const {
    return values_.contains(key);
}

void MemoryPrefs::deleteKey(std::string_view key) {
    remove(key);
}

bool MemoryPrefs::put(std::string_view key, int32_t value) {
    auto it = values_.find(key);
    // A new key counts as a change even when its value is 0, because hasKey and getInt's fallback
    // tell the two apart.
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
        return true;
    }
    if (it->second == value) return false;
    it->second = value;
    return true;
}

bool MemoryPrefs::remove(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    values_.erase(it);
    return true;
}

}  // namespace engine
