// KAV_COMPR_PROPEQ, its twin and KAV_COMPR_PROPNMZ: the arguments gathered into PropertyBlockArgs,
// then the template the method blocks run, and the block's counts.
#include <string_view>

#include "framework/twin.h"
#include "models/compressors/compr_blocks.h"
#include "models/compressors/compr_property_rows.h"

using namespace qrorb;
using namespace qrorb::compr;

namespace {

// Scalars are read through their pointers once here, while comps, thermo_opt and gen_opt stay the
// caller's arrays and must outlive the call. The work records are left unset, because the base and
// twin entries lay them out differently; each entry fills b.w before calling property_rows.
template <class Io>
PropertyBlockArgs<Io> block_args(qr_int* split, const qr_int* nc, const qr_int* comps, qr_int* thermo_opt,
                                 const qr_int* gen_opt, const char* name, qr_len name_len, const qr_int* evaluate,
                                 const qr_int* phase, const qr_int* nfw, const qr_int* chem, const qr_int* chemrec,
                                 const qr_int* mass, const qr_int* volume, const qr_int* const (&modes)[6],
                                 const qr_int* flow, const qr_int* temp, const qr_int* pres) {
  PropertyBlockArgs<Io> b;
  // The start position goes in by value and the same word receives the advanced position, which
  // property_rows stores once it has placed the flash block.
  b.split = *split, b.split_end = split;
  b.nc = *nc, b.comps = comps, b.topt = thermo_opt, b.gen_opt = gen_opt;
  // A length of zero or less gives an empty name instead of a huge unsigned length.
  b.prop = phase_property(std::string_view(name, static_cast<std::size_t>(name_len > 0 ? name_len : 0)));
  b.evaluate = *evaluate != 0;
  b.state = {*phase, *nfw, *chem, *chemrec};
  b.mass = *mass, b.volume = *volume;
  for (int i = 0; i < 6; ++i) b.modes.m[i] = *modes[i];
  b.flow = *flow, b.temp = *temp, b.pres = *pres;
  return b;
}

}  // namespace

// Both entries expand this in their own scope, so their parameters must keep these exact names.
// The braced list binds to the six-pointer array reference.
#define QRORB_PROPEQ_ARGS(Io)                                                                                      \
  block_args<Io>(split, nc, comps, thermo_opt, gen_opt, name, name_len, evaluate, phase, nfw, chem, chemrec, mass, \
                 volume, {mode1, mode2, mode3, mode4, mode5, mode6}, flow, temp, pres)

extern "C" {

void KAV_COMPR_PROPEQ(QRORB_COMPR_PROPEQ_HEAD, const double* x, double* f, const qr_int* flow, const qr_int* temp,
                      const qr_int* pres, double* rec_v, double* rec_l, double* rec_w, double* phi_v, double* phi_l,
                      double* phi_w, double* kval, double* dx, double* work, qr_len name_len) {
  PropertyBlockArgs<io::Plain> b = QRORB_PROPEQ_ARGS(io::Plain);
  // Records go in as liquid, vapour, water, unlike the parameter order; swapping them would give a
  // phase slot the other phase's properties.
  b.w = {{rec_l, rec_v, rec_w}, {phi_l, phi_v, phi_w}, kval, work, dx};
  *block = property_rows(io::Plain{x, f}, b, *block, *nrow);
}

void G_KAV_COMPR_PROPEQ(QRORB_G_COMPR_PROPEQ_PARAMS) {
  (void)g_dx, (void)ldg_dx;  // the property calls' derivatives come through the records
  twin::run(*g_p, [&] {
    PropertyBlockArgs<io::Twin> b = QRORB_PROPEQ_ARGS(io::Twin);
    // Each record travels with its derivative array and that array's leading dimension.
    b.w.rec[io::kLiquid] = {rec_l, g_rec_l, *ldg_rec_l};
    b.w.rec[io::kVapour] = {rec_v, g_rec_v, *ldg_rec_v};
    b.w.rec[io::kWater] = {rec_w, g_rec_w, *ldg_rec_w};
    b.w.phi[io::kLiquid] = {phi_l, g_phi_l, *ldg_phi_l};
    b.w.phi[io::kVapour] = {phi_v, g_phi_v, *ldg_phi_v};
    b.w.phi[io::kWater] = {phi_w, g_phi_w, *ldg_phi_w};
    b.w.kval = {kval, g_kval, *ldg_kval};
    b.w.chem = {work, nullptr, 0};  // handed through unread
    b.w.dslot = dx;
    *block = property_rows(io::Twin{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}}, b, *block, *nrow);
  });
}

// The counts are added to the caller's totals, so those must hold valid values on entry. With nc =
// 3, CPRR, and a vapour and a liquid slot only, 5 variables, 5 rows and 1 * 2 + 2 * 15 = 32
// nonzeros are added.
void KAV_COMPR_PROPNMZ(const qr_int* nc, const char* name, const qr_int* phase, const qr_int* nfw, const qr_int* chem,
                       const qr_int* chemrec, qr_int* nvar, qr_int* neq, qr_int* nnz, qr_len name_len) {
  const PhaseProperty p = phase_property(
      std::string_view(name, static_cast<std::size_t>(name_len > 0 ? name_len : 0)));
  const compr::Sizes z = property_block_sizes(*nc, p, *phase, *nfw, *chem, *chemrec);
  *nvar += z.nvar, *neq += z.neq, *nnz += z.nnz;
}

}  // extern "C"
