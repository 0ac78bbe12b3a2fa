// KAV_PARSEEQ and KAV_PARSEEQ2: the reaction statement reader's entry points. Each fetches its
// message unit once.
#include "framework/saved_state.h"
#include "models/reactors/statement_reader.h"
#include "qrorb/kavlink.h"
#include "qrorb/reactions.h"

using namespace qrorb;
namespace rxn = qrorb::reactors;

namespace {
// Each entry point passes its own static, so the two keep separate copies of the unit and neither
// depends on the other having run.
qr_int message_unit(saved::Saved<qr_int>& kept) {
  return kept.get([] { return KAV_INT("ERR", 3); });
}
}  // namespace

extern "C" QRORB_API void KAV_PARSEEQ(const qr_int* unit, qr_int* line, const qr_int* ntok, const char* tokens,
                                      const qr_int* toklen, qr_int* codes, char* fields, qr_int* nf,
                                      qr_len tokens_len, qr_len fields_len) {
  static saved::Saved<qr_int> kept;
  // The caller passes no capacity here, so the limit is the fixed KAV_PARSEEQ_MAX_FIELDS, and
  // codes and fields must have room for that many.
  const rxn::FieldSink sink{codes, fields, fields_len, KAV_PARSEEQ_MAX_FIELDS};
  const auto r = rxn::read_statement(*unit, *line, rxn::tokens_of(*ntok, tokens, tokens_len, toklen), sink,
                                     message_unit(kept));
  // A statement has at least one field: none tells the caller that the file ended.
  *nf = r.end_of_file ? 0 : r.fields;
}

// Here the end of the file is an error added to ierr, and nf keeps the field count. The caller
// must set ierr beforehand: two dropped fields at the end of the file raise it by 3.
extern "C" QRORB_API void KAV_PARSEEQ2(const qr_int* unit, qr_int* line, const qr_int* ntok, const char* tokens,
                                       const qr_int* toklen, qr_int* codes, char* fields, qr_int* nf,
                                       const qr_int* maxf, qr_int* ierr, qr_len tokens_len, qr_len fields_len) {
  static saved::Saved<qr_int> kept;
  // A negative maxf becomes 0, so the sink's limit is not below zero.
  const rxn::FieldSink sink{codes, fields, fields_len, *maxf < 0 ? 0 : *maxf};
  const auto r = rxn::read_statement(*unit, *line, rxn::tokens_of(*ntok, tokens, tokens_len, toklen), sink,
                                     message_unit(kept));
  *nf = r.fields;
  *ierr += r.dropped + (r.end_of_file ? 1 : 0);
}
