#pragma once
// Saved progress kept only in memory: what tests and the headless stage use.
#include "engine/store/prefs.h"

namespace engine {

class MemoryPrefs : public Prefs {
  public:
    int32_t getInt(std::string_view key, int32_t fallback = 0) const override;
    void setInt(std::string_view key, int32_t value) override;
    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    /// Nothing to write: the values never leave memory.
    void save() override {}
    PrefsValues all() const override { return values_; }

  protected:
    /// Stores a value; true when that changed what a reader would see.
    bool put(std::string_view key, int32_t value);
    /// Removes a key; true when it existed.
    bool remove(std::string_view key);
    void replaceAll(PrefsValues values) { values_ = std::move(values); }

  private:
    PrefsValues values_;
};

}  // namespace engine
