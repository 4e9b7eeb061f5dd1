#pragma once
// The object type of the JSON document model, without Qt: members in
// insertion order (as nlohmann::ordered_map keeps them) with a hash index on
// the keys, so that a lookup or an insertion costs O(1) instead of a scan and
// parsing an object of n members costs O(n) instead of O(n^2).
//
//   using OrderedJson = nlohmann::basic_json<jsonmodel::IndexedMap>;
//
// The index is a cache of member positions: objects of fewer than kIndexFrom
// members are scanned (cheaper at that size); members appended are indexed at
// the next lookup; an erase or any other change of positions rebuilds it.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace jsonmodel {

template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
struct IndexedMap : nlohmann::ordered_map<Key, T, IgnoredLess, Allocator> {
    using Base = nlohmann::ordered_map<Key, T, IgnoredLess, Allocator>;
    using Container = typename Base::Container;
    using typename Base::const_iterator;
    using typename Base::iterator;
    using typename Base::key_type;
    using typename Base::mapped_type;
    using typename Base::size_type;
    using typename Base::value_type;

    static constexpr size_type kIndexFrom = 16;

    using Base::Base;
    IndexedMap() = default;

    template <class K>
    static constexpr bool kKey = std::is_convertible_v<const K&, std::string_view>;

    template <class K, std::enable_if_t<kKey<K>, int> = 0>
    iterator find(const K& key)
    {
        const std::ptrdiff_t at = position(std::string_view(key));
        return at < 0 ? this->end() : this->begin() + at;
    }
    template <class K, std::enable_if_t<kKey<K>, int> = 0>
    const_iterator find(const K& key) const
    {
        const std::ptrdiff_t at = position(std::string_view(key));
        return at < 0 ? this->end() : this->begin() + at;
    }
    template <class K, std::enable_if_t<kKey<K>, int> = 0>
    size_type count(const K& key) const
    {
        return position(std::string_view(key)) < 0 ? 0 : 1;
    }
    template <class K, std::enable_if_t<kKey<K>, int> = 0>
    bool contains(const K& key) const
    {
        return count(key) == 1;
    }

    template <class K, std::enable_if_t<kKey<K>, int> = 0>
    std::pair<iterator, bool> emplace(K&& key, T&& t)
    {
        const std::ptrdiff_t at = position(std::string_view(key));
        if (at >= 0)
            return {this->begin() + at, false};
        makeRoom();
        Container::emplace_back(std::forward<K>(key), std::move(t));
        return {std::prev(this->end()), true};
    }
    std::pair<iterator, bool> insert(value_type&& value) { return emplace(value.first, std::move(value.second)); }
    std::pair<iterator, bool> insert(const value_type& value)
    {
        const std::ptrdiff_t at = position(std::string_view(value.first));
        if (at >= 0)
            return {this->begin() + at, false};
        makeRoom();
        Container::push_back(value);
        return {std::prev(this->end()), true};
    }
    template <class InputIt, class = typename Base::template require_input_iter<InputIt>>
    void insert(InputIt first, InputIt last)
    {
        for (auto it = first; it != last; ++it)
            insert(*it);
    }

    template <class K, std::enable_if_t<kKey<K>, int> = 0>
    T& operator[](K&& key)
    {
        return emplace(std::forward<K>(key), T{}).first->second;
    }
    template <class K, std::enable_if_t<kKey<K>, int> = 0>
    const T& operator[](const K& key) const
    {
        return at(key);
    }
    template <class K, std::enable_if_t<kKey<K>, int> = 0>
    T& at(const K& key)
    {
        const std::ptrdiff_t p = position(std::string_view(key));
        if (p < 0)
            throw std::out_of_range("key not found");
        return (this->begin() + p)->second;
    }
    template <class K, std::enable_if_t<kKey<K>, int> = 0>
    const T& at(const K& key) const
    {
        const std::ptrdiff_t p = position(std::string_view(key));
        if (p < 0)
            throw std::out_of_range("key not found");
        return (this->begin() + p)->second;
    }

    template <class K, std::enable_if_t<kKey<K>, int> = 0>
    size_type erase(const K& key)
    {
        const std::ptrdiff_t p = position(std::string_view(key));
        if (p < 0)
            return 0;
        erase(this->begin() + p);
        return 1;
    }
    iterator erase(iterator pos) { return erase(pos, std::next(pos)); }
    iterator erase(iterator first, iterator last)
    {
        mIndexed = kStale;
        return Base::erase(first, last);
    }
    void clear() noexcept
    {
        Container::clear();
        mSlots.clear();
        mIndexed = 0;
    }

private:
    static constexpr size_type kStale = static_cast<size_type>(-1);

    // Room for one more member. A member's key is const, so its pair cannot be
    // moved without the chance of throwing, and a growing vector would copy
    // every member's value, a whole subtree each: grow here, copying only
    // the keys and moving the values. Positions stay, and so does the index.
    void makeRoom()
    {
        if (this->size() < this->capacity())
            return;
        Container bigger;
        bigger.reserve(std::max<size_type>(8, 2 * this->capacity()));
        for (auto& member : static_cast<Container&>(*this))
            bigger.emplace_back(member.first, std::move(member.second));
        static_cast<Container&>(*this).swap(bigger);
    }

    static std::size_t hashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }

    // The position of key, or -1.
    std::ptrdiff_t position(std::string_view key) const
    {
        const size_type n = this->size();
        if (n < kIndexFrom) {
            for (size_type i = 0; i < n; ++i)
                if (std::string_view((this->begin() + i)->first) == key)
                    return static_cast<std::ptrdiff_t>(i);
            return -1;
        }
        refresh();
        const std::size_t mask = mSlots.size() - 1;
        for (std::size_t s = hashOf(key) & mask;; s = (s + 1) & mask) {
            const std::uint32_t slot = mSlots[s];
            if (slot == 0)
                return -1;
            if (std::string_view((this->begin() + (slot - 1))->first) == key)
                return static_cast<std::ptrdiff_t>(slot - 1);
        }
    }

    // Brings the index up to the members held: appended ones are added,
    // a change of positions (or a shrink) rebuilds it.
    void refresh() const
    {
        const size_type n = this->size();
        if (mIndexed == n && !mSlots.empty())
            return;
        if (mSlots.empty())
            mIndexed = kStale; // a moved-from map: nothing indexed
        if (mIndexed > n || mSlots.size() < 2 * n) {
            std::size_t cap = 64;
            while (cap < 2 * n)
                cap *= 2;
            if (mIndexed > n || cap != mSlots.size()) {
                mSlots.assign(cap, 0);
                mIndexed = 0;
            }
        }
        const std::size_t mask = mSlots.size() - 1;
        for (size_type i = mIndexed; i < n; ++i) {
            std::size_t s = hashOf(std::string_view((this->begin() + i)->first)) & mask;
            while (mSlots[s] != 0)
                s = (s + 1) & mask;
            mSlots[s] = static_cast<std::uint32_t>(i + 1);
        }
        mIndexed = n;
    }

    // Open addressing: member position + 1, 0 for a free slot; at most half full.
    mutable std::vector<std::uint32_t> mSlots;
    mutable size_type mIndexed = 0;
};

} // namespace jsonmodel

using OrderedJson = nlohmann::basic_json<jsonmodel::IndexedMap>;
