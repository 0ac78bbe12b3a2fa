// The component splitter's configuration once its statements are in: what its reader checks and
// builds after the file (missing lists, outlet components the inlet lacks, the split counts, the
// outlet count and phases, the thermodynamic check, each outlet's free-water word and distributing
// range, the outlets' records, the unit factors and the sizes). Both of the model's doors run it:
// the reader of its file and a host's option words, with the reader's boxes and counted errors.
#pragma once

#include <vector>

#include "models/common/config_reader.h"
#include "qrorb/export.h"

namespace qrorb::components::csplt {

// The host's arrays of a configuration (those of KAV_CSPLTCFG, one substream): the statements
// fill the lists (NCOMP, COMPS), NOUTLET, PHASE (-999 where none was given), the thermodynamic
// record 0 and the unit numbers; finish() completes the rest.
struct Configuration {
  qr_int ncmax = 0, ntopt = 0, nsmax = 0;
  char* compnames = nullptr;  // written: the inlet's names
  qr_len compnames_len = 0;
  qr_int *noutlet = nullptr, *ncomp = nullptr, *comps = nullptr, *nsplit = nullptr, *nshared = nullptr;
  qr_int *ncflow = nullptr, *nmfrac = nullptr, *svcode = nullptr, *thermo_opt = nullptr;
  qr_int *phase = nullptr, *nfw = nullptr, *chem = nullptr, *chemrec = nullptr;
  qr_logical* waterk = nullptr;
  qr_int *massunit = nullptr, *volunit = nullptr;
  double *massfac = nullptr, *volfac = nullptr, *dutyfac = nullptr;
  qr_int* gen_opt = nullptr;
  qr_int *nvar = nullptr, *neq = nullptr, *nnz = nullptr;
  const qr_int* extra = nullptr;  // handed through to the thermodynamic check and the conversions
};

// A phase not given for an outlet slot.
inline constexpr qr_int kPhaseNotGiven = -999;

// What the statements said that the arrays do not hold.
struct Statements {
  qr_int free_water = 0;                 // FREE WATER PHASE: 1 or 0
  qr_int first_dist = 0, last_dist = 0;  // the model's distributing components (database indices)
  // Each outlet's own distributing components (database indices, 0 none), outlets 1 to NSMAX at
  // index 1 onward.
  std::vector<qr_int> first_comp, last_comp;
  // A host's free-water word per outlet (the place of water in its list), where it gives one in
  // place of the switch: none for the reader.
  const qr_int* outlet_water = nullptr;
};

// Everything after the statements (the file closed).
void finish(streams::ConfigReader& r, const char* model, qr_len model_len, const Configuration& c,
            Statements& s, const streams::ModelUnits& u, qr_int msgunit, qr_int& err);

}  // namespace qrorb::components::csplt
