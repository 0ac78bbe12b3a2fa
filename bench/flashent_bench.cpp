// Cost of the phase cases' derivative twins against their base routines, 20 components: the
// clipped-fraction two-phase case and the complementarity three-phase case, at 1, 10 and 50
// directions. Each twin benchmark reports twin_over_base beside the target 1 + 0.5 p.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "flashent/cases.h"
#include "qrorb/flashent.h"
#include "qrorb/host.hpp"
#include "qrorb/host_components.hpp"
#include "qrorb/host_records.hpp"
#include "qrorb/startup.h"
#include "twin_ratio.h"

namespace {

namespace fe = qrorb::flashent;
constexpr qr_int kNc = 20;

// One phase case ready to evaluate: its point, property values and argument block. args holds
// pointers into this object (ids and row), so an Instance should stay where it was constructed; a
// copy's args would still point at the original.
struct Instance {
  fe::Formulation form;
  qr_int phase;
  std::vector<qr_int> ids, ncomp{kNc};
  std::vector<double> x, f, phi[3];
  double v[3] = {0.9, 0.05, 0.02}, h[3] = {-1.5, -3.0, -4.0}, kw = 0.3;
  qr_int row = 0;
  fe::ResArgs args;

  Instance(fe::Formulation fo, qr_int code) : form(fo), phase(code) {
    // The host is reset and loaded once per process; later instances reuse the loaded components.
    static bool loaded = false;
    if (!loaded) {
      const std::vector<std::string> names = {"METHANE",  "ETHANE",   "PROPANE",  "NBUTANE",  "IBUTANE",
                                              "NPENTANE", "IPENTANE", "NHEXANE",  "NHEPTANE", "NOCTANE",
                                              "NNONANE",  "NDECANE",  "N2",       "CO2",      "H2S",
                                              "BENZENE",  "TOLUENE",  "ETHYLENE", "PROPYLEN", "CYCLOHEX"};
      qrorb::host::reset_plex();
      qrorb::host::load_components(names);
      qr_int errors = 0;
      const qr_logical force = -1;
      KAV_ORBINITEX(&errors, &force);
      loaded = true;
    }
    for (qr_int i = 1; i <= kNc; ++i) ids.push_back(i);
    // Positions count from one, and the first 30 are left for the block's inputs, whose places are
    // set in args below: a run of 20 entries from z = 7 ends at 26. place_case receives pos by
    // pointer, so it must run before x is sized from pos.
    qr_int pos = 10 + kNc;
    fe::PlaceArgs p;
    p.pos = &pos;
    p.ncomp = ncomp.data();
    p.mass = 1;
    p.volume = 1;
    fe::place_case(form, phase, p);
    x.resize(static_cast<std::size_t>(pos + 1));
    // A repeatable spread of unequal values between 0.2 and about 0.65: entry 0 gets 0.2, entry 1
    // gets 0.2 + 0.5 * 7 / 11, about 0.52.
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = 0.2 + 0.5 * static_cast<double>((i * 7) % 11) / 11.0;
    // Set after the fill, which would otherwise overwrite it. The index table is read only once
    // place_case has run, and 0.4 lies strictly between the single-phase limits 0 and 1.
    x[static_cast<std::size_t>(FLASHENT_IDX[FLASHENT_IDX_VFRAC] - 1)] = 0.4;
    f.assign(4 * static_cast<std::size_t>(kNc) + 200, 0.0);
    for (auto& v : phi) v.assign(kNc, 0.8);
    args.nc = kNc;
    args.ids = ids.data();
    args.d = 1;
    args.e = kNc;
    args.mass = 1;
    args.volume = 1;
    args.s = 0.01;
    args.t = 0.01;
    args.row = &row;
    args.feed = 1, args.temp = 2, args.pres = 3, args.enth = 4, args.mvol = 5, args.z = 7;
  }
  void base() {
    // args.row points at this member, so resetting it makes each repetition start from the same
    // row, whatever the previous call left there.
    row = 0;
    fe::Props p;
    for (int s = 0; s < 3; ++s) p.v[s] = v[s], p.h[s] = h[s], p.phi[s] = phi[s].data();
    p.kw = kw;
    fe::residual_case(form, phase, args, x.data(), f.data(), p);
  }
};

// Seeds and derivative outputs for g_p directions, stored densely with g_p slots per entry. No
// seed is zero, so no direction is trivially empty. The single gs vector serves all the scalar
// properties, and gphi serves all three phases.
struct TwinArrays {
  qr_int ld;
  std::vector<double> gx, gf, gs, gphi;
  TwinArrays(const Instance& in, qr_int g_p)
      : ld(g_p),
        gx(static_cast<std::size_t>(g_p) * in.x.size(), 0.01),
        gf(static_cast<std::size_t>(g_p) * in.f.size(), 0.0),
        gs(static_cast<std::size_t>(g_p), 0.02),
        gphi(static_cast<std::size_t>(g_p * kNc), 0.03) {}
};

// Evaluates the same point as Instance::base, with each value paired with its seeds. Scalars pass
// a stride of 0 because they have no second entry to step to; arrays pass ld.
void twin(Instance& in, TwinArrays& t, qr_int g_p) {
  in.row = 0;
  fe::TwinProps p;
  for (int s = 0; s < 3; ++s) {
    p.v[s] = fe::Active{&in.v[s], t.gs.data(), 0};
    p.h[s] = fe::Active{&in.h[s], t.gs.data(), 0};
    p.phi[s] = fe::Active{in.phi[s].data(), t.gphi.data(), t.ld};
  }
  p.kw = fe::Active{&in.kw, t.gs.data(), 0};
  fe::twin_case(in.form, in.phase, g_p, in.args, fe::Active{in.x.data(), t.gx.data(), t.ld},
                fe::ActiveOut{in.f.data(), t.gf.data(), t.ld}, p);
}

void run_base(benchmark::State& state, fe::Formulation form, qr_int phase) {
  Instance in(form, phase);
  for (auto _ : state) {
    in.base();
    benchmark::DoNotOptimize(in.f.data());
  }
}

void run_twin(benchmark::State& state, fe::Formulation form, qr_int phase) {
  Instance in(form, phase);
  const qr_int g_p = state.range(0);
  TwinArrays t(in, g_p);
  // The timed loop and the ratio below share this callable, so both measure the same work,
  // including the refilling of TwinProps.
  auto call = [&] {
    twin(in, t, g_p);
    benchmark::DoNotOptimize(t.gf.data());
  };
  for (auto _ : state) call();
  state.counters["twin_over_base"] = qrorb::bench::twin_over_base(
      [&] {
        in.base();
        benchmark::DoNotOptimize(in.f.data());
      },
      call, 500);
  // The target grows by half a base evaluation per direction: 1.5 at one direction, 6 at ten and
  // 26 at fifty.
  state.counters["target"] = 1.0 + 0.5 * static_cast<double>(g_p);
}

// The last argument is the phase code, which reaches place_case, residual_case and twin_case
// alike, so layout and evaluation agree: 0 for the two-phase case, 3 for the three-phase one.
void BM_ClippedTwoPhaseBase(benchmark::State& s) { run_base(s, fe::Formulation::clipped, 0); }
void BM_ClippedTwoPhaseTwin(benchmark::State& s) { run_twin(s, fe::Formulation::clipped, 0); }
void BM_ComplementarityThreePhaseBase(benchmark::State& s) { run_base(s, fe::Formulation::complementarity, 3); }
void BM_ComplementarityThreePhaseTwin(benchmark::State& s) { run_twin(s, fe::Formulation::complementarity, 3); }

BENCHMARK(BM_ClippedTwoPhaseBase);
BENCHMARK(BM_ClippedTwoPhaseTwin)->Arg(1)->Arg(10)->Arg(50);
BENCHMARK(BM_ComplementarityThreePhaseBase);
BENCHMARK(BM_ComplementarityThreePhaseTwin)->Arg(1)->Arg(10)->Arg(50);

}  // namespace

BENCHMARK_MAIN();
