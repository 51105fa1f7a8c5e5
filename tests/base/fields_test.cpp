/*
 * Checks the descriptions that the DECLARE and DEFINE macros attach to classes: finding fields and
 * methods by name, setting them from text, and asking whether one class derives from another. Set
 * follows the usual path, from an object to its ClassInfo, then to a Field, and through the
 * field's type into the member's memory. The small class family below exists to make inheritance
 * and object layout matter.
 */
#include "base/fields.h"

#include <gtest/gtest.h>

#include "base/class_registry.h"
#include "base/handle.h"

namespace tilehaven {
namespace {

enum class Link { shop, friend_ = 7 };
ENUM_NAMES(Link, shop, friend_);

struct Price {
  DECLARE_STRUCT(Price);
  int64_t amount = 5;
  std::vector<Shared<Price>> alternatives;
};
DEFINE_CLASS(Price, "Price", FIELD(amount), FIELD(alternatives));

class Item : public Reflected {
  DECLARE_CLASS(Item, Reflected);
  const std::string& Name() const { return name; }
  void Rename(const std::string& text) { name = text; }

 private:
  std::string name;
};
DEFINE_CLASS(Item, "shop.Item", FIELD(name), METHOD(Rename));

// Its bytes push the Item part of an Offer away from the start of the object, so a field location
// that ignored the base offset would write into the wrong memory.
struct Padding {
  virtual ~Padding() = default;
  char bytes[24]{};
};

// Its described base does not lie at its start.
class Offer : public Padding, public Item {
  DECLARE_CLASS(Offer, Item);
  std::optional<Link> link;
  OrderedMap<int, Price> prices;
};
DEFINE_CLASS(Offer, "shop.Offer", FIELD(link), FIELD(prices));

class Voucher : public Offer {
  DECLARE_CLASS(Voucher, Offer);
};
DEFINE_CLASS(Voucher, "shop.Voucher");

class Gift : public Item {
  DECLARE_CLASS(Gift, Item);
};
DEFINE_CLASS(Gift, "shop.Gift");

void Set(Reflected& object, std::string_view name, std::string_view text) {
  const Field* field = object.GetClass().FindField(name);
  ASSERT_NE(field, nullptr);
  // A Reflected reference to an Offer points past Padding, into the middle of the object, so the
  // address goes through AddressOf before the field locates its member.
  field->type->Parse(text, field->In(AddressOf(object)));
}

TEST(Fields, ReachPrivateAndInheritedMembersOfAnObjectMadeByName) {
  ClassRegistry registry;
  registry.Add<Item, Offer>();
  // Lookup uses the text given to DEFINE_CLASS, not the C++ name.
  const std::unique_ptr<Reflected> made = registry.Find("shop.Offer")->Create();
  const auto& offer = dynamic_cast<Offer&>(*made);

  Set(*made, "name", "tea");
  Set(*made, "link", "friend");
  EXPECT_EQ(offer.Name(), "tea");
  EXPECT_EQ(offer.link, Link::friend_);
  EXPECT_THROW(Set(*made, "link", "Friend"), FormatError);
  // A map cannot be read from a single text; its entries go in one by one through MapType::Insert.
  EXPECT_THROW(Set(*made, "prices", "1"), FormatError);

  made->GetClass().FindMethod("Rename")->call(*made, "rice");
  EXPECT_EQ(offer.Name(), "rice");
  EXPECT_TRUE(Offer::Class().IsA(Item::Class()));
  EXPECT_FALSE(Item::Class().IsA(Offer::Class()));
}

TEST(Fields, AClassIsEachOfItsBasesAndNothingElse) {
  const std::vector<const ClassInfo*> classes = {&Reflected::Class(), &Item::Class(), &Offer::Class(),
                                                 &Voucher::Class(),   &Gift::Class(), &Price::Class()};
  for (const ClassInfo* derived : classes) {
    for (const ClassInfo* other : classes) {
      bool inLine = false;
      // Walking the base chain gives the expected answer for each of the 36 pairs, a class paired
      // with itself included.
      for (const ClassInfo* step = derived; step; step = step->BaseClass()) inLine = inLine || step == other;
      EXPECT_EQ(derived->IsA(*other), inLine) << derived->Name() << " and " << other->Name();
    }
  }
  // Fixed answers, independent of the walk above, which would agree with IsA if both relied on the
  // same broken chain.
  EXPECT_TRUE(Voucher::Class().IsA(Reflected::Class()));
  EXPECT_FALSE(Gift::Class().IsA(Offer::Class()));
}

TEST(Fields, MapsTakeKeysAsTextAndKeepTheirOrder) {
  Offer offer;
  // The cast is valid only because prices is a map; nothing checks it at run time.
  const auto& type = static_cast<const MapType&>(*Offer::Class().FindField("prices")->type);
  type.Insert(&offer.prices, "20");
  type.Insert(&offer.prices, "-3");
  EXPECT_THROW(type.Insert(&offer.prices, "three"), FormatError);

  // Keys stay in the order of insertion, not sorted, and the refused key left no entry behind.
  EXPECT_EQ(offer.prices.Keys(), (std::vector{20, -3}));
  EXPECT_EQ(offer.prices.At(-3).amount, 5);
  EXPECT_EQ(type.KeyAt(&offer.prices, 1), "-3");
}

}  // namespace
}  // namespace tilehaven
