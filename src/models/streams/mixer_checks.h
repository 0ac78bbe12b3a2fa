// The stream mixer's configuration checks, written once for both of its doors: its configuration
// file (KAV_MIXERCFG) and a host's option words (the instance). Each door reads what it is given
// into the record below, with the boxes of a statement or word that cannot be taken; then
// complete() checks the record and completes it as the reader ends: streams without a component
// list, inlet components the outlet lacks, the property options' check, the flash block's
// requests, the inlet count, the unit factors and the sizes.
#pragma once

#include "models/common/config_reader.h"
#include "qrorb/export.h"

namespace qrorb::streams::mixer {

// The mixer's configuration as its reader leaves it after the statement loop. The tables have two
// rows per stream (the component count, the solid count) and MAXIN + 1 columns, the outlet last;
// the distributing components are identifiers (0: not given), as the thermodynamic keywords read
// them.
struct Record {
  qr_int* nin = nullptr;
  qr_int maxin = 0, ldc = 0;
  qr_int* ncomp = nullptr;
  qr_int* ids = nullptr;
  qr_int* ncdef = nullptr;   // the STREAM COMPONENTS list's count; on return the outlet's
  qr_int* idsdef = nullptr;  // its identifiers (LDC words)
  char* cnames = nullptr;    // on return the outlet's abbreviations
  qr_len cnames_len = 0;
  qr_int* thermo_opt = nullptr;
  qr_int* phase = nullptr;
  qr_int* nfw = nullptr;
  qr_int first_dist = 0, last_dist = 0;
  qr_logical* wsolflg = nullptr;
  qr_int* massunit = nullptr;
  qr_int* volunit = nullptr;
  double* massfac = nullptr;
  double* volfac = nullptr;
  double* dutyfac = nullptr;
  qr_int* gen_opt = nullptr;
  qr_int* compact = nullptr;
  qr_int* nvar = nullptr;
  qr_int* neq = nullptr;
  qr_int* nnz = nullptr;
  const qr_int* extra = nullptr;
};

// The units the mixer's configuration resolves once (the library's start-up first); false, with the
// errors counted, when that fails.
bool configuration_units(qr_int& ierr, ModelUnits& u);

// The inlet count and the stream numbers against the tables' MAXIN inlet columns, as each door
// reads them: an inlet count above MAXIN gets its box (G) and a stream number outside 1..MAXIN
// its box (E), each counting one error; `s` is the statement that gives them, or null for a host's
// words, whose boxes have no line and field. stream_number_within is false for a number whose
// list has no column to go into.
void check_inlet_count(ConfigReader& r, qr_int nin, qr_int maxin, const Statement* s);
bool stream_number_within(ConfigReader& r, qr_int n, qr_int maxin, const Statement* s);

// The checks and completion after reading, each error a box on the reader's unit counted in its
// error counter `err` (the reader's); `model` names the instance to the property options' check.
void complete(ConfigReader& r, const ModelUnits& u, const Record& c, const char* model, qr_len model_len,
              qr_int msgunit, qr_int& err);

}  // namespace qrorb::streams::mixer
