/* Starting values of an embedded flash block: the stand-alone initialisation flash (isothermal,
   bubble and dew points, a temperature or pressure adjusted to meet a specification) and the
   phase initialisation that writes the block's slots; the K-value output file of model reports.

   THERMO_OPT is the model's option record (75 words, see thermo.h); temperatures and pressures
   are in the units of its words 3 and 4. Compositions are NC mole fractions in list order.
   Arguments marked "unused" are not read. Boxes go to MSG_UNIT; IERR is a counter that these
   routines raise and never reset. */
#ifndef QRORB_FLASH_INIT_H
#define QRORB_FLASH_INIT_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* Isothermal flash at T and P with stage efficiency EFF (0 or below: 1). VFRAC is extended on
   return: above MVAPF for a superheated feed, below 0 for a subcooled one. WFRAC is the
   free-water fraction of the feed (negative when the vapour holds less water than saturation).
   FROM_GUESS true starts from the given X, Y and VFRAC. LRES and VRES are THERMO_RES records
   (20 reals). The caller's THERMO_OPT is never changed. */
QRORB_API void KAV_IFLASH(const qr_int* thermo_opt, const qr_int* phase_code, const qr_int* water_index,
                          const qr_int* fw_vle, const qr_int* nc, const qr_int* comp_list, const double* z, double* x,
                          double* y, const double* t, const double* p, const double* eff, double* vfrac,
                          double* wfrac, double* mvapf, double* kval, double* lphi, double* vphi, double* lres,
                          double* vres, const qr_logical* from_guess, const void* unused, const qr_int* msg_unit,
                          qr_int* ierr);

/* Bubble-point (vapour composition Y formed) and dew-point (liquid composition X formed)
   temperature at P, starting from T; T holds the result. Not converged: the incipient phase is
   zeroed. */
QRORB_API void KAV_BUBPT(const qr_int* thermo_opt, const double* z, double* y, double* t, const double* p,
                         double* kval, double* lphi, double* vphi, const qr_int* nc, const qr_int* comp_list,
                         const void* unused, const qr_int* msg_unit, qr_int* ierr);
QRORB_API void KAV_DEWPT(const qr_int* thermo_opt, const double* z, double* x, double* t, const double* p,
                         double* kval, double* lphi, double* vphi, const qr_int* nc, const qr_int* comp_list,
                         const void* unused, const qr_int* msg_unit, qr_int* ierr);

/* The flash driver. SPEC_TYPE -1 isothermal, -2 bubble point, -3 dew point; otherwise Newton
   steps on T (SPEC_FREE 1) or P until the specified quantity (0 vapour fraction, 2 molar volume,
   3 molar enthalpy, 5 molar entropy) equals SPEC_VALUE. TRACE_LEVEL above 5 writes the trace. */
QRORB_API void KAV_XFLASH(const qr_int* thermo_opt, const qr_int* phase_code, const qr_int* water_index,
                          const qr_int* fw_vle, const qr_int* nc, const qr_int* comp_list, const double* z, double* x,
                          double* y, double* t, double* p, const double* eff, double* vfrac, double* wfrac,
                          double* mvapf, double* kval, double* lphi, double* vphi, const double* spec_value,
                          const qr_int* spec_type, const qr_int* spec_free, const qr_int* trace_level,
                          const void* unused, const qr_int* msg_unit, qr_int* ierr);

/* One Newton evaluation: FVAL = specification at (T, P) minus SPEC_VALUE and its forward
   difference FPRIME along T (T_ADJUSTED true) or P. THERMO_OPT is the driver's private copy:
   words 2 and 29 are set in it. ITER numbers the trace. */
QRORB_API void KAV_XFLSTEP(qr_int* thermo_opt, const qr_int* phase_code, const qr_int* water_index,
                           const qr_int* fw_vle, const qr_int* nc, const qr_int* comp_list, const double* z,
                           double* x, double* y, const double* t, const double* p, const double* eff, double* vfrac,
                           double* wfrac, double* mvapf, double* kval, double* lphi, double* vphi, double* fval,
                           double* fprime, const qr_int* spec_type, const double* spec_value,
                           const qr_logical* t_adjusted, const qr_int* trace_level, const qr_int* iter,
                           const void* unused, const qr_int* msg_unit, qr_int* ierr);

/* Starting values of every slot of one flash block from a stand-alone flash of its feed.
   THERMO_OPT words 31 and 56 to 58 are zero during the call and restored on return. The
   free-water slots (WMOLE to MVAPF) are written only when WATER_INDEX > 0; FEFF only when
   MURPHREE is 1. LRES, VRES (20 reals), LPHI, VPHI, KVAL (NC) and DERIV are work space. */
QRORB_API void KAV_FLASHINI(qr_int* thermo_opt, const qr_int* phase_code, const qr_int* nc, const qr_int* comp_list,
                            const qr_int* water_index, const qr_int* murphree, const qr_int* fw_vle,
                            const qr_int* spec_type, const qr_int* spec_free, const double* spec_value,
                            const double* feed_mole, double* feed_temp, double* feed_pres, double* feed_enth,
                            double* feed_mvol, const double* feed_comp, double* vfrac, double* feff, double* vmole,
                            double* vtemp, double* vpres, double* venth, double* vmvol, double* vcomp, double* vsum,
                            double* vfugc, double* lmole, double* ltemp, double* lpres, double* lenth, double* lmvol,
                            double* lcomp, double* lsum, double* lfugc, double* wmole, double* wtemp, double* wpres,
                            double* wenth, double* wmvol, double* wcomp, double* wfrac, double* wvp, double* mvapf,
                            double* lres, double* vres, double* lphi, double* vphi, double* kval, double* deriv,
                            const qr_int* trace_level, const void* unused, const qr_int* msg_unit, qr_int* ierr);

/* The slots from a flash already run: arguments 1 to 43 as for KAV_FLASHINI, then the flash's
   hydrocarbon vapour fraction, its free-water fraction (clipped to [0, 1] in place when
   WATER_INDEX > 0) and the value FEFF receives, then KAV_FLASHINI's arguments 44 to 53. */
QRORB_API void KAV_PHASEINI(const qr_int* thermo_opt, const qr_int* phase_code, const qr_int* nc,
                            const qr_int* comp_list, const qr_int* water_index, const qr_int* murphree,
                            const qr_int* fw_vle, const qr_int* spec_type, const qr_int* spec_free,
                            const double* spec_value, const double* feed_mole, double* feed_temp, double* feed_pres,
                            double* feed_enth, double* feed_mvol, const double* feed_comp, double* vfrac,
                            double* feff, double* vmole, double* vtemp, double* vpres, double* venth, double* vmvol,
                            double* vcomp, double* vsum, double* vfugc, double* lmole, double* ltemp, double* lpres,
                            double* lenth, double* lmvol, double* lcomp, double* lsum, double* lfugc, double* wmole,
                            double* wtemp, double* wpres, double* wenth, double* wmvol, double* wcomp, double* wfrac,
                            double* wvp, double* mvapf, const double* hc_vapour_fraction, double* water_fraction,
                            const double* feff_value, double* lres, double* vres, double* lphi, double* vphi,
                            double* kval, double* deriv, const qr_int* trace_level, const void* unused,
                            const qr_int* msg_unit, qr_int* ierr);

/* Appends a block of K-values (temperature line, pressure line, one line per component with its
   K-value, liquid and vapour mole fractions) to the K-value file FILE_NAME (default extension
   "KVL"), after checking the first block of an existing file against the model. Writes nothing
   unless the setting "STAT" is 1. NAMES is an array of NC fields of names_len characters. */
QRORB_API void KAV_KVLWRITE(const char* model, const char* directory, const char* file_name, const qr_int* nc,
                            const double* t, const double* p, const double* k, const double* x, const double* y,
                            const char* names, const char* temp_unit, const char* pres_unit, const qr_int* file_unit,
                            const void* unused, const qr_int* msg_unit, qr_int* ierr, qr_len model_len,
                            qr_len directory_len, qr_len file_name_len, qr_len names_len, qr_len temp_unit_len,
                            qr_len pres_unit_len);

QRORB_END_DECLS

#endif
