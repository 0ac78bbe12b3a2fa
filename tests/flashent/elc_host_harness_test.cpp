// The block's electrolyte formulation through the model harness: a host whose variables are
// the flashed stream (molar flow, temperature, pressure, enthalpy, molar volume and the mole
// fractions), the block's own and the product stream (molar flow, temperature, pressure,
// enthalpy, molar volume and the mole fractions), on water, Na+, Cl- and NaCl(s) with halite's
// dissolution, and n-hexane for the two-liquid phase codes. One model per phase code; the
// driver's chemistry steps (activity terms, ln K, salt properties) run in every call.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flashent/block_fixture.h"
#include "qrorb/host.hpp"
#include "qrorb/host_components.hpp"
#include "qrorb/host_streams.hpp"
#include "qrorb/option_words.h"
#include "qrorb/optionsets.h"
#include "qrorb/startup.h"
#include "support/routine_harness.h"

namespace {

namespace thermo = qrorb::thermo;
using qrorb::test::BlockRun;
using qrorb::test::BlockSpec;
using Int = std::int64_t;

constexpr double kUnwritten = -7.5e55;  // what BlockRun fills its rows and derivatives with

struct Host {
  std::unique_ptr<BlockRun> run;
  qrorb::flashent::Totals t;
  Int nvar = 0;
};

Host& host() {
  static Host h;
  return h;
}

// Loads the components, lays out the chemistry record and the block for the phase code.
void build(Int phase) {
  const bool hexane = phase == -2 || phase == 3;
  std::vector<std::string> names = {"WATER", "NA+", "CL-", "NACL(S)"};
  if (hexane) names.push_back("NHEXANE");
  const Int nc = static_cast<Int>(names.size());
  qrorb::host::reset_plex();
  qrorb::host::load_components(names);
  ORB_INIT_VIREX();
  Int errors = 0;
  const qr_logical force = -1;
  KAV_ORBINITEX(&errors, &force);
  qrorb::host::Chemistry c;
  c.reactions_of_kind = {0, 0, 1};
  c.class_codes = {1, 3, 3, 4};
  if (hexane) c.class_codes.push_back(1);
  c.salt_lists = {std::vector<std::int64_t>{4}, std::vector<std::int64_t>{4}, std::vector<std::int64_t>{0}};
  c.reaction_lists = {std::vector<std::int64_t>{0}, std::vector<std::int64_t>{4}, std::vector<std::int64_t>{0},
                      std::vector<std::int64_t>{0}};
  c.coefficients = {0, 1, 1, -1};
  if (hexane) c.coefficients.push_back(0);
  c.second_matrix = c.coefficients;
  c.reaction_reals = {0.0};
  const Int record = qrorb::host::add_chemistry(c);
  const Int one = 1, desc[6] = {1, 0, record, 0, 1, 0};
  ORB_SET_VIREXN(&one, desc);

  Host& h = host();
  BlockSpec spec;
  spec.phase = phase;
  spec.counts = {nc};
  spec.modes[5] = 1;  // the salts leave with the liquid
  spec.h_row = spec.v_row = 0;
  h.run = std::make_unique<BlockRun>(spec);
  BlockRun& r = *h.run;
  r.opt.set(THERMO_OPT_OPTION_SET, 1);
  r.opt.set(THERMO_OPT_LEVEL, 4);
  r.chem_flag = 1;
  r.chem_pos = record;
  r.row0 = 0;
  h.t = r.sizes();
  r.place();
  // The product stream after the block: molar flow, temperature, pressure, enthalpy, molar
  // volume, mole fractions (no mass flows: its mass and volume words are not read).
  for (int i = 2; i < 8; ++i) r.tru[i] = r.p1 + i - 1;
  r.tru[0] = r.tru[1] = r.tru[2];
  h.nvar = r.p1 + 5 + nc;
  r.x.assign(static_cast<std::size_t>(h.nvar), 0.0);
}

qrorb::test::RoutineModel model(Int phase) {
  build(phase);
  qrorb::test::RoutineModel m;
  m.name = "ELC HOST " + std::string(phase < 0 ? "M" : "") + std::to_string(phase < 0 ? -phase : phase);
  m.other_active = 3 * 20 + 3 * 5 + 5 + 64;  // slot records, fugacities, K-values, chemistry work
  m.rtol = 1e-4;  // the activity terms' slopes are forward differences of the property call
  m.sizes = [](Int& nvar, Int& neq, Int& nnz) {
    nvar = host().nvar;
    neq = host().t.eqs;
    nnz = host().t.nnz;
  };
  m.residuals = [](const double* x, double* f, Int&) {
    Host& h = host();
    BlockRun& r = *h.run;
    r.x.assign(x, x + h.nvar);
    r.residuals(h.t.eqs);
    for (Int i = 0; i < h.t.eqs; ++i)
      if (r.res[static_cast<std::size_t>(i)] != kUnwritten) f[i] = r.res[static_cast<std::size_t>(i)];
  };
  m.twin = [](Int g_p, const double* x, const double* g_x, Int ldx, double* f, double* g_f, Int ldf, Int&) {
    Host& h = host();
    BlockRun& r = *h.run;
    r.x.assign(x, x + h.nvar);
    const std::vector<double> gx(g_x, g_x + static_cast<std::size_t>(ldx * h.nvar));
    r.twin(g_p, ldx, gx, h.t.eqs);
    for (Int i = 0; i < h.t.eqs; ++i) {
      const auto row = static_cast<std::size_t>(i);
      if (r.res[row] != kUnwritten) f[i] = r.res[row];
      for (Int k = 0; k < ldx && k < ldf; ++k) {
        const double d = r.gres[row * static_cast<std::size_t>(ldx) + static_cast<std::size_t>(k)];
        if (d != kUnwritten) g_f[row * static_cast<std::size_t>(ldf) + static_cast<std::size_t>(k)] = d;
      }
    }
  };
  return m;
}

QRORB_ROUTINE_HARNESS(ElcHostLiquid, [] { return model(-1); }, "flashent/elc_host_liquid.states");
QRORB_ROUTINE_HARNESS(ElcHostVapourLiquid, [] { return model(0); }, "flashent/elc_host_vapour_liquid.states");
QRORB_ROUTINE_HARNESS(ElcHostVapourLiquidWater, [] { return model(3); }, "flashent/elc_host_vlw.states");

}  // namespace

