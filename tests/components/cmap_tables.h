// Host tables of a component mapper built by hand for its sizes and positions: substream lists,
// a by-outlet table from (inlet, outlet) slots, option words and atom-presence texts.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "qrorb/cmap.h"

namespace qrorb::test {

struct CmapTables {
  static constexpr std::int64_t kLd = 10, kSlots = 20;
  std::int64_t nss = 1, phase = 1, nfw = 0, chem = 0, chemrec = 0, ndist = 0, nknot = 0;
  std::vector<std::int64_t> gen_opt = std::vector<std::int64_t>(60, 0);
  std::vector<std::int64_t> thermo_opt = std::vector<std::int64_t>(2 * CMAP_TOPT_STRIDE, 0);
  std::vector<std::int64_t> opt = std::vector<std::int64_t>(CMAP_OPT_WORDS, 0);
  std::vector<std::int64_t> nin = std::vector<std::int64_t>(3, 0), nout = nin;
  std::vector<std::int64_t> in_ids = std::vector<std::int64_t>(3 * kLd, 1), out_ids = in_ids, dist = in_ids;
  std::vector<std::int64_t> out_rows = std::vector<std::int64_t>(3 * (kLd + 1), 1);
  std::vector<std::int64_t> split_var = std::vector<std::int64_t>(3 * kSlots, 0), unused = split_var;
  std::string atoms = std::string(6 * kLd, ' '), atoms_all = std::string(6, ' ');

  CmapTables(std::int64_t n, std::int64_t m) {
    opt[0] = 2;
    nin[0] = n, nout[0] = m;
  }
  // Substream s's by-outlet table: per outlet component the split-variable numbers of its entries.
  void by_outlet(std::int64_t s, const std::vector<std::vector<std::int64_t>>& entries) {
    std::int64_t* rows = &out_rows[(s - 1) * (kLd + 1)];
    rows[0] = 1;
    for (std::size_t k = 0; k < entries.size(); ++k) {
      rows[k + 1] = rows[k] + static_cast<std::int64_t>(entries[k].size());
      for (std::size_t j = 0; j < entries[k].size(); ++j)
        split_var[(s - 1) * kSlots + rows[k] - 1 + static_cast<std::int64_t>(j)] = entries[k][j];
    }
  }
  // Atom-presence text of outlet k (1-based) or of the union (k = 0): "*" per atom, then the count.
  void atoms_of(std::int64_t k, const std::string& stars) {
    std::string& text = k == 0 ? atoms_all : atoms;
    const std::size_t at = k == 0 ? 0 : static_cast<std::size_t>(6 * (k - 1));
    std::int64_t count = 0;
    for (std::size_t i = 0; i < 5; ++i) {
      text[at + i] = i < stars.size() ? stars[i] : ' ';
      count += text[at + i] == '*';
    }
    text[at + 5] = static_cast<char>(count);
  }

  struct Sizes {
    std::int64_t nvar = 0, neq = 0, nnz = 0;
  };
  Sizes sizes() {
    Sizes z;
    const std::int64_t ld = kLd, slots = kSlots, ssrec = 0;
    KAV_CMAPNMZ(thermo_opt.data(), &phase, &nfw, &chem, &chemrec, &nss, &ssrec, nin.data(), in_ids.data(),
                nout.data(), out_ids.data(), &ld, opt.data(), gen_opt.data(), unused.data(), unused.data(),
                unused.data(), out_rows.data(), unused.data(), split_var.data(), &slots, atoms.data(),
                atoms_all.data(), &ndist, dist.data(), &nknot, &z.nvar, &z.neq, &z.nnz, 6, 6);
    return z;
  }
  // Places the instance after `next`; returns the last position used.
  std::int64_t place(std::int64_t next = 0) {
    const std::int64_t ssrec = 0, mix_ld = 1;
    std::vector<std::int64_t> mix(8, 0);
    KAV_CMAPIDX(&next, &nss, &ssrec, nin.data(), nout.data(), mix.data(), mix.data(), &mix_ld, gen_opt.data(),
                thermo_opt.data(), &phase, &nfw, &chem, &chemrec, opt.data(), atoms_all.data(), &ndist, &nknot, 6);
    return next;
  }
  void place_substream(std::int64_t b) {
    const std::int64_t zero = 0;
    KAV_CMAPIDX1(&b, &zero, &zero, nin.data(), nout.data());
  }
  static std::int64_t word(int w) { return CMAP_IDX[w - 1]; }
};

}  // namespace qrorb::test
