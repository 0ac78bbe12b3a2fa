/*
 * Turns the host's records of feeds, draws, pumparounds and side strippers into linked lists in
 * tray order and gives the listed records the start positions of their blocks. Setup threads the
 * host's own records, orders pumparounds and strippers by tray, then walks the trays from 1 up,
 * adding a record per return or draw and a group head where several share a tray. One running
 * counter hands out positions, so the feed, vapour, liquid and water passes must keep their order.
 * Results go back into the arrays of SetupInput, whose key arrays are reused as list headers.
 */
#include "column/setup.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "framework/box.h"
#include "qrorb/framework.h"
#include "qrorb_common/text_field.h"

namespace qrorb::column {

// The view points into the host's own characters at full field width, so trailing blanks are still
// there and it lasts only as long as that array.
std::string_view Names::at(Int i, Int n) const {
  if (p == nullptr || len <= 0 || i < 1 || i > n) return {};
  return {p + (i - 1) * len, static_cast<std::size_t>(len)};
}

namespace {

// Next-word and next-top-level word of a list kind.
struct Links {
  // Word numbers within a record; a next_top of 0 means the kind has no such word, and thread_host
  // and Adder::add then skip it.
  int next, next_top, tray;
};
constexpr Links kFeedLinks{feed::kNext, feed::kNextTray, feed::kTray};
constexpr Links kDrawLinks{draw::kNext, draw::kNextTop, draw::kTray};

// Appends host records in the order of their keys: for each key the first record on that tray.
Int thread_host(Kind& k, const Int* keys, Int nkeys, Links l) {
  // An empty list is headed by the end marker, not by 0.
  Int head = k.end(), last = 0;
  const Int n = *k.count;
  for (Int i = 1; i <= nkeys; ++i) {
    const Int key = keys[i - 1];
    Int m = 0;
    for (Int r = 1; r <= n && k.recs.has(r); ++r)
      if (k.recs.get(r, l.tray) == key) {
        m = r;
        break;
      }
    if (m == 0) continue;
    if (last == 0)
      head = m;
    else
      k.recs.set(last, l.next, m);
    // Written after the link from the previous record on purpose: when two neighbouring keys are
    // equal, m is the same record as last and the line above has just linked it to itself; this
    // write ends the list again.
    k.recs.set(m, l.next, k.end());
    if (l.next_top != 0) k.recs.set(m, l.next_top, k.end());
    last = m;
  }
  return head;
}

// Appends records 1..n whose tray word matches each key in turn, through `next`.
Int order_by_keys(Records& recs, Int n, Int end, const Int* keys, Int first_key, Int last_key, int tray_word,
                  int next, Int default_head, bool (*take)(const Records&, Int) = nullptr) {
  // Equal keys must stand next to each other. With keys 5, 5, 9 and records 1, 2, 3 on trays 5, 9,
  // 5, the first 5 gives 1 to 3; the second 5 links 3 to 1 for a moment, then rebuilds 1 to 3 and
  // ends it, and 9 appends record 2.
  Int head = 0, last = 0;
  for (Int i = first_key; i <= last_key; ++i) {
    for (Int m = 1; m <= n; ++m) {
      // The filter keeps out records that share the tray but belong to another list; relinking
      // them here would break that list, as both use the same next word.
      if (recs.get(m, tray_word) != keys[i - 1] || (take != nullptr && !take(recs, m))) continue;
      if (last == 0)
        head = m;
      else
        recs.set(last, next, m);
      recs.set(m, next, end);
      last = m;
    }
  }
  // With no match the caller's default stands, so a head of 0 comes back only if the caller asked
  // for it.
  return head != 0 ? head : default_head;
}

void overflow_box(Int unit, std::string_view what, Int bound) {
  box::framed(unit, box::kError,
              {"  Column set-up: the " + std::string(what) + " records do not fit",
               "  within their bound of " + std::to_string(bound) + ".",
               "  The records that do not fit were not added. "});
}

// Adds records to a feed or draw list while threading tray groups.
class Adder {
 public:
  Adder(Kind& k, Links l, std::string_view what, Int unit) : k_(k), l_(l), what_(what), unit_(unit) {}

  // Whether `n` more records fit within the bound; reports the first shortfall.
  bool room(Int n) {
    // Callers ask for all the records of a tray at once, before the first add, so a group is
    // either built whole or not begun.
    if (*k_.count + n <= k_.bound) return true;
    // One message per Adder, and so per walk, however many trays fall short.
    if (!reported_) overflow_box(unit_, what_, k_.bound);
    reported_ = true;
    return false;
  }
  // A new record with zeros in the words not written: its number.
  Int add(Int tray, Int type) {
    // Raises the host's own count without checking the bound, so room must have agreed first.
    // Words not set here keep what the array held, including the member count that the walks later
    // increase.
    const Int r = ++*k_.count;
    k_.recs.set(r, l_.tray, tray);
    k_.recs.set(r, kTypeWord(), type);
    if (l_.next_top != 0) k_.recs.set(r, l_.next_top, k_.end());
    return r;
  }
  // Links a single record or a head into the list just before the cursor.
  void link_before(Int& head, Int r, Int cursor) {
    // The cursor is the first record not yet passed by the walk. Only the head variable moves
    // here; the caller's cursor stays, so a later insertion before the same cursor finds r by the
    // search below.
    if (cursor == head) {
      head = r;
    } else {
      Int q = head;
      // The lists have no back links, so the predecessor is searched from the head; the guard ends
      // the search if a damaged list runs in a circle.
      for (Int guard = 0; guard <= k_.end() && k_.recs.has(q); ++guard) {
        const Int nx = k_.recs.get(q, l_.next);
        if (nx == cursor) {
          k_.recs.set(q, l_.next, r);
          break;
        }
        q = nx;
      }
    }
    k_.recs.set(r, l_.next, cursor);
  }
  Records& recs() { return k_.recs; }

 private:
  // The type is word 2 in both feed and draw records. Water-draw records define no type word, so
  // this class does not fit them.
  static constexpr int kTypeWord() { return 2; }
  Kind& k_;
  Links l_;
  std::string_view what_;
  Int unit_;
  bool reported_ = false;
};

// Holds the list heads and the position counter between the passes; each pass relies on what the
// earlier ones left in these fields and in the host's arrays.
class Setup {
 public:
  explicit Setup(SetupInput& in) : in_(in), sz_(block_sizes(in.opt)) {}
  void run();

 private:
  void thread_lists();
  void pumparound_orders();
  void stripper_orders();
  void feed_walk();
  void feed_blocks();
  void next_tray_pass();
  void vapour_walk();
  void liquid_walk();
  void draw_blocks(Kind& k, Int* heads, Int list_head);
  void water_blocks();
  void stacked_trays();
  void do_dump(int which) const {
    if (in_.print_level >= 20)
      dump(in_, which, fhead_, vhead_, lhead_, pa_vhead_, pa_lhead_, pa_rhead_, ss_dhead_, ss_rhead_);
  }
  Int npa() const { return *in_.pas.count; }
  Int nss() const { return *in_.sss.count; }

  SetupInput& in_;
  Sizes sz_;
  // Record numbers of the first feed, vapour draw, liquid draw and water draw; the walks change
  // the first three when they insert in front of the list.
  Int fhead_ = 0, vhead_ = 0, lhead_ = 0, whead_ = 0;
  // Heads of the pumparound and stripper chains by return tray and by draw tray; pumparounds have
  // separate draw chains for vapour and the rest.
  Int pa_rhead_ = 0, pa_vhead_ = 0, pa_lhead_ = 0, ss_rhead_ = 0, ss_dhead_ = 0;
  // Next free position, counted from 1 and shared by all block passes.
  Int pos_ = 1;
};

void Setup::run() {
  do_dump(1);
  thread_lists();
  pumparound_orders();
  stripper_orders();
  do_dump(2);
  // Records must all be in the feed list before feed_blocks numbers them, and next_tray_pass comes
  // last because it replaces next-tray links that feed_blocks writes.
  feed_walk();
  feed_blocks();
  next_tray_pass();
  do_dump(3);
  vapour_walk();
  do_dump(4);
  liquid_walk();
  do_dump(5);
  water_blocks();
  stacked_trays();
  do_dump(6);
}

void Setup::thread_lists() {
  fhead_ = thread_host(in_.feeds, in_.feed_heads, *in_.feeds.count, kFeedLinks);
  for (auto [heads, kind, head] :
       {std::tuple{in_.vheads, &in_.vdraws, &vhead_}, std::tuple{in_.lheads, &in_.ldraws, &lhead_}}) {
    const Int n = *kind->count;
    // Saves the host's own count before the walks add records; draw_blocks reads it back from this
    // slot.
    heads[kind->bound] = n;
    *head = thread_host(*kind, heads, std::min(n, kind->bound + 1), kDrawLinks);
  }
  // Water draws: the records' own trays are the keys, in record order.
  Kind& w = in_.wdraws;
  // The copied keys are limited to the bound, while the header slot below keeps the count as
  // given.
  const Int nw = std::min(*w.count, w.bound);
  in_.wdraw_head[w.bound] = *w.count;
  std::vector<Int> keys(static_cast<std::size_t>(std::max<Int>(nw, 0)));
  for (Int l = 1; l <= nw; ++l) keys[static_cast<std::size_t>(l - 1)] = w.recs.get(l, wdraw::kTray);
  // As thread_host takes the first record on a tray, two water draws on one tray would leave the
  // second off the list; water_blocks likewise places one per tray.
  whead_ = thread_host(w, keys.data(), nw, {wdraw::kNext, 0, wdraw::kTray});
}

void Setup::pumparound_orders() {
  Records& p = in_.pas.recs;
  const Int n = npa(), end = in_.pas.end();
  // A nonzero water word serves as a flag and is replaced by the water phase code, which feed_walk
  // then copies into the feed records.
  for (Int m = 1; m <= n; ++m)
    if (p.get(m, pa::kWater) != 0) p.set(m, pa::kWater, in_.water_phase);
  // Must run first: pa_heads still holds the host's return-tray keys here and is refilled with
  // draw trays below.
  pa_rhead_ = order_by_keys(p, n, end, in_.pa_heads, 1, n, pa::kReturnTray, pa::kNextReturn, 1);
  // Draw keys: vapour draws first, then the others, each group sorted.
  const Int nvpa = std::clamp<Int>(in_.nvpa, 0, n);
  // Two write positions in one array. With n = 3, nvpa = 1, draw trays 12, 4, 9 and only the
  // second a vapour draw, the keys become 4, 12, 9, and sorting each part gives 4 and 9, 12.
  Int nv = 0, nl = nvpa;
  for (Int m = 1; m <= n; ++m) {
    const bool vapour = p.get(m, pa::kDrawPhase) == 1;
    Int& slot = vapour ? nv : nl;
    // The test keeps the write inside the n keys if the phases do not agree with nvpa.
    if (slot < n) in_.pa_heads[slot] = p.get(m, pa::kDrawTray);
    ++slot;
  }
  if (nvpa != 0) {
    KAV_COLSORT(in_.pa_heads, &nvpa);
    const Int rest = n - nvpa;
    KAV_COLSORT(in_.pa_heads + nvpa, &rest);
    // Both draw chains run through the same next-draw word, which works because the phase filter
    // puts each pumparound into one of them only.
    pa_vhead_ = order_by_keys(p, n, end, in_.pa_heads, 1, nvpa, pa::kDrawTray, pa::kNextDraw, 1,
                              [](const Records& r, Int m) { return r.get(m, pa::kDrawPhase) == 1; });
  } else {
    KAV_COLSORT(in_.pa_heads, &n);
    // Head 0 makes the vapour walk find no pumparounds.
    pa_vhead_ = 0;
  }
  pa_lhead_ = order_by_keys(p, n, end, in_.pa_heads, nvpa + 1, n, pa::kDrawTray, pa::kNextDraw, nvpa + 1,
                            [](const Records& r, Int m) { return r.get(m, pa::kDrawPhase) != 1; });
}

void Setup::stripper_orders() {
  Records& s = in_.sss.recs;
  const Int n = nss(), end = in_.sss.end();
  // Uses the return-tray keys as the host passed them, before the next line overwrites them with
  // draw trays.
  ss_rhead_ = order_by_keys(s, n, end, in_.ss_heads, 1, n, ss::kReturnTray, ss::kNextReturn, 1);
  for (Int m = 1; m <= n; ++m) in_.ss_heads[m - 1] = s.get(m, ss::kDrawTray);
  KAV_COLSORT(in_.ss_heads, &n);
  ss_dhead_ = order_by_keys(s, n, end, in_.ss_heads, 1, n, ss::kDrawTray, ss::kNextDraw, 1);
}

void Setup::feed_walk() {
  Records& f = in_.feeds.recs;
  Records& p = in_.pas.recs;
  Records& s = in_.sss.recs;
  Adder add(in_.feeds, kFeedLinks, "feed", in_.unit);
  Int F = fhead_, P = pa_rhead_, S = ss_rhead_;
  // Upper limit for steps along a chain, so that a circular chain cannot hang the counts below.
  const Int guard = npa() + nss() + 1;
  auto returns_to = [&](const Records& r, Int rec, int word, Int n) { return rec > 0 && r.get(rec, word) == n; };
  for (Int n = 1; n <= in_.ntray; ++n) {
    const Int fh = f.get(F, feed::kTray) == n ? 1 : 0;
    // pc and sc stop at 2, meaning "more than one"; that is enough to choose between a single
    // record and a group. The full numbers are np and ns.
    Int pc = 0, sc = 0;
    if (returns_to(p, P, pa::kReturnTray, n))
      pc = returns_to(p, p.get(P, pa::kNextReturn), pa::kReturnTray, n) ? 2 : 1;
    if (returns_to(s, S, ss::kReturnTray, n))
      sc = returns_to(s, s.get(S, ss::kNextReturn), ss::kReturnTray, n) ? 2 : 1;
    // Members this tray brings: every pumparound and stripper returning here in order.
    Int np = 0, ns = 0;
    for (Int q = P, g = 0; pc > 0 && g < guard && returns_to(p, q, pa::kReturnTray, n);
         q = p.get(q, pa::kNextReturn), ++g)
      ++np;
    for (Int q = S, g = 0; sc > 0 && g < guard && returns_to(s, q, ss::kReturnTray, n);
         q = s.get(q, ss::kNextReturn), ++g)
      ++ns;
    // Moves both chains past this tray even when nothing was added. Otherwise the cursors would
    // stay on it and no return on a higher tray would be matched.
    auto skip_returns = [&] {
      for (Int i = 0; i < np; ++i) P = p.get(P, pa::kNextReturn);
      for (Int i = 0; i < ns; ++i) S = s.get(S, ss::kNextReturn);
    };
    auto fill_pa = [&](Int r, Int q) {
      f.set(r, feed::kFlash, p.get(q, pa::kReturnPhase));
      f.set(r, feed::kPaSs, q);
      f.set(r, feed::kWater, p.get(q, pa::kWater));
      f.set(r, feed::kDrawLoc, p.get(q, pa::kDrawTray));
    };
    auto fill_ss = [&](Int r, Int q) {
      f.set(r, feed::kFlash, 1);
      f.set(r, feed::kPaSs, q);
      f.set(r, feed::kDrawLoc, s.get(q, ss::kDrawTray));
    };
    // One item on the tray needs no group: a host feed keeps its record with a positive type, and
    // a lone return gets one new record.
    if (fh + pc + sc <= 1) {
      if (fh == 1) {
        f.set(F, feed::kType, kHost);
        F = f.get(F, feed::kNext);
      } else if (pc == 1 || sc == 1) {
        if (!add.room(1)) {
          skip_returns();
          continue;
        }
        const Int r = add.add(n, pc == 1 ? kPumparound : kStripper);
        if (pc == 1) {
          fill_pa(r, P);
          P = p.get(P, pa::kNextReturn);
        } else {
          fill_ss(r, S);
          S = s.get(S, ss::kNextReturn);
        }
        add.link_before(fhead_, r, F);
      }
      continue;
    }
    // One head plus the returns; the host feed already has its record and is not counted. Tray 7
    // with a host feed and two pumparounds needs 3 new records.
    if (!add.room(1 + np + ns)) {
      // Without room for the group the host feed stays in the list as a single record and the
      // returns of this tray are dropped.
      if (fh == 1) {
        f.set(F, feed::kType, kHost);
        F = f.get(F, feed::kNext);
      }
      skip_returns();
      continue;
    }
    const Int head = add.add(n, kHead);
    // Giving the head the column phase code makes feed_blocks size it as a flashed record.
    f.set(head, feed::kFlash, in_.col_phase);
    // Must come before F moves on: the head goes in front of the host feed, which then becomes its
    // first member.
    add.link_before(fhead_, head, F);
    Int prev = head;
    if (fh == 1) {
      f.set(head, feed::kMembers, 1);
      f.set(F, feed::kType, -kHost);
      // Members carry the negated type and point to their head here; next_tray_pass later replaces
      // that pointer where a higher tray follows.
      f.set(F, feed::kNextTray, head);
      prev = F;
      F = f.get(F, feed::kNext);
    }
    auto member = [&](Int type) {
      const Int r = add.add(n, type);
      f.set(r, feed::kNextTray, head);
      // Inserts after prev and before the cursor, so members follow the head in the order they are
      // added and the list stays closed at each step.
      f.set(prev, feed::kNext, r);
      f.set(r, feed::kNext, F);
      f.set(head, feed::kMembers, f.get(head, feed::kMembers) + 1);
      prev = r;
      return r;
    };
    for (Int i = 0; i < np; ++i) {
      const Int r = member(-kPumparound);
      fill_pa(r, P);
      // With several pumparounds on the tray, the head keeps the water word of the last one.
      f.set(head, feed::kWater, p.get(P, pa::kWater));
      P = p.get(P, pa::kNextReturn);
    }
    for (Int i = 0; i < ns; ++i) {
      fill_ss(member(-kStripper), S);
      S = s.get(S, ss::kNextReturn);
    }
  }
}

void Setup::feed_blocks() {
  // From here on the first entries of these arrays are list heads; the sort keys they held are
  // used up.
  in_.pa_heads[0] = pa_rhead_;
  in_.pa_heads[1] = pa_vhead_;
  in_.pa_heads[2] = pa_lhead_;
  in_.feed_heads[0] = fhead_;
  in_.ss_heads[0] = ss_rhead_;
  in_.ss_heads[1] = ss_dhead_;
  Records& f = in_.feeds.recs;
  const Int nc = in_.opt.nc;
  const bool dp = in_.opt.feed_dp == 1;
  in_.feed_heads[1] = 1;
  Int prev_top = 0, r = fhead_;
  for (Int n = 1; n <= in_.ntray; ++n) {
    // r carries over from tray to tray, so this depends on the list rising by tray number.
    for (Int g = 0; g <= in_.feeds.end() && f.has(r) && f.get(r, feed::kTray) == n; ++g, r = f.get(r, feed::kNext)) {
      const Int t = f.get(r, feed::kType);
      const bool pa_return = magnitude(t) == kPumparound;
      const bool steam = f.get(r, feed::kSteam) != 0;
      f.set(r, feed::kStart, pos_);
      Int nv = (steam ? sz_.steam : sz_.feed) - (dp && pa_return ? 1 : 0);
      // For host feeds and strippers the word holds a starting count that is replaced by the total
      // below, so a second pass would count twice.
      Int res = (t == 0 || pa_return) ? nc + 5 : f.get(r, feed::kResCount);
      // Only single records and group heads have a type of 0 or more; they form the top-level
      // chain, and members are passed over.
      if (t >= 0) {
        if (prev_top == 0)
          in_.feed_heads[1] = r;
        else
          f.set(prev_top, feed::kNextTray, r);
        prev_top = r;
        Int code = f.get(r, feed::kFlash);
        // A code of -100 is settled here: 1 on the last tray, -1 on the others. A steam word of 1
        // gives 1 whatever the code was.
        if (f.get(r, feed::kSteam) == 1 || (code == -100 && n == in_.ntray))
          code = 1;
        else if (code == -100)
          code = -1;
        f.set(r, feed::kFlash, code);
      }
      // Tested after the code above is settled, since the result may now equal the column phase.
      const bool flashed = f.get(r, feed::kFlash) == in_.col_phase;
      if (flashed) {
        if (magnitude(t) == kHost) {
          nv = steam ? sz_.steam + sz_.steam_flash + 2 : sz_.feed + sz_.flash + 2;
          res += steam ? 19 : 4 * nc + 15;
        } else {
          // Replaces the size set above rather than adding to it. With nc = 3, a group head starts
          // with 3 + 5 = 8 residuals and gets 4 * 3 + 13 = 25 more, 33 in all; a positive water
          // word makes it 42, before the options below.
          nv = sz_.feed + sz_.flash - (dp && pa_return ? 1 : 0);
          res += 4 * nc + 13;
        }
        if (f.get(r, feed::kWater) > 0) {
          nv += 9;
          res += 9;
        }
      }
      if (dp && !pa_return) res += 1;
      if (in_.opt.enth_ref) res += flashed ? 3 : 1;
      f.set(r, feed::kNvars, nv);
      f.set(r, feed::kResCount, res);
      pos_ += nv;
      // Back link from the pumparound to its feed record; it can be set only now that the record
      // has its owner and place.
      if (pa_return) in_.pas.recs.set(f.get(r, feed::kPaSs), pa::kReturnRec, r);
      if (magnitude(t) == kStripper) in_.sss.recs.set(f.get(r, feed::kPaSs), ss::kReturnRec, r);
      in_.feed_heads[2] = r;
    }
  }
}

void Setup::next_tray_pass() {
  Records& f = in_.feeds.recs;
  const Int end = in_.feeds.end();
  Int g = 0;
  // Points each record, members included, at the first later record on a higher tray. Records on
  // the highest tray find none and keep their old word: the end marker for a single or head, the
  // head's number for a member.
  for (Int r = fhead_; f.has(r) && r != end && g <= end; r = f.get(r, feed::kNext), ++g) {
    const Int tray = f.get(r, feed::kTray);
    Int h = 0;
    for (Int q = f.get(r, feed::kNext); f.has(q) && q != end && h <= end; q = f.get(q, feed::kNext), ++h)
      if (f.get(q, feed::kTray) > tray) {
        f.set(r, feed::kNextTray, q);
        break;
      }
  }
}

// Adds draw records for one tray: single or a group of the host draw, pumparounds and strippers.
struct DrawTray {
  Adder& add;
  Records& d;
  Int& list_head;
  // A reference to the walk's own cursor, so taking the host draw here also moves the walk on.
  Int& cursor;
  Int n;
  void host_single() {
    d.set(cursor, draw::kType, kHost);
    cursor = d.get(cursor, draw::kNext);
  }
  Int single(Int type, Int owner) {
    const Int r = add.add(n, type);
    d.set(r, draw::kPaSs, owner);
    add.link_before(list_head, r, cursor);
    return r;
  }
  // State of the open group; member uses both, so open_group must come first.
  Int prev = 0, head = 0;
  void open_group(bool host) {
    head = add.add(n, kHead);
    // Linked while the cursor is still on the host draw, which puts the head in front of it.
    add.link_before(list_head, head, cursor);
    prev = head;
    if (host) {
      d.set(head, draw::kMembers, 1);
      d.set(cursor, draw::kType, -kHost);
      d.set(cursor, draw::kNextTop, head);
      prev = cursor;
      cursor = d.get(cursor, draw::kNext);
    }
  }
  void member(Int type, Int owner) {
    const Int r = add.add(n, type);
    // Draw lists get no later pass over this word, so members go on pointing to their head.
    d.set(r, draw::kNextTop, head);
    d.set(r, draw::kPaSs, owner);
    d.set(prev, draw::kNext, r);
    d.set(r, draw::kNext, cursor);
    d.set(head, draw::kMembers, d.get(head, draw::kMembers) + 1);
    prev = r;
  }
};

void Setup::vapour_walk() {
  Records& v = in_.vdraws.recs;
  Records& p = in_.pas.recs;
  Adder add(in_.vdraws, kDrawLinks, "vapour draw", in_.unit);
  Int V = vhead_, P = pa_vhead_;
  const Int L = pa_lhead_;
  const Int guard = npa() + 1;
  // A head of 0 yields nothing, and the count also stops if the chain reaches the first pumparound
  // of the other draw list.
  auto drawn = [&](Int q, Int n) { return q > 0 && q != L && p.get(q, pa::kDrawTray) == n; };
  for (Int n = 1; n <= in_.ntray; ++n) {
    const Int d = v.get(V, draw::kTray) == n ? 1 : 0;
    Int np = 0;
    for (Int q = P, g = 0; g < guard && drawn(q, n); q = p.get(q, pa::kNextDraw), ++g) ++np;
    const Int pc = std::min<Int>(np, 2);
    DrawTray t{add, v, vhead_, V, n};
    if (d + pc <= 1) {
      if (d == 1) {
        t.host_single();
      } else if (pc == 1) {
        if (add.room(1)) t.single(kPumparound, P);
        // Advances whether or not the record was added, so later trays still match.
        P = p.get(P, pa::kNextDraw);
      }
      continue;
    }
    if (!add.room(1 + np)) {
      if (d == 1) t.host_single();
      for (Int i = 0; i < np; ++i) P = p.get(P, pa::kNextDraw);
      continue;
    }
    t.open_group(d == 1);
    for (Int i = 0; i < np; ++i) {
      t.member(-kPumparound, P);
      P = p.get(P, pa::kNextDraw);
    }
  }
  // Leaves sz_.top positions between the feed blocks and the first vapour draw block.
  pos_ += sz_.top;
  draw_blocks(in_.vdraws, in_.vheads, vhead_);
}

void Setup::liquid_walk() {
  Records& l = in_.ldraws.recs;
  Records& p = in_.pas.recs;
  Records& s = in_.sss.recs;
  Adder add(in_.ldraws, kDrawLinks, "liquid draw", in_.unit);
  Int D = lhead_, P = pa_lhead_, S = ss_dhead_;
  const Int pguard = npa() + 1, sguard = nss() + 1;
  auto pa_drawn = [&](Int q, Int n) { return q > 0 && p.get(q, pa::kDrawTray) == n; };
  auto ss_drawn = [&](Int q, Int n) { return q > 0 && s.get(q, ss::kDrawTray) == n; };
  for (Int n = 1; n <= in_.ntray; ++n) {
    const Int d = l.get(D, draw::kTray) == n ? 1 : 0;
    Int np = 0, ns = 0;
    for (Int q = P, g = 0; g < pguard && pa_drawn(q, n); q = p.get(q, pa::kNextDraw), ++g) ++np;
    for (Int q = S, g = 0; g < sguard && ss_drawn(q, n); q = s.get(q, ss::kNextDraw), ++g) ++ns;
    DrawTray t{add, l, lhead_, D, n};
    // Each count is capped at 2, so the sum is at most 1 exactly when the tray has no more than
    // one draw of any kind.
    if (d + std::min<Int>(np, 2) + std::min<Int>(ns, 2) <= 1) {
      if (d == 1) {
        t.host_single();
      } else if (np == 1) {
        if (add.room(1)) t.single(kPumparound, P);
        P = p.get(P, pa::kNextDraw);
      } else if (ns == 1) {
        if (add.room(1)) t.single(kStripper, S);
        S = s.get(S, ss::kNextDraw);
      }
      continue;
    }
    if (!add.room(1 + np + ns)) {
      if (d == 1) t.host_single();
      for (Int i = 0; i < np; ++i) P = p.get(P, pa::kNextDraw);
      for (Int i = 0; i < ns; ++i) S = s.get(S, ss::kNextDraw);
      continue;
    }
    // A group lists the host draw first, then pumparounds, then strippers.
    t.open_group(d == 1);
    for (Int i = 0; i < np; ++i) {
      t.member(-kPumparound, P);
      P = p.get(P, pa::kNextDraw);
    }
    for (Int i = 0; i < ns; ++i) {
      t.member(-kStripper, S);
      S = s.get(S, ss::kNextDraw);
    }
  }
  draw_blocks(in_.ldraws, in_.lheads, lhead_);
}

// Positions of a draw list, tray by tray in list order; fills header entries 1 to 5.
void Setup::draw_blocks(Kind& k, Int* heads, Int list_head) {
  Records& d = k.recs;
  // Read before the header is written, because with a bound of 4 or less this slot is itself one
  // of the entries filled below.
  const Int count_before = heads[k.bound];
  Int r = list_head, prev_top = 0, last = 1, nheads = 0;
  heads[1] = 1;
  for (Int n = 1; n <= in_.ntray; ++n) {
    for (Int g = 0; g <= k.end() && d.has(r) && d.get(r, draw::kTray) == n; ++g, r = d.get(r, draw::kNext)) {
      const Int t = d.get(r, draw::kType);
      d.set(r, draw::kStart, pos_);
      // Only group heads use the full block; the others report one less, yet the counter moves by
      // the full size. With sz_.draw = 6 and position 41, a single draw gets start 41 and size 5,
      // and the next block starts at 47.
      d.set(r, draw::kSize, t == kHead ? sz_.draw : sz_.draw - 1);
      if (t >= 0) {
        if (prev_top == 0)
          heads[1] = r;
        else
          d.set(prev_top, draw::kNextTop, r);
        prev_top = r;
      }
      if (t == kHead) ++nheads;
      pos_ += sz_.draw;
      const Int owner = d.get(r, draw::kPaSs);
      if (magnitude(t) == kPumparound) in_.pas.recs.set(owner, pa::kDrawRec, r);
      if (magnitude(t) == kStripper) in_.sss.recs.set(owner, ss::kDrawRec, r);
      last = r;
    }
  }
  heads[0] = list_head;
  // Stays 1 when the list is empty.
  heads[2] = last;
  heads[3] = nheads;
  heads[4] = count_before;
}

void Setup::water_blocks() {
  Records& w = in_.wdraws.recs;
  Int r = whead_, last = 1;
  for (Int n = 1; n <= in_.ntray; ++n) {
    // Takes at most one water draw per tray and waits at r until its tray comes, so the list must
    // rise by tray.
    if (!w.has(r) || w.get(r, wdraw::kTray) != n) continue;
    w.set(r, wdraw::kStart, pos_);
    w.set(r, wdraw::kSize, sz_.draw - 1);
    pos_ += sz_.draw;
    last = r;
    r = w.get(r, wdraw::kNext);
  }
  in_.wdraw_head[0] = whead_;
  in_.wdraw_head[1] = last;
}

void Setup::stacked_trays() {
  const Int n = nss();
  if (n <= 0) return;
  Records& s = in_.sss.recs;
  // Word kDrawOrder of record k names the k-th stripper in draw order; it says nothing about
  // stripper k itself.
  s.set(1, ss::kDrawOrder, ss_dhead_);
  for (Int k = 2; k <= n; ++k) s.set(k, ss::kDrawOrder, s.get(s.get(k - 1, ss::kDrawOrder), ss::kNextDraw));
  Int t = in_.ntray + 1;
  // Strippers are stacked after the column's trays, last drawn first. With 30 trays and draw order
  // 2, 1, where stripper 1 has 3 trays and stripper 2 has 4, stripper 1 starts at 31 and stripper
  // 2 at 34.
  for (Int k = n; k >= 1; --k) {
    const Int j = s.get(k, ss::kDrawOrder);
    s.set(j, ss::kStacked, t);
    t += s.get(j, ss::kTrays);
  }
}

}  // namespace

// Not repeatable on the same input: afterwards the key arrays hold list heads and the counts
// include the added records.
void column_setup(SetupInput& in) { Setup(in).run(); }

}  // namespace qrorb::column
