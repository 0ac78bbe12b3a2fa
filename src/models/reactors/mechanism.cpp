/*
 * Reads a block of reaction equations from a configuration file into the host's arrays, indexes
 * the entries by component and checks the result. Each statement is split into fields, and the
 * token that ends a field decides whether it is a key, a coefficient or a component. Entries of
 * all reactions are packed one after another, with separate arrays for reactants and products and
 * a start position per reaction. Reading must come first, because indexing and checking rely on
 * the stored counts and start positions. Most input errors are shown in a box and reading goes on,
 * so one run can report several.
 */
#include "models/reactors/mechanism.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "framework/box.h"
#include "framework/saved_state.h"
#include "qrorb/components.h"
#include "qrorb/kavlink.h"
#include "qrorb/props.h"
#include "qrorb/reactions.h"
#include "qrorb/startup.h"
#include "qrorb_common/text_field.h"

namespace qrorb::reactors {
namespace {

using boxtext::right_int;

constexpr qr_len kField = 40;
// The values 1 to 4 follow the order of the token table in statement(); 0 marks a field that no
// token ends. Reordering one without the other would misread every equation.
enum Code : qr_int { kLast = 0, kColon = 1, kPlus = 2, kStar = 3, kArrow = 4 };

// The combustion components: their names, their special slots, and the database indices found.
struct Combustion {
  std::array<qr_int, 4> id{};
};
// Names, slots and the enumerators below share one order, since a single index is used for all of
// them and for Combustion::id.
constexpr const char* kCombustionName[4] = {"Oxygen", "Carbon dioxide", "Water", "Nitrogen"};
constexpr int kCombustionSlot[4] = {KAV_SLOT_O2, KAV_SLOT_CO2, KAV_SLOT_H2O, KAV_SLOT_N2};
enum : int { kO2 = 0, kCO2, kH2O, kN2 };

// Reads one block. The entry counters nr_ and np_ run on through all its reactions, while the
// fields and codes belong to the current statement and are overwritten by the next. The reader
// keeps references to its arguments, which must outlive it.
class BlockReader {
 public:
  BlockReader(streams::ConfigReader& r, const Mechanism& m, qr_int msgunit, qr_int& ierr)
      : ierr_(&ierr), r_(r), m_(m), msg_(msgunit) {}

  bool run() {
    *m_.nrxn = 0;
    nr_ = np_ = 0;
    if (m_.max_reactions >= 0) {
      m_.rbegin[0] = 1, m_.pbegin[0] = 1;
      // A reaction without a key must find 0 there, whatever the host's array held.
      std::fill(m_.key, m_.key + m_.max_reactions, 0);
    }
    for (;;) {
      if (!statement()) return false;  // end of file: the statement is not stored
      // A statement whose first field is ended by no token closes the block. Its text stays in
      // field 1, where end_of_block() checks the closing words.
      if (nf_ == 0 || codes_[0] == kLast) break;
      if (!reaction()) return false;
    }
    end_of_block();
    return true;
  }

 private:
  std::string_view field(qr_int k) const {
    return text::rtrim(std::string_view(fields_.data() + (k - 1) * kField, kField));
  }

  bool statement() {
    const qr_int unit = r_.unit(), ntok = 4;
    // Each token fills four characters, the element length passed to the parser; toklen gives the
    // part that counts.
    static const char tokens[] = ":   +   *   =>  ";
    const qr_int toklen[4] = {1, 1, 1, 2};
    KAV_PARSEEQ(&unit, &r_.line(), &ntok, tokens, toklen, codes_.data(), fields_.data(), &nf_, 4, kField);
    if (nf_ != 0) return true;
    ++*ierr_;
    return false;
  }

  // Stores one equation. "A: 1*A + 2*B => 3*C" gives key A, reactant entries A with 1 and B with
  // 2, and product entry C with 3. False means that reading must stop.
  bool reaction() {
    const qr_int r = ++*m_.nrxn;
    // The parser's field count can exceed what the arrays hold; fields past the capacity are not
    // looked at.
    const qr_int stored = std::min<qr_int>(nf_, KAV_PARSEEQ_MAX_FIELDS);
    qr_int colons = 0, arrows = 0;
    for (qr_int k = 0; k < stored; ++k) colons += codes_[k] == kColon, arrows += codes_[k] == kArrow;
    const std::string head = "  The mechanism for reaction number" + right_int(r, 6);
    if (colons > 1) r_.reading_box({head, "  is entered incorrectly.  The mechanism has too", "  many \":\"s."});
    if (arrows > 1) r_.reading_box({head, "  is entered incorrectly.  The mechanism has too", "  many \"=>\"s."});
    bool products = false;
    for (qr_int k = 1; k <= stored; ++k) {
      const std::string_view f = field(k);
      switch (codes_[k - 1]) {
        case kColon:
          if (k == 1) {
            qr_int pos = 0;
            if (!resolve(f, r, pos)) return false;
            // Reactions past the limit are still parsed but not stored, so that the closing
            // message can show the full count.
            if (r <= m_.max_reactions) m_.key[r - 1] = pos;
          } else {
            r_.reading_box({head, "  is entered incorrectly.  A \":\" is out of place."});
          }
          break;
        case kStar: {
          const double c = KAV_ATOD(f.data(), static_cast<qr_len>(f.size()));
          if (c <= 0.0) positive_box(r);
          // The coefficient comes before its component, so it is put in the slot that the next
          // add_entry() on this side will claim.
          set_coef(products, c);
          break;
        }
        case kPlus: {
          qr_int pos = 0;
          if (!resolve(f, r, pos)) return false;
          add_entry(products, pos, true);
          break;
        }
        case kArrow: {
          products = true;
          qr_int pos = 0;
          if (!resolve(f, r, pos)) return false;
          // The field ended by "=>" is the last reactant, so it goes to the reactant side although
          // products is already set for the fields that follow.
          add_entry(false, pos, false);
          break;
        }
        default:
          if (products) {
            qr_int pos = 0;
            if (!resolve(f, r, pos)) return false;
            add_entry(true, pos, false);
          } else if (f.substr(0, std::min<std::size_t>(4, f.size())) == "COMB") {
            if (!combustion(r)) return false;
          } else {
            r_.reading_box(
                {"  For  reaction " + right_int(r, 6) + " an incomplete reaction", "  mechanism has been entered."});
          }
      }
    }
    if (r <= m_.max_reactions) {
      // The start of the next reaction is also the end of this one, so the start arrays need one
      // element more than the reaction limit. Two reactants in reaction 1 give starts 1 and 3. The
      // cap at max_coef + 1 keeps later loops inside the arrays.
      m_.rbegin[r] = std::min(nr_, m_.max_coef) + 1;
      m_.pbegin[r] = std::min(np_, m_.max_coef) + 1;
    }
    return true;
  }

  void positive_box(qr_int r) {
    r_.reading_box({"  For  reaction " + right_int(r, 6) + "a positive stoichiometric",
                    "  reaction coefficient must be entered."});
  }
  // The coefficient of the next entry of a side, stored only within the limit.
  void set_coef(bool products, double c) {
    const qr_int next = (products ? np_ : nr_) + 1;
    if (next <= m_.max_coef) (products ? m_.pcoef : m_.rcoef)[next - 1] = c;
  }
  // A new entry of a side; entries past the limit are counted, never stored. `plus`: an entry
  // ended by "+", whose stored coefficient 0 becomes 1.
  void add_entry(bool products, qr_int pos, bool plus) {
    qr_int& n = products ? np_ : nr_;
    ++n;
    // The counter has already moved, which lets end_of_block() report how large the arrays would
    // have to be.
    if (n > m_.max_coef) return;
    (products ? m_.pcomp : m_.rcomp)[n - 1] = pos;
    double& c = (products ? m_.pcoef : m_.rcoef)[n - 1];
    if (plus && c == 0.0) c = 1.0;
  }

  // A component name to its list position; false when the reading must stop (over 100 errors).
  bool resolve(std::string_view name, qr_int r, qr_int& pos) {
    // A bad name is reported but does not by itself end the reading. The limit of 100 applies to
    // the running total in ierr, not to the errors of this name alone.
    qr_int id = 0, errors = 0;
    KAV_COMPLOAD(name.data(), &id, &errors, static_cast<qr_len>(name.size()));
    KAV_RCTIDX(&m_.ncomp, m_.cids, &id, &pos);
    if (errors != 0) {
      *ierr_ += errors;
      if (*ierr_ > 100) return false;
      invalid_name_box(name);
      return true;
    }
    if (pos == 0) not_in_stream_box(r, name);
    return true;
  }
  void invalid_name_box(std::string_view name) {
    box::framed(msg_, box::kError,
                {"  Reading " + r_.quoted_model() + " configuration file.", "",
                 "  Invalid component name " + box::quoted(name) + " specified.",
                 "  Check the KAV property file for valid components ", "  and correct spellings."});
  }
  void not_in_stream_box(qr_int r, std::string_view name) {
    r_.reading_box({"  For  reaction " + right_int(r, 6) + " reaction ",
                    "  component '" + box::shown(name) + "' has been specified that",
                    "  has not been specified as a stream component."});
  }

  // The four combustion components: by name, else from their special slots; kept until the host
  // asks for set-up again. False when the reading must stop.
  bool combustion_ids(Combustion& out) {
    // Shared by all readers. It holds component identifiers rather than list positions, so it
    // serves mechanisms with different component lists; combustion() looks up the positions each
    // time.
    static saved::Saved<Combustion> cache;
    int32_t& reinit = TFRUN_REINIT[3];
    // A set low bit means that the kept identifiers are still good. The -1 stored after a lookup
    // sets that bit, and the host clears it to force a new one.
    if (cache.ready() && (reinit & 1) != 0) {
      out = cache.value();
      return true;
    }
    Combustion c;
    for (int k = 0; k < 4; ++k) {
      const std::string_view name = kCombustionName[k];
      qr_int errors = 0;
      KAV_COMPLOAD(name.data(), &c.id[static_cast<std::size_t>(k)], &errors, static_cast<qr_len>(name.size()));
      if (errors == 0) continue;
      // The host's identifiers are 8 characters: the full name seldom resolves.
      const qr_int slot = KAV_IDPROP[kCombustionSlot[k]];
      // When the special slot supplies the component, the failed name lookup is not counted as an
      // error.
      if (slot > 0) {
        c.id[static_cast<std::size_t>(k)] = slot;
        continue;
      }
      c.id[static_cast<std::size_t>(k)] = 0;
      *ierr_ += errors;
      if (*ierr_ > 100) return false;
      invalid_name_box(name);
    }
    cache.value() = c;
    cache.set_ready();
    reinit = -1;
    out = c;
    return true;
  }

  // Writes complete combustion of the key component, with coefficients from its atom counts. For
  // C2H6O, oxygen is 2 + 6/4 - 1/2 = 3, carbon dioxide 2 and water 3. The key must already be
  // stored, which holds because its ":" field comes first.
  bool combustion(qr_int r) {
    Combustion c;
    if (!combustion_ids(c)) return false;
    const qr_int key = r <= m_.max_reactions ? m_.key[r - 1] : 0;
    if (key < 1 || key > m_.ncomp) return true;  // no fuel: nothing stored; the key check reports it
    const qr_int fuel = m_.cids[key - 1];
    // The identifier indexes the atom table below, so it has to lie within the table's slots.
    if (fuel < 1 || fuel > KAV_MAXCOMP_SLOTS) return true;
    const double C = KAV_CHONS[0][fuel - 1], H = KAV_CHONS[1][fuel - 1], O = KAV_CHONS[2][fuel - 1],
                 N = KAV_CHONS[3][fuel - 1];
    auto position = [&](int k) {
      qr_int pos = 0;
      KAV_RCTIDX(&m_.ncomp, m_.cids, &c.id[static_cast<std::size_t>(k)], &pos);
      if (pos == 0) not_in_stream_box(r, kCombustionName[k]);
      return pos;
    };
    // Each set_coef() must come before its add_entry(): the first fills the next free slot, the
    // second moves the counter past it.
    set_coef(false, 1.0);
    add_entry(false, key, false);
    const double oxygen = C + H / 4.0 - O / 2.0;
    if (oxygen <= 0.0) positive_box(r);
    set_coef(false, oxygen);
    add_entry(false, position(kO2), false);
    const std::array<std::pair<int, double>, 3> products = {{{kCO2, C}, {kH2O, H / 2.0}, {kN2, N / 2.0}}};
    for (const auto& [k, coef] : products) {
      // An element the fuel lacks gives no product entry, so a hydrocarbon does not require
      // nitrogen among the stream's components.
      if (coef <= 0.0) continue;
      set_coef(true, coef);
      add_entry(true, position(k), false);
    }
    return true;
  }

  // Compares the full counts with the limits, so it has to run before read_mechanism() cuts nrxn
  // down to what is stored.
  void end_of_block() {
    if (*m_.nrxn == 0)
      r_.reading_box({"  The beginning of a reaction mechanism is indicated",
                      "  on line" + right_int(r_.line(), 6) + " however, NO REACTION MECHANISM ", "  is found."});
    if (nr_ > m_.max_coef)
      r_.reading_box({"  The number of reactant coefficients:" + right_int(nr_, 6),
                      "  exceeds the maximum allowed:" + right_int(m_.max_coef, 6),
                      "  Action: Resize MAX_RXN_COEF in KAVSIZ."});
    if (np_ > m_.max_coef)
      r_.reading_box({"  The number of  product coefficients:" + right_int(np_, 6),
                      "  exceeds the maximum allowed:" + right_int(m_.max_coef, 6),
                      "  Action: Resize MAX_RXN_COEF in KAVSIZ."});
    if (*m_.nrxn > m_.max_reactions)
      r_.reading_box({"  The number of reactions:" + right_int(*m_.nrxn, 6),
                      "  exceeds the maximum allowed:" + right_int(m_.max_reactions, 6),
                      "  Action: Resize MAX_REACTIONS in KAVSIZ."});
    // The closing line: its first two words.
    const std::string first(field(1));
    char w1[40], w2[40];
    qr_int at = 1;
    const qr_int limit = static_cast<qr_int>(first.size());
    KAV_GETKEYW(w1, sizeof w1, first.data(), &at, &limit, static_cast<qr_len>(first.size()));
    KAV_GETKEYW(w2, sizeof w2, first.data(), &at, &limit, static_cast<qr_len>(first.size()));
    if (std::strncmp(w1, "REAC", 4) != 0 || std::strncmp(w2, "MECH", 4) != 0)
      r_.reading_box({"  The end of the reaction mechanism can not be found.",
                      "  The start and end of the reaction mechanism must be",
                      "  indicated by the line REACTION MECHANISM."});
  }

  qr_int* ierr_;
  streams::ConfigReader& r_;
  const Mechanism& m_;
  qr_int msg_;
  qr_int nr_ = 0, np_ = 0, nf_ = 0;
  std::array<qr_int, KAV_PARSEEQ_MAX_FIELDS> codes_{};
  std::array<char, KAV_PARSEEQ_MAX_FIELDS * kField> fields_{};
};

}  // namespace

bool read_mechanism(streams::ConfigReader& r, const Mechanism& m, qr_int msgunit, qr_int& ierr) {
  const bool go_on = BlockReader(r, m, msgunit, ierr).run();
  // The boxes showed the full counts; what is kept is what the arrays hold, on every way out.
  *m.nrxn = std::min(*m.nrxn, m.max_reactions);
  return go_on;
}

// Turns the lists by reaction into lists by component: the entries of component c stand at
// first[c-1] to first[c] - 1, counted from 1. If reaction 1 has components 1 and 2 and reaction 2
// has component 2, first is 1, 2, 4, rxn is 1, 1, 2 and ptr is 1, 2, 3. The first arrays need
// ncomp + 1 elements. Entries with position 0 match no component and are left out.
void index_mechanism(const Mechanism& m, qr_int* rfirst, qr_int* rrxn, qr_int* rptr, qr_int* pfirst, qr_int* prxn,
                     qr_int* pptr) {
  const qr_int nrxn = std::clamp<qr_int>(*m.nrxn, 0, m.max_reactions);
  auto index = [&](const qr_int* begin, const qr_int* comp, qr_int* first, qr_int* rxn, qr_int* ptr) {
    qr_int k = 0;
    first[0] = 1;
    for (qr_int c = 1; c <= m.ncomp; ++c) {
      for (qr_int r = 1; r <= nrxn; ++r)
        for (qr_int e = begin[r - 1]; e < begin[r] && e <= m.max_coef; ++e)
          if (comp[e - 1] == c) {
            rxn[k] = r, ptr[k] = e;
            ++k;
          }
      first[c] = k + 1;
    }
  };
  index(m.pbegin, m.pcomp, pfirst, prxn, pptr);
  index(m.rbegin, m.rcomp, rfirst, rrxn, rptr);
}

void check_mechanism(streams::ConfigReader& r, const Mechanism& m, const char* model, qr_len model_len,
                     const qr_int* spare, qr_int msgunit, qr_int& ierr) {
  const qr_int nrxn = std::clamp<qr_int>(*m.nrxn, 0, m.max_reactions);
  const qr_logical yes = -1, zero = 0;
  KAV_RXNCHECK(model, &m.ncomp, m.cids, &nrxn, m.rbegin, m.rcomp, m.rcoef, m.pbegin, m.pcomp, m.pcoef, &yes, &yes,
               &zero, &zero, spare, &msgunit, &ierr, model_len);
  for (qr_int k = 1; k <= nrxn; ++k) {
    const qr_int key = m.key[k - 1];
    if (key < 1)
      r.reading_box({"  A key reactant was not specified for reaction" + right_int(k, 6),
                     "  A key reactant must be specified for each reaction."});
    // The key's coefficient: that of its last reactant entry, 0 when it is not a reactant.
    double coef = 0.0;
    // Kept apart from coef because a key that is a reactant may itself have a stored coefficient
    // of 0.
    bool found = false;
    // No test against max_coef is needed here, since read_mechanism() caps the start positions at
    // max_coef + 1.
    for (qr_int e = m.rbegin[k - 1]; e < m.rbegin[k]; ++e)
      if (m.rcomp[e - 1] == key && key >= 1) coef = m.rcoef[e - 1], found = true;
    if (!found)
      r.reading_box({"  The key reactant specified for reaction" + right_int(k, 6),
                     "  is not a reactant for the specified reaction.",
                     "  The key reactant must be a reactant for the", "  specified reaction."});
    m.keycoef[k - 1] = coef;
  }
}

}  // namespace qrorb::reactors
