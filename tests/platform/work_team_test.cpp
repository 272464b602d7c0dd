// The threads of one load: every item of every task runs once, the threads are started once for
// all the tasks of a team, and no more of them than the cores the process may run on.
#include "platform/work_team.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <barrier>
#include <cstddef>
#include <thread>
#include <vector>

namespace olvin {
namespace {

TEST(WorkTeam, RunsEveryItemOfEveryTaskOnce) {
  WorkTeam team(4);
  for (const std::size_t count : {0, 1, 7, 1000, 100003, 3}) {
    std::vector<std::atomic<int>> seen(count);
    team.ForEach(count, [&](std::size_t i) { seen[i].fetch_add(1); });
    std::size_t once = 0;
    for (const auto& item : seen) once += item.load() == 1;
    EXPECT_EQ(once, count) << count << " items";
  }
  EXPECT_EQ(team.Helpers(), 3u);
}

// Each thread that runs an item makes itself known once per run of the test; each task holds
// its items until every thread of the team has one, so every thread takes part in every task.
// Threads started anew for each task would make themselves known again.
TEST(WorkTeam, StartsItsThreadsOnceForAllItsTasks) {
  constexpr unsigned Threads = 4;
  static std::atomic<int> run{0};
  const int thisRun = ++run;
  std::atomic<int> threadsSeen{0};
  {
    WorkTeam team(Threads);
    std::barrier allThreads(Threads);
    for (int task = 0; task < 3; ++task) {
      team.ForEach(Threads, [&](std::size_t) {
        thread_local int knownIn = 0;
        if (knownIn != thisRun) {
          knownIn = thisRun;
          ++threadsSeen;
        }
        allThreads.arrive_and_wait();
      });
      EXPECT_EQ(team.Helpers(), Threads - 1) << "task " << task;
    }
  }
  EXPECT_EQ(threadsSeen, static_cast<int>(Threads));
}

TEST(WorkTeam, AFirstTaskOfOneItemStartsNoThread) {
  WorkTeam team(4);
  const std::thread::id caller = std::this_thread::get_id();
  std::thread::id ranOn;
  team.ForEach(1, [&](std::size_t) { ranOn = std::this_thread::get_id(); });
  EXPECT_EQ(ranOn, caller);
  EXPECT_EQ(team.Helpers(), 0u);
}

// A thread allowed on fewer cores than the machine has counts only those, and a team it makes
// starts a helper for each of them but its own.
TEST(WorkTeam, HonoursTheAffinityMask) {
  cpu_set_t machine;
  ASSERT_EQ(::sched_getaffinity(0, sizeof machine, &machine), 0);
  std::vector<int> cpus;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &machine)) cpus.push_back(cpu);
  }
  for (const std::size_t allowed : {std::size_t{1}, std::size_t{2}}) {
    if (allowed > cpus.size()) continue;
    unsigned counted = 0;
    std::size_t helpers = 0;
    std::thread([&] {
      cpu_set_t mask;
      CPU_ZERO(&mask);
      for (std::size_t i = 0; i < allowed; ++i) CPU_SET(cpus[i], &mask);
      if (::sched_setaffinity(0, sizeof mask, &mask) != 0) return;
      counted = CoreCount();
      WorkTeam team;
      team.ForEach(100, [](std::size_t) {});
      helpers = team.Helpers();
    }).join();
    EXPECT_EQ(counted, allowed);
    EXPECT_EQ(helpers, allowed - 1) << allowed << " cores allowed";
  }
}

}  // namespace
}  // namespace olvin
