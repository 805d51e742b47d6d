// Inlining the compiler must follow. KESTREL_FORCE_INLINE: an inline routine
// inlined at every call, for the hot writers whose constants (a template's
// piece lengths, a formatter's lanes) only become known, and stay in
// registers, where they are called. KESTREL_NEVER_INLINE: a routine compiled
// apart from its callers, a hot loop kept from crowding the registers of the
// code around it or a rare path kept out of a hot routine's frame.
#pragma once

#if defined(__GNUC__) || defined(__clang__)
#define KESTREL_FORCE_INLINE [[gnu::always_inline]] inline
#define KESTREL_NEVER_INLINE [[gnu::noinline]]
#elif defined(_MSC_VER)
#define KESTREL_FORCE_INLINE __forceinline
#define KESTREL_NEVER_INLINE __declspec(noinline)
#else
#define KESTREL_FORCE_INLINE inline
#define KESTREL_NEVER_INLINE
#endif
