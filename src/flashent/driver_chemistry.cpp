// The residual driver's chemistry steps on its policy: the chemistry inquiry, the reactions'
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

constexpr qr_int kNoFlash = -4;  // PHASE_NOFLASH: one phase without equilibrium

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
  const qr_int set = thermo::word(thermo_opt, THERMO_OPT_OPTION_SET);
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

namespace {

// The derivative bridges of the property system's reaction and activity routines: the routine or
// its bridge, by the policy.
void krxn2(const io::Plain& io, const ReactionBlocks& b, const qr_int* ncomp, const qr_int* ids, qr_int t, qr_int p,
           const qr_int* desc, double* lnkm, double* lnk, double* dlnk) {
  const qr_int minus_one = -1, zero = 0, two = 2;
  TFION_KRXN2(&io.x[t - 1], &b.nr, &b.n12, &b.n3, b.nu, b.rreal, b.list11, ncomp, ids, &b.ns, b.salt_pos, b.salt_ids,
              lnkm, desc, &minus_one, &zero, TFRUN_KBASE, b.reals17, lnk, &io.x[p - 1], dlnk, b.ints13, &two);
}

void krxn2(const io::Twin& io, const ReactionBlocks& b, const qr_int* ncomp, const qr_int* ids, qr_int t, qr_int p,
           const qr_int* desc, const ActiveOut& lnkm, const ActiveOut& lnk, const ActiveOut& dlnk) {
  const qr_int minus_one = -1, zero = 0, g_p = ad::width();
  const Active& x = io.x;
  G_TFION_KRXN2(&g_p, &x.v[t - 1], &x.d[(t - 1) * x.ld], &x.ld, &b.nr, &b.n12, &b.n3, b.nu, b.rreal, b.list11,
                b.ints13, ncomp, ids, &b.ns, b.salt_pos, b.salt_ids, lnkm.v, lnkm.d, &lnkm.ld, desc, &minus_one,
                &zero, TFRUN_KBASE, b.reals17, lnk.v, lnk.d, &lnk.ld, &x.v[p - 1], &x.d[(p - 1) * x.ld], &x.ld,
                dlnk.v, dlnk.d, &dlnk.ld);
}

void zgamma(const io::Plain& io, const Chemistry& ch, const qr_int* ids, const qr_int* opt, qr_int comp, qr_int t,
            qr_int p, double* rec, double* phi, double* k, double* dslot, double* out, qr_int* ierr) {
  KAV_ZGAMMA(&ch.nc, ids, ch.classes, opt, ch.desc, &io.x[comp - 1], &io.x[t - 1], &io.x[p - 1], rec, phi, k, dslot,
             out, ierr);
}

void zgamma(const io::Twin& io, const Chemistry& ch, const qr_int* ids, const qr_int* opt, qr_int comp, qr_int t,
            qr_int p, const ActiveOut& rec, const ActiveOut& phi, const ActiveOut& k, double* dslot,
            const ActiveOut& out, qr_int* ierr) {
  const qr_int g_p = ad::width();
  const Active& x = io.x;
  G_KAV_ZGAMMA(&g_p, &ch.nc, ids, ch.classes, opt, ch.desc, &x.v[comp - 1], &x.d[(comp - 1) * x.ld], &x.ld,
               &x.v[t - 1], &x.d[(t - 1) * x.ld], &x.ld, &x.v[p - 1], &x.d[(p - 1) * x.ld], &x.ld, rec.v, rec.d,
               &rec.ld, phi.v, phi.d, &phi.ld, k.v, k.d, &k.ld, dslot, out.v, out.d, &out.ld, ierr);
}

}  // namespace

template <class Io>
void DriverIo<Io>::reactions(const Chemistry& ch, const qr_int* ncomp, const qr_int* ids, qr_int t, qr_int p) const {
  const ReactionBlocks b = reaction_blocks(ch.nc);
  krxn2(*this, b, ncomp, ids, t, p, ch.desc, io::from(a.chem, ch.lnkm() + 1), io::from(a.chem, ch.lnk() + 1),
        io::from(a.chem, ch.dlnk() + 1));
}

template <class Io>
void DriverIo<Io>::salts(const Chemistry& ch, qr_int t, qr_int p) const {
  // The fugacity coefficient of the salt calls, which nobody reads; without room in the work
  // array the calls are not made and count an error.
  io::Scratch scratch;
  const Out phi = scratch.take(*this, 1);
  if (!scratch.ok()) {
    ++*ierr;
    return;
  }
  for (qr_int i = 1; i <= ch.ns; ++i) {
    const qr_int id = salt_id(ch.ns, i);
    thermo(kNoFlash, 1, &id, 0, t, p, a.rec[kW], phi, a.kval);
    io::set(a.chem, ch.salt_h() + i, io::word(a.rec[kW], 3));
    io::set(a.chem, ch.salt_v() + i, io::word(a.rec[kW], 2));
  }
}

template <class Io>
void DriverIo<Io>::activity(const Chemistry& ch, int r, const qr_int* ids, qr_int comp, qr_int t, qr_int p,
                            qr_int at) const {
  zgamma(*this, ch, ids, thermo_opt, comp, t, p, a.rec[r], a.phi[r], a.kval, a.dslot, io::from(a.chem, at + 1), ierr);
}

template void DriverIo<PlainIo>::reactions(const Chemistry&, const qr_int*, const qr_int*, qr_int, qr_int) const;
template void DriverIo<TwinIo>::reactions(const Chemistry&, const qr_int*, const qr_int*, qr_int, qr_int) const;
template void DriverIo<PlainIo>::salts(const Chemistry&, qr_int, qr_int) const;
template void DriverIo<TwinIo>::salts(const Chemistry&, qr_int, qr_int) const;
template void DriverIo<PlainIo>::activity(const Chemistry&, int, const qr_int*, qr_int, qr_int, qr_int, qr_int) const;
template void DriverIo<TwinIo>::activity(const Chemistry&, int, const qr_int*, qr_int, qr_int, qr_int, qr_int) const;

}  // namespace qrorb::flashent
