// The flange's configuration reader: the model type and SELVA stream form, the ORB stream's flow
// units, phase, free water and flash switch, the component list; then the checks, the unit
// factors and the instance's sizes.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "framework/box.h"
#include "models/common/config_reader.h"
#include "models/streams/flng_checks.h"
#include "models/streams/flng_internal.h"
#include "qrorb/components.h"
#include "qrorb/framework.h"
#include "qrorb/startup.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"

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
  initial_thermo_options(model, model_len, *ntopt, thermo_opt, err);

  // Options reset, then the first call's start-up.
  KAV_GENINIT(descr, rptfmt, gen_opt, nopt, descr_len, rptfmt_len);
  ModelUnits u;
  if (!flange_units(err, u)) return;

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
  r.close();
  // The checks after the statements (water's position replaces NFW 1), the type, the flow factors.
  finish_flange(r, model, model_len,
                FlangeStatements{cnames, cnames_len, nc, comps, thermo_opt, phase, nfw, first_dist, last_dist,
                                 wsolflg, massunit, volunit, massfac, volfac},
                u, extra, *msgunit, err);
  *fltype *= sign;

  // Sizes only for a file read without errors.
  if (err != 0) return;
  KAV_FLNGNMZ(gen_opt, thermo_opt, phase, nfw, nc, comps, volunit, fltype, nvar, neq, nnz);
}
