// Failures of the harness's checks that are known and recorded while their mends are made: one
// list, walk_known_failures.cpp, each entry a family, the configurations it concerns, the check
// and the text of the failure. A check run inside a
// KnownFailureScope reports only the failures no entry names; an entry whose failure text is
// "crash" keeps the check from running, and one for check "*" the whole configuration (they crash
// the program). When the mends are in, their entries go.
//
// Entries that matched a run and never caught a failure are listed when the program ends; under
// QRORB_KNOWN_FAILURES_STRICT=1 (the long walk) that listing fails.
#pragma once

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace qrorb::test {

struct KnownFailure {
  const char* type;     // the family ("MIXER")
  const char* where;    // the configurations (configuration_matches: "*", a table's label, words)
  const char* check;    // "Layout", "Residuals", ... the walk's "Refusal", "Boxes", "Domains"; "*" all
  const char* failure;  // a regular expression a failure's text matches (searched); "" any; "crash": not run
  const char* finding;  // the finding it belongs to
};

// The list (walk_known_failures.cpp).
const std::vector<KnownFailure>& known_failures();

// The entries that concern a configuration's check.
std::vector<const KnownFailure*> known_for(const std::string& type, const std::string& label,
                                           const std::vector<std::string>& words, const std::string& check);

// Whether any entry concerns the configuration (for any check).
bool any_known(const std::string& type, const std::string& label, const std::vector<std::string>& words);

// Intercepts the failures of the checks run while it lives; those the entries name are recorded
// as known, the rest reported again as they were.
class KnownFailureScope {
 public:
  KnownFailureScope(const std::string& type, const std::string& label, const std::vector<std::string>& words,
                    const std::string& check);
  ~KnownFailureScope();
  KnownFailureScope(const KnownFailureScope&) = delete;
  KnownFailureScope& operator=(const KnownFailureScope&) = delete;
  // An entry keeps the check (or, for check "*", the configuration) from running: its finding.
  const std::string& skipped() const { return skipped_; }

 private:
  std::vector<const KnownFailure*> entries_;
  ::testing::TestPartResultArray results_;
  std::optional<::testing::ScopedFakeTestPartResultReporter> reporter_;
  std::string skipped_;
};

}  // namespace qrorb::test
