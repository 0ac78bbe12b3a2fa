#include "support/dilute_brine.h"

#include <cstddef>
#include <set>

namespace qrorb::test {
namespace {

// The brine's components in order and their mole fractions.
constexpr const char* kBrineComponents[] = {"WATER", "NA+", "CL-", "NACL(S)"};
constexpr double kBrineFractions[] = {0.96, 0.02, 0.02, 0.0};

double brine_fraction_of(const std::string& component) {
  for (std::size_t i = 0; i < 4; ++i)
    if (component == kBrineComponents[i]) return kBrineFractions[i];
  return 0.0;
}

// The label's prefix before `mark` and the text between the mark's "(" and the closing ")" at the
// label's end; false when the label has no such form.
bool split_indexed(const std::string& label, const std::string& mark, std::string& prefix, std::string& inside) {
  if (label.size() < mark.size() + 2 || label.back() != ')') return false;
  const auto at = label.find(mark);
  if (at == std::string::npos) return false;
  prefix = label.substr(0, at);
  inside = label.substr(at + mark.size(), label.size() - at - mark.size() - 1);
  return true;
}

// The block index k of a "<kind>(k)" word after a flash block's prefix, 0 when the word is none
// of the phases' fractions or true fractions.
std::size_t fraction_index(const std::string& word) {
  for (const char* kind : {"VCOMP(", "LCOMP(", "WCOMP(", "LRCOMP("}) {
    const std::string k = kind;
    if (word.rfind(k, 0) != 0 || word.back() != ')') continue;
    const std::string digits = word.substr(k.size(), word.size() - k.size() - 1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    return static_cast<std::size_t>(std::stoul(digits));
  }
  return 0;
}

}  // namespace

void dilute_brine(const std::vector<std::string>& labels, std::vector<double>& x) {
  std::set<std::string> brine_streams, brine_blocks;
  std::string prefix, inside;
  for (const std::string& l : labels) {
    if (split_indexed(l, ".X(", prefix, inside) && inside == "NA+") brine_streams.insert(prefix);
    if (split_indexed(l, "FLASH.LRCOMP(", prefix, inside)) brine_blocks.insert(prefix);
  }
  for (std::size_t i = 0; i < labels.size() && i < x.size(); ++i) {
    const std::string& l = labels[i];
    if (split_indexed(l, ".X(", prefix, inside) && brine_streams.count(prefix) != 0) {
      x[i] = brine_fraction_of(inside);
      continue;
    }
    const auto at = l.find("FLASH.");
    if (at == std::string::npos || brine_blocks.count(l.substr(0, at)) == 0) continue;
    const std::size_t k = fraction_index(l.substr(at + 6));
    if (k >= 1) x[i] = k <= 4 ? kBrineFractions[k - 1] : 0.0;
  }
}

}  // namespace qrorb::test
