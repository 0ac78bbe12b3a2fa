// The pump's pieces shared between its entry points: the words of PUMP_IDX by name, the passive
// arguments of the residual body, the body's two runs and the derivative twins (not exported).
#pragma once

#include <cstdint>

#include "framework/io_policy.h"
#include "models/common/substreams.h"
#include "qrorb/export.h"
#include "qrorb/option_words.h"
#include "qrorb/pump.h"

namespace qrorb::drives::pump {

// Words of PUMP_IDX, counted from 1 (word k is PUMP_IDX[k - 1]).
enum Word : int {
  kInMole = 1,
  kInTemp,
  kInPres,
  kInEnth,
  kInMvol,
  kInComp,
  kCurInMole = 7,
  kCurInEnth = 10,
  kCurInComp = 12,
  kSolFrac = 13,
  kSolMole,
  kSolTemp,
  kSolPres,
  kSolEnth,
  kSolMvol,
  kSolComp,
  kSolSum,
  kTruInMole = 21,
  kTruInComp = 26,
  kInVolu = 27,
  kWorkIn,
  kWorkOut,
  kWorkTotal,
  kOutMass = 31,
  kOutVolu,
  kOutMole,
  kOutTemp,
  kOutPres,
  kOutEnth,
  kOutMvol,
  kOutComp,
  kCurOutMass = 39,
  kCurOutVolu,
  kCurOutMole,
  kCurOutTemp,
  kCurOutPres,
  kCurOutEnth,
  kCurOutMvol,
  kCurOutComp,
  kMw = 47,
  kTruOutMass = 48,
  kTruOutComp = 55,
  kDeltaT = 56,
  kDeltaP,
  kRatio,
  kSpeed,
  kRefSpeed,
  kScale,
  kEffC0 = 62,
  kEffExpo = 66,
  kEff,
  kEffOffset,
  kDriveEff,
  kHeadC0 = 70,
  kHeadExpo = 74,
  kHead,
  kHeadOffset,
  kNpshC0 = 77,
  kNpshReq = 81,
  kLineArea,
  kExtraHead,
  kSucPres,
  kSucEnth,
  kSucMvol,
  kSucVfracx,
  kSucTruMole = 88,
  kSucTruComp = 93,
  kNpshAvail = 94,
  kNpshMargin,
  kDrivePower = 96,
  kShaftPower,
  kHydPower,
  kOutVfracx,
  kOutLmole,
  kOutWmole
};
inline qr_int W(int k) { return PUMP_IDX[k - 1]; }

// The options the sizes, positions and residuals read alike, with what the pump takes from them:
// the curve forms act as 0 under the no-curve flag, the head exponent is placed whenever a
// speed-scaled curve reads it, and a line area or extra head is given when below the not-given
// marker.
struct Shape {
  bool full = false, s1 = false, nocurve = false, suction = false, area = false, extra = false;
  qr_int fe = 0, fh = 0, ft = 0;
  bool head_exponent() const { return s1 && (fh != 0 || ft != 0); }
};
Shape shape(const qr_int* gen_opt, qr_int nocurve, qr_int speedflag, qr_int fe, qr_int fh, qr_int ft, qr_int suction,
            double line_area, double extra_head);

// The work streams as every entry point reads them: GEN_OPT word 12 inlet work streams (none
// below 0) and word 13 an outlet work stream when above 0 (one at most).
struct WorkStreams {
  qr_int in = 0, out = 0;
};
WorkStreams work_streams(const qr_int* gen_opt);

// The property level (THERMO_OPT word 2) the suction flash is sized and run at, 4, put back on
// every path out.
class SuctionLevel {
 public:
  explicit SuctionLevel(qr_int* opt) : opt_(opt), saved_(opt[THERMO_OPT_LEVEL - 1]) {
    opt_[THERMO_OPT_LEVEL - 1] = 4;
  }
  ~SuctionLevel() { opt_[THERMO_OPT_LEVEL - 1] = saved_; }
  SuctionLevel(const SuctionLevel&) = delete;
  SuctionLevel& operator=(const SuctionLevel&) = delete;

 private:
  qr_int* opt_;
  qr_int saved_;
};

using models::mixed_substream;
using models::stream_length;

// The six entrainment modes of the outlet flash (GEN_OPT words 14, 15, 18, 16, 17, 19).
struct Modes {
  qr_int m[6];
};
Modes outlet_modes(const qr_int* gen_opt);

// The residual routine's passive arguments, gathered once from its C arguments 4 to 69
// (QRORB_PUMP_CALL_ARGS names them as the entry points do).
struct Call {
  const char* model;
  qr_len model_len;
  qr_int nss, ssrec, ld;
  const qr_int *ncomp, *ids, *inlet_counts, *inlet_ids;
  qr_int* thermo_opt;
  qr_int* phase;
  qr_int nfw, chem, chem_rec;
  qr_logical ff1, ff2;
  double massf, volf, pressf, headf, enthf;
  double eff_scale, head_flow_scale, head_scale, npsh_flow_scale, npsh_scale;
  double line_area, extra_head;
  qr_int speedflag, nocurve;
  qr_int eff_basis, eff_form, head_basis, head_form;
  qr_int suction, suction_phase, suction_nfw, npsh_basis, npsh_form;
  const double *eff_x, *head_x, *npsh_x;  // the spline knots: passive
  const qr_int* gen_opt;
  qr_int volflag, powerflag;
  qr_int lun1, lun2;
  qr_int* ierr;
};

// The active arrays of the curves by curve (efficiency, head, required suction head): the cubic
// coefficients the full form writes, the spline values and slopes.
template <class Io>
struct CurveWork {
  typename Io::Out coef[3]{}, vals[3]{}, slopes[3]{};
};

void residuals(const io::Plain& io, const io::Work<io::Plain>& w, const CurveWork<io::Plain>& cw, const Call& c);
void residuals(const io::Twin& io, const io::Work<io::Twin>& w, const CurveWork<io::Twin>& cw, const Call& c);

}  // namespace qrorb::drives::pump

// The call of the residual routine from the names of QRORB_PUMP_PARAMS and the message units.
#define QRORB_PUMP_CALL(model, model_len)                                                                         \
  ::qrorb::drives::pump::Call {                                                                                   \
    model, model_len, *nss, *ssrec, *ld, ncomp, ids, inlet_counts, inlet_ids, thermo_opt, phase, *nfw, *chem,     \
        *chem_rec, *ff1, *ff2, *massf, *volf, *pressf, *headf, *enthf, *eff_scale, *head_flow_scale, *head_scale, \
        *npsh_flow_scale, *npsh_scale, *line_area, *extra_head, *speedflag, *nocurve, *eff_basis, *eff_form,      \
        *head_basis, *head_form, *suction, *suction_phase, *suction_nfw, *npsh_basis, *npsh_form, eff_x, head_x,  \
        npsh_x, gen_opt, *volflag, *powerflag, *lun1, *lun2, ierr                                                 \
  }

// The derivative twin of KAV_PUMPRES (not exported): g_p_, MODEL, then the residual arguments,
// each active array (X, F, the three coefficient arrays, the spline values and slopes, the three
// property records, the three fugacity arrays, KVAL and CHEMWORK) followed by its derivative array
// and leading dimension (108 arguments and the length of MODEL).
#define QRORB_PUMP_TWIN_PARAMS                                                                                       \
  const qr_int *nss, const qr_int *ssrec, const qr_int *ncomp, const qr_int *ids, const qr_int *inlet_counts,        \
      const qr_int *inlet_ids, const qr_int *ld, qr_int *thermo_opt, qr_int *phase, const qr_int *nfw,               \
      const qr_int *chem, const qr_int *chem_rec, const qr_logical *ff1, const qr_logical *ff2, const double *massf, \
      const double *volf, const double *pressf, const double *headf, const double *enthf, const double *eff_scale,   \
      const double *head_flow_scale, const double *head_scale, const double *npsh_flow_scale,                        \
      const double *npsh_scale, const double *line_area, const double *extra_head, const void *unused30,             \
      const void *unused31, const qr_int *speedflag, const qr_int *nocurve, const qr_int *eff_basis,                 \
      const qr_int *eff_form, double *eff_c, double *g_eff_c, const qr_int *ldg_eff_c, const double *eff_f,          \
      double *g_eff_f, const qr_int *ldg_eff_f, const double *eff_x, const double *eff_d, double *g_eff_d,           \
      const qr_int *ldg_eff_d, const qr_int *head_basis, const qr_int *head_form, double *head_c, double *g_head_c,  \
      const qr_int *ldg_head_c, const double *head_f, double *g_head_f, const qr_int *ldg_head_f,                    \
      const double *head_x, const double *head_d, double *g_head_d, const qr_int *ldg_head_d, const qr_int *suction, \
      const qr_int *suction_phase, const qr_int *suction_nfw, const qr_int *npsh_basis, const qr_int *npsh_form,     \
      double *npsh_c, double *g_npsh_c, const qr_int *ldg_npsh_c, const double *npsh_f, double *g_npsh_f,            \
      const qr_int *ldg_npsh_f, const double *npsh_x, const double *npsh_d, double *g_npsh_d,                        \
      const qr_int *ldg_npsh_d, const qr_int *gen_opt, const qr_int *volflag, const qr_int *powerflag, double *rec1, \
      double *g_rec1, const qr_int *ldg_rec1, double *rec2, double *g_rec2, const qr_int *ldg_rec2, double *rec3,    \
      double *g_rec3, const qr_int *ldg_rec3, double *phi1, double *g_phi1, const qr_int *ldg_phi1, double *phi2,    \
      double *g_phi2, const qr_int *ldg_phi2, double *phi3, double *g_phi3, const qr_int *ldg_phi3, double *kval,    \
      double *g_kval, const qr_int *ldg_kval, double *dslot, double *chemwork, double *g_chemwork,                   \
      const qr_int *ldg_chemwork

extern "C" void G_KAV_PUMPRES(const qr_int* g_p, const char* model, const double* x, const double* g_x,
                              const qr_int* ldg_x, double* f, double* g_f, const qr_int* ldg_f,
                              QRORB_PUMP_TWIN_PARAMS, const qr_int* lun1, const qr_int* lun2, qr_int* ierr,
                              qr_len model_len);

// The curve twins (not exported): g_p_, FORM, the triples of C, F (values), the knots X, the triples
// of D (slopes), Q, N (and NREF, S, SREF, EXPO) and the result, NAME, LUN1, LUN2, IERR.
extern "C" {
void G_KAV_PUMPEFF(const qr_int* g_p, const qr_int* form, const double* c, const double* g_c, const qr_int* ldg_c,
                   const double* f, const double* g_f, const qr_int* ldg_f, const double* x, const double* d,
                   const double* g_d, const qr_int* ldg_d, const double* q, const double* g_q, const qr_int* ldg_q,
                   const double* n, const double* g_n, const qr_int* ldg_n, double* eff, double* g_eff,
                   const qr_int* ldg_eff, const char* name, const qr_int* lun1, const qr_int* lun2, qr_int* ierr,
                   qr_len name_len);
void G_KAV_PUMPHD(const qr_int* g_p, const qr_int* form, const double* c, const double* g_c, const qr_int* ldg_c,
                  const double* f, const double* g_f, const qr_int* ldg_f, const double* x, const double* d,
                  const double* g_d, const qr_int* ldg_d, const double* q, const double* g_q, const qr_int* ldg_q,
                  const double* n, const double* g_n, const qr_int* ldg_n, const double* s, const double* g_s,
                  const qr_int* ldg_s, double* hd, double* g_hd, const qr_int* ldg_hd, const char* name,
                  const qr_int* lun1, const qr_int* lun2, qr_int* ierr, qr_len name_len);
#define QRORB_PUMP_AFFINITY_TWIN_PARAMS                                                                            \
  const qr_int *g_p, const qr_int *form, const double *c, const double *g_c, const qr_int *ldg_c, const double *f, \
      const double *g_f, const qr_int *ldg_f, const double *x, const double *d, const double *g_d,                 \
      const qr_int *ldg_d, const double *q, const double *g_q, const qr_int *ldg_q, const double *n,               \
      const double *g_n, const qr_int *ldg_n, const double *nref, const double *g_nref, const qr_int *ldg_nref,    \
      const double *s, const double *g_s, const qr_int *ldg_s, const double *sref, const double *g_sref,           \
      const qr_int *ldg_sref, const double *expo, const double *g_expo, const qr_int *ldg_expo, double *y,         \
      double *g_y, const qr_int *ldg_y, const char *name, const qr_int *lun1, const qr_int *lun2, qr_int *ierr,    \
      qr_len name_len
void G_KAV_PUMPEFF2(QRORB_PUMP_AFFINITY_TWIN_PARAMS);
void G_KAV_PUMPHD2(QRORB_PUMP_AFFINITY_TWIN_PARAMS);
}
