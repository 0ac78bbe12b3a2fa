/*
 * Carries out one parsed statement of a case. execute picks the handler by the statement's first
 * word; the handlers here turn the remaining words into arguments for the library or its host
 * layer and return an error count, 0 where the call gives none. The names that load keeps in the
 * session fix the component order for later statements, since streammw and thermo number
 * components 1, 2, 3 by position. Malformed statements go to fail, and the code following such a
 * call relies on it not returning.
 */
#include "commands.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <stdexcept>

#include "column_command.h"
#include "flash_command.h"
#include "kit/options.h"
#include "model_runner.h"
#include "pool_command.h"
#include "reference_command.h"
#include "qrorb/components.h"
#include "qrorb/host.hpp"
#include "qrorb/host_components.hpp"
#include "qrorb/startup.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"
#include "solve_command.h"
#include "statement_words.h"

namespace qrorb::run {

using kit::parse_integer;
using kit::parse_real;

namespace {

int set_setting(Session&, const Statement& st) {
  // The count includes the command word itself, so three arguments make four words; the other
  // handlers count the same way.
  if (st.words.size() != 4) fail(st, "expected: set int|real|text NAME VALUE");
  const std::string& kind = st.words[1];
  if (kind == "int")
    host::set_int(st.words[2], integer(st, st.words[3]));
  else if (kind == "real")
    host::set_real(st.words[2], number(st, st.words[3]));
  else if (kind == "text")
    host::set_text(st.words[2], st.words[3]);
  else
    fail(st, "unknown setting kind: " + kind);
  return 0;
}

int load(Session& session, const Statement& st) {
  // The names go into the session before the library sees them, and they replace the earlier list.
  // If loading throws, the session still holds the new names, and the exception is turned into an
  // error on this statement.
  session.components.assign(st.words.begin() + 1, st.words.end());
  try {
    host::load_components(session.components);
  } catch (const std::exception& e) {
    fail(st, e.what());
  }
  std::printf("components: %zu loaded\n", session.components.size());
  return 0;
}

int convert(Session&, const Statement& st) {
  if (st.words.size() != 4) fail(st, "expected: convert VALUE FROM TO");
  const double in = number(st, st.words[1]);
  qr_int from = 0, to = 0, ierr = 0;
  double out = 0;
  const std::string& a = st.words[2];
  const std::string& b = st.words[3];
  // Text is passed as pointer and length, with the lengths at the end of the argument list, so no
  // terminating zero is needed. `from` and `to` receive the unit numbers found for the two names.
  KAV_EUC(a.data(), b.data(), &from, &to, &in, &out, &ierr, static_cast<qr_len>(a.size()),
          static_cast<qr_len>(b.size()));
  std::printf("convert %.10g %s -> %.10g %s (units %lld -> %lld, errors %lld)\n", in, a.c_str(), out, b.c_str(),
              static_cast<long long>(from), static_cast<long long>(to), static_cast<long long>(ierr));
  return static_cast<int>(ierr);
}

int start(Session& session, const Statement& st) {
  if (st.words.size() != 1) fail(st, "expected: start");
  qr_int ierr = 0;
  KAV_ORBINIT(&ierr);
  // The version comes back as 8 characters padded with blanks and without a terminating zero, so
  // the string is built by length and then trimmed. An entirely blank field becomes empty, because
  // npos + 1 wraps to 0.
  char version[8];
  KAV_ORBVER(version, sizeof version);
  std::string v(version, sizeof version);
  v.erase(v.find_last_not_of(' ') + 1);
  std::printf("start-up: version %s, %zu components, errors %lld\n", v.c_str(), session.components.size(),
              static_cast<long long>(ierr));
  return static_cast<int>(ierr);
}

// Works on the library alone: the name is not added to session.components, so the component counts
// used by streammw and thermo stay as they were.
int compload(Session&, const Statement& st) {
  if (st.words.size() != 2) fail(st, "expected: compload NAME");
  qr_int index = 0, ierr = 0;
  const std::string& name = st.words[1];
  KAV_COMPLOAD(name.data(), &index, &ierr, static_cast<qr_len>(name.size()));
  std::printf("component %s: index %lld, errors %lld\n", name.c_str(), static_cast<long long>(index),
              static_cast<long long>(ierr));
  return static_cast<int>(ierr);
}

// Molecular weight of a stream given its component flows in the order the components were named.
int streammw(Session& session, const Statement& st) {
  // Fewer flows than components are accepted and stand for the first ones: with three components
  // loaded, two flows describe components 1 and 2. More flows than names are refused, as they
  // would have no component number.
  const std::size_t n = st.words.size() - 1;
  if (n == 0 || n > session.components.size()) fail(st, "expected: streammw FLOW ... (one per component)");
  std::vector<qr_int> ids(n);
  std::vector<double> flows(n);
  for (std::size_t i = 0; i < n; ++i) {
    ids[i] = static_cast<qr_int>(i + 1);
    flows[i] = number(st, st.words[i + 1]);
  }
  const qr_int count = static_cast<qr_int>(n);
  double mw = 0;
  KAV_STREAMMW(&count, ids.data(), flows.data(), &mw);
  std::printf("stream molecular weight: %.10g\n", mw);
  return 0;
}

// Option words hold units as library numbers, so thermo looks each name up here instead of writing
// numbers down.
qr_int unit_number(const std::string& name) {
  qr_int unit = 0, ierr = 0;
  KAV_EUCINDEX(name.data(), &unit, &ierr, static_cast<qr_len>(name.size()));
  return unit;
}

// Prints the values as they come, without conversion, so the unit names in the text have to match
// the ones thermo requests. Elements 3 and 5 of the record are not shown.
void print_record(const char* title, const double* r) {
  std::printf("  %-8s Z %.8g  V %.8g FT3/LBMOL  H %.8g BTU/LBMOL  S %.8g BTU/LBMOL R\n", title, r[0], r[1], r[2],
              r[4]);
  std::printf("  %-8s Cp %.8g  Cv %.8g  Cp/Cv %.8g  mu %.6g CP  k %.6g BTU/H FT R  sigma %.6g DYN/CM\n", "", r[6],
              r[7], r[8], r[9], r[10], r[11]);
}

// Phase properties of one state through the property call, in the internal English units:
// thermo PHASE_CODE T(F) P(PSIA) X1..XN Y1..YN (first-record and second-record compositions).
int thermo(Session& session, const Statement& st) {
  const std::size_t n = session.components.size();
  // With two components the statement has 4 + 4 = 8 words: the command, phase, T and P, then x1 x2
  // y1 y2. Both compositions must be given, even for a single phase.
  if (n == 0 || st.words.size() != 4 + 2 * n) fail(st, "expected: thermo PHASE T P X1..XN Y1..YN");
  // Each option word starts at -1, and the ones this call sets are overwritten below. Word numbers
  // count from 1, which is why `set` subtracts 1.
  std::vector<qr_int> opt(KAV_THERMO_OPT_WORDS, -1);
  auto set = [&](int word, qr_int v) { opt[static_cast<std::size_t>(word - 1)] = v; };
  set(1, 0);
  set(2, 5);  // Z, V, H, S and fugacity coefficients
  // The order matters: entry i goes into option word 3 + i, so "F" lands in word 3 and "DYN/CM" in
  // word 10.
  const char* units[8] = {"F", "PSIA", "BTU/LBMOL", "BTU/LBMOL R", "FT3/LBMOL", "CP", "BTU/H FT R", "DYN/CM"};
  for (int i = 0; i < 8; ++i) set(3 + i, unit_number(units[i]));
  for (int w : {11, 12, 13, 14, 26, 29, 63, 64}) set(w, 0);
  for (int w : {31, 56, 57, 58}) set(w, 1);  // heat capacities and transport properties
  set(61, 1);
  const qr_int phase = integer(st, st.words[1]);
  const double t = number(st, st.words[2]), p = number(st, st.words[3]);
  std::vector<double> x(n), y(n), phi1(n), phi2(n), k(n);
  std::vector<qr_int> ids(n);
  for (std::size_t i = 0; i < n; ++i) {
    ids[i] = static_cast<qr_int>(i + 1);
    // For two components, x comes from words 4 and 5 and y from words 6 and 7, counting the
    // command as word 0.
    x[i] = number(st, st.words[4 + i]);
    y[i] = number(st, st.words[4 + n + i]);
  }
  double res1[KAV_THERMO_RES_WORDS] = {}, res2[KAV_THERMO_RES_WORDS] = {}, dx = 0;
  qr_int ierr = 0;
  const qr_int nc = static_cast<qr_int>(n);
  KAV_THERMO(opt.data(), &phase, &nc, ids.data(), x.data(), y.data(), &t, &p, res1, res2, phi1.data(), phi2.data(),
             k.data(), &dx, &ierr);
  std::printf("thermo phase %lld at %.6g F, %.6g PSIA (errors %lld)\n", static_cast<long long>(phase), t, p,
              static_cast<long long>(ierr));
  // The results are printed even when errors were counted; the count appears in the heading and is
  // returned to the caller.
  print_record("first", res1);
  print_record("second", res2);
  for (std::size_t i = 0; i < n; ++i)
    std::printf("  %-16s phi1 %.8g  phi2 %.8g  K %.8g\n", session.components[i].c_str(), phi1[i], phi2[i], k[i]);
  return static_cast<int>(ierr);
}

}  // namespace

int execute(Session& session, const Statement& st) {
  // Built once, on the first call. A new statement needs an entry here and a handler with this
  // same signature.
  static const std::map<std::string, std::function<int(Session&, const Statement&)>> commands = {
      {"set", set_setting},   {"components", load},     {"convert", convert},         {"start", start},
      {"compload", compload}, {"streammw", streammw},   {"thermo", thermo},           {"flash", flash},
      {"solve", solve},       {"model", model_command}, {"connect", connect_command}, {"share", share_command},
      {"column", column},     {"pool", pool_command},       {"reference", reference_command},
  };
  const auto it = commands.find(st.words.front());
  if (it == commands.end()) fail(st, "unknown statement: " + st.words.front());
  // Runs for each known statement before its handler, so a statement refused here has not yet
  // changed anything through that handler.
  check_reference_case(session, st);
  const int errors = it->second(session, st);
  // Recorded after the handler has returned, so a flash or model statement that throws leaves the
  // previous value, while one that merely counts errors still becomes the last set-up.
  if (st.words.front() == "flash" || st.words.front() == "model") session.last_setup = st.words.front();
  return errors;
}

}  // namespace qrorb::run
