#include "kit/electrolyte_start.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <numeric>

#include "kit/tp_flash.h"
#include "models/common/absent_phase.h"
#include "models/common/liquid_beside_free_water.h"

namespace qrorb::kit {
namespace {

// The salt's fraction below 0 a dissolved salt starts at (its share of the flow then 0).
constexpr double kDissolved = -0.05;

// The positions of a vector slot's elements, from the first on while they are placed.
std::vector<Int> elements(const FlashBlockLabels& b, const std::string& word) {
  std::vector<Int> out;
  for (std::size_t i = 0; b.element(word, i, {}) > 0; ++i) out.push_back(b.element(word, i, {}));
  return out;
}

}  // namespace

bool has_electrolyte_block(const FlashBlockLabels& block) {
  return !block.embedded() && (block.element("LACTC", 0, {}) > 0 || vapour_electrolyte_block(block));
}

bool vapour_electrolyte_block(const FlashBlockLabels& block) {
  return !block.embedded() && block.element("SFRAC", 0, {}) > 0 && block.word("VMOLE") > 0 &&
         block.word("LMOLE") == 0 && block.word("VFRAC") == 0;
}

std::vector<std::pair<Int, double>> electrolyte_slots(const FlashBlockLabels& b, const std::vector<double>& liquid) {
  std::vector<std::pair<Int, double>> out;
  if (!has_electrolyte_block(b)) return out;
  // A vapour's block carries its salts beside the vapour, no solubility: none formed yet, their
  // share of the flow then 0 as their rows hold it.
  if (vapour_electrolyte_block(b)) {
    for (const char* word : {"SMOLE", "SFRAC"})
      for (Int at : elements(b, word)) out.emplace_back(at, 0.0);
    return out;
  }
  const std::vector<Int> true_liquid = elements(b, "LRCOMP");
  for (std::size_t i = 0; i < true_liquid.size() && i < liquid.size(); ++i) out.emplace_back(true_liquid[i], liquid[i]);
  for (Int at : elements(b, "REXTN")) out.emplace_back(at, 0.0);
  for (Int at : elements(b, "SMOLE")) out.emplace_back(at, 0.0);
  // With a slack of its own (the complementarity form) the fraction is the share, 0, and the
  // slack the amount below saturation; the extended fraction their difference.
  const std::vector<Int> slacks = elements(b, "SLACKS"), fractions = elements(b, "SFRAC"),
                         extended = elements(b, "SFRACX");
  const bool slack = !slacks.empty();
  for (Int at : slacks) out.emplace_back(at, -kDissolved);
  for (Int at : fractions) out.emplace_back(at, slack ? 0.0 : kDissolved);
  for (Int at : extended) out.emplace_back(at, kDissolved);
  return out;
}

std::vector<Int> electrolyte_defined(const FlashBlockLabels& b) {
  std::vector<Int> out;
  if (!has_electrolyte_block(b)) return out;
  for (const char* word : {"LACTC", "VACTC", "WACTC", "LLCOMP", "RLOGK", "SENTH", "SMVOL", "RGENC"})
    for (Int at : elements(b, word)) out.push_back(at);
  return out;
}

namespace {

// A reaction's coefficient of component i of the feed.
double coefficient(const FlashFeed& feed, std::size_t r, std::size_t i) {
  const auto it = feed.reactions[r].find(feed.ids[i]);
  return it == feed.reactions[r].end() ? 0.0 : it->second;
}

// The salt reactions' extents (the others' 0) that turn the feed's ions into their salts, and each
// salt's flow: one extent per salt reaction, its ions' flow over their coefficient; none where an
// ion is left over or taken twice, a salt reaction names no one salt, or a salt's flow would be
// below 0.
struct FormedSalts {
  std::vector<double> extents, flows;
};
std::optional<FormedSalts> formed_salts(const FlashFeed& feed, std::size_t salts, const std::vector<bool>& ionic) {
  const std::size_t nc = feed.ids.size(), first = feed.reactions.size() - salts;
  FormedSalts out{std::vector<double>(feed.reactions.size(), 0.0), {}};
  std::vector<std::size_t> key(salts, nc);
  for (std::size_t k = 0; k < salts; ++k) {
    double extent = -1.0;
    for (std::size_t i = 0; i < nc; ++i) {
      const double nu = coefficient(feed, first + k, i);
      if (nu < 0.0) {
        if (key[k] != nc) return std::nullopt;
        key[k] = i;
      } else if (nu > 0.0 && extent < 0.0) {
        extent = feed.z[i] * feed.flow / nu;
      }
    }
    if (key[k] == nc || !(extent >= 0.0)) return std::nullopt;
    out.extents[first + k] = extent;
  }
  const double tolerance = 1e-12 * feed.flow;
  for (std::size_t i = 0; i < nc; ++i) {
    if (!ionic[i]) continue;
    double generated = 0.0;
    for (std::size_t r = 0; r < feed.reactions.size(); ++r) generated += coefficient(feed, r, i) * out.extents[r];
    const bool salt = std::find(key.begin(), key.end(), i) != key.end();
    if (!salt && std::abs(feed.z[i] * feed.flow - generated) > tolerance) return std::nullopt;
  }
  for (std::size_t k = 0; k < salts; ++k) {
    const std::size_t i = key[k];
    double generated = 0.0;
    for (std::size_t r = 0; r < feed.reactions.size(); ++r) generated += coefficient(feed, r, i) * out.extents[r];
    out.flows.push_back(feed.z[i] * feed.flow - generated);
    if (out.flows.back() < -tolerance) return std::nullopt;
  }
  return out;
}

// Whether a liquid of the feed's composition lies above its bubble point against the vapour of
// the volatile part y: its K-values (the liquid's fugacity coefficients over the vapour's) give
// the volatile components a vapour summing above 1.
bool liquid_boils(const std::vector<Int>& opt, const FlashFeed& feed, const std::vector<double>& y,
                  const std::vector<bool>& ionic) {
  const auto liquid = models::liquid_state(opt, feed.ids, feed.z, feed.t, feed.p);
  models::SlotState l{feed.z, {}}, v{y, {}};
  if (!liquid || !models::slot_states(opt, feed.ids, feed.t, feed.p, l, v)) return false;
  double sum = 0.0;
  for (std::size_t i = 0; i < feed.ids.size(); ++i)
    if (!ionic[i] && v.fugc[i] > 0.0) sum += feed.z[i] * liquid->fugc[i] / v.fugc[i];
  return sum > 1.0;
}

// The liquid a vapour of the volatile fractions y would form first, beside its salts: its volatile
// components at the fractions their equilibrium rows give (x = y vphi / lphi), its ions in the
// feed's proportion to its volatile components (with none the salts' solubility rows, products
// of the ions' activities, lose every slope), by successive substitution from the liquid the
// vapour forms without ions. The vapour's state, and the liquid's at its fractions.
std::optional<models::AbsentPhase> absent_brine(const std::vector<Int>& opt, const FlashFeed& feed,
                                                const std::vector<double>& y, const std::vector<bool>& ionic) {
  auto a = models::absent_phase(opt, feed.ids, y, false, y, feed.t, feed.p, ionic);
  if (!a) return std::nullopt;
  const std::size_t nc = feed.ids.size();
  double volatile_feed = 0.0;
  for (std::size_t i = 0; i < nc; ++i) volatile_feed += ionic[i] ? 0.0 : feed.z[i];
  std::vector<double>& x = a->l.comp;
  for (int it = 0; it < 100; ++it) {
    double volatile_liquid = 0.0;
    for (std::size_t i = 0; i < nc; ++i) volatile_liquid += ionic[i] ? 0.0 : x[i];
    for (std::size_t i = 0; i < nc; ++i)
      if (ionic[i]) x[i] = feed.z[i] / volatile_feed * volatile_liquid;
    if (!models::slot_states(opt, feed.ids, feed.t, feed.p, a->l, a->v)) return std::nullopt;
    double change = 0.0;
    for (std::size_t i = 0; i < nc; ++i) {
      if (ionic[i]) continue;
      if (!(a->l.fugc[i] > 0.0)) return std::nullopt;
      const double next = y[i] * a->v.fugc[i] / a->l.fugc[i];
      change = std::max(change, std::abs(next - x[i]));
      x[i] = next;
    }
    if (change < 1e-12) break;
  }
  if (!models::slot_states(opt, feed.ids, feed.t, feed.p, a->l, a->v)) return std::nullopt;
  a->sum = std::accumulate(x.begin(), x.end(), 0.0);
  return a;
}

}  // namespace

std::optional<std::vector<std::pair<Int, double>>> steam_beside_salts(const FlashBlockLabels& b,
                                                                      const std::vector<Int>& opt,
                                                                      const FlashFeed& feed) {
  const std::size_t nc = feed.ids.size();
  const std::vector<Int> salt_flows = elements(b, "SMOLE"), extents = elements(b, "REXTN");
  const std::size_t salts = salt_flows.size();
  // Two liquids (code -2) hold a liquid in the vapour's slot ("VACTC"): no vapour to start.
  if (!has_electrolyte_block(b) || vapour_electrolyte_block(b) || feed.phase == -2 || b.element("VACTC", 0, {}) > 0 ||
      nc == 0 || feed.z.size() != nc || salts == 0 || b.word("VMOLE") == 0 || b.word("LMOLE") == 0 ||
      extents.size() != feed.reactions.size() || feed.reactions.size() < salts || !(feed.flow > 0.0))
    return std::nullopt;
  // The ions and salts: the components a salt reaction takes.
  std::vector<bool> ionic(nc, false);
  for (std::size_t r = feed.reactions.size() - salts; r < feed.reactions.size(); ++r)
    for (std::size_t i = 0; i < nc; ++i) ionic[i] = ionic[i] || coefficient(feed, r, i) != 0.0;
  std::vector<double> y(nc, 0.0);
  double volatile_share = 0.0;
  for (std::size_t i = 0; i < nc; ++i)
    if (!ionic[i]) y[i] = feed.z[i], volatile_share += feed.z[i];
  if (!(volatile_share > 0.0)) return std::nullopt;
  for (double& c : y) c /= volatile_share;
  const auto formed = formed_salts(feed, salts, ionic);
  if (!formed) return std::nullopt;
  // The volatile part one vapour (the host's flash of its own components), and the feed's
  // liquid boiling against it.
  std::vector<Int> part_ids;
  std::vector<double> part_z;
  for (std::size_t i = 0; i < nc; ++i)
    if (!ionic[i]) part_ids.push_back(feed.ids[i]), part_z.push_back(y[i]);
  Int err = 0;
  const TpSplit part = tp_flash(opt, part_ids, part_z, feed.t, feed.p, err);
  if (err != 0 || part.phase != 1 || !liquid_boils(opt, feed, y, ionic)) return std::nullopt;
  // The liquid it would form first, summing below 1.
  const auto a = absent_brine(opt, feed, y, ionic);
  if (!a || !(a->sum < 1.0)) return std::nullopt;
  const double shortfall = 1.0 - a->sum, vmole = volatile_share * feed.flow;
  std::vector<std::pair<Int, double>> out;
  auto put = [&](Int pos, double value) {
    if (pos > 0) out.emplace_back(pos, value);
  };
  auto put_vector = [&](const std::string& word, const std::vector<double>& v) {
    for (std::size_t i = 0; i < v.size(); ++i) put(b.element(word, i, {}), v[i]);
  };
  // The split: all the flow in the vapour and the salts, each liquid past its boundary by its
  // shortfall (the plain form of three phases carries it in the liquid's fraction below 0).
  const bool three = b.word("LFRAC") > 0, slacks = b.word("SLACKV") > 0;
  put(b.word("VFRAC"), 1.0), put(b.word("VFRACX"), 1.0 + shortfall), put(b.word("SLACKV"), 0.0);
  put(b.word("SLACKL"), shortfall);
  if (three) {
    put(b.word("LFRAC"), slacks ? 0.0 : -shortfall);
    put(b.word("WFRAC"), 0.0), put(b.word("SLACKW"), shortfall);
  }
  // The vapour; the ions' and salts' coefficients as the rows pin them (1 in the vapour, 0 in the
  // liquids).
  std::vector<double> vfugc = a->v.fugc, lfugc = a->l.fugc;
  for (std::size_t i = 0; i < nc; ++i)
    if (ionic[i]) vfugc[i] = 1.0, lfugc[i] = 0.0;
  put(b.word("VMOLE"), vmole), put(b.word("VTEMP"), feed.t), put(b.word("VPRES"), feed.p);
  put(b.word("VENTH"), a->v.enth), put(b.word("VMVOL"), a->v.mvol), put(b.word("VSUM"), 1.0);
  put_vector("VCOMP", y), put_vector("VFUGC", vfugc);
  for (const char* w : {"L", "W"}) {
    const std::string s(w);
    if (b.word(s + "MOLE") == 0) continue;
    put(b.word(s + "MOLE"), 0.0), put(b.word(s + "TEMP"), feed.t), put(b.word(s + "PRES"), feed.p);
    put(b.word(s + "ENTH"), a->l.enth), put(b.word(s + "MVOL"), a->l.mvol), put(b.word(s + "SUM"), a->sum);
    put_vector(s + "COMP", a->l.comp), put_vector(s + "FUGC", lfugc);
  }
  put_vector("LRCOMP", a->l.comp);
  // The salts formed, their shares of the flow of the phases and salts.
  const double total = vmole + std::accumulate(formed->flows.begin(), formed->flows.end(), 0.0);
  for (std::size_t k = 0; k < salts; ++k) {
    const double share = formed->flows[k] / total;
    put(salt_flows[k], formed->flows[k]), put(b.element("SFRAC", k, {}), share);
    put(b.element("SFRACX", k, {}), share), put(b.element("SLACKS", k, {}), 0.0);
  }
  for (std::size_t r = 0; r < extents.size(); ++r) put(extents[r], formed->extents[r]);
  return out;
}

}  // namespace qrorb::kit
