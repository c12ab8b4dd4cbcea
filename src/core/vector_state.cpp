/*
 * Detects AVX once at static initialisation; ClearVectorState then issues vzeroupper only on such
 * processors, and does nothing in other builds.
 */
#include "core/vector_state.h"

namespace core {

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

namespace {

__attribute__((target("avx"))) void ZeroUpperHalves() { __builtin_ia32_vzeroupper(); }

const bool kHasWideVectors = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx") != 0;
}();

}  // namespace

void ClearVectorState() {
  if (kHasWideVectors) ZeroUpperHalves();
}

#else

void ClearVectorState() {}

#endif

}  // namespace core
