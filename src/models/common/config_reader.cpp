// The shared configuration-file reader of the stream models: file, statements, the common and
// thermodynamic keywords, component-name lists and the reader's boxes.
#include "models/common/config_reader.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "framework/box.h"
#include "models/common/list_room.h"
#include "qrorb/framework.h"
#include "qrorb/kavlink.h"
#include "qrorb/runtime.h"
#include "qrorb/startup.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"
#include "qrorb_common/box_text.h"
#include "qrorb_common/text_field.h"

namespace qrorb::streams {

std::string int_text(qr_int v, int w) { return boxtext::right_int(v, w); }

qr_int internal_unit(const char* name, qr_int& ierr) {
  char shown[16];
  qr_int code = 0;
  KAV_EUCDEF(name, shown, &code, &ierr, static_cast<qr_len>(std::strlen(name)), sizeof shown);
  return code;
}

bool model_units(saved::Saved<ModelUnits>& kept, qr_int& ierr, ModelUnits& out) {
  return first_call(
      kept, ierr,
      [](ModelUnits& n, qr_int& err) {
        n.temp = internal_unit("F", err);
        n.pres = internal_unit("PSIA", err);
        n.mole = internal_unit("LBMOL/H", err);
        n.mass = internal_unit("LB/H", err);
        n.volume = internal_unit("CFM", err);
        n.molar_volume = internal_unit("FT3/LBMOL", err);
        KAV_EUCCLASS(&n.temp, &n.temp_class, &err);
        KAV_EUCCLASS(&n.pres, &n.pres_class, &err);
        KAV_EUCCLASS(&n.mole, &n.mole_class, &err);
        KAV_EUCCLASS(&n.mass, &n.mass_class, &err);
        KAV_EUCCLASS(&n.volume, &n.volume_class, &err);
      },
      out);
}

namespace {

// The widest record looked at, and the columns a statement or a number list reads of a line.
constexpr qr_len kWideRecord = 4096;
constexpr std::size_t kReadColumns = 80;

// The unit named by a statement's value; false unless it exists and is of the class wanted. The
// number found stays in `unit` either way.
bool flow_unit(const Statement& s, qr_int wanted_class, qr_int& unit) {
  const std::string v = s.value();
  qr_int err = 0, cls = 0;
  KAV_EUCINDEX(v.data(), &unit, &err, static_cast<qr_len>(v.size()));
  if (err != 0) return false;
  KAV_EUCCLASS(&unit, &cls, &err);
  return err == 0 && cls == wanted_class;
}

}  // namespace

double factor(std::initializer_list<qr_int> units, std::initializer_list<qr_int> marks, const qr_int* extra,
              qr_int msgunit, qr_int& ierr) {
  const std::vector<qr_int> u(units), e(marks);
  const qr_int n = static_cast<qr_int>(u.size());
  double f = 0.0, offset = 0.0;
  KAV_EUCCONV(u.data(), e.data(), &n, &f, &offset, extra, &msgunit, &ierr);
  return f;
}

bool Statement::is(std::string_view w1, std::string_view w2, std::string_view w3) const {
  auto same = [](std::string_view word, std::string_view want) {
    std::string padded(want);
    padded.resize(4, ' ');
    return word == padded;
  };
  return same(word(1), w1) && same(word(2), w2) && same(word(3), w3);
}

std::string Statement::value() const {
  if (vfirst < 1 || vlast < vfirst || vlast > kTextLen) return {};
  return std::string(text + vfirst - 1, static_cast<std::size_t>(vlast - vfirst + 1));
}

std::string Statement::upper_value() const {
  std::string v = value();
  const auto first = v.find_first_not_of(' ');
  v = first == std::string::npos ? std::string() : v.substr(first);
  for (char& c : v) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return v;
}

std::string Statement::quoted() const {
  const qr_int n = std::clamp<qr_int>(textlen, 0, kTextLen);
  return "\"" + std::string(text, static_cast<std::size_t>(n)) + "\"";
}

std::string Statement::line6() const { return int_text(line, 6); }

ConfigReader::ConfigReader(const char* model, qr_len model_len, qr_int msg_unit, qr_int& ierr)
    : model_(model), model_len_(model_len), msg_(msg_unit), ierr_(&ierr) {
  name_len_ = std::max<qr_int>(KAV_STRLEN(model, model_len), 1);
}

ConfigReader::~ConfigReader() {
  // A reader left without close() (an early return) still gives its unit back.
  if (open_) {
    settle_list();
    qr_int status = 0;
    KAV_CLOSE(&unit_, "STATUS=KEEP", &status, 11);
  }
}

std::string ConfigReader::quoted_model() const { return box::quoted(std::string_view(model_, model_len_)); }

void ConfigReader::plain_box(const std::vector<std::string>& lines) {
  box::framed(msg_, box::kError, lines);
  ++*ierr_;
}

void ConfigReader::reading_box(const std::vector<std::string>& lines) {
  std::vector<std::string> all = {"  Reading " + quoted_model() + " configuration file.", ""};
  all.insert(all.end(), lines.begin(), lines.end());
  plain_box(all);
}

bool ConfigReader::open(const char* folder, qr_len folder_len, int nwords, std::string_view extension) {
  nwords_ = std::clamp(nwords, 1, Statement::kMaxWords);
  unit_ = KAV_INT("CFG", 3);
  qr_int status = 0;
  KAV_OPEN(&unit_, folder, model_, extension.data(), "STATUS=OLD,READONLY", &status, folder_len, model_len_,
           static_cast<qr_len>(extension.size()), 19);
  if (status != 0) {
    plain_box({"  Opening " + quoted_model() + " configuration file."});
    return false;
  }
  open_ = true;
  line_ = 0;
  return true;
}

bool ConfigReader::next(Statement& s) {
  if (!open_ || *ierr_ > 100) return false;
  qr_logical eof = 0;
  std::memset(s.words, ' ', sizeof s.words);
  std::memset(s.text, ' ', sizeof s.text);
  // The keyword reader writes at least four words: a five-word field serves every request.
  KAV_KEYWORD(&unit_, &nwords_, s.words, &eof, s.text, &s.vfirst, &s.vlast, &s.pfirst, &s.plast, &s.kfirst, &s.kend,
              &s.textlen, &line_, ierr_, 4, Statement::kTextLen);
  s.line = line_;
  const bool more = (eof & 1) == 0;
  // The file ended right after a noted list: it may have ended inside it. A record read since
  // shows that the list had ended before.
  if (list_.noted && !more && line_ == list_.line) count_halt();
  list_.noted = false;
  return more;
}

void ConfigReader::note_list(const Statement& s, qr_int status, ListKind kind) {
  list_ = {status > 0, line_, s.line, kind};
}

void ConfigReader::count_halt() {
  list_.noted = false;
  if (qrorb_rt_rewind(unit_) != 0) return;
  std::string record(kWideRecord, ' '), last;
  while (qrorb_rt_read_record(unit_, record.data(), kWideRecord) == 0) last = record;
  // The list readers read a statement's line, and the number readers every line, to column 80.
  std::string_view r = text::rtrim(last);
  if (list_.kind != ListKind::kNames || list_.line == list_.statement_line) r = r.substr(0, kReadColumns);
  const auto bang = r.find('!');
  const std::string_view body = text::rtrim(r.substr(0, bang));
  bool open = false;
  if (!text::trim(body).empty())
    open = body.back() == ',';  // the list's line ends with a comma: it goes on
  else if (bang != std::string_view::npos)
    // A comment passed over while the list looked for its next line (the reals' reader ends its
    // list at a line blank before a mark that stands after column 1).
    open = bang == 0 || list_.kind != ListKind::kReals;
  // (A blank line ends the list.)
  if (open) ++*ierr_;
}

void ConfigReader::settle_list() {
  // A model reader that stops at a list reader's error closes the file where the list left it: at
  // the file's end when the list ran into it.
  if (list_.noted && line_ == list_.line) {
    std::string record(kWideRecord, ' ');
    if (qrorb_rt_read_record(unit_, record.data(), kWideRecord) < 0) count_halt();
  }
  list_.noted = false;
}

void ConfigReader::close() {
  if (!open_) return;
  settle_list();
  open_ = false;
  qr_int status = 0;
  KAV_CLOSE(&unit_, "STATUS=KEEP", &status, 11);
  if (status != 0) plain_box({"  Closing " + quoted_model() + " configuration file."});
}

bool ConfigReader::common(const Statement& s, char* descr, qr_len descr_len, char* rptfmt, qr_len rptfmt_len,
                          qr_int* gen_opt, const qr_int* extra) {
  qr_logical handled = 0;
  KAV_GENCFG(model_, &name_len_, &handled, s.text, &s.textlen, &s.line, &s.kfirst, &s.kend, &s.vfirst, &s.vlast,
             s.words, descr, rptfmt, gen_opt, extra, &msg_, ierr_, model_len_, Statement::kTextLen, 4, descr_len,
             rptfmt_len);
  return (handled & 1) != 0;
}

bool ConfigReader::thermo(const Statement& s, qr_int* thermo_opt, qr_int& first_dist, qr_int& last_dist,
                          char* kvlfile, qr_len kvlfile_len, const qr_int* extra) {
  qr_logical handled = 0;
  KAV_THERMCFG(model_, &handled, s.text, &s.textlen, &s.line, &s.kfirst, &s.kend, &s.vfirst, &s.vlast, s.words,
               s.words + 4, s.words + 8, thermo_opt, &first_dist, &last_dist, kvlfile, extra, &msg_, ierr_,
               model_len_, Statement::kTextLen, 4, 4, 4, kvlfile_len);
  return (handled & 1) != 0;
}

std::string ConfigReader::field(const Statement& s) const { return values_ ? box::quoted(s.value()) : s.quoted(); }

void ConfigReader::invalid_keyword(const Statement& s) {
  reading_box({"  Invalid keywords identified on line " + s.line6(), "  in field " + field(s),
               "  Check the KAV manual for valid keywords."});
}

bool ConfigReader::flash_options(const Statement& s, qr_int* nfw, qr_logical* extflash) {
  const bool water = s.is("FREE", "WATE", "PHAS");
  if (!water && !s.is("EXTE", "FLAS", "ALGO")) return false;
  const int yn = yes_no(s);
  if (yn < 0) {
    reading_box({std::string(water ? "  Invalid FREE WATER PHASE option on line "
                                   : "  Invalid EXTENDED FLASH ALGORITHM option on line ") +
                     s.line6(),
                 "  in field " + field(s) + ".", "  Valid options are YES or NO."});
  } else if (water) {
    *nfw = yn;
  } else {
    *extflash = yn == 1 ? -1 : 0;
  }
  return true;
}

bool ConfigReader::flow_units(const Statement& s, const ModelUnits& u, qr_int* massunit, qr_int* volunit) {
  const bool mass = s.is("MASS", "FLOW", "UNIT");
  if (!mass && !s.is("VOLU", "FLOW", "UNIT")) return false;
  if (!flow_unit(s, mass ? u.mass_class : u.volume_class, mass ? *massunit : *volunit))
    reading_box({std::string(mass ? "  Invalid MASS FLOW UNITS specified on line "
                                  : "  Invalid VOLUME FLOW UNITS specified on line ") +
                     s.line6(),
                 "  in field " + field(s) + ".", "  Check the KAV manual for valid units."});
  return true;
}

int ConfigReader::yes_no(const Statement& s) {
  const std::string v = s.upper_value();
  if (v.empty()) return -1;
  return v[0] == 'Y' ? 1 : v[0] == 'N' ? 0 : -1;
}

qr_int ConfigReader::names(const Statement& s, char* names, qr_len name_len, qr_int capacity, qr_int* ids,
                           int index_width) {
  if (capacity < 1) return 0;
  // The list is read with room for one name more, so that a list beyond the caller's room is
  // told from one the file's end cuts: the list reader counts both alike, boxing only the latter.
  const qr_int wider = capacity + 1;
  std::string room(static_cast<std::size_t>(wider) * static_cast<std::size_t>(name_len), ' ');
  qr_int status = 0;
  const qr_int read = read_names(s, room.data(), name_len, wider, status);
  std::memcpy(names, room.data(), static_cast<std::size_t>(capacity) * static_cast<std::size_t>(name_len));
  const qr_int count = std::min(read, capacity);
  if (read <= capacity) {
    // The status is the file's end inside the list alone, counted here with its box.
    *ierr_ += status;
    list_.noted = false;
  } else {
    list_room_box(s, capacity);
    // The status counts the file's end inside the list, and the list past the wider room. At 2
    // both: the end is counted here. At 1 either: the file's end tells whether the list was
    // still open there (the noted list, count_halt()).
    if (status > 1) {
      *ierr_ += status - 1;
      list_.noted = false;
    }
  }
  resolve_names(names, name_len, count, ids, index_width);
  return count;
}

void ConfigReader::list_room_box(const Statement& s, qr_int capacity) {
  const ListRoomText t = list_room_text("more than " + std::to_string(capacity), room_word_, capacity);
  reading_box({"  Too many components listed on line " + s.line6(), "  " + t.components, "  " + t.room + "."});
}

qr_int ConfigReader::read_names(const Statement& s, char* names, qr_len name_len, qr_int capacity, qr_int& flag) {
  qr_int count = 0;
  if (capacity < 1) return 0;
  const qr_int before = flag;
  KAV_READNAME(&unit_, s.text, &s.textlen, &line_, &s.vfirst, &s.vlast, names, &count, &capacity, &flag,
               Statement::kTextLen, name_len);
  note_list(s, flag - before, ListKind::kNames);
  return std::clamp<qr_int>(count, 0, capacity);
}

qr_int ConfigReader::pass_over_names(const Statement& s) {
  char name[4];
  qr_int count = 0, status = 0;
  const qr_int none = 0;
  KAV_READNAME(&unit_, s.text, &s.textlen, &line_, &s.vfirst, &s.vlast, name, &count, &none, &status,
               Statement::kTextLen, sizeof name);
  note_list(s, status, ListKind::kNames);
  return status;
}

qr_int ConfigReader::read_ints(Statement& s, qr_int* values, qr_int capacity, qr_int& status) {
  qr_int count = 0;
  const qr_int before = status;
  KAV_READINT(&unit_, s.text, &s.textlen, &line_, &s.vfirst, &s.vlast, values, &count, &capacity, &status,
              Statement::kTextLen);
  note_list(s, status - before, ListKind::kIntegers);
  return count;
}

qr_int ConfigReader::read_reals(Statement& s, double* values, qr_int capacity, qr_int& status) {
  qr_int count = 0;
  const qr_int before = status;
  KAV_READDBLE(&unit_, s.text, &s.textlen, &line_, &s.vfirst, &s.vlast, values, &count, &capacity, &status,
               Statement::kTextLen);
  note_list(s, status - before, ListKind::kReals);
  return count;
}

void ConfigReader::resolve_names(const char* names, qr_len name_len, qr_int count, qr_int* ids, int index_width) {
  auto name_at = [&](qr_int i) {
    return std::string_view(names + (i - 1) * name_len, static_cast<std::size_t>(name_len));
  };
  for (qr_int i = 1; i <= count; ++i) {
    qr_int loader = 0, index = 0;
    KAV_COMPLOAD(names + (i - 1) * name_len, &index, &loader, name_len);
    ids[i - 1] = loader == 0 ? index : 0;
    if (loader == 0) continue;
    *ierr_ += loader;
    if (*ierr_ > 100) return;
    box::framed(msg_, box::kError,
                {"  Reading " + quoted_model() + " configuration file.", "",
                 "  Invalid component name " + box::quoted(name_at(i)) + " specified.", component_advice_,
                 "  and correct spellings."});
  }
  if (*ierr_ != 0) return;
  repeats(names, name_len, count, ids, index_width);
}

void ConfigReader::repeats(const char* names, qr_len name_len, qr_int count, const qr_int* ids, int index_width) {
  for (qr_int m = 1; m <= count; ++m) {
    for (qr_int later = m + 1; later <= count; ++later) {
      if (ids[later - 1] != ids[m - 1]) continue;
      const std::string_view name(names + (m - 1) * name_len, static_cast<std::size_t>(name_len));
      reading_box({"  Component " + box::quoted(name) + " specified more than once ",
                   "  as components " + int_text(m, index_width) + " and " + int_text(later, index_width) + "."});
      break;
    }
  }
}

}  // namespace qrorb::streams
