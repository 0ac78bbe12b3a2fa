/* Symbol visibility and the scalar types of the binary interface. */
#ifndef QRORB_EXPORT_H
#define QRORB_EXPORT_H

#include <stdint.h>

#if defined(__GNUC__)
#define QRORB_API __attribute__((visibility("default")))
#else
#define QRORB_API
#endif

#ifdef __cplusplus
#define QRORB_EXTERN_C extern "C"
#define QRORB_BEGIN_DECLS extern "C" {
#define QRORB_END_DECLS }
#else
#define QRORB_EXTERN_C extern
#define QRORB_BEGIN_DECLS
#define QRORB_END_DECLS
#endif

/* Integers are 64-bit; logicals are 64-bit integers, true = -1, false = 0, tested on bit 0;
   text lengths follow as hidden arguments after the last ordinary argument. */
typedef int64_t qr_int;
typedef int64_t qr_logical;
typedef int64_t qr_len;

#endif
