/*
 * Checks the picture list of TLead and its current item, which Bitmap, SetBitmap and CurrentBitmap
 * work on. Inserting, removing and clearing change the list, and the tests follow what becomes of
 * the current index each time. The last test looks at addresses and shared pointers to see when
 * items and copied controls use one picture and when a change gives an item its own.
 */
#include <gtest/gtest.h>

#include <utility>

#include "core/engine/TLead.h"

namespace dw {
namespace {

// Pictures told apart by their width.
Raster Picture(int width) { return Raster(width, 2, 24); }

// A list holding pictures of the given widths, the first one current.
TLead ListOf(std::initializer_list<int> widths) {
  TLead lead;
  // The first insertion makes its item current, and appending the others leaves the index at 0.
  for (int w : widths) lead.InsertBitmapListItem(-1, Picture(w));
  return lead;
}

std::vector<int> Widths(const TLead& lead) {
  std::vector<int> widths;
  // The list is const here, so reading the widths cannot separate shared pictures.
  for (int i = 0; i < lead.BitmapListCount(); ++i) widths.push_back(lead.BitmapListItem(i).Width());
  return widths;
}

TEST(TLeadTest, EmptyControlHasNoPicture) {
  TLead lead;
  EXPECT_FALSE(lead.HasBitmap());
  EXPECT_EQ(lead.BitmapListCount(), 0);
  EXPECT_TRUE(lead.Bitmap().Empty());
  // With no item, Bitmap still yields an empty picture to read, while CurrentBitmap yields null,
  // so code that edits must check the pointer.
  EXPECT_EQ(lead.CurrentBitmap(), nullptr);
}

TEST(TLeadTest, SetBitmapOnEmptyControlMakesOneItemList) {
  TLead lead;
  lead.SetBitmap(Picture(3));
  EXPECT_EQ(Widths(lead), (std::vector<int>{3}));
  EXPECT_EQ(lead.BitmapListIndex(), 0);
  EXPECT_EQ(lead.Bitmap().Width(), 3);
}

TEST(TLeadTest, SetBitmapReplacesOnlyTheCurrentItem) {
  TLead lead = ListOf({1, 2, 3});
  lead.SetBitmapListIndex(1);
  lead.SetBitmap(Picture(7));
  EXPECT_EQ(Widths(lead), (std::vector<int>{1, 7, 3}));
  EXPECT_EQ(lead.BitmapListIndex(), 1);
}

TEST(TLeadTest, SetBitmapStoresACopy) {
  TLead lead;
  Raster picture(2, 2, 24);
  lead.SetBitmap(picture);
  picture.Set(0, 0, {9, 9, 9});
  // A new picture starts out black, and the later change to the caller's picture must not reach
  // the stored one.
  EXPECT_EQ(lead.Bitmap().At(0, 0), (Rgb{0, 0, 0}));
}

TEST(TLeadTest, EmptyPictureRemovesTheCurrentItem) {
  TLead lead = ListOf({1, 2, 3});
  lead.SetBitmapListIndex(1);
  // Removing index 1 of {1, 2, 3} leaves the index at 1, now width 3. Removing that one leaves no
  // item at 1, so the index steps back to 0.
  lead.SetBitmap(Raster());
  EXPECT_EQ(Widths(lead), (std::vector<int>{1, 3}));
  EXPECT_EQ(lead.Bitmap().Width(), 3) << "the next item becomes current";

  lead.SetBitmap(Raster());
  EXPECT_EQ(Widths(lead), (std::vector<int>{1}));
  EXPECT_EQ(lead.Bitmap().Width(), 1) << "removing the last item makes the new last current";

  lead.SetBitmap(Raster());
  EXPECT_FALSE(lead.HasBitmap());
  // Removing from an empty list does nothing.
  lead.SetBitmap(Raster());
  EXPECT_FALSE(lead.HasBitmap());
}

TEST(TLeadTest, InsertAppendsForMinusOneAndIndexesPastTheEnd) {
  TLead lead = ListOf({1, 2});
  lead.InsertBitmapListItem(-1, Picture(3));
  lead.InsertBitmapListItem(99, Picture(4));
  // The list holds four items by now, so index 4 is the position just past the end.
  lead.InsertBitmapListItem(4, Picture(5));
  EXPECT_EQ(Widths(lead), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(lead.BitmapListIndex(), 0);
}

TEST(TLeadTest, InsertKeepsTheCurrentPicture) {
  struct Case {
    int current;
    int insertAt;
    std::vector<int> widths;
  };
  // The current picture stays the same, not its index: with item 1 current, inserting at 0 or 1
  // moves it to index 2, while inserting at 2 leaves it at 1.
  const Case cases[] = {
      {1, 0, {9, 1, 2, 3}},  // before the current item
      {1, 1, {1, 9, 2, 3}},  // at the current item
      {1, 2, {1, 2, 9, 3}},  // after it
      {2, -1, {1, 2, 3, 9}},
  };
  for (const Case& c : cases) {
    TLead lead = ListOf({1, 2, 3});
    lead.SetBitmapListIndex(c.current);
    const int currentWidth = lead.Bitmap().Width();
    lead.InsertBitmapListItem(c.insertAt, Picture(9));
    EXPECT_EQ(Widths(lead), c.widths) << "insert at " << c.insertAt;
    EXPECT_EQ(lead.Bitmap().Width(), currentWidth) << "insert at " << c.insertAt;
  }
}

TEST(TLeadTest, InsertIntoEmptyListMakesTheItemCurrent) {
  TLead lead;
  lead.InsertBitmapListItem(5, Picture(4));
  EXPECT_EQ(lead.BitmapListIndex(), 0);
  EXPECT_EQ(lead.Bitmap().Width(), 4);
}

TEST(TLeadTest, OutOfRangeIndexIsIgnored) {
  TLead lead = ListOf({1, 2, 3});
  lead.SetBitmapListIndex(2);
  // Index 3 equals the count, the first value out of range; the index must stay at 2 and not be
  // clamped or reset.
  lead.SetBitmapListIndex(3);
  lead.SetBitmapListIndex(-1);
  EXPECT_EQ(lead.BitmapListIndex(), 2);
}

TEST(TLeadTest, EditsOfTheCurrentPictureStayInTheList) {
  TLead lead = ListOf({1, 2});
  lead.SetBitmapListIndex(1);
  // The pointer leads to the list's own item, so the edit outlives the switch to another item.
  lead.CurrentBitmap()->Set(0, 0, {1, 2, 3});
  lead.SetBitmapListIndex(0);
  EXPECT_EQ(lead.BitmapListItem(1).At(0, 0), (Rgb{1, 2, 3}));
}

TEST(TLeadTest, ClearBitmapListRemovesEveryPicture) {
  TLead lead = ListOf({1, 2, 3});
  lead.SetBitmapListIndex(2);
  lead.ClearBitmapList();
  EXPECT_FALSE(lead.HasBitmap());
  // The index was 2 before clearing; it must return to 0 so that the next SetBitmap starts a fresh
  // list.
  EXPECT_EQ(lead.BitmapListIndex(), 0);
  EXPECT_TRUE(lead.Bitmap().Empty());

  lead.SetBitmap(Picture(5));
  EXPECT_EQ(Widths(lead), (std::vector<int>{5}));
}

// Items and controls share pictures; each behaves as its own copy.
TEST(TLeadTest, SharedPicturesAreCopiedOnlyWhenChanged) {
  TLead lead = ListOf({3});
  // Both items now refer to one picture, and copying the control adds two more holders of it.
  lead.InsertBitmapListItem(-1, lead.SharedBitmapListItem(0));
  const TLead copy = lead;
  EXPECT_EQ(&lead.SharedBitmapListItem(1)->Data()[0], &lead.SharedBitmapListItem(0)->Data()[0]);
  EXPECT_EQ(copy.SharedBitmapListItem(0), lead.SharedBitmapListItem(0));

  // Reading through the const list copies nothing.
  const Raster* held = &std::as_const(lead).BitmapListItem(1);
  EXPECT_EQ(held, &std::as_const(lead).BitmapListItem(0));

  // The non-const access gives item 1 a picture of its own before the fill, so the other three
  // holders keep the black one.
  lead.BitmapListItem(1).Fill({9, 9, 9});
  EXPECT_EQ(lead.BitmapListItem(1).At(0, 0), (Rgb{9, 9, 9}));
  EXPECT_EQ(lead.BitmapListItem(0).At(0, 0), (Rgb{}));
  EXPECT_EQ(copy.BitmapListItem(0).At(0, 0), (Rgb{}));
  EXPECT_EQ(copy.BitmapListItem(1).At(0, 0), (Rgb{}));

  // A picture held once is changed in place.
  TLead alone = ListOf({4});
  // The address is read through the const list so that the check itself cannot cause a copy.
  const Raster* before = &std::as_const(alone).BitmapListItem(0);
  alone.CurrentBitmap()->Fill({1, 2, 3});
  EXPECT_EQ(&std::as_const(alone).BitmapListItem(0), before);

  TLead view;
  view.SetBitmap(copy.SharedBitmap());
  EXPECT_EQ(view.SharedBitmap(), copy.SharedBitmap());
  // A null picture empties the item in view alone; copy still holds the picture they shared.
  view.SetBitmapListItem(0, nullptr);
  EXPECT_TRUE(view.Bitmap().Empty());
  EXPECT_EQ(copy.Bitmap().Width(), 3);
}

}  // namespace
}  // namespace dw
