// Where the column's pattern goes: counted (sizes) or stored into the host's lists (patterns).
// Both run the same row routines, so the counts are the entries the patterns emit.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "column/records.h"

namespace qrorb::column {

struct TrayArgs;

// A flashed feed's flash block: its balance rows (0: none) and the positions of its feed.
struct FeedFlash {
  Int nc = 0;
  const Int* comp_list = nullptr;
  const Int* thermo_opt = nullptr;
  Int col_phase = 0, water_index = 0, murphree = 0, fw_vle = 0, spcode = 0;
  Int row_enth = 0, row_prop2 = 0;
  Int mole = 0, temp = 0, pres = 0, enth = 0, mvol = 0, comp = 0, vfrac = 0;
};

// One phase side's fugacity-coefficient rows.
struct FugRows {
  Int spcode = 0, nc = 0;
  const Int* comp_list = nullptr;
  const Int* thermo_opt = nullptr;
  Int side = 1, tcol = 0, pcol = 0, xbase = 0, fbase = 0;
};

// Counts rows and entries; fugacity rows by their kind of dependence.
class CountSink {
 public:
  static constexpr bool kStores = false;
  void row() { ++rows_; }
  void add(Int) { ++entries_; }
  void fug(const FugRows& f);
  // Flash blocks are counted by the flash block's size routine, which also counts the water
  // tray's enthalpy balance row; the tray rows count it too, so it is taken off here.
  void feed_flash(const FeedFlash& f);
  void water_flash(const TrayArgs& g);
  Int rows() const { return rows_; }

  // With the tally on, flash blocks are counted as their pattern routines emit them.
  bool tally = false;
  Int flash_rows = 0, feed_flash_entries = 0, water_flash_entries = 0;
  Int entries() const { return entries_; }
  void add_entries(Int n) { entries_ += n; }

 private:
  Int rows_ = 0, entries_ = 0;
};

// Appends entries to the host's lists, storing at most `cap` of them; the rest are counted only.
// Routines of other blocks write into a scratch list first, so they are bounded the same way.
class ListSink {
 public:
  static constexpr bool kStores = true;
  ListSink(Int& row, Int& nnz, Int* irow, Int* icol, Int cap = std::numeric_limits<Int>::max())
      : row_(row), nnz_(nnz), irow_(irow), icol_(icol), cap_(cap) {}
  void row() { ++row_; }
  void add(Int col) {
    if (nnz_ >= 0 && nnz_ < cap_) {
      irow_[nnz_] = row_;
      icol_[nnz_] = col;
    }
    ++nnz_;
  }
  void fug(const FugRows& f);
  void feed_flash(const FeedFlash& f);
  void water_flash(const TrayArgs& g);
  // Runs an emitter of another block: emit(row, count, irow, icol) appends through the
  // framework's entry routine; at most `room` entries.
  template <class Emit>
  void external(Int room, Emit&& emit) {
    scratch_rows_.assign(static_cast<std::size_t>(room), 0);
    scratch_cols_.assign(static_cast<std::size_t>(room), 0);
    Int count = 0;
    emit(row_, count, scratch_rows_.data(), scratch_cols_.data());
    const Int keep_row = row_;
    for (Int k = 0; k < count && k < room; ++k) {
      row_ = scratch_rows_[static_cast<std::size_t>(k)];
      add(scratch_cols_[static_cast<std::size_t>(k)]);
    }
    row_ = keep_row;
  }
  Int entries() const { return nnz_; }
  Int rows() const { return row_; }

 private:
  Int& row_;
  Int& nnz_;
  Int* irow_;
  Int* icol_;
  Int cap_;
  std::vector<Int> scratch_rows_, scratch_cols_;
};

// Largest number of entries a flash block of nc components may emit, balance rows included.
inline Int flash_entry_bound(Int nc) { return (4 * nc + 25) * (nc + 8); }

}  // namespace qrorb::column
