// KAV_FLASHAB, KAV_FLASHAB1 and their twins G_KAV_FLASHAB, G_KAV_FLASHAB1.
#include "flash/flash_fractions.h"

#include <span>

#include "flash/flash_twins.h"
#include "framework/arena.h"
#include "framework/twin.h"
#include "qrorb/flash.h"

namespace fl = qrorb::flash;
namespace tw = qrorb::twin;
using qrorb::ad::Fwd;

namespace {

// The free-water test reads the vectors at WATER_INDEX only when there is free water and a block.
bool caps_of(qr_int phase_code, qr_int w, const double* water_vp, const double* pres, qr_int fw_vle,
             const double* vfugc, const double* comp) {
  if (w < 1 || (phase_code != 0 && phase_code != -2)) return false;
  return fl::free_water_caps(*water_vp, *pres, fw_vle == 1, vfugc[w - 1], comp[w - 1]);
}

}  // namespace

extern "C" {

QRORB_API void KAV_FLASHAB(const qr_int* phase_code, const qr_int* water_index, const double* vfrac,
                           const double* wfrac, const double* mvapf, double* vapour, double* water) {
  fl::fractions(*phase_code, *water_index, *vfrac, *wfrac, *mvapf, *vapour, *water);
}

QRORB_API void KAV_FLASHAB1(const qr_int* phase_code, const qr_int* water_index, const double* vfrac,
                            const double* wfrac, const double* mvapf, const qr_int* fw_vle, const double* water_vp,
                            const double* pres, const double* vfugc, const double* comp, double* vapour,
                            double* water) {
  const bool caps = caps_of(*phase_code, *water_index, water_vp, pres, *fw_vle, vfugc, comp);
  fl::fractions_with_test(*phase_code, *water_index, *vfrac, *wfrac, *mvapf, caps, *vapour, *water);
}

void G_KAV_FLASHAB(const qr_int* g_p, const qr_int* phase_code, const qr_int* water_index, const double* vfrac,
                   const double* g_vfrac, const qr_int*, const double* wfrac, const double* g_wfrac, const qr_int*,
                   const double* mvapf, const double* g_mvapf, const qr_int*, double* vapour, double* g_vapour,
                   const qr_int*, double* water, double* g_water, const qr_int*) {
  tw::run(*g_p, [&] {
    tw::Frame frame;
    const std::span<Fwd> in = frame.zeros(5);
    in[0] = tw::in(vfrac, g_vfrac, 0), in[1] = tw::in(wfrac, g_wfrac, 0), in[2] = tw::in(mvapf, g_mvapf, 0);
    fl::fractions(*phase_code, *water_index, in[0], in[1], in[2], in[3], in[4]);
    tw::out(in[3], vapour, g_vapour, 0);
    tw::out(in[4], water, g_water, 0);
  });
}

void G_KAV_FLASHAB1(const qr_int* g_p, const qr_int* phase_code, const qr_int* water_index, const double* vfrac,
                    const double* g_vfrac, const qr_int*, const double* wfrac, const double* g_wfrac, const qr_int*,
                    const double* mvapf, const double* g_mvapf, const qr_int*, const qr_int* fw_vle,
                    const double* water_vp, const double*, const qr_int*, const double* pres, const double*,
                    const qr_int*, const double* vfugc, const double*, const qr_int*, const double* comp,
                    const double*, const qr_int*, double* vapour, double* g_vapour, const qr_int*, double* water,
                    double* g_water, const qr_int*) {
  tw::run(*g_p, [&] {
    const bool caps = caps_of(*phase_code, *water_index, water_vp, pres, *fw_vle, vfugc, comp);
    tw::Frame frame;
    const std::span<Fwd> in = frame.zeros(5);
    in[0] = tw::in(vfrac, g_vfrac, 0), in[1] = tw::in(wfrac, g_wfrac, 0), in[2] = tw::in(mvapf, g_mvapf, 0);
    fl::fractions_with_test(*phase_code, *water_index, in[0], in[1], in[2], caps, in[3], in[4]);
    tw::out(in[3], vapour, g_vapour, 0);
    tw::out(in[4], water, g_water, 0);
  });
}

}  // extern "C"
