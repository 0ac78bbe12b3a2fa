// The phase cases of the clipped-fraction and the complementarity formulations of the
// flash-with-entrainment block, with the one case selection per formulation that the block's
// count, position, residual and derivative drivers share. None of this is exported.
//
// Every case has a count routine (adds to the totals), a position routine (writes its words of
// FLASHENT_IDX from the running position and returns the last position used), a residual routine
// (writes its rows after the row counter, and the host rows whose numbers are above 0) and the
// derivative twin of the residual routine. Inputs outside the cases' limits are made harmless
// alike on all four sides: flow flags are on when above 0, the distributing range is clamped
// into 1..NC, and a free-water index outside 1..NC means no free water.
#pragma once

#include "flashent/case_args.h"

namespace qrorb::flashent {

// Clipped-fraction cases.
void KAV_FLASHENT_CLP_VL_NMZ(const CountArgs& a, Totals& t);
void KAV_FLASHENT_CLP_VL_IDX(const PlaceArgs& a);
void KAV_FLASHENT_CLP_VL_RES(const ResArgs& a, const double* x, double* f, const Props& p);
void G_KAV_FLASHENT_CLP_VL_RES(qr_int g_p, const ResArgs& a, Active x, ActiveOut f, const TwinProps& p);

void KAV_FLASHENT_CLP_VLW_NMZ(const CountArgs& a, Totals& t);
void KAV_FLASHENT_CLP_VLW_IDX(const PlaceArgs& a);
void KAV_FLASHENT_CLP_VLW_RES(const ResArgs& a, const double* x, double* f, const Props& p);
void G_KAV_FLASHENT_CLP_VLW_RES(qr_int g_p, const ResArgs& a, Active x, ActiveOut f, const TwinProps& p);

void KAV_FLASHENT_CLP_LFW_NMZ(const CountArgs& a, Totals& t);
void KAV_FLASHENT_CLP_LFW_IDX(const PlaceArgs& a);
void KAV_FLASHENT_CLP_LFW_RES(const ResArgs& a, const double* x, double* f, const Props& p);
void G_KAV_FLASHENT_CLP_LFW_RES(qr_int g_p, const ResArgs& a, Active x, ActiveOut f, const TwinProps& p);

// Complementarity cases.
void KAV_FLASHENT_SLK_VL_NMZ(const CountArgs& a, Totals& t);
void KAV_FLASHENT_SLK_VL_IDX(const PlaceArgs& a);
void KAV_FLASHENT_SLK_VL_RES(const ResArgs& a, const double* x, double* f, const Props& p);
void G_KAV_FLASHENT_SLK_VL_RES(qr_int g_p, const ResArgs& a, Active x, ActiveOut f, const TwinProps& p);

void KAV_FLASHENT_SLK_LFW_NMZ(const CountArgs& a, Totals& t);
void KAV_FLASHENT_SLK_LFW_IDX(const PlaceArgs& a);
void KAV_FLASHENT_SLK_LFW_RES(const ResArgs& a, const double* x, double* f, const Props& p);
void G_KAV_FLASHENT_SLK_LFW_RES(qr_int g_p, const ResArgs& a, Active x, ActiveOut f, const TwinProps& p);

void KAV_FLASHENT_SLK_VLFW_NMZ(const CountArgs& a, Totals& t);
void KAV_FLASHENT_SLK_VLFW_IDX(const PlaceArgs& a);
void KAV_FLASHENT_SLK_VLFW_RES(const ResArgs& a, const double* x, double* f, const Props& p);
void G_KAV_FLASHENT_SLK_VLFW_RES(qr_int g_p, const ResArgs& a, Active x, ActiveOut f, const TwinProps& p);

void KAV_FLASHENT_SLK_VLW_NMZ(const CountArgs& a, Totals& t);
void KAV_FLASHENT_SLK_VLW_IDX(const PlaceArgs& a);
void KAV_FLASHENT_SLK_VLW_RES(const ResArgs& a, const double* x, double* f, const Props& p);
void G_KAV_FLASHENT_SLK_VLW_RES(qr_int g_p, const ResArgs& a, Active x, ActiveOut f, const TwinProps& p);

// The complementarity formulation's count dispatcher.
void KAV_FLASHENT_SLK_NMZ(const CountArgs& a, Totals& t);

// Case selection: one per formulation, for counts, positions, residuals and twins alike.
enum class Formulation { clipped, complementarity };
enum class PhaseCase { none, vl, vlw, lfw, vlfw };

// nfw is read as the cases read it: an index outside 1..NC is no free water.
PhaseCase select_case(Formulation f, qr_int phase_code, qr_int nfw, qr_int nc);

// The chosen case's routine, or nothing for PhaseCase::none.
void count_case(Formulation f, const CountArgs& a, Totals& t);
void place_case(Formulation f, qr_int phase_code, const PlaceArgs& a);
void residual_case(Formulation f, qr_int phase_code, const ResArgs& a, const double* x, double* fv, const Props& p);
void twin_case(Formulation f, qr_int phase_code, qr_int g_p, const ResArgs& a, Active x, ActiveOut fv,
               const TwinProps& p);

}  // namespace qrorb::flashent
