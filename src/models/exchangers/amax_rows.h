// The kettle-bundle block's rows, written once on the scalar type: KAV_AMAXRES runs them on
// double, its twin G_KAV_AMAXRES on the forward-mode type.
#pragma once

#include <cstdint>
#include <string_view>

#include "models/exchangers/amax_fraction.h"

namespace qrorb::exchangers::amax {

inline constexpr std::int64_t kMaxBundles = 9;
inline constexpr std::int64_t kCoveredSource = 1;

// A bundle count the block works with; any other adds, places and writes nothing.
inline bool valid_count(std::int64_t n) { return n >= 1 && n <= kMaxBundles; }
// Level biases: one per pair of bundles.
inline std::int64_t bias_count(std::int64_t n) { return n * (n - 1) / 2; }
inline std::int64_t row_count(std::int64_t n) { return valid_count(n) ? 4 + n + bias_count(n) : 0; }

// The block's variables as the caller hands them (each points at the variable itself).
template <class T>
struct Vars {
  T area, at, ac, au, aer, d, ltop, lbot, span;
  const T* levels;
  const T* rel;
  const T* biases;
};

struct Options {
  std::int64_t method, source, orientation, n;
};

// Writes the rows through put(row, value) from row + 1 on and advances row; returns the number of
// bundles whose relative level is 0 or below.
template <class T, class Put>
std::int64_t rows(const Vars<T>& v, const Options& o, std::int64_t& row, Put&& put) {
  if (!valid_count(o.n)) return 0;
  T sum = 0.0;
  std::int64_t dry = 0;
  for (std::int64_t k = 0; k < o.n; ++k) {
    sum = sum + covered_fraction(v.rel[k], o.method, o.orientation);
    if (ad::value(v.rel[k]) <= 0.0) ++dry;
  }
  put(++row, v.area - (o.source == kCoveredSource ? v.ac : v.au));
  put(++row, v.ac - sum / static_cast<double>(o.n) * v.at);
  put(++row, v.at - v.au - v.ac);
  put(++row, (v.ltop - v.lbot) * v.span - v.d);
  for (std::int64_t k = 0; k < o.n; ++k) put(++row, (1.0 - v.rel[k]) * v.d * v.aer - (v.ltop - v.levels[k]) * v.span);
  std::int64_t p = 0;
  for (std::int64_t i = 0; i < o.n; ++i)
    for (std::int64_t j = i + 1; j < o.n; ++j) put(++row, v.biases[p++] - v.levels[i] + v.levels[j]);
  return dry;
}

// The box written when no bundle has a positive relative level.
void level_box(std::int64_t unit, std::string_view model);

// The rows, then the level box with one error counted when every bundle is dry.
template <class T, class Put>
void block(const Vars<T>& v, const Options& o, std::int64_t& row, Put&& put, std::int64_t unit,
           std::string_view model, std::int64_t& ierr) {
  if (rows(v, o, row, put) != o.n || !valid_count(o.n)) return;
  level_box(unit, model);
  ierr += 1;
}

}  // namespace qrorb::exchangers::amax
