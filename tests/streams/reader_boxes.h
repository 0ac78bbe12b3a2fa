// ERROR boxes as the stream models' configuration readers write them, for golden comparisons.
#pragma once

#include <string>
#include <vector>

#include "qrorb/export.h"
#include "support/golden.h"

namespace qrorb::test {

// Blank line, banner, blank, the lines, blank, closing line.
inline std::string error_box(const std::vector<std::string>& body) {
  std::vector<std::string> l = {"", "     +---------------------- ERROR ---------------------+", ""};
  for (const auto& b : body) l.push_back(b.empty() ? b : "     " + b);
  l.push_back("");
  l.push_back("     +--------------------------------------------------+");
  return lines(l);
}

// A box that begins with the reading frame of the instance `model`.
inline std::string reading_box(const std::string& model, std::vector<std::string> body) {
  body.insert(body.begin(), {"  Reading \"" + model + "\" configuration file.", ""});
  return error_box(body);
}

// A configuration file, the messages it must write and the errors it must count (-1: not
// checked).
struct ReaderBoxCase {
  const char* label;
  std::string file;
  std::string expected;
  qr_int errors;
};

}  // namespace qrorb::test
