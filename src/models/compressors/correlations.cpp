// The correlations' entry points, their twins and their boxes. The closed forms are the templates
// of correlation_forms.h; the user forms of head, surge volume and power loss are routines the
// data manager knows by name, looked up once (the handles are saved state) and called with the
// model name packed into two words and 79 arguments, fillers after the routine's own.
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "framework/box.h"
#include "framework/fixed_format.h"
#include "framework/saved_state.h"
#include "framework/twin.h"
#include "models/compressors/ccomp_layout.h"
#include "models/compressors/correlation_forms.h"
#include "models/compressors/correlations.h"
#include "qrorb/ccomp.h"
#include "qrorb/components.h"
#include "qrorb/kavlink.h"
#include "qrorb/wksmgr.h"

namespace qrorb::compressors {
namespace {

// The three correlations found through the data manager.
enum class User { head, surge, power };

// One slot per user routine, so a failed lookup of one leaves the other two untouched. Keeping 0
// apart from -1 lets a failed lookup be remembered instead of repeated.
struct Handles {
  Int head = -1, surge = -1, power = -1;  // -1: not yet looked up; 0: not found
};
// Returns a reference into the saved record, not a copy, so that the lookup in call_user can store
// its answer through it for later calls.
Int& handle_of(User u) {
  static saved::Saved<Handles> handles;
  Handles& h = handles.get([] { return Handles{}; });
  return u == User::head ? h.head : u == User::surge ? h.surge : h.power;
}

// The two blank-padded name words of a user routine: "WKA_" and its own four letters.
std::array<std::int64_t, 2> name_words(User u) {
  // Both halves are padded to exactly eight characters, because the copies below take eight bytes
  // from each literal. A shorter literal would be read past its end.
  const char* second = u == User::head ? "UHEA    " : u == User::surge ? "USUR    " : "UPOW    ";
  char chars[16];
  std::memcpy(chars, "WKA_    ", 8);
  std::memcpy(chars + 8, second, 8);
  std::array<std::int64_t, 2> w{};
  // The 16 characters are copied bytewise over two 8-byte integers, so the words hold the text in
  // memory order and no terminator goes along.
  std::memcpy(w.data(), chars, sizeof chars);
  return w;
}

// Frames the lines with an empty line and the error heading above and the closing line below, then
// adds one to the caller's error counter. Callers must therefore not count the error again.
// who.ierr has to point at a live counter.
void write_box(const Caller& who, const std::vector<std::string>& lines) {
  std::vector<std::string> all = {"", std::string(box::kError)};
  all.insert(all.end(), lines.begin(), lines.end());
  all.emplace_back(box::kClose);
  box::indented(who.lun, all);
  *who.ierr += 1;
}

std::string in_model(const Caller& who, const char* what) { return " In " + box::quoted(who.model) + what; }
std::string stage_line(const Caller& who) { return " for stage = " + fmt::int_field(who.number, 3); }
// The power loss reports a case where the other correlations report a stage; both read the same
// Caller::number.
std::string case_line(const Caller& who) { return " for case  = " + fmt::int_field(who.number, 3); }

// Shared by head, efficiency and surge volume, whose codes run in this order: 1 polynomial, 2 fan
// law, 3 constant, 4 user. The power loss numbers its forms differently and so has its own text in
// loss_invalid.
const char* const kValidStageForms[] = {" Valid forms are POLYNOMIAL, FAN LAW, CONSTANT,", "             and USER."};

// Picks the wording by routine and counts one error through write_box. It comes again on every
// call with an unregistered routine, not just after the first lookup.
void not_found(const Caller& who, User u) {
  if (u == User::head)
    write_box(who, {in_model(who, " expected head relationship"), stage_line(who),
                    " Could not find User Subroutine WKA_UHEA.", ""});
  else if (u == User::surge)
    write_box(who, {in_model(who, " surge volume relationship"), stage_line(who),
                    " Could not find User Subroutine WKA_USUR.", ""});
  else
    write_box(who, {in_model(who, " expected power loss relationship"), case_line(who),
                    " Could not find User Subroutine WKA_UPOW.", ""});
}

// Reached for a code that is neither closed (1 to 3) nor the user form (4), for example 0 or 5.
// The result has not been touched by then.
void head_invalid(const Caller& who) {
  write_box(who, {in_model(who, " expected head relationship"), stage_line(who), " Invalid form of relationship.", "",
                  kValidStageForms[0], kValidStageForms[1], ""});
}
void efficiency_invalid(const Caller& who) {
  write_box(who, {in_model(who, " expected Polytropic efficiency form"), stage_line(who),
                  " Invalid polytropic efficieny form.", "", kValidStageForms[0], kValidStageForms[1], ""});
}
void surge_invalid(const Caller& who) {
  write_box(who, {in_model(who, " surge volume relationship"), stage_line(who), " Invalid surge volume form.", "",
                  kValidStageForms[0], kValidStageForms[1], ""});
}
// For the power loss the closed codes are 1, 2 and 4 and the user code is 3, so 0 or 5 ends here
// but 4 does not.
void loss_invalid(const Caller& who) {
  write_box(who, {in_model(who, " expected power loss relationship"), case_line(who),
                  " Invalid form of relationship.", "", " Valid forms are MODEL, CONSTANT or USER.", ""});
}

// The user routine of u through the data manager, with the routine's own arguments first and
// the filler word after them up to 79. False when it is not registered (box written, counted).
bool call_user(const Caller& who, User u, std::initializer_list<void*> own) {
  // Must stay a reference: a copy would lose the handle found below, and the lookup would run
  // again on every call.
  Int& handle = handle_of(u);
  const auto words = name_words(u);
  // The data manager is asked while the slot still holds -1. The call writes the handle straight
  // into saved state, so later calls skip the search.
  if (handle == -1) {
    const Int two = 2;
    WKS_FPFNDI2(&handle, words.data(), &two);
  }
  // Tested after the lookup, so it catches both a search that has just failed and one remembered
  // from before. Returning here keeps a zero handle from reaching WKS_DOCALL.
  if (handle == 0) {
    not_found(who, u);
    return false;
  }
  // The length passed on is capped at 8, so a model name of 12 characters is handed over with a
  // count of 8.
  Int count = KAV_STRLEN(who.model.data(), static_cast<qr_len>(who.model.size()));
  if (count > 8) count = 8;
  Int used = 0;
  std::array<std::int64_t, 2> model_words{};
  WKS_CS2INT(&count, who.model.data(), &used, model_words.data(), static_cast<qr_len>(who.model.size()));
  static double filler = 0.0;
  std::array<void*, QRORB_USER_ROUTINE_ARGS> a{};
  // Every slot gets a valid address before the routine's own arguments overwrite the leading ones,
  // so no null pointer is passed on. The fillers all share the one static double.
  a.fill(&filler);
  std::size_t i = 0;
  // The order of the list is the user routine's argument order. Head brings 10 pointers, leaving
  // 69 fillers; surge volume and power loss bring 9 each, leaving 70. The list must not be longer
  // than the array, as the loop does not check.
  for (void* p : own) a[i++] = p;
  WKS_DOCALL(&handle, model_words.data(), a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11],
             a[12], a[13], a[14], a[15], a[16], a[17], a[18], a[19], a[20], a[21], a[22], a[23], a[24], a[25], a[26],
             a[27], a[28], a[29], a[30], a[31], a[32], a[33], a[34], a[35], a[36], a[37], a[38], a[39], a[40], a[41],
             a[42], a[43], a[44], a[45], a[46], a[47], a[48], a[49], a[50], a[51], a[52], a[53], a[54], a[55], a[56],
             a[57], a[58], a[59], a[60], a[61], a[62], a[63], a[64], a[65], a[66], a[67], a[68], a[69], a[70], a[71],
             a[72], a[73], a[74], a[75], a[76], a[77], a[78]);
  // True says that the routine was called, not that it succeeded; it reports its own errors
  // through the counter it was given. The callers here ignore the value, since not_found has
  // already counted a missing routine.
  return true;
}

// The argument list for the data manager is untyped and non-const. The cast copies nothing: the
// user routine gets the address of the caller's own value.
void* mut(const void* p) { return const_cast<void*>(p); }

qr_len len_of(const Caller& who) { return static_cast<qr_len>(who.model.size()); }
// Refers to the field of the Caller, which caller_of fills with a copy, so a user routine called
// from the exported entries does not reach the host's stage or case number through it. The same
// holds for lun below.
Int& number(const Caller& who) { return const_cast<Int&>(who.number); }
Int& lun(const Caller& who) { return const_cast<Int&>(who.lun); }

// A forward-mode scalar as the derivative-side routines take it: value, derivatives, ld 100.
constexpr Int kScalarLd = ad::kMaxDirections;

}  // namespace

bool table_holds_form(const Caller& who, Relation r, Int form, Int count) {
  // Efficiency shares the count of head because the forms have the same shape: the polynomial
  // reads c1 to c8, the fan law c1 to c4 and the constant c1.
  const Int reads = r == Relation::surge  ? surge_reads(form)
                    : r == Relation::loss ? loss_reads(form)
                                          : head_reads(form);
  // A table that is larger than needed passes, and so does one of exactly the right size; the
  // surplus entries are not looked at.
  if (count >= reads) return true;
  const char* what = r == Relation::head         ? " expected head relationship"
                     : r == Relation::efficiency ? " expected Polytropic efficiency form"
                     : r == Relation::surge      ? " surge volume relationship"
                                                 : " expected power loss relationship";
  // Both numbers go into the box, so the reader sees how far the table falls short. write_box
  // counts the error, and the caller just has to skip the evaluation on false.
  write_box(who, {in_model(who, what), r == Relation::loss ? case_line(who) : stage_line(who),
                  " The form reads" + fmt::int_field(reads, 3) + " coefficients; the table",
                  " holds" + fmt::int_field(count, 3) + ".", "", " The relationship is not evaluated.", ""});
  return false;
}

// Tries the closed forms first and takes the user route when they decline the code. In the fan law
// the speed term is kHeadPi * d * n / 720: d = 24 and n = 6000 give 3.14159 * 200 = 628.318, which
// is then squared. Forms 1 and 2 use q / n, so n must not be zero.
void head(const Caller& who, Int form, const double& d, const double* c, const double& q, const double& n,
          double& result) {
  if (forms::head(form, d, c, q, n, result)) return;
  if (form == 4) {
    // form is this function's own by-value parameter, so its address is good for the length of the
    // call and a change made to it does not travel back. result is the caller's variable and is
    // filled in place.
    call_user(who, User::head,
              {&number(who), &form, mut(&d), mut(c), mut(&q), mut(&n), &result, mut(who.iuser), &lun(who), who.ierr});
    return;
  }
  head_invalid(who);
}

// Runs the same template on ad::Fwd, so value and derivatives come from one formula and cannot
// drift apart from the base routine.
void head(const Caller& who, Int form, const ad::Fwd& d, const io::ActiveOut& c, const ad::Fwd& q, const ad::Fwd& n,
          ad::Fwd& result) {
  if (forms::head(form, d, c, q, n, result)) return;
  if (form == 4) {
    const Int g_p = ad::width();
    // The diameter and the coefficients go in as values alone, while flow, speed and result carry
    // derivative arrays. In the user form, derivatives of d and c are thus not handed to the
    // routine.
    G_KAV_UHEAD(&g_p, who.model.data(), &who.number, &form, &d.v, c.v, &q.v, q.d, &kScalarLd, &n.v, n.d, &kScalarLd,
                &result.v, result.d, &kScalarLd, who.iuser, &who.lun, who.ierr, len_of(who));
    return;
  }
  head_invalid(who);
}

// The diameter matters to the user form alone; the closed forms do not take it. For the fan law
// with c = (0.7, 0.1, 0, 0), q = 3000 and n = 6000, x is 0.5 and the result 0.75.
void efficiency(const Caller& who, Int form, const double& d, const double* c, const double& q, const double& n,
                double& result) {
  if (forms::efficiency(form, c, q, n, result)) return;
  if (form == 4) {
    // Called directly rather than through a handle, so this user form has no lookup and no box for
    // a missing routine.
    KAV_UPOLYEF(who.model.data(), &who.number, &form, &d, c, &q, &n, &result, who.iuser, &who.lun, who.ierr,
                len_of(who));
    return;
  }
  efficiency_invalid(who);
}

void efficiency(const Caller& who, Int form, const ad::Fwd& d, const io::ActiveOut& c, const ad::Fwd& q,
                const ad::Fwd& n, ad::Fwd& result) {
  if (forms::efficiency(form, c, q, n, result)) return;
  if (form == 4) {
    const Int g_p = ad::width();
    // Unlike the user head, diameter and coefficients bring their derivatives here. The
    // coefficients keep their own leading dimension c.ld, because c.d is the caller's array and
    // not the storage of an ad::Fwd.
    G_KAV_UPOLYEF(&g_p, who.model.data(), &who.number, &form, &d.v, d.d, &kScalarLd, c.v, c.d, &c.ld, &q.v, q.d,
                  &kScalarLd, &n.v, n.d, &kScalarLd, &result.v, result.d, &kScalarLd, who.iuser, &who.lun, who.ierr,
                  len_of(who));
    return;
  }
  efficiency_invalid(who);
}

// Depends on speed, not on flow. The fan law is c1 * n, so c1 = 0.25 at n = 6000 gives 1500; the
// diameter is passed on to the user form alone.
void surge(const Caller& who, Int form, const double& d, const double* c, const double& n, double& result) {
  if (forms::surge(form, c, n, result)) return;
  if (form == 4) {
    call_user(who, User::surge,
              {&number(who), &form, mut(&d), mut(c), mut(&n), &result, mut(who.iuser), &lun(who), who.ierr});
    return;
  }
  surge_invalid(who);
}

void surge(const Caller& who, Int form, const ad::Fwd& d, const io::ActiveOut& c, const ad::Fwd& n, ad::Fwd& result) {
  if (forms::surge(form, c, n, result)) return;
  if (form == 4) {
    const Int g_p = ad::width();
    // Speed and result are the two arguments with derivative arrays; diameter and coefficients are
    // passed as plain values.
    G_KAV_USURGE(&g_p, who.model.data(), &who.number, &form, &d.v, c.v, &n.v, n.d, &kScalarLd, &result.v, result.d,
                 &kScalarLd, who.iuser, &who.lun, who.ierr, len_of(who));
    return;
  }
  surge_invalid(who);
}

// The user code is 3 here, not 4. With c = (5, 2, 1), q = 3 and n = 2, form 1 gives (5 + 2 * 3) *
// 4 * 3 = 132, while form 4 gives 5 + (2 + 1 * 3) * 4 * 3 = 65: c1 turns from a factor into a
// constant term.
void power_loss(const Caller& who, Int form, const double* c, const double& q, const double& n, double& result) {
  if (forms::power_loss(form, c, q, n, result)) return;
  // Checking this after the templates relies on forms::power_loss declining code 3; a closed form
  // added under that code would hide the user routine.
  if (form == 3) {
    call_user(who, User::power,
              {&number(who), &form, mut(c), mut(&q), mut(&n), &result, mut(who.iuser), &lun(who), who.ierr});
    return;
  }
  loss_invalid(who);
}

void power_loss(const Caller& who, Int form, const io::ActiveOut& c, const ad::Fwd& q, const ad::Fwd& n,
                ad::Fwd& result) {
  if (forms::power_loss(form, c, q, n, result)) return;
  if (form == 3) {
    const Int g_p = ad::width();
    // The coefficients are passed as values, so the routine receives derivative arrays for flow,
    // speed and result alone.
    G_KAV_UPOWER(&g_p, who.model.data(), &who.number, &form, c.v, &q.v, q.d, &kScalarLd, &n.v, n.d, &kScalarLd,
                 &result.v, result.d, &kScalarLd, who.iuser, &who.lun, who.ierr, len_of(who));
    return;
  }
  loss_invalid(who);
}

}  // namespace qrorb::compressors

using namespace qrorb;
using compressors::Caller;

namespace {

// Number and unit are copied, so their pointers must not be null, while iuser and ierr stay
// pointers and errors reach the host's counter. The name is a view of the host's characters, with
// no terminator needed, and must outlive the call. A negative length becomes 0 instead of wrapping
// to a huge size.
Caller caller_of(const char* model, qr_len model_len, const qr_int* number, const qr_int* iuser, const qr_int* lun,
                 qr_int* ierr) {
  return Caller{{model, static_cast<std::size_t>(model_len > 0 ? model_len : 0)}, *number, iuser, *lun, ierr};
}

// A twin's scalar argument and its result column, read and written over the active width.
ad::Fwd in(const double* v, const double* g, const qr_int* ld) { return twin::in(v, g, *ld); }

}  // namespace

extern "C" {

QRORB_API void KAV_HEAD(const char* model, const qr_int* stage, const qr_int* form, const double* diameter,
                        const double* coefficients, const double* flow, const double* speed, double* head,
                        const qr_int* iuser, const qr_int* lun, qr_int* ierr, qr_len model_len) {
  // The host's result is passed by reference, so an invalid form leaves the number it held before
  // the call.
  compressors::head(caller_of(model, model_len, stage, iuser, lun, ierr), *form, *diameter, coefficients, *flow,
                    *speed, *head);
}

QRORB_API void KAV_POLYEF(const char* model, const qr_int* stage, const qr_int* form, const double* diameter,
                          const double* coefficients, const double* flow, const double* speed, double* efficiency,
                          const qr_int* iuser, const qr_int* lun, qr_int* ierr, qr_len model_len) {
  compressors::efficiency(caller_of(model, model_len, stage, iuser, lun, ierr), *form, *diameter, coefficients, *flow,
                          *speed, *efficiency);
}

QRORB_API void KAV_SURGE(const char* model, const qr_int* stage, const qr_int* form, const double* diameter,
                         const double* coefficients, const double* speed, double* surge, const qr_int* iuser,
                         const qr_int* lun, qr_int* ierr, qr_len model_len) {
  compressors::surge(caller_of(model, model_len, stage, iuser, lun, ierr), *form, *diameter, coefficients, *speed,
                     *surge);
}

// Takes a case number where the stage correlations take a stage, and has no diameter.
QRORB_API void KAV_PLOSS(const char* model, const qr_int* ncase, const qr_int* form, const double* coefficients,
                         const double* flow, const double* speed, double* loss, const qr_int* iuser,
                         const qr_int* lun, qr_int* ierr, qr_len model_len) {
  compressors::power_loss(caller_of(model, model_len, ncase, iuser, lun, ierr), *form, coefficients, *flow, *speed,
                          *loss);
}

void G_KAV_HEAD(const qr_int* g_p, const char* model, const qr_int* stage, const qr_int* form, const double* d,
                const double* g_d, const qr_int* ldg_d, const double* c, const double* g_c, const qr_int* ldg_c,
                const double* q, const double* g_q, const qr_int* ldg_q, const double* n, const double* g_n,
                const qr_int* ldg_n, double* result, double* g_result, const qr_int* ldg_result, const qr_int* iuser,
                const qr_int* lun, qr_int* ierr, qr_len model_len) {
  twin::run(*g_p, [&] {
    // Starts from the result and derivatives the caller already holds. If the form is invalid, r
    // stays unchanged and the write-back below restores the same numbers; an empty r would
    // overwrite them.
    ad::Fwd r = in(result, g_result, ldg_result);
    // ActiveOut holds non-const pointers, hence the casts; the closed forms merely read the
    // coefficients through it.
    compressors::head(caller_of(model, model_len, stage, iuser, lun, ierr), *form, in(d, g_d, ldg_d),
                      io::ActiveOut{const_cast<double*>(c), const_cast<double*>(g_c), *ldg_c}, in(q, g_q, ldg_q),
                      in(n, g_n, ldg_n), r);
    // r is a local, so value and derivatives reach the caller's arrays through this copy alone.
    twin::out(r, result, g_result, *ldg_result);
  });
}

void G_KAV_POLYEF(const qr_int* g_p, const char* model, const qr_int* stage, const qr_int* form, const double* d,
                  const double* g_d, const qr_int* ldg_d, const double* c, const double* g_c, const qr_int* ldg_c,
                  const double* q, const double* g_q, const qr_int* ldg_q, const double* n, const double* g_n,
                  const qr_int* ldg_n, double* result, double* g_result, const qr_int* ldg_result,
                  const qr_int* iuser, const qr_int* lun, qr_int* ierr, qr_len model_len) {
  twin::run(*g_p, [&] {
    ad::Fwd r = in(result, g_result, ldg_result);
    // The derivatives of the diameter matter in the user form, which forwards them; the closed
    // efficiency forms leave the diameter out.
    compressors::efficiency(caller_of(model, model_len, stage, iuser, lun, ierr), *form, in(d, g_d, ldg_d),
                            io::ActiveOut{const_cast<double*>(c), const_cast<double*>(g_c), *ldg_c},
                            in(q, g_q, ldg_q), in(n, g_n, ldg_n), r);
    twin::out(r, result, g_result, *ldg_result);
  });
}

void G_KAV_SURGE(const qr_int* g_p, const char* model, const qr_int* stage, const qr_int* form, const double* d,
                 const double* g_d, const qr_int* ldg_d, const double* c, const double* g_c, const qr_int* ldg_c,
                 const double* n, const double* g_n, const qr_int* ldg_n, double* result, double* g_result,
                 const qr_int* ldg_result, const qr_int* iuser, const qr_int* lun, qr_int* ierr, qr_len model_len) {
  twin::run(*g_p, [&] {
    // Preloaded for the same reason as in G_KAV_HEAD: a correlation that is not evaluated must
    // hand back the earlier result.
    ad::Fwd r = in(result, g_result, ldg_result);
    compressors::surge(caller_of(model, model_len, stage, iuser, lun, ierr), *form, in(d, g_d, ldg_d),
                       io::ActiveOut{const_cast<double*>(c), const_cast<double*>(g_c), *ldg_c}, in(n, g_n, ldg_n), r);
    twin::out(r, result, g_result, *ldg_result);
  });
}

void G_KAV_PLOSS(const qr_int* g_p, const char* model, const qr_int* ncase, const qr_int* form, const double* c,
                 const double* g_c, const qr_int* ldg_c, const double* q, const double* g_q, const qr_int* ldg_q,
                 const double* n, const double* g_n, const qr_int* ldg_n, double* result, double* g_result,
                 const qr_int* ldg_result, const qr_int* iuser, const qr_int* lun, qr_int* ierr, qr_len model_len) {
  twin::run(*g_p, [&] {
    ad::Fwd r = in(result, g_result, ldg_result);
    // The coefficients come before flow and speed, with no diameter triple, matching the argument
    // order of compressors::power_loss.
    compressors::power_loss(caller_of(model, model_len, ncase, iuser, lun, ierr), *form,
                            io::ActiveOut{const_cast<double*>(c), const_cast<double*>(g_c), *ldg_c},
                            in(q, g_q, ldg_q), in(n, g_n, ldg_n), r);
    twin::out(r, result, g_result, *ldg_result);
  });
}

}  // extern "C"
