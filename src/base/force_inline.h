// An inline routine the compiler must inline at every call: for the hot
// writers whose constants (a template's piece lengths, a formatter's lanes)
// only become known, and stay in registers, where they are called.
#pragma once

#if defined(__GNUC__) || defined(__clang__)
#define KESTREL_FORCE_INLINE [[gnu::always_inline]] inline
#elif defined(_MSC_VER)
#define KESTREL_FORCE_INLINE __forceinline
#else
#define KESTREL_FORCE_INLINE inline
#endif
