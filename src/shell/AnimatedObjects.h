// The animated objects: every object whose animation timer runs, by that timer's id. A timer's tick
// finds its object by the id, and an object leaves as its timer stops; both take constant time, so a
// field of thousands of animated cells costs each tick only the objects whose timers fire. Nothing
// walks the objects in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace tovrik {

class GameObject;

class AnimatedObjects {
public:
    // Registers object under a running timer's id; false (and nothing changed) when the id is taken.
    [[nodiscard]] bool Add(int32_t timerId, std::shared_ptr<GameObject> object) {
        return m_objects.try_emplace(timerId, std::move(object)).second;
    }
    bool Remove(int32_t timerId) { return m_objects.erase(timerId) > 0; }
    // The object registered under the id, or none.
    const std::shared_ptr<GameObject>* Find(int32_t timerId) const {
        const auto found = m_objects.find(timerId);
        return found == m_objects.end() ? nullptr : &found->second;
    }
    bool Contains(int32_t timerId) const { return m_objects.contains(timerId); }
    size_t Count() const { return m_objects.size(); }
    bool Empty() const { return m_objects.empty(); }
    void Clear() { m_objects.clear(); }

private:
    std::unordered_map<int32_t, std::shared_ptr<GameObject>> m_objects;
};

}  // namespace tovrik
