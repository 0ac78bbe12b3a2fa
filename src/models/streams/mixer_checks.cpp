// The stream mixer's configuration checks and completion, called by its reader and by its
// instance's option words alike (mixer_checks.h).
#include "models/streams/mixer_checks.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "framework/box.h"
#include "framework/saved_state.h"
#include "models/streams/mixer_internal.h"
#include "models/streams/stream_tables.h"
#include "qrorb/components.h"
#include "qrorb/mixer.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "units/cached_unit.h"

namespace qrorb::streams::mixer {

bool configuration_units(qr_int& ierr, ModelUnits& u) {
  static saved::Saved<ModelUnits> kept;
  return model_units(kept, ierr, u);
}

namespace {

// The lines of a box about a count or a number above the tables' capacity, with the statement's
// line and field when a statement gave it.
std::vector<std::string> capacity_lines(const std::string& first, const Statement* s, qr_int maxin) {
  std::vector<std::string> lines = {first};
  if (s != nullptr) lines.insert(lines.end(), {"  on line " + s->line6(), "  in field " + s->quoted() + "."});
  lines.insert(lines.end(), {"  for the mixer model is greater than the ",
                             "  maximum number of streams (" + int_text(maxin, 4) + ") ",
                             "  Run KAVSIZE to increase the number of inlet streams."});
  return lines;
}

}  // namespace

void check_inlet_count(ConfigReader& r, qr_int nin, qr_int maxin, const Statement* s) {
  if (nin > maxin)
    r.reading_box(capacity_lines("  The number of inlet streams specified (" + int_text(nin, 4) + ") ", s, maxin));
}

bool stream_number_within(ConfigReader& r, qr_int n, qr_int maxin, const Statement* s) {
  if (n >= 1 && n <= maxin) return true;
  r.reading_box(capacity_lines("  The stream number specified (" + int_text(n, 4) + ") ", s, maxin));
  return false;
}

void complete(ConfigReader& r, const ModelUnits& u, const Record& c, const char* model, qr_len model_len,
              qr_int msgunit, qr_int& err) {
  const qr_int ldc = c.ldc, maxin = c.maxin, out = maxin + 1, rows = 2;
  auto count = [&](qr_int j) -> qr_int& { return c.ncomp[(j - 1) * rows]; };
  auto list = [&](qr_int j) { return c.ids + (j - 1) * rows * ldc; };

  // No walk past the MAXIN inlet columns. A list read again may leave entries of the earlier one
  // behind its count: a list without a count is empty, and so is the default list.
  const qr_int inlets = std::clamp<qr_int>(*c.nin, 0, maxin);
  auto take_default = [&](qr_int j) {
    if (ldc < 1 || (count(j) > 0 && list(j)[0] != 0)) return true;
    if (*c.ncdef < 1 || c.idsdef[0] == 0) return false;
    count(j) = *c.ncdef;
    std::copy(c.idsdef, c.idsdef + ldc, list(j));
    return true;
  };
  bool every_stream_listed = true;  // a stream without components has nothing to size
  for (qr_int j = 1; j <= inlets; ++j)
    if (!take_default(j)) {
      every_stream_listed = false;
      r.reading_box({"  The Components for inlet stream  (" + int_text(j, 4) + ") ", "  have not been specified."});
    }
  if (!take_default(out)) {
    every_stream_listed = false;
    r.reading_box({"  The Components for the outlet stream  ", "  have not been specified."});
  }
  for (qr_int j = 1; j <= inlets; ++j) {
    for (qr_int m = 1; m <= std::min(count(j), ldc); ++m) {
      const qr_int id = list(j)[m - 1];
      const qr_int* o = list(out);
      if (std::find(o, o + std::min(count(out), ldc), id) != o + std::min(count(out), ldc)) continue;
      char name[32];
      qr_int one = 1, nerr = 0;
      KAV_COMPNAME(&one, &id, name, &nerr, sizeof name);
      r.reading_box({"  Component " + box::quoted(std::string_view(name, sizeof name)) + " is specified in stream  " +
                         int_text(j, 2),
                     "  but not in the outlet stream."});
    }
  }
  qr_int nout = std::clamp<qr_int>(count(out), 0, ldc);
  KAV_COMPABBR(&nout, list(out), c.cnames, &err, c.cnames_len);
  qr_int fw = *c.nfw, first_dist = c.first_dist, last_dist = c.last_dist;
  KAV_THERMCHK(model, c.cnames, &nout, list(out), c.thermo_opt, c.phase, &fw, &first_dist, &last_dist, c.wsolflg,
               c.extra, &msgunit, &err, model_len, c.cnames_len);
  *c.nfw = fw;
  // Where the range stands (the flashed codes that keep one) its first component must not follow
  // its last: the flash block counts and places the components between them.
  const qr_int dist_first = c.thermo_opt[THERMO_OPT_DIST_FIRST - 1], dist_last = c.thermo_opt[THERMO_OPT_DIST_LAST - 1];
  if (every_stream_listed && dist_first > dist_last)
    r.reading_box({"  The FIRST DISTRIBUTING COMPONENT follows the", "  LAST DISTRIBUTING COMPONENT in the outlet list."});
  // The outlet's flash block boxes a request it cannot serve whenever it is sized: it is counted
  // here with a box of its own instead, and no sizes are given.
  const bool served =
      !every_stream_listed ||
      refused_flash_requests(c.gen_opt, *c.phase, *c.nfw, StreamTables(1, *c.nin, maxin, c.ncomp, c.ids, ldc),
                             *c.volunit) == 0;
  if (!served)
    r.reading_box({"  WATER ENTRAINMENT needs a free-water phase in", "  the outlet (FREE WATER PHASE = YES)."});
  if (*c.nin < 1)
    r.reading_box({"  The number of inlet streams specified (" + int_text(*c.nin, 4) + ") ",
                   "  for the mixer model must be at least 1."});
  // The standard volume flow is in the volume flows' unit: without one its factor is 0 and the
  // flow would be 0 whatever the outlet holds.
  if (c.gen_opt[GEN_OPT_STD_VOLUME] == 1 && *c.volunit < 1)
    r.reading_box({"  INCLUDE STANDARD VOLUME needs the VOLUME FLOW", "  UNITS its flows are given in."});
  if (*c.massunit < 1) *c.massunit = u.mass;
  static units::CachedUnit duty("MM BTU/H", true), enthalpy("BTU/LBMOL", true);
  const qr_int duty_unit = duty.get(err), enthalpy_unit = enthalpy.get(err);
  *c.dutyfac = factor({duty_unit, u.mole, enthalpy_unit}, {0, 1, 1}, c.extra, msgunit, err);
  *c.massfac = factor({*c.massunit, u.mole}, {0, 1}, c.extra, msgunit, err);
  *c.volfac = 0.0;
  if (*c.volunit > 0) *c.volfac = factor({*c.volunit, u.mole, u.molar_volume}, {0, 1, 1}, c.extra, msgunit, err);
  const qr_int zero = 0, one = 1;
  if (every_stream_listed && served)
    KAV_MIXERNMZ(c.gen_opt, c.thermo_opt, c.phase, c.nfw, &zero, &zero, &one, &zero, c.nin, &maxin, c.ncomp, c.ids,
                 &ldc, c.volunit, c.compact, &zero, c.nvar, c.neq, c.nnz);
  *c.ncdef = count(out);
}

}  // namespace qrorb::streams::mixer
