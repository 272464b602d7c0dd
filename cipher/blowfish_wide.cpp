#include "cipher/blowfish_wide.h"

#include <atomic>
#include <cstdlib>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define OLVIN_BLOWFISH_WIDE 1
// GCC 12's vector shifts and gathers start from a deliberately undefined vector, which
// -Wuninitialized (or at -O1 -Wmaybe-uninitialized) reports wherever they are inlined. Clang
// knows no -Wmaybe-uninitialized and, with -Werror, refuses a pragma that names it.
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#endif

namespace olvin {

namespace {

std::atomic<BlowfishWide> wideChoice{BlowfishWide::WhereFaster};

}  // namespace

void ChooseBlowfishWide(BlowfishWide choice) {
  wideChoice = choice;
}

BlowfishWide BlowfishWideChoice() {
  return wideChoice.load(std::memory_order_relaxed);
}

#if OLVIN_BLOWFISH_WIDE

namespace {

constexpr int kVectors = kWideBlocks / 16;  // independent vectors, to hide the gathers' latency

#define OLVIN_WIDE __attribute__((target("avx512f")))

// A block's halves are big-endian words.
OLVIN_WIDE inline __m512i SwapBytes(__m512i x) {
  const __m512i middle = _mm512_set1_epi32(0x0000FF00);
  const __m512i high = _mm512_set1_epi32(0x00FF0000);
  return _mm512_or_si512(_mm512_or_si512(_mm512_slli_epi32(x, 24), _mm512_srli_epi32(x, 24)),
                         _mm512_or_si512(_mm512_and_si512(_mm512_slli_epi32(x, 8), high),
                                         _mm512_and_si512(_mm512_srli_epi32(x, 8), middle)));
}

// F of sixteen words at once: ((S0[a] + S1[b]) xor S2[c]) + S3[d], a the most significant byte.
OLVIN_WIDE inline __m512i F(__m512i x, const std::uint32_t* s) {
  const __m512i byte = _mm512_set1_epi32(0xFF);
  const __m512i a = _mm512_i32gather_epi32(_mm512_srli_epi32(x, 24), s, 4);
  const __m512i b =
      _mm512_i32gather_epi32(_mm512_and_si512(_mm512_srli_epi32(x, 16), byte), s + 256, 4);
  const __m512i c =
      _mm512_i32gather_epi32(_mm512_and_si512(_mm512_srli_epi32(x, 8), byte), s + 512, 4);
  const __m512i d = _mm512_i32gather_epi32(_mm512_and_si512(x, byte), s + 768, 4);
  return _mm512_add_epi32(_mm512_xor_si512(_mm512_add_epi32(a, b), c), d);
}

}  // namespace

bool CanDecipherBlowfishWide() {
  // Checks the operating system's support for the vector state as well as the instructions.
  static const bool can = __builtin_cpu_supports("avx512f");
  return can;
}

OLVIN_WIDE void DecipherBlowfishWide(const std::uint32_t* p, const std::uint32_t* s,
                                     const std::uint8_t* in, std::uint8_t* out) {
  // Two loads hold eight blocks each as left, right, left, right...; the even words of both are
  // sixteen left halves, the odd ones sixteen right halves.
  const __m512i evens = _mm512_set_epi32(30, 28, 26, 24, 22, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2, 0);
  const __m512i odds = _mm512_set_epi32(31, 29, 27, 25, 23, 21, 19, 17, 15, 13, 11, 9, 7, 5, 3, 1);
  __m512i left[kVectors];
  __m512i right[kVectors];
  for (int v = 0; v < kVectors; ++v) {
    const __m512i first = _mm512_loadu_si512(in + v * 128);
    const __m512i second = _mm512_loadu_si512(in + v * 128 + 64);
    left[v] = SwapBytes(_mm512_permutex2var_epi32(first, evens, second));
    right[v] = SwapBytes(_mm512_permutex2var_epi32(first, odds, second));
  }
  for (int i = 17; i > 1; i -= 2) {
    const __m512i high = _mm512_set1_epi32(static_cast<int>(p[i]));
    const __m512i low = _mm512_set1_epi32(static_cast<int>(p[i - 1]));
    for (int v = 0; v < kVectors; ++v) {
      left[v] = _mm512_xor_si512(left[v], high);
      right[v] = _mm512_xor_si512(right[v], F(left[v], s));
    }
    for (int v = 0; v < kVectors; ++v) {
      right[v] = _mm512_xor_si512(right[v], low);
      left[v] = _mm512_xor_si512(left[v], F(right[v], s));
    }
  }
  // The halves trade places after the last round; interleaved again as blocks.
  const __m512i firstHalf =
      _mm512_set_epi32(23, 7, 22, 6, 21, 5, 20, 4, 19, 3, 18, 2, 17, 1, 16, 0);
  const __m512i secondHalf =
      _mm512_set_epi32(31, 15, 30, 14, 29, 13, 28, 12, 27, 11, 26, 10, 25, 9, 24, 8);
  const __m512i p0 = _mm512_set1_epi32(static_cast<int>(p[0]));
  const __m512i p1 = _mm512_set1_epi32(static_cast<int>(p[1]));
  for (int v = 0; v < kVectors; ++v) {
    const __m512i newLeft = SwapBytes(_mm512_xor_si512(right[v], p0));
    const __m512i newRight = SwapBytes(_mm512_xor_si512(left[v], p1));
    _mm512_storeu_si512(out + v * 128, _mm512_permutex2var_epi32(newLeft, firstHalf, newRight));
    _mm512_storeu_si512(out + v * 128 + 64,
                        _mm512_permutex2var_epi32(newLeft, secondHalf, newRight));
  }
}

#else

bool CanDecipherBlowfishWide() {
  return false;
}

void DecipherBlowfishWide(const std::uint32_t*, const std::uint32_t*, const std::uint8_t*,
                          std::uint8_t*) {
  std::abort();  // never called where CanDecipherBlowfishWide is false
}

#endif

}  // namespace olvin
