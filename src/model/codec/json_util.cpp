#include "model/codec/json_util.h"

#include <fstream>
#include <iterator>

#include "model/codec/codec_util.h"
#include "model/codec/json_converters.h"
#include "model/codec/json_reader.h"
#include "model/codec/json_writer.h"

namespace tilehaven::model {

std::string JsonUtil::ToJson(const Bytes& bytes) { return '"' + CodecUtil::Base64Encode(AsText(bytes)) + '"'; }

Shared<Model> JsonUtil::FromJson(std::string_view json, const ClassInfo& type) { return ReadJsonRecord(json, type); }

Shared<Model> JsonUtil::FromInflatedJson(const std::string& json, const ClassInfo& type) {
  return ReadJsonRecord(json, type, json.capacity() - json.size());
}

std::string JsonUtil::WriteRecord(const Model* record, Secrets secrets) {
  if (!record) return "null";
  const JsonTypeInfo* tagging = JsonModelConverter::TypeInfoOf(record->GetClass());
  JsonWriter writer(secrets == Secrets::Mask);
  writer.WriteRecord(record->GetClass(), AddressOf(*record), tagging ? tagging->propertyName : "");
  return writer.Take();
}

std::string JsonUtil::ToJson(const Model& record, const KnownJson& known) {
  const JsonTypeInfo* tagging = JsonModelConverter::TypeInfoOf(record.GetClass());
  JsonWriter writer(false, &known);
  writer.WriteRecord(record.GetClass(), AddressOf(record), tagging ? tagging->propertyName : "");
  return writer.Take();
}

std::string JsonUtil::WriteValue(const Type& type, const void* value, Secrets secrets) {
  JsonWriter writer(secrets == Secrets::Mask);
  writer.Write(type, value);
  return writer.Take();
}

void JsonUtil::Read(std::string_view json, const Type& type, void* value) {
  ReadJson(json, type, value, BareDates::OutsideRecords);
}

void JsonUtil::ReadFile(const std::filesystem::path& file, const Type& type, void* value) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw Error("Cannot read " + file.string());
  ReadJson(std::string(std::istreambuf_iterator<char>(stream), {}), type, value, BareDates::Everywhere);
}

std::optional<Bytes> JsonUtil::Deflate(std::string_view json) { return CodecUtil::Compress(json); }

std::optional<std::string> JsonUtil::DeflateAsString(std::string_view json) {
  return CodecUtil::CompressAsString(json);
}

std::optional<std::string> JsonUtil::Inflate(const Bytes& stream) { return CodecUtil::DecompressAsString(stream); }

std::optional<std::string> JsonUtil::Inflate(std::string_view data) { return CodecUtil::DecompressAsString(data); }

}  // namespace tilehaven::model
