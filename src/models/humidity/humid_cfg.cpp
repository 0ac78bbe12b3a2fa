// The relative humidity model's configuration reader (KAV_HUMIDCFG): MODEL TYPE (RELA...),
// PHASE (ignored), STREAM COMPONENTS and the common and thermodynamic keywords over the shared
// reader; then the property options it fixes, the water position, the mass-flow factor and the
// sizes.
#include <algorithm>
#include <string>

#include "framework/box.h"
#include "models/common/config_reader.h"
#include "qrorb/components.h"
#include "qrorb/framework.h"
#include "qrorb/humidity.h"
#include "qrorb/option_words.h"
#include "qrorb/units.h"

using namespace qrorb;
using namespace qrorb::streams;

namespace {

// The mass-flow factor: molar flow times molecular weight into the mass-flow unit.
double mass_flow_factor(const qr_int* extra, qr_int msgunit, qr_int& ierr) {
  qr_int units[2] = {0, 0};
  const char* names[2] = {"LB/H", "LBMOL/H"};
  for (int i = 0; i < 2; ++i) {
    char shown[16];
    qr_int err = 0;
    // A local error code for each look-up makes a failed unit count exactly once in ierr, and the
    // loop still tries the second name.
    KAV_EUCDEF(names[i], shown, &units[i], &err, static_cast<qr_len>(std::char_traits<char>::length(names[i])),
               sizeof shown);
    if (err != 0) ierr += 1;
  }
  const qr_int powers[2] = {0, 1}, n = 2;
  double c = 0.0, offset = 0.0;
  // The powers give the molar unit an exponent of 1 and the mass unit 0. Only the factor is
  // returned: the flow row multiplies flow times molecular weight by it and has no term for an
  // offset.
  KAV_EUCCONV(units, powers, &n, &c, &offset, extra, &msgunit, &ierr);
  return c;
}

}  // namespace

extern "C" QRORB_API void KAV_HUMIDCFG(const char* cfgpath, const char* model, char* descr, char* cnames, qr_int* nc,
                                       qr_int* comps, const qr_int* capacity, const qr_int* ntopt, qr_int* thermo_opt,
                                       qr_int* iw, double* c, char* rptfmt, qr_int* gen_opt, const qr_int* nopt,
                                       qr_int* nvar, qr_int* neq, qr_int* nnz, const qr_int* extra,
                                       const qr_int* msgunit, qr_int* ierr, qr_len cfgpath_len, qr_len model_len,
                                       qr_len descr_len, qr_len cnames_len, qr_len rptfmt_len) {
  qr_int& err = *ierr;
  // Negative capacities become zero, so the fills below and the option writes after reading touch
  // nothing.
  const qr_int cap = std::max<qr_int>(*capacity, 0), words = std::max<qr_int>(*ntopt, 0);
  err = 0;
  *nc = 0;
  std::fill(comps, comps + cap, 0);
  std::fill(thermo_opt, thermo_opt + words, -1);
  KAV_GENINIT(descr, rptfmt, gen_opt, nopt, descr_len, rptfmt_len);

  ConfigReader r(model, model_len, *msgunit, err);
  // A failed open leaves an empty component list, and leaves iw, c and the three sizes as the
  // caller set them, so the caller must initialise those.
  if (!r.open(cfgpath, cfgpath_len, 3)) return;
  qr_int first_dist = 0, last_dist = 0;
  char kvlfile[8];
  Statement s;
  while (r.next(s)) {
    if (s.is("MODE", "TYPE", "")) {
      const std::string v = s.upper_value();
      // Only the first four letters, in upper case, are compared. A mismatch writes its box and
      // reading goes on.
      if (v.substr(0, 4) != "RELA")
        r.reading_box({"  The model type is specified as " + box::quoted(v) + " ",
                       "  but a RELATIVE HUMIDITY model was called."});
    } else if (s.is("PHAS", "", "")) {
    } else if (s.is("STRE", "COMP", "")) {
      *nc = r.names(s, cnames, cnames_len, cap, comps, 2);
    } else if (!r.common(s, descr, descr_len, rptfmt, rptfmt_len, gen_opt, extra) &&
               !r.thermo(s, thermo_opt, first_dist, last_dist, kvlfile, sizeof kvlfile, extra)) {
      // The shared readers are tried in turn, common before thermodynamic, and a statement is
      // invalid only when both decline it.
      r.invalid_keyword(s);
    }
  }
  r.close();

  // Property level 4 (K-values), every component distributing, no fugacity coefficients.
  const std::pair<int, qr_int> fixed[] = {{THERMO_OPT_LEVEL, 4},
                                          {THERMO_OPT_DIST_FIRST, 1},
                                          {THERMO_OPT_DIST_LAST, *nc},
                                          {THERMO_OPT_FUGACITY, 0}};
  // These values go in after the file is read, so they override what its thermodynamic keywords
  // set. Option words are numbered from 1, and a word beyond the caller's array is skipped.
  for (const auto& [word, value] : fixed)
    if (word <= words) thermo_opt[word - 1] = value;
  if (*nc == 1)
    r.reading_box({"  More than one component must be specified for the ", "  relative humidity calculation."});
  // iw is water's position in the list counted from 1, with 0 for absent. The residual rows use it
  // both to pick the component number and to find water's mole fraction at position 6 + iw.
  KAV_WATERNDX(nc, comps, iw);
  if (*iw == 0) r.reading_box({"  Water must be in the component list for the ", "  relative humidity calculation."});
  *c = mass_flow_factor(extra, *msgunit, err);
  *nvar = *nc + 9;
  *neq = 4;
  *nnz = *nc + 11;
}
