/*
 * Run publishes a task under the mutex, raises its number and wakes the helpers; caller and
 * helpers then draw item numbers from one atomic counter. Each helper reports once per task, and
 * Run returns when all have, so the next task never overwrites fields still in use.
 */
#include "platform/work_team.h"

#include <sched.h>

#include <algorithm>
#include <exception>

namespace olvin {

unsigned CoreCount() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  // The mask can allow fewer cores than the machine has; the hardware count serves only when it
  // cannot be read.
  if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0) {
    return std::max(1u, std::thread::hardware_concurrency());
  }
  return static_cast<unsigned>(std::max(1, CPU_COUNT(&allowed)));
}

WorkTeam::~WorkTeam() {
  {
    const std::lock_guard lock(mutex_);
    // Set under the mutex, so a helper between its check and its wait cannot miss the wake-up.
    ending_ = true;
  }
  wake_.notify_all();
  for (std::thread& helper : helpers_) helper.join();
}

// Helpers for a first task of few items are fewer, since each would only wait.
void WorkTeam::Start(std::size_t helpers) {
  started_ = true;
  try {
    helpers_.reserve(helpers);
    while (helpers_.size() < helpers) helpers_.emplace_back([this] { Help(); });
  } catch (const std::exception&) {
    // No more threads to be had: the items wait for those there are.
  }
}

void WorkTeam::Run(std::size_t count, void* work, Call call) {
  if (!started_ && count > 1) Start(std::min<std::size_t>(threads_ - 1, count - 1));
  if (helpers_.empty()) {
    for (std::size_t i = 0; i < count; ++i) call(work, i);
    return;
  }
  {
    const std::lock_guard lock(mutex_);
    work_ = work;
    call_ = call;
    count_ = count;
    next_.store(0, std::memory_order_relaxed);
    // Counts every helper, even one that wakes too late to find an item.
    busy_ = helpers_.size();
    ++task_;
  }
  wake_.notify_all();
  TakeItems();
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return busy_ == 0; });
}

void WorkTeam::Help() {
  std::size_t seen = 0;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return ending_ || task_ != seen; });
      if (ending_) return;
      seen = task_;
    }
    TakeItems();
    const std::lock_guard lock(mutex_);
    if (--busy_ == 0) done_.notify_one();
  }
}

void WorkTeam::TakeItems() {
  for (std::size_t i; (i = next_.fetch_add(1, std::memory_order_relaxed)) < count_;) {
    call_(work_, i);
  }
}

}  // namespace olvin
