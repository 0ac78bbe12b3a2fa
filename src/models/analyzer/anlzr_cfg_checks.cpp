// The analyzer reader's second stage: phase conflicts, transport options, component groups to
// positions, thermodynamic checks, default cut points and flow units, component constants and
// their boiling-point order, unit factors, the Reid vapour pressure mixture, flash-point classes
// and the sizes.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "framework/box.h"
#include "models/analyzer/anlzr_cfg.h"
#include "models/analyzer/anlzr_rvp_flag.h"
#include "qrorb/anlzr.h"
#include "qrorb/components.h"
#include "qrorb/framework.h"
#include "qrorb/species_lookup.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"

namespace qrorb::analyzer {
namespace {

using streams::int_text;

// Words 56 to 58 of THERMO_OPT: viscosity, thermal conductivity, surface tension wanted.
constexpr int kViscosityWord = 56, kConductivityWord = 57, kTensionWord = 58;

void phase_conflicts(CfgArgs& a, streams::ConfigReader& r) {
  const Int ph = *a.phase;
  const std::string reading = "Reading " + r.quoted_model() + " configuration file.";
  auto conflict = [&](const char* what, const char* phase) {
    r.reading_box({std::string("  It is not possible to calculate ") + what + " ",
                   std::string("  for the phase specified - ") + phase + "."});
  };
  if (a.visflag[1] == 1 && ph == -1) conflict("VAPOR VISCOSITY", "LIQUID");
  if (a.visflag[2] == 1 && ph == 1) conflict("LIQUID VISCOSITY", "VAPOR");
  if (a.stflag[2] == 1 && ph == 1) conflict("LIQUID SURFACE TENSION", "VAPOR");
  if (a.tcflag[1] == 1 && ph == -1)
    r.plain_box({" " + reading, "", " It is not possible to calculate VAPOR THERMAL CONDUCTIVITY",
                 " for the phase specified - LIQUID."});
  if (a.tcflag[2] == 1 && ph == 1)
    r.plain_box({reading, "", "It is not possible to calculate LIQUID THERMAL CONDUCTIVITY",
                 "for the phase specified - VAPOR."});
}

void transport_options(CfgArgs& a) {
  auto any = [](const Int* f) { return std::any_of(f, f + 4, [](Int v) { return v > 0; }); };
  auto set = [&](int word) {
    if (word <= a.ntopt) a.topt[word - 1] = 1;
  };
  if (any(a.visflag)) set(kViscosityWord);
  if (any(a.tcflag)) set(kConductivityWord);
  if (any(a.stflag)) set(kTensionWord);
}

// The components of each group to positions in IDS; one not in the stream is boxed and its
// entry set to 0, which the sizes and rows skip.
void group_positions(CfgArgs& a, streams::ConfigReader& r, Int groups, const Int* counts, Int* list,
                     const char* statement) {
  const Int nc = std::clamp<Int>(*a.nc, 0, a.ncmax);
  Int t = 0;
  for (Int g = 1; g <= groups; ++g)
    for (Int c = 1; c <= counts[g - 1]; ++c, ++t) {
      const Int id = list[t];
      const Int* at = std::find(a.ids, a.ids + nc, id);
      if (id != 0 && at != a.ids + nc) {
        list[t] = at - a.ids + 1;
        continue;
      }
      char name[64];
      std::memset(name, ' ', sizeof name);
      const Int one = 1;
      Int err = 0;
      KAV_COMPNAME(&one, &id, name, &err, sizeof name);
      const std::string shown = box::quoted(std::string_view(name, sizeof name));
      if (g <= a.ncmax) a.cnames.set(g, box::shown(std::string_view(name, sizeof name)));
      r.reading_box({std::string(statement) + int_text(g, 6) + " component " + int_text(c, 3),
                     "  " + shown + " is not in the stream.", "  Check the component name spelling for errors."});
      list[t] = 0;
    }
}

void default_cut_points(Int flag, double* list, Int* count, Int capacity) {
  if (flag != 1) return;
  if (*count > 0) {
    KAV_DBLESORT(list, count);
    return;
  }
  static const double kDefault[9] = {0, 5, 10, 30, 50, 70, 90, 95, 100};
  *count = std::min<Int>(9, capacity);
  std::copy_n(kDefault, *count, list);
}

Int internal(const char* name, Int& ierr) { return streams::internal_unit(name, ierr); }

double factor(std::vector<Int> units, std::vector<Int> powers, CfgArgs& a) {
  const Int n = static_cast<Int>(units.size());
  double f = 0.0, offset = 0.0;
  KAV_EUCCONV(units.data(), powers.data(), &n, &f, &offset, &a.lunaux, &a.lunmsg, a.ierr);
  return f;
}

void unit_factors(CfgArgs& a) {
  Int& ierr = *a.ierr;
  const Int molar_volume = internal("FT3/LBMOL", ierr), mole = internal("LBMOL/H", ierr);
  *a.fmflow = factor({*a.mfunit, mole}, {0, 1}, a);
  *a.fvflow = factor({*a.vfunit, molar_volume, mole}, {0, 1, 1}, a);
  *a.fdens = a.denflag[0] > 0 ? factor({*a.denunit, molar_volume}, {0, -1}, a) : 0.0;
  *a.fhv = (a.hhvflag[0] > 0 || a.lhvflag[0] > 0) ? factor({*a.hvunit, internal("BTU/LB", ierr)}, {0, 1}, a) : 0.0;
  *a.fcflow = 0.0;
  if (*a.cunit >= 7 && *a.cunit <= 9) {
    const std::string text(box::shown(a.cuntxt.at(1)));
    Int unit = 0;
    KAV_EUCINDEX(text.data(), &unit, &ierr, static_cast<qr_len>(text.size()));
    const Int basis = *a.cunit == 7 ? mole : *a.cunit == 8 ? *a.mfunit : *a.vfunit;
    *a.fcflow = factor({unit, basis}, {0, 1}, a);
  }
}

void flash_point_classes(CfgArgs& a, Int nc) {
  if (a.fpmeth[0] == 0) return;
  std::fill(a.fpcflag, a.fpcflag + nc, 1);
  for (const char* species : {"N2", "H2", "CO", "CO2", "H2S", "H2O"}) {
    Int k = 0;
    KAV_SPCIDX(&nc, a.ids, species, &k, static_cast<qr_len>(std::strlen(species)));
    if (k > 0) a.fpcflag[k - 1] = 0;
  }
  Int k = 0;
  KAV_SPCIDX(&nc, a.ids, "CH4", &k, 3);
  if (k > 0) a.fpcflag[k - 1] = 2;
}

}  // namespace

void check_and_size(CfgArgs& a, streams::ConfigReader& r, const RefUnits& u) {
  Int& ierr = *a.ierr;
  Int nc = std::clamp<Int>(*a.nc, 0, a.ncmax);
  // 1, 2. Transport properties against the phase; their options.
  phase_conflicts(a, r);
  transport_options(a);
  // 3. Component groups need a composition unit.
  if ((*a.nsum > 0 || *a.nratio > 0) && *a.cunit == 0) {
    *a.cunit = 4;
    a.cuntxt.set("Wtpct");
  }
  // 4, 5. Their components to positions in the stream.
  group_positions(a, r, *a.nsum, a.sumnc, a.sumpos, "  In summation statement ");
  group_positions(a, r, *a.nratio, a.ratnc, a.ratpos, "  In ratio statement ");
  // 6, 7. Thermodynamic checks (IWAT becomes water's position), water's position.
  qr_logical hcsolw = 0;
  KAV_THERMCHK(a.model, a.cnames.p, &nc, a.ids, a.topt, a.phase, a.iwat, &a.first_dist, &a.last_dist, &hcsolw,
               &a.lunaux, &a.lunmsg, a.ierr, a.model_len, a.cnames.len);
  *a.hcsolw = hcsolw;
  // A free-water phase beside a three-phase stream would have two water phases: the layout,
  // the sizes and the rows cannot agree on it.
  if (*a.iwat > 0 && *a.phase == 3)
    r.reading_box(
        {"  A FREE WATER PHASE cannot be combined with PHASE VLW:", "  the stream already has a water phase."});
  KAV_WATERNDX(&nc, a.ids, a.ih2o);
  // 8. Cut points of the assays that are on.
  default_cut_points(a.tbpflag[0], a.tbpcut, a.ntbpcut, a.ncutmax);
  default_cut_points(a.d2887flag[0], a.d2887cut, a.nd2887cut, a.ncutmax);
  default_cut_points(a.d86flag[0], a.d86cut, a.nd86cut, a.ncutmax);
  default_cut_points(a.d1160flag[0], a.d1160cut, a.nd1160cut, a.ncutmax);
  // 9. Flow units.
  if (*a.mfunit < 1) *a.mfunit = u.unit[RefUnits::kMassFlow];
  if (*a.vfunit < 1) *a.vfunit = u.unit[RefUnits::kVolumeFlow];
  // 10, 11. Component constants; the components by normal boiling point.
  KAV_COMPMW(&nc, a.ids, a.cmw, &ierr);
  KAV_COMPSPGR(&nc, a.ids, a.csg, &ierr);
  KAV_COMPLMV(&nc, a.ids, a.clmv, &ierr);
  KAV_COMPNBP(&nc, a.ids, a.cnbp, &ierr);
  KAV_ANLZRSRT(a.cnbp, a.nbpord, &nc);
  // 12. Unit factors.
  unit_factors(a);
  // 13. The Reid vapour pressure mixture: the stream and the air.
  if (anlzr::rvp_slot_on(a.rvpflag[0])) KAV_AIRMERG(&nc, a.ids, &a.nair, a.airids, a.nrvpc, a.rvpairmap, a.rvpids);
  // 14. Flash-point classes.
  flash_point_classes(a, nc);
  // 15. Sizes, without property sets; the sizes read the component counts of the stream and of
  //     its (absent) solid substream.
  const Int zero = 0, one = 1, counts[2] = {nc, 0};
  const Int none[16] = {};
  Int nprop = 0, dep = 0;
  KAV_ANLZRNMZ(a.gopt, a.topt, a.phase, a.iwat, &zero, &zero, &one, &zero, counts, a.ids, &a.ncmax, a.cunit, a.sgflag,
               a.apiflag, a.denflag, a.hhvflag, a.lhvflag, a.volaflag, a.rvpflag, a.nrvpc, a.rvpairmap, &a.nair,
               a.fpmeth, a.fpcflag, a.tbpflag, a.d2887flag, a.d86flag, a.d1160flag, a.ih2o, a.ntbpcut, a.nd86cut,
               a.nd1160cut, a.nd2887cut, a.visflag, a.stflag, a.tcflag, a.nsum, a.sumnc, a.nratio, a.ratnc, a.ratpos,
               &zero, none, reinterpret_cast<const char*>(none), reinterpret_cast<const char*>(none), none, &nprop,
               &dep, a.nvar, a.neqn, a.nnz);
}

}  // namespace qrorb::analyzer
