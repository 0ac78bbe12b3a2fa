#include "kit/electrolyte_start.h"

#include <cstddef>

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

}  // namespace qrorb::kit
