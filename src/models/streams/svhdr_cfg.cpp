// Stream header configuration: the reader of the header's file and the reader of its INLET and
// OUTLET statements (five-word keywords; no start-up or thermodynamic keywords).
#include <algorithm>
#include <cstring>
#include <string>

#include "framework/box.h"
#include "models/common/config_reader.h"
#include "models/streams/svhdr_streams.h"
#include "qrorb/framework.h"
#include "qrorb/kavlink.h"
#include "qrorb/stream_header.h"

namespace qrorb::streams {
namespace {

// Element i (1-based) of a blank-padded text array set to `value`, cut or padded to its length.
void put_text(char* array, qr_len len, qr_int i, const std::string& value) {
  if (len < 1) return;
  char* dst = array + (i - 1) * len;
  std::memset(dst, ' ', static_cast<std::size_t>(len));
  std::memcpy(dst, value.data(), std::min<std::size_t>(value.size(), static_cast<std::size_t>(len)));
}

qr_int svhdr_number(std::string_view word) { return KAV_ATOI(word.data(), static_cast<qr_len>(word.size())); }
qr_int svhdr_number(const std::string& text) { return KAV_ATOI(text.data(), static_cast<qr_len>(text.size())); }

// One side of the header as KAV_SVHD2CFG fills it.
struct Side {
  qr_int* nmat;
  qr_int* ninfo;
  char* mat_names;
  qr_len mat_len;
  char* info_names;
  qr_len info_len;
  char* info_types;
  qr_len types_len;
  qr_int maxnc;
  qr_int* nc;
  qr_int* comps;
  qr_int maxstr;
};

// A stream number or count the side's tables can hold.
bool fits(const Side& side, qr_int n, qr_int low) { return n >= low && n <= side.maxstr; }

// One INLET or OUTLET statement; false when it is not one of the side's statements (counted,
// with the invalid-keyword box).
bool side_statement(ConfigReader& r, const Statement& s, char* cnames, qr_len cnames_len, const Side& side) {
  const bool plain = s.word(5) == "    ";
  if (s.word(2) == "MATE" && s.word(3) == "STRE" && s.word(4) == "    ") {
    const qr_int n = svhdr_number(s.value());
    if (!fits(side, n, 0)) return false;
    *side.nmat = n;
    return true;
  }
  if (s.word(2) == "INFO" && s.word(3) == "STRE" && s.word(4) == "    ") {
    const qr_int n = svhdr_number(s.value());
    if (!fits(side, n, 0)) return false;
    *side.ninfo = n;
    return true;
  }
  if (s.word(2) == "STRE" && s.word(4) == "COMP" && plain) {
    const qr_int n = svhdr_number(s.word(3));
    if (!fits(side, n, 1) || side.maxnc < 1) return false;
    side.nc[n - 1] = r.names(s, cnames, cnames_len, side.maxnc, side.comps + (n - 1) * side.maxnc);
    return true;
  }
  if ((s.word(2) == "MATE" || s.word(2) == "INFO") && s.word(3) == "STRE") {
    const qr_int n = svhdr_number(s.word(4));
    const bool material = s.word(2) == "MATE";
    if (!fits(side, n, 1)) return false;
    if (material && s.word(5) == "NAME") {
      put_text(side.mat_names, side.mat_len, n, s.value());
      return true;
    }
    if (!material && s.word(5) == "NAME") {
      put_text(side.info_names, side.info_len, n, s.value());
      return true;
    }
    if (!material && s.word(5) == "TYPE") {
      std::string kind = s.upper_value().substr(0, 24);
      kind.erase(kind.find_last_not_of(' ') + 1);
      if (kind != "HEAT" && kind != "WORK")
        r.reading_box({"  Invalid stream type identified on line " + s.line6(), "  in field " + r.field(s),
                       "  Valid types are HEAT or WORK."});
      put_text(side.info_types, side.types_len, n, s.value());
      return true;
    }
  }
  return false;
}

// The largest stream number a statement can name: stream numbers are read from a word of four
// characters. It stands for a capacity the caller does not give.
constexpr qr_int kLargestStreamNumber = 9999;

// KAV_SVHD2CFG's work, with the capacity of the side's tables as the caller knows it.
void read_side(const char* model, qr_int name_len, char* cnames, qr_logical* handled, qr_int unit, const char* text,
               qr_int textlen, qr_int* line, qr_int vfirst, qr_int vlast, const char* words, qr_int word_len,
               qr_int* nmat, qr_int* ninfo, char* mat_names, char* info_names, char* info_types, qr_int maxnc,
               qr_int* stream_nc, qr_int* stream_comps, qr_int capacity, qr_int msgunit, qr_int* ierr,
               qr_len model_len, qr_len cnames_len, qr_len text_len, qr_len words_len, qr_len mat_names_len,
               qr_len info_names_len, qr_len info_types_len) {
  *handled = -1;
  // Messages name the instance by its first name_len characters.
  const qr_len shown = std::clamp<qr_len>(name_len, 1, std::max<qr_len>(model_len, 1));
  ConfigReader r(model, std::min(shown, model_len), msgunit, *ierr);
  r.quote_values();
  r.borrow(unit, *line);

  // The statement as the reader sees it: word 1 (INLET or OUTLET) blank, words 2 to 5 given.
  Statement s;
  std::memset(s.words, ' ', sizeof s.words);
  std::memset(s.text, ' ', sizeof s.text);
  const qr_len wl = std::max<qr_len>(std::min<qr_len>(word_len, words_len), 1);
  for (int k = 0; k < 4; ++k)
    std::memcpy(s.words + 4 * (k + 1), words + k * wl, static_cast<std::size_t>(std::min<qr_len>(wl, 4)));
  std::memcpy(s.text, text, static_cast<std::size_t>(std::clamp<qr_len>(text_len, 0, Statement::kTextLen)));
  s.textlen = std::clamp<qr_int>(textlen, 0, std::min<qr_int>(text_len, Statement::kTextLen));
  s.vfirst = vfirst;
  s.vlast = std::min<qr_int>(vlast, s.textlen > 0 ? Statement::kTextLen : 0);
  s.line = *line;

  const Side side{nmat,       ninfo,          mat_names, mat_names_len, info_names,   info_names_len,
                  info_types, info_types_len, maxnc,     stream_nc,     stream_comps, capacity};
  if (!side_statement(r, s, cnames, cnames_len, side)) {
    *handled = 0;
    r.invalid_keyword(s);
  }
  *line = r.line();
}

}  // namespace
}  // namespace qrorb::streams

using qrorb::streams::ConfigReader;
using qrorb::streams::Statement;

extern "C" {

QRORB_API void KAV_SVHD2CFG(const char* model, const qr_int* name_len, char* cnames, qr_logical* handled,
                            const qr_int* unit, const char* text, const qr_int* textlen, qr_int* line, const qr_int*,
                            const qr_int*, const qr_int* vfirst, const qr_int* vlast, const char* words,
                            const qr_int* word_len, const qr_int*, const qr_int*, qr_int* nmat, qr_int* ninfo,
                            char* mat_names, char* info_names, char* info_types, const qr_int* maxnc,
                            qr_int* stream_nc, qr_int* stream_comps, const qr_int* maxstr, const qr_int*,
                            const qr_int* msgunit, qr_int* ierr, qr_len model_len, qr_len cnames_len, qr_len text_len,
                            qr_len words_len, qr_len mat_names_len, qr_len info_names_len, qr_len info_types_len) {
  // Argument 25 is the capacity of the side's tables when the caller gives one; 0 or less leaves
  // the statements' own stream numbers as the only bound.
  const qr_int capacity = *maxstr > 0 ? *maxstr : qrorb::streams::kLargestStreamNumber;
  qrorb::streams::read_side(model, *name_len, cnames, handled, *unit, text, *textlen, line, *vfirst, *vlast, words,
                            *word_len, nmat, ninfo, mat_names, info_names, info_types, *maxnc, stream_nc,
                            stream_comps, capacity, *msgunit, ierr, model_len, cnames_len, text_len, words_len,
                            mat_names_len, info_names_len, info_types_len);
}

QRORB_API void KAV_SVHDRCFG(const char* cfgpath, const char* model, char* descr, const qr_int* maxstr, const qr_int*,
                            qr_int* nin_mat, qr_int* nout_mat, qr_int* nin_info, qr_int* nout_info,
                            char* in_mat_names, char* out_mat_names, char* in_info_names, char* out_info_names,
                            char* in_info_types, char* out_info_types, char* cnames, qr_int* nc, qr_int* comps,
                            const qr_int* maxnc, qr_int* in_nc, qr_int* in_comps, qr_int* out_nc, qr_int* out_comps,
                            qr_int* stype, char* rptfmt, qr_int* gen_opt, const qr_int* nopt, qr_int* nvar,
                            qr_int* neq, qr_int* nnz, const qr_int* extra, const qr_int* msgunit, qr_int* ierr,
                            qr_len cfgpath_len, qr_len model_len, qr_len descr_len, qr_len in_mat_names_len,
                            qr_len out_mat_names_len, qr_len in_info_names_len, qr_len out_info_names_len,
                            qr_len in_info_types_len, qr_len out_info_types_len, qr_len cnames_len,
                            qr_len rptfmt_len) {
  *ierr = 0;
  *nin_mat = *nout_mat = *nin_info = *nout_info = 0;
  *nc = 0;
  const qr_int cap = std::max<qr_int>(*maxstr, 0), width = std::max<qr_int>(*maxnc, 0);
  std::fill_n(comps, width, 0);
  std::fill_n(in_comps, cap * width, 0);
  std::fill_n(out_comps, cap * width, 0);
  // Counts of streams without a list of their own are set below; none keeps an earlier value.
  std::fill_n(in_nc, cap, 0);
  std::fill_n(out_nc, cap, 0);
  *stype = 1;
  KAV_GENINIT(descr, rptfmt, gen_opt, nopt, descr_len, rptfmt_len);

  auto sizes = [&] {
    KAV_SVHDRNMZ(nin_mat, nout_mat, in_nc, in_comps, out_nc, out_comps, nin_info, nout_info, stype, gen_opt, maxnc,
                 nvar, neq, nnz);
  };
  ConfigReader r(model, model_len, *msgunit, *ierr);
  r.quote_values();
  // A file that cannot be opened ends the call with its box and no sizes.
  if (!r.open(cfgpath, cfgpath_len, 5)) return;
  Statement s;
  while (r.next(s)) {
    if (s.is("MODE", "TYPE", "")) {
      if (s.upper_value().rfind("SVHDR", 0) != 0)
        r.reading_box({"  The model type is specified as " + qrorb::box::quoted(s.upper_value()) + " ",
                       "  but a SVHDR model was called."});
      continue;
    }
    if (s.is("SELV", "STRE", "TYPE")) {
      const std::string v = s.upper_value();
      if (v.rfind("FLOW", 0) == 0)
        *stype = 1;
      else if (v.rfind("FRAC", 0) == 0)
        *stype = -1;
      else
        r.reading_box({"  The SELVA stream type is specified as " + qrorb::box::quoted(v) + ".",
                       "  Valid SELVA stream types are FLOW or FRACTION"});
      continue;
    }
    if (s.is("STRE", "COMP", "")) {
      *nc = r.names(s, cnames, cnames_len, width, comps);
      continue;
    }
    const bool inlet = s.word(1) == "INLE";
    if (inlet || s.word(1) == "OUTL") {
      // The header's own tables hold MAXSTR streams a side, none when it is 0 or less.
      qr_logical handled = 0;
      qrorb::streams::read_side(model, r.name_length(), cnames, &handled, r.unit(), s.text, s.textlen, &r.line(),
                                s.vfirst, s.vlast, s.words + 4, 4, inlet ? nin_mat : nout_mat,
                                inlet ? nin_info : nout_info, inlet ? in_mat_names : out_mat_names,
                                inlet ? in_info_names : out_info_names, inlet ? in_info_types : out_info_types,
                                *maxnc, inlet ? in_nc : out_nc, inlet ? in_comps : out_comps, cap, *msgunit, ierr,
                                model_len, cnames_len, Statement::kTextLen, 4,
                                inlet ? in_mat_names_len : out_mat_names_len,
                                inlet ? in_info_names_len : out_info_names_len,
                                inlet ? in_info_types_len : out_info_types_len);
      continue;
    }
    if (!r.common(s, descr, descr_len, rptfmt, rptfmt_len, gen_opt, extra)) r.invalid_keyword(s);
  }
  r.close();

  // Every material stream with its list, and at least one stream.
  namespace hd = qrorb::streams::header;
  hd::check_streams(r, hd::SideTables{nin_mat, nin_info, in_nc, in_comps},
                    hd::SideTables{nout_mat, nout_info, out_nc, out_comps}, *nc, comps, cap, width);
  sizes();
}

}  // extern "C"
