// The flange's configuration around its statements (flng_checks.h).
#include "models/streams/flng_checks.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/saved_state.h"
#include "models/streams/distributing_order.h"
#include "qrorb/thermo.h"

namespace qrorb::streams::flange {
namespace {

// Stores one thermodynamic option through the option routine (mode 0).
void store_option(const char* model, qr_len model_len, const char* keyword, const std::string& value,
                  qr_int* thermo_opt, qr_int& ierr) {
  // The option routine takes fixed-width text with its length passed separately, so both fields
  // are padded with blanks and carry no terminating null. Text beyond 32 characters is cut.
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

// The static is shared by every flange in the process, whether configured from a file or from
// words.
bool flange_units(qr_int& ierr, ModelUnits& u) {
  static saved::Saved<ModelUnits> kept;
  return model_units(kept, ierr, u);
}

// The record is initialised before the properties are stored in it. The count is right-aligned in
// three places, so 64 is passed as " 64".
void initial_thermo_options(const char* model, qr_len model_len, qr_int ntopt, qr_int* thermo_opt, qr_int& ierr) {
  char count[17];
  std::snprintf(count, sizeof count, "%3lld", static_cast<long long>(ntopt));
  store_option(model, model_len, "Initialize", count, thermo_opt, ierr);
  store_option(model, model_len, "Thermo Properties", "Z, V, H, FUG", thermo_opt, ierr);
}

// An empty component list does not end the routine: the later checks and factors still run, so one
// pass can count several errors. Both callers give r and ierr the same counter.
void finish_flange(ConfigReader& r, const char* model, qr_len model_len, const FlangeStatements& s,
                   const ModelUnits& u, const qr_int* extra, qr_int msgunit, qr_int& ierr) {
  // The stream's component list: without it there is nothing to size.
  if (*s.nc < 1) r.reading_box({"  The Components for the stream  ", "  have not been specified."});
  // Water's position replaces the free-water request; the distributing range becomes positions.
  qr_int first = s.first_dist, last = s.last_dist;
  // The range is passed as local copies because the check rewrites it, while nfw is changed in
  // place for the caller.
  KAV_THERMCHK(model, s.cnames, s.nc, s.comps, s.thermo_opt, s.phase, s.nfw, &first, &last, s.wsolflg, extra,
               &msgunit, &ierr, model_len, s.cnames_len);
  check_distributing_order(r, s.thermo_opt, s.comps, *s.nc);
  // The default must be set before the factor is computed from the unit. Volume has no such
  // default: with volunit at 0 the factor stays 0.
  if (*s.massunit < 1) *s.massunit = u.mass;
  *s.massfac = factor({*s.massunit, u.mole}, {0, 1}, extra, msgunit, ierr);
  *s.volfac = 0.0;
  if (*s.volunit > 0) *s.volfac = factor({*s.volunit, u.mole, u.molar_volume}, {0, 1, 1}, extra, msgunit, ierr);
}

}  // namespace qrorb::streams::flange
