// The pieces of the analyzer's report: what one call knows, the stream and phase tables and
// the composition tables.
#pragma once

#include <string>
#include <string_view>

#include "models/analyzer/anlzr_report_names.h"
#include "models/analyzer/anlzr_report_positions.h"

namespace qrorb::anlzr {

struct ReportContext {
  const double* x;
  const ReportPositions* pos;
  const ReportNames* names;
  qr_int unit;  // report unit
  qr_int nc, phase, iwat;
  const qr_int* gopt;
  bool full;      // the format "FULL"
  double vf, wf;  // phase fractions for display
  const qr_int *sgflag, *apiflag, *denflag, *hhvflag, *lhvflag, *visflag, *stflag, *tcflag;

  // A position word the layout left at 0 (a variable the flash block's formulation does not
  // place) reads as 0, never as X(0).
  const double* ref(qr_int position) const {
    static const double kUnplaced = 0.0;
    return position >= 1 ? &x[position - 1] : &kUnplaced;
  }
  double at(qr_int position) const { return *ref(position); }
  double word(int w) const { return at(pos->at(w)); }
};

// The table of stream and phase properties: four value columns when the stream was flashed in
// two phases, the stream column alone otherwise.
void phase_table(const ReportContext& c);

struct CompositionArgs {
  const double *cmw, *csg;
  const char* cnames;
  std::size_t cnames_len;
  qr_int cunit;
  std::string_view cuntxt;
  qr_int nsum, nratio;
  const char *sumlbl, *ratlbl;
  std::size_t sumlbl_len, ratlbl_len;
};

// The composition tables (one, or for a single-phase stream up to three), the sum and ratio rows.
void composition_tables(const ReportContext& c, const CompositionArgs& a);

}  // namespace qrorb::anlzr
