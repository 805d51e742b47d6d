// A routine of the list readers compiled apart from its callers (never
// inlined): a hot loop kept from crowding the registers of the code around
// it, or a rare path kept out of a hot routine's frame.
#pragma once

#if defined(__GNUC__) || defined(__clang__)
#define KESTREL_LIST_APART [[gnu::noinline]]
#elif defined(_MSC_VER)
#define KESTREL_LIST_APART __declspec(noinline)
#else
#define KESTREL_LIST_APART
#endif
