// The reaction statement reader behind KAV_PARSEEQ and KAV_PARSEEQ2: one statement, cut into
// fields at the caller's tokens, stored up to a capacity and counted beyond it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace qrorb::reactors {

using Int = std::int64_t;

// Where the fields of a statement go: CODES and FIELDS (elements of width) up to capacity.
struct FieldSink {
  Int* codes;
  char* fields;
  Int width;
  Int capacity;
};

struct StatementResult {
  bool end_of_file = false;
  Int fields = 0;   // every field of the statement, stored or not
  Int dropped = 0;  // fields beyond the capacity
};

// Reads records from the unit until one statement is complete (LINE counts every record tried).
// Tokens are tried in list order at each position; the first that matches wins. At end of file
// the ERROR box goes to the message unit and end_of_file is set.
StatementResult read_statement(Int unit, Int& line, const std::vector<std::string_view>& tokens,
                               const FieldSink& sink, Int message_unit);

// The tokens of a call: NTOK texts of element length len, each cut to its TOKLEN.
std::vector<std::string_view> tokens_of(Int ntok, const char* tokens, Int len, const Int* toklen);

}  // namespace qrorb::reactors
