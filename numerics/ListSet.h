// A finite set kept as a list in insertion order, refusing duplicates unless told to accept them,
// over a number domain (the reals unless set). Union and intersection build new sets; equality
// ignores the order of the items.
//
// Unlike a list shared by reference, the items belong to this value: a copy of a set is a set of
// its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/IndexOutOfRangeException.h"
#include "numerics/ArgumentDoubleException.h"
#include "numerics/DomainSet.h"
#include "numerics/Extensions_.h"
#include "numerics/IMathEqualComparison.h"
#include "numerics/ISet.h"
#include "numerics/Resources/ResourceManager.h"
#include "numerics/SetElement.h"

namespace Thistle::Numerics {

template <class T>
class ListSet final : public ISet<ListSet<T>, T>, public IMathEqualComparison<ListSet<T>> {
public:
    using const_iterator = typename std::vector<T>::const_iterator;
    using iterator = typename std::vector<T>::iterator;

    // No items, duplicates refused.
    ListSet() = default;
    // The items added in order with Add, duplicates refused: a repeated item raises
    // ArgumentDoubleException ("ArgDbl_Set").
    ListSet(std::initializer_list<T> items) : ListSet(std::span<const T>(items.begin(), items.size())) {}
    explicit ListSet(std::span<const T> items) {
        for (const T& item : items)
            Add(item);
    }
    explicit ListSet(const std::vector<T>& items) : ListSet(std::span<const T>(items)) {}
    ListSet(bool acceptDuplicates, std::span<const T> items) {
        SetAcceptDuplicates(acceptDuplicates);
        for (const T& item : items)
            Add(item);
    }
    ListSet(bool acceptDuplicates, std::initializer_list<T> items)
        : ListSet(acceptDuplicates, std::span<const T>(items.begin(), items.size())) {}
    ListSet(const ListSet&) = default;
    ListSet& operator=(const ListSet&) = default;

    // No items, special value NaN.
    static const ListSet& NaN() {
        static const ListSet nan = [] {
            ListSet set;
            set.specialValue_ = SpecialValues::NaN;
            return set;
        }();
        return nan;
    }
    // No items, no special value.
    static const ListSet& Empty() {
        static const ListSet empty;
        return empty;
    }

    bool AcceptDuplicates() const { return acceptDuplicates_; }
    // Refusing duplicates while two equal items are held raises ArgumentDoubleException
    // ("ArgDbl_Set"); the flag is refused from then on all the same.
    void SetAcceptDuplicates(bool value) {
        acceptDuplicates_ = value;
        if (!value && Extensions_::ContainsDublicates(items_)) ThrowDouble();
    }

    Numerics::DomainSet GetDomainSet() const override { return domainSet_; }
    void SetDomainSet(const Numerics::DomainSet& value) override { domainSet_ = value; }

    // Appends or inserts; an item already held is refused (ArgumentDoubleException, "ArgDbl_Set")
    // unless duplicates are accepted.
    void Add(const T& item) {
        if (!acceptDuplicates_ && Contains(item)) ThrowDouble();
        items_.push_back(item);
    }
    void Insert(int index, const T& item) {
        if (index < 0 || static_cast<std::size_t>(index) > items_.size()) ThrowIndex(index);
        if (!acceptDuplicates_ && Contains(item)) ThrowDouble();
        items_.insert(items_.begin() + index, item);
    }

    // Direct access; writing does not check for duplicates.
    const T& operator[](int index) const { return items_[CheckedIndex(index)]; }
    T& operator[](int index) { return items_[CheckedIndex(index)]; }

    bool Remove(const T& item) {
        const int at = IndexOf(item);
        if (at < 0) return false;
        items_.erase(items_.begin() + at);
        return true;
    }
    void RemoveAt(int index) {
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(CheckedIndex(index)));
    }
    void Clear() { items_.clear(); }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    int IndexOf(const T& item) const {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (SetElement::Equal(items_[i], item)) return static_cast<int>(i);
        }
        return -1;
    }
    // Copies the items into `array` from `arrayIndex` on; too little room is an index error.
    void CopyTo(std::span<T> array, int arrayIndex) const {
        if (arrayIndex < 0 || static_cast<std::size_t>(arrayIndex) + items_.size() > array.size()) {
            ThrowIndex(arrayIndex);
        }
        for (std::size_t i = 0; i < items_.size(); ++i)
            array[static_cast<std::size_t>(arrayIndex) + i] = items_[i];
    }
    int Count() const { return static_cast<int>(items_.size()); }
    int Cardinality() const { return Count(); }
    bool IsReadOnly() const { return false; }
    const std::vector<T>& Items() const { return items_; }

    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }

    bool IsInSet(const T& element) const override { return Contains(element); }
    bool IsEmpty() const override { return items_.empty(); }

    // The items of this set that lie in its domain, then those of `other` that lie in its domain and
    // are not taken yet, each once; over the larger of the two domains.
    ListSet Union(const ListSet& other) const {
        std::vector<T> taken;
        for (const T& item : items_) {
            if (SetElement::InDomain(item, domainSet_) && !Holds(taken, item)) taken.push_back(item);
        }
        for (const T& item : other.items_) {
            if (SetElement::InDomain(item, other.domainSet_) && !Holds(taken, item)) taken.push_back(item);
        }
        ListSet result{std::span<const T>(taken)};
        result.domainSet_ = domainSet_.Union(other.domainSet_);
        return result;
    }

    // The items of this set (in its domain) that also occur among those of `other` (in its domain),
    // each once, in this set's order; over the smaller of the two domains.
    ListSet Intersect(const ListSet& other) const override {
        std::vector<T> inOther;
        for (const T& item : other.items_) {
            if (SetElement::InDomain(item, other.domainSet_)) inOther.push_back(item);
        }
        std::vector<T> taken;
        for (const T& item : items_) {
            if (SetElement::InDomain(item, domainSet_) && Holds(inOther, item) && !Holds(taken, item)) {
                taken.push_back(item);
            }
        }
        ListSet result{std::span<const T>(taken)};
        result.domainSet_ = domainSet_.Intersect(other.domainSet_);
        return result;
    }

    bool IsEqual(const ListSet& other) const override { return *this == other; }
    bool IsNotEqual(const ListSet& other) const override { return *this != other; }
    // A set is no number of any domain.
    bool IsInDomain(const Numerics::DomainSet&) const override { return false; }

    // The same items, in any order. Where duplicates are accepted each item must occur as often on
    // both sides: {1, 1, 2} is not {1, 2, 3}, nor {1, 2, 2}, whichever side it stands on (and equal
    // sets hash alike).
    friend bool operator==(const ListSet& a, const ListSet& b) {
        if (a.items_.size() != b.items_.size()) return false;
        for (const T& item : a.items_) {
            if (Occurrences(a.items_, item) != Occurrences(b.items_, item)) return false;
        }
        return true;
    }
    friend bool operator!=(const ListSet& a, const ListSet& b) { return !(a == b); }
    bool Equals(const ListSet& other) const { return *this == other; }
    std::int32_t GetHashCode() const { return Extensions_::GetItemsHashCode(items_); }

    // "{1 | 2 | 3}"; "{}" when empty.
    std::string ToString() const {
        std::string text = "{";
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (i != 0) text += " | ";
            text += SetElement::Text(items_[i]);
        }
        return text + "}";
    }

    const INumber& Result() const override { return *this; }
    SpecialValues SpecialValue() const override { return specialValue_; }

private:
    static std::size_t Occurrences(const std::vector<T>& items, const T& item) {
        std::size_t count = 0;
        for (const T& candidate : items) {
            if (SetElement::Equal(candidate, item)) ++count;
        }
        return count;
    }
    static bool Holds(const std::vector<T>& items, const T& item) {
        for (const T& candidate : items) {
            if (SetElement::Equal(candidate, item)) return true;
        }
        return false;
    }
    std::size_t CheckedIndex(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) ThrowIndex(index);
        return static_cast<std::size_t>(index);
    }
    [[noreturn]] static void ThrowDouble() {
        throw ArgumentDoubleException(Resources::ResourceManager::GetMessage("ArgDbl_Set"));
    }
    [[noreturn]] void ThrowIndex(int index) const {
        throw Base::IndexOutOfRangeException("Index " + std::to_string(index) + " is outside the set of " +
                                             std::to_string(items_.size()) + " items.");
    }

    std::vector<T> items_;
    bool acceptDuplicates_ = false;
    Numerics::DomainSet domainSet_;
    SpecialValues specialValue_ = SpecialValues::None;
};

}  // namespace Thistle::Numerics
