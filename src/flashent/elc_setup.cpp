// The electrolyte formulation's view of the chemistry record and of GEN_OPT.
#include "flashent/elc_setup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "flashent/chemistry_blocks.h"
#include "framework/box.h"
#include "framework/general_options.h"
#include "qrorb/inquiries.h"
#include "qrorb_common/box_text.h"

namespace qrorb::flashent {

namespace {

// One refusal: counted in the set-up, boxed when a unit is given.
void elc_refuse(ElcSetup& s, qr_int unit, const std::vector<std::string>& text) {
  ++s.refused;
  if (unit < 0) return;
  box::framed(unit == 0 ? 6 : unit, box::kError, text);
}

// Whether a product-form row takes a power below 1 of an activity: a coefficient of magnitude
// below 1 in an equilibrium reaction, or a signed coefficient below 1 of a component other than
// the key in a salt reaction.
bool takes_power_below_one(const ElcChem& ch, qr_int nc) {
  for (qr_int r = 1; r <= ch.neq; ++r)
    for (qr_int j = 1; j <= nc; ++j)
      if (const double nu = ch.nu(nc, j, r); nu != 0.0 && std::fabs(nu) < 1.0) return true;
  for (qr_int i = 1; i <= ch.nsrxn; ++i) {
    const qr_int r = ch.neq + ch.nfull + i;
    for (qr_int j = 1; j <= nc; ++j)
      if (const double nu = ch.nu(nc, j, r); j != ch.rkey(r) && nu != 0.0 && nu < 1.0) return true;
  }
  return false;
}

}  // namespace

ElcOpts elc_options(const qr_int* gen_opt, qr_int phase) {
  ElcOpts o;
  if (gen_opt == nullptr) {
    o.lfloor = kLogFloorStandIn;
    return o;
  }
  o.slk = gen_opt[GEN_OPT_COMPLEMENTARITY] != 0 ? 1 : 0;
  o.eqform = gen_opt[GEN_OPT_EQ_FORM] == 2 ? 2 : 1;
  o.key = phase == -2 || phase == 3 ? gen_opt[GEN_OPT_KEY_COMP] : 0;
  o.epsmin = framework::gen_opt_real(gen_opt, GEN_OPT_EPS_MIN);
  o.epsph = framework::gen_opt_real(gen_opt, GEN_OPT_EPS_PHASE);
  o.epssalt = framework::gen_opt_real(gen_opt, GEN_OPT_EPS_SALT);
  o.xfloor = framework::gen_opt_real(gen_opt, GEN_OPT_LOG_FLOOR);
  o.lfloor = o.xfloor > 0.0 ? o.xfloor : kLogFloorStandIn;
  return o;
}

ElcSetup elc_setup(qr_int chem_pos, qr_int nc, qr_int phase, const qr_int* gen_opt, qr_int unit) {
  ElcSetup s;
  KAV_INQ_CHEMISTRY(&chem_pos, &nc);
  const qr_int* w = CHEMISTRY_IDX;
  ElcChem& ch = s.ch;
  ch.nrxn = w[0];
  ch.neq = w[1];
  ch.nfull = w[2];
  ch.nsrxn = w[3];
  ch.nsalt = w[4];
  // Each block with the count the formulation reads of it: keys and forms of every reaction the
  // counts name, a stoichiometric column per reaction, a class per component, a position per
  // salt species.
  const qr_int nr = std::max<qr_int>({ch.nrxn, ch.neq + ch.nfull + ch.nsrxn, 0});
  auto block = [&](int word, qr_int count) {
    const qr_word* b = chemistry_block(word, count);
    if (count > 0 && b == nullptr) s.readable = false;
    return b;
  };
  if (nr > QRORB_PLEX_WORDS) s.readable = false;
  ch.cls = block(5, nc);
  ch.saltpos = block(6, ch.nsalt);
  ch.key = block(10, nr);
  ch.form = block(12, nr);
  ch.stoich = s.readable ? block(14, nc * nr) : nullptr;
  if (!s.readable) {
    elc_refuse(s, unit,
               {"  Flash with entrainment: the chemistry record places", "  its blocks outside the work array", "",
                "        Record position = " + boxtext::right_int(chem_pos, 10), "",
                "  Action : No phase-equilibrium variables, equations",
                "           or outlet streams are added for this stream."});
    return s;
  }
  // Reactions are numbered equilibrium, complete, salt: the counts size the block by the sum of
  // the three kinds and the positions by the reaction count, so counts that disagree (or one
  // below 0) would place past the counted variables and read rows beyond X.
  const bool counts_add_up = ch.nrxn == ch.neq + ch.nfull + ch.nsrxn && ch.neq >= 0 && ch.nfull >= 0 && ch.nsrxn >= 0;
  if (!counts_add_up) {
    s.readable = false;
    elc_refuse(s, unit,
               {"  Flash with entrainment: the chemistry record's reaction",
                "  counts do not add up (reactions = equilibrium +", "  complete + salt, none below 0)", "",
                "        Reactions      = " + boxtext::right_int(ch.nrxn, 6),
                "        Equilibrium    = " + boxtext::right_int(ch.neq, 6),
                "        Complete       = " + boxtext::right_int(ch.nfull, 6),
                "        Salt           = " + boxtext::right_int(ch.nsrxn, 6), "",
                "  Action : No phase-equilibrium variables, equations",
                "           or outlet streams are added for this stream."});
    return s;
  }
  // The complete and salt reactions' keys and the salts' positions index the stream's components.
  auto inside = [&](qr_int i) { return i >= 1 && i <= nc; };
  bool keys_inside = true;
  for (qr_int r = ch.neq + 1; r <= ch.neq + ch.nfull + ch.nsrxn; ++r) keys_inside = keys_inside && inside(ch.rkey(r));
  for (qr_int k = 1; k <= ch.nsalt; ++k) keys_inside = keys_inside && inside(ch.spos(k));
  if (!keys_inside) {
    s.readable = false;
    elc_refuse(s, unit,
               {"  Flash with entrainment: the chemistry record names a", "  component the stream does not have", "",
                "        Record position = " + boxtext::right_int(chem_pos, 10), "",
                "  Action : No phase-equilibrium variables, equations",
                "           or outlet streams are added for this stream."});
    return s;
  }
  s.o = elc_options(gen_opt, phase);
  s.spc = gen_opt != nullptr ? gen_opt[GEN_OPT_SPARSITY] : 0;
  for (qr_int i = 1; i <= nc; ++i) {
    const qr_int c = ch.cls[i - 1].i;
    if (ElcChem::known_class(c)) continue;
    elc_refuse(s, unit,
               {"  Flash with entrainment: unknown electrolyte class code", "",
                "        Component  = " + boxtext::right_int(i, 6),
                "        Class code = " + boxtext::right_int(c, 6), "",
                "  Action : The component is taken as class 2 (matched", "           by the reactions alone)."});
  }
  // The salt slot holds one flow per salt reaction and the outlets take one per salt species:
  // counts that differ would lose salt or read past the salt flows.
  if (ch.nsalt != ch.nsrxn) {
    s.readable = false;
    elc_refuse(s, unit,
               {"  Flash with entrainment: salt species and salt reactions", "  do not match one to one", "",
                "        Salt species   = " + boxtext::right_int(ch.nsalt, 6),
                "        Salt reactions = " + boxtext::right_int(ch.nsrxn, 6), "",
                "  Action : No phase-equilibrium variables, equations",
                "           or outlet streams are added for this stream."});
    return s;
  }
  if (s.o.eqform == 2 && !(s.o.xfloor > 0.0))
    elc_refuse(s, unit,
               {"  Flash with entrainment: the log form of the electrolyte",
                "  rows needs a positive composition floor (GEN_OPT 47)", "",
                "  Action : The logarithms are continued below 1E-12."});
  // With a floor of 0 the product form's powers below 1 take the stand-in's threshold.
  if (s.o.eqform == 1 && !(s.o.xfloor * s.o.xfloor > 0.0) && takes_power_below_one(ch, nc))
    elc_refuse(s, unit,
               {"  Flash with entrainment: a reaction coefficient below 1",
                "  in the product form of the electrolyte rows needs a", "  positive composition floor (GEN_OPT 47)",
                "", "  Action : Such powers are continued below 1E-24."});
  return s;
}

}  // namespace qrorb::flashent
