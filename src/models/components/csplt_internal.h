// The component splitter's views of its host tables: column access by stream and substream,
// shared by the sizes, positions and residual routines.
#pragma once

#include "models/common/substreams.h"
#include "qrorb/csplt.h"
#include "qrorb/export.h"

namespace qrorb::components::csplt {

// GEN_OPT word 52 at 1: every outlet after the first at the first outlet's temperature.
inline constexpr int kGenOptSameTemperature = 52;

struct Tables {
  qr_int nss = 0;
  qr_int ncmax = 0;
  const qr_int* ncomp = nullptr;  // NSS + 1 words per stream
  const qr_int* comps = nullptr;  // NCMAX words per slot, NSS + 1 slots per stream

  // NCOMP column of stream s (0 the inlet) and the list size of its substream k.
  const qr_int* count_column(qr_int s) const { return ncomp + s * (nss + 1); }
  qr_int count(qr_int s, qr_int k) const { return count_column(s)[k - 1]; }
  // COMPS column of stream s and the list of its substream k.
  const qr_int* comp_column(qr_int s) const { return comps + s * (nss + 1) * ncmax; }
  const qr_int* list(qr_int s, qr_int k) const { return comp_column(s) + (k - 1) * ncmax; }
  // Position of component index id in the inlet list of substream k; 0 when it is not there.
  qr_int inlet_position(qr_int k, qr_int id) const {
    const qr_int m = count(0, k) < ncmax ? count(0, k) : ncmax;
    for (qr_int i = 1; i <= m; ++i)
      if (list(0, k)[i - 1] == id) return i;
    return 0;
  }
};

using models::stream_length;
using models::substream_phase;

}  // namespace qrorb::components::csplt

#include <string_view>

#include "models/common/model_io.h"

namespace qrorb::components::csplt {

// The residual body's passive arguments, gathered once from the entry point's arguments.
struct Call {
  std::string_view model;
  Tables t;
  qr_int nout = 0, ssrec = 0;
  const qr_int* mix_counts = nullptr;
  const qr_int* mix_ids = nullptr;
  const qr_int* nsplit = nullptr;  // NCMAX words per substream
  const qr_int* nshared = nullptr;
  const qr_int* ncflow = nullptr;
  const qr_int* cfbasis = nullptr;  // NCMAX x NSS per outlet
  const qr_int* nmfrac = nullptr;
  const qr_int* mfflag = nullptr;  // NCMAX x NSS per outlet
  const qr_int* nssvar = nullptr;
  const qr_int* svcode = nullptr;  // NSS per outlet
  qr_int* thermo_opt = nullptr;    // records of CSPLT_TOPT_STRIDE words, stream 0 first
  const qr_int* phase = nullptr;
  const qr_int* nfw = nullptr;
  const qr_int* chem = nullptr;
  const qr_int* chemrec = nullptr;
  qr_logical ff1 = 0, ff2 = 0;
  const qr_int* gen_opt = nullptr;
  qr_int volunit = 0;
  double massfac = 0.0, volfac = 0.0, dutyfac = 0.0;
  qr_int msgunit = 0;
  qr_int* ierr = nullptr;

  qr_int nsplit_of(qr_int i, qr_int k) const { return nsplit[(k - 1) * t.ncmax + (i - 1)]; }
  qr_int per_outlet(const qr_int* a, qr_int i, qr_int k, qr_int s) const {
    return a[((s - 1) * t.nss + (k - 1)) * t.ncmax + (i - 1)];
  }
  qr_int* topt(qr_int s) const { return thermo_opt + CSPLT_TOPT_STRIDE * s; }
};

Call call_of(const char* model, qr_len model_len, const qr_int* nout, const qr_int* nss, const qr_int* ssrec,
             const qr_int* ncomp, const qr_int* comps, const qr_int* mix_counts, const qr_int* mix_ids,
             const qr_int* ncmax, const qr_int* nsplit, const qr_int* nshared, const qr_int* ncflow,
             const qr_int* cfbasis, const qr_int* nmfrac, const qr_int* mfflag, const qr_int* nssvar,
             const qr_int* svcode, qr_int* thermo_opt, const qr_int* phase, const qr_int* nfw, const qr_int* chem,
             const qr_int* chemrec, const qr_logical* ff1, const qr_logical* ff2, const qr_int* gen_opt,
             const qr_int* volunit, const double* massfac, const double* volfac, const double* dutyfac,
             const qr_int* msgunit, qr_int* ierr);

#define QRORB_CSPLT_CALL_ARGS                                                                                     \
  model, model_len, nout, nss, ssrec, ncomp, comps, mix_counts, mix_ids, ncmax, nsplit, nshared, ncflow, cfbasis, \
      nmfrac, mfflag, nssvar, svcode, thermo_opt, phase, nfw, chem, chemrec, ff1, ff2, gen_opt, volunit, massfac, \
      volfac, dutyfac, msgunit, ierr

// The rows of the instance; SPLSUM on the policy's kind of array.
void residuals(const io::Plain& io, const io::Work<io::Plain>& w, const Call& c, double* splsum);
void residuals(const io::Twin& io, const io::Work<io::Twin>& w, const Call& c, const twin::ActiveOut& splsum);

}  // namespace qrorb::components::csplt

// The derivative twin of KAV_CSPLTRES (internal: the library does not export it). SPLSUM, the
// property records, fugacity coefficients, K-values and WORK1 are active, each followed by its
// derivatives and their leading dimension.
extern "C" void G_KAV_CSPLTRES(
    const qr_int* g_p, const char* model, const double* x, const double* g_x, const qr_int* ldg_x, double* f,
    double* g_f, const qr_int* ldg_f, const qr_int* nout, const qr_int* nss, const qr_int* ssrec, const qr_int* ncomp,
    const qr_int* comps, const qr_int* mix_counts, const qr_int* mix_ids, const qr_int* ncmax, const qr_int* nsplit,
    const qr_int* nshared, const qr_int* ncflow, const qr_int* cfbasis, const qr_int* nmfrac, const qr_int* mfflag,
    const qr_int* nssvar, const qr_int* svcode, qr_int* thermo_opt, const qr_int* phase, const qr_int* nfw,
    const qr_int* chem, const qr_int* chemrec, const qr_logical* ff1, const qr_logical* ff2, const qr_int* gen_opt,
    const qr_int* volunit, const double* massfac, const double* volfac, const double* dutyfac, double* splsum,
    double* g_splsum, const qr_int* ldg_splsum, double* thres_l, double* g_thres_l, const qr_int* ldg_thres_l,
    double* thres_v, double* g_thres_v, const qr_int* ldg_thres_v, double* thres_w, double* g_thres_w,
    const qr_int* ldg_thres_w, double* phi_l, double* g_phi_l, const qr_int* ldg_phi_l, double* phi_v,
    double* g_phi_v, const qr_int* ldg_phi_v, double* phi_w, double* g_phi_w, const qr_int* ldg_phi_w, double* kval,
    double* g_kval, const qr_int* ldg_kval, double* dxprop, double* chemwork, double* g_chemwork,
    const qr_int* ldg_chemwork, const void* mixing, const qr_int* msgunit, qr_int* ierr, qr_len model_len);
