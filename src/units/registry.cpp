// The registry records and their build: units entered in definition order, matrices filled
// from the factors and offsets, keys sorted, the letter index and the two unit sets resolved.
#include "units/registry.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/saved_state.h"
#include "qrorb_common/text_field.h"
#include "units/units_boxes.h"

extern "C" {
QRORB_API kav_eucdata KAV_EUCDATA = {};
QRORB_API qr_int KAV_UNITSDEF[KAV_UNITSDEF_WORDS] = {};

namespace {
// A reset empties both records: the next unit call builds the registry again.
const qrorb::saved::OnReset g_records_reset([] {
  KAV_EUCDATA = {};
  for (auto& w : KAV_UNITSDEF) w = 0;
});
}  // namespace
}

namespace qrorb::units {

static_assert(sizeof(KAV_EUCDATA.matrices) / sizeof(double) == kMatrixWords);
static_assert(KAV_EUC_UNITS == kUnitCount && KAV_EUC_CLASSES == kClassCount);
static_assert(KAV_EUC_LETTERS == kLetterCount && KAV_EUC_NAME_LEN == kNameLength);

namespace {

constexpr std::string_view kBlankName = "                ";
static_assert(kBlankName.size() == kNameLength);

// Name lengths come from the exported record: keep them inside the field.
std::size_t clamped_length(std::int64_t len, std::size_t field) {
  return static_cast<std::size_t>(std::clamp<std::int64_t>(len, 0, static_cast<std::int64_t>(field)));
}

void fill_matrices() {
  std::fill(std::begin(KAV_EUCDATA.matrices), std::end(KAV_EUCDATA.matrices), 0.0);
  for (int b = 1; b <= kBlockCount; ++b) {
    const int n = kBlocks[b - 1].size;
    double* f = KAV_EUCDATA.matrices + kBlockStart[b - 1];
    double* g = f + n * n;
    for (int i = 0; i < n; ++i) f[i * n + i] = 1.0;
    // Blocks shared by two classes hold the same factor at each position, so filling from
    // every unit of the block gives each element once over.
    for (const UnitRow& uj : kUnitRows) {
      if (uj.block != b) continue;
      for (const UnitRow& ui : kUnitRows) {
        if (ui.block != b || ui.position == uj.position) continue;
        const int at = (uj.position - 1) * n + (ui.position - 1);
        f[at] = uj.factor / ui.factor;
        if (kBlocks[b - 1].has_offsets) g[at] = (uj.offset - ui.offset) / ui.factor;
      }
    }
  }
}

void enter_units() {
  for (int n = 0; n < kUnitCount; ++n) {
    const UnitRow& u = kUnitRows[n];
    KAV_EUCDATA.position[n] = u.position;
    KAV_EUCDATA.unit_class[n] = u.unit_class;
    text::assign(KAV_EUCDATA.display_name[n], kNameLength, u.name);
    const std::string_view name(KAV_EUCDATA.display_name[n], kNameLength);
    KAV_EUCDATA.name_length[n] = static_cast<std::int64_t>(text::rtrim(name).size());
    text::assign(KAV_EUCDATA.key[n], kNameLength, text::upper(name));
  }
}

void build_letter_index() {
  std::int64_t* index = KAV_EUCDATA.letter_index;
  index[0] = 1;
  index[kLetterCount - 1] = kUnitCount;
  for (int k = 2; k <= 26; ++k) {
    const auto letter = static_cast<unsigned char>('A' + k - 1);
    index[k - 1] = kUnitCount;
    for (std::int64_t n = index[k - 2]; n <= kUnitCount; ++n) {
      if (static_cast<unsigned char>(key_of(n)[0]) >= letter) {
        index[k - 1] = n;
        break;
      }
    }
  }
}

// The first unit whose key equals the name in upper case; words of names that match no key stay.
void resolve_set(std::int64_t word, std::string_view set_name) {
  const std::string wanted = text::upper(text::rtrim(set_name));
  for (std::int64_t n = 1; n <= kUnitCount; ++n) {
    if (compare_padded(significant_key(n), wanted) == 0) {
      KAV_UNITSDEF[word] = n;
      return;
    }
  }
}

}  // namespace

std::string_view key_of(std::int64_t n) {
  return valid_unit(n) ? std::string_view(KAV_EUCDATA.key[n - 1], kNameLength) : kBlankName;
}

std::string_view display_of(std::int64_t n) {
  return valid_unit(n) ? std::string_view(KAV_EUCDATA.display_name[n - 1], kNameLength) : kBlankName;
}

std::string_view significant_key(std::int64_t n) {
  if (!valid_unit(n)) return {};
  return key_of(n).substr(0, clamped_length(KAV_EUCDATA.name_length[n - 1], kNameLength));
}

namespace {

// One entry of the sort, kept aside as the pivot.
struct Held {
  std::string key;
  std::string name;
  std::int64_t first = 0;
  std::int64_t second = 0;
  std::int64_t length = 0;
};

class Entries {
 public:
  explicit Entries(const SortEntries& e) : e_(e) {}

  char* key(std::int64_t i) const { return e_.keys + (i - 1) * e_.key_len; }
  char* name(std::int64_t i) const { return e_.names + (i - 1) * e_.name_len; }
  std::string_view compared_key(std::int64_t i) const {
    return {key(i), clamped_length(e_.lengths[i - 1], e_.key_len)};
  }

  Held hold(std::int64_t i) const {
    return {std::string(key(i), e_.key_len), std::string(name(i), e_.name_len), e_.first[i - 1], e_.second[i - 1],
            e_.lengths[i - 1]};
  }
  void put(std::int64_t i, const Held& h) const {
    std::memcpy(key(i), h.key.data(), e_.key_len);
    std::memcpy(name(i), h.name.data(), e_.name_len);
    e_.first[i - 1] = h.first;
    e_.second[i - 1] = h.second;
    e_.lengths[i - 1] = h.length;
  }
  void copy(std::int64_t to, std::int64_t from) const {
    if (to == from) return;
    std::memcpy(key(to), key(from), e_.key_len);
    std::memcpy(name(to), name(from), e_.name_len);
    e_.first[to - 1] = e_.first[from - 1];
    e_.second[to - 1] = e_.second[from - 1];
    e_.lengths[to - 1] = e_.lengths[from - 1];
  }
  void swap(std::int64_t a, std::int64_t b) const {
    if (a == b) return;
    std::swap_ranges(key(a), key(a) + e_.key_len, key(b));
    std::swap_ranges(name(a), name(a) + e_.name_len, name(b));
    std::swap(e_.first[a - 1], e_.first[b - 1]);
    std::swap(e_.second[a - 1], e_.second[b - 1]);
    std::swap(e_.lengths[a - 1], e_.lengths[b - 1]);
  }

  // Partitions low..high around the middle entry; returns the pivot's final place.
  std::int64_t partition(std::int64_t low, std::int64_t high) const {
    const std::int64_t middle = low + (high - low) / 2;
    const Held pivot = hold(middle);
    const std::string_view pivot_key(pivot.key.data(), clamped_length(pivot.length, e_.key_len));
    copy(middle, low);
    std::int64_t last = low;
    for (std::int64_t i = low + 1; i <= high; ++i) {
      if (compare_padded(compared_key(i), pivot_key) < 0) swap(++last, i);
    }
    copy(low, last);
    put(last, pivot);
    return last;
  }

 private:
  const SortEntries& e_;
};

}  // namespace

bool sort_entries(const SortEntries& e, int stack_pairs) {
  if (e.n < 2) return true;
  const Entries entries(e);
  std::vector<std::pair<std::int64_t, std::int64_t>> stack;
  std::int64_t low = 1;
  std::int64_t high = e.n;
  for (;;) {
    do {
      const std::int64_t p = entries.partition(low, high);
      const std::int64_t left = p - low;
      const std::int64_t right = high - p;
      // Push the longer part and go on with the shorter, so the stack stays shallow.
      std::pair<std::int64_t, std::int64_t> pending{0, 0};
      if (left >= right) {
        if (left >= 2) pending = {low, p - 1};
        low = p + 1;
      } else {
        if (right >= 2) pending = {p + 1, high};
        high = p - 1;
      }
      if (pending.first != 0) {
        if (static_cast<int>(stack.size()) >= stack_pairs) {
          sort_stack_box();
          return false;
        }
        stack.push_back(pending);
      }
    } while (low < high);
    if (stack.empty()) return true;
    std::tie(low, high) = stack.back();
    stack.pop_back();
  }
}

}  // namespace qrorb::units

using namespace qrorb::units;

extern "C" {

QRORB_API void KAV_EUCINIT(void) {
  KAV_EUCDATA.built = qrorb::text::kTrue;
  fill_matrices();
  enter_units();
  sort_entries({&KAV_EUCDATA.key[0][0], kNameLength, &KAV_EUCDATA.display_name[0][0], kNameLength,
                KAV_EUCDATA.position, KAV_EUCDATA.unit_class, KAV_EUCDATA.name_length, kUnitCount});
  build_letter_index();
  for (int c = 1; c <= kClassCount; ++c) resolve_set(KAV_UNITSDEF_DEFAULT_BASE + c, kClasses[c - 1].internal);
  for (int c = 1; c <= kClassCount; ++c) resolve_set(KAV_UNITSDEF_SI_BASE + c, kClasses[c - 1].si);
}

QRORB_API void KAV_EUCBD(void) {
  static qrorb::saved::Saved<bool> built;
  built.get([] {
    KAV_EUCINIT();
    return true;
  });
}

QRORB_API void KAV_EUCSORT(char* keys, char* names, qr_int* first, qr_int* second, qr_int* lengths, const qr_int* n,
                           qr_len keys_len, qr_len names_len) {
  if (*n < 2 || keys_len < 0 || names_len < 0) return;
  sort_entries({keys, static_cast<std::size_t>(keys_len), names, static_cast<std::size_t>(names_len), first, second,
                lengths, *n});
}

}  // extern "C"
