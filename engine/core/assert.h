#pragma once
// Checks for programmer errors: a Ref used after its target is gone, the value of a failed Result
// taken. Outside input never trips one (it is checked where it enters, with a message and a safe
// state); a check that fails is a fault in the calling code, and the run stops at once, naming
// the place, rather than reading freed memory or going on in a state nobody meant.
//
// On in every build but a release one: CMake sets FIREBELL_ASSERTS to 0 for Release and
// MinSizeRel (the phone's build), to 1 otherwise, so tests, debug and RelWithDebInfo builds check.
#include "engine/core/source_location.h"

#ifndef FIREBELL_ASSERTS
#define FIREBELL_ASSERTS 1
#endif

namespace engine {

struct AssertFailure {
    /// Where the check failed: the checking line, or the caller's for checks that take it.
    SourceLocation where;
    /// The condition that did not hold, as written.
    const char* expression;
    /// What the caller did wrong, in words.
    const char* what;
};

using AssertHandler = void (*)(const AssertFailure&);

/// Replaces what a failed check calls (tests capture failures with a handler that throws) and
/// returns the previous handler. The default writes "file:line: what (expression)" to stderr. A
/// handler that returns is followed by abort().
AssertHandler setAssertHandler(AssertHandler handler);

[[noreturn]] void assertFailed(const AssertFailure& failure);

}  // namespace engine

#if FIREBELL_ASSERTS
/// Stops the run when `condition` is false; `what` says, in words, what the caller did wrong.
#define FIREBELL_ASSERT(condition, what) \
    FIREBELL_ASSERT_AT(condition, what, ::engine::SourceLocation::current())
/// The same, naming `where` (a caller's SourceLocation) as the place.
#define FIREBELL_ASSERT_AT(condition, what, where) \
    ((condition) ? (void)0 : ::engine::assertFailed({where, #condition, what}))
#else
#define FIREBELL_ASSERT(condition, what) ((void)0)
#define FIREBELL_ASSERT_AT(condition, what, where) ((void)(where))
#endif
