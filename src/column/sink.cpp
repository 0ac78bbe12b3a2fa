#include "column/sink.h"

#include "qrorb/thermo.h"

namespace qrorb::column {

// With the component list, the two sides of a tray are counted together by the property
// interface's own count, which knows the components that have no fugacity dependence (the
// vapour side's call counts both, the liquid side's adds rows only). Without it, by kind.
void CountSink::fug(const FugRows& f) {
  if (f.comp_list != nullptr) {
    rows_ += f.nc;
    if (f.side != -1) {
      const Int phase = f.side == -2 ? -2 : 0;
      KAV_FUGNZ(&f.spcode, &f.nc, f.comp_list, f.thermo_opt, &phase, &entries_);
    }
    return;
  }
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
