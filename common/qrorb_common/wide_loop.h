// wide::run(f) runs f, a lambda over element-wise arithmetic on contiguous arrays (divisions above
// all, whose throughput grows with the vector's width), compiled for the widest vector unit the
// machine has: the lambda is compiled three times, for AVX-512, for AVX2 and for the baseline, and
// the copy is chosen by the processor's features, found once. Mark the lambda
// `__attribute__((always_inline))`, and what it calls too where that holds the loops: a body left
// out of line is compiled for the baseline alone. Pointers the loops take as __restrict must be
// parameters of a function the lambda calls (a capture does not carry the qualifier).
// The build neither contracts nor reorders floating-point operations, so every copy takes the same
// operations in the same order and gives the same bits.
// The choice is made here rather than by the loader (target_clones): the loader's resolvers are
// exported from a shared library whatever the function's linkage.
#pragma once

namespace qrorb::wide {

#if defined(__x86_64__) && (defined(__clang__) || defined(__GNUC__))

enum class Unit { kBaseline, kAvx2, kAvx512 };

inline Unit machine_unit() {
  static const Unit unit = [] {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f")) return Unit::kAvx512;
    if (__builtin_cpu_supports("avx2")) return Unit::kAvx2;
    return Unit::kBaseline;
  }();
  return unit;
}

template <class F>
[[gnu::target("avx512f")]] void run_avx512(const F& f) {
  f();
}

template <class F>
[[gnu::target("avx2")]] void run_avx2(const F& f) {
  f();
}

template <class F>
void run(const F& f) {
  switch (machine_unit()) {
    case Unit::kAvx512: run_avx512(f); return;
    case Unit::kAvx2: run_avx2(f); return;
    case Unit::kBaseline: break;
  }
  f();
}

#else

template <class F>
void run(const F& f) {
  f();
}

#endif

}  // namespace qrorb::wide
