// The names a shared library defines for others to link against (nm -D --defined-only), and
// what a mangled C++ name belongs to.
#pragma once

#include <cxxabi.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qrorb::test::exports {

// Defined dynamic symbol -> nm's type letter (T text, D/B data, W/V weak, u unique, ...).
using Symbols = std::map<std::string, char>;

inline Symbols dynamic_symbols(const std::string& library) {
  const std::string command = "nm -D --defined-only '" + library + "' 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) throw std::runtime_error("cannot run: " + command);
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) text.append(buffer, n);
  if (pclose(pipe.release()) != 0) throw std::runtime_error(command + " failed:\n" + text);
  Symbols symbols;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string address, type, name;
    if (words >> address >> type >> name && type.size() == 1) symbols[name] = type[0];
  }
  return symbols;
}

// A C++ name as written in the source (the name itself when it is not mangled).
inline std::string demangled(const std::string& name) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && text ? std::string(text.get()) : name;
}

// A function's code, as against data.
inline bool is_code(char type) { return type == 'T' || type == 'W' || type == 'i'; }
// A weak or unique definition: what the compiler emits for template instances and their statics.
inline bool is_weak(char type) { return type == 'W' || type == 'V' || type == 'u'; }

// The scope of a mangled C++ name: "std", "qrorb::host" or "" (anything else, C names too), and
// for "qrorb::host" the innermost name ("moved" for qrorb::host::Differences::moved).
struct CxxName {
  std::string scope;
  std::string name;
};

inline CxxName read_mangled(std::string_view s) {
  if (s.substr(0, 2) != "_Z") return {};
  std::size_t p = 2;
  if (s.substr(p, 2) == "GV") p += 2;  // guard variable of a static
  if (s.size() > p + 1 && s[p] == 'T' && std::string_view("VTIS").find(s[p + 1]) != std::string_view::npos)
    p += 2;                        // vtable, VTT, typeinfo and its name
  if (s.substr(p, 1) == "Z") ++p;  // a local entity of a function
  if (s.substr(p, 2) == "St") return {"std", ""};
  if (s.substr(p, 1) != "N") return {};
  ++p;
  while (p < s.size() && std::string_view("rVKRO").find(s[p]) != std::string_view::npos) ++p;
  if (s.substr(p, 2) == "St") return {"std", ""};
  auto source_name = [&]() -> std::string {
    std::size_t n = 0;
    while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p])))
      n = n * 10 + static_cast<std::size_t>(s[p++] - '0');
    if (n == 0 || p + n > s.size()) return "";
    const std::string name(s.substr(p, n));
    p += n;
    return name;
  };
  if (source_name() != "qrorb" || source_name() != "host") return {};
  CxxName out{"qrorb::host", ""};
  while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p]))) {
    out.name = source_name();
    while (s.substr(p, 1) == "B") {  // an ABI tag ("[abi:cxx11]")
      ++p;
      source_name();
    }
  }
  return out;
}

}  // namespace qrorb::test::exports
