// The option walk: each family's option words (support/option_domain.h) combined two at a time
// (three at a time for the words a family names, in the long walk), each configuration run
// through the instance harness's checks (support/harness_checks.h) at one state (every state in
// the long walk), with the walk's own:
//   Refusal   a configuration holding a refused value or a refusal's words is refused, by the
//             host (kit::OptionError naming a word) or by the model (a counted error and at least
//             one ERROR box, nothing written outside its rows and X left alone); every other one is
//             taken;
//   Boxes     a configuration taken writes no ERROR box;
//   Domains   every word the instance asks for (kit::Options::asked) has a domain and is in the
//             family's fuzz dictionary (tests/fuzz/dict);
// and, with the family's rule of held variables where it leaves as many free variables as rows,
// the configuration solves from its first state and its balances close. Each configuration is
// also called alternately with the next one of the walk.
//
//   FamilyDomains mixer_domains() { ... }
//   QRORB_OPTION_WALK(StreamMixer, mixer_domains);
//
// Known failures (support/known_failures.h) are caught by their entries; scripts/option_walk.sh
// runs the long walk. QRORB_WALK_GIVEN="TYPE: WORD=value ... NAME absent" adds one configuration
// of those words over the family's base (labelled "given"; "TYPE!:" for words that must be
// refused), to narrow a finding down.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/host_fixture.h"
#include "support/option_domain.h"

namespace qrorb::test {

struct WalkCase {
  const FamilyDomains* domains = nullptr;
  const std::vector<WalkConfig>* walk = nullptr;
  std::size_t index = 0;
  const WalkConfig& config() const { return (*walk)[index]; }
};

// The walk of a family's domains (their configurations, with the one QRORB_WALK_GIVEN adds), made
// once for each domains object and kept for the program: generating it is the slow part of a
// walk's set-up, and the tests it registers, the declarations' check and a family's own checks of
// its rule read the same configurations. `d` must live as long as the program.
const std::vector<WalkConfig>& family_walk(const FamilyDomains& d);
// That walk as test cases.
std::vector<WalkCase> walk_cases(const FamilyDomains& (*domains)());
void PrintTo(const WalkCase& c, std::ostream* os);
std::string walk_case_name(const ::testing::TestParamInfo<WalkCase>& info);

class OptionWalk : public HostFixture, public ::testing::WithParamInterface<WalkCase> {};
class WordDeclarations : public HostFixture {};

// The family's declared words (its reference's, kit/declared_words.h) against its domains and its
// instance: each declaration's values parse; no value declared is one the domains refuse; each
// word with a default its values take gives the same instance at that default as without the
// word; some configuration of the walk asks for each word declared; and each variable its
// reference lists gives its meaning to a label some configuration of the walk places.
void check_declarations(const FamilyDomains& d);

// The family's rule of held variables holds every configuration the walk takes square (as many
// free variables as rows), or the configuration names the physics that forbids its solve: one left
// with a free variable more or fewer is neither solved nor given a reason, and the walk's held
// solves would pass it by. Where `rule_optional`, a configuration without a rule is passed by (a
// family whose rule does not reach every configuration yet). Each instance is named `name`. A
// family whose set-up gives the rule only to the configurations it solves so far passes the rule
// itself as `rule`: each configuration of the family's walk (made once per program) is then taken
// over the base with `rule` in place of the family's set-up, which it does not run.
void check_rule_holds_square(const FamilyDomains& d, const std::string& name, bool rule_optional,
                             const std::function<void(HarnessConfig&)>& rule = nullptr);

// Takes a word of the walk's own (NAME=value: it chooses the configuration, the instance never
// reads it) off a configuration's words and returns its value, `fallback` where the words do not
// give it. Reads the words themselves, not the accessors, which count a word as asked.
std::string take_walk_word(kit::Config& config, const std::string& name, const std::string& fallback);

}  // namespace qrorb::test

#define QRORB_OPTION_WALK(Name, domains)                                                                      \
  namespace {                                                                                                 \
  const ::qrorb::test::FamilyDomains& Name##_domains() {                                                      \
    static const ::qrorb::test::FamilyDomains d = domains();                                                  \
    return d;                                                                                                 \
  }                                                                                                           \
  using ::qrorb::test::OptionWalk;                                                                            \
  }                                                                                                           \
  INSTANTIATE_TEST_SUITE_P(Name, OptionWalk, ::testing::ValuesIn(::qrorb::test::walk_cases(&Name##_domains)), \
                           ::qrorb::test::walk_case_name);                                                    \
  namespace {                                                                                                 \
  using ::qrorb::test::WordDeclarations;                                                                      \
  }                                                                                                           \
  TEST_F(WordDeclarations, Name) { ::qrorb::test::check_declarations(Name##_domains()); }
