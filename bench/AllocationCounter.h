#pragma once
// Counts the heap allocations of the whole benchmark program, so a benchmark
// can show that the work it times allocates nothing: read the count before
// and after the timed part. The program's operator new is replaced once, in
// AllocationCounter.cpp; the count costs one relaxed increment a call.
#include <cstdint>

namespace qbench {

// Allocations through operator new since the program started.
uint64_t allocations();

}  // namespace qbench
