// The stream specification's configuration once its statements are given: the checks and factors
// that follow them. Its reader calls them after its file, and an instance configured from option
// words after its words, so that both take and refuse the same configurations with the same boxes
// and counted errors.
#pragma once

#include "models/common/config_reader.h"
#include "qrorb/export.h"

namespace qrorb::streams::strm {

// The model's units, resolved on the first call (after the library's start-up); false, with the
// error counted, when they cannot be resolved.
bool strm_units(qr_int& ierr, ModelUnits& u);

// What the statements (or the words) left, which the checks complete.
struct StreamStatements {
  char* cnames;  // scratch for the names the checks' boxes give, `cnames_len` characters each
  qr_len cnames_len;
  const qr_int* ncomp;  // the components given (up to ldc of them in ids)
  qr_int* ids;
  qr_int ldc;
  qr_int* thermo_opt;
  qr_int* phase;
  qr_int* nfw;        // in: above 0 for a free-water phase; out: water's place in the list, or 0
  qr_int first_dist;  // the distributing range by component identifier, 0 where not given
  qr_int last_dist;
  qr_logical* wsolflg;  // set true where the water K-value takes its default method
  qr_int compunit;      // the composition-unit code
  qr_int comp_unit;     // the flow unit of codes 9 to 12, 0 where none is named
  qr_int* massunit;     // in: below 1 for the model's unit
  qr_int* volunit;      // in: below 1 for the model's unit
  double* massfac;
  double* volfac;
  double* compfac;  // 0 unless a flow unit of codes 9 to 12 is named
};

// The checks after the statements, each box counting one error in the reader's counter: a
// stream without components, then the property options against the component list (free water,
// the distributing range and its order); then the flow units' defaults and the factors of the
// mass-flow, volume-flow and flow-unit composition rows.
void finish_stream(ConfigReader& r, const char* model, qr_len model_len, const StreamStatements& s,
                   const ModelUnits& u, const qr_int* extra, qr_int msgunit, qr_int& ierr);

}  // namespace qrorb::streams::strm
