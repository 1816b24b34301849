#pragma once

// Event: a list of handlers called in the order they were added (button
// clicks, value changes). Handlers added or removed while it is invoked
// take effect on the next invocation.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace tessivane {

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Returns a number that RemoveListener accepts.
    std::size_t AddListener(Handler handler) {
        m_handlers.push_back({++m_lastId, std::move(handler)});
        return m_lastId;
    }

    void RemoveListener(std::size_t id) {
        std::erase_if(m_handlers, [id](const Entry& entry) { return entry.id == id; });
    }

    void RemoveAllListeners() { m_handlers.clear(); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = m_handlers;
        for (const Entry& entry : snapshot) {
            entry.handler(args...);
        }
    }

    std::size_t listenerCount() const noexcept { return m_handlers.size(); }

private:
    struct Entry {
        std::size_t id;
        Handler handler;
    };

    std::vector<Entry> m_handlers;
    std::size_t m_lastId = 0;
};

} // namespace tessivane
