// The flange's configuration once its statements are given: the property options every flange
// starts from, then the checks and factors that follow the statements. Its reader calls them
// around its file, and an instance configured from option words around its words, so that both
// take and refuse the same configurations with the same boxes and counted errors.
#pragma once

#include "models/common/config_reader.h"
#include "qrorb/export.h"

namespace qrorb::streams::flange {

// The internal units the flange's configuration resolves on its first call (after the library's
// start-up); false, with the error counted, when they cannot be resolved.
bool flange_units(qr_int& ierr, ModelUnits& u);

// The property options every flange stores before its statements: the record initialised for
// `ntopt` words, then the properties its rows read (Z, V, H, FUG). Errors add to ierr.
void initial_thermo_options(const char* model, qr_len model_len, qr_int ntopt, qr_int* thermo_opt, qr_int& ierr);

// What the statements (or the words) left, which the checks complete.
struct FlangeStatements {
  char* cnames;  // the components' names, `cnames_len` characters each (the checks' boxes name them)
  qr_len cnames_len;
  qr_int* nc;
  qr_int* comps;
  qr_int* thermo_opt;
  qr_int* phase;
  qr_int* nfw;        // in: above 0 for a free-water phase; out: water's place in the list, or 0
  qr_int first_dist;  // the distributing range by component identifier, 0 where not given
  qr_int last_dist;
  qr_logical* wsolflg;  // set true where the water K-value takes its default method
  qr_int* massunit;     // in: the mass-flow unit, below 1 for the default
  qr_int* volunit;      // the volume-flow unit, 0 for none
  double* massfac;
  double* volfac;
};

// The checks after the statements, each box counting one error in the reader's counter: a
// stream without components, then the property options against the component list (free water,
// the distributing range and its order); then the mass-flow unit's default and the two flow
// factors.
void finish_flange(ConfigReader& r, const char* model, qr_len model_len, const FlangeStatements& s,
                   const ModelUnits& u, const qr_int* extra, qr_int msgunit, qr_int& ierr);

}  // namespace qrorb::streams::flange
