// The property-set block's derivative twin: the residual rows on the forward-mode type, each
// value's derivatives chained from the library's partial derivatives and the seeds. Every term
// is added, so seeds on several variables of one row give the sum of their contributions.
#include "framework/twin.h"
#include "models/propset/propset_count.h"
#include "models/propset/propset_eval.h"
#include "qrorb/propset.h"

namespace qrorb::propset {
namespace {

struct Seeds {
  const double *xps, *t, *p, *z, *f;
  Int ld_xps, ld_z;
};

// The value v of an evaluation with its directional derivatives.
ad::Fwd value_of(const Evaluated& e, Int v, Int l, const Flags& dep, const Seeds& g, const double* z) {
  ad::Fwd val(e.vals[v], ad::Fwd::Unset{});
  const int w = ad::width();
  for (int k = 0; k < w; ++k) {
    double d = 0;
    if (dep.t && e.t_from_stream) d += e.dvdt[v] * g.t[k];
    if (dep.p && e.p_from_stream) d += e.dvdp[v] * g.p[k];
    if (dep.x)
      for (Int m = 0; m < e.ncp; ++m) {
        const Int j = e.pkpos[m];
        const double sign = z[j - 1] < 0 ? -1.0 : 1.0;
        d += e.inv_sum * e.dvdx[v + m * l] * g.z[k + (j - 1) * g.ld_z] * sign;
      }
    if (dep.f) d += e.dvdf[v] * g.f[k];
    val.d[k] = d;
  }
  return val;
}

}  // namespace
}  // namespace qrorb::propset

using qrorb::propset::Int;

extern "C" QRORB_API void G_KAV_PROPSETRES(
    const qr_int* g_p_, double* RESID, double* G_RESID, const qr_int* LDG_RESID, const qr_int* IROW,
    const double* XPS, const double* G_XPS, const qr_int* LDG_XPS, const double* TSTRM, const double* G_TSTRM,
    const qr_int* /*UNUSED11*/, const double* PSTRM, const double* G_PSTRM, const qr_int* /*UNUSED14*/,
    const qr_int* NC, const qr_int* IDS, const double* Z, const double* G_Z, const qr_int* LDG_Z, const char* PSNAME,
    const char* PRNAME, const char* BASIS, const double* TSET, const double* PSET, const qr_int* PHASE,
    const void* HOST26, const void* HOST27, const void* HOST28, const void* HOST29, const void* HOST30,
    const double* PTVAL, const double* FSTRM, const double* G_FSTRM, const qr_int* /*UNUSED34*/,
    const qr_int* THERMO_OPT, qr_int* NVAL, const void* /*UNUSED37*/, const void* /*UNUSED38*/, const void* HOST39,
    qr_int* PSERR) {
  namespace ps = qrorb::propset;
  qrorb::twin::run_guarded(*g_p_, qrorb::twin::check_directions_upper, [&] {
    const ps::BlockArgs a{TSTRM,  PSTRM, *NC,        IDS,    Z,     PSNAME,
                          PRNAME, BASIS, TSET,       PSET,   PHASE, {HOST26, HOST27, HOST28, HOST29, HOST30},
                          PTVAL,  FSTRM, THERMO_OPT, HOST39, PSERR};
    const ps::Seeds g{G_XPS, G_TSTRM, G_PSTRM, G_Z, G_FSTRM, *LDG_XPS, *LDG_Z};
    *NVAL = 0;
    ps::DerivativeRequest req;  // the property's flags, and WKS_PPRIV word 5 at 1e-6 for the library
    ps::evaluate(a, &req, [&](const ps::Evaluated& e) {
      const ps::Flags& dep = req.flags;
      // Composition derivatives of value v sit L values apart, one run per packed component.
      const Int l = e.nval != 0 ? e.nval : (e.npoint > e.found ? e.npoint : e.found);
      *NVAL = ps::for_each_row(e, IDS, *NC, [&](Int i, Int v) {
        const qrorb::ad::Fwd x = qrorb::twin::in(XPS, G_XPS, *LDG_XPS, i + 1);
        const qrorb::ad::Fwd r = ps::value_row(x, ps::value_of(e, v, l, dep, g, Z));
        qrorb::twin::out(r, RESID, G_RESID, *LDG_RESID, *IROW + i);
      });
    });
  });
}
