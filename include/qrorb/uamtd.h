/* UA exchanger (UAMTD): a heat exchanger rated on temperatures alone. In the mean-temperature-
   difference methods (-1 the cube-root mean, 1 the log mean) Q = U A MTD d, countercurrent
   (flow 1) or cocurrent (flow 2), with FT on U when GEN_OPT word 29 is 1, and optionally the
   kettle-bundle block (qrorb/amax.h) after the duty; the radiant method (2) is a fired-heater
   radiant section. Variables sit at fixed positions from 1; rows are written from 1.

   Mean-temperature-difference positions (k = 1 with word 29, else 0): 1-4 hot in, hot out,
   cold in, cold out; 5, 6 the approaches; 7 MTD; 8 U; 9, 10 FT and FT U (word 29 only);
   9+2k area; 10+2k duty; 11+2k on the kettle-bundle block. Radiant positions: 1 bridgewall
   temperature, 2 its offset, 3 effective flue-gas temperature Tg, 4, 5 (Tg/100 K)^2 and ^4,
   6, 7 process inlet and outlet, 8, 9 their weights, 10 average, 11 weighted average, 12 tube
   surface, 13 tube front face Tf, 14, 15 (Tf/100 K)^2 and ^4, 16 tube-wall factor, 17 its
   offset (word 29 only), 17+k peripheral maldistribution, 18+k radiant exchange factor,
   19+k cold-plane effectiveness, 20+k cold-plane area, 21+k convective U, 22+k tube surface
   area, 23+k radiant duty, 24+k convective duty, 25+k total duty. */
#ifndef QRORB_UAMTD_H
#define QRORB_UAMTD_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

/* Reads MODEL.CFG in dir and returns the options, unit factors and sizes (with GEN_OPT word 29
   as the reader leaves it, 0: a host that sets it to 1 adds 2 variables, 1 equation and 3
   nonzeros in the mean-temperature-difference methods and 1 variable and 1 nonzero in the
   radiant one). */
QRORB_API void KAV_UAMTDCFG(const char* dir, const char* model, char* descr, qr_int* flow, qr_int* method,
                            char* rptfmt, double* dfac, double* efac, qr_int* gen_opt, const qr_int* nopt,
                            qr_int* max_area, qr_int* source, qr_int* area_method, qr_int* orientation,
                            qr_int* nbundles, qr_int* nvar, qr_int* neq, qr_int* nnz, const qr_int* unused,
                            const qr_int* msg_unit, qr_int* ierr, qr_len dir_len, qr_len model_len, qr_len descr_len,
                            qr_len rptfmt_len);

QRORB_API void KAV_UAMTDRES(const char* model, const double* x, double* f, const qr_int* flow, const qr_int* method,
                            const qr_int* max_area, const qr_int* area_method, const qr_int* source,
                            const qr_int* orientation, const qr_int* nbundles, const double* dfac, const double* efac,
                            const qr_int* gen_opt, const qr_int* unused, const qr_int* msg_unit, qr_int* ierr,
                            qr_len model_len);

QRORB_API void KAV_UAMTDJAC(const char* model, const qr_int* nvar, const qr_int* neq, const double* x, double* f,
                            double* values, const qr_int* row_starts, const qr_int* columns, const qr_int* ndir,
                            const qr_int* dir_map, const qr_int* col_offset, double* work, const qr_int* work_len,
                            const qr_int* flow, const qr_int* method, const qr_int* max_area,
                            const qr_int* area_method, const qr_int* source, const qr_int* orientation,
                            const qr_int* nbundles, const double* dfac, const double* efac, const qr_int* gen_opt,
                            const qr_int* unused, const qr_int* msg_unit, qr_int* ierr, qr_len model_len);

QRORB_API void KAV_UAMTDRPT(const char* model, const char* descr, const double* x, const qr_int* method,
                            const char* rptfmt, const qr_int* max_area, const qr_int* orientation,
                            const qr_int* nbundles, const qr_int* gen_opt, const qr_int* unused1,
                            const qr_int* rpt_unit, const qr_int* unused2, qr_int* ierr, qr_len model_len,
                            qr_len descr_len, qr_len rptfmt_len);

QRORB_END_DECLS

#endif
