// The measurement reader called as a host calls it: arrays of the pool's capacity C = P - U,
// prepared as a host prepares them (blank texts, unit numbers not looked up, unit factors), with
// a guard word after each; text entries of fixed widths; the outputs kept for checks.
#pragma once

#include <string>
#include <vector>

#include "qrorb/measurement.h"
#include "support/host_fixture.h"

namespace qrorb::test {

struct MeasReading {
  static constexpr qr_len kUnit = 16, kDescr = 24, kTag = 12, kTitle = 40, kFormat = 8;
  static constexpr qr_int kGuardInt = -424242;
  static constexpr double kGuardReal = -4.25e42;
  qr_int pool, used, capacity;
  qr_int nm = -9, ns = -9, mp = -9, pc = -9, nvar = -9, neq = -9, nnz = -9, ierr = -9;
  std::string punit, munit, descriptions, tags, title = std::string(kTitle, ' '), rptfmt = std::string(kFormat, ' ');
  std::vector<qr_int> pidx, midx, we, gen = std::vector<qr_int>(64, 0);
  std::vector<double> a, b;

  MeasReading(qr_int p, qr_int u) : pool(p), used(u), capacity(p - u > 0 ? p - u : 0) {
    const auto n = static_cast<std::size_t>(capacity);
    punit.assign(n * kUnit, ' ');
    munit = punit;
    descriptions.assign(n * kDescr, ' ');
    tags.assign(n * kTag, ' ');
    for (std::string* t : {&punit, &munit, &descriptions, &tags}) t->push_back('#');
    pidx.assign(n, -999), midx = pidx, we.assign(n, 0);
    a.assign(n, 1.0), b.assign(n, 0.0);
    for (auto* v : {&pidx, &midx, &we}) v->push_back(kGuardInt);
    a.push_back(kGuardReal), b.push_back(kGuardReal);
  }

  void read(const std::string& folder, const std::string& model) {
    const qr_int nopt = 64, extra = 0, unit = kMessageUnit;
    KAV_MEASCFG(folder.data(), model.data(), title.data(), &pool, &used, &nm, &ns, punit.data(), munit.data(),
                pidx.data(), midx.data(), a.data(), b.data(), descriptions.data(), tags.data(), &mp, &pc, we.data(),
                rptfmt.data(), gen.data(), &nopt, &nvar, &neq, &nnz, &extra, &unit, &ierr,
                static_cast<qr_len>(folder.size()), static_cast<qr_len>(model.size()), kTitle, kUnit, kUnit, kDescr,
                kTag, kFormat);
  }

  // The guard after every array is intact.
  bool guards() const {
    const auto n = static_cast<std::size_t>(capacity);
    return punit.back() == '#' && munit.back() == '#' && descriptions.back() == '#' && tags.back() == '#' &&
           pidx[n] == kGuardInt && midx[n] == kGuardInt && we[n] == kGuardInt && a[n] == kGuardReal &&
           b[n] == kGuardReal;
  }

  static std::string entry(const std::string& table, qr_len len, qr_int i) {
    std::string s = table.substr(static_cast<std::size_t>((i - 1) * len), static_cast<std::size_t>(len));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }
  std::string description(qr_int i) const { return entry(descriptions, kDescr, i); }
  std::string tag(qr_int i) const { return entry(tags, kTag, i); }
  std::string plant_unit(qr_int j) const { return entry(punit, kUnit, j); }
  std::string model_unit(qr_int j) const { return entry(munit, kUnit, j); }
};

}  // namespace qrorb::test
