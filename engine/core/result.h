#pragma once
// A value, or the one message that says why there is none. Everything that comes from outside
// (responses, images, records) is checked where it enters, and callers branch on ok() instead of
// catching: no error raised here ever reaches game code.
#include <string>
#include <utility>
#include <variant>

#include "engine/core/assert.h"
#include "engine/core/source_location.h"

namespace engine {

/// Why an operation produced no value, as one plain line.
struct Failure {
    std::string message;
};

template <class T>
class [[nodiscard]] Result {
  public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    /// The value, which must be there: test ok() first. A failed check names the caller's line.
    T& value(SourceLocation where = SourceLocation::current()) & {
        mustHold(where);
        return std::get<0>(state_);
    }
    const T& value(SourceLocation where = SourceLocation::current()) const& {
        mustHold(where);
        return std::get<0>(state_);
    }
    T&& value(SourceLocation where = SourceLocation::current()) && {
        mustHold(where);
        return std::get<0>(std::move(state_));
    }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    /// The failure's message; empty when ok().
    const std::string& error() const {
        static const std::string none;
        return ok() ? none : std::get<1>(state_).message;
    }

  private:
    void mustHold([[maybe_unused]] SourceLocation where) const {
        FIREBELL_ASSERT_AT(ok(), "the value of a failed Result taken", where);
    }

    std::variant<T, Failure> state_;
};

}  // namespace engine
