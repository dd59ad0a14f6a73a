/*
 * Runs jobs one at a time, in the order queued, on a single detached worker thread, while each
 * caller waits only up to a bound. run queues a shared job, starts the thread on first use, and
 * waits on job_done. At the bound, a job still queued is marked dropped and skipped, and one still
 * running is marked late so its handler is posted to the Qt event loop when it ends. All shared
 * state lives in one never-destroyed worker guarded by its mutex.
 */
#include "platform/folder_worker.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace platform::folder_worker {

namespace {

// st goes queued, running, ended, or queued then dropped, always under the worker's mutex; late is
// set only while running.
struct job {
    enum class state { queued, running, ended, dropped };
    std::function<void()> work;
    std::function<void()> when_late;
    state st = state::queued;
    bool late = false;
};

struct worker {
    std::mutex m;
    std::condition_variable work_ready;
    std::condition_variable job_done;
    std::deque<std::shared_ptr<job>> queue;
    std::shared_ptr<job> current;
    bool started = false;
};

// Multiplied into every bound by run; stretch_bounds keeps it at 1 or more.
std::atomic<double> stretch{1.0};

// Set on the worker's own thread, for given_up().
thread_local bool on_worker = false;

// Never destroyed: a job stuck in a call when the program ends must still
// find its worker whole, and the program never waits for it.
worker& the_worker() {
    static worker* w = new worker;
    return *w;
}

void hand_back(std::function<void()> f) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || !f) return;
    // Posts f to the application object's thread; with no application, or an empty f, nothing
    // runs.
    QMetaObject::invokeMethod(app, std::move(f), Qt::QueuedConnection);
}

void loop() {
    on_worker = true;
    worker& w = the_worker();
    std::unique_lock lock(w.m);
    for (;;) {
        w.work_ready.wait(lock, [&] { return !w.queue.empty(); });
        std::shared_ptr<job> j = w.queue.front();
        w.queue.pop_front();
        if (j->st == job::state::dropped) continue;
        j->st = job::state::running;
        w.current = j;
        // Unlocked during the work so that callers can queue, time out and mark this job late
        // meanwhile.
        lock.unlock();
        j->work();
        lock.lock();
        j->st = job::state::ended;
        w.current.reset();
        // late is read under the lock after the work, so a waiter that marked the job late always
        // gets its handler posted.
        if (j->late) hand_back(std::move(j->when_late));
        w.job_done.notify_all();
    }
}

}  // namespace

namespace detail {

outcome run(std::function<void()> work, milliseconds bound, std::function<void()> when_late) {
    // Example: 1000 ms with stretch 1.5 gives 1500 ms.
    bound = std::chrono::duration_cast<milliseconds>(bound * stretch.load());
    worker& w = the_worker();
    std::unique_lock lock(w.m);
    // A folder that already holds a job past its bound is not asked again:
    // the new job would only queue behind the stuck one.
    if (w.current && w.current->late) return outcome::not_run;
    auto j = std::make_shared<job>();
    j->work = std::move(work);
    j->when_late = std::move(when_late);
    w.queue.push_back(j);
    if (!w.started) {
        std::thread(loop).detach();
        w.started = true;
    }
    w.work_ready.notify_one();
    w.job_done.wait_for(lock, bound, [&] { return j->st == job::state::ended; });
    switch (j->st) {
        case job::state::ended:
            return outcome::ended;
        case job::state::running:
            j->late = true;
            return outcome::late;
        // Still queued: being dropped, it will never start after its caller left.
        default:
            j->st = job::state::dropped;
            return outcome::not_run;
    }
}

}  // namespace detail

bool stalled() {
    worker& w = the_worker();
    std::lock_guard lock(w.m);
    return w.current && w.current->late;
}

bool given_up() {
    // Other threads return false without taking the lock.
    if (!on_worker) return false;
    worker& w = the_worker();
    std::lock_guard lock(w.m);
    return w.current && w.current->late;
}

void stretch_bounds(double factor) {
    stretch = std::max(1.0, factor);
}

bool wait_idle(milliseconds bound) {
    worker& w = the_worker();
    std::unique_lock lock(w.m);
    // Dropped jobs left in the queue never run, so they count as idle.
    return w.job_done.wait_for(lock, bound, [&] {
        if (w.current) return false;
        for (const auto& j : w.queue)
            if (j->st != job::state::dropped) return false;
        return true;
    });
}

}  // namespace platform::folder_worker
