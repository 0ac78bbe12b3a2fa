// The component splitter's configuration reader: its keyword table (statements of up to six
// words) over the shared reader; what follows the statements (the checks of the lists, each
// outlet's phase, free water and distributing range, the unit factors and the sizes) is the
// configuration's own (csplt_configuration.h), which a host's option words run too.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "framework/box.h"
#include "framework/saved_state.h"
#include "models/common/config_reader.h"
#include "models/components/csplt_configuration.h"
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
namespace cs = qrorb::components::csplt;

namespace {

// The stream number in word 3 of a statement.
qr_int stream_number(const Statement& s) {
  // A string_view promises no terminator, so the length goes along with the pointer.
  const std::string_view w = s.word(3);
  return KAV_ATOI(w.data(), static_cast<qr_len>(w.size()));
}

// The index box: a stream number outside the tables; the statement is dropped.
void index_box(ConfigReader& r, const Statement& s, qr_int nsmax) {
  r.reading_box({"  The OUTLET STREAM PHASE index on line " + s.line6(), "  in field " + s.quoted() + ".",
                 "  exceeds the maximum number of streams (" + int_text(nsmax, 3) + ")."});
}

}  // namespace

// Clears the host's arrays, sets up the units and general options, stores the statements in one
// pass over the file, then closes it and hands the arrays to cs::finish(). Stream 0 is the inlet
// and streams 1 to NSMAX are the outlets, so NCOMP and COMPS need NSMAX + 1 columns, while PHASE
// and the other per-outlet arrays hold outlet n at n - 1. A statement refused here gets a box and
// reading goes on; a failure of the units or of opening the file returns early, before finish()
// has run.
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
  // Negative sizes count as zero, which keeps the fills and the vector sizes below from going
  // negative.
  const qr_int ncmax = std::max<qr_int>(*ncmax_in, 0), nsmax = std::max<qr_int>(*nsmax_in, 0);
  const qr_int ntopt = std::max<qr_int>(*ntopt_in, 0);
  // Two words per stream, of which the reader fills the first: count(3) is ncomp[6].
  auto count = [&](qr_int s) -> qr_int& { return ncomp[2 * s]; };
  // Each stream has room for 2 * ncmax indices and the reader uses the first half: with ncmax 20,
  // list(3) starts at comps[120].
  auto list = [&](qr_int s) { return comps + 2 * ncmax * s; };

  // Reset.
  err = 0;
  *noutlet = 0;
  for (qr_int s = 0; s <= nsmax; ++s) {
    ncomp[2 * s] = ncomp[2 * s + 1] = 0;
    std::fill(list(s), list(s) + ncmax, 0);
  }
  // finish() adds to NSPLIT and NSHARED instead of assigning them, so counts left from an earlier
  // call would be carried into the new ones.
  std::fill(nsplit, nsplit + ncmax, 0);
  for (qr_int* a : {nshared, ncflow, nmfrac, svcode, chem, chemrec}) std::fill(a, a + nsmax, 0);
  // The marker differs from a plain 0 so that finish() can tell a stated phase from a missing one,
  // and box a phase stated beyond the outlet count.
  std::fill(phase, phase + nsmax, cs::kPhaseNotGiven);
  // This clears record 0 alone; finish() copies it into the record of each outlet named.
  std::fill(thermo_opt, thermo_opt + ntopt, -1);
  // Sized NSMAX + 1 so that an outlet's number is its index; 0 means the outlet has no component
  // of its own stated.
  std::vector<qr_int> first_comp(static_cast<std::size_t>(nsmax) + 1, 0), last_comp = first_comp;
  qr_int first_dist = 0, last_dist = 0, water = 0;
  std::memset(kvlfile, ' ', static_cast<std::size_t>(kvlfile_len));
  *extflash = -1;
  *massunit = 0, *volunit = 0, *waterk = 0;

  static saved::Saved<ModelUnits> kept;
  ModelUnits u;
  if (!model_units(kept, err, u)) return;
  // Comes before the loop because r.common() is handed the same format and options; run later, it
  // could undo what the statements set.
  KAV_GENINIT(descr, rptfmt, gen_opt, nopt, descr_len, rptfmt_len);
  // Holds pointers to the host's arrays, not copies, so what the loop stores afterwards is what
  // finish() sees. The three sizes are the clamped ones.
  cs::Configuration cf;
  cf.ncmax = ncmax, cf.ntopt = ntopt, cf.nsmax = nsmax, cf.compnames = compnames, cf.compnames_len = compnames_len;
  cf.noutlet = noutlet, cf.ncomp = ncomp, cf.comps = comps, cf.nsplit = nsplit, cf.nshared = nshared;
  cf.ncflow = ncflow, cf.nmfrac = nmfrac, cf.svcode = svcode, cf.thermo_opt = thermo_opt;
  cf.phase = phase, cf.nfw = nfw, cf.chem = chem, cf.chemrec = chemrec, cf.waterk = waterk;
  cf.massunit = massunit, cf.volunit = volunit, cf.massfac = massfac, cf.volfac = volfac, cf.dutyfac = dutyfac;
  cf.gen_opt = gen_opt, cf.nvar = nvar, cf.neq = neq, cf.nnz = nnz, cf.extra = extra;
  ConfigReader r(model, model_len, *msgunit, err);
  r.component_advice("  Check the KAV users manual for valid components ");
  r.list_room_word("NCMAX");  // each stream's list has the room of the host's NCMAX
  if (!r.open(cfgdir, cfgdir_len, 6)) return;

  std::vector<qr_int> scratch(static_cast<std::size_t>(std::max<qr_int>(ncmax, 1)), 0);
  Statement s;
  // Branches are tried in order and the first to match takes the statement. r.common() and
  // r.thermo() come last, and what both decline is an invalid keyword.
  while (r.next(s)) {
    // Words are compared as four-character fields, so a missing one is four blanks. Without a
    // third word the statement names no particular outlet.
    const bool outlet_n = s.word(1) == "OUTL" && s.word(2) == "STRE" && s.word(3) != "    ";
    if (s.is("MODE", "TYPE", "")) {
      const std::string v = s.upper_value();
      // Four letters decide: CSPLIT passes, while a shorter value such as CSP is boxed.
      if (v.substr(0, std::min<std::size_t>(4, v.size())) != "CSPL")
        r.reading_box({"  The model type is specified as " + box::quoted(v) + " ",
                       "  but a COMPONENT SPLITTER model was called."});
    } else if (r.flow_units(s, u, massunit, volunit)) {
    } else if (s.is("OUTL", "STRE", "")) {
      const std::string v = s.value();
      const qr_int n = KAV_ATOI(v.data(), static_cast<qr_len>(v.size()));
      // Zero or less is stored and left for finish() to box. A count beyond the room leaves the
      // earlier value: 51 with room for 50 and no earlier count leaves 0, which finish() boxes as
      // well.
      if (n > nsmax)
        r.reading_box({"  The number of OUTLET STREAMS on line " + s.line6(), "  in field " + s.quoted() + ".",
                       "  exceeds the maximum number of streams (" + int_text(nsmax, 3) + ")."});
      else
        *noutlet = n;
    } else if (outlet_n && s.word(4) == "PHAS") {
      const qr_int n = stream_number(s);
      // The limit is the room of the tables, not the stated number of outlets, since that
      // statement may come later in the file; finish() compares the two.
      if (n < 1 || n > nsmax) {
        index_box(r, s, nsmax);
        continue;
      }
      const std::string v = s.value();
      qr_int code = 0, perr = 0;
      KAV_GETPHASE(v.data(), &code, &perr, static_cast<qr_len>(v.size()));
      // A refused value leaves the outlet's slot as it was.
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
      // The result is a database index; finish() turns it into a place in the outlet's list, which
      // may not have been read yet.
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
      // Stream 0 passes here, unlike in the phase and distributing statements, because the lists
      // have a slot 0, the inlet's.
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
  // outlet_water stays null, so finish() derives each outlet's free-water word from the switch and
  // the lists.
  cs::Statements st;
  st.free_water = water;
  st.first_dist = first_dist, st.last_dist = last_dist;
  st.first_comp = first_comp, st.last_comp = last_comp;
  // Called even when statements were refused, so that one run also reports what is wrong with the
  // lists, phases and ranges.
  cs::finish(r, model, model_len, cf, st, u, *msgunit, err);
}
