/* Distillation column equations: the residual driver, the equilibrium and free-water draw trays,
   the property pass and the enthalpy offsets.

   Every argument by pointer; text lengths follow as hidden arguments. Record arguments are the
   column records of qrorb/column.h. Arrays named after a position in X (x_*) are addresses of
   that position: the routine reads the variable there and those after it. */
#ifndef QRORB_COLUMN_EQUATIONS_H
#define QRORB_COLUMN_EQUATIONS_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* Residual rows of one equilibrium tray, appended after *irow (left at the last row written).
   feed_rec, vdraw_rec, ldraw_rec: word 1 of the current record (feed_fc, feed_nv: feed words 3
   and 5). A list-A state of 2 is lowered to 1. */
QRORB_API void KAV_TRAY(double* f, qr_int* irow, const qr_int* ntray, const qr_int* tray, const qr_int* nc,
                        const qr_int* k1, const qr_int* k2, const qr_int* phase, qr_int* astate, const qr_int* estate,
                        const double* ptop, const double* dp, const qr_int* feed_tray, const qr_int* feed_fc,
                        const qr_int* feed_nv, const double* feed, const double* fvap, const double* fliq,
                        const qr_int* vdraw_tray, const double* vd, const qr_int* ldraw_tray, const double* ld,
                        const double* vin, const double* yin, const double* lin, const double* xin,
                        const double* reflux, const double* vapf, const double* veq, const double* hveq,
                        const double* ye, const double* v, const double* tv, const double* pv, const double* hv,
                        const double* y, const double* vsum, const double* vfugc, const double* leq,
                        const double* hleq, const double* xe, const double* l, const double* tl, const double* pl,
                        const double* hl, const double* x, const double* lsum, const double* lfugc,
                        const qr_int* cooler_tray, const double* qc, const qr_int* heater_tray, const double* qh,
                        const double* ea, const double* eb, const double* ec, const double* dtvl, const double* yr,
                        const double* hve, const double* hle, const double* hvo, const double* hlo,
                        const double* phiv, const double* phil, const double* s, const qr_logical* enth_ref,
                        const qr_logical* reflux_flag);

/* Residual rows of the free-water draw tray, appended after *irow (left at the flash block's last
   row): the mixing, pressure, energy and component rows of everything entering the tray, the two
   rows tying the flash products to the leaving streams, then the three-phase flash block, which
   also fills row *irow + 2 and may narrow k1 and k2. feed_tray, vdraw_tray, ldraw_tray: word 1 of
   the current record (feed_fc, feed_nv: feed words 3 and 5). reflux (argument 32) is not read;
   w1 .. w8 are the water block's eight words. Only the unit conversions and the flash block count
   errors. */
QRORB_API void KAV_WTRAY(
    double* f, qr_int* irow, const qr_int* ntray, const qr_int* tray, const qr_int* nc, qr_int* k1, qr_int* k2,
    const qr_int* phase, const qr_int* water_index, const qr_int* gen_opt, const double* ptop, const double* dp,
    const qr_int* feed_tray, const double* feed, const qr_int* feed_fc, const qr_int* feed_nv,
    const qr_int* vdraw_tray, const double* vd, const qr_int* ldraw_tray, const double* ld, const double* vin,
    const double* yin, const double* lin, const double* xin, const double* m, const double* t, const double* p,
    const double* h, const double* z, const double* vf, const double* lf, const double* reflux, const double* vapf,
    const double* v, const double* tv, const double* pv, const double* hv, const double* y, const double* vsum,
    const double* vfugc, const double* l, const double* tl, const double* pl, const double* hl, const double* x,
    const double* lsum, const double* lfugc, const double* w1, const double* w2, const double* w3, const double* w4,
    const double* w5, const double* w6, const double* w7, const double* w8, const qr_int* cooler_tray,
    const double* qc, const qr_int* heater_tray, const double* qh, const double* hve, const double* hle,
    const double* hwe, const double* phi2, const double* phi1, const double* kw, const qr_logical* fw_switch,
    const double* s, const qr_logical* enth_ref, const qr_logical* reflux_flag, const qr_int* unit, qr_int* ierr);

/* Residual rows of the whole column into f. Arguments 41 and 42 (vpos, lpos) receive per tray the
   positions of its vapour and liquid molar flows; fw_switch and THERMO_OPT word 27 are set per
   tray. A column the walk cannot evaluate is refused with one ERROR box on unit and one error. */
#define QRORB_COLRES_PARAMS                                                                                          \
  const char *model, const double *x, double *f, const qr_int *ntray, const qr_int *nc, const qr_int *ids,           \
      qr_int *thermo_opt, const qr_int *phase, const qr_int *unused9, qr_logical *fw_switch, const qr_int *word27,   \
      const qr_int *word27_water, const qr_int *feed_first, const qr_int *col_feed, const qr_int *nfeed,             \
      const qr_int *vheads, const qr_int *vdraw, const qr_int *nvdraw, const qr_int *lheads, const qr_int *ldraw,    \
      const qr_int *nldraw, const qr_int *wdraw_first, const qr_int *col_wdraw, const qr_int *nwdraw,                \
      const qr_int *pres_trays, const qr_int *npres, const qr_int *heater_trays, const qr_int *nheat,                \
      const qr_int *cooler_trays, const qr_int *ncool, const qr_int *unused31, const qr_int *col_pa,                 \
      const qr_int *npa, const qr_int *eff_a, const qr_int *neff_a, const qr_int *eff_b, const qr_int *neff_b,       \
      const qr_int *eff_c, const qr_int *neff_c, const qr_int *unused40, qr_int *vpos, qr_int *lpos,                 \
      const double *mass_factor, const double *enth_factor, const double *vvol_factor, const double *lvol_factor,    \
      const qr_int *vol_switch, double *res1, double *res2, double *phi1, double *phi2, double *kval, double *dslot, \
      const qr_int *feed_dp, const qr_int *gen_opt, const qr_logical *enth_ref, const qr_int *unused57,              \
      const qr_int *unit, qr_int *ierr, qr_len model_len
QRORB_API void KAV_COLRES(QRORB_COLRES_PARAMS);

/* Base enthalpies: hb(i) is the molar enthalpy of pure component i at t, p (one property call per
   component with the phase code given; the record that code fills is read: the second for 1, the
   first otherwise). */
QRORB_API void KAV_COLBENTH(double* hb, const double* t, const double* p, qr_int* thermo_opt, const qr_int* phase,
                            const qr_int* n, const qr_int* ids, double* res1, double* res2, double* phi1,
                            double* phi2, double* kval, double* dslot, qr_int* ierr);
/* A feed's enthalpy h lowered by the base of its composition z (normalised by its sum); left as it
   is when n is 0 or less or z sums to 0. */
QRORB_API void KAV_COLFENTH(const double* hb, const qr_int* n, const double* z, double* h);
/* The property call, then words 3 and 4 of each record lowered by the base of that record's
   composition (none for a composition summing to 0). */
QRORB_API void KAV_COLTHERM(qr_int* thermo_opt, const qr_int* phase, const qr_int* nc, const qr_int* ids,
                            const double* x, const double* y, const double* t, const double* p, double* res1,
                            double* res2, double* phi1, double* phi2, double* kval, double* dslot, const double* hb,
                            qr_int* ierr);

/* The column's property pass: the property calls of KAV_COLRES at x, stored into x's enthalpy
   variables (enth_switch) and fugacity-coefficient variables (fug_switch). Arguments 1 to 56 as
   for KAV_COLRES (f, the pressure-point list, the heater list and the pumparound records are not
   read); ierr is argument 61. */
QRORB_API void KAV_COLFUG(
    const char* model, double* x, const double* f, const qr_int* ntray, const qr_int* nc, const qr_int* ids,
    qr_int* thermo_opt, const qr_int* phase, const qr_int* unused9, qr_logical* fw_switch, const qr_int* word27,
    const qr_int* word27_water, const qr_int* feed_first, const qr_int* col_feed, const qr_int* nfeed,
    const qr_int* vheads, const qr_int* vdraw, const qr_int* nvdraw, const qr_int* lheads, const qr_int* ldraw,
    const qr_int* nldraw, const qr_int* wdraw_first, const qr_int* col_wdraw, const qr_int* nwdraw,
    const qr_int* pres_trays, const qr_int* npres, const qr_int* heater_trays, const qr_int* nheat,
    const qr_int* cooler_trays, const qr_int* ncool, const qr_int* unused31, const qr_int* col_pa, const qr_int* npa,
    const qr_int* eff_a, const qr_int* neff_a, const qr_int* eff_b, const qr_int* neff_b, const qr_int* eff_c,
    const qr_int* neff_c, const qr_int* unused40, qr_int* vpos, qr_int* lpos, const double* mass_factor,
    const double* enth_factor, const double* vvol_factor, const double* lvol_factor, const qr_int* vol_switch,
    double* res1, double* res2, double* phi1, double* phi2, double* kval, double* dslot, const qr_int* feed_dp,
    const qr_int* gen_opt, const qr_logical* enth_ref, const qr_logical* fug_switch, const qr_logical* enth_switch,
    const qr_int* unused59, const qr_int* unit, qr_int* ierr, qr_len model_len);

QRORB_END_DECLS

#endif
