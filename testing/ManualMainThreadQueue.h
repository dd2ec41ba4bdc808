#pragma once
// Stands for the game's main-thread queue in tests: posted tasks wait until
// Run, so a test sees exactly what reaches the game and when.

#include <cstddef>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

struct ManualMainThreadQueue {
  std::mutex mutex;
  std::vector<std::function<void()>> tasks;

  // Any thread may post; the queue must outlive what it is given to.
  std::function<void(std::function<void()>)> Poster() {
    return [this](std::function<void()> task) {
      std::lock_guard<std::mutex> lock(mutex);
      tasks.push_back(std::move(task));
    };
  }

  // Runs what is posted so far (not what those tasks post) and says how many.
  size_t Run() {
    std::vector<std::function<void()>> now;
    {
      std::lock_guard<std::mutex> lock(mutex);
      now.swap(tasks);
    }
    for (auto& task : now) task();
    return now.size();
  }
};
