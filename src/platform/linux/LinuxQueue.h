// LinuxQueue.h - the program's message queue on Linux: what Qt and X report, posted in order.
#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/platform.h"

namespace kes::lnx {

// Receivers are peers (timers, hotkeys, windows); a message to one that is gone is dropped.
class MessageQueue {
public:
    using Receiver = std::function<void(uint64_t arg)>;
    uint64_t Add(Receiver r) {
        receivers_[next_] = std::move(r);
        return next_++;
    }
    void Remove(uint64_t id) { receivers_.erase(id); }
    void Post(plat::MessageKind kind, uint64_t receiver = 0, uint64_t arg = 0) {
        plat::Message m;
        m.kind = kind;
        m.native = {receiver, arg, 0, 0, 0};
        queue_.push_back(m);
    }
    bool Empty() const { return queue_.empty(); }
    plat::Message Take() {
        plat::Message m = queue_.front();
        queue_.pop_front();
        return m;
    }
    void Dispatch(const plat::Message& m) {
        auto it = receivers_.find(m.native[0]);
        if (it == receivers_.end()) return;
        Receiver r = it->second;  // the call may remove its own receiver
        r(m.native[1]);
    }

private:
    std::deque<plat::Message> queue_;
    std::unordered_map<uint64_t, Receiver> receivers_;
    uint64_t next_ = 1;
};

// Runs `fn` from the event loop once the event being handled now is over, unless `alive` has ended by then: how an
// overlay hands on input whose handler may end the overlay itself.
inline void PostLater(std::weak_ptr<bool> alive, std::function<void()> fn) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [alive = std::move(alive), fn = std::move(fn)] {
            if (auto a = alive.lock(); a && *a) fn();
        },
        Qt::QueuedConnection);
}

}  // namespace kes::lnx
