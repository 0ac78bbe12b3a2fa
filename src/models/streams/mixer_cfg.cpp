// The stream mixer's configuration reader: its keyword table over the shared reader, then the
// checks and completion it shares with the instance's option words (mixer_checks.h).
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "framework/box.h"
#include "models/common/config_reader.h"
#include "models/streams/mixer_checks.h"
#include "models/streams/mixer_internal.h"
#include "qrorb/components.h"
#include "qrorb/framework.h"
#include "qrorb/kavlink.h"

using namespace qrorb;
using namespace qrorb::streams;
using namespace qrorb::streams::mixer;

// Sets defaults, lets each statement of the file overwrite them, then hands the result to
// mixer::complete for the checks, factors and sizes. Because a repeated statement writes the same
// place, the last one stands. If the units' start-up or the opening of the file fails, it returns
// early and the factors and sizes (massfac, volfac, dutyfac, nvar, neq, nnz) are not written.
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
  // Negative capacities count as 0, so the outlet's column exists even with no room for inlets.
  // The caller's tables must hold 2 * (maxin + 1) counts and ldc times as many identifiers.
  const qr_int ldc = std::max<qr_int>(*ldc_in, 0), maxin = std::max<qr_int>(*maxin_in, 0);
  const qr_int out = maxin + 1, rows = 2;
  // Stream numbers count from 1 and each has two rows: with maxin 10 the outlet is stream 11 and
  // its count is ncomp[20].
  auto count = [&](qr_int j) -> qr_int& { return ncomp[(j - 1) * rows]; };
  // With ldc 20, list(2) starts at ids + 40, past both rows of stream 1.
  auto list = [&](qr_int j) { return ids + (j - 1) * rows * ldc; };

  // Initial values. Both rows of every column of the count table start at 0.
  err = 0;
  *nin = 0;
  // Zeros matter beyond tidiness: complete() takes a first identifier of 0 as a list not given.
  // Only the component row of ids is cleared below; the solid row is covered by its count of 0.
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
  // Blank-filled to its full length, with no terminating null.
  std::memset(kvlfile, ' ', static_cast<std::size_t>(kvlfile_len));
  *wsolflg = 0;
  *extflash = -1;
  *massunit = 0;
  *volunit = 0;
  *compact = 0;

  // The first call's start-up.
  ModelUnits u;
  if (!mixer::configuration_units(err, u)) return;

  // Options reset and the file.
  KAV_GENINIT(descr, rptfmt, gen_opt, nopt, descr_len, rptfmt_len);
  // The reader counts its boxes in err, the caller's ierr, so a bad statement does not stop the
  // loop and one run reports them all.
  ConfigReader r(model, model_len, *msgunit, err);
  if (!r.open(cfgpath, cfgpath_len, 3)) return;

  // The statements.
  std::vector<qr_int> scratch(static_cast<std::size_t>(std::max<qr_int>(ldc, 1)), 0);
  Statement s;
  // The first branch that takes a statement ends the chain. flow_units and flash_options do their
  // work inside the condition, hence their empty bodies.
  while (r.next(s)) {
    if (s.is("MODE", "TYPE", "")) {
      const std::string v = s.upper_value();
      // Only four letters count: MIXER and MIXED both pass as MIXE, while a shorter MIX is boxed.
      const std::string head = v.substr(0, std::min<std::size_t>(4, v.size()));
      if (head != "MIXE" && head != "FLAS")
        r.reading_box(
            {"  The model type is specified as " + box::quoted(v) + " ", "  but a MIXER model was called."});
    } else if (r.flow_units(s, u, massunit, volunit)) {
    } else if (s.is("INLE", "STRE", "")) {
      const std::string v = s.value();
      *nin = KAV_ATOI(v.data(), static_cast<qr_len>(v.size()));
      // A count above maxin is boxed but stays in *nin; complete() clamps its walks over the
      // inlets to maxin.
      mixer::check_inlet_count(r, *nin, maxin, &s);
    } else if (s.is("OUTL", "PHAS", "")) {
      const std::string v = s.value();
      // A count of its own, so that a bad phase is reported by the box below, with its line and
      // field.
      qr_int perr = 0;
      KAV_GETPHASE(v.data(), phase, &perr, static_cast<qr_len>(v.size()));
      if (perr != 0)
        r.reading_box({"  Invalid OUTLET PHASE specification on line " + s.line6(), "  in field " + s.quoted() + ".",
                       "  Check the KAV manual for valid options."});
    } else if (r.flash_options(s, nfw, extflash)) {
    } else if (s.is("STRE", "COMP", "")) {
      *ncdef = r.names(s, cnames, cnames_len, ldc, idsdef);
    } else if (s.word(1) == "STRE" && s.word(3) == "COMP") {
      // The number is checked against maxin and not *nin, so a stream's list may stand before the
      // statement of the inlet count. For stream 3 the count goes to ncomp[4].
      const std::string_view w2 = s.word(2);
      const qr_int n = KAV_ATOI(w2.data(), static_cast<qr_len>(w2.size()));
      if (mixer::stream_number_within(r, n, maxin, &s)) {
        count(n) = r.names(s, cnames, cnames_len, ldc, list(n));
      } else {
        // The list is still read past (it may run on over further lines) but stored nowhere.
        r.names(s, cnames, cnames_len, ldc, scratch.data());
      }
    } else if (s.is("OUTL", "STRE", "COMP")) {
      // Lists share cnames as working room; complete() leaves the outlet's abbreviations in it.
      count(out) = r.names(s, cnames, cnames_len, ldc, list(out));
    } else if (s.is("ENTH", "BALA", "")) {
      // Cut to four letters after upper-casing, so "Losses" is LOSS. An invalid word leaves the
      // sign as it was, -1 unless set earlier.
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
      // Reached only when neither common() nor thermo() takes the statement; thermo() is not tried
      // once common() has.
      r.invalid_keyword(s);
    }
  }
  // Close.
  r.close();

  // Checks and completion, as for a host's words.
  mixer::Record c;
  // The record mostly holds pointers to the caller's arguments, so complete() writes its results
  // straight into them. maxin and ldc are the clamped copies, and the distributing components go
  // by value.
  c.nin = nin, c.maxin = maxin, c.ldc = ldc, c.ncomp = ncomp, c.ids = ids, c.ncdef = ncdef, c.idsdef = idsdef;
  c.cnames = cnames, c.cnames_len = cnames_len, c.thermo_opt = thermo_opt, c.phase = phase, c.nfw = nfw;
  c.first_dist = first_dist, c.last_dist = last_dist, c.wsolflg = wsolflg, c.massunit = massunit;
  c.volunit = volunit, c.massfac = massfac, c.volfac = volfac, c.dutyfac = dutyfac, c.gen_opt = gen_opt;
  c.compact = compact, c.nvar = nvar, c.neq = neq, c.nnz = nnz, c.extra = extra;
  // Runs even when statements were boxed, so the file's remaining errors are reported too. It
  // still writes boxes through r, which must therefore outlive its close().
  mixer::complete(r, u, c, model, model_len, *msgunit, err);
}
