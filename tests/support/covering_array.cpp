#include "support/covering_array.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>

namespace qrorb::test {
namespace {

// One set of `strength` factors and which combinations of their values are still to be covered.
struct FactorSet {
  std::vector<int> factors;
  std::vector<std::size_t> weights;  // the combination's index: sum of value x weight
  std::vector<char> open;            // 1: required and not yet in a row
  std::size_t left = 0;
};

std::vector<std::vector<int>> subsets(int k, int t) {
  std::vector<std::vector<int>> out;
  std::vector<int> s(static_cast<std::size_t>(t));
  for (int i = 0; i < t; ++i) s[static_cast<std::size_t>(i)] = i;
  while (true) {
    out.push_back(s);
    int i = t - 1;
    while (i >= 0 && s[static_cast<std::size_t>(i)] == k - t + i) --i;
    if (i < 0) break;
    ++s[static_cast<std::size_t>(i)];
    for (int j = i + 1; j < t; ++j) s[static_cast<std::size_t>(j)] = s[static_cast<std::size_t>(j - 1)] + 1;
  }
  return out;
}

// The sets of factors with every allowed combination open.
std::vector<FactorSet> factor_sets(const std::vector<int>& levels, int strength, const RowAllowed& allowed,
                                   const std::vector<std::vector<int>>& also) {
  const int k = static_cast<int>(levels.size());
  const int t = std::clamp(strength, 1, std::max(k, 1));
  std::vector<FactorSet> sets;
  if (k == 0) return sets;
  std::vector<std::vector<int>> all = subsets(k, t);
  for (std::vector<int> f : also) {
    std::sort(f.begin(), f.end());
    f.erase(std::unique(f.begin(), f.end()), f.end());
    f.erase(std::remove_if(f.begin(), f.end(), [k](int x) { return x < 0 || x >= k; }), f.end());
    if (static_cast<int>(f.size()) > t) all.push_back(std::move(f));
  }
  for (auto& f : all) {
    FactorSet s;
    std::size_t n = 1;
    for (int x : f) {
      s.weights.push_back(n);
      n *= static_cast<std::size_t>(std::max(levels[static_cast<std::size_t>(x)], 1));
    }
    s.factors = std::move(f);
    s.open.assign(n, 1);
    CoveringRow row(levels.size(), -1);
    for (std::size_t c = 0; c < n; ++c) {
      std::size_t rest = c;
      for (std::size_t i = s.factors.size(); i-- > 0;) {
        row[static_cast<std::size_t>(s.factors[i])] = static_cast<int>(rest / s.weights[i]);
        rest %= s.weights[i];
      }
      if (allowed && !allowed(row)) s.open[c] = 0;
    }
    s.left = static_cast<std::size_t>(std::count(s.open.begin(), s.open.end(), 1));
    sets.push_back(std::move(s));
  }
  return sets;
}

// The combination of a set's factors in a row; false when one of them is not chosen yet.
bool combination(const FactorSet& s, const CoveringRow& row, std::size_t& c) {
  c = 0;
  for (std::size_t i = 0; i < s.factors.size(); ++i) {
    const int v = row[static_cast<std::size_t>(s.factors[i])];
    if (v < 0) return false;
    c += static_cast<std::size_t>(v) * s.weights[i];
  }
  return true;
}

// Whether a row may stand, each row asked once. The generator asks again and again of the same
// rows (every candidate of every row starts from a seed, tries each value of each factor in turn,
// and ends on whole rows already tried), and a family's rule reads the row's words as text, which
// costs far more than a lookup: the answers are kept by the row's values. The rule is a function of
// the row alone, so the rows made are the same as without the memory.
class MemoAllowed {
 public:
  explicit MemoAllowed(const RowAllowed& allowed) : allowed_(allowed) {}
  explicit operator bool() const { return static_cast<bool>(allowed_); }
  bool operator()(const CoveringRow& row) {
    key_.resize(row.size() * sizeof(int));
    if (!row.empty()) std::memcpy(key_.data(), row.data(), key_.size());
    const auto found = seen_.find(key_);
    if (found != seen_.end()) return found->second;
    const bool ok = allowed_(row);
    seen_.emplace(key_, ok);
    return ok;
  }

 private:
  const RowAllowed& allowed_;
  std::string key_;
  std::unordered_map<std::string, bool> seen_;
};

}  // namespace

std::vector<CoveringRow> covering_array(const std::vector<int>& levels, int strength, const RowAllowed& rule,
                                        const std::vector<std::vector<int>>& also, std::size_t most_rows) {
  std::vector<CoveringRow> rows;
  const std::size_t k = levels.size();
  std::vector<FactorSet> sets = factor_sets(levels, strength, rule, also);
  MemoAllowed allowed(rule);
  std::vector<std::vector<std::size_t>> sets_of(k);  // the sets each factor is in
  for (std::size_t i = 0; i < sets.size(); ++i)
    for (int f : sets[i].factors) sets_of[static_cast<std::size_t>(f)].push_back(i);
  // The row a candidate makes from the seed: the other factors in the candidate's order, each at
  // the value covering most (the smallest on a tie, or the candidate's pick among the ties).
  std::uint64_t lcg = 0x9e3779b97f4a7c15ULL;  // a fixed sequence: the same rows everywhere
  auto next = [&lcg] {
    lcg = lcg * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::size_t>(lcg >> 33);
  };
  auto make_row = [&](const CoveringRow& seed, int candidate) {
    CoveringRow row = seed;
    std::vector<std::size_t> order;
    for (std::size_t f = 0; f < k; ++f)
      if (row[f] < 0) order.push_back(f);
    if (candidate > 0)
      for (std::size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[next() % i]);
    for (std::size_t f : order) {
      int best = -1, best_allowed = -1;
      long gain_best = -1, gain_best_allowed = -1;
      const int n = std::max(levels[f], 1);
      const int first = candidate > 0 ? static_cast<int>(next() % static_cast<std::size_t>(n)) : 0;
      for (int j = 0; j < n; ++j) {
        const int v = (first + j) % n;
        row[f] = v;
        long gain = 0;
        for (std::size_t si : sets_of[f]) {
          std::size_t c = 0;
          if (combination(sets[si], row, c)) gain += sets[si].open[c];
        }
        if (gain > gain_best) gain_best = gain, best = v;
        if (gain > gain_best_allowed && (!allowed || allowed(row))) gain_best_allowed = gain, best_allowed = v;
      }
      row[f] = best_allowed >= 0 ? best_allowed : best;
    }
    return row;
  };
  auto gain_of = [&](const CoveringRow& row) {
    long gain = 0;
    for (const FactorSet& s : sets) {
      std::size_t c = 0;
      if (combination(s, row, c)) gain += s.open[c];
    }
    return gain;
  };
  constexpr int kCandidates = 24;
  std::size_t cursor = 0;
  while (most_rows == 0 || rows.size() <= most_rows) {
    while (cursor < sets.size() && sets[cursor].left == 0) ++cursor;
    if (cursor == sets.size()) break;
    // Every candidate starts from the first open combination.
    const FactorSet& s0 = sets[cursor];
    const std::size_t c0 = static_cast<std::size_t>(std::find(s0.open.begin(), s0.open.end(), 1) - s0.open.begin());
    CoveringRow seed(k, -1);
    std::size_t rest = c0;
    for (std::size_t i = s0.factors.size(); i-- > 0;) {
      seed[static_cast<std::size_t>(s0.factors[i])] = static_cast<int>(rest / s0.weights[i]);
      rest %= s0.weights[i];
    }
    CoveringRow row;
    long best = std::numeric_limits<long>::min();
    for (int candidate = 0; candidate < kCandidates; ++candidate) {
      CoveringRow r = make_row(seed, candidate);
      const long g = gain_of(r) + (allowed && !allowed(r) ? -1000000L : 0L);
      if (g > best) best = g, row = std::move(r);
    }
    for (FactorSet& s : sets) {
      std::size_t c = 0;
      if (combination(s, row, c) && s.open[c] != 0) {
        s.open[c] = 0;
        --s.left;
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

bool covers(const std::vector<CoveringRow>& rows, const std::vector<int>& levels, int strength,
            const RowAllowed& allowed, const std::vector<std::vector<int>>& also) {
  std::vector<FactorSet> sets = factor_sets(levels, strength, allowed, also);
  for (const CoveringRow& row : rows)
    for (FactorSet& s : sets) {
      std::size_t c = 0;
      if (combination(s, row, c)) s.open[c] = 0;
    }
  return std::all_of(sets.begin(), sets.end(),
                     [](const FactorSet& s) { return std::count(s.open.begin(), s.open.end(), 1) == 0; });
}

}  // namespace qrorb::test
