// The stream mixer's configuration reader: its keyword table over the shared reader, the checks
// of the lists read, the unit factors and the instance's sizes.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "framework/box.h"
#include "framework/saved_state.h"
#include "models/common/config_reader.h"
#include "models/streams/mixer_internal.h"
#include "qrorb/components.h"
#include "qrorb/framework.h"
#include "qrorb/kavlink.h"
#include "qrorb/startup.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"
#include "units/cached_unit.h"

using namespace qrorb;
using namespace qrorb::streams;
using namespace qrorb::streams::mixer;

extern "C" QRORB_API void KAV_MIXERCFG(const char* cfgpath, const char* model, char* descr, qr_int* nin, char* cnames,
                                       qr_int* ncdef, qr_int* idsdef, const qr_int* ldc_in, qr_int* ids,
                                       qr_int* ncomp, const qr_int* maxin_in, qr_int* hbalsign, qr_int* thermo_opt,
                                       const qr_int* ntopt, qr_int* phase, qr_int* nfw, qr_logical* wsolflg,
                                       qr_logical* extflash, char* kvlfile, char* rptfmt, qr_int* massunit,
                                       qr_int* volunit, double* massfac, double* volfac, double* dutyfac,
                                       qr_int* gen_opt, const qr_int* nopt, qr_int* compact, qr_int* nvar,
                                       qr_int* neq, qr_int* nnz, const qr_int* extra, const qr_int* msgunit,
                                       qr_int* ierr, qr_len cfgpath_len, qr_len model_len, qr_len descr_len,
                                       qr_len cnames_len, qr_len kvlfile_len, qr_len rptfmt_len) {
  qr_int& err = *ierr;
  const qr_int ldc = std::max<qr_int>(*ldc_in, 0), maxin = std::max<qr_int>(*maxin_in, 0);
  const qr_int out = maxin + 1, rows = 2;
  auto count = [&](qr_int j) -> qr_int& { return ncomp[(j - 1) * rows]; };
  auto list = [&](qr_int j) { return ids + (j - 1) * rows * ldc; };

  // Initial values. Both rows of every column of the count table start at 0.
  err = 0;
  *nin = 0;
  std::fill(idsdef, idsdef + ldc, 0);
  for (qr_int j = 1; j <= out; ++j) {
    std::fill(list(j), list(j) + ldc, 0);
    ncomp[(j - 1) * rows] = 0;
    ncomp[(j - 1) * rows + 1] = 0;
  }
  *ncdef = 0;
  *phase = 0;
  *nfw = 0;
  *hbalsign = -1;
  std::fill(thermo_opt, thermo_opt + std::max<qr_int>(*ntopt, 0), -1);
  qr_int first_dist = 0, last_dist = 0;
  std::memset(kvlfile, ' ', static_cast<std::size_t>(kvlfile_len));
  *wsolflg = 0;
  *extflash = -1;
  *massunit = 0;
  *volunit = 0;
  *compact = 0;

  // The first call's start-up.
  static saved::Saved<ModelUnits> kept;
  ModelUnits u;
  if (!model_units(kept, err, u)) return;

  // Options reset and the file.
  KAV_GENINIT(descr, rptfmt, gen_opt, nopt, descr_len, rptfmt_len);
  ConfigReader r(model, model_len, *msgunit, err);
  if (!r.open(cfgpath, cfgpath_len, 3)) return;

  // The statements.
  std::vector<qr_int> scratch(static_cast<std::size_t>(std::max<qr_int>(ldc, 1)), 0);
  Statement s;
  while (r.next(s)) {
    if (s.is("MODE", "TYPE", "")) {
      const std::string v = s.upper_value();
      const std::string head = v.substr(0, std::min<std::size_t>(4, v.size()));
      if (head != "MIXE" && head != "FLAS")
        r.reading_box(
            {"  The model type is specified as " + box::quoted(v) + " ", "  but a MIXER model was called."});
    } else if (r.flow_units(s, u, massunit, volunit)) {
    } else if (s.is("INLE", "STRE", "")) {
      const std::string v = s.value();
      *nin = KAV_ATOI(v.data(), static_cast<qr_len>(v.size()));
      if (*nin > maxin)
        r.reading_box({"  The number of inlet streams specified (" + int_text(*nin, 4) + ") ",
                       "  on line " + s.line6(), "  in field " + s.quoted() + ".",
                       "  for the mixer model is greater than the ",
                       "  maximum number of streams (" + int_text(maxin, 4) + ") ",
                       "  Run KAVSIZE to increase the number of inlet streams."});
    } else if (s.is("OUTL", "PHAS", "")) {
      const std::string v = s.value();
      qr_int perr = 0;
      KAV_GETPHASE(v.data(), phase, &perr, static_cast<qr_len>(v.size()));
      if (perr != 0)
        r.reading_box({"  Invalid OUTLET PHASE specification on line " + s.line6(), "  in field " + s.quoted() + ".",
                       "  Check the KAV manual for valid options."});
    } else if (r.flash_options(s, nfw, extflash)) {
    } else if (s.is("STRE", "COMP", "")) {
      *ncdef = r.names(s, cnames, cnames_len, ldc, idsdef);
    } else if (s.word(1) == "STRE" && s.word(3) == "COMP") {
      const std::string_view w2 = s.word(2);
      const qr_int n = KAV_ATOI(w2.data(), static_cast<qr_len>(w2.size()));
      if (n < 1 || n > maxin) {
        r.reading_box({"  The stream number specified (" + int_text(n, 4) + ") ", "  on line " + s.line6(),
                       "  in field " + s.quoted() + ".", "  for the mixer model is greater than the ",
                       "  maximum number of streams (" + int_text(maxin, 4) + ") ",
                       "  Run KAVSIZE to increase the number of inlet streams."});
        // The list is still read past (it may run on over further lines) but stored nowhere.
        r.names(s, cnames, cnames_len, ldc, scratch.data());
      } else {
        count(n) = r.names(s, cnames, cnames_len, ldc, list(n));
      }
    } else if (s.is("OUTL", "STRE", "COMP")) {
      count(out) = r.names(s, cnames, cnames_len, ldc, list(out));
    } else if (s.is("ENTH", "BALA", "")) {
      const std::string v = s.upper_value().substr(0, 4);
      if (v == "LOSS")
        *hbalsign = -1;
      else if (v == "GAIN")
        *hbalsign = 1;
      else
        r.reading_box({"  Invalid ENTHALPY BALANCE option on line " + s.line6(), "  in field " + s.quoted() + ".",
                       "  Valid options are LOSS or GAIN."});
    } else if (!r.common(s, descr, descr_len, rptfmt, rptfmt_len, gen_opt, extra) &&
               !r.thermo(s, thermo_opt, first_dist, last_dist, kvlfile, kvlfile_len, extra)) {
      r.invalid_keyword(s);
    }
  }
  // Close.
  r.close();

  // Checks and completion; no walk past the MAXIN inlet columns. A list read again may leave
  // entries of the earlier one behind its count: a list without a count is empty, and so is the
  // default list.
  const qr_int inlets = std::clamp<qr_int>(*nin, 0, maxin);
  auto take_default = [&](qr_int j) {
    if (ldc < 1 || (count(j) > 0 && list(j)[0] != 0)) return true;
    if (*ncdef < 1 || idsdef[0] == 0) return false;
    count(j) = *ncdef;
    std::copy(idsdef, idsdef + ldc, list(j));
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
  KAV_COMPABBR(&nout, list(out), cnames, &err, cnames_len);
  qr_int fw = *nfw;
  KAV_THERMCHK(model, cnames, &nout, list(out), thermo_opt, phase, &fw, &first_dist, &last_dist, wsolflg, extra,
               msgunit, ierr, model_len, cnames_len);
  *nfw = fw;
  // The outlet's flash block boxes a request it cannot serve whenever it is sized: the reader
  // counts it with a box of its own instead, and gives no sizes.
  const bool served = !every_stream_listed ||
                      refused_flash_requests(gen_opt, *phase, *nfw, StreamTables(1, *nin, maxin, ncomp, ids, ldc),
                                             *volunit) == 0;
  if (!served)
    r.reading_box({"  WATER ENTRAINMENT needs a free-water phase in", "  the outlet (FREE WATER PHASE = YES)."});
  if (*nin < 1)
    r.reading_box({"  The number of inlet streams specified (" + int_text(*nin, 4) + ") ",
                   "  for the mixer model must be at least 1."});
  if (*massunit < 1) *massunit = u.mass;
  static units::CachedUnit duty("MM BTU/H", true), enthalpy("BTU/LBMOL", true);
  const qr_int duty_unit = duty.get(err), enthalpy_unit = enthalpy.get(err);
  *dutyfac = factor({duty_unit, u.mole, enthalpy_unit}, {0, 1, 1}, extra, *msgunit, err);
  *massfac = factor({*massunit, u.mole}, {0, 1}, extra, *msgunit, err);
  *volfac = 0.0;
  if (*volunit > 0) *volfac = factor({*volunit, u.mole, u.molar_volume}, {0, 1, 1}, extra, *msgunit, err);
  const qr_int zero = 0, one = 1;
  if (every_stream_listed && served)
    KAV_MIXERNMZ(gen_opt, thermo_opt, phase, nfw, &zero, &zero, &one, &zero, nin, &maxin, ncomp, ids, &ldc, volunit,
                 compact, &zero, nvar, neq, nnz);
  *ncdef = count(out);
}
