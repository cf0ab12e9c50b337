/*
 * A failed check calls the one process-wide handler, then aborts unless that handler throws.
 */
#include "engine/core/assert.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

void printFailure(const AssertFailure& f) {
    std::fprintf(stderr, "%s:%u: %s (%s)\n", f.where.file_name(),
                 static_cast<unsigned>(f.where.line()), f.what, f.expression);
    std::fflush(stderr);
}

std::atomic<AssertHandler> handler{&printFailure};

}  // namespace

AssertHandler setAssertHandler(AssertHandler next) {
    // Null puts the printing default back, so assertFailed can call the stored pointer without a
    // check.
    return handler.exchange(next ? next : &printFailure);
}

void assertFailed(const AssertFailure& failure) {
    handler.load()(failure);
    std::abort();
}

}  // namespace engine
