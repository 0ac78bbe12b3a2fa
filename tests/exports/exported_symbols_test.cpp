// The shared libraries' exports against the public headers, read afresh on every run:
//   - every function and object include/qrorb declares carries QRORB_API (a name that should
//     stay inside is declared in the library's own headers under src/, not here);
//   - every name a C header declares is a defined dynamic symbol of one library, the same for the
//     whole header (the library whose interface the header documents), as function or as data;
//   - neither library exports a name no header declares: the model library only C names of its
//     headers, the host stand-in those and the C++ host API (qrorb::host, include/qrorb/host*.hpp).
// Standard-library template instances the compiler emits weakly with default visibility, the
// sanitizer's indicators of exported data and the linker's own names are not interface names.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "exports/api_reader.h"
#include "exports/dynamic_symbols.h"

namespace {

namespace fs = std::filesystem;
using qrorb::test::exports::Declaration;
using qrorb::test::exports::Symbols;

struct Header {
  std::string file;  // name within include/qrorb
  bool cxx = false;  // a C++ host API header (.hpp)
  std::vector<Declaration> declarations;
};

const std::vector<Header>& headers() {
  static const std::vector<Header> all = [] {
    std::vector<Header> hs;
    for (const auto& e : fs::directory_iterator(fs::path(QRORB_SOURCE_DIR) / "include" / "qrorb")) {
      const std::string ext = e.path().extension().string();
      if (ext != ".h" && ext != ".hpp") continue;
      std::ifstream in(e.path());
      std::stringstream text;
      text << in.rdbuf();
      hs.push_back(
          {e.path().filename().string(), ext == ".hpp", qrorb::test::exports::read_declarations(text.str())});
    }
    std::sort(hs.begin(), hs.end(), [](const Header& a, const Header& b) { return a.file < b.file; });
    return hs;
  }();
  return all;
}

struct Library {
  std::string file;
  Symbols symbols;
  bool has(const std::string& name) const { return symbols.count(name) != 0; }
};

const Library& model_library() {
  static const Library l{QRORB_LIBRARY_FILE, qrorb::test::exports::dynamic_symbols(QRORB_LIBRARY_FILE)};
  return l;
}

const Library& platform_library() {
  static const Library l{QRORB_PLATFORM_FILE, qrorb::test::exports::dynamic_symbols(QRORB_PLATFORM_FILE)};
  return l;
}

// The names the headers declare: C names, or C++ host API names. (One declared without
// QRORB_API is that test's failure, not also an undeclared export.)
std::set<std::string> declared(bool cxx) {
  std::set<std::string> names;
  for (const Header& h : headers())
    if (h.cxx == cxx)
      for (const Declaration& d : h.declarations) names.insert(d.name);
  return names;
}

std::string listed(const std::vector<std::string>& names) {
  std::string s;
  for (const auto& n : names) s += (s.empty() ? "" : ", ") + n;
  return s;
}

// Names the linker or the sanitizers add, and standard-library instances: not interface names.
bool outside_the_interface(const std::string& name, char type, const std::set<std::string>& c_names) {
  static const std::set<std::string> linker = {"_init",         "_fini",       "_edata",     "_end",   "__bss_start",
                                               "__bss_start__", "__bss_end__", "_bss_end__", "__end__"};
  if (linker.count(name) != 0) return true;
  for (const std::string_view prefix : {"__odr_asan.", "__odr_asan_gen_"})
    if (name.rfind(prefix, 0) == 0) return c_names.count(name.substr(prefix.size())) != 0;
  // The bounds the linker gives the coverage instrumentation's sections.
  for (const std::string_view prefix : {"__start___sancov_", "__stop___sancov_"})
    if (name.rfind(prefix, 0) == 0) return true;
  // The function sanitizer's type descriptors of function types, emitted weakly.
  for (const std::string_view prefix : {"_ZTIF", "_ZTSF"})
    if (name.rfind(prefix, 0) == 0) return qrorb::test::exports::is_weak(type);
  return qrorb::test::exports::is_weak(type) && qrorb::test::exports::read_mangled(name).scope == "std";
}

TEST(ExportedSymbols, HeadersReadAndNonEmpty) {
  ASSERT_FALSE(headers().empty());
  EXPECT_GT(model_library().symbols.size(), 0u);
  EXPECT_GT(platform_library().symbols.size(), 0u);
  std::size_t api = 0;
  for (const Header& h : headers())
    for (const Declaration& d : h.declarations) {
      EXPECT_FALSE(d.name.empty()) << h.file << ": a declaration the check cannot name: " << d.text;
      api += d.api ? 1 : 0;
    }
  EXPECT_GT(api, 0u) << "no QRORB_API declaration read from include/qrorb";
}

TEST(ExportedSymbols, EveryDeclarationCarriesQrorbApi) {
  for (const Header& h : headers())
    for (const Declaration& d : h.declarations)
      EXPECT_TRUE(d.api) << h.file << ": " << d.name << " is declared without QRORB_API (" << d.text
                         << "); a name the library keeps to itself belongs in its own headers under src/";
}

TEST(ExportedSymbols, EachCHeaderIsExportedByOneLibrary) {
  const Library& lib = model_library();
  const Library& platform = platform_library();
  for (const Header& h : headers()) {
    if (h.cxx) continue;
    std::vector<std::string> in_lib, in_platform, in_neither, in_both, wrong_kind;
    for (const Declaration& d : h.declarations) {
      if (!d.api || d.name.empty()) continue;
      const bool a = lib.has(d.name), b = platform.has(d.name);
      (a && b ? in_both : a ? in_lib : b ? in_platform : in_neither).push_back(d.name);
      if (a != b) {
        const char type = (a ? lib : platform).symbols.at(d.name);
        if (qrorb::test::exports::is_code(type) != (d.kind == Declaration::Kind::function))
          wrong_kind.push_back(d.name + " (" + type + ")");
      }
    }
    EXPECT_TRUE(in_neither.empty()) << h.file << ": declared, exported by neither library: " << listed(in_neither);
    EXPECT_TRUE(in_both.empty()) << h.file << ": defined by both libraries: " << listed(in_both);
    EXPECT_TRUE(in_lib.empty() || in_platform.empty())
        << h.file << ": split between " << lib.file << " (" << listed(in_lib) << ") and " << platform.file << " ("
        << listed(in_platform) << ")";
    EXPECT_TRUE(wrong_kind.empty()) << h.file << ": declared as function and defined as data or the other way: "
                                    << listed(wrong_kind);
  }
}

TEST(ExportedSymbols, ModelLibraryExportsOnlyDeclaredNames) {
  const std::set<std::string> c_names = declared(false);
  std::vector<std::string> extra;
  for (const auto& [name, type] : model_library().symbols)
    if (c_names.count(name) == 0 && !outside_the_interface(name, type, c_names))
      extra.push_back(qrorb::test::exports::demangled(name));
  EXPECT_TRUE(extra.empty()) << model_library().file << " exports names no header declares: " << listed(extra);
}

// Routines the interface names but keeps inside the library: no public header declares them and
// neither library exports them (the compressor's blocks, curves and their twins; callers in the
// library reach them through its own headers).
TEST(ExportedSymbols, InternalRoutinesStayInside) {
  static const char* const kInternal[] = {"KAV_COMPR_CURVNZ",    "KAV_COMPR_ISEN",      "G_KAV_COMPR_ISEN",
                                          "KAV_COMPR_ISEN2",     "G_KAV_COMPR_ISEN2",   "KAV_COMPR_POLY",
                                          "G_KAV_COMPR_POLY",    "KAV_COMPR_ENTR",      "G_KAV_COMPR_ENTR",
                                          "KAV_COMPR_USHEAD",    "G_KAV_COMPR_USHEAD",  "KAV_COMPR_PROPEQ",
                                          "G_KAV_COMPR_PROPEQ",  "KAV_COMPR_PROPNMZ",   "KAV_COMPR_HEADCRV",
                                          "G_KAV_COMPR_HEADCRV", "KAV_COMPR_EFFCRV",    "G_KAV_COMPR_EFFCRV",
                                          "KAV_COMPR_SURGECRV",  "G_KAV_COMPR_SURGECRV"};
  const std::set<std::string> c_names = declared(false);
  for (const std::string name : kInternal) {
    EXPECT_FALSE(model_library().has(name)) << model_library().file << " exports the internal " << name;
    EXPECT_FALSE(platform_library().has(name)) << platform_library().file << " exports the internal " << name;
    EXPECT_EQ(c_names.count(name), 0u) << "include/qrorb declares the internal " << name;
  }
}

TEST(ExportedSymbols, PlatformExportsOnlyDeclaredNames) {
  const std::set<std::string> c_names = declared(false), host_names = declared(true);
  std::vector<std::string> extra;
  for (const auto& [name, type] : platform_library().symbols) {
    if (c_names.count(name) != 0 || outside_the_interface(name, type, c_names)) continue;
    const auto cxx = qrorb::test::exports::read_mangled(name);
    if (cxx.scope == "qrorb::host" && host_names.count(cxx.name) != 0) continue;
    extra.push_back(qrorb::test::exports::demangled(name));
  }
  EXPECT_TRUE(extra.empty()) << platform_library().file << " exports names no header declares: " << listed(extra);
}

TEST(ExportedSymbols, PlatformExportsTheHostApi) {
  std::set<std::string> exported;
  for (const auto& [name, type] : platform_library().symbols) {
    const auto cxx = qrorb::test::exports::read_mangled(name);
    if (cxx.scope == "qrorb::host" && qrorb::test::exports::is_code(type)) exported.insert(cxx.name);
  }
  for (const Header& h : headers()) {
    if (!h.cxx) continue;
    for (const Declaration& d : h.declarations) {
      if (d.api) {
        EXPECT_EQ(exported.count(d.name), 1u)
            << h.file << ": qrorb::host " << d.name << " is not exported by " << platform_library().file;
      }
    }
  }
}

}  // namespace
