// The choice of phase case within each formulation, made once here for the count, position,
// residual and derivative drivers alike, so that the four sides always agree.
#include "flashent/cases.h"
#include "flashent/layout.h"

namespace qrorb::flashent {

PhaseCase select_case(Formulation f, qr_int phase_code, qr_int nfw, qr_int nc) {
  const bool fw = free_water(nfw, nc) > 0;
  if (phase_code == -1) return fw ? PhaseCase::lfw : PhaseCase::none;
  if (phase_code == 3) return PhaseCase::vlw;
  if (f == Formulation::clipped) return phase_code == 0 || phase_code == -2 ? PhaseCase::vl : PhaseCase::none;
  if (phase_code == -2) return PhaseCase::vl;
  if (phase_code == 0) return fw ? PhaseCase::vlfw : PhaseCase::vl;
  return PhaseCase::none;
}

void count_case(Formulation f, const CountArgs& a, Totals& t) {
  const bool clipped = f == Formulation::clipped;
  switch (select_case(f, a.phase_code, a.nfw, first_count(a.ncomp))) {
    case PhaseCase::vl: return clipped ? KAV_FLASHENT_CLP_VL_NMZ(a, t) : KAV_FLASHENT_SLK_VL_NMZ(a, t);
    case PhaseCase::vlw: return clipped ? KAV_FLASHENT_CLP_VLW_NMZ(a, t) : KAV_FLASHENT_SLK_VLW_NMZ(a, t);
    case PhaseCase::lfw: return clipped ? KAV_FLASHENT_CLP_LFW_NMZ(a, t) : KAV_FLASHENT_SLK_LFW_NMZ(a, t);
    case PhaseCase::vlfw: return KAV_FLASHENT_SLK_VLFW_NMZ(a, t);
    case PhaseCase::none: return;
  }
}

void KAV_FLASHENT_SLK_NMZ(const CountArgs& a, Totals& t) { count_case(Formulation::complementarity, a, t); }

void place_case(Formulation f, qr_int phase_code, const PlaceArgs& a) {
  const bool clipped = f == Formulation::clipped;
  switch (select_case(f, phase_code, a.nfw, first_count(a.ncomp))) {
    case PhaseCase::vl: return clipped ? KAV_FLASHENT_CLP_VL_IDX(a) : KAV_FLASHENT_SLK_VL_IDX(a);
    case PhaseCase::vlw: return clipped ? KAV_FLASHENT_CLP_VLW_IDX(a) : KAV_FLASHENT_SLK_VLW_IDX(a);
    case PhaseCase::lfw: return clipped ? KAV_FLASHENT_CLP_LFW_IDX(a) : KAV_FLASHENT_SLK_LFW_IDX(a);
    case PhaseCase::vlfw: return KAV_FLASHENT_SLK_VLFW_IDX(a);
    case PhaseCase::none: return;
  }
}

void residual_case(Formulation f, qr_int phase_code, const ResArgs& a, const double* x, double* fv, const Props& p) {
  const bool clipped = f == Formulation::clipped;
  switch (select_case(f, phase_code, a.nfw, a.nc)) {
    case PhaseCase::vl: return clipped ? KAV_FLASHENT_CLP_VL_RES(a, x, fv, p) : KAV_FLASHENT_SLK_VL_RES(a, x, fv, p);
    case PhaseCase::vlw:
      return clipped ? KAV_FLASHENT_CLP_VLW_RES(a, x, fv, p) : KAV_FLASHENT_SLK_VLW_RES(a, x, fv, p);
    case PhaseCase::lfw:
      return clipped ? KAV_FLASHENT_CLP_LFW_RES(a, x, fv, p) : KAV_FLASHENT_SLK_LFW_RES(a, x, fv, p);
    case PhaseCase::vlfw: return KAV_FLASHENT_SLK_VLFW_RES(a, x, fv, p);
    case PhaseCase::none: return;
  }
}

void twin_case(Formulation f, qr_int phase_code, qr_int g_p, const ResArgs& a, Active x, ActiveOut fv,
               const TwinProps& p) {
  const bool clipped = f == Formulation::clipped;
  switch (select_case(f, phase_code, a.nfw, a.nc)) {
    case PhaseCase::vl:
      return clipped ? G_KAV_FLASHENT_CLP_VL_RES(g_p, a, x, fv, p) : G_KAV_FLASHENT_SLK_VL_RES(g_p, a, x, fv, p);
    case PhaseCase::vlw:
      return clipped ? G_KAV_FLASHENT_CLP_VLW_RES(g_p, a, x, fv, p) : G_KAV_FLASHENT_SLK_VLW_RES(g_p, a, x, fv, p);
    case PhaseCase::lfw:
      return clipped ? G_KAV_FLASHENT_CLP_LFW_RES(g_p, a, x, fv, p) : G_KAV_FLASHENT_SLK_LFW_RES(g_p, a, x, fv, p);
    case PhaseCase::vlfw: return G_KAV_FLASHENT_SLK_VLFW_RES(g_p, a, x, fv, p);
    case PhaseCase::none: return;
  }
}

}  // namespace qrorb::flashent
