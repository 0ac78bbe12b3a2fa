// Heap allocations of the whole program, counted by the replacement of the global operator new
// in alloc_count.cpp (linked into every benchmark), so that a benchmark can report how many
// allocations one call makes once warmed up.
#pragma once

namespace bench_alloc {
long count();
}
