// The extent-of-reaction reader called as a host calls it: a configuration text in a temporary
// folder, the host's arrays with small capacities, and what the reader left in them.
#pragma once

#include <string>
#include <vector>

#include "support/host_fixture.h"

namespace qrorb::test {

struct XntRead {
  qr_int ierr = 0, nrxn = -7, ncomp = 0, phase = 0, nfw = 0, lossgain = 0, massunit = 0, volflow = 0;
  qr_int nvar = 0, neqn = 0, nnz = 0;
  qr_logical extflash = 0;
  double fvol = -1.0;
  std::vector<qr_int> cids, rbegin, pbegin, rcomp, pcomp, key, rfirst, rrxn, rptr, pfirst, prxn, pptr;
  std::vector<double> rcoef, pcoef, keycoef;
  std::string messages;
};

class XntReader : public HostFixture {
 protected:
  void SetUp() override;
  // Reads text as <model>.CFG (no file at all unless `write`) with capacities for reactions and entries; KEY starts
  // at `key_fill`.
  XntRead read(const std::string& text, qr_int max_reactions = 4, qr_int max_coef = 8, qr_int key_fill = 9,
               const std::string& model = "RX1", bool write = true);
  // The text of one ERROR box of the reader: its reading paragraph, then these lines.
  static std::string box(const std::vector<std::string>& lines, const std::string& model = "RX1");
};

}  // namespace qrorb::test
