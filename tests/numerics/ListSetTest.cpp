// List sets: duplicates refused, list operations, order-blind equality, union, intersection and
// text.

#include "numerics/ListSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExpectError.h"
#include "base/IndexOutOfRangeException.h"
#include "numerics/ArgumentDoubleException.h"
#include "numerics/BigRational.h"

using NumericsTesting::Fails;
using Thistle::Numerics::ArgumentDoubleException;
using Thistle::Numerics::BigRational;
using Thistle::Numerics::DomainSet;
using Thistle::Numerics::DomainSets;
using Thistle::Numerics::ListSet;
using Thistle::Numerics::SpecialValues;

namespace {

using Set = ListSet<BigRational>;

// The items come back in list order. Comparing them as vectors checks the order, which the
// equality of the sets themselves ignores.
std::vector<int> Items(const ListSet<int>& set) {
    return set.Items();
}

}  // namespace

TEST(ListSetTest, DuplicatesAreRefused) {
    EXPECT_TRUE(Fails<ArgumentDoubleException>([] { Set{1, 2, 2}; }, "ArgDbl_Set", {}));
    Set set{1, 2};
    // The fraction 4/2 is not stored like 2 but has the same value, and that makes it a duplicate.
    EXPECT_TRUE(Fails<ArgumentDoubleException>([&] { set.Add(BigRational(4, 2)); }, "ArgDbl_Set", {}));
    EXPECT_TRUE(Fails<ArgumentDoubleException>([&] { set.Insert(0, 1); }, "ArgDbl_Set", {}));
    // The refused Add and Insert must have left the set as it was.
    EXPECT_EQ(set.Count(), 2);
    // Writing through the indexer is not checked.
    set[1] = 1;
    EXPECT_EQ(set[1], 1);

    ListSet<int> loose(true, {5, 5});
    EXPECT_EQ(loose.Count(), 2);
    // Switching duplicates off raises the error when the set already holds some, yet the new
    // setting stays in force and the items are kept. Callers who catch the error should expect
    // that state.
    EXPECT_TRUE(Fails<ArgumentDoubleException>([&] { loose.SetAcceptDuplicates(false); }, "ArgDbl_Set", {}));
    EXPECT_FALSE(loose.AcceptDuplicates());
    EXPECT_EQ(Items(loose), (std::vector<int>{5, 5}));
}

TEST(ListSetTest, ListOperations) {
    ListSet<int> set{3, 1};
    // The new item goes in front of the one at index 1, giving 3, 2, 1.
    set.Insert(1, 2);
    set.Add(4);
    EXPECT_EQ(Items(set), (std::vector<int>{3, 2, 1, 4}));
    EXPECT_EQ(set.IndexOf(1), 2);
    EXPECT_EQ(set.IndexOf(9), -1);
    EXPECT_TRUE(set.Contains(4));
    EXPECT_TRUE(set.IsInSet(4));
    EXPECT_TRUE(set.Remove(3));
    // The result tells whether an item was removed; an absent item is no error.
    EXPECT_FALSE(set.Remove(3));
    set.RemoveAt(0);
    EXPECT_EQ(Items(set), (std::vector<int>{1, 4}));
    EXPECT_EQ(set.Cardinality(), 2);
    EXPECT_FALSE(set.IsReadOnly());

    std::vector<int> target(4, 0);
    set.CopyTo(target, 1);
    EXPECT_EQ(target, (std::vector<int>{0, 1, 4, 0}));
    // Two items copied from index 3 would need index 4, one past the end of the target.
    EXPECT_THROW(set.CopyTo(target, 3), Base::IndexOutOfRangeException);
    // The set holds two items, so its first invalid index equals the count.
    EXPECT_THROW(set[2], Base::IndexOutOfRangeException);
    EXPECT_THROW(set.Insert(5, 7), Base::IndexOutOfRangeException);
    EXPECT_THROW(set.RemoveAt(-1), Base::IndexOutOfRangeException);

    set.Clear();
    EXPECT_TRUE(set.IsEmpty());
    // A copy owns its items.
    ListSet<int> original{1};
    ListSet<int> copy = original;
    copy.Add(2);
    EXPECT_EQ(original.Count(), 1);
}

TEST(ListSetTest, EqualityIgnoresOrder) {
    struct Case {
        ListSet<int> a, b;
        bool equal;
    };
    // Equal length and mutual membership do not suffice once duplicates are allowed: {1, 1, 2} and
    // {1, 2, 2} hold the same values but not equally often. The uneven pair with 3 is given both
    // ways round, so a check from one side alone would be noticed.
    const Case cases[] = {
        {{1, 2}, {2, 1}, true},
        {{1, 2}, {1, 3}, false},
        {{1, 2}, {1, 2, 3}, false},
        {{}, {}, true},
        // With duplicates each item must occur as often on both sides.
        {ListSet<int>(true, {1, 1, 2}), ListSet<int>(true, {1, 2, 3}), false},
        {ListSet<int>(true, {1, 2, 3}), ListSet<int>(true, {1, 1, 2}), false},
        {ListSet<int>(true, {1, 1, 2}), ListSet<int>(true, {1, 2, 2}), false},
        {ListSet<int>(true, {1, 2, 1}), ListSet<int>(true, {1, 1, 2}), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.ToString() << " " << c.b.ToString();
        EXPECT_EQ(c.a != c.b, !c.equal);
        EXPECT_EQ(c.a.IsEqual(c.b), c.equal);
        if (c.equal) {
            // Equal sets may list their items in different orders, so the hash must not depend on
            // order. Unequal sets are left out because their hashes may coincide.
            EXPECT_EQ(c.a.GetHashCode(), c.b.GetHashCode());
        }
    }
    // Items are equal by value, not by their stored fractions.
    EXPECT_TRUE(Set{BigRational(1, 2)}.Contains(BigRational(2, 4)));
    // The set is not itself a number of a domain, though the item it holds is.
    EXPECT_FALSE(Set{1}.IsInDomain(DomainSet(DomainSets::Complex)));
}

TEST(ListSetTest, UnionAndIntersection) {
    const ListSet<int> a{1, 2}, b{2, 3};
    EXPECT_EQ(Items(a.Union(b)), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Items(a.Intersect(b)), (std::vector<int>{2}));
    // The items of the set called come first, followed by the new ones of the argument, so
    // swapping the two changes the list order.
    EXPECT_EQ(Items(b.Union(a)), (std::vector<int>{2, 3, 1}));
    // Each element is taken once, even from a set that accepts duplicates.
    const ListSet<int> twice(true, {4, 4, 2});
    EXPECT_EQ(Items(twice.Union(a)), (std::vector<int>{4, 2, 1}));
    EXPECT_EQ(Items(twice.Intersect(a)), (std::vector<int>{2}));

    // Only items inside their own set's domain are taken; the domains unite and intersect.
    ListSet<int> naturals{-1, 0, 2};
    // Setting the domain later does not remove -1 from the items; it is merely passed over when
    // sets are combined.
    naturals.SetDomainSet(DomainSet(DomainSets::Natural));
    const ListSet<int> reals{-1, 5};
    // From the naturals come 0 and 2. The -1 then enters through the second set, whose real domain
    // admits it.
    const ListSet<int> united = naturals.Union(reals);
    EXPECT_EQ(Items(united), (std::vector<int>{0, 2, -1, 5}));
    EXPECT_EQ(united.GetDomainSet(), DomainSet(DomainSets::Real));
    const ListSet<int> common = reals.Intersect(naturals);
    EXPECT_TRUE(common.IsEmpty());  // -1 is no natural number
    EXPECT_EQ(common.GetDomainSet(), DomainSet(DomainSets::Natural));
}

TEST(ListSetTest, TextAndSpecialValues) {
    EXPECT_EQ((ListSet<int>{1, 2, 3}).ToString(), "{1 | 2 | 3}");
    EXPECT_EQ(ListSet<int>().ToString(), "{}");
    EXPECT_EQ((ListSet<double>{1.5, -2}).ToString(), "{1.5 | -2}");
    // The NaN set and the empty set both hold no items, and the special value is what tells them
    // apart.
    EXPECT_EQ(Set::NaN().SpecialValue(), SpecialValues::NaN);
    EXPECT_TRUE(Set::NaN().IsEmpty());
    EXPECT_EQ(Set::Empty().SpecialValue(), SpecialValues::None);
    EXPECT_EQ(Set{1}.GetDomainSet(), DomainSet(DomainSets::Real));
}
