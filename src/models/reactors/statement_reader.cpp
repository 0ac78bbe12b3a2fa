/*
 * Reads one statement from fixed-length text records and splits it into fields at a given set of
 * tokens. read_statement takes records until one ends in text after its last token; a record
 * ending with a token continues in the next. Finished fields go through Collector into the
 * caller's FieldSink with the number of the token that closed them, or 0 for the last. Blank
 * records and those starting with an exclamation mark are skipped, and end of file inside a
 * statement is reported in a box.
 */
#include "models/reactors/statement_reader.h"

#include <algorithm>
#include <array>
#include <string>

#include "framework/box.h"
#include "qrorb/kavlink.h"
#include "qrorb/runtime.h"
#include "qrorb_common/text_field.h"

namespace qrorb::reactors {
namespace {

constexpr Int kRecord = 80;

void end_of_file_box(Int unit, Int line) {
  char name[16];
  KAV_CHAR(name, sizeof name, "MDL", 3);
  box::framed(unit, box::kError,
              {"  Error processing model " + box::quoted(std::string_view(name, sizeof name)) + ".", "",
               "  Unexpected END-OF-FILE found after line " + boxtext::right_int(line, 6), "  Processing halted."});
}

// The first token that matches the record at position i (0-based), with its 1-based number.
std::pair<Int, Int> token_at(std::string_view record, std::size_t i, const std::vector<std::string_view>& tokens) {
  // List order decides, not length: with "=" listed before "==", the shorter one matches first.
  for (std::size_t j = 0; j < tokens.size(); ++j) {
    const std::string_view t = tokens[j];
    if (t.empty() || i + t.size() > record.size()) continue;
    if (record.compare(i, t.size(), t) == 0) return {static_cast<Int>(j + 1), static_cast<Int>(t.size())};
  }
  return {0, 0};
}

class Collector {
 public:
  explicit Collector(const FieldSink& sink) : sink_(sink) {}
  void add(std::string_view text, Int code) {
    ++result.fields;
    // Fields beyond the capacity are counted but not stored, so result.fields can exceed the
    // number of entries written.
    if (result.fields > sink_.capacity) {
      ++result.dropped;
      return;
    }
    const Int k = result.fields - 1;
    sink_.codes[k] = code;
    text::assign(sink_.fields + k * sink_.width, sink_.width, text::ltrim(text));
  }
  StatementResult result;

 private:
  // Held by reference, so the sink must outlive the collector.
  const FieldSink& sink_;
};

}  // namespace

std::vector<std::string_view> tokens_of(Int ntok, const char* tokens, Int len, const Int* toklen) {
  std::vector<std::string_view> out;
  for (Int j = 0; j < ntok && len > 0; ++j) {
    // An empty token stays in the list, keeping the token numbers equal to the caller's. The views
    // point into the caller's characters.
    const Int m = std::clamp<Int>(toklen[j], 0, len);
    out.emplace_back(tokens + j * len, static_cast<std::size_t>(m));
  }
  return out;
}

StatementResult read_statement(Int unit, Int& line, const std::vector<std::string_view>& tokens,
                               const FieldSink& sink, Int message_unit) {
  Collector fields(sink);
  std::array<char, kRecord> raw{};
  for (;;) {
    ++line;
    if (qrorb_rt_read_record(unit, raw.data(), kRecord) != 0) {
      end_of_file_box(message_unit, line);
      fields.result.end_of_file = true;
      return fields.result;
    }
    // The record without its leading blanks, upper-cased; the scan runs to its last non-blank.
    std::string record = text::upper(text::ltrim(std::string_view(raw.data(), kRecord)));
    record.resize(kRecord, ' ');
    std::size_t n = text::rtrim(record).size();
    if (n == 0) continue;
    const std::size_t bang = record.substr(0, n).find('!');
    if (bang == 0) continue;
    if (bang != std::string::npos) n = bang;
    // Start of the field being collected. With the token "," the record "A,B" gives "A" with code
    // 1 and then "B" with code 0.
    std::size_t d = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (i < d) continue;
      const auto [code, m] = token_at(record, i, tokens);
      if (code == 0) continue;
      fields.add(std::string_view(record).substr(d, i - d), code);
      d = i + static_cast<std::size_t>(m);
      i = d - 1;
    }
    if (d < n) {
      fields.add(std::string_view(record).substr(d, n - d), 0);
      return fields.result;
    }
    // The record ended with a token: the statement goes on in the next record.
  }
}

}  // namespace qrorb::reactors
