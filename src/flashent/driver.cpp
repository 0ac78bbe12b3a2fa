// The residual driver's entry points: arguments read once, positions placed, then the one
// template body on double (base) or forward-mode values (twin).
#include "flash/flash_range.h"
#include "flashent/driver_body.h"
#include "flashent/entry.h"
#include "framework/general_options.h"
#include "framework/twin.h"
#include "qrorb/flash.h"
#include "qrorb/kavlink.h"
#include "qrorb_common/box_text.h"

namespace qrorb::flashent {

namespace {

qr_int g_ierr = 0;  // the block's error counter: every callee counts here, nothing reads it

// Has lasting effects besides copying: it adds the refusals to the count and advances the caller's
// position counter through place. Run it once per block call, and before drive, whose rows read
// the placed positions.
DriverCall read_call(const EntrainArgs& a) {
  DriverCall k{};
  k.unit = message_unit();
  k.c = configure(a.nss, a.ncomp, a.phase, a.nfw, a.chem, a.gen_opt, a.mass, a.volume, a.modes, k.unit, a.chem_rec);
  for (int i = 0; i < 8; ++i) k.tru[i] = a.tru[i];
  k.ids = a.ids;
  k.ld = a.ld;
  k.nsol = a.nsol;
  k.solid_ids = a.solid_ids;
  k.thermo_opt = a.thermo_opt;
  k.gen_opt = a.gen_opt;
  k.water_flag = a.water_flag;
  k.fm = a.fm;
  k.fv = a.fv;
  k.h_row = a.h_row;
  k.v_row = a.v_row;
  k.ff1 = a.ff1;
  k.ff2 = a.ff2;
  k.row = a.row;
  // The order is fixed by index: drive and further_rows read feed[0] as the molar flow, feed[1]
  // and feed[2] as temperature and pressure, and feed[5] as the first mole fraction.
  const StreamAt& f = a.feed;
  const qr_int feed[6] = {f.mole, f.temp, f.pres, f.enth, f.mvol, f.comp};
  for (int i = 0; i < 6; ++i) k.feed[i] = feed[i];
  k.solid = SolidAt{a.solid.frac, a.solid.mole, a.solid.enth, a.solid.mvol, a.solid.comp};
  k.ierr = &g_ierr;
  // Only refusals reach the caller's count; errors counted through k.ierr stay in the block's own
  // counter. Without a caller's count both share that counter.
  k.refusals = a.ierr != nullptr ? a.ierr : &g_ierr;
  *k.refusals += k.c.refused;
  k.r35 = framework::gen_opt_real(a.gen_opt, GEN_OPT_EPS_MIN);
  k.r37 = framework::gen_opt_real(a.gen_opt, GEN_OPT_EPS_PHASE);
  k.chem_rec = a.chem_rec;
  *a.pos = place(k.c, *a.pos);
  return k;
}

// Scalars arrive by address, as in Fortran, and are read here, so their pointers must be valid;
// ids may be null. pos and row stay pointers because the block advances them for the caller.
EntrainArgs entrain_args(QRORB_FLASHENT_RES_PARAMS, QRORB_FLASHENT_POSITIONS) {
  (void)unused6;
  EntrainArgs a;
  a.pos = pos, a.row = row, a.h_row = *h_row, a.v_row = *v_row;
  a.nss = *nss, a.ncomp = ncomp, a.ids = ids, a.ld = *ld, a.nsol = *nsol;
  // A host with a solid substream holds its identifiers after its substreams' own, in column n + 1.
  a.solid_ids = ids != nullptr && *nss >= 0 ? ids + *nss * *ld : nullptr;
  a.thermo_opt = thermo_opt, a.gen_opt = gen_opt;
  a.phase = *phase, a.nfw = *nfw, a.chem = *chem, a.chem_rec = *chem_rec;
  a.ff1 = *ff1, a.ff2 = *ff2, a.water_flag = *water_flag, a.mass = *mass, a.volume = *volume, a.fm = *fm, a.fv = *fv;
  // configure reads the modes by index and its boxes name them by the same index, so this order
  // must match there.
  const qr_int* modes[6] = {ent_l_in_v, ent_w_in_v, ent_s_in_v, ent_v_in_l, ent_w_in_l, salt_dest};
  for (int i = 0; i < 6; ++i) a.modes[i] = *modes[i];
  a.feed = StreamAt{*feed_mole, *feed_temp, *feed_pres, *feed_enth, *feed_mvol, *feed_comp};
  a.solid.frac = *sol_frac, a.solid.mole = *sol_mole, a.solid.enth = *sol_enth, a.solid.mvol = *sol_mvol;
  a.solid.comp = *sol_comp;
  // Ordered as the slot items from mass to composition, since further_rows indexes this array with
  // the item constants.
  const qr_int* tru[8] = {tru_mass, tru_volu, tru_mole, tru_temp, tru_pres, tru_enth, tru_mvol, tru_comp};
  for (int i = 0; i < 8; ++i) a.tru[i] = *tru[i];
  return a;
}

// The block on the phase cases' policy Case, from a body's policy and work space (slots liquid,
// vapour, water) into the driver's arrays (slots kV, kL, kW).
template <class Case, class Io>
void entrain_on(const Io& io, const EntrainArgs& a, const io::Work<Io>& w) {
  const DriverCall k = read_call(a);
  DriverIo<Case> d;
  // The solution and residual arrays are shared with the body's policy, so rows written through d
  // land directly in the caller's f.
  d.x = io.x;
  d.f = io.f;
  d.a.rec[kV] = w.rec[io::kVapour], d.a.rec[kL] = w.rec[io::kLiquid], d.a.rec[kW] = w.rec[io::kWater];
  d.a.phi[kV] = w.phi[io::kVapour], d.a.phi[kL] = w.phi[io::kLiquid], d.a.phi[kW] = w.phi[io::kWater];
  d.a.kval = w.kval;
  d.a.dslot = w.dslot;
  d.a.chem = w.chem;
  d.thermo_opt = a.thermo_opt;
  d.ierr = k.ierr;
  drive(d, k);
}

}  // namespace

// Asks the flash block's own size routine for its equation count and ignores the variables and
// nonzeros. When the flash is refused, the caller writes this many zero rows, so the row counter
// still ends where the sizes expect it.
qr_int standard_rows(const DriverCall& k) {
  const qr_int spc = k.gen_opt != nullptr ? k.gen_opt[GEN_OPT_SPARSITY] : 0,
               fw = k.gen_opt != nullptr ? k.gen_opt[GEN_OPT_FREE_WATER_VLE] : 0;
  const qr_int code = k.c.phase == -2 ? -2 : 0, nc = k.c.nc;
  // As the sizes count them: hosts size the block with both flash flags set.
  const qr_int f1 = 1, f2 = 1;
  qr_int vars = 0, eqs = 0, nnz = 0;
  KAV_FLASHNMZ(&spc, k.thermo_opt, &code, &k.c.nfw, &k.c.feff, &fw, &nc, k.ids, &f1, &f2, &vars, &eqs, &nnz);
  // Adds the flow rows written after the flash: one per phase for mass, two with volume. With free
  // water and both flows that is 3 * 2 = 6. Volume without mass adds none, as the row body returns
  // early then.
  if (k.c.flow.mass) eqs += (2 + (k.c.nfw > 0 ? 1 : 0)) * k.c.flow.count();
  return eqs;
}

void refuse_enthalpy_row(qr_int unit, qr_int h_row) {
  // A negative unit silences the box only; the caller counts the refusal either way. Unit 0 means
  // Fortran unit 6.
  if (unit < 0) return;
  box::framed(unit == 0 ? 6 : unit, box::kError,
              {"  Flash with entrainment: the standard flash needs the",
               "  row of the flashed stream's enthalpy balance", "",
               "        Enthalpy row = " + boxtext::right_int(h_row, 6), "",
               "  Action : The flash rows are written as 0."});
}

bool refuse_water_outside(const DriverCall& k) {
  const Config& c = k.c;
  if (c.nfw < 1) return false;
  // The range as the flash block takes it from the one handed to it.
  const Range r = standard_range(k.thermo_opt, c.nc);
  flash::Int first = r.d, last = r.e;
  const flash::Range range = flash::adjust_range(c.nc, first, last);
  // With a message unit the flash block's own check is handed the count. The silent path below
  // repeats the test and counts by itself, so a refusal is not lost when boxes are off.
  if (k.unit >= 0) return flash::reject_water_outside(c.nfw, range, k.unit, *k.refusals);
  // Both ends belong to the range: with 2 to 5, index 2 passes and index 1 is refused.
  if (c.nfw >= range.first && c.nfw <= range.last) return false;
  ++*k.refusals;
  return true;
}

void entrain(const io::Plain& io, const EntrainArgs& a, const io::Work<io::Plain>& w) {
  entrain_on<PlainIo>(io, a, w);
}
void entrain(const io::Twin& io, const EntrainArgs& a, const io::Work<io::Twin>& w) { entrain_on<TwinIo>(io, a, w); }

void KAV_FLASHENT_RES(QRORB_FLASHENT_RES_PARAMS, const double* x, double* f, QRORB_FLASHENT_POSITIONS, double* rec_v,
                      double* rec_l, double* rec_w, double* phi_v, double* phi_l, double* phi_w, double* kval,
                      double* dslot, double* chem_work) {
  // The work space lists liquid before vapour and the chemistry work before dslot, unlike the
  // parameter list. All are double pointers, so the compiler would accept a swapped pair.
  const io::Work<io::Plain> w{{rec_l, rec_v, rec_w}, {phi_l, phi_v, phi_w}, kval, chem_work, dslot};
  entrain(io::Plain{x, f}, entrain_args(QRORB_FLASHENT_RES_ARGS, QRORB_FLASHENT_POSITION_ARGS), w);
}

// Forward-mode twin of the entry above: each active array comes with its derivative array and that
// array's leading dimension. It runs the same template body, so its rows keep the same order.
// dslot carries no derivatives.
void G_KAV_FLASHENT_RES(const qr_int* g_p, QRORB_FLASHENT_RES_PARAMS, const double* x, const double* g_x,
                        const qr_int* ldg_x, double* f, double* g_f, const qr_int* ldg_f, QRORB_FLASHENT_POSITIONS,
                        double* rec_v, double* g_rec_v, const qr_int* ldg_rec_v, double* rec_l, double* g_rec_l,
                        const qr_int* ldg_rec_l, double* rec_w, double* g_rec_w, const qr_int* ldg_rec_w,
                        double* phi_v, double* g_phi_v, const qr_int* ldg_phi_v, double* phi_l, double* g_phi_l,
                        const qr_int* ldg_phi_l, double* phi_w, double* g_phi_w, const qr_int* ldg_phi_w,
                        double* kval, double* g_kval, const qr_int* ldg_kval, double* dslot, double* chem_work,
                        double* g_chem_work, const qr_int* ldg_chem_work) {
  twin::run(*g_p, [&] {
    const io::Work<io::Twin> w{
        {{rec_l, g_rec_l, *ldg_rec_l}, {rec_v, g_rec_v, *ldg_rec_v}, {rec_w, g_rec_w, *ldg_rec_w}},
        {{phi_l, g_phi_l, *ldg_phi_l}, {phi_v, g_phi_v, *ldg_phi_v}, {phi_w, g_phi_w, *ldg_phi_w}},
        {kval, g_kval, *ldg_kval},
        {chem_work, g_chem_work, ldg_chem_work != nullptr ? *ldg_chem_work : 0},
        dslot};
    entrain(io::Twin{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}},
            entrain_args(QRORB_FLASHENT_RES_ARGS, QRORB_FLASHENT_POSITION_ARGS), w);
  });
}

}  // namespace qrorb::flashent
