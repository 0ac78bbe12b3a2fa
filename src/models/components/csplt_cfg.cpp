// The component splitter's configuration reader: its keyword table (statements of up to six
// words) over the shared reader, the checks of the lists read, each outlet's distributing range,
// the unit factors and the instance's sizes.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "framework/box.h"
#include "framework/saved_state.h"
#include "models/common/config_reader.h"
#include "models/components/csplt_internal.h"
#include "qrorb/components.h"
#include "qrorb/framework.h"
#include "qrorb/kavlink.h"
#include "qrorb/option_words.h"
#include "qrorb/startup.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"
#include "units/cached_unit.h"

using namespace qrorb;
using namespace qrorb::streams;

namespace {

constexpr qr_int kNotGiven = -999;

// The stream number in word 3 of a statement.
qr_int stream_number(const Statement& s) {
  const std::string_view w = s.word(3);
  return KAV_ATOI(w.data(), static_cast<qr_len>(w.size()));
}

// The index box: a stream number outside the tables; the statement is dropped.
void index_box(ConfigReader& r, const Statement& s, qr_int nsmax) {
  r.reading_box({"  The OUTLET STREAM PHASE index on line " + s.line6(), "  in field " + s.quoted() + ".",
                 "  exceeds the maximum number of streams (" + int_text(nsmax, 3) + ")."});
}

std::string name_of(qr_int id) {
  char name[32];
  qr_int one = 1, err = 0;
  KAV_COMPNAME(&one, &id, name, &err, sizeof name);
  return box::quoted(std::string_view(name, sizeof name));
}

}  // namespace

extern "C" QRORB_API void KAV_CSPLTCFG(const char* cfgdir, const char* model, char* descr, const qr_int* ncmax_in,
                                       const qr_int* ntopt_in, const qr_int* nsmax_in, char* compnames,
                                       qr_int* noutlet, qr_int* ncomp, qr_int* comps, qr_int* nsplit, qr_int* nshared,
                                       qr_int* ncflow, qr_int* nmfrac, qr_int* svcode, qr_int* thermo_opt,
                                       qr_int* phase, qr_int* nfw, qr_int* chem, qr_int* chemrec, qr_logical* waterk,
                                       qr_logical* extflash, char* kvlfile, char* rptfmt, qr_int* gen_opt,
                                       const qr_int* nopt, qr_int* massunit, qr_int* volunit, double* massfac,
                                       double* volfac, double* dutyfac, qr_int* nvar, qr_int* neq, qr_int* nnz,
                                       const qr_int* extra, const qr_int* msgunit, qr_int* ierr, qr_len cfgdir_len,
                                       qr_len model_len, qr_len descr_len, qr_len compnames_len, qr_len kvlfile_len,
                                       qr_len rptfmt_len) {
  qr_int& err = *ierr;
  const qr_int ncmax = std::max<qr_int>(*ncmax_in, 0), nsmax = std::max<qr_int>(*nsmax_in, 0);
  const qr_int ntopt = std::max<qr_int>(*ntopt_in, 0);
  auto count = [&](qr_int s) -> qr_int& { return ncomp[2 * s]; };
  auto list = [&](qr_int s) { return comps + 2 * ncmax * s; };
  auto size_of = [&](qr_int s) { return std::clamp<qr_int>(count(s), 0, ncmax); };

  // Reset.
  err = 0;
  *noutlet = 0;
  for (qr_int s = 0; s <= nsmax; ++s) {
    ncomp[2 * s] = ncomp[2 * s + 1] = 0;
    std::fill(list(s), list(s) + ncmax, 0);
  }
  std::fill(nsplit, nsplit + ncmax, 0);
  for (qr_int* a : {nshared, ncflow, nmfrac, svcode, chem, chemrec}) std::fill(a, a + nsmax, 0);
  std::fill(phase, phase + nsmax, kNotGiven);
  std::fill(thermo_opt, thermo_opt + ntopt, -1);
  std::vector<qr_int> first_comp(static_cast<std::size_t>(nsmax) + 1, 0), last_comp = first_comp;
  qr_int first_dist = 0, last_dist = 0, water = 0;
  std::memset(kvlfile, ' ', static_cast<std::size_t>(kvlfile_len));
  *extflash = -1;
  *massunit = 0, *volunit = 0, *waterk = 0;

  static saved::Saved<ModelUnits> kept;
  ModelUnits u;
  if (!model_units(kept, err, u)) return;
  KAV_GENINIT(descr, rptfmt, gen_opt, nopt, descr_len, rptfmt_len);
  ConfigReader r(model, model_len, *msgunit, err);
  r.component_advice("  Check the KAV users manual for valid components ");
  if (!r.open(cfgdir, cfgdir_len, 6)) return;

  std::vector<qr_int> scratch(static_cast<std::size_t>(std::max<qr_int>(ncmax, 1)), 0);
  Statement s;
  while (r.next(s)) {
    const bool outlet_n = s.word(1) == "OUTL" && s.word(2) == "STRE" && s.word(3) != "    ";
    if (s.is("MODE", "TYPE", "")) {
      const std::string v = s.upper_value();
      if (v.substr(0, std::min<std::size_t>(4, v.size())) != "CSPL")
        r.reading_box({"  The model type is specified as " + box::quoted(v) + " ",
                       "  but a COMPONENT SPLITTER model was called."});
    } else if (r.flow_units(s, u, massunit, volunit)) {
    } else if (s.is("OUTL", "STRE", "")) {
      const std::string v = s.value();
      const qr_int n = KAV_ATOI(v.data(), static_cast<qr_len>(v.size()));
      if (n > nsmax)
        r.reading_box({"  The number of OUTLET STREAMS on line " + s.line6(), "  in field " + s.quoted() + ".",
                       "  exceeds the maximum number of streams (" + int_text(nsmax, 3) + ")."});
      else
        *noutlet = n;
    } else if (outlet_n && s.word(4) == "PHAS") {
      const qr_int n = stream_number(s);
      if (n < 1 || n > nsmax) {
        index_box(r, s, nsmax);
        continue;
      }
      const std::string v = s.value();
      qr_int code = 0, perr = 0;
      KAV_GETPHASE(v.data(), &code, &perr, static_cast<qr_len>(v.size()));
      if (perr != 0)
        r.reading_box({"  Invalid OUTLET STREAM PHASE specification on line " + s.line6(),
                       "  in field " + s.quoted() + ".", "  Valid options are VAPOR, LIQUID, 2PHASE, MIXED ",
                       "  or LIQUID-LIQUID."});
      else
        phase[n - 1] = code;
    } else if (outlet_n && (s.word(4) == "FIRS" || s.word(4) == "LAST") && s.word(5) == "DIST" &&
               s.word(6) == "COMP") {
      const qr_int n = stream_number(s);
      if (n < 1 || n > nsmax) {
        index_box(r, s, nsmax);
        continue;
      }
      const bool first = s.word(4) == "FIRS";
      const std::string v = s.upper_value();
      qr_int index = 0, lerr = 0;
      KAV_COMPLOAD(v.data(), &index, &lerr, static_cast<qr_len>(v.size()));
      if (lerr != 0)
        r.reading_box({std::string(first ? "  FIRST" : "  LAST") + " DISTRIBUTING COMPONENT on line" + s.line6(),
                       "  in field " + s.quoted(), "  is not a valid component."});
      else
        (first ? first_comp : last_comp)[static_cast<std::size_t>(n)] = index;
    } else if (r.flash_options(s, &water, extflash)) {
    } else if (s.is("STRE", "COMP", "") || s.is("INLE", "STRE", "COMP")) {
      count(0) = r.names(s, compnames, compnames_len, ncmax, list(0), 2);
    } else if (outlet_n && s.word(4) == "COMP") {
      const qr_int n = stream_number(s);
      if (n < 0 || n > nsmax) {
        index_box(r, s, nsmax);
        r.names(s, compnames, compnames_len, ncmax, scratch.data(), 2);  // read past, stored nowhere
      } else {
        count(n) = r.names(s, compnames, compnames_len, ncmax, list(n), 2);
      }
    } else if (!r.common(s, descr, descr_len, rptfmt, rptfmt_len, gen_opt, extra) &&
               !r.thermo(s, thermo_opt, first_dist, last_dist, kvlfile, kvlfile_len, extra)) {
      r.invalid_keyword(s);
    }
  }
  r.close();

  // Missing lists take the inlet's.
  const qr_int n = std::clamp<qr_int>(*noutlet, 0, nsmax);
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
  auto in_position = [&](qr_int id) {
    const qr_int* it = std::find(in, in + nin, id);
    return it == in + nin ? 0 : static_cast<qr_int>(it - in) + 1;
  };
  for (qr_int j = 1; j <= n; ++j)
    for (qr_int m = 0; m < size_of(j); ++m)
      if (in_position(list(j)[m]) == 0)
        r.reading_box({"  Component " + name_of(list(j)[m]) + " of outlet stream  (" + int_text(j, 4) + ")",
                       "  is not in the inlet stream."});
  for (qr_int j = 1; j <= n; ++j)
    for (qr_int m = 0; m < size_of(j); ++m)
      if (const qr_int i = in_position(list(j)[m]); i > 0) ++nsplit[i - 1];
  for (qr_int j = 1; j <= n; ++j)
    for (qr_int m = 0; m < size_of(j); ++m)
      if (const qr_int i = in_position(list(j)[m]); i > 0 && nsplit[i - 1] > 1) ++nshared[j - 1];
  // Outlet count and phases.
  if (*noutlet < 1)
    r.reading_box({"  The number of outlet streams specified (" + int_text(*noutlet, 4) + ") ",
                   "  for a component splitter model must be ", "  greater than 0."});
  for (qr_int j = 1; j <= n; ++j)
    if (phase[j - 1] == kNotGiven) phase[j - 1] = 0;
  for (qr_int j = std::max<qr_int>(n + 1, 1); j <= nsmax; ++j)
    if (phase[j - 1] != kNotGiven)
      r.reading_box({"  Outlet stream " + int_text(j, 4) + " phase was specified, however ",
                     "  this exceeds the number of streams specified (" + int_text(*noutlet, 4) + ")"});
  qr_int common = n >= 1 ? phase[0] : 0;
  for (qr_int j = 2; j <= n; ++j)
    if (phase[j - 1] != phase[0]) common = 0;
  // The inlet's names and the thermodynamic check; the switch becomes water's inlet position.
  qr_int nin_checked = nin;
  KAV_COMPNAME(&nin_checked, in, compnames, &err, compnames_len);
  qr_int fw = water;
  KAV_THERMCHK(model, compnames, &nin_checked, in, thermo_opt, &common, &fw, &first_dist, &last_dist, waterk, extra,
               msgunit, ierr, model_len, compnames_len);
  // Each outlet's free-water word is the position of water in its own list.
  const qr_int water_id = water != 0 && fw >= 1 && fw <= nin ? in[fw - 1] : 0;
  for (qr_int j = 1; j <= n; ++j) {
    const qr_int* l = list(j);
    const qr_int* it = std::find(l, l + size_of(j), water_id);
    nfw[j - 1] = water_id != 0 && it != l + size_of(j) ? static_cast<qr_int>(it - l) + 1 : 0;
  }
  // Distributing positions within each outlet's list.
  const qr_int f0 = ntopt >= THERMO_OPT_DIST_FIRST ? thermo_opt[THERMO_OPT_DIST_FIRST - 1] : 1;
  const qr_int l0 = ntopt >= THERMO_OPT_DIST_LAST ? thermo_opt[THERMO_OPT_DIST_LAST - 1] : nin;
  for (qr_int j = 1; j <= n; ++j) {
    const qr_int* l = list(j);
    const qr_int m = size_of(j);
    auto position = [&](qr_int id) {
      const qr_int* it = std::find(l, l + m, id);
      return it == l + m ? 0 : static_cast<qr_int>(it - l) + 1;
    };
    qr_int first = 1, last = m;
    if (const qr_int c = first_comp[static_cast<std::size_t>(j)]; c != 0) {
      first = position(c);
      if (first == 0)
        r.reading_box({"  The FIRST DISTRIBUTING COMPONENT for stream" + int_text(j, 6),
                       "  is not a valid component for that stream."});
    } else if (f0 > 1 && f0 <= nin) {
      first = std::max<qr_int>(position(in[f0 - 1]), 1);
    }
    if (const qr_int c = last_comp[static_cast<std::size_t>(j)]; c != 0) {
      last = position(c);
      if (last == 0)
        r.reading_box({"  The LAST DISTRIBUTING COMPONENT for stream" + int_text(j, 6),
                       "  is not a valid component for that stream."});
    } else if (l0 >= 1 && l0 < nin) {
      last = position(in[l0 - 1]);
      if (last == 0) last = m;
    }
    first_comp[static_cast<std::size_t>(j)] = first;
    last_comp[static_cast<std::size_t>(j)] = last;
  }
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
  *dutyfac = factor({duty_unit, u.mole, enthalpy_unit}, {0, 1, 1}, extra, *msgunit, err);
  *massfac = factor({*massunit, u.mole}, {0, 1}, extra, *msgunit, err);
  *volfac = 0.0;
  if (*volunit > 0) *volfac = factor({*volunit, u.molar_volume, u.mole}, {0, 1, 1}, extra, *msgunit, err);
  const qr_int one = 1, zero = 0;
  KAV_CSPLTNMZ(gen_opt, thermo_opt, phase, nfw, chem, chemrec, noutlet, &one, &zero, ncomp, comps, &ncmax, nsplit,
               nshared, ncflow, nmfrac, svcode, volunit, nvar, neq, nnz);
}
