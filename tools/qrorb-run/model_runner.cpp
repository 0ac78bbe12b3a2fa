// The model runner of qrorb-run (see model_runner.h).
#include "model_runner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>

#include "model_adapters.h"
#include "numbers.h"
#include "qrorb/host_jacobian.hpp"
#include "qrorb/startup.h"
#include "qrorb/thermo.h"

namespace qrorb::run {
namespace {

struct Current {
  std::string type, name;
  std::unique_ptr<ModelInstance> model;
  std::vector<double> x;
  std::vector<std::string> labels;
};

Current& current() {
  static Current c;
  return c;
}

std::string& case_folder() {
  static std::string f;
  return f;
}

[[noreturn]] void fail(const Statement& st, const std::string& why) {
  throw std::runtime_error("line " + std::to_string(st.line) + ": " + why);
}

double number(const Statement& st, const std::string& w) {
  try {
    return parse_real(w);
  } catch (const std::runtime_error& e) {
    fail(st, e.what());
  }
}

Int integer(const Statement& st, const std::string& w) {
  try {
    return parse_integer(w);
  } catch (const std::runtime_error& e) {
    fail(st, e.what());
  }
}

bool is_keyword(const std::string& w) { return w == "FLOW" || w == "T" || w == "P" || w == "PHASE" || w == "COMP"; }

Current& configured(const Statement& st) {
  Current& c = current();
  if (!c.model) fail(st, "no model configured (model TYPE NAME FOLDER dir)");
  return c;
}

Int position_of(const Statement& st, const Current& c, const std::string& label) {
  const auto it = std::find(c.labels.begin(), c.labels.end(), label);
  if (it == c.labels.end()) fail(st, "unknown variable: " + label);
  return static_cast<Int>(it - c.labels.begin()) + 1;
}

int configure(Session& session, const Statement& st) {
  if (st.words.size() != 5 || st.words[3] != "FOLDER") fail(st, "expected: model TYPE NAME FOLDER dir");
  const auto& table = model_adapters();
  const auto it = std::find_if(table.begin(), table.end(), [&](const ModelAdapter& a) { return a.type == st.words[1]; });
  if (it == table.end()) fail(st, "unknown model type: " + st.words[1]);
  (void)session;
  std::filesystem::path folder(st.words[4]);
  if (folder.is_relative() && !case_folder().empty()) folder = std::filesystem::path(case_folder()) / folder;
  Current& c = current();
  c = Current{};
  c.type = st.words[1];
  c.name = st.words[2];
  Int errors = 0;
  c.model = it->make(c.name, folder.string(), errors);
  std::printf("model %s %s: configuration read, errors %lld\n", c.type.c_str(), c.name.c_str(),
              static_cast<long long>(errors));
  // An instance whose configuration counted errors is not run: its tables may be incomplete.
  if (errors != 0) {
    c.model.reset();
    return static_cast<int>(errors);
  }
  const Sizes s = c.model->sizes();
  c.x.assign(static_cast<std::size_t>(std::max<Int>(s.nvar, 0)), 0.0);
  c.model->start(c.x);
  c.labels = c.model->labels();
  return 0;
}

// A stream statement: FLOW, T, P, COMP pairs and an optional PHASE; enthalpy and molar volume
// from the property call at that state.
int fill_stream(Session& session, const Statement& st, Int j, std::size_t first) {
  Current& c = configured(st);
  StreamSlots s;
  if (!c.model->stream(j, s)) fail(st, "no such stream");
  double flow = 0, t = 0, p = 0;
  Int code = 1;
  std::vector<double> z(s.ids.size(), 0.0);
  for (std::size_t i = first; i < st.words.size(); ++i) {
    const std::string& w = st.words[i];
    auto next = [&]() -> const std::string& {
      if (i + 1 >= st.words.size()) fail(st, "value missing after " + w);
      return st.words[++i];
    };
    if (w == "FLOW") {
      flow = number(st, next());
    } else if (w == "T") {
      t = number(st, next());
    } else if (w == "P") {
      p = number(st, next());
    } else if (w == "PHASE") {
      code = integer(st, next());
    } else if (w == "COMP") {
      while (i + 1 < st.words.size() && !is_keyword(st.words[i + 1])) {
        const std::string& name = st.words[++i];
        const double v = number(st, next());
        const auto pos = std::find(session.components.begin(), session.components.end(), name);
        if (pos == session.components.end()) fail(st, "unknown component: " + name);
        const Int id = static_cast<Int>(pos - session.components.begin()) + 1;
        const auto at = std::find(s.ids.begin(), s.ids.end(), id);
        if (at == s.ids.end()) fail(st, "component not in this stream: " + name);
        z[static_cast<std::size_t>(at - s.ids.begin())] = v;
      }
    } else {
      fail(st, "unexpected word: " + w);
    }
  }
  auto set = [&](Int pos, double v) { c.x[static_cast<std::size_t>(pos - 1)] = v; };
  set(s.flow, flow), set(s.temp, t), set(s.pres, p);
  for (std::size_t i = 0; i < z.size(); ++i) set(s.comp + static_cast<Int>(i), z[i]);
  const Int nc = static_cast<Int>(s.ids.size());
  std::vector<double> res1(KAV_THERMO_RES_WORDS), res2(KAV_THERMO_RES_WORDS), phi1(s.ids.size()),
      phi2(s.ids.size()), k(s.ids.size());
  double dx = 0;
  Int err = 0;
  KAV_THERMO(c.model->thermo_options().data(), &code, &nc, s.ids.data(), z.data(), z.data(), &t, &p, res1.data(),
             res2.data(), phi1.data(), phi2.data(), k.data(), &dx, &err);
  const std::vector<double>& r = code == 1 ? res2 : res1;
  set(s.enth, r[2]), set(s.mvol, r[1]);
  return static_cast<int>(err);
}

int set_value(const Statement& st) {
  Current& c = configured(st);
  if (st.words.size() != 4) fail(st, "expected: model value LABEL V");
  c.x[static_cast<std::size_t>(position_of(st, c, st.words[2]) - 1)] = number(st, st.words[3]);
  return 0;
}

// Central-difference derivative of every row along one variable.
std::vector<double> column_differences(ModelInstance& m, Int v, const std::vector<double>& at, Int& errors) {
  const Sizes s = m.sizes();
  std::vector<double> xp = at, xm = at, fp(static_cast<std::size_t>(s.neq)), fm(fp.size());
  const std::size_t k = static_cast<std::size_t>(v - 1);
  const double h = 1e-6 * std::max(1.0, std::fabs(at[k]));
  xp[k] += h, xm[k] -= h;
  errors += m.residuals(xp, fp);
  errors += m.residuals(xm, fm);
  for (std::size_t i = 0; i < fp.size(); ++i) fp[i] = (fp[i] - fm[i]) / (2 * h);
  return fp;
}
std::vector<double> column_differences(Current& c, Int v, const std::vector<double>& at, Int& errors) {
  return column_differences(*c.model, v, at, errors);
}

int close(const Statement& st) {
  Current& c = configured(st);
  if (st.words.size() != 3) fail(st, "expected: model close LABEL");
  const Int v = position_of(st, c, st.words[2]);
  Int errors = 0;
  const auto d = column_differences(c, v, c.x, errors);
  std::size_t row = 0;
  for (std::size_t i = 1; i < d.size(); ++i)
    if (std::fabs(d[i]) > std::fabs(d[row])) row = i;
  if (d.empty() || d[row] == 0.0) fail(st, "no row depends on " + st.words[2]);
  std::vector<double> f(d.size());
  errors += c.model->residuals(c.x, f);
  c.x[static_cast<std::size_t>(v - 1)] -= f[row] / d[row];
  return static_cast<int>(errors);
}

int run(const Statement& st) {
  Current& c = configured(st);
  const Sizes s = c.model->sizes();
  Int errors = 0;
  std::printf("  sizes: variables %lld  equations %lld  nonzeros %lld\n", static_cast<long long>(s.nvar),
              static_cast<long long>(s.neq), static_cast<long long>(s.nnz));
  std::printf("  layout:\n");
  for (Int v = 1; v <= s.nvar; ++v)
    std::printf("    %4lld %-22s %.8g\n", static_cast<long long>(v), c.labels[static_cast<std::size_t>(v - 1)].c_str(),
                c.x[static_cast<std::size_t>(v - 1)]);
  const Pattern p = probed_pattern(*c.model, c.x, errors);
  const std::size_t nrows = p.row_starts.size() - 1;
  std::printf("  pattern: %zu entries (NNZ %lld), %lld directions\n", p.columns.size(), static_cast<long long>(s.nnz),
              static_cast<long long>(p.ndir));
  std::vector<double> f(static_cast<std::size_t>(s.neq), 0.0);
  errors += c.model->residuals(c.x, f);
  std::printf("  residuals:\n");
  for (std::size_t i = 0; i < f.size(); ++i)
    std::printf("    %4zu %.6g\n", i + 1, std::fabs(f[i]) < 1e-9 ? 0.0 : f[i]);
  std::vector<double> values(p.columns.size(), 0.0), fj(f.size(), 0.0);
  errors += c.model->jacobian(c.x, fj, values, p);
  double gap = 0.0;
  for (Int v = 1; v <= s.nvar; ++v) {
    const auto d = column_differences(c, v, c.x, errors);
    for (std::size_t i = 0; i < nrows; ++i) {
      for (Int e = p.row_starts[i]; e < p.row_starts[i + 1]; ++e) {
        if (p.columns[static_cast<std::size_t>(e - 1)] != v) continue;
        const double a = values[static_cast<std::size_t>(e - 1)], b = d[i];
        gap = std::max(gap, std::fabs(a - b) / std::max({1.0, std::fabs(a), std::fabs(b)}));
      }
    }
  }
  if (gap < 1e-6)
    std::printf("  jacobian: largest relative gap to central differences below 1e-06\n");
  else
    std::printf("  jacobian: largest relative gap to central differences %.3g\n", gap);
  std::fflush(stdout);
  errors += c.model->report(c.x, 6);
  std::printf("  model errors counted: %lld\n", static_cast<long long>(errors));
  return static_cast<int>(errors);
}

}  // namespace

void set_case_folder(const std::string& folder) { case_folder() = folder; }

ConfiguredModel configured_model() {
  Current& c = current();
  return {c.model.get(), &c.x, &c.labels};
}

Pattern probed_pattern(ModelInstance& model, const std::vector<double>& x, Int& errors) {
  const Sizes s = model.sizes();
  // Structure: the rows each variable moves, at two states perturbed away from the given one.
  std::vector<std::set<Int>> rows(static_cast<std::size_t>(s.neq));
  for (double shift : {0.013, -0.021}) {
    std::vector<double> at = x;
    for (std::size_t i = 0; i < at.size(); ++i) at[i] += shift * (1.0 + 0.1 * static_cast<double>(i % 7)) * std::max(1.0, std::fabs(at[i]));
    for (Int v = 1; v <= s.nvar; ++v) {
      const auto d = column_differences(model, v, at, errors);
      for (std::size_t i = 0; i < d.size(); ++i)
        if (d[i] != 0.0) rows[i].insert(v);
    }
  }
  Pattern p;
  std::vector<Int> er, ec;
  p.row_starts.push_back(1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (Int v : rows[i]) p.columns.push_back(v), er.push_back(static_cast<Int>(i + 1)), ec.push_back(v);
    p.row_starts.push_back(static_cast<Int>(p.columns.size()) + 1);
  }
  p.dir_map.assign(static_cast<std::size_t>(s.nvar), 0);
  p.ndir = qrorb::host::colour_columns(s.nvar, er, ec, p.dir_map);
  return p;
}

int model_command(Session& session, const Statement& st) {
  if (st.words.size() < 2) fail(st, "expected: model TYPE NAME FOLDER dir | inlet | outlet | value | close | run");
  const std::string& w = st.words[1];
  if (w == "inlet") {
    if (st.words.size() < 3) fail(st, "expected: model inlet J ...");
    const Int j = integer(st, st.words[2]);
    if (j < 1) fail(st, "inlet numbers start at 1");
    return fill_stream(session, st, j, 3);
  }
  if (w == "outlet") return fill_stream(session, st, 0, 2);
  if (w == "value") return set_value(st);
  if (w == "close") return close(st);
  if (w == "run") return run(st);
  return configure(session, st);
}

}  // namespace qrorb::run
