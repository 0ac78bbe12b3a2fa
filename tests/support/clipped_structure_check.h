// The structure a host probes once, at the state an instance starts from, must hold every entry
// the Jacobian writes wherever the solve then goes: a flash block's clipped phase fractions on
// either side of their clips, beside phases colder and hotter than the start (the block's
// lookahead picks a row's form from the state's coefficients, not from the fraction alone).
#pragma once

#include <string>
#include <vector>

#include "kit/instance.h"
#include "support/instance_harness.h"

namespace qrorb::test {

// Takes the structure a host solves m with (its own pattern, else the one probed at s.x), fails the test where its distinct entries exceed m's nonzero
// count, then fails the test for each entry the rows write, with one of
// `fractions` set in turn below 0, inside its clip and above 1 and each of `temperatures` (those
// m has) moved by each of `shifts`, that the structure lacks: each the host's probe finds there
// whose difference is the row's slope (a row's jump within the step where a switch flips is
// none). s.x is given back as it was.
void expect_clipped_structure_holds(kit::Instance& m, LabelledState& s, const std::vector<std::string>& fractions,
                                    const std::vector<std::string>& temperatures = {},
                                    const std::vector<double>& shifts = {0.0});

// The same check of the instance c configures under `name`, at its first generic state (moved by
// the instance's own start where `own_start`), every flash block's fractions where `fractions` is
// empty; a test failure where configuring it counts errors.
void expect_clipped_structure_holds(const HarnessConfig& c, const std::string& name,
                                    const std::vector<std::string>& fractions,
                                    const std::vector<std::string>& temperatures = {},
                                    const std::vector<double>& shifts = {0.0}, bool own_start = false);

// The clipped phase fractions among an instance's labels: each flash block's VFRAC, LFRAC and
// WFRAC ("FLASH.VFRAC", "HOT.MIX.FLASH.WFRAC", ...), in label order.
std::vector<std::string> flash_fraction_labels(const std::vector<std::string>& labels);

// The check above of a configured instance at its first state, with every flash block's fractions
// moved: the option walk's ClippedStructure (QRORB_WALK_CLIPPED=1). why_not says why it does not
// apply (no flash block).
void check_clipped_structure(Configured& c, std::string& why_not);

// The instance c configures under `name`, at its first generic state (moved by its own start
// where `own_start`), probed with its flash blocks' fractions (at least two blocks) moved
// together block by block and each alone, the lookaheads on as configured: the two structures,
// each with the probe at the state itself, are the same.
void expect_blocks_probed_together_reach_each_alone(const HarnessConfig& c, const std::string& name,
                                                    bool own_start = false);

// A family's case: the words that configure it and the fractions probed.
struct ClippedCase {
  std::vector<std::string> words;
  std::vector<std::string> fractions;
};

}  // namespace qrorb::test
