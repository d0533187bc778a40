// An ordered collection whose entries may carry a text key, numbered from 1.
//
// Keys compare without regard to letter case; adding a key that is already present is refused (the
// caller reports it). The order is part of the meaning (children draw in order), so entries live in a
// vector; an index from the key to the position makes a lookup take constant time, because a saved
// game or a registry may hold a hundred thousand records. The index hashes and compares keys folded
// as it reads them, so that a lookup makes no folded copy. Keys are not changed in place.
#pragma once

#include "core/Text.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tovrik {

template <typename T>
class KeyedCollection {
public:
    struct Entry {
        std::optional<std::string> key;
        T value;
    };

    // Appends value under key; false (and nothing added) when the key is present.
    [[nodiscard]] bool Add(std::string_view key, T value) {
        if (!m_positions.try_emplace(std::string(key), m_entries.size()).second) return false;
        m_entries.push_back(Entry{std::string(key), std::move(value)});
        return true;
    }
    // Inserts before the 1-based position index (Count() + 1 appends); false when the key is present
    // or the position is out of range.
    [[nodiscard]] bool AddBefore(size_t index, std::string_view key, T value) {
        if (Contains(key) || index < 1 || index > m_entries.size() + 1) return false;
        m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(index - 1),
                         Entry{std::string(key), std::move(value)});
        Reindex();
        return true;
    }
    void AddUnkeyed(T value) { m_entries.push_back(Entry{std::nullopt, std::move(value)}); }

    size_t Count() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }

    // 1-based position of the entry with this key, or 0.
    size_t IndexOf(std::string_view key) const {
        const auto it = m_positions.find(key);
        return it == m_positions.end() ? 0 : it->second + 1;
    }
    bool Contains(std::string_view key) const { return IndexOf(key) != 0; }

    T* Find(std::string_view key) {
        const size_t index = IndexOf(key);
        return index == 0 ? nullptr : &m_entries[index - 1].value;
    }
    const T* Find(std::string_view key) const {
        const size_t index = IndexOf(key);
        return index == 0 ? nullptr : &m_entries[index - 1].value;
    }

    // The entry at a 1-based position, or none when out of range.
    T* Item(size_t index) { return index >= 1 && index <= m_entries.size() ? &m_entries[index - 1].value : nullptr; }
    const T* Item(size_t index) const {
        return index >= 1 && index <= m_entries.size() ? &m_entries[index - 1].value : nullptr;
    }
    const std::optional<std::string>& KeyAt(size_t index) const { return m_entries.at(index - 1).key; }

    bool Remove(std::string_view key) { return RemoveAt(IndexOf(key)); }
    bool RemoveAt(size_t index) {
        if (index < 1 || index > m_entries.size()) return false;
        if (const std::optional<std::string>& key = m_entries[index - 1].key) m_positions.erase(*key);
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index - 1));
        // Only the entries behind it move, one place forward: removing the last entry costs nothing.
        for (size_t i = index - 1; i < m_entries.size(); ++i) {
            if (m_entries[i].key) m_positions.find(*m_entries[i].key)->second = i;
        }
        return true;
    }
    void Clear() {
        m_entries.clear();
        m_positions.clear();
    }

    // Iteration visits the entries in order; each has .key and .value.
    auto begin() { return m_entries.begin(); }
    auto end() { return m_entries.end(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    // After an insertion or removal in the middle the positions behind it move.
    void Reindex() {
        m_positions.clear();
        for (size_t i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].key) m_positions.emplace(*m_entries[i].key, i);
        }
    }

    // Hash and equality of keys without regard to letter case; both take any text.
    struct NoCaseHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const noexcept {
            size_t hash = 14695981039346656037ull;  // FNV-1a over the folded bytes
            for (const char c : key) hash = (hash ^ static_cast<unsigned char>(ToLowerAscii(c))) * 1099511628211ull;
            return hash;
        }
    };
    struct NoCaseEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const noexcept { return EqualsNoCase(a, b); }
    };

    std::vector<Entry> m_entries;
    // Key -> 0-based position in m_entries.
    std::unordered_map<std::string, size_t, NoCaseHash, NoCaseEqual> m_positions;
};

}  // namespace tovrik
