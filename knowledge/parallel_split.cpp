#include "knowledge/parallel_split.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

namespace olvin {

std::size_t ParallelParts(std::size_t size, std::size_t minPart) {
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  return std::clamp<std::size_t>(size / std::max<std::size_t>(minPart, 1), 1, cores);
}

void ParallelSplit(std::size_t size, std::size_t minPart,
                   const std::function<void(std::size_t begin, std::size_t end)>& work) {
  const std::size_t parts = ParallelParts(size, minPart);
  const auto bound = [&](std::size_t part) { return size / parts * part; };
  if (parts == 1) {
    work(0, size);
    return;
  }
  std::vector<std::exception_ptr> errors(parts);
  std::vector<std::thread> threads;
  threads.reserve(parts - 1);
  const auto run = [&](std::size_t part) {
    try {
      work(bound(part), part + 1 == parts ? size : bound(part + 1));
    } catch (...) {
      errors[part] = std::current_exception();
    }
  };
  for (std::size_t part = 1; part < parts; ++part) threads.emplace_back(run, part);
  run(0);
  for (std::thread& thread : threads) thread.join();
  for (const std::exception_ptr& error : errors) {
    if (error) std::rethrow_exception(error);
  }
}

}  // namespace olvin
