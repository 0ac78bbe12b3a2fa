// Host tables of a component splitter built by hand for its sizes and positions: one substream,
// lists of database indices per stream, split counts derived from the outlet lists.
#pragma once

#include <cstdint>
#include <vector>

#include "qrorb/csplt.h"
#include "qrorb/option_words.h"

namespace qrorb::test {

struct CspltTables {
  static constexpr std::int64_t kNcmax = 8, kNsmax = 5, kNss = 1;
  std::vector<std::int64_t> gen_opt = std::vector<std::int64_t>(60, 0);
  std::vector<std::int64_t> thermo_opt = std::vector<std::int64_t>(CSPLT_TOPT_STRIDE * (kNsmax + 1), 0);
  std::vector<std::int64_t> phase = std::vector<std::int64_t>(kNsmax, 1), nfw = std::vector<std::int64_t>(kNsmax, 0),
                            chem = std::vector<std::int64_t>(kNsmax, 0),
                            chemrec = std::vector<std::int64_t>(kNsmax, 0);
  std::vector<std::int64_t> ncomp = std::vector<std::int64_t>((kNss + 1) * (kNsmax + 1), 0);
  std::vector<std::int64_t> comps = std::vector<std::int64_t>(kNcmax * (kNss + 1) * (kNsmax + 1), 0);
  std::vector<std::int64_t> nsplit = std::vector<std::int64_t>(kNcmax, 0);
  std::vector<std::int64_t> nshared = std::vector<std::int64_t>(kNsmax, 0), ncflow = nshared, nmfrac = nshared,
                            svcode = nshared;
  std::int64_t noutlet = 0, volunit = 0;
  std::int64_t ssrec = 0;  // the stream-class record (0: one "MIXED" substream)

  // Stream s (0 the inlet) with the given database indices; outlets then recount the splits.
  void list(std::int64_t s, const std::vector<std::int64_t>& ids) {
    ncomp[s * (kNss + 1)] = static_cast<std::int64_t>(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) comps[s * (kNss + 1) * kNcmax + i] = ids[i];
    if (s > noutlet) noutlet = s;
    recount();
  }
  void recount() {
    for (std::int64_t i = 0; i < ncomp[0]; ++i) {
      nsplit[i] = 0;
      for (std::int64_t s = 1; s <= noutlet; ++s)
        for (std::int64_t c = 0; c < ncomp[s * (kNss + 1)]; ++c)
          if (comps[s * (kNss + 1) * kNcmax + c] == comps[i]) ++nsplit[i];
    }
    for (std::int64_t s = 1; s <= noutlet; ++s) {
      nshared[s - 1] = 0;
      for (std::int64_t c = 0; c < ncomp[s * (kNss + 1)]; ++c)
        for (std::int64_t i = 0; i < ncomp[0]; ++i)
          if (comps[i] == comps[s * (kNss + 1) * kNcmax + c] && nsplit[i] > 1) ++nshared[s - 1];
    }
  }

  struct Sizes {
    std::int64_t nvar = 0, neq = 0, nnz = 0;
  };
  Sizes sizes() {
    Sizes z;
    const std::int64_t nss = kNss, ncmax = kNcmax;
    KAV_CSPLTNMZ(gen_opt.data(), thermo_opt.data(), phase.data(), nfw.data(), chem.data(), chemrec.data(), &noutlet,
                 &nss, &ssrec, ncomp.data(), comps.data(), &ncmax, nsplit.data(), nshared.data(), ncflow.data(),
                 nmfrac.data(), svcode.data(), &volunit, &z.nvar, &z.neq, &z.nnz);
    return z;
  }
  // Places stream j after `next` as the residual routine walks the instance; returns the new last.
  std::int64_t place(std::int64_t next, std::int64_t j) {
    const std::int64_t nss = kNss;
    std::int64_t nsv = 0;
    if (j > 0)
      for (std::int64_t k = 0; k < kNss; ++k)
        nsv += svcode[(j - 1) * kNss + k] == 2 || svcode[(j - 1) * kNss + k] == 3;
    const std::int64_t o = j > 0 ? j - 1 : 0;
    KAV_CSPLTIDX(&next, &j, &nss, &ssrec, &ncomp[j * (kNss + 1)], &comps[j * (kNss + 1) * kNcmax], ncomp.data(),
                 comps.data(), &ncmax_, &thermo_opt[CSPLT_TOPT_STRIDE * j], &phase[o], &nfw[o], &chem[o], &chemrec[o],
                 gen_opt.data(), &volunit, &nshared[o], &ncflow[o], &nmfrac[o], &nsv);
    return next;
  }
  std::int64_t word(int w) const { return CSPLT_IDX[w - 1]; }

 private:
  std::int64_t ncmax_ = kNcmax;
};

}  // namespace qrorb::test
