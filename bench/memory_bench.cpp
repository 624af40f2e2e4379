//===- memory_bench.cpp - Peak memory of the core for a large description -===//
//
//   kairon_memory_bench <bytes>
//
// Expands `format_description!` on a valid description of about <bytes>
// bytes through the C ABI, as the Rust bridge does, and prints the input
// and output sizes with the growth of the process's peak resident memory
// during the call. Run it once per size: the peak is per process.
//
//===----------------------------------------------------------------------===//
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "abi.h"
#include "large_description.hpp"

namespace {

long peak_kib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kairon_memory_bench <bytes>\n");
    return 2;
  }
  const std::size_t bytes = std::strtoull(argv[1], nullptr, 10);
  const std::string input = kairon_bench::large_description_input(bytes);
  const long before = peak_kib();
  KaironMacrosBuffer out{};
  const std::uint32_t status =
      kairon_macros_expand(KAIRON_MACROS_FORMAT_DESCRIPTION,
                           reinterpret_cast<const std::uint8_t*>(input.data()), input.size(), &out);
  const long after = peak_kib();
  if (status != KAIRON_MACROS_OK) {
    std::fprintf(stderr, "expansion failed (status %u)\n", status);
    return 1;
  }
  const double output_kib = static_cast<double>(out.len) / 1024.0;
  const double growth_kib = static_cast<double>(after - before);
  std::printf("input %zu bytes, output %zu bytes, peak growth %.0f KiB, %.2f x output\n",
              input.size(), out.len, growth_kib, growth_kib / output_kib);
  kairon_macros_free(out);
  return 0;
}
