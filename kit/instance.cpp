/*
 * Turns (row, variable) entries into the row-wise patterns a Jacobian call takes, and supplies the
 * instance behaviour that needs no model knowledge. A host typically probes the structure, builds
 * a pattern from it, then asks for the Jacobian, which drives the derivative twin in passes along
 * the pattern's directions. Rows, variables and directions count from 1 throughout, and error
 * counts are returned rather than thrown.
 */
#include "kit/instance.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <span>

#include "framework/jacobian_passes.h"
#include "kit/complementarity_structure.h"
#include "qrorb/host_differences.hpp"
#include "qrorb/host_jacobian.hpp"
#include "qrorb/kavlink.h"

namespace qrorb::kit {
namespace {

// Entries grouped by row (repeats dropped), the rows' starts from 1.
Pattern by_rows(Int neq, const std::vector<std::pair<Int, Int>>& entries, Int col_offset) {
  std::vector<std::set<Int>> rows(static_cast<std::size_t>(std::max<Int>(neq, 0)));
  // Entries outside rows 1 to neq are dropped; the variable is not checked. The sets sort each
  // row's columns and remove repeats.
  for (const auto& [r, v] : entries)
    if (r >= 1 && r <= neq) rows[static_cast<std::size_t>(r - 1)].insert(v);
  Pattern p;
  p.col_offset = col_offset;
  p.row_starts.push_back(1);
  for (const auto& r : rows) {
    for (Int v : r) p.columns.push_back(v + col_offset);
    // Entries (1,2), (1,2), (3,1) with neq 3 and offset 10 give columns 12, 11 and starts 1, 2, 2,
    // 3: an empty row repeats its start.
    p.row_starts.push_back(static_cast<Int>(p.columns.size()) + 1);
  }
  return p;
}

}  // namespace

Pattern Pattern::coloured(Int neq, Int nvar, const std::vector<std::pair<Int, Int>>& entries, Int col_offset) {
  Pattern p = by_rows(neq, entries, col_offset);
  // Read back from the pattern, so the colouring sees no repeats and plain variable numbers
  // without the offset.
  const auto e = p.entries();
  std::vector<Int> rows, cols;
  for (const auto& [r, v] : e) rows.push_back(r), cols.push_back(v);
  p.dir_map.assign(static_cast<std::size_t>(std::max<Int>(nvar, 0)), 0);
  p.ndir = host::colour_columns(nvar, rows, cols, p.dir_map);
  return p;
}

// Variable v gets direction v, so no two share one; the work space grows with nvar instead of the
// number of colours.
Pattern Pattern::one_each(Int neq, Int nvar, const std::vector<std::pair<Int, Int>>& entries, Int col_offset) {
  Pattern p = by_rows(neq, entries, col_offset);
  for (Int v = 1; v <= nvar; ++v) p.dir_map.push_back(v);
  p.ndir = std::max<Int>(nvar, 0);
  return p;
}

Pattern Pattern::with_directions(std::vector<Int> map, Int n) const {
  Pattern p = *this;
  p.dir_map = std::move(map);
  p.ndir = n;
  return p;
}

// Undoes by_rows by taking the offset off again; a pattern without row starts yields nothing.
std::vector<std::pair<Int, Int>> Pattern::entries() const {
  std::vector<std::pair<Int, Int>> e;
  for (std::size_t r = 0; r + 1 < row_starts.size(); ++r)
    for (Int k = row_starts[r]; k < row_starts[r + 1]; ++k)
      e.emplace_back(static_cast<Int>(r + 1), columns[static_cast<std::size_t>(k - 1)] - col_offset);
  return e;
}

// For 10 variables, 8 rows, no other active arrays and 4 directions this is 4 * 18 = 72.
Int Instance::work_need(Int ndir) const {
  const Sizes s = sizes();
  return std::max<Int>(ndir, 1) * (s.nvar + s.neq + other_active());
}

Int Instance::jacobian(const double* x, double* f, double* values, const Pattern& p, double* work, Int lwork) {
  const Sizes s = sizes();
  const Int unit = message_unit(), other = other_active();
  const Int gen_opt[64] = {};
  Int errors = 0;
  const Int* others = &other;
  const auto call = jac::standard_call(name().data(), static_cast<Int>(name().size()), &s.nvar, &s.neq, x, f, values,
                                       p.row_starts.data(), p.columns.data(), &p.ndir, p.dir_map.data(),
                                       &p.col_offset, work, &lwork, gen_opt, &unit, &errors,
                                       std::span<const Int>(others, other > 0 ? 1 : 0));
  // Each pass adds the twin's errors to the same counter whose address the call holds.
  jac::run_passes(call, [&](const jac::Pass& pass) {
    errors += twin(pass.width, x, pass.seed, pass.ld, f, pass.residuals, pass.ld);
  });
  return errors;
}

Int Instance::residuals(const std::vector<double>& x, std::vector<double>& f) {
  f.resize(static_cast<std::size_t>(std::max<Int>(sizes().neq, 0)));
  return residuals(x.data(), f.data());
}

std::vector<std::pair<Int, Int>> Instance::probed_structure(const std::vector<double>& x, Int& errors) {
  const auto neq = static_cast<std::size_t>(std::max<Int>(sizes().neq, 0));
  auto entries = host::probe_structure(
      [this](std::span<const double> at, std::span<double> f) { return residuals(at.data(), f.data()); }, x, neq,
      errors);
  // Runs after the probe and may add entries already present, since by_rows drops repeats.
  complete_structure(x, entries);
  // A flash block in the complementarity form, whatever the model around it: its rows switch at
  // their slacks, which the model's own completion does not move.
  add_complementarity_structure(*this, x, entries);
  return entries;
}

Int Instance::jacobian(const std::vector<double>& x, std::vector<double>& f, std::vector<double>& values,
                       const Pattern& p) {
  f.resize(static_cast<std::size_t>(std::max<Int>(sizes().neq, 0)));
  values.resize(p.columns.size());
  const Int lwork = work_need(p.ndir);
  std::vector<double> work(static_cast<std::size_t>(std::max<Int>(lwork, 1)), 0.0);
  return jacobian(x.data(), f.data(), values.data(), p, work.data(), lwork);
}

QuantityUnits Instance::quantity_units() {
  const std::vector<Int>* opt = thermo_options();
  return property_units(opt ? *opt : std::vector<Int>{});
}

Int message_unit() {
  const Int u = KAV_INT("ERR", 3);
  return u > 0 ? u : 6;
}

void fill_unnamed(std::vector<std::string>& labels) {
  for (std::size_t i = 0; i < labels.size(); ++i)
    if (labels[i].empty()) labels[i] = "BLOCK." + std::to_string(i + 1);
}

Instance::Limit::Side Instance::Limit::side(double v) const {
  // Comparisons with NaN are false, so without this test it would pass as within.
  if (std::isnan(v)) return Side::below;
  // The slack is relative but at least 1e-9: at a closed low of 0, -1e-13 is within and -1e-6
  // below.
  const double low_slack = 1e-9 * std::max(1.0, std::fabs(low)), high_slack = 1e-9 * std::max(1.0, std::fabs(high));
  if (low_open ? v <= low : v < low - low_slack) return Side::below;
  if (v > high + high_slack) return Side::above;
  return Side::within;
}

std::vector<Instance::Limit> Instance::limits() {
  std::vector<Limit> out;
  // Position 0 means the stream has no flow variable.
  for (const Stream& s : streams())
    if (s.flow > 0) out.push_back({s.flow, 0.0, HUGE_VAL, "a stream's flow is not negative"});
  return out;
}

}  // namespace qrorb::kit
