// CBC throughput of TDCP_blowfish beside OpenSSL's Blowfish on the same 16 MiB buffer, and the
// start-up path (DecipherStream from memory to memory). Prints ours/OpenSSL ratios at the end.
#include <benchmark/benchmark.h>
#include <openssl/blowfish.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "cipher/blowfish_wide.h"
#include "cipher/byte_stream.h"
#include "cipher/keyed_cipher.h"

namespace {

constexpr std::size_t kBufferSize = 16 << 20;

std::vector<std::uint8_t>& Buffer() {
  static std::vector<std::uint8_t> buffer = [] {
    std::vector<std::uint8_t> bytes(kBufferSize);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 131);
    return bytes;
  }();
  return buffer;
}

constexpr std::array<std::uint8_t, 20> kKey = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                               11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

void SetThroughput(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void OursCbc(benchmark::State& state, bool decipher) {
  olvin::TDCP_blowfish cipher;
  cipher.SetKey(kKey.data(), 160, nullptr);
  std::uint8_t* data = Buffer().data();
  for (auto _ : state) {
    if (decipher) {
      cipher.DecipherCbc(data, data, kBufferSize);
    } else {
      cipher.EncipherCbc(data, data, kBufferSize);
    }
    benchmark::ClobberMemory();
  }
  SetThroughput(state, kBufferSize);
}

void OpenSslCbc(benchmark::State& state, bool decipher) {
  BF_KEY key;
  BF_set_key(&key, static_cast<int>(kKey.size()), kKey.data());
  std::array<unsigned char, 8> vector{};
  std::uint8_t* data = Buffer().data();
  for (auto _ : state) {
    BF_cbc_encrypt(data, data, kBufferSize, &key, vector.data(),
                   decipher ? BF_DECRYPT : BF_ENCRYPT);
    benchmark::ClobberMemory();
  }
  SetThroughput(state, kBufferSize);
}

void BM_CbcDecipher_Ours(benchmark::State& state) {
  OursCbc(state, true);
}
void BM_CbcDecipher_OpenSSL(benchmark::State& state) {
  OpenSslCbc(state, true);
}
void BM_CbcEncipher_Ours(benchmark::State& state) {
  OursCbc(state, false);
}
void BM_CbcEncipher_OpenSSL(benchmark::State& state) {
  OpenSslCbc(state, false);
}

// What the start-up does with the dictionary: a fresh KeyedCipher and one DecipherStream.
void BM_DecipherStream_Ours(benchmark::State& state) {
  const std::string_view bytes(reinterpret_cast<const char*>(Buffer().data()), kBufferSize);
  for (auto _ : state) {
    olvin::KeyedCipher cipher;
    olvin::MemorySource source(bytes);
    olvin::MemorySink destination;
    destination.Reserve(kBufferSize);
    benchmark::DoNotOptimize(cipher.DecipherStream(source, destination, kBufferSize));
  }
  SetThroughput(state, kBufferSize);
}

// Each code for groups of blocks chosen by hand; the vector ones only where the processor has
// the vector units.
void BM_CbcDecipher_OursWith(benchmark::State& state, olvin::BlowfishWide code) {
  if (code != olvin::BlowfishWide::Never && !olvin::CanDecipherBlowfishWide()) {
    state.SkipWithError("this processor has no 512-bit vector units");
    return;
  }
  olvin::ChooseBlowfishWide(code);
  OursCbc(state, true);
  olvin::ChooseBlowfishWide(olvin::BlowfishWide::WhereFaster);
}

BENCHMARK(BM_CbcDecipher_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CbcDecipher_OursWith, four_blocks, olvin::BlowfishWide::Never)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CbcDecipher_OursWith, vector, olvin::BlowfishWide::Always)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_CbcDecipher_OpenSSL)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CbcEncipher_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CbcEncipher_OpenSSL)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecipherStream_Ours)->Unit(benchmark::kMillisecond);

// Shows the runs as usual and keeps the CPU time per iteration of each (steadier than wall time on
// a shared machine) for the ratios: the median when the runs are repeated
// (--benchmark_repetitions), else the single run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median") {
        times_[run.run_name.str()] = run.GetAdjustedCPUTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Throughput of ours over OpenSSL's: above 1 means ours is faster.
  void PrintRatio(const char* label, const std::string& ours, const std::string& openssl) const {
    const auto oursTime = times_.find(ours);
    const auto opensslTime = times_.find(openssl);
    if (oursTime == times_.end() || opensslTime == times_.end()) return;
    std::printf("%s: %.2f times OpenSSL\n", label, opensslTime->second / oursTime->second);
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("CBC decipher", "BM_CbcDecipher_Ours", "BM_CbcDecipher_OpenSSL");
  reporter.PrintRatio("CBC encipher", "BM_CbcEncipher_Ours", "BM_CbcEncipher_OpenSSL");
  reporter.PrintRatio("DecipherStream (start-up path) beside OpenSSL CBC decipher",
                      "BM_DecipherStream_Ours", "BM_CbcDecipher_OpenSSL");
  benchmark::Shutdown();
}
