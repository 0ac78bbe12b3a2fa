// QRORB_WIDE_LOOP marks a function bound by element-wise arithmetic over contiguous arrays
// (divisions above all, whose throughput grows with the vector's width): it is compiled once for
// each vector unit below, and the widest one the machine has is chosen when the program loads.
// The build neither contracts nor reorders floating-point operations, so every version takes the
// same operations in the same order and gives the same bits.
// Only for a function of one file, declared once (in an anonymous namespace): a function declared
// elsewhere without the mark is compiled for the first unit alone, with no choice at load.
#pragma once

#if defined(__x86_64__) && \
    ((defined(__clang__) && __clang_major__ >= 14) || (!defined(__clang__) && defined(__GNUC__)))
#define QRORB_WIDE_LOOP __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define QRORB_WIDE_LOOP
#endif
