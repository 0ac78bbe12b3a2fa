// KAV_RXNCHECK: element and molecular-weight balance of each reaction, then components named
// twice within a reaction; KAV_RCTIDX: a component's position in a list.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "framework/box.h"
#include "qrorb/components.h"
#include "qrorb/reactions.h"
#include "qrorb_common/text_field.h"

namespace {

using qrorb::boxtext::right_int;

// One side of all the reactions, as 1-based entry positions into comp and coef. With begin = {1,
// 3, 6}, reaction 2 owns entries 3 to 5, read at comp[2] to comp[4]. begin therefore needs one
// value more than there are reactions, and equal neighbours mean an empty side.
struct Side {
  const qr_int* begin;
  const qr_int* comp;
  const double* coef;
  qr_int first(qr_int r) const { return begin[r - 1]; }
  qr_int end(qr_int r) const { return begin[r]; }  // one past the last entry of reaction r
};

// Borrows the caller's arrays and counts straight into its ierr, so it must not outlive the call
// that builds it.
class Checker {
 public:
  Checker(std::string_view model, qr_int ncomp, const qr_int* cids, qr_int unit, qr_int& ierr)
      : model_(model), ncomp_(ncomp), cids_(cids), unit_(unit), ierr_(ierr) {}

  // The database index of the component at a list position; 0 for an entry that names no
  // stream component (outside the list, or an index the databank does not hold). Neither check
  // compares or looks up such entries.
  qr_int id_at(qr_int pos) const {
    // The range test comes before the read, so a position outside the list does not index cids_.
    const qr_int id = pos >= 1 && pos <= ncomp_ ? cids_[pos - 1] : 0;
    return id >= 1 && id <= KAV_MAXCOMP_SLOTS ? id : 0;
  }

  // Reactants add and products subtract, so coefficients on both sides must be stored positive.
  // For CO + 3 H2 = CH4 + H2O, hydrogen gives 6 - 4 - 2 = 0. One reaction can raise up to five
  // boxes, each counted as an error.
  void balances(qr_int nrxn, const Side& r, const Side& p, const std::vector<double>& mw) {
    // These names must stay in the order of the first four rows of KAV_CHONS, as the same index
    // selects both.
    static constexpr const char* kElement[4] = {"Carbon", "Hydrogen", "Oxygen", "Nitrogen"};
    for (qr_int k = 1; k <= nrxn; ++k) {
      std::array<double, 5> sum{};
      add(sum, r, k, mw, 1.0);
      add(sum, p, k, mw, -1.0);
      for (int e = 0; e < 4; ++e)
        if (std::fabs(sum[e]) > 1e-8)
          box({"  Reaction number " + right_int(k, 4) + " is not in " + kElement[e] + " balance"});
      // The databank's weights are sums of atomic weights: a balanced reaction's agree to round-off.
      if (std::fabs(sum[4]) > 1e-8)
        box({"  Reaction number " + right_int(k, 4) + " the molecular weights for", "",
             "  the reactants and products do not balance."});
    }
  }

  // Compares database indices, not list positions, so one component listed at two positions still
  // counts as a duplicate. Each pair is reported: a reactant named three times gives three
  // messages.
  void duplicates(qr_int nrxn, const Side& r, const Side& p) {
    for (qr_int k = 1; k <= nrxn; ++k) {
      for (qr_int e = r.first(k); e < r.end(k); ++e) {
        const qr_int id = id_at(r.comp[e - 1]);
        if (id == 0) continue;
        for (qr_int f = e + 1; f < r.end(k); ++f)
          if (id_at(r.comp[f - 1]) == id) named(k, id, "  has been specified more than once as a reactant.");
        for (qr_int f = p.first(k); f < p.end(k); ++f)
          if (id_at(p.comp[f - 1]) == id) named(k, id, "  has been specified as a reactant and a product.");
      }
      for (qr_int e = p.first(k); e < p.end(k); ++e) {
        const qr_int id = id_at(p.comp[e - 1]);
        if (id == 0) continue;
        for (qr_int f = e + 1; f < p.end(k); ++f)
          if (id_at(p.comp[f - 1]) == id) named(k, id, "  has been more than once as a product.");
      }
    }
  }

 private:
  void add(std::array<double, 5>& sum, const Side& s, qr_int k, const std::vector<double>& mw, double sign) const {
    for (qr_int e = s.first(k); e < s.end(k); ++e) {
      const qr_int pos = s.comp[e - 1], id = id_at(pos);
      if (id == 0) continue;
      const double c = sign * s.coef[e - 1];
      for (int a = 0; a < 4; ++a) sum[a] += c * KAV_CHONS[a][id - 1];
      // The weights follow the component list and are indexed by pos, while the element table
      // above is indexed by id. A nonzero id already proves that pos lies within the list.
      sum[4] += c * mw[static_cast<std::size_t>(pos - 1)];
    }
  }
  void named(qr_int k, qr_int id, const char* what) {
    ++ierr_;  // counted before the name is looked up, as the look-up may count too
    char name[KAV_NAME_LEN];
    const qr_int one = 1;
    KAV_COMPNAME(&one, &id, name, &ierr_, KAV_NAME_LEN);
    write({"  Reaction number " + right_int(k, 4) + " component " + qrorb::box::quoted({name, KAV_NAME_LEN}), "",
           what});
  }
  // Counts the error, then prints it; named() calls write() directly because it has already
  // counted its own.
  void box(const std::vector<std::string>& lines) {
    ++ierr_;
    write(lines);
  }
  void write(const std::vector<std::string>& lines) {
    std::vector<std::string> text = {"  Reading " + qrorb::box::quoted(model_) + " configuration file.", ""};
    text.insert(text.end(), lines.begin(), lines.end());
    qrorb::box::framed(unit_, qrorb::box::kError, text);
  }

  std::string_view model_;
  qr_int ncomp_;
  const qr_int* cids_;
  qr_int unit_;
  qr_int& ierr_;
};

}  // namespace

extern "C" QRORB_API void KAV_RXNCHECK(const char* model, const qr_int* ncomp, const qr_int* cids, const qr_int* nrxn,
                                       const qr_int* rbegin, const qr_int* rcomp, const double* rcoef,
                                       const qr_int* pbegin, const qr_int* pcomp, const double* pcoef,
                                       const qr_logical* balchk, const qr_logical* dupchk, const void*, const void*,
                                       const void*, const qr_int* msgunit, qr_int* ierr, qr_len model_len) {
  const qr_int n = *ncomp < 0 ? 0 : *ncomp;
  // At least one element is kept, so that data() points at real storage even for an empty list.
  std::vector<double> mw(static_cast<std::size_t>(n > 0 ? n : 1), 0.0);
  // Runs whichever checks are switched on, so look-up errors can reach ierr even with both off.
  KAV_COMPMW(&n, cids, mw.data(), ierr);
  Checker check(qrorb::text::field(model, model_len), n, cids, *msgunit, *ierr);
  const Side r{rbegin, rcomp, rcoef}, p{pbegin, pcomp, pcoef};
  if (qrorb::text::is_true(*balchk)) check.balances(*nrxn, r, p, mw);
  if (qrorb::text::is_true(*dupchk)) check.duplicates(*nrxn, r, p);
}

// Gives the 1-based position of the first match, or 0 when the id is absent or the list is empty.
extern "C" QRORB_API void KAV_RCTIDX(const qr_int* n, const qr_int* list, const qr_int* id, qr_int* pos) {
  *pos = 0;
  for (qr_int i = 1; i <= *n; ++i)
    if (list[i - 1] == *id) {
      *pos = i;
      return;
    }
}
