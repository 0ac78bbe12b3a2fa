// The model statements of qrorb-run (their words: docs/case-files.md).
#include "model_runner.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "kit/families.h"
#include "kit/inlet_fill.h"
#include "kit/jacobian_verdict.h"
#include "kit/options.h"
#include "kit/phase_code_word.h"
#include "qrorb/host.hpp"
#include "qrorb/host_differences.hpp"
#include "qrorb/kavlink.h"
#include "statement_words.h"
#include "stream_state.h"

namespace qrorb::run {
namespace {

using kit::Int;

std::string& case_folder() {
  static std::string f;
  return f;
}

bool is_keyword(const std::string& w) { return w == "FLOW" || w == "T" || w == "P" || w == "PHASE" || w == "COMP"; }

// The setting "MDL" names the model being configured while its configuration is read, as a host
// sets it for the readers' boxes ("Error processing model ..."); the case's own value is back after.
class ModelBeingRead {
 public:
  explicit ModelBeingRead(const std::string& name) {
    char was[16];
    KAV_CHAR(was, sizeof was, "MDL", 3);
    was_.assign(was, sizeof was);
    was_.erase(was_.find_last_not_of(' ') + 1);
    host::set_text("MDL", name.substr(0, sizeof was));
  }
  ~ModelBeingRead() { host::set_text("MDL", was_); }
  ModelBeingRead(const ModelBeingRead&) = delete;
  ModelBeingRead& operator=(const ModelBeingRead&) = delete;

 private:
  std::string was_;
};

// Why a configuration file cannot be read, as the host finds it: the file the reader opens
// (NAME.CFG in the folder, or the same name with the extension in lower case), and what stops it;
// empty when the file can be read.
std::string unreadable_file_text(const std::string& folder, const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path dir(folder), file = (dir / (name + ".CFG")).lexically_normal();
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return file.string() + ": the folder " + dir.lexically_normal().string() + " does not exist";
  for (const char* ext : {".CFG", ".cfg"}) {
    const fs::path p = dir / (name + ext);
    if (!fs::exists(p, ec)) continue;
    if (!fs::is_regular_file(p, ec)) return p.lexically_normal().string() + ": not a file";
    if (std::FILE* f = std::fopen(p.c_str(), "r")) {
      std::fclose(f);
      return "";
    }
    return p.lexically_normal().string() + ": " + std::strerror(errno);
  }
  return file.string() + ": no such file (nor with the extension .cfg)";
}

}  // namespace

std::string no_model_text(const Session& session) {
  if (session.not_configured.empty()) return "no model configured (model TYPE NAME ...)";
  const long long n = session.not_configured_errors;
  return "no model configured: " + session.not_configured +
         " was not configured because its configuration (its file or option words) counted " + std::to_string(n) +
         (n == 1 ? " error" : " errors") + " (the boxes above)";
}

namespace {

kit::Member& configured(Session& session, const Statement& st) {
  if (session.current == nullptr) fail(st, no_model_text(session));
  return *session.current;
}

// A variable by its label or, as in a solve statement, by its position.
Int position_of(const Statement& st, const kit::Member& m, const std::string& label) {
  Int v = m.position(label);
  if (v == 0 && !label.empty() &&
      std::all_of(label.begin(), label.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    v = integer(st, label);
    if (v < 1 || v > static_cast<Int>(m.x.size()))
      fail(st, "no variable at position " + label + " (the model has " + std::to_string(m.x.size()) + ")");
  }
  if (v == 0) fail(st, "unknown variable: " + label);
  return v;
}

int configure(Session& session, const Statement& st) {
  if (st.words.size() < 3) fail(st, "expected: model TYPE NAME [FOLDER dir] [WORD=value ...]");
  kit::Config c;
  c.type = st.words[1];
  c.name = st.words[2];
  std::size_t i = 3;
  if (i < st.words.size() && st.words[i] == "FOLDER") {
    if (i + 1 >= st.words.size()) fail(st, "folder missing after FOLDER");
    std::filesystem::path folder(st.words[i + 1]);
    if (folder.is_relative() && !case_folder().empty()) folder = std::filesystem::path(case_folder()) / folder;
    c.folder = folder.string();
    i += 2;
  }
  if (session.flowsheet.find(c.name) != nullptr) fail(st, "an instance named " + c.name + " exists already");
  Int errors = 0;
  std::unique_ptr<kit::Instance> instance;
  try {
    c.options = kit::Options::parse(
        std::vector<std::string>(st.words.begin() + static_cast<std::ptrdiff_t>(i), st.words.end()));
    const ModelBeingRead reading(c.name);
    instance = kit::make(c, errors);
  } catch (const kit::OptionError& e) {
    fail(st, e.what());
  }
  std::printf("model %s %s: configuration read, errors %lld\n", c.type.c_str(), c.name.c_str(),
              static_cast<long long>(errors));
  // The reader's box for a file it could not open names the model, not the file: say which file
  // was looked for and what stopped it.
  if (errors != 0 && !c.folder.empty())
    if (const std::string why = unreadable_file_text(c.folder, c.name); !why.empty())
      std::printf("  configuration file not read: %s\n", why.c_str());
  // An instance whose configuration counted errors is not run: its tables may be incomplete.
  if (errors != 0) {
    session.current = nullptr;
    session.not_configured = c.type + " " + c.name;
    session.not_configured_errors = static_cast<long long>(errors);
    return static_cast<int>(errors);
  }
  session.not_configured.clear();
  session.current = &session.flowsheet.add(std::move(instance));
  // A model that holds variables of its own accord (the library boxes a WARNING when it leaves variables
  // open) says how many a solve must still hold.
  const auto held = static_cast<Int>(session.current->instance->held().size());
  const kit::Sizes sz = session.current->instance->sizes();
  if (held > 0 && sz.nvar - held > sz.neq)
    std::printf(
        "  it holds %lld variables of its own, %lld fewer than needed: expected until a solve's FIX "
        "words hold them (the WARNING box above counts them)\n",
        static_cast<long long>(held), static_cast<long long>(sz.nvar - held - sz.neq));
  return 0;
}

int use(Session& session, const Statement& st) {
  if (st.words.size() != 3) fail(st, "expected: model use NAME");
  kit::Member* m = session.flowsheet.find(st.words[2]);
  if (m == nullptr) fail(st, "no instance named " + st.words[2]);
  session.current = m;
  session.not_configured.clear();
  return 0;
}

// A stream statement: FLOW, T, P, COMP pairs and an optional PHASE; enthalpy and molar volume
// as a host fills a stream at that state (kit/inlet_fill.h): from the property call of its phase,
// or from a flash at it when the stream's phase is mixed (PHASE 0, -2 or 3, or a stream the model
// flashes), with its side's property options and the solid it carries blended in.
int fill_stream(Session& session, const Statement& st, const std::string& name, std::size_t first) {
  kit::Member& m = configured(session, st);
  const auto streams = m.instance->streams();
  const auto it = std::find_if(streams.begin(), streams.end(),
                               [&](const kit::Stream& s) { return s.name == name && s.substream == 1; });
  if (it == streams.end()) fail(st, "no stream " + name + " in " + m.name());
  const kit::Stream& s = *it;
  double flow = 0, t = 0, p = 0;
  std::string flow_word = "0", t_word = "0", p_word = "0";
  Int code = kit::fill_code(s);
  std::vector<double> z(s.ids.size(), 0.0);
  for (std::size_t i = first; i < st.words.size(); ++i) {
    const std::string& w = st.words[i];
    auto next = [&]() -> const std::string& {
      if (i + 1 >= st.words.size()) fail(st, "value missing after " + w);
      return st.words[++i];
    };
    if (w == "FLOW") {
      flow_word = next();
      flow = number(st, flow_word);
    } else if (w == "T") {
      t_word = next();
      t = number(st, t_word);
    } else if (w == "P") {
      p_word = next();
      p = number(st, p_word);
    } else if (w == "PHASE") {
      code = integer(st, next());
      // A code the property call does not know would fill the stream with nothing and no error.
      if (const std::string why = kit::phase_code_refusal(code); !why.empty()) fail(st, "PHASE " + why);
    } else if (w == "COMP") {
      while (i + 1 < st.words.size() && !is_keyword(st.words[i + 1])) {
        const std::string& cname = st.words[++i];
        const double v = number(st, next());
        const auto pos = std::find(session.components.begin(), session.components.end(), cname);
        if (pos == session.components.end()) fail(st, "unknown component: " + cname);
        const Int id = static_cast<Int>(pos - session.components.begin()) + 1;
        const auto at = std::find(s.ids.begin(), s.ids.end(), id);
        if (at == s.ids.end()) fail(st, "component not in this stream: " + cname);
        z[static_cast<std::size_t>(at - s.ids.begin())] = v;
      }
    } else {
      fail(st, "unexpected word: " + w);
    }
  }
  // The same checks as the flash statement's feed, in the units of the stream's variables.
  auto unit_at = [&m](Int pos) { return pos > 0 ? m.units[static_cast<std::size_t>(pos - 1)] : std::string(); };
  StatedStream stated;
  stated.flow = flow, stated.t = t, stated.p = p;
  stated.flow_word = flow_word, stated.t_word = t_word, stated.p_word = p_word;
  stated.t_unit = unit_at(s.temp), stated.p_unit = unit_at(s.pres);
  for (Int id : s.ids)
    stated.names.push_back(id >= 1 && static_cast<std::size_t>(id) <= session.components.size()
                               ? session.components[static_cast<std::size_t>(id - 1)]
                               : std::to_string(id));
  if (s.comp > 0) stated.z = z;
  stated.fractions = unit_at(s.comp) == kit::kDimensionless;
  check_stated_stream(st, stated, FlowRule::not_negative);
  auto set = [&](Int pos, double v) {
    if (pos <= 0) return;
    m.x[static_cast<std::size_t>(pos - 1)] = v;
    m.given[static_cast<std::size_t>(pos - 1)] = true;
  };
  set(s.flow, flow), set(s.temp, t), set(s.pres, p);
  for (std::size_t i = 0; i < z.size(); ++i) set(s.comp + static_cast<Int>(i), z[i]);
  std::vector<Int>* topt = kit::fill_options(*m.instance, s);
  if (topt == nullptr || (s.enth <= 0 && s.mvol <= 0)) return 0;
  Int err = 0;
  const auto [h, v] = kit::fill_properties(*topt, code, s.ids, z, t, p, s.solid, err, s.solid_apart);
  set(s.enth, h), set(s.mvol, v);
  return static_cast<int>(err);
}

int set_value(Session& session, const Statement& st) {
  kit::Member& m = configured(session, st);
  if (st.words.size() != 4) fail(st, "expected: model value LABEL V");
  const auto v = static_cast<std::size_t>(position_of(st, m, st.words[2]) - 1);
  m.x[v] = number(st, st.words[3]);
  m.given[v] = true;
  return 0;
}

kit::Int residuals_of(kit::Instance& model, std::span<const double> x, std::span<double> f) {
  return model.residuals(x.data(), f.data());
}

int close(Session& session, const Statement& st) {
  kit::Member& m = configured(session, st);
  if (st.words.size() != 3) fail(st, "expected: model close LABEL");
  const Int v = position_of(st, m, st.words[2]);
  const auto neq = static_cast<std::size_t>(std::max<Int>(m.instance->sizes().neq, 0));
  kit::Instance& model = *m.instance;
  const host::ResidualFunction f = [&model](std::span<const double> x, std::span<double> out) {
    return residuals_of(model, x, out);
  };
  // The derivative of every row along the one variable.
  std::vector<double> at = m.x, fp(neq), fm(neq);
  const std::size_t k = static_cast<std::size_t>(v - 1);
  const double h = host::difference_step(m.x[k], 1e-6);
  Int errors = 0;
  at[k] = m.x[k] + h;
  errors += f(at, fp);
  at[k] = m.x[k] - h;
  errors += f(at, fm);
  std::size_t row = 0;
  std::vector<double> d(neq);
  for (std::size_t i = 0; i < neq; ++i) d[i] = (fp[i] - fm[i]) / (2 * h);
  for (std::size_t i = 1; i < neq; ++i)
    if (std::fabs(d[i]) > std::fabs(d[row])) row = i;
  if (d.empty() || d[row] == 0.0) fail(st, "no row depends on " + st.words[2]);
  std::vector<double> fx(neq);
  errors += f(m.x, fx);
  m.x[k] -= fx[row] / d[row];
  m.given[k] = true;
  return static_cast<int>(errors);
}

int run(Session& session, const Statement& st) {
  kit::Member& m = configured(session, st);
  kit::Instance& model = *m.instance;
  const kit::Sizes s = model.sizes();
  Int errors = 0;
  std::printf("model run %s %s:\n", model.config().type.c_str(), m.name().c_str());
  std::printf("  sizes: variables %lld  equations %lld  nonzeros %lld\n", static_cast<long long>(s.nvar),
              static_cast<long long>(s.neq), static_cast<long long>(s.nnz));
  std::printf("  layout:\n");
  for (Int v = 1; v <= s.nvar; ++v) {
    const auto k = static_cast<std::size_t>(v - 1);
    const std::string note = kit::value_note(m.labels[k], m.x[k]);
    std::printf("    %4lld %-22s %s%s\n", static_cast<long long>(v), m.labels[k].c_str(),
                kit::value_with_unit(m.x[k], m.units[k]).c_str(), note.empty() ? "" : ("  " + note).c_str());
  }
  const kit::Pattern p = host_pattern(model, m.x, errors);
  std::printf("  pattern: %zu entries (NNZ %lld), %lld directions\n", p.columns.size(), static_cast<long long>(s.nnz),
              static_cast<long long>(p.ndir));
  std::vector<double> f(static_cast<std::size_t>(s.neq), 0.0);
  errors += model.residuals(m.x, f);
  std::printf("  residuals:\n");
  for (std::size_t i = 0; i < f.size(); ++i)
    std::printf("    %4zu %.6g\n", i + 1, std::fabs(f[i]) < 1e-9 ? 0.0 : f[i]);
  std::vector<double> values, fj;
  errors += model.jacobian(m.x, fj, values, p);
  const host::Differences d = host::central_differences(
      [&model](std::span<const double> x, std::span<double> out) { return residuals_of(model, x, out); }, m.x,
      f.size());
  errors += static_cast<Int>(d.errors.size());
  // Rows that are NaN or infinite have no gap to measure: they are named, and the gaps are those
  // of the other rows.
  const kit::JacobianVerdict verdict = kit::jacobian_verdict(
      [&model](std::span<const double> x, std::span<double> out) { return residuals_of(model, x, out); }, m.x, f,
      p.entries(), values, d, 1e-6, errors);
  for (const std::string& line : kit::verdict_lines(verdict, m.labels, 1e-6))
    std::printf("  jacobian: %s\n", line.c_str());
  // The report shows the values above: the start values until a solve has covered the instance;
  // one a solve printed at these values already is not repeated.
  const auto printed = session.reported.find(&m);
  const char* const none = "  report: none, the model prints no report here (its values are the layout's)\n";
  if (printed != session.reported.end() && printed->second.x == m.x) {
    std::printf(printed->second.printed ? "  report: printed after the solve above, at these values\n" : "%s", none);
  } else {
    const ReportText r = take_report(model, m.x.data());
    errors += r.errors;
    if (r.text.empty()) {
      std::printf("%s", none);
    } else {
      std::printf(m.solved ? "  report at the values above (after a solve):\n"
                           : "  report at the start values above (not solved):\n");
      print_text(r.text);
    }
  }
  std::printf("  model errors counted: %lld\n", static_cast<long long>(errors));
  return static_cast<int>(errors);
}

// "A.S" into the instance A and the rest.
std::pair<kit::Member*, std::string> qualified(Session& session, const Statement& st, const std::string& text) {
  const auto dot = text.find('.');
  if (dot == std::string::npos) fail(st, "expected INSTANCE.NAME: " + text);
  kit::Member* m = session.flowsheet.find(text.substr(0, dot));
  if (m == nullptr) fail(st, "no instance named " + text.substr(0, dot));
  return {m, text.substr(dot + 1)};
}

}  // namespace

void set_case_folder(const std::string& folder) { case_folder() = folder; }

ReportText take_report(kit::Instance& model, const double* x) {
  // A unit no case setting names: the report's own text, read back whole.
  constexpr Int kReportUnit = 99;
  host::bind_buffer(kReportUnit);
  ReportText r;
  r.errors = model.report(x, kReportUnit);
  r.text = host::captured(kReportUnit);
  host::unbind(kReportUnit);
  return r;
}

void print_text(const std::string& text) {
  std::fflush(stdout);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

kit::Pattern host_pattern(kit::Instance& model, const std::vector<double>& x, Int& errors) {
  const kit::Sizes s = model.sizes();
  std::vector<std::pair<Int, Int>> entries;
  if (model.has_pattern()) {
    errors += model.pattern(entries);
  } else {
    entries = model.probed_structure(x, errors);
  }
  return kit::Pattern::coloured(s.neq, s.nvar, entries);
}

int model_command(Session& session, const Statement& st) {
  if (st.words.size() < 2)
    fail(st, "expected: model TYPE NAME ... | use | inlet | outlet | stream | value | close | run");
  const std::string& w = st.words[1];
  if (w == "inlet") {
    if (st.words.size() < 3) fail(st, "expected: model inlet J ...");
    const Int j = integer(st, st.words[2]);
    if (j < 1) fail(st, "inlet numbers start at 1");
    return fill_stream(session, st, "IN" + std::to_string(j), 3);
  }
  if (w == "outlet") {
    if (st.words.size() >= 3 && !is_keyword(st.words[2])) {
      const Int j = integer(st, st.words[2]);
      if (j < 1) fail(st, "outlet numbers start at 1");
      return fill_stream(session, st, "OUT" + std::to_string(j), 3);
    }
    return fill_stream(session, st, "OUT", 2);
  }
  if (w == "stream") {
    if (st.words.size() < 3) fail(st, "expected: model stream NAME ...");
    return fill_stream(session, st, st.words[2], 3);
  }
  if (w == "use") return use(session, st);
  if (w == "value") return set_value(session, st);
  if (w == "close") return close(session, st);
  if (w == "run") return run(session, st);
  return configure(session, st);
}

int connect_command(Session& session, const Statement& st) {
  if (st.words.size() != 3) fail(st, "expected: connect A.STREAM B.STREAM");
  const auto [a, sa] = qualified(session, st, st.words[1]);
  const auto [b, sb] = qualified(session, st, st.words[2]);
  try {
    std::vector<std::string> converted;
    const Int n = session.flowsheet.connect(*a, sa, *b, sb, &converted);
    std::printf("connect %s %s: %lld variables shared", st.words[1].c_str(), st.words[2].c_str(),
                static_cast<long long>(n));
    if (converted.empty()) {
      std::printf("\n");
    } else {
      // Each family works in its own units: these take the other's value converted.
      std::printf(", %zu of them converted into %s's units:\n", converted.size(), b->name().c_str());
      for (const auto& c : converted) std::printf("  %s\n", c.c_str());
    }
  } catch (const std::runtime_error& e) {
    fail(st, e.what());
  }
  return 0;
}

int share_command(Session& session, const Statement& st) {
  if (st.words.size() != 3) fail(st, "expected: share A.LABEL B.LABEL");
  try {
    session.flowsheet.share(st.words[1], st.words[2]);
  } catch (const std::runtime_error& e) {
    fail(st, e.what());
  }
  return 0;
}

}  // namespace qrorb::run
