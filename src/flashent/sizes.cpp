// Sizes of the block: the formulation's counts, the further substreams' phase-slot blocks, the
// outlet streams with one nonzero per variable each outlet row depends on, and the entrainment
// fractions.
#include "flashent/block.h"
#include "flashent/cases.h"
#include "flashent/elc_cases.h"
#include "flashent/entry.h"
#include "flashent/outlet_terms.h"
#include "qrorb/flash.h"
#include "qrorb/flashent.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"

namespace qrorb::flashent {
namespace {

// Gathers what the four counting steps share. `c` is a reference, so the Config must outlive it;
// the flags `ff1` and `ff2` go on to the case counters as their enthalpy and volume row flags.
struct Inputs {
  const Config& c;
  const qr_int* ids;
  qr_int nsol;
  qr_int* thermo_opt;
  const qr_int* gen_opt;
  qr_int ff1, ff2, water_flag;
};

// A missing option array reads as 0 for each word. The index is used as it stands, unlike the
// thermo_opt words in standard_range, which are numbered from 1.
qr_int gen(const qr_int* g, int w) { return g != nullptr ? g[w] : 0; }

// Takes the plain flash's counts from KAV_FLASHNMZ and then adds what that call has no arguments
// for: the second liquid's nonzeros and the flow variables.
void count_standard(const Inputs& in, Totals& t) {
  const Config& c = in.c;
  const qr_int spc = gen(in.gen_opt, GEN_OPT_SPARSITY), fw = gen(in.gen_opt, GEN_OPT_FREE_WATER_VLE);
  // Phase codes other than -2 are all passed on as 0; -2 stays because two liquids also need the
  // extra term below.
  const qr_int code = c.phase == -2 ? -2 : 0;
  qr_int nc = c.nc;
  KAV_FLASHNMZ(&spc, in.thermo_opt, &code, &c.nfw, &c.feff, &fw, &nc, in.ids, &in.ff1, &in.ff2, &t.vars, &t.eqs,
               &t.nnz);
  const Range r = standard_range(in.thermo_opt, c.nc);
  // With sparsity option 3 the second liquid's range runs to the last component instead of
  // stopping at the range's end.
  if (code == -2) t.nnz += second_liquid_nonzeros(spc, in.thermo_opt, in.ids, c.nc, spc == 3 ? c.nc : r.e);
  if (!c.flow.mass) return;
  t.vars += 2;
  t.eqs += 2;
  // One mass flow row for each of two slots: the first reaches components 1..e, the second d..nc,
  // each with 2 further nonzeros. With nc = 5, d = 2 and e = 4 this is 6 + 6 = 12.
  t.nnz += (r.e + 2) + (c.nc - r.d + 1 + 2);
  // Volume flow is counted only together with mass flow, because the return above leaves first.
  // The two rows take 3 nonzeros each.
  if (c.flow.volume) {
    t.vars += 2;
    t.eqs += 2;
    t.nnz += 6;
  }
  // The free-water slot holds one component, so its mass flow row has 2 nonzeros whatever nc is.
  if (c.nfw > 0) {
    t.vars += c.flow.count();
    t.eqs += c.flow.count();
    t.nnz += 2 + (c.flow.volume ? 3 : 0);
  }
}

// The sparsity option comes from the electrolyte part of the configuration here, not from gen_opt
// as in the other formulations.
void count_electrolyte(const Inputs& in, Totals& t) {
  const Config& c = in.c;
  ElcCountArgs a;
  a.phase = c.phase;
  a.ncomp = c.ncomp;
  a.ids = in.ids;
  a.thermo_opt = in.thermo_opt;
  a.spc = c.elc.spc;
  a.nsolid = in.nsol;
  a.flow = c.flow;
  a.h_row = in.ff1;
  a.v_row = in.ff2;
  a.ch = c.elc.ch;
  a.o = c.elc.o;
  elc_count_case(a, t);
}

// Picks the counter by formulation. The standard and electrolyte ones have their own argument
// sets; the clipped and complementarity ones share CountArgs and are told apart by count_case.
void count_formulation(const Inputs& in, Totals& t) {
  const Config& c = in.c;
  if (!has_slots(c)) return;
  if (c.form == Form::standard) return count_standard(in, t);
  if (c.form == Form::electrolyte) return count_electrolyte(in, t);
  CountArgs a;
  a.spc = gen(in.gen_opt, GEN_OPT_SPARSITY);
  a.thermo_opt = in.thermo_opt;
  a.phase_code = c.phase;
  a.nfw = c.nfw;
  // The key component counts for phase codes -2 and 3 only. For the others it is 0, which makes
  // the case counters leave out the nonzeros of the slack factors.
  a.k = c.phase == -2 || c.phase == 3 ? gen(in.gen_opt, GEN_OPT_KEY_COMP) : 0;
  a.feff_opt = c.feff;
  a.fw_opt = gen(in.gen_opt, GEN_OPT_FREE_WATER_VLE);
  a.mass = c.flow.mass ? 1 : 0;
  a.volume = c.flow.volume ? 1 : 0;
  a.ncomp = c.ncomp;
  a.ids = in.ids;
  a.solid_count = in.nsol;
  a.h_flag = in.ff1;
  a.v_flag = in.ff2;
  count_case(c.form == Form::clipped ? Formulation::clipped : Formulation::complementarity, a, t);
}

// The phase-slot blocks of substreams 2..n, and the rows of the host's true-species block for them.
void count_further(const Inputs& in, Totals& t) {
  const Config& c = in.c;
  if (!has_slots(c)) return;
  // One slot takes n + 1 more nonzeros than the others; which one depends on the thermodynamic
  // options and the water flag as well as on the configuration.
  const int receiving = receiving_slot(c, in.thermo_opt, in.water_flag);
  const bool true_block = KAV_ISTRUE(&c.phase, &c.chem) != 0;
  // Substream 1 is left out because the formulation's own count covers it.
  for (qr_int i = 2; i <= c.nss; ++i) {
    const qr_int n = count_of(c, i);
    if (n <= 0) continue;
    // The mass flow row reaches all n mole fractions and 2 more variables; the volume flow row
    // takes 3.
    const qr_int flows = (c.flow.mass ? n + 2 : 0) + (c.flow.volume ? 3 : 0);
    for (int slot : {FLASHENT_IDX_VSLOT, FLASHENT_IDX_LSLOT, FLASHENT_IDX_WSLOT}) {
      if (!slot_present(c, slot)) continue;
      t.vars += block_length(c, i);
      t.eqs += block_length(c, i);
      // For n = 2 without flow variables a slot has 17 nonzeros, and the receiving slot 20.
      t.nnz += 3 * n + 11 + flows + (slot == receiving ? n + 1 : 0);
    }
    // Its variables are the host's: rows only, each taking the flashed stream's flows.
    if (true_block) {
      t.eqs += block_length(c, i);
      t.nnz += 4 * n + 12 + flows;
    }
  }
}

// Each outlet row brings one variable of its own, so equations and variables grow by the same
// number; the nonzeros come from the same shape, which keeps the two counts consistent.
void count_outlets(const Inputs& in, Totals& t) {
  const Config& c = in.c;
  const OutletShape shape{c, in.ids, in.nsol};
  for (Outlet o : {Outlet::vapour, Outlet::liquid, Outlet::water}) {
    if (!outlet_present(c, o)) continue;
    for (qr_int l = 1; l <= c.nss; ++l) {
      const qr_int rows = outlet_rows(shape, o, l);
      t.vars += rows;
      t.eqs += rows;
      t.nnz += outlet_nonzeros(shape, o, l);
    }
  }
}

// Adds variables without equations, so these fractions widen the gap between the two totals.
void count_fractions(const Config& c, Totals& t) {
  if (!has_slots(c)) return;
  // Mode 1 is one fraction for the whole stream, mode 2 one per substream, and other modes none.
  // With three substreams and modes 1, 2, 0, 0 this adds 1 + 3 = 4.
  for (qr_int m : {c.modes.l, c.modes.w, c.modes.vl, c.modes.wl}) t.vars += m == 1 ? 1 : (m == 2 ? c.nss : 0);
  if (c.modes.s == 1) t.vars += 1;
}

}  // namespace

// Without an option array each component is taken to distribute, so the range is 1..nc. Otherwise
// the two words, numbered from 1, are clamped to the component count.
Range standard_range(const qr_int* thermo_opt, qr_int nc) {
  if (thermo_opt == nullptr) return Range{1, nc};
  return clamp_range(thermo_opt[THERMO_OPT_DIST_FIRST - 1], thermo_opt[THERMO_OPT_DIST_LAST - 1], nc, false);
}

}  // namespace qrorb::flashent

namespace fe = qrorb::flashent;

extern "C" {

// Adds to the caller's three counters instead of setting them, so they must hold valid numbers on
// entry. The scalar arguments are read without a null test; only `gen_opt` and `thermo_opt` have
// one in the counting steps here.
QRORB_API void KAV_FLASHENT_NMZ(const qr_int* nss, const qr_int*, const qr_int* ncomp, const qr_int* ids,
                                const qr_int* nsol, qr_int* thermo_opt, const qr_int* gen_opt, const qr_int* phase,
                                const qr_int* nfw, const qr_int* chem, const qr_int* chem_rec, const qr_int* mass,
                                const qr_int* volume, const qr_int* water_flag, const qr_int* ent_l_in_v,
                                const qr_int* ent_w_in_v, const qr_int* ent_s_in_v, const qr_int* ent_v_in_l,
                                const qr_int* ent_w_in_l, const qr_int* salt_dest, const qr_int* flash_flag1,
                                const qr_int* flash_flag2, qr_int* nvar, qr_int* neq, qr_int* nnz) {
  // The order is fixed by what configure expects: the three fractions entrained in the vapour, the
  // two in the liquid, then the salt's destination. All are the same type, so a swap would
  // compile.
  const qr_int modes[6] = {*ent_l_in_v, *ent_w_in_v, *ent_s_in_v, *ent_v_in_l, *ent_w_in_l, *salt_dest};
  const fe::Config c = fe::configure(*nss, ncomp, *phase, *nfw, *chem, gen_opt, *mass, *volume, modes,
                                     fe::message_unit(), *chem_rec);
  const fe::Inputs in{c, ids, *nsol, thermo_opt, gen_opt, *flash_flag1, *flash_flag2, *water_flag};
  fe::Totals t;
  fe::count_formulation(in, t);
  fe::count_further(in, t);
  fe::count_outlets(in, t);
  fe::count_fractions(c, t);
  *nvar += t.vars;
  *neq += t.eqs;
  *nnz += t.nnz;
}

}  // extern "C"
