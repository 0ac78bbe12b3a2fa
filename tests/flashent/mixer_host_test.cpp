// A mixer-shaped host through the model harness: two inlets of three components mixed into one
// stream that the flash-with-entrainment block flashes (vapour-liquid, standard flash). The
// host's variables are the mixed stream (1-8) and what the inlet-mixing block places after it.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "flashent/entry.h"
#include "qrorb/flashent.h"
#include "qrorb/host.hpp"
#include "qrorb/host_components.hpp"
#include "qrorb/option_words.h"
#include "qrorb/optionsets.h"
#include "qrorb/startup.h"
#include "support/routine_harness.h"
#include "thermo/thermo_fixture.h"

namespace {

namespace fe = qrorb::flashent;
namespace thermo = qrorb::thermo;
using Int = std::int64_t;

// Holds every argument of the inlet-mixing calls that must outlive one call. The sizes, residuals
// and twin callbacks all read this one set, so the variable count and the rows come from the same
// configuration.
struct Host {
  qrorb::test::Options opt;
  std::vector<Int> gen = std::vector<Int>(60, 0);
  // The mixed stream begins at 1-based position mixpos and fills 5 state words plus 3 mole
  // fractions, so start is 8 and the block's own variables follow from 9.
  Int nss = 1, cls = 0, solid = 0, ld = 3, mixpos = 1, start = 8;
  // Three lists of three components, ld = 3 entries apart in ids. The second runs 2, 3, 1, so its
  // entries do not line up by position with those of the others.
  std::vector<Int> counts = {3, 3, 3}, ids = {1, 2, 3, 2, 3, 1, 1, 2, 3};
  std::array<std::vector<double>, 7> work;
  std::vector<double> dslot = std::vector<double>(64, 0.0);
  Host() {
    gen[GEN_OPT_MIX_ON] = 1;
    gen[GEN_OPT_MIX_PHASE] = 0;
    gen[GEN_OPT_MIX_SWITCH1] = gen[GEN_OPT_MIX_SWITCH2] = 1;
    gen[GEN_OPT_MIX_INLETS] = 2;
    const double e = 0.1;
    // The option array holds 64-bit integers, so the bits of the double are copied in; plain
    // assignment would truncate 0.1 to 0.
    std::memcpy(&gen[GEN_OPT_PMIN_SMOOTHING], &e, sizeof e);
    opt.set(THERMO_OPT_DIST_FIRST, 1);
    opt.set(THERMO_OPT_DIST_LAST, 3);
    for (auto& w : work) w.assign(20, 0.0);
  }
};

Host& host() {
  static Host h;
  return h;
}

qrorb::test::RoutineModel mixer() {
  qrorb::host::reset_plex();
  qrorb::host::load_components({"BENZENE", "TOLUENE", "WATER"});
  ORB_INIT_VIREX();
  Int errors = 0;
  const qr_logical force = -1;
  KAV_ORBINITEX(&errors, &force);
  qrorb::test::RoutineModel m;
  m.name = "MIXER HOST";
  // Matches the seven work arrays of 20 doubles each in Host; change both together.
  m.other_active = 7 * 20;
  m.sizes = [](Int& nvar, Int& neq, Int& nnz) {
    Host& h = host();
    // The count goes in as the 8 stream variables already placed, and the sizing call updates it
    // through the pointer.
    nvar = h.start;
    KAV_IMIX1NMZ(&h.nss, &h.cls, &h.solid, h.counts.data(), h.ids.data(), &h.ld, h.opt.data(), h.gen.data(), &nvar,
                 &neq, &nnz);
  };
  m.residuals = [](const double* x, double* f, Int& errors) {
    Host& h = host();
    // Passed by address, so each evaluation starts from fresh copies and h.start keeps its value.
    Int p = h.start, row = 0;
    auto& w = h.work;
    // The closing 5 is the length of the name "MIXER".
    fe::KAV_IMIX1RES("MIXER", x, f, &h.nss, &h.cls, &h.solid, h.counts.data(), h.ids.data(), &h.ld, h.opt.data(),
                     h.gen.data(), &p, &h.mixpos, &row, w[0].data(), w[1].data(), w[2].data(), w[3].data(),
                     w[4].data(), w[5].data(), w[6].data(), h.dslot.data(), h.dslot.data(), nullptr, nullptr, &errors,
                     5);
  };
  m.twin = [](Int g_p, const double* x, const double* g_x, Int ldx, double* f, double* g_f, Int ldf, Int& errors) {
    Host& h = host();
    Int p = h.start, row = 0;
    // With ldx of 0 the derivative buffers still need a positive leading dimension and some
    // storage.
    const Int ld = ldx > 0 ? ldx : 1;
    // Seven derivative arrays pair with the work arrays, the eighth with dslot; all start from
    // zero on each call.
    std::array<std::vector<double>, 8> g;
    for (auto& v : g) v.assign(20 * static_cast<std::size_t>(ld), 0.0);
    auto& w = h.work;
    fe::G_KAV_IMIX1RES(&g_p, "MIXER", x, g_x, &ldx, f, g_f, &ldf, &h.nss, &h.cls, &h.solid, h.counts.data(),
                       h.ids.data(), &h.ld, h.opt.data(), h.gen.data(), &p, &h.mixpos, &row, w[0].data(), g[0].data(),
                       &ld, w[1].data(), g[1].data(), &ld, w[2].data(), g[2].data(), &ld, w[3].data(), g[3].data(),
                       &ld, w[4].data(), g[4].data(), &ld, w[5].data(), g[5].data(), &ld, w[6].data(), g[6].data(),
                       &ld, h.dslot.data(), h.dslot.data(), g[7].data(), &ld, nullptr, nullptr, &errors, 5);
  };
  return m;
}

QRORB_ROUTINE_HARNESS(MixerHost, mixer, "flashent/mixer_host.states");

}  // namespace
