#include "solve_steps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/held_words.h"
#include "kit/options.h"

namespace qrorb::run::solving {

using kit::parse_integer;
using kit::parse_real;

bool is_keyword(const std::string& word) {
  const std::string w = upper(word);
  return w == "FIX" || w == "BOUND" || w == "TOL" || w == "ITER" || w == "MODELS";
}

namespace {

bool is_position(const std::string& word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A variable named by its label (any case) or by its position.
qr_int variable(const Statement& st, const host::NewtonSystem& s, const std::string& word) {
  const std::string want = upper(word);
  for (std::size_t j = 0; j < s.var_labels.size(); ++j)
    if (s.var_labels[j] == want) return static_cast<qr_int>(j + 1);
  if (is_position(word)) {
    qr_int v = 0;
    try {
      v = parse_integer(word);
    } catch (const std::runtime_error& e) {
      fail(st, e.what());
    }
    if (v >= 1 && v <= s.nvar) return v;
    fail(st, "no variable at position " + word + " (the model has " + std::to_string(s.nvar) + ")");
  }
  fail(st, "unknown variable: " + word);
}

// One word of a FIX list into held: a position, or a label with the held words' "*" and "!"
// (kit/held_words.h), as the models' references print what a solve holds.
void hold_word(const Statement& st, const host::NewtonSystem& s, const std::string& word, std::vector<bool>& held) {
  if (is_position(word)) {
    held[static_cast<std::size_t>(variable(st, s, word) - 1)] = true;
    return;
  }
  // The references write a freeing word "!L" of a label L, which a solve names "NAME.L": its "!"
  // may stand before the instance's name or after it ("!S1.IN.DUTY", "S1.!IN.DUTY").
  std::string text = upper(word);
  if (const auto bang = text.find(".!"); bang != std::string::npos && text.front() != '!')
    text = "!" + text.substr(0, bang + 1) + text.substr(bang + 2);
  const kit::HeldWord w = kit::read_held_word(text);
  if (!kit::apply_held_words(s.var_labels, {text}, held).empty())
    fail(st, (w.prefix ? "no variable matches: " : "unknown variable: ") + word);
}

double real(const Statement& st, const std::string& word) {
  try {
    return parse_real(word);
  } catch (const std::runtime_error& e) {
    fail(st, e.what());
  }
}

}  // namespace

std::string norm_text(double v) {
  if (v >= 1e-8) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3e", v);
    return buf;
  }
  char buf[32];
  // The power of ten above v: 1e-9 is below 1e-08, not below 1e-09.
  std::snprintf(buf, sizeof buf, "below 1e%+03d", v > 0.0 ? static_cast<int>(std::floor(std::log10(v))) + 1 : -99);
  return v > 0.0 ? buf : "0";
}

// The statement's FIX, BOUND, TOL and ITER words into the system and the options.
void read_settings(const Statement& st, host::NewtonSystem& s, host::NewtonOptions& o) {
  // Variables the system holds already (shared with an instance outside the solve) stay held.
  if (s.fixed.size() != static_cast<std::size_t>(s.nvar)) s.fixed.assign(static_cast<std::size_t>(s.nvar), false);
  // What the FIX words hold, in order: a "!" word frees only what an earlier FIX word held, never
  // what the instances hold of their own accord or a variable of an instance outside the solve.
  std::vector<bool> by_words(s.fixed.size(), false);
  for (std::size_t i = 1; i < st.words.size();) {
    const std::string key = upper(st.words[i++]);
    auto value = [&](const char* what) -> const std::string& {
      if (i >= st.words.size()) fail(st, std::string("missing ") + what + " after " + key);
      return st.words[i++];
    };
    if (key == "FIX") {
      const std::size_t first = i;
      while (i < st.words.size() && !is_keyword(st.words[i])) hold_word(st, s, st.words[i++], by_words);
      if (i == first) fail(st, "no variable after FIX");
    } else if (key == "BOUND") {
      const qr_int v = variable(st, s, value("a variable"));
      const double lo = real(st, value("a lower bound")), hi = real(st, value("an upper bound"));
      if (!(lo <= hi)) fail(st, "the lower bound lies above the upper bound");
      if (s.lower.empty()) {
        s.lower.assign(static_cast<std::size_t>(s.nvar), -HUGE_VAL);
        s.upper.assign(static_cast<std::size_t>(s.nvar), HUGE_VAL);
      }
      s.lower[static_cast<std::size_t>(v - 1)] = lo;
      s.upper[static_cast<std::size_t>(v - 1)] = hi;
    } else if (key == "MODELS") {
      while (i < st.words.size() && !is_keyword(st.words[i])) ++i;  // the instances, read by the caller
    } else if (key == "TOL") {
      o.tolerance = real(st, value("a tolerance"));
      if (!(o.tolerance > 0.0)) fail(st, "the tolerance must be above 0");
    } else if (key == "ITER") {
      qr_int n = 0;
      try {
        n = parse_integer(value("an iteration count"));
      } catch (const std::runtime_error& e) {
        fail(st, e.what());
      }
      if (n < 1 || n > 1000) fail(st, "the iteration limit must lie between 1 and 1000");
      o.max_iterations = static_cast<int>(n);
    } else {
      fail(st, "unknown keyword: " + st.words[i - 1]);
    }
  }
  for (std::size_t v = 0; v < by_words.size(); ++v)
    if (by_words[v]) s.fixed[v] = true;
}

// Solves from x, printing each iteration; on failure the statement fails with the solver's message.
host::NewtonResult solve_printed(const Statement& st, const host::NewtonSystem& s, host::NewtonOptions& o,
                                 std::vector<double>& x, const std::vector<std::string>& unset) {
  const auto nfixed = std::count(s.fixed.begin(), s.fixed.end(), true);
  std::printf("solve: %lld variables, %lld fixed, %lld equations\n", static_cast<long long>(s.nvar),
              static_cast<long long>(nfixed), static_cast<long long>(s.nrows));
  std::printf("  %9s  %-12s %-8s %s\n", "iteration", "scaled norm", "step", "largest row");
  o.on_iteration = [&s](const host::NewtonIteration& it) {
    char step[16] = "-";
    if (it.iteration > 0) std::snprintf(step, sizeof step, "%.4g", it.step);
    const std::string row = it.norm >= 1e-8 ? host::row_label(s, it.largest_row) : "-";
    std::printf("  %9d  %-12s %-8s %s\n", it.iteration, norm_text(it.norm).c_str(), step, row.c_str());
  };
  o.on_restart = [](const std::string& why) {
    std::printf("  the damped Newton steps stalled: %s\n", why.c_str());
    std::printf("  restarted from the start, each mole fraction kept at or above 0 and each variable at or above the lower limit its instance declares:\n");
  };
  const host::NewtonResult r = host::solve_newton(s, x, o);
  if (r.outcome != host::NewtonOutcome::converged) {
    std::string why = r.message;
    if (!r.largest_rows.empty()) {
      why += "; largest rows:";
      for (std::size_t k = 0; k < r.largest_rows.size(); ++k)
        why += (k ? ", " : " ") + host::row_description(s, r.largest_rows[k]);
    }
    if (!unset.empty()) {
      // A variable left at 0 is often why: a flow, a fraction or a coefficient no row can move
      // from there.
      constexpr std::size_t kNamed = 10;
      why += "; " + std::to_string(unset.size()) + (unset.size() == 1 ? " variable" : " variables") +
             " had no start value and started at 0 (give a value with model value, model stream, model inlet or "
             "model outlet):";
      for (std::size_t k = 0; k < unset.size() && k < kNamed; ++k) why += (k ? ", " : " ") + unset[k];
      if (unset.size() > kNamed) why += " and " + std::to_string(unset.size() - kNamed) + " more";
    }
    fail(st, why);
  }
  // The method is named where the restart finished: otherwise it is the damped Newton method's.
  const char* by = r.method == host::NewtonMethod::restart_within_physical_bounds
                       ? " of the restart within the physical bounds"
                       : "";
  std::printf("  converged in %d iterations%s, scaled norm %s\n", r.iterations, by, norm_text(r.norm).c_str());
  return r;
}

}  // namespace qrorb::run::solving
