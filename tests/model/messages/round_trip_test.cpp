/*
 * Sends one filled-in object of each request and response class through its packet and back, then
 * checks field by field what arrives. The walk over the reflected fields runs twice: the first
 * writes a value into each leaf, the second, on the received object, expects the same value.
 * Nothing is stored between the two walks; the values follow from a running count, so both must
 * visit the fields in the same order.
 */
#include <gtest/gtest.h>

#include "base/class_registry.h"
#include "model/codec/json_value.h"
#include "model/codec/packets.h"
#include "model/codec/record_classes.h"
#include "model/codec/request_message.h"
#include "model/codec/response_message.h"
#include "sim/doubles/virtual_platform.h"

namespace tilehaven::model {
namespace {

// Walks a value and gives each leaf a value of its own. A second walk expects those values, so the comparison owes
// nothing to the codec.
class Pattern {
 public:
  enum class Mode { Fill, Expect };

  explicit Pattern(Mode mode) : fills(mode == Mode::Fill) {}

  void VisitRecord(const ClassInfo& type, void* record) {
    enclosing.push_back(&type);
    for (const Field& field : type.Fields()) {
      // The writer sets the outermost tag itself.
      if (enclosing.size() == 1 && field.name == "_class") continue;
      name = type.Name() + "." + std::string(field.name);
      Visit(*field.type, field.In(record));
    }
    enclosing.pop_back();
  }

 private:
  // T has to be exactly the C++ type of the field, since the cast from void* checks nothing. The
  // comparison also runs right after filling, which shows that the type's equality holds for the
  // value just written.
  template <class T>
  void Leaf(void* value, const T& wanted) {
    if (fills) *static_cast<T*>(value) = wanted;
    EXPECT_TRUE(*static_cast<T*>(value) == wanted) << name;
  }

  void Visit(const Type& type, void* value) {
    // Containers use up a number as well as leaves: a list that is visit 5 gives its element
    // number 6. An Int32 at visit 3 gets -3.
    const int n = ++count;
    switch (type.kind) {
      case TypeKind::Bool:
        return Leaf(value, true);
      case TypeKind::Int32:
        return Leaf(value, -n);
      case TypeKind::Int64:
        // Near the top of the range, so a detour through a double, which is exact only up to 2^53,
        // would change the value.
        return Leaf(value, INT64_MAX - n);
      case TypeKind::Float:
        return Leaf(value, static_cast<float>(n) / 7);
      case TypeKind::Double:
        return Leaf(value, n / 7.0);
      case TypeKind::String:
        // The text needs both UTF-8 and an escaped quote to survive.
        return Leaf(value, "牌\"" + std::to_string(n));
      case TypeKind::Date:
        return Leaf(value, DateTime(2026, 1, 1).AddMilliseconds(n * 1001.0));
      case TypeKind::Custom:
        return Leaf(value, JsonValue::Of(std::vector{n}));
      case TypeKind::Enum:
        return VisitEnum(static_cast<const EnumType&>(type), value);
      case TypeKind::Nullable:
        return VisitNullable(static_cast<const NullableType&>(type), value);
      case TypeKind::List:
        return VisitList(static_cast<const ListType&>(type), value);
      case TypeKind::Map:
        return VisitMap(static_cast<const MapType&>(type), value);
      case TypeKind::Record:
        // Seasons hold seasons.
        if (const ClassInfo& record = static_cast<const RecordType&>(type).Class();
            !std::ranges::count(enclosing, &record)) {
          VisitRecord(record, value);
        }
    }
  }

  void VisitEnum(const EnumType& type, void* value) {
    // Takes the last entry, so the enum's table must not be empty.
    const int64_t last = type.Table().Entries().back().value;
    if (fills) type.Set(value, last);
    EXPECT_EQ(type.Get(value), last) << name;
  }

  void VisitNullable(const NullableType& type, void* value) {
    void* inner = fills ? type.Emplace(value) : const_cast<void*>(type.Get(value));
    // A failed assertion leaves this method but not the walk. The inner value is then not counted,
    // so later fields expect shifted numbers and fail too; the first failure is the one to read.
    ASSERT_TRUE(inner) << name;
    Visit(type.Inner(), inner);
  }

  void VisitList(const ListType& type, void* list) {
    if (fills) {
      type.Clear(list, 1);
      type.Append(list);
    }
    ASSERT_EQ(type.Size(list), 1u) << name;
    Visit(type.Element(), const_cast<void*>(type.At(list, 0)));
  }

  void VisitMap(const MapType& type, void* map) {
    const size_t sizeBefore = type.Size(map);
    // When expecting, Insert has to find the row that was received. If the key was lost, Insert
    // adds a row, and the changed size gives it away.
    void* value = type.Insert(map, "7");
    ASSERT_TRUE(fills || type.Size(map) == sizeBefore) << name;
    Visit(type.Value(), value);
  }

  bool fills;
  int count = 0;
  std::string name;
  // The types from the outermost record down to the current one; its depth singles out the
  // outermost tag, its content breaks cycles.
  std::vector<const ClassInfo*> enclosing;
};

TEST(RoundTrip, EveryMessageKeepsEveryField) {
  const sim::VirtualPlatform platform;
  int requests = 0;
  int responses = 0;
  for (const ClassInfo* type : RecordClasses().All()) {
    // Asking the base class leaves out RequestMessage and ResponseMessage themselves.
    const bool isRequest = type->BaseClass()->IsA(RequestMessage::Class());
    if (!isRequest && !type->BaseClass()->IsA(ResponseMessage::Class())) continue;
    SCOPED_TRACE(type->Name());
    ++(isRequest ? requests : responses);
    const std::string kind = isRequest ? "model.request." : "model.response.";
    EXPECT_TRUE(type->Name().starts_with("com.qrv.mahjong.game." + kind) ||
                type->Name().starts_with("com.qrv.game." + kind));

    const std::unique_ptr<Reflected> sent = type->Create();
    Pattern(Pattern::Mode::Fill).VisitRecord(*type, AddressOf(*sent));
    Shared<Model> received;
    if (isRequest) {
      received =
          RequestPacket::FromData(RequestPacket("socket", static_cast<RequestMessage&>(*sent)).ToData())->GetMessage();
    } else {
      received = ResponsePacket::FromData(ResponsePacket(static_cast<ResponseMessage&>(*sent)).ToData())->GetMessage();
    }
    // Must hold before the second walk, which reads the object's memory by the field table of the
    // sent type.
    ASSERT_EQ(&received->GetClass(), type);
    // A new Pattern, so the count starts from zero again.
    Pattern(Pattern::Mode::Expect).VisitRecord(*type, AddressOf(*received));
  }
  // Without these two a registry that lists no messages would pass.
  EXPECT_GT(requests, 0);
  EXPECT_GT(responses, 0);
}

}  // namespace
}  // namespace tilehaven::model
