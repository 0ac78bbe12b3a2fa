#include "column/sink.h"

#include "qrorb/thermo.h"

namespace qrorb::column {

void CountSink::fug(const FugRows& f) {
  for (Int k = 1; k <= f.nc; ++k) {
    Int kind = 0;
    KAV_FUGTYPE(&f.spcode, &f.nc, &k, f.thermo_opt, &f.side, &kind);
    rows_ += 1;
    entries_ += kind < 3 ? 1 : kind;
  }
}

void ListSink::fug(const FugRows& f) {
  external(f.nc * (f.nc + 3), [&](Int& row, Int& count, Int* rows, Int* cols) {
    KAV_FUGAS(&f.spcode, &f.nc, f.comp_list, f.thermo_opt, &f.side, &f.tcol, &f.pcol, &f.xbase, &f.fbase, &row,
              &count, rows, cols);
  });
}

}  // namespace qrorb::column
