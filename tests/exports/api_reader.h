// Reads the declarations of a public header that a shared library must define: functions
// declared without a body and objects declared extern, at file scope, in extern "C" blocks, in
// namespaces and (functions only) in classes. Definitions in the header (bodies, inline and
// constexpr values, static functions) and types are not read: nothing needs to export them.
// What carries QRORB_API is an export; a function or object declared without it is a
// forgotten one. A declaration the reader cannot name comes back with an empty name, so that
// the check fails on it instead of passing it by.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qrorb::test::exports {

struct Declaration {
  enum class Kind { function, object };
  std::string name;
  Kind kind = Kind::function;
  bool api = false;  // declared with QRORB_API
  std::string text;  // the declaration, blanks collapsed (for messages)
};

namespace detail {

inline bool ident_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// Where the text or character literal opening at s[open] closes (s.size() when it does not).
inline std::size_t literal_end(std::string_view s, std::size_t open) {
  std::size_t i = open + 1;
  while (i < s.size() && s[i] != s[open]) i += s[i] == '\\' ? 2 : 1;
  return std::min(i, s.size());
}

// The text without comments and preprocessor lines (continuations included); literals kept.
inline std::string code_only(std::string_view in) {
  std::string out;
  bool line_start = true;
  for (std::size_t i = 0; i < in.size(); ++i) {
    const char c = in[i];
    if (c == '/' && i + 1 < in.size() && in[i + 1] == '/') {
      while (i < in.size() && in[i] != '\n') ++i;
      --i;
      continue;
    }
    if (c == '/' && i + 1 < in.size() && in[i + 1] == '*') {
      const auto end = in.find("*/", i + 2);
      i = end == std::string_view::npos ? in.size() : end + 1;
      out += ' ';
      continue;
    }
    if (c == '#' && line_start) {
      while (i < in.size() && !(in[i] == '\n' && in[i - 1] != '\\')) ++i;
      out += '\n';
      continue;
    }
    if (c == '"' || c == '\'') {
      const std::size_t j = literal_end(in, i);
      out.append(in.substr(i, j + 1 - i));
      i = j;
      line_start = false;
      continue;
    }
    if (c == '\n')
      line_start = true;
    else if (!std::isspace(static_cast<unsigned char>(c)))
      line_start = false;
    out += c;
  }
  return out;
}

inline std::string collapse(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

inline bool has_word(std::string_view s, std::string_view word) {
  for (auto at = s.find(word); at != std::string_view::npos; at = s.find(word, at + 1)) {
    const bool before = at == 0 || !ident_char(s[at - 1]);
    const bool after = at + word.size() == s.size() || !ident_char(s[at + word.size()]);
    if (before && after) return true;
  }
  return false;
}

inline std::string first_word(std::string_view s) {
  std::size_t n = 0;
  while (n < s.size() && ident_char(s[n])) ++n;
  return std::string(s.substr(0, n));
}

// The identifier that ends at s[end - 1] (blanks before end skipped).
inline std::string ident_before(std::string_view s, std::size_t end) {
  while (end > 0 && s[end - 1] == ' ') --end;
  std::size_t begin = end;
  while (begin > 0 && ident_char(s[begin - 1])) --begin;
  return std::string(s.substr(begin, end - begin));
}

// s with trailing function qualifiers removed; deleted and defaulted functions give "".
inline std::string without_qualifiers(std::string s) {
  for (bool again = true; again;) {
    again = false;
    for (std::string_view q : {" const", " noexcept", " override", " final", "= 0", "=0"}) {
      if (s.size() >= q.size() && s.compare(s.size() - q.size(), q.size(), q) == 0) {
        s.resize(s.size() - q.size());
        while (!s.empty() && s.back() == ' ') s.pop_back();
        again = true;
      }
    }
  }
  const auto eq = s.rfind('=');
  if (eq != std::string::npos && s.find(')', eq) == std::string::npos) {
    const std::string tail = collapse(s.substr(eq + 1));
    if (tail == "default" || tail == "delete") return "";
  }
  return s;
}

// Where the bracket group opening at s[open] closes (s.size() when it does not).
inline std::size_t group_end(std::string_view s, std::size_t open) {
  int depth = 0;
  for (std::size_t i = open; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '"' || c == '\'') {
      i = literal_end(s, i);
    } else if (c == '(' || c == '[' || c == '{') {
      ++depth;
    } else if (c == ')' || c == ']' || c == '}') {
      if (--depth == 0) return i;
    }
  }
  return s.size();
}

// Where the group that closes at s[close] opens.
inline std::size_t group_start(std::string_view s, std::size_t close) {
  int depth = 0;
  for (std::size_t i = close + 1; i-- > 0;) {
    if (s[i] == ')' || s[i] == ']') ++depth;
    if (s[i] == '(' || s[i] == '[') {
      if (--depth == 0) return i;
    }
  }
  return 0;
}

class Reader {
 public:
  explicit Reader(std::string code) : s_(std::move(code)) {}

  std::vector<Declaration> read() {
    scope(false);
    return out_;
  }

 private:
  // Reads statements up to the '}' that closes the scope (or the end of the text).
  void scope(bool in_class) {
    std::string stmt;
    while (at_ < s_.size()) {
      const char c = s_[at_];
      if (c == '(' || c == '[' || c == '"' || c == '\'') {
        const std::size_t end = std::min(c == '"' || c == '\'' ? literal_end(s_, at_) : group_end(s_, at_),
                                         s_.size() - 1);
        stmt.append(s_, at_, end + 1 - at_);
        at_ = end + 1;
      } else if (c == ';') {
        ++at_;
        statement(stmt, in_class);
        stmt.clear();
      } else if (c == '}') {
        ++at_;
        return;
      } else if (c == '{') {
        ++at_;
        block(stmt);
      } else {
        stmt += c;
        ++at_;
      }
    }
  }

  // A '{' after stmt: a namespace or linkage block, a function body, a class or enumeration,
  // or an initialiser.
  void block(std::string& stmt) {
    const std::string head = collapse(stmt);
    const std::string word = first_word(head);
    if (word == "namespace" || head.rfind("extern \"C\"", 0) == 0) {
      scope(false);
      stmt.clear();
    } else if (const std::string q = without_qualifiers(head);
               !head.empty() && (q.empty() || q.back() == ')' || q.back() == '}')) {
      skip_group();
      stmt.clear();  // a function defined in the header
    } else if (has_word(head, "enum")) {
      skip_group();
      stmt += "{}";
    } else if (has_word(head, "struct") || has_word(head, "class") || has_word(head, "union")) {
      scope(true);
      stmt += "{}";
    } else {
      skip_group();
      stmt += "{}";  // an initialiser
    }
  }

  void skip_group() { at_ = std::min(group_end(s_, at_ - 1), s_.size() - 1) + 1; }

  void statement(const std::string& raw, bool in_class) {
    const std::string s = collapse(raw);
    if (s.empty()) return;
    for (std::string_view w : {"typedef", "using", "friend", "template", "static_assert", "inline", "constexpr"})
      if (has_word(s, w)) return;
    if (!in_class && has_word(s, "static")) return;
    if (s.find('{') != std::string::npos && s.find('(') == std::string::npos) return;  // a type
    Declaration d;
    d.api = has_word(s, "QRORB_API");
    d.text = s;
    const std::string q = without_qualifiers(s);
    if (q.empty()) return;
    if (q.back() == ')') {
      const std::size_t open = group_start(q, q.size() - 1);
      if (q.find('=') < open) return;  // a variable with an initialiser
      d.kind = Declaration::Kind::function;
      d.name = ident_before(q, open);
      if (d.name == "operator" || d.name.empty()) d.name.clear();  // unnamed: reported as such
    } else {
      if (in_class || !has_word(s, "extern")) return;  // a member, or a definition
      std::string t = q;
      while (!t.empty() && t.back() == ']') t.resize(group_start(t, t.size() - 1));
      d.kind = Declaration::Kind::object;
      d.name = ident_before(t, t.size());
    }
    out_.push_back(std::move(d));
  }

  std::string s_;
  std::size_t at_ = 0;
  std::vector<Declaration> out_;
};

}  // namespace detail

// The declarations of a header's text; QRORB_BEGIN_DECLS and QRORB_END_DECLS read as the
// extern "C" block they open and close.
inline std::vector<Declaration> read_declarations(std::string_view header) {
  std::string code = detail::code_only(header);
  for (auto [macro, text] : {std::pair<std::string_view, std::string_view>{"QRORB_BEGIN_DECLS", "extern \"C\" {"},
                             {"QRORB_END_DECLS", "}"},
                             {"QRORB_EXTERN_C", "extern \"C\""}}) {
    for (auto at = code.find(macro); at != std::string::npos; at = code.find(macro, at + text.size()))
      code.replace(at, macro.size(), text);
  }
  return detail::Reader(std::move(code)).read();
}

}  // namespace qrorb::test::exports
