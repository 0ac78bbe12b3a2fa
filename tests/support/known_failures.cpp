#include "support/known_failures.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <regex>

#include "support/option_domain.h"

namespace qrorb::test {
namespace {

struct Use {
  int matched = 0, caught = 0;
};

std::map<const KnownFailure*, Use>& uses() {
  static std::map<const KnownFailure*, Use> u;
  return u;
}

// At the end of the program: the entries that matched configurations and caught nothing.
class StaleEntries : public ::testing::Environment {
  void TearDown() override {
    std::string stale;
    for (const auto& [e, u] : uses())
      if (u.matched > 0 && u.caught == 0)
        stale += std::string("\n  ") + e->type + " [" + e->where + "] " + e->check + ": " + e->finding;
    if (stale.empty()) return;
    const char* strict = std::getenv("QRORB_KNOWN_FAILURES_STRICT");
    const std::string text =
        "known failures that no longer fail (remove them from "
        "tests/support/walk_known_failures.cpp):" +
        stale;
    if (strict != nullptr && std::string(strict) == "1")
      ADD_FAILURE() << text;
    else
      std::printf("%s\n", text.c_str());
  }
};

const bool kStaleListed = [] {
  ::testing::AddGlobalTestEnvironment(new StaleEntries);
  return true;
}();

}  // namespace

std::vector<const KnownFailure*> known_for(const std::string& type, const std::string& label,
                                           const std::vector<std::string>& words, const std::string& check) {
  std::vector<const KnownFailure*> out;
  for (const KnownFailure& e : known_failures())
    if (type == e.type && (check == e.check || std::string(e.check) == "*") &&
        configuration_matches(e.where, label, words))
      out.push_back(&e);
  return out;
}

bool any_known(const std::string& type, const std::string& label, const std::vector<std::string>& words) {
  const auto& list = known_failures();
  return std::any_of(list.begin(), list.end(), [&](const KnownFailure& e) {
    return type == e.type && std::string(e.where) != "*" && configuration_matches(e.where, label, words);
  });
}

KnownFailureScope::KnownFailureScope(const std::string& type, const std::string& label,
                                     const std::vector<std::string>& words, const std::string& check)
    : entries_(known_for(type, label, words, check)) {
  (void)kStaleListed;
  for (const KnownFailure* e : entries_) {
    ++uses()[e].matched;
    if (std::string(e->check) == "*" || std::string(e->failure) == "crash") {
      ++uses()[e].caught;
      skipped_ = e->finding;
    }
  }
  if (skipped_.empty() && !entries_.empty())
    reporter_.emplace(::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results_);
}

KnownFailureScope::~KnownFailureScope() {
  if (!reporter_) return;
  reporter_.reset();
  for (int i = 0; i < results_.size(); ++i) {
    const ::testing::TestPartResult& r = results_.GetTestPartResult(i);
    if (!r.failed()) continue;
    std::string text = r.message();
    bool known = false;
    for (const KnownFailure* e : entries_)
      if (std::regex_search(text, std::regex(e->failure))) {
        ++uses()[e].caught;
        known = true;
      }
    if (known) continue;
    // Reported again as it was, without the trace the report adds once more.
    if (const auto at = text.find("\nGoogle Test trace:"); at != std::string::npos) text.erase(at);
    ADD_FAILURE_AT(r.file_name() != nullptr ? r.file_name() : "unknown", r.line_number()) << text;
  }
}

}  // namespace qrorb::test
