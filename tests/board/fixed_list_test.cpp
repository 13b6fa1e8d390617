// The fixed-capacity list the rules keep their move and value lists in.
#include "rules/table/fixed_list.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "rules/table/moveble_token.h"

namespace vorandel {
namespace {

// Drives FixedList through filling, overflowing, clearing and comparing; each test builds its own
// lists, so none depends on another having run.
TEST(FixedListTest, HoldsUpToItsCapacityAndRefusesOneMore) {
  FixedList<int, 3> list;
  EXPECT_TRUE(list.empty());
  list.push_back(4);
  list.emplace_back(5);
  list.push_back(6);
  EXPECT_EQ(list.size(), 3u);
  // The list is full at 3 of 3, so both ways of appending must throw.
  EXPECT_THROW(list.push_back(7), std::length_error);
  EXPECT_THROW(list.emplace_back(7), std::length_error);
  EXPECT_EQ(list, (FixedList<int, 3>{4, 5, 6})) << "a refused push changes nothing";
  EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{4, 5, 6}));

  list.clear();
  EXPECT_TRUE(list.empty());
  list.push_back(8);
  // Reads 8, not 4: after a clear, filling starts again at the front.
  EXPECT_EQ(list.front(), 8);
  EXPECT_EQ(list.end() - list.begin(), 1);
}

TEST(FixedListTest, BuiltFromTooManyValuesThrows) {
  const std::vector<int> four{1, 2, 3, 4};
  // The extra parentheses keep the template's comma from splitting the macro's arguments.
  EXPECT_THROW((FixedList<int, 3>(four.begin(), four.end())), std::length_error);
  EXPECT_THROW((FixedList<int, 3>{1, 2, 3, 4}), std::length_error);
}

TEST(FixedListTest, EqualMeansTheSameValuesInTheSameOrder) {
  using List = FixedList<int, 4>;
  EXPECT_EQ((List{1, 2}), (List{1, 2}));
  EXPECT_NE((List{1, 2}), (List{2, 1}));
  // A shared prefix is not enough: sizes 2 and 3 differ.
  EXPECT_NE((List{1, 2}), (List{1, 2, 3}));
  List cleared{9, 9, 9};
  cleared.clear();
  cleared.push_back(1);
  EXPECT_EQ(cleared, (List{1})) << "what a clear left behind does not count";
}

// A small list is copied whole, a large one item by item (the places past them are never read):
// either way a copy must hold exactly the items, on its own, whatever it was written over.
template <class List>
class FixedListCopyTest : public testing::Test {};
using CopiedLists = testing::Types<FixedList<int, 4>, FixedList<int, 32>>;
TYPED_TEST_SUITE(FixedListCopyTest, CopiedLists);

TYPED_TEST(FixedListCopyTest, ACopyHoldsTheSameItemsOnItsOwn) {
  using List = TypeParam;
  const List three{1, 2, 3};
  List copy(three);
  EXPECT_EQ(copy, three);
  copy.pop_back();
  copy.push_back(9);
  EXPECT_EQ(copy, (List{1, 2, 9}));
  EXPECT_EQ(three, (List{1, 2, 3})) << "the copy is its own";

  List over{7, 7, 7, 7};
  over = List{5};
  EXPECT_EQ(over, (List{5}));
  const List& itself = over;
  over = itself;
  EXPECT_EQ(over, (List{5})) << "a list written over with itself";
}

TEST(FixedListTest, AListOfListsIsMadeInPlaceAndCopiedWhole) {
  FixedList<ValueList, 2> nested;
  nested.emplace_back(ValueList{3, 4});
  nested.emplace_back().push_back(6);
  const auto copy = nested;
  EXPECT_EQ(copy[0], (ValueList{3, 4}));
  EXPECT_EQ(copy[1], (ValueList{6}));
}

}  // namespace
}  // namespace vorandel
