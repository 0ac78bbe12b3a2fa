// The derivative twins of the stream models' residual routines (not exported): the G_ entry
// points with the binary interface's argument lists, thin adapters over each model's residual
// body on io::Twin. The models' own JAC entry points run that body directly.
#pragma once

#include "qrorb/export.h"

// The derivative twin of KAV_MIXERRES (not exported): g_p_, then the residual arguments, each
// active real (X, F, the three records, the three fugacity arrays, KVAL, CHEMWORK) followed by its
// derivative array and leading dimension (58 arguments and the length of MODEL).
extern "C" void G_KAV_MIXERRES(
    const qr_int* g_p, const char* model, const double* x, const double* g_x, const qr_int* ldg_x, double* f,
    double* g_f, const qr_int* ldg_f, const qr_int* nss, const qr_int* ssrec, const qr_int* nin, const qr_int* maxin,
    const qr_int* ncomp, const qr_int* ids, const qr_int* ldc, qr_int* thermo_opt, const qr_int* phase,
    const qr_int* nfw, const qr_int* chem, const qr_int* chem_rec, const qr_int* outopt, const qr_logical* wsolflg,
    const qr_logical* extflash, const qr_int* hbalsign, const qr_int* volunit, const double* massfac,
    const double* volfac, const double* dutyfac, const qr_int* gen_opt, const qr_int* compact, double* thres_l,
    double* g_thres_l, const qr_int* ldg_thres_l, double* thres_v, double* g_thres_v, const qr_int* ldg_thres_v,
    double* thres_w, double* g_thres_w, const qr_int* ldg_thres_w, double* phi_l, double* g_phi_l,
    const qr_int* ldg_phi_l, double* phi_v, double* g_phi_v, const qr_int* ldg_phi_v, double* phi_w, double* g_phi_w,
    const qr_int* ldg_phi_w, double* kval, double* g_kval, const qr_int* ldg_kval, double* dxprop, double* chemwork,
    double* g_chemwork, const qr_int* ldg_chemwork, const void* unused35, const qr_int* msgunit, qr_int* ierr,
    qr_len model_len);

// The derivative twin of KAV_SPLITRES (not exported): g_p_, MODEL, the triples of X and F, the
// residual arguments NSS .. SPECORD, the triples of THRES_L .. KVAL, DXPROP, the triple of
// CHEMWORK, an argument handed on, MSGUNIT, IERR (58 arguments and the length of MODEL).
extern "C" void G_KAV_SPLITRES(
    const qr_int* g_p, const char* model, const double* x, const double* g_x, const qr_int* ldg_x, double* f,
    double* g_f, const qr_int* ldg_f, const qr_int* nss, const qr_int* ssrec, const qr_int* nout, const qr_int* ncomp,
    const qr_int* ids, const qr_int* inncomp, const qr_int* inids, const qr_int* ldc, qr_int* thermo_opt,
    const qr_int* volunit, const double* massfac, const double* volfac, const qr_int* gen_opt,
    const qr_int* split_opt, const qr_int* speccode, const qr_int* specgrp, const qr_int* grpn,
    const qr_int* grpfirst, const qr_int* grpcomp, const qr_int* grppos, const void* unused24, const qr_int* specord,
    double* thres_l, double* g_thres_l, const qr_int* ldg_thres_l, double* thres_v, double* g_thres_v,
    const qr_int* ldg_thres_v, double* thres_w, double* g_thres_w, const qr_int* ldg_thres_w, double* phi_l,
    double* g_phi_l, const qr_int* ldg_phi_l, double* phi_v, double* g_phi_v, const qr_int* ldg_phi_v, double* phi_w,
    double* g_phi_w, const qr_int* ldg_phi_w, double* kval, double* g_kval, const qr_int* ldg_kval, double* dxprop,
    double* chemwork, double* g_chemwork, const qr_int* ldg_chemwork, const void* unused35, const qr_int* msgunit,
    qr_int* ierr, qr_len model_len);

// The derivative twin of KAV_STRMRES (not exported): g_p_, then the residual arguments, each
// active real (X, F, the three records, the three fugacity arrays, KVAL, CHEMWORK) followed by its
// derivative array and leading dimension (58 arguments and the length of MODEL).
extern "C" void G_KAV_STRMRES(const qr_int* g_p, const char* model, const double* x, const double* g_x,
                              const qr_int* ldg_x, double* f, double* g_f, const qr_int* ldg_f, const qr_int* nss,
                              const qr_int* ssrec, const qr_int* ncomp, const qr_int* ids, const qr_int* ldc,
                              const double* cmw, const double* csg, const double* clmv, qr_int* thermo_opt,
                              const qr_int* phase, const qr_int* nfw, const qr_int* chem, const qr_int* chem_rec,
                              const qr_int* gen_opt, const qr_int* passthru, const qr_int* normalize,
                              const qr_int* compunit, const double* massfac, const double* volfac,
                              const double* compfac, const qr_logical* wsolflg, const qr_logical* extflash,
                              double* thres_l, double* g_thres_l, const qr_int* ldg_thres_l, double* thres_v,
                              double* g_thres_v, const qr_int* ldg_thres_v, double* thres_w, double* g_thres_w,
                              const qr_int* ldg_thres_w, double* phi_l, double* g_phi_l, const qr_int* ldg_phi_l,
                              double* phi_v, double* g_phi_v, const qr_int* ldg_phi_v, double* phi_w, double* g_phi_w,
                              const qr_int* ldg_phi_w, double* kval, double* g_kval, const qr_int* ldg_kval,
                              double* dxprop, double* chemwork, double* g_chemwork, const qr_int* ldg_chemwork,
                              const void* unused35, const qr_int* msgunit, qr_int* ierr, qr_len model_len);

// The derivative twin of KAV_DUPLRES (not exported): g_p_, X and F each with their derivative
// array and leading dimension, the residual arguments NSS .. DUPL_OPT, and an error counter it
// does not read (19 arguments).
extern "C" void G_KAV_DUPLRES(const qr_int* g_p, const double* x, const double* g_x, const qr_int* ldg_x, double* f,
                              double* g_f, const qr_int* ldg_f, const qr_int* nss, const qr_int* unused4,
                              const qr_int* nout, const qr_int* ncomp, const qr_int* ids, const qr_int* ldc,
                              const qr_int* volunit, const double* massfac, const double* volfac,
                              const qr_int* gen_opt, const qr_int* dupl_opt, const qr_int* ierr);

// The derivative twin of KAV_CLCHNGRES (not exported): g_p_, X and F each with their derivative
// array and leading dimension, the residual arguments CLCHNG_OPT .. GEN_OPT, and PROPREC with its
// derivative array and leading dimension (24 arguments).
extern "C" void G_KAV_CLCHNGRES(const qr_int* g_p, const double* x, const double* g_x, const qr_int* ldg_x, double* f,
                                double* g_f, const qr_int* ldg_f, const qr_int* clchng_opt, const qr_int* nssin,
                                const qr_int* ssrecin, const qr_int* ncompin, const qr_int* idsin,
                                const qr_int* ldcin, const qr_int* nssout, const qr_int* ssrecout,
                                const qr_int* ncompout, const qr_int* idsout, const qr_int* ldcout,
                                qr_int* thermo_opt, const qr_int* phase, const qr_int* gen_opt, double* proprec,
                                double* g_proprec, const qr_int* ldg_proprec);

// The derivative twin of KAV_FLNGRES (not exported): g_p_, MODEL, the (value, derivative, leading
// dimension) triples of X and F, the residual arguments NC .. EXTFLASH unchanged, the triples of
// TRES1, TRES2, FUG1, FUG2 and KVAL, TDERIV, an argument not read, MSGUNIT and IERR (39 arguments
// and the length of MODEL).
extern "C" void G_KAV_FLNGRES(const qr_int* g_p, const char* model, const double* x, const double* g_x,
                              const qr_int* ldg_x, double* f, double* g_f, const qr_int* ldg_f, const qr_int* nc,
                              const qr_int* comps, qr_int* thermo_opt, const qr_int* phase, const qr_int* nfw,
                              const qr_int* gen_opt, const qr_int* volunit, const qr_int* fltype,
                              const double* massfac, const double* volfac, const qr_logical* wsolflg,
                              const qr_logical* extflash, double* tres1, double* g_tres1, const qr_int* ldg_tres1,
                              double* tres2, double* g_tres2, const qr_int* ldg_tres2, double* fug1, double* g_fug1,
                              const qr_int* ldg_fug1, double* fug2, double* g_fug2, const qr_int* ldg_fug2,
                              double* kval, double* g_kval, const qr_int* ldg_kval, double* tderiv,
                              const void* unused37, const qr_int* msgunit, qr_int* ierr, qr_len model_len);
