// The residual driver's chemistry steps, base and twin: the chemistry inquiry, the reactions'
// equilibrium constants, the salt species' enthalpies and molar volumes, and the activity
// coefficients of the liquid slots, all into the chemistry work vector.
#include <vector>

#include "flashent/chemistry_blocks.h"
#include "flashent/driver_io.h"
#include "qrorb/electrolyte.h"
#include "qrorb/flashent_bridges.h"
#include "qrorb/inquiries.h"
#include "qrorb/optionsets.h"
#include "qrorb/thermo.h"
#include "thermo/option_words.h"

namespace qrorb::flashent {
namespace {

constexpr qr_int kLd = ad::kMaxDirections;
constexpr qr_int kNoFlash = -4;  // PHASE_NOFLASH: one phase without equilibrium
const double kOne = 1.0;
const double kZeroGrad[ad::kMaxDirections] = {};

const double* reals(int w, qr_int count) {
  const qr_word* b = chemistry_block(w, count);
  return b != nullptr ? &b->r : nullptr;
}
const qr_int* ints(int w, qr_int count) {
  const qr_word* b = chemistry_block(w, count);
  return b != nullptr ? &b->i : nullptr;
}

// The identifier of salt species s (from 1), 0 when the record's list is out of reach.
qr_int salt_id(qr_int ns, qr_int s) {
  const qr_int* ids = ints(7, ns);
  return ids != nullptr ? ids[s - 1] : 0;
}

// The fugacity coefficient of the salt calls, which nobody reads.
struct SaltScratch {
  double phi[2] = {};
  double g_phi[2 * ad::kMaxDirections] = {};
};

}  // namespace

Chemistry inquire_chemistry(qr_int record, const qr_int* ncomp, const qr_int* thermo_opt) {
  KAV_INQ_CHEMISTRY(&record, ncomp);
  Chemistry ch;
  ch.nc = ncomp[0] > 0 ? ncomp[0] : 0;
  ch.nr = CHEMISTRY_IDX[0] > 0 ? CHEMISTRY_IDX[0] : 0;
  ch.ns = CHEMISTRY_IDX[4] > 0 ? CHEMISTRY_IDX[4] : 0;
  ch.classes = ints(5, ch.nc);
  if (ch.classes == nullptr) {
    // A class list out of the work array's reach: no component takes part in the activities.
    static std::vector<qr_int> none;
    none.assign(static_cast<std::size_t>(ch.nc), 0);
    ch.classes = none.data();
  }
  const qr_int set = thermo::word(thermo_opt, thermo::kOptionSet);
  ORB_GET_VIREX(&set, ch.desc);
  return ch;
}

ReactionBlocks reaction_blocks(qr_int nc) {
  ReactionBlocks b;
  b.nr = CHEMISTRY_IDX[0];
  b.n12 = CHEMISTRY_IDX[1] + CHEMISTRY_IDX[2];
  b.n3 = CHEMISTRY_IDX[3];
  b.ns = CHEMISTRY_IDX[4];
  const qr_int nr = b.nr > 0 ? b.nr : 0, ns = b.ns > 0 ? b.ns : 0;
  b.nu = reals(15, nc * nr);
  b.rreal = reals(16, nr);
  b.list11 = ints(11, nr);
  b.salt_pos = ints(7, ns);
  b.salt_ids = ints(8, ns);
  b.reals17 = reals(17, 1);
  b.ints13 = ints(13, 1);
  return b;
}

void DriverPlain::reactions(const Chemistry& ch, const qr_int* ncomp, const qr_int* ids, qr_int t, qr_int p) const {
  const ReactionBlocks b = reaction_blocks(ch.nc);
  const qr_int minus_one = -1, zero = 0, two = 2;
  double* w = a.chem;
  TFION_KRXN2(&x[t - 1], &b.nr, &b.n12, &b.n3, b.nu, b.rreal, b.list11, ncomp, ids, &b.ns, b.salt_pos, b.salt_ids,
              w + ch.lnkm(), ch.desc, &minus_one, &zero, TFRUN_KBASE, b.reals17, w + ch.lnk(), &x[p - 1],
              w + ch.dlnk(), b.ints13, &two);
}

void DriverPlain::salts(const Chemistry& ch, qr_int t, qr_int p) const {
  double* w = a.chem;
  double* rec = a.rec[kW];
  static SaltScratch s;
  for (qr_int i = 1; i <= ch.ns; ++i) {
    const qr_int id = salt_id(ch.ns, i), code = kNoFlash, one = 1;
    KAV_THERMO(thermo_opt, &code, &one, &id, &kOne, &kOne, &x[t - 1], &x[p - 1], rec, rec, s.phi, s.phi, a.kval,
               a.dslot, ierr);
    w[ch.salt_h() + i - 1] = rec[2];
    w[ch.salt_v() + i - 1] = rec[1];
  }
}

void DriverPlain::activity(const Chemistry& ch, int r, const qr_int* ids, qr_int comp, qr_int t, qr_int p,
                           qr_int at) const {
  KAV_ZGAMMA(&ch.nc, ids, ch.classes, thermo_opt, ch.desc, &x[comp - 1], &x[t - 1], &x[p - 1], a.rec[r], a.phi[r],
             a.kval, a.dslot, a.chem + at, ierr);
}

void DriverTwin::reactions(const Chemistry& ch, const qr_int* ncomp, const qr_int* ids, qr_int t, qr_int p) const {
  const ReactionBlocks b = reaction_blocks(ch.nc);
  const qr_int minus_one = -1, zero = 0, g_p = ad::width();
  const ActiveOut& w = a.chem;
  auto V = [&](qr_int off) { return w.v + off; };
  auto G = [&](qr_int off) { return w.d + off * w.ld; };
  G_TFION_KRXN2(&g_p, &x.v[t - 1], &x.d[(t - 1) * x.ld], &x.ld, &b.nr, &b.n12, &b.n3, b.nu, b.rreal, b.list11,
                b.ints13, ncomp, ids, &b.ns, b.salt_pos, b.salt_ids, V(ch.lnkm()), G(ch.lnkm()), &w.ld, ch.desc,
                &minus_one, &zero, TFRUN_KBASE, b.reals17, V(ch.lnk()), G(ch.lnk()), &w.ld, &x.v[p - 1],
                &x.d[(p - 1) * x.ld], &x.ld, V(ch.dlnk()), G(ch.dlnk()), &w.ld);
}

void DriverTwin::salts(const Chemistry& ch, qr_int t, qr_int p) const {
  const qr_int g_p = ad::width();
  const ActiveOut& w = a.chem;
  const ActiveOut& rec = a.rec[kW];
  static SaltScratch s;
  for (qr_int i = 1; i <= ch.ns; ++i) {
    const qr_int id = salt_id(ch.ns, i), code = kNoFlash, one = 1;
    G_KAV_THERMO(&g_p, thermo_opt, &code, &one, &id, &kOne, kZeroGrad, &kLd, &kOne, kZeroGrad, &kLd, &x.v[t - 1],
                 &x.d[(t - 1) * x.ld], &x.ld, &x.v[p - 1], &x.d[(p - 1) * x.ld], &x.ld, rec.v, rec.d, &rec.ld,
                 rec.v, rec.d, &rec.ld, s.phi, s.g_phi, &kLd, s.phi, s.g_phi, &kLd, a.kval.v, a.kval.d, &a.kval.ld,
                 a.dslot, ierr);
    twin::out(twin::in(rec.v, rec.d, rec.ld, 3), w.v, w.d, w.ld, ch.salt_h() + i);
    twin::out(twin::in(rec.v, rec.d, rec.ld, 2), w.v, w.d, w.ld, ch.salt_v() + i);
  }
}

void DriverTwin::activity(const Chemistry& ch, int r, const qr_int* ids, qr_int comp, qr_int t, qr_int p,
                          qr_int at) const {
  const qr_int g_p = ad::width();
  const ActiveOut &rec = a.rec[r], &phi = a.phi[r], &k = a.kval, &w = a.chem;
  G_KAV_ZGAMMA(&g_p, &ch.nc, ids, ch.classes, thermo_opt, ch.desc, &x.v[comp - 1], &x.d[(comp - 1) * x.ld], &x.ld,
               &x.v[t - 1], &x.d[(t - 1) * x.ld], &x.ld, &x.v[p - 1], &x.d[(p - 1) * x.ld], &x.ld, rec.v, rec.d,
               &rec.ld, phi.v, phi.d, &phi.ld, k.v, k.d, &k.ld, a.dslot, w.v + at, w.d + at * w.ld, &w.ld, ierr);
}

}  // namespace qrorb::flashent
