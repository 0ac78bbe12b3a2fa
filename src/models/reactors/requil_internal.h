// The chemical-equilibrium reactor's residual body: its passive arguments and its two runs.
#pragma once

#include "framework/io_policy.h"
#include "models/reactors/outlet_rows.h"
#include "qrorb/export.h"
#include "qrorb/requil.h"

namespace qrorb::reactors::requil {

struct Call : OutletCall {
  qr_int nrxn;
  const qr_int* rxflag;
  const double* nu;
};

void residuals(const io::Plain& io, const io::Work<io::Plain>& w, const Call& c);
void residuals(const io::Twin& io, const io::Work<io::Twin>& w, const Call& c);

// The first reaction (from 1) held at equilibrium where the outlet places no phase for its rows
// (no flash block and none of the reactor's own outlets: code -4), 0 where there is none. The
// equilibrium rows read compositions and fugacity coefficients at positions only those blocks
// place; the instance refuses such a configuration and the residual routine boxes it.
qr_int unplaced_equilibrium(qr_int phase, qr_int nfw, qr_int chem, qr_int nrxn, const qr_int* rxflag);

}  // namespace qrorb::reactors::requil

#define QRORB_REQUIL_CALL(model, model_len, msgunit, ierr)                                                           \
  ::qrorb::reactors::requil::Call {                                                                                  \
    ::qrorb::reactors::outlet_call(model, model_len, nss, ssrec, ncomp, cids, ncompi, cidsi, ldc, thermo_opt, phase, \
                                   nfw, chem, chemrec, flashflag1, flashflag2, gen_opt, volflow, fmass, fvol, fduty, \
                                   msgunit, ierr),                                                                   \
        *nrxn, rxflag, nu                                                                                            \
  }

// The derivative twin of KAV_REQUILRES (not exported, 60 arguments): g_p_, MODEL, X and F each
// with derivative array and leading dimension, arguments 4 to 26, the seven property arrays each
// with derivative array and leading dimension, DX, SCRATCH likewise, SPARE, MSGUNIT, IERR and the
// length of MODEL.
extern "C" void G_KAV_REQUILRES(const qr_int* g_p, const char* model, const double* x, const double* g_x,
                                const qr_int* ldg_x, double* f, double* g_f, const qr_int* ldg_f, QRORB_REQUIL_PARAMS,
                                double* res1, double* g_res1, const qr_int* ldg_res1, double* res2, double* g_res2,
                                const qr_int* ldg_res2, double* res3, double* g_res3, const qr_int* ldg_res3,
                                double* phi1, double* g_phi1, const qr_int* ldg_phi1, double* phi2, double* g_phi2,
                                const qr_int* ldg_phi2, double* phi3, double* g_phi3, const qr_int* ldg_phi3,
                                double* kvec, double* g_kvec, const qr_int* ldg_kvec, double* dx, double* scratch,
                                double* g_scratch, const qr_int* ldg_scratch, const qr_int* spare,
                                const qr_int* msgunit, qr_int* ierr, qr_len model_len);
