/* Stream analyzer: configuration reader, sizes and the layout of its variables.

   ANLZR_IDX: 132 words; word n is ANLZR_IDX[n - 1] and the constants below are those indexes.
   Each word holds a 1-based position in the variable vector of the instance placed last; the
   walk KAV_ANLZRIDX rewrites the words it places, KAV_ANLZRIDX1 points the current-substream
   words at one substream. Words 17, 123, 129, 131 and 132 are reserved. Slot groups (DENS ..
   THCOND, ASSAY, RVP, FP) are consecutive words: slot Stream, Vapor, Liquid (, Water).

   SETNAME holds 16 characters per property set and SETPROP two 8-character words per set
   (each with up to four characters of the property name, left-justified); neither takes a
   hidden length. */
#ifndef QRORB_ANLZR_H
#define QRORB_ANLZR_H

#include "qrorb/export.h"

QRORB_BEGIN_DECLS

#define ANLZR_IDX_WORDS 132
#define ANLZR_IDX_IN_F 0
#define ANLZR_IDX_IN_T 1
#define ANLZR_IDX_IN_P 2
#define ANLZR_IDX_IN_H 3
#define ANLZR_IDX_IN_V 4
#define ANLZR_IDX_IN_COMP 5
#define ANLZR_IDX_SS_F 6
#define ANLZR_IDX_SS_T 7
#define ANLZR_IDX_SS_P 8
#define ANLZR_IDX_SS_H 9
#define ANLZR_IDX_SS_V 10
#define ANLZR_IDX_SS_COMP 11
#define ANLZR_IDX_XSUM 12
#define ANLZR_IDX_DELT 13
#define ANLZR_IDX_DELP 14
#define ANLZR_IDX_DUTY 15
#define ANLZR_IDX_MASSF 17
#define ANLZR_IDX_VOLF 18
#define ANLZR_IDX_STDVF 19
#define ANLZR_IDX_SS_MASSF 20
#define ANLZR_IDX_SS_VOLF 21
#define ANLZR_IDX_SS_STDVF 22
#define ANLZR_IDX_AN_T 23
#define ANLZR_IDX_AN_P 24
#define ANLZR_IDX_AN_H 25
#define ANLZR_IDX_AN_V 26
#define ANLZR_IDX_SS_AN_T 27
#define ANLZR_IDX_SS_AN_P 28
#define ANLZR_IDX_SS_AN_H 29
#define ANLZR_IDX_SS_AN_V 30
#define ANLZR_IDX_DENS 31 /* four slots each, from here to THCOND */
#define ANLZR_IDX_LHV 35
#define ANLZR_IDX_HHV 39
#define ANLZR_IDX_SG 43
#define ANLZR_IDX_API 47
#define ANLZR_IDX_VISC 51
#define ANLZR_IDX_SURFT 55
#define ANLZR_IDX_THCOND 59
#define ANLZR_IDX_COMP1 63
#define ANLZR_IDX_COMP1_TOT 64
#define ANLZR_IDX_COMP2 65
#define ANLZR_IDX_COMP2_TOT 66
#define ANLZR_IDX_COMP3 67
#define ANLZR_IDX_COMP3_TOT 68
#define ANLZR_IDX_SS_COMP1 69
#define ANLZR_IDX_SS_COMP1_TOT 70
#define ANLZR_IDX_SS_COMP2 71
#define ANLZR_IDX_SS_COMP2_TOT 72
#define ANLZR_IDX_SS_COMP3 73
#define ANLZR_IDX_SS_COMP3_TOT 74
#define ANLZR_IDX_SUMS 75
#define ANLZR_IDX_RATIOS 76
#define ANLZR_IDX_ASSAY_AT 77
#define ANLZR_IDX_ASSAY_XAT 78
#define ANLZR_IDX_ASSAY 79 /* three slots */
#define ANLZR_IDX_ASSAY_END 82
#define ANLZR_IDX_MW 83
#define ANLZR_IDX_ZFAC 84
#define ANLZR_IDX_FL_F 85
#define ANLZR_IDX_FL_T 86
#define ANLZR_IDX_FL_P 87
#define ANLZR_IDX_FL_H 88
#define ANLZR_IDX_FL_V 89
#define ANLZR_IDX_FL_COMP 90
#define ANLZR_IDX_CUR_F 91
#define ANLZR_IDX_CUR_V 92
#define ANLZR_IDX_CUR_COMP 93
#define ANLZR_IDX_VFRACX 94 /* then the flash block's words in the order of ANLZR_FLASH_NAMES */
#define ANLZR_IDX_VFRAC 95
#define ANLZR_IDX_LFRAC 96
#define ANLZR_IDX_WFRAC 97
#define ANLZR_IDX_VMOLE 98
#define ANLZR_IDX_VMVOL 99
#define ANLZR_IDX_VCOMP 100
#define ANLZR_IDX_VFUGC 101
#define ANLZR_IDX_LMOLE 102
#define ANLZR_IDX_LMVOL 103
#define ANLZR_IDX_LCOMP 104
#define ANLZR_IDX_WMOLE 105
#define ANLZR_IDX_WMVOL 106
#define ANLZR_IDX_WCOMP 107
#define ANLZR_IDX_WVP 108
#define ANLZR_IDX_MVAPF 109
#define ANLZR_IDX_SMOLE 110
#define ANLZR_IDX_MW_V 111
#define ANLZR_IDX_Z_V 112
#define ANLZR_IDX_MW_L 113
#define ANLZR_IDX_Z_L 114
#define ANLZR_IDX_MW_W 115
#define ANLZR_IDX_Z_W 116
#define ANLZR_IDX_RVP_AT 117
#define ANLZR_IDX_RVP_XAT 118
#define ANLZR_IDX_RVP 119 /* three slots */
#define ANLZR_IDX_FP_AT 123
#define ANLZR_IDX_FP_XAT 124
#define ANLZR_IDX_FP 125 /* three slots */
#define ANLZR_IDX_PSBLOCK 129

QRORB_API extern qr_int ANLZR_IDX[ANLZR_IDX_WORDS];

/* Places the instance's variables after POS (in: last position used; out: the instance's last
   position) and fills ANLZR_IDX (41 arguments). */
QRORB_API void KAV_ANLZRIDX(qr_int* POS, const qr_int* NSS, const qr_int* SSCLASS, const qr_int* NC,
                            const qr_int* IDS, const qr_int* NCMAX, const qr_int* TOPT, const qr_int* PHASE,
                            const qr_int* IWAT, const qr_int* CHEM, const qr_int* CHEMREC, const qr_int* GOPT,
                            const qr_int* IH2O, const qr_int* CUNIT, const qr_int* SGFLAG, const qr_int* APIFLAG,
                            const qr_int* DENFLAG, const qr_int* HHVFLAG, const qr_int* LHVFLAG,
                            const qr_int* VOLAFLAG, const qr_int* RVPFLAG, const qr_int* NRVPC,
                            const qr_int* RVPAIRMAP, const qr_int* NAIR, const qr_int* FPMETH, const qr_int* FPCFLAG,
                            const qr_int* NSUM, const qr_int* NRATIO, const qr_int* TBPFLAG, const qr_int* D2887FLAG,
                            const qr_int* D86FLAG, const qr_int* D1160FLAG, const qr_int* NTBPCUT,
                            const qr_int* ND2887CUT, const qr_int* ND86CUT, const qr_int* ND1160CUT,
                            const qr_int* VISFLAG, const qr_int* STFLAG, const qr_int* TCFLAG, const qr_int* NPS,
                            const qr_int* SETLIST);

/* Points the current-substream words of ANLZR_IDX at substream K (6 arguments); NSS and SSCLASS
   are not read. Call after KAV_ANLZRIDX for the same instance. */
QRORB_API void KAV_ANLZRIDX1(const qr_int* K, const qr_int* GOPT, const qr_int* CUNIT, const qr_int* NSS,
                             const qr_int* SSCLASS, const qr_int* NC);

/* Places the eight property groups from P (in: first free position; out: first position after
   them): a slot's position is P, then P grows by the slot's flag. The 32 outputs are DENS, LHV,
   HHV, SG, API, VISC, SURFT, THCOND, four slots each; HHV is placed before LHV. */
QRORB_API void KAV_PROPIDX(const qr_int* SGFLAG, const qr_int* APIFLAG, const qr_int* DENFLAG, const qr_int* HHVFLAG,
                           const qr_int* LHVFLAG, const qr_int* VISFLAG, const qr_int* STFLAG, const qr_int* TCFLAG,
                           qr_int* P, qr_int* DENS1, qr_int* DENS2, qr_int* DENS3, qr_int* DENS4, qr_int* LHV1,
                           qr_int* LHV2, qr_int* LHV3, qr_int* LHV4, qr_int* HHV1, qr_int* HHV2, qr_int* HHV3,
                           qr_int* HHV4, qr_int* SG1, qr_int* SG2, qr_int* SG3, qr_int* SG4, qr_int* API1,
                           qr_int* API2, qr_int* API3, qr_int* API4, qr_int* VISC1, qr_int* VISC2, qr_int* VISC3,
                           qr_int* VISC4, qr_int* SURFT1, qr_int* SURFT2, qr_int* SURFT3, qr_int* SURFT4,
                           qr_int* THCOND1, qr_int* THCOND2, qr_int* THCOND3, qr_int* THCOND4);

/* The instance's sizes (51 arguments): NVAR, NEQN, NNZ are zeroed, then added to. Arguments 42
   to 48 are the property sets (NPS, SETLIST, SETNAME, SETPROP, SSEL, NPROP out, DEP out). */
QRORB_API void KAV_ANLZRNMZ(const qr_int* GOPT, qr_int* TOPT, const qr_int* PHASE, const qr_int* IWAT,
                            const qr_int* CHEM, const qr_int* CHEMREC, const qr_int* NSS, const qr_int* SSCLASS,
                            const qr_int* NC, const qr_int* IDS, const qr_int* NCMAX, const qr_int* CUNIT,
                            const qr_int* SGFLAG, const qr_int* APIFLAG, const qr_int* DENFLAG, const qr_int* HHVFLAG,
                            const qr_int* LHVFLAG, const qr_int* VOLAFLAG, const qr_int* RVPFLAG, const qr_int* NRVPC,
                            const qr_int* RVPAIRMAP, const qr_int* NAIR, const qr_int* FPMETH, const qr_int* FPCFLAG,
                            const qr_int* TBPFLAG, const qr_int* D2887FLAG, const qr_int* D86FLAG,
                            const qr_int* D1160FLAG, const qr_int* IH2O, const qr_int* NTBPCUT, const qr_int* ND86CUT,
                            const qr_int* ND1160CUT, const qr_int* ND2887CUT, const qr_int* VISFLAG,
                            const qr_int* STFLAG, const qr_int* TCFLAG, const qr_int* NSUM, const qr_int* SUMNC,
                            const qr_int* NRATIO, const qr_int* RATNC, const qr_int* RATPOS, const qr_int* NPS,
                            const qr_int* SETLIST, const char* SETNAME, const char* SETPROP, const qr_int* SSEL,
                            qr_int* NPROP, qr_int* DEP, qr_int* NVAR, qr_int* NEQN, qr_int* NNZ);

/* Index sort: ORDER(1..N) lists 1..N by ascending VALUES; equal values keep their order and a
   comparison with a NaN never swaps. VALUES is not changed. */
QRORB_API void KAV_ANLZRSRT(const double* VALUES, qr_int* ORDER, const qr_int* N);

/* The configuration reader (102 arguments, then the lengths of CFGDIR, MODEL, DESCR, CNAMES,
   CUNTXT, KVLFILE, RPTFMT, SUMLBL, RATLBL). Argument 94 is not read. */
QRORB_API void KAV_ANLZRCFG(
    const char* CFGDIR, const char* MODEL, char* DESCR, char* CNAMES, qr_int* NC, qr_int* IDS, qr_int* NBPORD,
    const qr_int* NCMAX, const qr_int* NTOPT, qr_int* TOPT, qr_int* PHASE, qr_int* IWAT, qr_int* HCSOLW,
    qr_int* EXTFLASH, qr_int* CUNIT, char* CUNTXT, qr_int* MFUNIT, qr_int* VFUNIT, qr_int* DENUNIT, qr_int* HVUNIT,
    qr_int* VOLBASIS, double* FMFLOW, double* FVFLOW, double* FDENS, double* FHV, double* FCFLOW, char* KVLFILE,
    char* RPTFMT, double* CMW, double* CSG, double* CLMV, double* CNBP, qr_int* SGFLAG, qr_int* APIFLAG,
    qr_int* DENFLAG, qr_int* HHVFLAG, qr_int* LHVFLAG, qr_int* VOLAFLAG, qr_int* RVPFLAG, qr_int* NRVPC,
    qr_int* RVPIDS, qr_int* RVPAIRMAP, const qr_int* NAIR, qr_int* AIRIDS, double* AIRFRAC, qr_int* FPMETH,
    qr_int* FPCFLAG, qr_int* NSUM, qr_int* SUMNC, qr_int* SUMPOS, char* SUMLBL, const qr_int* NSUMMAX,
    const qr_int* NSUMCMAX, qr_int* NRATIO, qr_int* RATNC, qr_int* RATNUM, qr_int* RATPOS, char* RATLBL,
    const qr_int* NRATMAX, const qr_int* NRATCMAX, qr_int* TBPFLAG, qr_int* D2887FLAG, qr_int* D86FLAG,
    qr_int* D1160FLAG, qr_int* D86CRACK, qr_int* TBPTUNIT, qr_int* D2887TUNIT, qr_int* D86TUNIT, qr_int* D1160TUNIT,
    qr_int* RVPUNIT, qr_int* IH2O, const qr_int* NCUTMAX, double* TBPCUT, qr_int* NTBPCUT, double* D2887CUT,
    qr_int* ND2887CUT, double* D86CUT, qr_int* ND86CUT, qr_int* D86METH, double* D1160CUT, qr_int* ND1160CUT,
    qr_int* ASSAYOPT, double* ASSAYPTDEF, double* BPTOL, qr_int* ASSAYMETH, qr_int* INTORDER, double* INTWINDOW,
    qr_int* VISFLAG, qr_int* VISUNIT, qr_int* STFLAG, qr_int* STUNIT, qr_int* TCFLAG, qr_int* TCUNIT,
    qr_int* SPAREARG, qr_int* GOPT, const qr_int* NGOPT, qr_int* NVAR, qr_int* NEQN, qr_int* NNZ,
    const qr_int* LUNAUX, const qr_int* LUNMSG, qr_int* IERR, qr_len CFGDIR_len, qr_len MODEL_len, qr_len DESCR_len,
    qr_len CNAMES_len, qr_len CUNTXT_len, qr_len KVLFILE_len, qr_len RPTFMT_len, qr_len SUMLBL_len,
    qr_len RATLBL_len);

/* The residual rows of an analyzer instance from RESID(1) on (112 arguments and the length of
   MODEL), in the order the sizes count them; places the variables (ANLZR_IDX) first. IERR is
   counted, never zeroed; after a box the routine returns with the rows written so far. ASSAY1 ..
   ASSAY17 and ASSAY18 are the assay sub-model's arguments 34 to 51 (KAV_ASSAYRES). */
QRORB_API void KAV_ANLZRRES(
    const char* MODEL, const double* X, double* RESID, const qr_int* SDESC, const qr_int* NSS, const qr_int* SSCLASS,
    const qr_int* NC, const qr_int* IDS, const qr_int* NCMAX, const double* CMW, const double* CSG,
    const double* CLMV, const double* CNBP, const qr_int* SGFLAG, const qr_int* APIFLAG, const qr_int* DENFLAG,
    const qr_int* HHVFLAG, const qr_int* LHVFLAG, const qr_int* VOLAFLAG, const qr_int* RVPFLAG, const qr_int* NRVPC,
    const qr_int* RVPIDS, const qr_int* RVPAIRMAP, const qr_int* NAIR, const double* AIRFRAC, const qr_int* NBPORD,
    const qr_int* FPMETH, const qr_int* FPCFLAG, qr_int* TOPT, const qr_int* PHASE, const qr_int* IWAT,
    const qr_int* CHEM, const qr_int* CHEMREC, const qr_int* HCSOLW, const qr_int* EXTFLASH, const qr_int* GOPT,
    const qr_int* CUNIT, const double* FMFLOW, const double* FVFLOW, const double* FDENS, const double* FHV,
    const double* FCFLOW, const qr_int* VOLBASIS, const qr_int* NSUM, const qr_int* SUMNC, const qr_int* SUMPOS,
    const qr_int* NRATIO, const qr_int* RATNC, const qr_int* RATNUM, const qr_int* RATPOS, const qr_int* TBPFLAG,
    const qr_int* D2887FLAG, const qr_int* D86FLAG, const qr_int* D1160FLAG, const qr_int* D86CRACK,
    const qr_int* TBPTUNIT, const qr_int* D2887TUNIT, const qr_int* D86TUNIT, const qr_int* D1160TUNIT,
    const qr_int* RVPUNIT, const qr_int* IH2O, const double* TBPCUT, const qr_int* NTBPCUT, const double* D2887CUT,
    const qr_int* ND2887CUT, const double* D86CUT, const qr_int* ND86CUT, const qr_int* D86METH,
    const double* D1160CUT, const qr_int* ND1160CUT, const void* ASSAY1, double* ASSAY2, const double* ASSAY3,
    const double* ASSAY4, const qr_int* ASSAY5, const double* ASSAY6, double* ASSAY7, const qr_int* ASSAY8,
    const void* ASSAY9, double* ASSAY10, double* ASSAY11, double* ASSAY12, double* ASSAY13, double* ASSAY14,
    double* ASSAY15, double* ASSAY16, const qr_int* ASSAY17, const qr_int* VISFLAG, const qr_int* VISUNIT,
    const qr_int* STFLAG, const qr_int* STUNIT, const qr_int* TCFLAG, const qr_int* TCUNIT, double* ASSAY18,
    const qr_int* NPS, const qr_int* SETLIST, const qr_int* SSEL, const qr_int* NPROP, const qr_int* DEP,
    double* REC1, double* REC2, double* REC3, double* PHI1, double* PHI2, double* PHI3, double* KVAL, double* DX,
    double* FLWORK, const qr_int* LUNAUX, const qr_int* LUNMSG, const qr_int* PSSPARE, qr_int* IERR,
    qr_len MODEL_len);

/* The Jacobian of the residual rows in the host's pattern (125 arguments and the length of
   MODEL): the derivative twin in column passes. Arguments 16 to 120 and 122 to 125 are
   KAV_ANLZRRES's arguments 4 to 108 and 109 to 112; NRECW, NASY1W and NFLW are the words of the
   derivative arrays of a property record, of ASSAY2 and of FLWORK. */
QRORB_API void KAV_ANLZRJAC(
    const char* MODEL, const qr_int* NVAR, const qr_int* NEQN, const double* X, double* RESID, double* VAL,
    const qr_int* IA, const qr_int* JA, const qr_int* NDIR, const qr_int* DIRCOL, const qr_int* JOFF, double* WORK,
    const qr_int* NWORK, const qr_int* NRECW, const qr_int* NASY1W, const qr_int* SDESC, const qr_int* NSS,
    const qr_int* SSCLASS, const qr_int* NC, const qr_int* IDS, const qr_int* NCMAX, const double* CMW,
    const double* CSG, const double* CLMV, const double* CNBP, const qr_int* SGFLAG, const qr_int* APIFLAG,
    const qr_int* DENFLAG, const qr_int* HHVFLAG, const qr_int* LHVFLAG, const qr_int* VOLAFLAG,
    const qr_int* RVPFLAG, const qr_int* NRVPC, const qr_int* RVPIDS, const qr_int* RVPAIRMAP, const qr_int* NAIR,
    const double* AIRFRAC, const qr_int* NBPORD, const qr_int* FPMETH, const qr_int* FPCFLAG, qr_int* TOPT,
    const qr_int* PHASE, const qr_int* IWAT, const qr_int* CHEM, const qr_int* CHEMREC, const qr_int* HCSOLW,
    const qr_int* EXTFLASH, const qr_int* GOPT, const qr_int* CUNIT, const double* FMFLOW, const double* FVFLOW,
    const double* FDENS, const double* FHV, const double* FCFLOW, const qr_int* VOLBASIS, const qr_int* NSUM,
    const qr_int* SUMNC, const qr_int* SUMPOS, const qr_int* NRATIO, const qr_int* RATNC, const qr_int* RATNUM,
    const qr_int* RATPOS, const qr_int* TBPFLAG, const qr_int* D2887FLAG, const qr_int* D86FLAG,
    const qr_int* D1160FLAG, const qr_int* D86CRACK, const qr_int* TBPTUNIT, const qr_int* D2887TUNIT,
    const qr_int* D86TUNIT, const qr_int* D1160TUNIT, const qr_int* RVPUNIT, const qr_int* IH2O, const double* TBPCUT,
    const qr_int* NTBPCUT, const double* D2887CUT, const qr_int* ND2887CUT, const double* D86CUT,
    const qr_int* ND86CUT, const qr_int* D86METH, const double* D1160CUT, const qr_int* ND1160CUT, const void* ASSAY1,
    double* ASSAY2, const double* ASSAY3, const double* ASSAY4, const qr_int* ASSAY5, const double* ASSAY6,
    double* ASSAY7, const qr_int* ASSAY8, const void* ASSAY9, double* ASSAY10, double* ASSAY11, double* ASSAY12,
    double* ASSAY13, double* ASSAY14, double* ASSAY15, double* ASSAY16, const qr_int* ASSAY17, const qr_int* VISFLAG,
    const qr_int* VISUNIT, const qr_int* STFLAG, const qr_int* STUNIT, const qr_int* TCFLAG, const qr_int* TCUNIT,
    double* ASSAY18, const qr_int* NPS, const qr_int* SETLIST, const qr_int* SSEL, const qr_int* NPROP,
    const qr_int* DEP, double* REC1, double* REC2, double* REC3, double* PHI1, double* PHI2, double* PHI3,
    double* KVAL, double* DX, double* FLWORK, const qr_int* NFLW, const qr_int* LUNAUX, const qr_int* LUNMSG,
    const qr_int* PSSPARE, qr_int* IERR, qr_len MODEL_len);

/* The analyzer's report (64 arguments, then the lengths of MODEL, DESCR, RPTFMT, CNAMES,
   KVLFILE, CUNTXT, SUMLBL, RATLBL): the K-value block of a two-phase stream, then, unless RPTFMT
   begins with "NONE", one page: the stream and phase table, the requested property rows, the
   stream slot's vapour-pressure and flash-point lines, the composition tables with the sums and
   ratios, and the assay slots. CNAMES is filled from IDS. Errors add to IERR. */
QRORB_API void KAV_ANLZRRPT(
    const char* MODEL, const char* DESCR, const double* X, const qr_int* NC, const qr_int* IDS, const qr_int* TOPT,
    const char* RPTFMT, const double* CMW, const double* CSG, const void* SPAREARG, const qr_int* SGFLAG,
    const qr_int* APIFLAG, const qr_int* DENFLAG, const qr_int* HHVFLAG, const qr_int* LHVFLAG,
    const qr_int* VOLAFLAG, const qr_int* RVPFLAG, const qr_int* NRVPC, const qr_int* FPMETH, char* CNAMES,
    const char* KVLFILE, const qr_int* PHASE, const qr_int* IWAT, const qr_int* CUNIT, const char* CUNTXT,
    const qr_int* MFUNIT, const qr_int* VFUNIT, const qr_int* DENUNIT, const qr_int* HVUNIT, const qr_int* VOLBASIS,
    const qr_int* NSUM, const char* SUMLBL, const qr_int* NRATIO, const char* RATLBL, const qr_int* TBPFLAG,
    const qr_int* D2887FLAG, const qr_int* D86FLAG, const qr_int* D1160FLAG, const qr_int* TBPTUNIT,
    const qr_int* D2887TUNIT, const qr_int* D86TUNIT, const qr_int* D1160TUNIT, const qr_int* RVPUNIT, qr_int* IWORK,
    const double* TBPCUT, const qr_int* NTBPCUT, const double* D2887CUT, const qr_int* ND2887CUT,
    const double* D86CUT, const qr_int* ND86CUT, const double* D1160CUT, const qr_int* ND1160CUT,
    const qr_int* VISFLAG, const qr_int* VISUNIT, const qr_int* STFLAG, const qr_int* STUNIT, const qr_int* TCFLAG,
    const qr_int* TCUNIT, const qr_int* GOPT, double* KWORK, const qr_int* LUNAUX, const qr_int* LUNRPT,
    const qr_int* LUNMSG, qr_int* IERR, qr_len MODEL_len, qr_len DESCR_len, qr_len RPTFMT_len, qr_len CNAMES_len,
    qr_len KVLFILE_len, qr_len CUNTXT_len, qr_len SUMLBL_len, qr_len RATLBL_len);

QRORB_END_DECLS

#endif
