#include "platform/core/RecordMapper.h"

#include "platform/core/Errors.h"
#include "platform/core/ParseAhead.h"

namespace Platform {

namespace {
struct TooDeep {};
}  // namespace

nlohmann::json RecordMapper::ParseTree(std::string_view text, std::string_view resourceName) {
  // Deeper trees would overflow the stack of whoever walks them.
  const auto limit = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    if (depth > kMaxDepth) throw TooDeep{};
    return true;
  };
  try {
    return nlohmann::json::parse(text.begin(), text.end(), limit);
  } catch (const TooDeep&) {
    throw ResourceError(std::string(resourceName) + ": nested more than " + std::to_string(kMaxDepth) + " levels deep");
  } catch (const nlohmann::json::parse_error& e) {
    throw ResourceError(std::string(resourceName) + ": malformed JSON: " + e.what());
  } catch (const nlohmann::json::exception& e) {  // a number too large to hold
    throw ResourceError(std::string(resourceName) + ": " + e.what());
  }
}

nlohmann::json RecordMapper::LoadTree(std::string_view path) {
  std::optional<nlohmann::json> tree = ParseAhead::Load(path);
  if (!tree) throw ResourceError(std::string(path) + ": resource not found");
  return std::move(*tree);
}

std::string_view RecordMapper::KindName(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return "boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
      return "integer";
    case nlohmann::json::value_t::number_float:
      return "number";
    case nlohmann::json::value_t::string:
      return "string";
    case nlohmann::json::value_t::array:
      return "array";
    case nlohmann::json::value_t::object:
      return "object";
    default:
      return "binary";
  }
}

namespace {
std::string Prefix(const std::string& resource, const std::string& path) {
  return path.empty() ? resource + ": " : resource + ": " + path + ": ";
}
}  // namespace

void RecordMapper::Mismatch(const Where& where, std::string_view expected, const nlohmann::json& got) {
  throw ResourceError(Prefix(where.resource, where.path) + "expected " + std::string(expected) + ", got " +
                      std::string(KindName(got)));
}

void RecordMapper::OutOfRange(const Where& where, const nlohmann::json& got) {
  throw ResourceError(Prefix(where.resource, where.path) + "value " + got.dump() + " out of range");
}

}  // namespace Platform
