// Reading the component databank.
#include "props/databank.h"

#include "props/electrolyte_data.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "qrorb_common/text_field.h"

namespace qrorb::props {

namespace {

struct ElementInfo {
  const char* symbol;
  int number;
  double weight;
};

// The elements a formula of the databank may hold, with the atomic weights every molecular weight
// of data/components.csv is the sum of: the IUPAC standard atomic weights
// of 1995 (Pure Appl. Chem. 68 (1996) 2339), C, F, Na, P, Cl, K, He and I rounded to the digits
// shown, Br at its older 79.909. They are the weights the library's component loader stores.
constexpr ElementInfo kElements[] = {
    {"H", 1, 1.00794},   {"He", 2, 4.0026},  {"C", 6, 12.011},    {"N", 7, 14.00674},
    {"O", 8, 15.9994},   {"F", 9, 18.9984},  {"Ne", 10, 20.1797}, {"Na", 11, 22.98977},
    {"Si", 14, 28.0855}, {"P", 15, 30.9738}, {"S", 16, 32.066},   {"Cl", 17, 35.453},
    {"Ar", 18, 39.948},  {"K", 19, 39.098},  {"Br", 35, 79.909},  {"I", 53, 126.904},
};

constexpr double kWaterDensity60F = 999.016;  // kg/m3, for the standard liquid volume

double parse_number(const std::string& s, const std::string& where) {
  const std::string t(text::trim(s));
  if (t.empty()) throw std::runtime_error(where + ": empty number");
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  if (end == nullptr || *end != '\0') throw std::runtime_error(where + ": bad number '" + t + "'");
  return v;
}

std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream ss(line);
  std::string cell;
  while (std::getline(ss, cell, ',')) out.push_back(cell);
  if (!line.empty() && line.back() == ',') out.emplace_back();
  return out;
}

}  // namespace

std::pair<int, double> element(std::string_view symbol) {
  for (const auto& e : kElements)
    if (symbol == e.symbol) return {e.number, e.weight};
  return {0, 0.0};
}

std::vector<Atom> parse_formula(std::string_view f) {
  std::vector<Atom> atoms;
  std::size_t i = 0;
  while (i < f.size()) {
    if (f[i] < 'A' || f[i] > 'Z') throw std::invalid_argument("bad formula '" + std::string(f) + "'");
    std::size_t j = i + 1;
    while (j < f.size() && f[j] >= 'a' && f[j] <= 'z') ++j;
    const auto [number, weight] = element(f.substr(i, j - i));
    (void)weight;
    if (number == 0) throw std::invalid_argument("unknown element in '" + std::string(f) + "'");
    std::size_t k = j;
    while (k < f.size() && ((f[k] >= '0' && f[k] <= '9') || f[k] == '.')) ++k;
    const double count = k > j ? std::strtod(std::string(f.substr(j, k - j)).c_str(), nullptr) : 1.0;
    atoms.push_back({number, count});
    i = k;
  }
  if (atoms.empty()) throw std::invalid_argument("empty formula");
  return atoms;
}

std::vector<Component> read_databank(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open component databank " + path);
  std::vector<Component> out;
  std::string line;
  int lineno = 0;
  bool header = false;
  while (std::getline(in, line)) {
    ++lineno;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (text::trim(line).empty() || line[0] == '#') continue;
    if (!header) {  // the column names
      header = true;
      continue;
    }
    const std::string where = path + ":" + std::to_string(lineno);
    const auto cells = split(line);
    if (cells.size() != 19) throw std::runtime_error(where + ": expected 19 columns");
    Component c;
    c.id = text::upper(text::trim(cells[0]));
    c.name = text::upper(text::trim(cells[1]));
    if (c.id.empty() || c.id.size() > 8) throw std::runtime_error(where + ": identifier must have 1 to 8 characters");
    try {
      c.formula = parse_formula(text::trim(cells[2]));
    } catch (const std::invalid_argument& e) {
      throw std::runtime_error(where + ": " + e.what());
    }
    auto num = [&](int k) { return parse_number(cells[static_cast<std::size_t>(k)], where); };
    c.mw = num(3);
    c.tb = num(4);
    c.tc = num(5);
    c.pc = num(6) * 1.0e5;
    c.vc = num(7) * 1.0e-3;
    c.omega = num(8);
    c.sg = num(9);
    c.dhf = num(10) * 1.0e6;
    c.dgf = num(11) * 1.0e6;
    for (int k = 0; k < 5; ++k) c.cp[k] = num(12 + k) * 1.0e3;
    c.cp_tmin = num(17);
    c.cp_tmax = num(18);
    if (!(c.mw > 0 && c.tc > 0 && c.pc > 0 && c.vc > 0 && c.tb > 0 && c.sg > 0 && c.cp_tmin > 0 &&
          c.cp_tmax > c.cp_tmin && c.cp_tmin <= 298.15 && c.cp_tmax >= 298.15))
      throw std::runtime_error(where + ": constants out of range");
    c.vlstd = c.mw / (c.sg * kWaterDensity60F);
    out.push_back(std::move(c));
  }
  return out;
}

std::string data_dir() {
  const char* env = std::getenv("QRORB_DATA_DIR");
  return (env != nullptr && *env != '\0') ? env : QRORB_DATA_DIR;
}

const std::vector<Component>& databank() {
  static const std::vector<Component> bank = [] { return read_databank(data_dir() + "/components.csv"); }();
  return bank;
}

const std::vector<Component>& electrolyte_components() {
  static const std::vector<Component> ions = [] {
    std::vector<Component> b;
    for (const Species& s : electrolyte_data().species)
      if (s.kind != SpeciesKind::solvent) b.push_back(as_component(s));
    return b;
  }();
  return ions;
}

const Component* find_component(std::string_view key) {
  const std::string k = text::upper(text::trim(key));
  for (const auto* list : {&databank(), &electrolyte_components()})
    for (const auto& c : *list)
      if (c.id == k || c.name == k) return &c;
  return nullptr;
}

}  // namespace qrorb::props
