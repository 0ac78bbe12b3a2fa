// The flange's configuration reader: the model type and SELVA stream form, the ORB stream's flow
// units, phase, free water and flash switch, the component list; then the checks, the unit
// factors and the instance's sizes.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "framework/box.h"
#include "framework/saved_state.h"
#include "models/common/config_reader.h"
#include "models/streams/flng_internal.h"
#include "qrorb/components.h"
#include "qrorb/framework.h"
#include "qrorb/startup.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"

namespace qrorb::streams::flange {
namespace {

// Stores one thermodynamic option through the option routine (mode 0).
void store_option(const char* model, qr_len model_len, const char* keyword, const std::string& value,
                  qr_int* thermo_opt, qr_int& ierr) {
  char key[32], val[32];
  std::memset(key, ' ', sizeof key);
  std::memset(val, ' ', sizeof val);
  std::memcpy(key, keyword, std::min(std::strlen(keyword), sizeof key));
  std::memcpy(val, value.data(), std::min(value.size(), sizeof val));
  const qr_int io = 0;
  qr_int code = 0;
  KAV_THERMOP(model, &io, key, &code, val, thermo_opt, &ierr, model_len, sizeof key, sizeof val);
}

}  // namespace
}  // namespace qrorb::streams::flange

using namespace qrorb;
using namespace qrorb::streams;
using namespace qrorb::streams::flange;

extern "C" QRORB_API void KAV_FLNGCFG(const char* cfgpath, const char* model, char* descr, char* cnames, qr_int* nc,
                                      qr_int* comps, const qr_int* maxnc, const qr_int* ntopt, qr_int* thermo_opt,
                                      qr_int* phase, qr_int* nfw, qr_logical* wsolflg, qr_logical* extflash,
                                      qr_int* massunit, qr_int* volunit, double* massfac, double* volfac,
                                      qr_int* fltype, char* rptfmt, qr_int* gen_opt, const qr_int* nopt, qr_int* nvar,
                                      qr_int* neq, qr_int* nnz, const qr_int* extra, const qr_int* msgunit,
                                      qr_int* ierr, qr_len cfgpath_len, qr_len model_len, qr_len descr_len,
                                      qr_len cnames_len, qr_len rptfmt_len) {
  qr_int& err = *ierr;
  const qr_int capacity = std::max<qr_int>(*maxnc, 0);

  // Defaults, then the two options every flange stores before its file.
  err = 0;
  *phase = 0;
  *nfw = 0;
  *wsolflg = 0;
  *extflash = -1;
  *massunit = 0;
  *volunit = 0;
  *fltype = 1;
  *nc = 0;
  std::fill(comps, comps + capacity, 0);
  qr_int first_dist = 0, last_dist = 0, sign = 1;
  char count[17];
  std::snprintf(count, sizeof count, "%3lld", static_cast<long long>(*ntopt));
  store_option(model, model_len, "Initialize", count, thermo_opt, err);
  store_option(model, model_len, "Thermo Properties", "Z, V, H, FUG", thermo_opt, err);

  // Options reset, then the first call's start-up.
  KAV_GENINIT(descr, rptfmt, gen_opt, nopt, descr_len, rptfmt_len);
  static saved::Saved<ModelUnits> kept;
  ModelUnits u;
  if (!model_units(kept, err, u)) return;

  // The file.
  ConfigReader r(model, model_len, *msgunit, err);
  r.quote_values();
  if (!r.open(cfgpath, cfgpath_len, 3)) return;

  // The statements; the last of a kind wins.
  char kvlfile[80];
  Statement s;
  while (r.next(s)) {
    if (s.is("MODE", "TYPE", "")) {
      const std::string v = s.upper_value();
      const std::string head = (v + "    ").substr(0, 4);
      if (head == "ORB ")
        *fltype = 1;
      else if (head == "SELV")
        *fltype = 2;
      else
        r.reading_box({"  The model type is specified as " + box::quoted(v) + " ", "  but a FLANGE model was called.",
                       "  Valid flange type are ORB or SELVA"});
    } else if (s.is("SELV", "STRE", "TYPE")) {
      const std::string v = s.upper_value();
      const std::string head = v.substr(0, std::min<std::size_t>(4, v.size()));
      if (head == "FLOW")
        sign = 1;
      else if (head == "FRAC")
        sign = -1;
      else
        r.reading_box({"  The SELVA stream type is specified as " + box::quoted(v) + ".",
                       "  Valid SELVA stream types are FLOW or FRACTION"});
    } else if (r.flow_units(s, u, massunit, volunit)) {
    } else if (s.is("OUTL", "PHAS", "")) {
      const std::string v = s.value();
      qr_int perr = 0;
      KAV_GETPHASE(v.data(), phase, &perr, static_cast<qr_len>(v.size()));
      if (perr != 0)
        r.reading_box({"  Invalid PHASE specification on line " + s.line6(), "  in field " + r.field(s) + ".",
                       "  Check the KAV manual for valid options."});
    } else if (r.flash_options(s, nfw, extflash)) {
    } else if (s.is("STRE", "COMP", "")) {
      *nc = r.names(s, cnames, cnames_len, capacity, comps, 2);
    } else if (!r.common(s, descr, descr_len, rptfmt, rptfmt_len, gen_opt, extra) &&
               !r.thermo(s, thermo_opt, first_dist, last_dist, kvlfile, sizeof kvlfile, extra)) {
      r.invalid_keyword(s);
    }
  }
  // Close, then the thermodynamic checks (water's position replaces NFW 1).
  r.close();
  // The stream's component list: without it there is nothing to size.
  if (*nc < 1) r.reading_box({"  The Components for the stream  ", "  have not been specified."});
  KAV_THERMCHK(model, cnames, nc, comps, thermo_opt, phase, nfw, &first_dist, &last_dist, wsolflg, extra, msgunit,
               ierr, model_len, cnames_len);

  // The type and the mass-flow unit, then the flow factors.
  *fltype *= sign;
  if (*massunit < 1) *massunit = u.mass;
  *massfac = factor({*massunit, u.mole}, {0, 1}, extra, *msgunit, err);
  *volfac = 0.0;
  if (*volunit > 0) *volfac = factor({*volunit, u.mole, u.molar_volume}, {0, 1, 1}, extra, *msgunit, err);

  // Sizes only for a file read without errors.
  if (err != 0) return;
  KAV_FLNGNMZ(gen_opt, thermo_opt, phase, nfw, nc, comps, volunit, fltype, nvar, neq, nnz);
}
