// Display names of the analyzer's report.
#include "models/analyzer/anlzr_report_names.h"

#include <cstring>

#include "framework/saved_state.h"
#include "qrorb/kavlink.h"
#include "qrorb/units.h"

namespace qrorb::anlzr {
namespace {

std::string blank16() { return std::string(16, ' '); }

// Every string gets its 16 characters here, because the later calls write through a raw pointer
// with that length and cannot grow it.
ReportNames first_names(qr_int& ierr) {
  ReportNames n;
  const char* units[5] = {"LBMOL/H", "F", "PSIA", "M BTU/LBMOL", "FT3/LBMOL"};
  std::string* shown[5] = {&n.mole, &n.temp, &n.pres, &n.enth, &n.mvol};
  for (int i = 0; i < 5; ++i) {
    *shown[i] = blank16();
    qr_int code = 0;
    // The first length is the unit text's own, 7 for "LBMOL/H"; the last is the buffer's 16.
    KAV_EUCDEF(units[i], shown[i]->data(), &code, &ierr, static_cast<qr_len>(std::strlen(units[i])), 16);
  }
  n.kvl = KAV_INT("KVL", 3);
  n.mass = n.vol = n.den = n.hv = blank16();
  for (auto* group : {&n.vis, &n.st, &n.tc})
    for (std::string& s : *group) s = blank16();
  return n;
}

bool any(const qr_int* flags, int n) {
  for (int k = 0; k < n; ++k)
    if (flags[k] > 0) return true;
  return false;
}

void refresh(std::string& name, const qr_int* unit, qr_int& ierr) { KAV_EUCUNIT(unit, name.data(), &ierr, 16); }

}  // namespace

const ReportNames& report_names(const ReportUnitArgs& a, qr_int& ierr) {
  static saved::Saved<ReportNames> saved_names;
  if (!saved_names.ready()) {
    // Later calls skip this block, so ierr gets the internal units' share only once.
    saved_names.value() = first_names(ierr);
    saved_names.set_ready();
  }
  ReportNames& n = saved_names.value();
  refresh(n.mass, a.mfunit, ierr);
  refresh(n.vol, a.vfunit, ierr);
  // One density name serves all four slots, so a single set flag is enough; hv likewise serves
  // both the HHV and LHV rows.
  if (any(a.denflag, 4)) refresh(n.den, a.denunit, ierr);
  if (any(a.hhvflag, 4) || any(a.lhvflag, 4)) refresh(n.hv, a.hvunit, ierr);
  for (int k = 0; k < 4; ++k) {
    const auto s = static_cast<std::size_t>(k);
    if (a.visflag[k] > 0) refresh(n.vis[s], &a.visunit[k], ierr);
    // Slots 0 and 1 of st stay blank, since the report prints surface tension from slot 2 on.
    if (k >= 2 && a.stflag[k] > 0) refresh(n.st[s], &a.stunit[k], ierr);
    if (a.tcflag[k] > 0) refresh(n.tc[s], &a.tcunit[k], ierr);
  }
  // The reference is to the saved names, so the next call changes what an earlier caller still
  // holds.
  return n;
}

}  // namespace qrorb::anlzr
