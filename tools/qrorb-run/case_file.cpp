#include "case_file.h"

#include <stdexcept>

namespace qrorb::run {

std::vector<Statement> read_case(std::istream& in) {
  std::vector<Statement> out;
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    Statement st;
    st.line = line;
    std::size_t i = 0;
    while (i < text.size()) {
      const char c = text[i];
      if (c == ' ' || c == '\t' || c == '\r') {
        ++i;
      } else if (c == '#') {
        break;
      } else if (c == '"') {
        const auto end = text.find('"', i + 1);
        if (end == std::string::npos) throw std::runtime_error("line " + std::to_string(line) + ": unclosed quote");
        st.words.push_back(text.substr(i + 1, end - i - 1));
        i = end + 1;
      } else {
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\t' && text[j] != '\r') ++j;
        st.words.push_back(text.substr(i, j - i));
        i = j;
      }
    }
    if (!st.words.empty()) out.push_back(std::move(st));
  }
  return out;
}

}  // namespace qrorb::run
