// The component splitter's configuration after its statements, for the reader of its file and for
// a host's option words alike.
#include "models/components/csplt_configuration.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/box.h"
#include "models/components/csplt_internal.h"
#include "qrorb/components.h"
#include "qrorb/csplt.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "units/cached_unit.h"

namespace qrorb::components::csplt {
namespace {

// The error word is local and dropped: a failed name lookup inside a box does not add to the
// configuration's errors.
std::string name_of(qr_int id) {
  char name[32];
  qr_int one = 1, err = 0;
  KAV_COMPNAME(&one, &id, name, &err, sizeof name);
  return box::quoted(std::string_view(name, sizeof name));
}

}  // namespace

// The steps build on each other: lists are completed first, then counted, then the thermodynamic
// check fills record 0, from which the free-water words, ranges and outlet records follow, and the
// sizes come last. NSPLIT and NSHARED must arrive as zeros. The first_comp and last_comp vectors
// in st arrive as database indices and leave as list positions for the outlets in use. Boxes do
// not stop the run; later steps have to cope with entries already reported.
void finish(streams::ConfigReader& r, const char* model, qr_len model_len, const Configuration& c,
            Statements& st, const streams::ModelUnits& u, qr_int msgunit, qr_int& err) {
  using streams::int_text;
  const qr_int ncmax = c.ncmax, nsmax = c.nsmax, ntopt = c.ntopt;
  qr_int* const ncomp = c.ncomp;
  qr_int* const comps = c.comps;
  qr_int* const nsplit = c.nsplit;
  qr_int* const nshared = c.nshared;
  qr_int* const phase = c.phase;
  qr_int* const nfw = c.nfw;
  qr_int* const thermo_opt = c.thermo_opt;
  qr_int* const noutlet = c.noutlet;
  qr_int* const massunit = c.massunit;
  qr_int* const volunit = c.volunit;
  char* const compnames = c.compnames;
  const qr_len compnames_len = c.compnames_len;
  const qr_int* const extra = c.extra;
  const qr_int water = st.free_water;
  std::vector<qr_int>& first_comp = st.first_comp;
  std::vector<qr_int>& last_comp = st.last_comp;
  // A caller that states no components per outlet may leave both vectors empty; the added zeros
  // mean none and make every outlet number a valid index.
  first_comp.resize(static_cast<std::size_t>(nsmax) + 1, 0), last_comp.resize(first_comp.size(), 0);
  qr_int first_dist = st.first_dist, last_dist = st.last_dist;
  auto count = [&](qr_int s) -> qr_int& { return ncomp[2 * s]; };
  auto list = [&](qr_int s) { return comps + 2 * ncmax * s; };
  // Bounds each walk by the list's room, so a count of 25 with ncmax 20 is walked as 20.
  auto size_of = [&](qr_int s) { return std::clamp<qr_int>(count(s), 0, ncmax); };

  // Missing lists take the inlet's.
  const qr_int n = std::clamp<qr_int>(*noutlet, 0, nsmax);
  // A zero first entry marks a missing list. The inlet is looked at first, and without its list
  // each outlet that also lacks one gets its own box.
  for (qr_int j = 0; j <= n; ++j) {
    if (ncmax < 1 || list(j)[0] != 0) continue;
    if (ncmax >= 1 && list(0)[0] != 0) {
      count(j) = count(0);
      std::copy(list(0), list(0) + ncmax, list(j));
    } else if (j == 0) {
      r.reading_box({"  The Components for the inlet stream  ", "  have not been specified."});
    } else {
      r.reading_box({"  The Components for outlet stream  (" + int_text(j, 4) + ") ", "  have not been specified."});
    }
  }
  // Membership and split counts.
  const qr_int* in = list(0);
  const qr_int nin = size_of(0);
  // Positions count from 1, leaving 0 for absent: in an inlet list of 1, 2, 3 the index 3 gives 3
  // and the index 7 gives 0.
  auto in_position = [&](qr_int id) {
    const qr_int* it = std::find(in, in + nin, id);
    return it == in + nin ? 0 : static_cast<qr_int>(it - in) + 1;
  };
  for (qr_int j = 1; j <= n; ++j)
    for (qr_int m = 0; m < size_of(j); ++m)
      if (in_position(list(j)[m]) == 0)
        r.reading_box({"  Component " + name_of(list(j)[m]) + " of outlet stream  (" + int_text(j, 4) + ")",
                       "  is not in the inlet stream."});
  // NSPLIT is indexed by inlet position. With inlet 1, 2, 3 and outlets 1, 2 and 2, 3 it becomes
  // 1, 2, 1, and each outlet then has one shared component. Components the inlet lacks are
  // skipped.
  for (qr_int j = 1; j <= n; ++j)
    for (qr_int m = 0; m < size_of(j); ++m)
      if (const qr_int i = in_position(list(j)[m]); i > 0) ++nsplit[i - 1];
  // Needs a pass of its own: the first outlet can see that a component is shared only once the
  // later outlets have been counted.
  for (qr_int j = 1; j <= n; ++j)
    for (qr_int m = 0; m < size_of(j); ++m)
      if (const qr_int i = in_position(list(j)[m]); i > 0 && nsplit[i - 1] > 1) ++nshared[j - 1];
  // Outlet count and phases.
  if (*noutlet < 1)
    r.reading_box({"  The number of outlet streams specified (" + int_text(*noutlet, 4) + ") ",
                   "  for a component splitter model must be ", "  greater than 0."});
  for (qr_int j = 1; j <= n; ++j)
    if (phase[j - 1] == kPhaseNotGiven) phase[j - 1] = 0;
  // These slots keep the marker unless a phase was stated for them, so a phase for outlet 3 with
  // two outlets is boxed.
  for (qr_int j = std::max<qr_int>(n + 1, 1); j <= nsmax; ++j)
    if (phase[j - 1] != kPhaseNotGiven)
      r.reading_box({"  Outlet stream " + int_text(j, 4) + " phase was specified, however ",
                     "  this exceeds the number of streams specified (" + int_text(*noutlet, 4) + ")"});
  // The phase all outlets share, or 0 when they differ: 1, 1 gives 1 and 1, 2 gives 0. The check
  // takes a single phase for the whole model.
  qr_int common = n >= 1 ? phase[0] : 0;
  for (qr_int j = 2; j <= n; ++j)
    if (phase[j - 1] != phase[0]) common = 0;
  // The inlet's names and the thermodynamic check; the switch becomes water's inlet position.
  qr_int nin_checked = nin;
  // Fills the names that the check below takes, so it must come first.
  KAV_COMPNAME(&nin_checked, in, compnames, &err, compnames_len);
  // A copy, because the call changes it while the original switch is still tested afterwards.
  qr_int fw = water;
  KAV_THERMCHK(model, compnames, &nin_checked, in, thermo_opt, &common, &fw, &first_dist, &last_dist, c.waterk,
               extra, &msgunit, &err, model_len, compnames_len);
  // Each outlet's free-water word is the position of water in its own list (or the host's word).
  const qr_int water_id = water != 0 && fw >= 1 && fw <= nin ? in[fw - 1] : 0;
  for (qr_int j = 1; j <= n; ++j) {
    const qr_int* l = list(j);
    const qr_int* it = std::find(l, l + size_of(j), water_id);
    // If the inlet is 5, 8, 2 and fw is 3, water_id is 2; an outlet listing 8, 2 gets 2, and one
    // without that component gets 0.
    nfw[j - 1] = water_id != 0 && it != l + size_of(j) ? static_cast<qr_int>(it - l) + 1 : 0;
    if (st.outlet_water != nullptr) nfw[j - 1] = st.outlet_water[j - 1];
  }
  // Distributing positions within each outlet's list.
  const qr_int f0 = ntopt >= THERMO_OPT_DIST_FIRST ? thermo_opt[THERMO_OPT_DIST_FIRST - 1] : 1;
  // Both defaults are inlet positions and span the whole inlet when the record is too short to
  // hold them.
  const qr_int l0 = ntopt >= THERMO_OPT_DIST_LAST ? thermo_opt[THERMO_OPT_DIST_LAST - 1] : nin;
  for (qr_int j = 1; j <= n; ++j) {
    const qr_int* l = list(j);
    const qr_int m = size_of(j);
    auto position = [&](qr_int id) {
      const qr_int* it = std::find(l, l + m, id);
      return it == l + m ? 0 : static_cast<qr_int>(it - l) + 1;
    };
    qr_int first = 1, last = m;
    // Inside this test and the one for the last component, c is a component index and hides the
    // configuration of the same name. An outlet's own component takes precedence over the model's
    // range.
    if (const qr_int c = first_comp[static_cast<std::size_t>(j)]; c != 0) {
      first = position(c);
      if (first == 0)
        r.reading_box({"  The FIRST DISTRIBUTING COMPONENT for stream" + int_text(j, 6),
                       "  is not a valid component for that stream."});
    } else if (f0 > 1 && f0 <= nin) {
      // When the outlet lacks the model's first distributing component, its range starts at the
      // top of its list.
      first = std::max<qr_int>(position(in[f0 - 1]), 1);
    }
    if (const qr_int c = last_comp[static_cast<std::size_t>(j)]; c != 0) {
      last = position(c);
      if (last == 0)
        r.reading_box({"  The LAST DISTRIBUTING COMPONENT for stream" + int_text(j, 6),
                       "  is not a valid component for that stream."});
    } else if (l0 >= 1 && l0 < nin) {
      // With inlet 1, 2, 3 and l0 at 2, an outlet listing 2, 3 ends its range at position 1. If
      // the component is absent, the range runs to the end of the list.
      last = position(in[l0 - 1]);
      if (last == 0) last = m;
    }
    // From here on the vectors hold positions, which the checks and the records below rely on.
    first_comp[static_cast<std::size_t>(j)] = first;
    last_comp[static_cast<std::size_t>(j)] = last;
  }
  // Equal ends are a valid range of one component. An empty list gives 1 and 0 and is boxed here.
  for (qr_int j = 1; j <= n; ++j)
    if (first_comp[static_cast<std::size_t>(j)] > last_comp[static_cast<std::size_t>(j)])
      r.reading_box({"  The LAST DISTRIBUTING COMPONENT for stream" + int_text(j, 6),
                     "  is listed before the FIRST DISTRIBUTING COMPONENT"});
  // An outlet's flash cannot separate free water that its range leaves out: counted here, since the
  // flash block would otherwise leave its rows unwritten on every call.
  for (qr_int j = 1; j <= n; ++j) {
    const qr_int w = nfw[j - 1];
    if (w > 0 && (w < first_comp[static_cast<std::size_t>(j)] || w > last_comp[static_cast<std::size_t>(j)]))
      r.reading_box({"  A free-water phase is specified but water is not",
                     "  a distributing component of outlet stream (" + int_text(j, 4) + ")."});
  }
  for (qr_int j = 1; j <= n; ++j) {
    // Record 0 is the model's and record j belongs to outlet j, so the array needs ntopt words for
    // the inlet and for each outlet. Copying after the check lets the outlets inherit its results
    // before their own range is written over.
    qr_int* rec = thermo_opt + ntopt * j;
    std::copy(thermo_opt, thermo_opt + ntopt, rec);
    if (ntopt >= THERMO_OPT_DIST_LAST) {
      rec[THERMO_OPT_DIST_FIRST - 1] = first_comp[static_cast<std::size_t>(j)];
      rec[THERMO_OPT_DIST_LAST - 1] = last_comp[static_cast<std::size_t>(j)];
    }
  }
  // Units and factors.
  if (*massunit < 1) *massunit = u.mass;
  static units::CachedUnit duty("MM BTU/H", true), enthalpy("BTU/LBMOL", true);
  const qr_int duty_unit = duty.get(err), enthalpy_unit = enthalpy.get(err);
  *c.dutyfac = streams::factor({duty_unit, u.mole, enthalpy_unit}, {0, 1, 1}, extra, msgunit, err);
  *c.massfac = streams::factor({*massunit, u.mole}, {0, 1}, extra, msgunit, err);
  *c.volfac = 0.0;
  // Without a volume unit the factor stays 0.
  if (*volunit > 0) *c.volfac = streams::factor({*volunit, u.molar_volume, u.mole}, {0, 1, 1}, extra, msgunit, err);
  const qr_int one = 1, zero = 0;
  // Sizes one substream. It comes last because it takes the phases, free-water words, records and
  // split counts settled above.
  KAV_CSPLTNMZ(c.gen_opt, thermo_opt, phase, nfw, c.chem, c.chemrec, noutlet, &one, &zero, ncomp, comps, &c.ncmax,
               nsplit, nshared, c.ncflow, c.nmfrac, c.svcode, volunit, c.nvar, c.neq, c.nnz);
}

}  // namespace qrorb::components::csplt
