#pragma once
// Another program on the store's file: a connection of its own that takes the file's write lock
// (BEGIN IMMEDIATE) again and again, each time for longer than the store's writer waits at once, so
// that the writer gives up and tries again, until the taker is ended. It holds the lock for the first
// time when its constructor returns (or has tried for a second in vain), so that a writer started
// after it always meets a held file first.
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

namespace posy::testing {

class WriteLockTaker {
public:
    WriteLockTaker(const std::string& path, std::chrono::milliseconds hold, std::chrono::milliseconds gap) {
        std::promise<void> first;
        std::future<void> held = first.get_future();
        thread_ = std::thread([this, path, hold, gap, first = std::move(first)]() mutable {
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            sqlite3_busy_timeout(db, 1000);
            bool told = false;
            while (!stop_) {
                const bool taken = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
                if (!told) first.set_value();
                told = true;
                if (taken) {
                    std::this_thread::sleep_for(hold);
                    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                }
                std::this_thread::sleep_for(gap);
            }
            if (!told) first.set_value();
            sqlite3_close(db);
        });
        held.wait();
    }
    ~WriteLockTaker() {
        stop_ = true;
        thread_.join();
    }
    WriteLockTaker(const WriteLockTaker&) = delete;
    WriteLockTaker& operator=(const WriteLockTaker&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace posy::testing
