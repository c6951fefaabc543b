#pragma once
// A static event: handlers subscribe under a key (usually the subscriber's `this`) and unsubscribe
// with the same key. Raising calls a snapshot of the handlers, so a handler may unsubscribe itself.
#include <functional>
#include <utility>
#include <vector>

namespace posy {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    void subscribe(const void* key, Handler fn) { subs_.push_back({key, std::move(fn)}); }
    void unsubscribe(const void* key) {
        for (auto it = subs_.begin(); it != subs_.end(); ++it)
            if (it->key == key) {
                subs_.erase(it);
                return;
            }
    }
    bool empty() const { return subs_.empty(); }
    int count() const { return static_cast<int>(subs_.size()); }
    void raise(Args... args) const {
        const auto copy = subs_;
        for (const auto& s : copy) s.fn(args...);
    }
    void clear() { subs_.clear(); }

private:
    struct Sub {
        const void* key;
        Handler fn;
    };
    std::vector<Sub> subs_;
};

}  // namespace posy
