// Entry points of the block that only the library's own models call: the residual driver, the
// solid-substream rows and the inlet-mixing rows, each as a C++ routine on a residual body's I/O
// policy and as a thin adapter of the routine's arguments (with its derivative twin).
#pragma once

#include <cstdint>

#include "flashent/block_args.h"
#include "framework/io_policy.h"
#include "qrorb/export.h"
#include "qrorb/kavlink.h"

namespace qrorb::flashent {

// Positions routines report nothing. One that takes the block's counts from its sizes routine
// holds a Quiet scope for it: inside, the block's sizes write no box (they are boxed where the
// host sizes the model, and counted where the rows are written).
inline int& quiet_depth() {
  static int depth = 0;
  return depth;
}
struct Quiet {
  Quiet() { ++quiet_depth(); }
  ~Quiet() { --quiet_depth(); }
  Quiet(const Quiet&) = delete;
  Quiet& operator=(const Quiet&) = delete;
};

// The message unit of the block's boxes; -1 (none) inside a Quiet scope.
inline qr_int message_unit() { return quiet_depth() > 0 ? -1 : KAV_INT("ERR", 3); }

// Whether the block lays out phase slots for a stream of these words: a formulation with a case
// for the phase code and, with chemistry, a chemistry record it takes. Without them the block
// adds nothing, so no row of its host may read its slots. No box: the block writes its own.
bool lays_out_slots(qr_int nss, const qr_int* ncomp, qr_int phase, qr_int nfw, qr_int chem, const qr_int* gen_opt,
                    qr_int chem_rec);

// The residual driver: 59 arguments. Rows from the counter (argument 2) on; see driver.cpp.
#define QRORB_FLASHENT_RES_PARAMS                                                                                   \
  qr_int *pos, qr_int *row, const qr_int *h_row, const qr_int *v_row, const qr_int *nss, const qr_int *unused6,     \
      const qr_int *ncomp, const qr_int *ids, const qr_int *ld, const qr_int *nsol, qr_int *thermo_opt,             \
      const qr_int *gen_opt, const qr_int *phase, const qr_int *nfw, const qr_int *chem, const qr_int *chem_rec,    \
      const qr_logical *ff1, const qr_logical *ff2, const qr_int *water_flag, const qr_int *mass,                   \
      const qr_int *volume, const double *fm, const double *fv, const qr_int *ent_l_in_v, const qr_int *ent_w_in_v, \
      const qr_int *ent_s_in_v, const qr_int *ent_v_in_l, const qr_int *ent_w_in_l, const qr_int *salt_dest

#define QRORB_FLASHENT_POSITIONS                                                                        \
  const qr_int *feed_mole, const qr_int *feed_temp, const qr_int *feed_pres, const qr_int *feed_enth,   \
      const qr_int *feed_mvol, const qr_int *feed_comp, const qr_int *sol_frac, const qr_int *sol_mole, \
      const qr_int *sol_enth, const qr_int *sol_mvol, const qr_int *sol_comp, const qr_int *tru_mass,   \
      const qr_int *tru_volu, const qr_int *tru_mole, const qr_int *tru_temp, const qr_int *tru_pres,   \
      const qr_int *tru_enth, const qr_int *tru_mvol, const qr_int *tru_comp

#define QRORB_FLASHENT_RES_ARGS                                                                                     \
  pos, row, h_row, v_row, nss, unused6, ncomp, ids, ld, nsol, thermo_opt, gen_opt, phase, nfw, chem, chem_rec, ff1, \
      ff2, water_flag, mass, volume, fm, fv, ent_l_in_v, ent_w_in_v, ent_s_in_v, ent_v_in_l, ent_w_in_l, salt_dest

#define QRORB_FLASHENT_POSITION_ARGS                                                                        \
  feed_mole, feed_temp, feed_pres, feed_enth, feed_mvol, feed_comp, sol_frac, sol_mole, sol_enth, sol_mvol, \
      sol_comp, tru_mass, tru_volu, tru_mole, tru_temp, tru_pres, tru_enth, tru_mvol, tru_comp

// The sub-blocks on a residual body's policy. Each writes its rows into the body's F (the twin
// with their derivatives) and its property results into the body's work arrays, by slot: liquid,
// vapour, water.
void entrain(const io::Plain& io, const EntrainArgs& a, const io::Work<io::Plain>& w);
void entrain(const io::Twin& io, const EntrainArgs& a, const io::Work<io::Twin>& w);
void mix(const io::Plain& io, const MixArgs& m, const io::Work<io::Plain>& w);
void mix(const io::Twin& io, const MixArgs& m, const io::Work<io::Twin>& w);
// h_fluid and v_fluid, the fluid's enthalpy and molar volume, enter the host rows the solid is
// blended into; rec receives the solid's property call.
void solid(const io::Plain& io, const SolidArgs& s, double h_fluid, double v_fluid, double* rec);
void solid(const io::Twin& io, const SolidArgs& s, const ad::Fwd& h_fluid, const ad::Fwd& v_fluid,
           const io::ActiveOut& rec);
void adjust(const io::Plain& io, const AdjustArgs& a);
void adjust(const io::Twin& io, const AdjustArgs& a);

void KAV_FLASHENT_RES(QRORB_FLASHENT_RES_PARAMS, const double* x, double* f, QRORB_FLASHENT_POSITIONS, double* rec_v,
                      double* rec_l, double* rec_w, double* phi_v, double* phi_l, double* phi_w, double* kval,
                      double* dslot, double* chemwork);

// Its twin: 80 arguments; x, f, the records, fugacity vectors, K-values and the chemistry work
// vector as (value, derivative array, leading dimension).
void G_KAV_FLASHENT_RES(const qr_int* g_p, QRORB_FLASHENT_RES_PARAMS, const double* x, const double* g_x,
                        const qr_int* ldg_x, double* f, double* g_f, const qr_int* ldg_f, QRORB_FLASHENT_POSITIONS,
                        double* rec_v, double* g_rec_v, const qr_int* ldg_rec_v, double* rec_l, double* g_rec_l,
                        const qr_int* ldg_rec_l, double* rec_w, double* g_rec_w, const qr_int* ldg_rec_w,
                        double* phi_v, double* g_phi_v, const qr_int* ldg_phi_v, double* phi_l, double* g_phi_l,
                        const qr_int* ldg_phi_l, double* phi_w, double* g_phi_w, const qr_int* ldg_phi_w,
                        double* kval, double* g_kval, const qr_int* ldg_kval, double* dslot, double* chemwork,
                        double* g_chemwork, const qr_int* ldg_chemwork);

}  // namespace qrorb::flashent

namespace qrorb::flashent {

// The solid substream's rows (28 arguments); host rows are written only when their number is
// above 0. Positions: mixed stream (molar flow ... first mole fraction), then the solid (molar
// flow, temperature, pressure, enthalpy, molar volume, first mole fraction, sum), then its
// fraction of the stream.
void KAV_MXSOLRES(qr_int* row, const qr_int* h_row, const qr_int* v_row, const double* h_fluid, const double* v_fluid,
                  const qr_int* nss, const qr_int* unused7, const qr_int* ncomp, const qr_int* ids, const qr_int* ld,
                  const qr_int* thermo_opt, const double* x, double* f, const qr_int* mix_mole,
                  const qr_int* mix_temp, const qr_int* mix_pres, const qr_int* mix_enth, const qr_int* mix_mvol,
                  const qr_int* mix_comp, const qr_int* sol_mole, const qr_int* sol_temp, const qr_int* sol_pres,
                  const qr_int* sol_enth, const qr_int* sol_mvol, const qr_int* sol_comp, const qr_int* sol_sum,
                  const qr_int* sol_frac, double* rec);
void G_KAV_MXSOLRES(const qr_int* g_p, qr_int* row, const qr_int* h_row, const qr_int* v_row, const double* h_fluid,
                    const double* g_h_fluid, const qr_int* ldg_h_fluid, const double* v_fluid,
                    const double* g_v_fluid, const qr_int* ldg_v_fluid, const qr_int* nss, const qr_int* unused7,
                    const qr_int* ncomp, const qr_int* ids, const qr_int* ld, const qr_int* thermo_opt,
                    const double* x, const double* g_x, const qr_int* ldg_x, double* f, double* g_f,
                    const qr_int* ldg_f, const qr_int* mix_mole, const qr_int* mix_temp, const qr_int* mix_pres,
                    const qr_int* mix_enth, const qr_int* mix_mvol, const qr_int* mix_comp, const qr_int* sol_mole,
                    const qr_int* sol_temp, const qr_int* sol_pres, const qr_int* sol_enth, const qr_int* sol_mvol,
                    const qr_int* sol_comp, const qr_int* sol_sum, const qr_int* sol_frac, double* rec, double* g_rec,
                    const qr_int* ldg_rec);

// Nonzeros a host adds to KAV_MXSOLNMZ's count when it hands KAV_MXSOLRES the numbers of its
// mixture enthalpy and molar-volume rows (an unflashed stream). KAV_MXSOLNMZ allows for two
// entries in each of those rows, the solid fraction and one solid property, as KAV_MXSOLADJ
// writes them; KAV_MXSOLRES blends in the property result at the solid's own state instead,
// which depends on its temperature, pressure and ns mole fractions: ns + 1 more in each row.
qr_int solid_blend_nonzeros(qr_int ns);

// Corrects the host's mixture enthalpy and molar-volume rows for the solid (11 arguments).
void KAV_MXSOLADJ(const qr_int* h_row, const qr_int* v_row, const qr_int* form, const double* x, double* f,
                  const qr_int* mix_enth, const qr_int* mix_mvol, const qr_int* sol_frac, const qr_int* sol_mole,
                  const qr_int* sol_enth, const qr_int* sol_mvol);
void G_KAV_MXSOLADJ(const qr_int* g_p, const qr_int* h_row, const qr_int* v_row, const qr_int* form, const double* x,
                    const double* g_x, const qr_int* ldg_x, double* f, double* g_f, const qr_int* ldg_f,
                    const qr_int* mix_enth, const qr_int* mix_mvol, const qr_int* sol_frac, const qr_int* sol_mole,
                    const qr_int* sol_enth, const qr_int* sol_mvol);

}  // namespace qrorb::flashent

namespace qrorb::flashent {

// Inlet mixing rows (26 arguments, the first a text whose length comes last).
void KAV_IMIX1RES(const char* model, const double* x, double* f, const qr_int* nss, const qr_int* class_rec,
                  const qr_int* solid_flag, const qr_int* counts, const qr_int* ids, const qr_int* ld,
                  qr_int* thermo_opt, const qr_int* gen_opt, qr_int* pos, const qr_int* mixpos, qr_int* row,
                  double* rec_l, double* rec_v, double* rec_w, double* phi_l, double* phi_v, double* phi_w,
                  double* kval, double* dslot, double* chemwork, const void* unused24, const void* unused25,
                  qr_int* ierr, qr_len model_len);
// Its twin (47 arguments and the text length).
void G_KAV_IMIX1RES(const qr_int* g_p, const char* model, const double* x, const double* g_x, const qr_int* ldg_x,
                    double* f, double* g_f, const qr_int* ldg_f, const qr_int* nss, const qr_int* class_rec,
                    const qr_int* solid_flag, const qr_int* counts, const qr_int* ids, const qr_int* ld,
                    qr_int* thermo_opt, const qr_int* gen_opt, qr_int* pos, const qr_int* mixpos, qr_int* row,
                    double* rec_l, double* g_rec_l, const qr_int* ldg_rec_l, double* rec_v, double* g_rec_v,
                    const qr_int* ldg_rec_v, double* rec_w, double* g_rec_w, const qr_int* ldg_rec_w, double* phi_l,
                    double* g_phi_l, const qr_int* ldg_phi_l, double* phi_v, double* g_phi_v, const qr_int* ldg_phi_v,
                    double* phi_w, double* g_phi_w, const qr_int* ldg_phi_w, double* kval, double* g_kval,
                    const qr_int* ldg_kval, double* dslot, double* chemwork, double* g_chemwork,
                    const qr_int* ldg_chemwork, const void* unused45, const void* unused46, qr_int* ierr,
                    qr_len model_len);

}  // namespace qrorb::flashent
