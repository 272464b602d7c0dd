// The threads of one dictionary load, one for each allowed core: started once, at the first task
// that has more than one item, and given each later task of the load in turn, so that a load
// starts its threads once rather than for every pass over the text.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace olvin {

// The cores this process may run on: its affinity mask, at least one.
unsigned CoreCount();

class WorkTeam {
 public:
  // A team of at most threads threads, the calling one included.
  explicit WorkTeam(unsigned threads = CoreCount()) : threads_(threads > 0 ? threads : 1) {}
  ~WorkTeam();
  WorkTeam(const WorkTeam&) = delete;
  WorkTeam& operator=(const WorkTeam&) = delete;

  // Calls work(i) once for every i below count, on the calling thread and the team's helpers, and
  // returns when every call has ended. work must not throw. Where no helper can be started, the
  // calling thread makes every call.
  template <typename Work>
  void ForEach(std::size_t count, Work&& work) {
    using Object = std::remove_reference_t<Work>;
    Run(count, const_cast<void*>(static_cast<const volatile void*>(std::addressof(work))),
        [](void* object, std::size_t i) noexcept { (*static_cast<Object*>(object))(i); });
  }

  // The threads started besides the calling one, for the tests.
  std::size_t Helpers() const { return helpers_.size(); }

 private:
  using Call = void (*)(void* work, std::size_t i) noexcept;
  void Run(std::size_t count, void* work, Call call);
  void Start(std::size_t helpers);
  void Help();
  void TakeItems();

  unsigned threads_;
  bool started_ = false;
  std::vector<std::thread> helpers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::size_t task_ = 0;  // counts the tasks given, so a helper sees a new one
  std::size_t busy_ = 0;  // helpers not yet through the current task
  bool ending_ = false;
  void* work_ = nullptr;
  Call call_ = nullptr;
  std::size_t count_ = 0;
  std::atomic<std::size_t> next_{0};
};

}  // namespace olvin
