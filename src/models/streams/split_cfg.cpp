// The stream splitter's configuration reader: its keyword table over the shared reader, then the
// checks and completion it shares with the instance's option words (split_checks.h).
#include <algorithm>
#include <string>

#include "framework/box.h"
#include "models/common/config_reader.h"
#include "models/streams/split_checks.h"
#include "models/streams/split_internal.h"
#include "qrorb/framework.h"
#include "qrorb/kavlink.h"
#include "qrorb/split.h"
#include "qrorb/units.h"

namespace qrorb::streams::split {
namespace {

// The unit named by a statement's value when it exists and is of the class wanted; `unit` (the
// look-up's hint) is left alone otherwise.
bool matching_unit(const Statement& s, qr_int wanted_class, qr_int& unit) {
  const std::string v = s.value();
  qr_int err = 0, cls = 0, found = unit;
  KAV_EUCINDEX(v.data(), &found, &err, static_cast<qr_len>(v.size()));
  if (err != 0) return false;
  KAV_EUCCLASS(&found, &cls, &err);
  if (err != 0 || cls != wanted_class) return false;
  unit = found;
  return true;
}

std::string head4(const std::string& v) { return v.substr(0, std::min<std::size_t>(4, v.size())); }

}  // namespace
}  // namespace qrorb::streams::split

using namespace qrorb;
using namespace qrorb::streams;
using namespace qrorb::streams::split;

extern "C" QRORB_API void KAV_SPLITCFG(const char* cfgdir, const char* model, char* title, qr_int* nout, char* cname,
                                       qr_int* ncomp, qr_int* ids, const qr_int* maxcomp, qr_int* massunit,
                                       qr_int* volunit, double* massfac, double* volfac, char* rptfmt,
                                       qr_int* gen_opt, const qr_int* ngenopt, qr_int* split_opt, qr_int* speccode,
                                       qr_int* specord, qr_int* speckey, qr_int* specgrp, qr_int* nvar, qr_int* neq,
                                       qr_int* nnz, const void* spare, const qr_int* msgunit, qr_int* ierr,
                                       qr_len cfgdir_len, qr_len model_len, qr_len title_len, qr_len cname_len,
                                       qr_len rptfmt_len) {
  qr_int& err = *ierr;
  err = 0;
  ModelUnits u;
  if (!split::configuration_units(err, u)) return;

  const qr_int cap = std::max<qr_int>(*maxcomp, 0);
  *nout = 0;
  std::fill(ids, ids + cap, 0);
  // One substream and no solid block: the sizes read entry 2 as the solid count.
  ncomp[0] = 0;
  ncomp[1] = 0;
  *massunit = *volunit = 0;
  split_opt[SPLIT_OPT_MODE] = 1;
  split_opt[SPLIT_OPT_FLOWONLY] = 0;
  split_opt[SPLIT_OPT_RATIO] = 1;
  split_opt[SPLIT_OPT_PERSS] = 0;
  KAV_GENINIT(title, rptfmt, gen_opt, ngenopt, title_len, rptfmt_len);

  ConfigReader r(model, model_len, *msgunit, err);
  r.quote_values();
  if (!r.open(cfgdir, cfgdir_len, 3)) return;
  Statement s;
  while (r.next(s)) {
    if (s.is("MODE", "TYPE", "")) {
      if (head4(s.upper_value()) != "SPLI")
        r.reading_box({"  The model type is specified as " + box::quoted(s.value()) + " ",
                       "  but a SPLITTER model was called."});
    } else if (s.is("OUTL", "STRE", "")) {
      const std::string v = s.value();
      *nout = KAV_ATOI(v.data(), static_cast<qr_len>(v.size()));
    } else if (s.is("SPLI", "RATI", "")) {
      const int yn = ConfigReader::yes_no(s);
      if (yn < 0)
        r.reading_box({"  Invalid SPLIT FRACTION option on line " + s.line6(), "  in field " + r.field(s) + ".", "",
                       "  Valid options are YES or NO."});
      else
        split_opt[SPLIT_OPT_RATIO] = yn;
    } else if (s.is("MASS", "FLOW", "UNIT")) {
      if (!matching_unit(s, u.mass_class, *massunit))
        r.reading_box({"  Invalid MASS FLOW UNITS specified on line " + s.line6(), "  in field " + r.field(s) + ".",
                       "  Check the KAV manual for valid units."});
    } else if (s.is("VOLU", "FLOW", "UNIT")) {
      if (!matching_unit(s, u.volume_class, *volunit))
        r.reading_box({"  Invalid VOLUME FLOW UNITS specified on line " + s.line6(), "  in field " + r.field(s) + ".",
                       "  Check the KAV manual for valid units."});
    } else if (s.is("STRE", "COMP", "")) {
      ncomp[0] = r.names(s, cname, cname_len, cap, ids, 2);
    } else if (s.is("SPLI", "MODE", "")) {
      const std::string h = head4(s.upper_value());
      if (h == "STAN")
        split_opt[SPLIT_OPT_MODE] = 1;
      else if (h == "DUPL")
        split_opt[SPLIT_OPT_MODE] = 0;
      else
        r.reading_box({"  Invalid splitter mode " + box::quoted(s.value()) + " specified.",
                       "  Check the KAV manual for valid modes."});
    } else if (!r.common(s, title, title_len, rptfmt, rptfmt_len, gen_opt, static_cast<const qr_int*>(spare))) {
      r.invalid_keyword(s);
    }
  }
  r.close();

  // Checks and completion, as for a host's words.
  split::Record c;
  c.nout = nout, c.ncomp = ncomp, c.massunit = massunit, c.volunit = volunit, c.massfac = massfac, c.volfac = volfac;
  c.gen_opt = gen_opt, c.split_opt = split_opt, c.speccode = speccode, c.specord = specord, c.speckey = speckey;
  c.specgrp = specgrp, c.nvar = nvar, c.neq = neq, c.nnz = nnz, c.spare = spare;
  split::complete(r, u, c, *msgunit, err);
}
