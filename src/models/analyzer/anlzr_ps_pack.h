// The analyzer's view of its stream packed for the user-property library: temperature and
// pressure, the phase split, the compositions over one component list and the flows of the
// stream's phases. The property-set residual routine and the evaluation its derivative routine
// repeats both go through here, so they pack alike.
#pragma once

#include <cstdint>
#include <vector>

namespace qrorb::anlzr {

using Int = std::int64_t;

// The passive arguments both routines take (names as the configuration data give them).
struct PsState {
  const double* x = nullptr;
  const Int* sdesc = nullptr;  // word 2: the stream's handle
  Int nss = 1, ssclass = 0;
  const Int* nc = nullptr;
  const Int* ids = nullptr;  // NCMAX x NSS
  Int ncmax = 0;
  const Int* topt = nullptr;
  const Int* gopt = nullptr;
  Int cunit = 0, phase = 0, iwat = 0, chem = 0, chemrec = 0;
  Int nps = 0, psnpt = 0;
  const Int* setlist = nullptr;
};

// What the packing hands to the library.
struct Packing {
  double vf = 0, lf = 0, ol = 1, sf = 1;
  Int pscase = 1, n1 = 0, n2 = 0, nph = 0;
  std::vector<Int> cl, lph, ipt;
  std::vector<double> zc, hc, gc, ec, yc, sc, phases;
  // A liquid of two parts with nothing in either: its first liquid's share is taken as 1.
  bool empty_liquid = false;
};

// Packs the state (ANLZR_IDX words of the last substream that found its phase are left
// current).
void pack(const PsState& s, Packing& p);

// Derivative requests and their arrays (PSNPT, PSNPT, NCMAX x PSNPT).
struct PsRequests {
  bool t = false, p = false, z = false;
  double *dt = nullptr, *dp = nullptr, *dz = nullptr;
};

// Packs, evaluates and sorts: vals(1..PSNPT) in value order, derivatives as requested. Returns
// whether the packed liquid was empty (Packing::empty_liquid).
bool ps_values(const PsState& s, double* vals, const PsRequests& req);

// The forward-difference step of a variable at x: 1e-10 near 0 (|x| < 1e-4), else 1e-6 x.
inline double ps_step(double x) { return (x < 0 ? -x : x) < 1e-4 ? 1e-10 : 1e-6 * x; }

}  // namespace qrorb::anlzr
