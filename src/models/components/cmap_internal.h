// The component mapper's residual body and what its entry points share: the passive arguments
// gathered once, the by-outlet table of the first substream, and the twin's declaration.
#pragma once

#include <functional>
#include <string_view>

#include "models/common/model_io.h"
#include "qrorb/cmap.h"
#include "qrorb/export.h"

namespace qrorb::components::cmap {

// CMAP_OPT words by meaning.
enum OptWord : int { kMode, kRelW, kRelM, kRelV, kSG, kMW, kAtom, kVABP, kMABP, kDiff, kNSplit, kNSplitIn };
constexpr qr_int kReorder = 1;

// The residual body's passive arguments (KAV_CMAPRES arguments 4 to 45 and the message unit).
struct Call {
  std::string_view model;
  qr_int* thermo_opt = nullptr;  // outlet record, then the mixed inlet's
  qr_int phase = 0, nfw = 0, chem = 0, chemrec = 0;
  qr_logical ff1 = 0, ff2 = 0;
  qr_int nss = 0, ssrec = 0, ld = 0, max_slot = 0;
  const qr_int *nin = nullptr, *nout = nullptr, *in_ids = nullptr, *out_ids = nullptr;
  const qr_int *mix_counts = nullptr, *mix_ids = nullptr;
  const double *mwi = nullptr, *mwo = nullptr, *sgi = nullptr, *sgo = nullptr, *tbi = nullptr, *tbo = nullptr;
  const double *ai = nullptr, *ao = nullptr, *aw = nullptr;
  const qr_int *opt = nullptr, *gen_opt = nullptr;
  const qr_int *in_rows = nullptr, *targets = nullptr, *split_start = nullptr;
  const qr_int *out_rows = nullptr, *sources = nullptr, *split_var = nullptr;
  const qr_int* relfac = nullptr;
  const char* atoms = nullptr;
  qr_len atoms_len = 0;
  const char* atoms_all = nullptr;
  qr_len atoms_all_len = 0;
  double fm = 1.0, fe = 1.0;
  qr_int ndist = 0, nknot = 0;
  const qr_int* dist = nullptr;
  qr_int msgunit = 0;
  qr_int* ierr = nullptr;

  qr_int n(qr_int b) const { return nin[b - 1]; }
  qr_int m(qr_int b) const { return nout[b - 1]; }
  qr_int* topt_mix() const { return thermo_opt + CMAP_TOPT_STRIDE; }
  // Entries of outlet k (substream b) in the by-outlet table: [first, end).
  qr_int first(qr_int b, qr_int k) const { return out_rows[(b - 1) * (ld + 1) + k - 1]; }
  qr_int end(qr_int b, qr_int k) const { return out_rows[(b - 1) * (ld + 1) + k]; }
  qr_int source(qr_int b, qr_int j) const { return sources[(b - 1) * max_slot + j - 1]; }
  qr_int split(qr_int b, qr_int j) const { return split_var[(b - 1) * max_slot + j - 1]; }
  // Targets of inlet i (substream b) in the by-inlet table: [tfirst, tend).
  qr_int tfirst(qr_int b, qr_int i) const { return in_rows[(b - 1) * (ld + 1) + i - 1]; }
  qr_int tend(qr_int b, qr_int i) const { return in_rows[(b - 1) * (ld + 1) + i]; }
  qr_int target(qr_int b, qr_int t) const { return targets[(b - 1) * max_slot + t - 1]; }
  qr_int split_start_of(qr_int b, qr_int i) const { return split_start[(b - 1) * ld + i - 1]; }
  // Component data of column b (1-based component k).
  double data(const double* a, qr_int b, qr_int k) const { return a[(b - 1) * ld + k - 1]; }
  double atom(const double* a, qr_int k, int atom) const { return a[(k - 1) * 5 + atom]; }
  bool flagged(qr_int k, int atom) const {
    return atoms_len > atom && atoms[(k - 1) * atoms_len + atom] == '*';
  }
};

#define QRORB_CMAP_PARAMS                                                                                            \
  qr_int *thermo_opt, const qr_int *phase, const qr_int *nfw, const qr_int *chem, const qr_int *chemrec,            \
      const qr_logical *flash1, const qr_logical *flash2, const qr_int *nss, const qr_int *ssrec, const qr_int *nin, \
      const qr_int *nout, const qr_int *in_ids, const qr_int *out_ids, const qr_int *mix_counts,                     \
      const qr_int *mix_ids, const qr_int *ld, const double *mw_in, const double *mw_out, const double *sg_in,       \
      const double *sg_out, const double *tb_in, const double *tb_out, const double *atoms_in,                       \
      const double *atoms_out, const double *atomic_weights, const qr_int *cmap_opt, const qr_int *gen_opt,          \
      const qr_int *in_rows, const qr_int *targets, const qr_int *split_start, const qr_int *out_rows,               \
      const qr_int *sources, const qr_int *split_var, const qr_int *max_mapslot, const qr_int *relfac,               \
      const char *atoms, const char *atoms_all, const double *massfac, const double *hflowfac, const qr_int *ndist,  \
      const qr_int *dist_codes, const qr_int *nknot

#define QRORB_CMAP_ARGS                                                                                               \
  thermo_opt, phase, nfw, chem, chemrec, flash1, flash2, nss, ssrec, nin, nout, in_ids, out_ids, mix_counts, mix_ids, \
      ld, mw_in, mw_out, sg_in, sg_out, tb_in, tb_out, atoms_in, atoms_out, atomic_weights, cmap_opt, gen_opt,        \
      in_rows, targets, split_start, out_rows, sources, split_var, max_mapslot, relfac, atoms, atoms_all, massfac,    \
      hflowfac, ndist, dist_codes, nknot

Call call_of(const char* model, qr_len model_len, QRORB_CMAP_PARAMS, qr_len atoms_len, qr_len atoms_all_len,
             const qr_int* msgunit, qr_int* ierr);

// The last position before the flash block of the instance placed last (0 when unflashed).
extern qr_int flash_base;

// Places the instance from position 1 on (CMAP_IDX current afterwards).
void place(const Call& c);

// Whether the case the host's counts select (distribution, knots or split fractions) can be
// evaluated; otherwise writes a counted box. `knot_t(j)` gives knot j's temperature (1-based).
bool case_is_valid(const Call& c, const std::function<double(qr_int)>& knot_t);
// The same for what the counts and codes fix, before any state: a host checks it when it
// configures the instance.
bool counts_are_valid(const Call& c);

void residuals(const io::Plain& io, const io::Work<io::Plain>& w, const Call& c);
void residuals(const io::Twin& io, const io::Work<io::Twin>& w, const Call& c);

}  // namespace qrorb::components::cmap

// The derivative twin of KAV_CMAPRES (internal: the library does not export it): X, F, the
// property records, fugacity coefficients, K-values and WORK1 active, each followed by its
// derivatives and their leading dimension.
extern "C" void G_KAV_CMAPRES(const qr_int* g_p, const char* model, const double* x, const double* g_x,
                              const qr_int* ldg_x, double* f, double* g_f, const qr_int* ldg_f, QRORB_CMAP_PARAMS,
                              double* thres_l, double* g_thres_l, const qr_int* ldg_thres_l, double* thres_v,
                              double* g_thres_v, const qr_int* ldg_thres_v, double* thres_w, double* g_thres_w,
                              const qr_int* ldg_thres_w, double* phi_l, double* g_phi_l, const qr_int* ldg_phi_l,
                              double* phi_v, double* g_phi_v, const qr_int* ldg_phi_v, double* phi_w,
                              double* g_phi_w, const qr_int* ldg_phi_w, double* kval, double* g_kval,
                              const qr_int* ldg_kval, double* dxprop, double* chemwork, double* g_chemwork,
                              const qr_int* ldg_chemwork, const qr_int* outunit, const qr_int* msgunit, qr_int* ierr,
                              qr_len model_len, qr_len atoms_len, qr_len atoms_all_len);
