/*
 * Parses JSON text with simdjson and fills C++ values from it, guided by runtime type
 * descriptions. Document owns the parse and retries once with repaired characters; Reader then
 * walks the elements and recurses through lists, maps, optionals and records. ReadJson fills a
 * value that the caller owns, while ReadJsonRecord first picks a class by its tag and creates the
 * object. Reading writes straight into the target, so a FormatError halfway leaves it partly
 * filled. The elements point into the parser, so the Document must outlive the reading.
 */
#include "model/codec/json_reader.h"

#include <re2/re2.h>
#include <simdjson.h>

#include <cmath>
#include <limits>
#include <utility>

#include "base/format.h"
#include "base/text.h"
#include "model/codec/json_converters.h"
#include "model/codec/json_value.h"
#include "model/model.h"

namespace tilehaven::model {
namespace {

using Element = simdjson::dom::element;

// A server that cuts a name in the middle of a character must not cost us the whole message, so invalid UTF-8 and
// escapes of half a surrogate pair become replacement characters.
std::string RepairCharacters(std::string_view json) {
  static const RE2 escape(R"((\\u[dD][89abAB]\w\w\\u[dD][c-fC-F]\w\w|\\\\)|\\u[dD][89a-fA-F][[:xdigit:]]{2})");
  const std::string valid = EncodeUtf8(DecodeUtf8(json));
  std::string repaired;
  size_t position = 0;
  re2::StringPiece match[2];
  while (escape.Match(valid, position, valid.size(), RE2::UNANCHORED, match, 2)) {
    const size_t start = match[0].data() - valid.data();
    const bool isSound = !match[1].empty();
    repaired.append(valid, position, start - position).append(isSound ? match[1].as_string() : "\\ufffd");
    position = start + match[0].size();
  }
  return repaired.append(valid, position);
}

// A parsed text. Only one may live on a thread at a time.
class Document {
 public:
  explicit Document(std::string_view json, size_t roomAfter = 0) {
    simdjson::error_code error = Parse(json, roomAfter);
    // The repair copies the whole text, so it runs only after the parser has objected to the
    // characters. Other errors, and a second failure, go straight to the throw.
    if (error == simdjson::UTF8_ERROR || error == simdjson::STRING_ERROR) error = Parse(RepairCharacters(json), 0);
    if (error) throw FormatError(Format("Invalid JSON: {0}", simdjson::error_message(error)));
  }

  Element Root() const { return root; }

 private:
  static constexpr size_t LONGEST_FOR_KEPT_PARSER = 1 << 20;

  // Callers promise room in terms of JSON_READ_PADDING, so it must cover all that simdjson may
  // read past the end.
  static_assert(JSON_READ_PADDING >= simdjson::SIMDJSON_PADDING);

  simdjson::error_code Parse(std::string_view json, size_t roomAfter) {
    if (json.empty()) return simdjson::EMPTY;
    // A parser's buffers are costly to make, but those of a huge text should not stay with the thread.
    thread_local simdjson::dom::parser keptParser;
    // A second parse with the kept parser overwrites the buffers that the first root points into,
    // hence the limit of one Document per thread. Texts over 1 MiB use the parser that dies with
    // this object.
    simdjson::dom::parser& parser = json.size() <= LONGEST_FOR_KEPT_PARSER ? keptParser : ownParser;
    // Allocating here sets the nesting limit along with the room. A parser that is already large
    // enough keeps both.
    if (parser.capacity() < json.size()) {
      if (const simdjson::error_code error = parser.allocate(json.size(), MAX_JSON_DEPTH)) return error;
    }
    // The last argument makes simdjson copy the text into a padded buffer. Only a caller that
    // vouches for enough readable bytes after the text avoids that copy.
    return parser.parse(json.data(), json.size(), roomAfter < JSON_READ_PADDING).get(root);
  }

  simdjson::dom::parser ownParser;
  Element root;
};

// A missing member, a value that is not a string and a lookup in something that is not an object
// all give nothing.
std::optional<std::string_view> TextOf(simdjson::simdjson_result<Element> element) {
  std::string_view text;
  return element.get(text) ? std::nullopt : std::optional(text);
}

std::optional<std::string_view> TextOf(Element element) {
  return TextOf(simdjson::simdjson_result(std::move(element)));
}

class Reader {
 public:
  explicit Reader(BareDates bareDates) : bareDates(bareDates) {}

  // The casts are unchecked: `value` must point to a live object of the C++ type that `type`
  // describes.
  void Read(Element element, const Type& type, void* value) {
    switch (type.kind) {
      case TypeKind::Bool:
        *static_cast<bool*>(value) = Expect<bool>(element, "true or false");
        return;
      case TypeKind::Int32:
        return ReadInteger(element, *static_cast<int32_t*>(value));
      case TypeKind::Int64:
        return ReadInteger(element, *static_cast<int64_t*>(value));
      case TypeKind::Float:
        return ReadFloat(element, *static_cast<float*>(value));
      case TypeKind::Double:
        return ReadFloat(element, *static_cast<double*>(value));
      case TypeKind::String:
        *static_cast<std::string*>(value) = element.is_null() ? "" : Expect<std::string_view>(element, "a text");
        return;
      case TypeKind::Date:
        return ReadDate(element, type, value);
      case TypeKind::Enum:
        return ReadEnum(element, type, value);
      case TypeKind::Nullable:
        return ReadNullable(element, static_cast<const NullableType&>(type), value);
      case TypeKind::List:
        return ReadList(element, static_cast<const ListType&>(type), value);
      case TypeKind::Map:
        return ReadMap(element, static_cast<const MapType&>(type), value);
      case TypeKind::Record:
        return ReadRecord(element, static_cast<const RecordType&>(type).Class(), value);
      case TypeKind::Custom:
        // Custom types are told apart by the address of their description. The element is kept as
        // compact text, not read into fields.
        if (&type != &TYPE_OF<JsonValue>) throw Error("a field of this type has no JSON form");
        *static_cast<JsonValue*>(value) = JsonValue::FromValidJson(simdjson::minify(element));
        return;
    }
  }

  // A null leaves the record as it was, with its present field values.
  void ReadRecord(Element element, const ClassInfo& type, void* record) {
    if (element.is_null()) return;
    const auto members = Expect<simdjson::dom::object>(element, "an object");
    CountItems(1);
    const Field* const outerField = currentField;
    // Once inside a model record, everything nested counts as inside too, even a class that is no
    // model itself. ReadDate depends on this.
    const bool wasInRecord = std::exchange(inRecord, inRecord || JsonModelConverter::CanConvert(type));

    // Members mostly come in the order of the fields, which saves looking them up.
    const Field* expected = type.Fields().data();
    const Field* const end = expected + type.Fields().size();
    for (const auto [name, member] : members) {
      // With fields a, b, c and members a, x, b, the unknown x is looked up and skipped, and b
      // still matches the guess. After a member out of order, the guess resumes behind the field
      // that was found.
      const Field* field = expected != end && expected->name == name ? expected : type.FindField(name);
      if (!field) continue;
      currentField = field;
      Read(member, *field->type, field->In(record));
      expected = field + 1;
    }

    // Restored so that a later failure in the outer record names the right field and its dates
    // follow the outer rule.
    inRecord = wasInRecord;
    currentField = outerField;
  }

 private:
  // The message goes to the log, so it never quotes the value.
  [[noreturn]] void Fail(std::string_view expected) const {
    throw FormatError(Format("Expected {0} for {1}", expected, currentField ? currentField->name : "the JSON text"));
  }

  template <class T>
  T Expect(Element element, std::string_view expected) const {
    T value{};
    if (element.get(value)) Fail(expected);
    return value;
  }

  // The total runs over the whole text, not per container: a list of three records counts three
  // elements and three records, so six. Containers are counted before they are filled, which stops
  // an oversized one early.
  void CountItems(size_t count) {
    items += count;
    if (items > MAX_JSON_ITEMS) Fail("fewer items");
  }

  template <class Integer>
  void ReadInteger(Element element, Integer& value) const {
    int64_t number = 0;
    if (element.get(number)) {
      // 5.0 and 1e6 are whole numbers too.
      const auto real = Expect<double>(element, "a whole number");
      if (real != std::trunc(real)) Fail("a whole number");
      // Checked before the cast, which is undefined for a double outside the range of int64_t.
      // 9223372036854775808 arrives here as 0x1p63 and fails.
      if (std::abs(real) >= 0x1p63) Fail("a smaller number");
      number = static_cast<int64_t>(real);
    }
    // 3000000000 fits the 64-bit number but not an Int32 field, so it fails instead of wrapping.
    if (!std::in_range<Integer>(number)) Fail("a smaller number");
    value = static_cast<Integer>(number);
  }

  template <class Float>
  void ReadFloat(Element element, Float& value) const {
    const auto number = Expect<double>(element, "a number");
    // Narrowing a double beyond the float range is undefined, so 1e39 must fail here for a Float
    // field.
    if (std::abs(number) > std::numeric_limits<Float>::max()) Fail("a smaller number");
    value = static_cast<Float>(number);
  }

  void ReadDate(Element element, const Type& type, void* value) const {
    // Where a bare text is not accepted, the lookup of the member finds nothing in it, so the date
    // becomes null or zero without an error.
    const bool isBare = element.is_string() && (!inRecord || bareDates == BareDates::Everywhere);
    JsonDateConverter::ReadJson(isBare ? TextOf(element) : TextOf(element[JsonDateConverter::MEMBER]), type, value);
  }

  void ReadEnum(Element element, const Type& type, void* value) const {
    if (!JsonNullableEnumConverter::ReadJson(TextOf(element), type, value)) Fail("a declared name");
  }

  void ReadNullable(Element element, const NullableType& type, void* value) {
    if (element.is_null()) return type.Clear(value);
    // Dates and enums are passed on with their optional type, as their converters also turn
    // unusable text into null. Emplacing first would leave a value there.
    if (JsonDateConverter::CanConvert(type)) return ReadDate(element, type, value);
    if (JsonNullableEnumConverter::CanConvert(type)) return ReadEnum(element, type, value);
    Read(element, type.Inner(), type.Emplace(value));
  }

  void ReadList(Element element, const ListType& type, void* list) {
    if (element.is_null()) return type.Clear(list, 0);
    const auto elements = Expect<simdjson::dom::array>(element, "an array");
    CountItems(elements.size());
    type.Clear(list, elements.size());
    const Type& elementType = type.Element();
    // Each item is read completely before the next Append, so no pointer to an element is held
    // while the list grows.
    for (const Element item : elements) Read(item, elementType, type.Append(list));
  }

  // What the map starts with stays, unless a member replaces it: the season counters rely on that.
  void ReadMap(Element element, const MapType& type, void* map) {
    if (element.is_null()) return type.Clear(map);
    const auto members = Expect<simdjson::dom::object>(element, "an object");
    CountItems(members.size());
    const Type& valueType = type.Value();
    for (const auto [key, member] : members) {
      const size_t sizeBefore = type.Size(map);
      void* value = type.Insert(map, key);
      // An unchanged size means that the key was already there. Its inner map is emptied so that
      // it is replaced, not merged: {"a":{"x":1}} read over with {"a":{"y":2}} ends as
      // {"a":{"y":2}}.
      if (valueType.kind == TypeKind::Map && type.Size(map) == sizeBefore) {
        static_cast<const MapType&>(valueType).Clear(value);
      }
      Read(member, valueType, value);
    }
  }

  BareDates bareDates;
  bool inRecord = false;
  const Field* currentField = nullptr;
  size_t items = 0;
};

}  // namespace

void ReadJson(std::string_view json, const Type& type, void* value, BareDates bareDates) {
  // The temporary Document lives until the end of this statement, so its root stays valid
  // throughout the read.
  Reader(bareDates).Read(Document(json).Root(), type, value);
}

Shared<Model> ReadJsonRecord(std::string_view json, const ClassInfo& requested, size_t roomAfter) {
  // Together with the check in ChooseClass, this makes the unchecked cast to Model at the end
  // valid.
  if (!JsonModelConverter::CanConvert(requested)) throw Error(requested.Name() + " is not a record class");
  const Document document(json, roomAfter);
  const Element root = document.Root();
  if (root.is_null()) return nullptr;

  const JsonTypeInfo* tagging = JsonModelConverter::TypeInfoOf(requested);
  // A missing tag, or one that is not a string, leaves the requested class in place.
  const std::optional<std::string_view> tag = tagging ? TextOf(root[tagging->propertyName]) : std::nullopt;
  const ClassInfo& type = tag ? JsonModelConverter::ChooseClass(requested, *tag) : requested;

  const std::shared_ptr<Reflected> record = type.Create();
  // The root is a model record, so Reader treats everything below it as inside a record and
  // accepts dates only in their $date form.
  Reader(BareDates::OutsideRecords).ReadRecord(root, type, AddressOf(*record));
  return std::static_pointer_cast<Model>(record);
}

}  // namespace tilehaven::model
