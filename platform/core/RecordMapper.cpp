/*
 * Builds JSON trees for the record templates in the header and words the errors they raise.
 * ParseTree feeds parser events through a depth-counting wrapper into nlohmann's tree builder and
 * turns parse failures into ResourceError, so callers handle one error type for bad content.
 * Mismatch and OutOfRange are called by Read when a value does not fit its field, and both build
 * on the same resource and path prefix.
 */
#include "platform/core/RecordMapper.h"

#include "platform/core/Errors.h"
#include "platform/core/ParseAhead.h"

namespace Platform {

namespace {
// Carries no data and is unrelated to nlohmann's exceptions, so it unwinds the parser and
// ParseTree can tell it apart from malformed text.
struct TooDeep {};

// nlohmann's own tree builder, refusing nesting deeper than kMaxDepth as it reads: deeper trees
// would overflow the stack of whoever walks them. Its parse with a callback checks the same at
// every value, and costs a third more.
class DepthLimitedTree {
 public:
  using Json = nlohmann::json;
  // Passing true makes the builder throw its errors instead of only recording them, which is what
  // ParseTree's handlers depend on.
  explicit DepthLimitedTree(Json& root) : tree_(root, true) {}
  bool null() { return Shallow() && tree_.null(); }
  bool boolean(bool value) { return Shallow() && tree_.boolean(value); }
  bool number_integer(Json::number_integer_t value) { return Shallow() && tree_.number_integer(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return Shallow() && tree_.number_unsigned(value); }
  bool number_float(Json::number_float_t value, const Json::string_t& text) {
    return Shallow() && tree_.number_float(value, text);
  }
  bool string(Json::string_t& value) { return Shallow() && tree_.string(value); }
  bool binary(Json::binary_t& value) { return Shallow() && tree_.binary(value); }
  bool key(Json::string_t& name) { return Shallow() && tree_.key(name); }
  bool start_object(std::size_t size) {
    Open();
    return tree_.start_object(size);
  }
  bool end_object() {
    --open_;
    return tree_.end_object();
  }
  bool start_array(std::size_t size) {
    Open();
    return tree_.start_array(size);
  }
  bool end_array() {
    --open_;
    return tree_.end_array();
  }
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
    return tree_.parse_error(position, token, error);  // throws it
  }

 private:
  bool Shallow() const {
    // open_ counts the containers around the current event, and Open() checks before adding one.
    // With 64 open a value still passes; with 65 the first key or value inside throws.
    if (open_ > RecordMapper::kMaxDepth) throw TooDeep{};
    return true;
  }
  void Open() {
    Shallow();
    ++open_;
  }
  nlohmann::detail::json_sax_dom_parser<Json> tree_;
  int open_ = 0;
};
}  // namespace

nlohmann::json RecordMapper::ParseTree(std::string_view text, std::string_view resourceName) {
  try {
    nlohmann::json root;
    DepthLimitedTree tree(root);
    // The returned bool can be dropped because a failure arrives as an exception.
    nlohmann::json::sax_parse(text.begin(), text.end(), &tree);
    return root;
  } catch (const TooDeep&) {
    throw ResourceError(std::string(resourceName) + ": nested more than " + std::to_string(kMaxDepth) + " levels deep");
  } catch (const nlohmann::json::parse_error& e) {
    // parse_error derives from json::exception, so its handler has to come before the general one
    // to be reached.
    throw ResourceError(std::string(resourceName) + ": malformed JSON: " + e.what());
  } catch (const nlohmann::json::exception& e) {  // a number too large to hold
    throw ResourceError(std::string(resourceName) + ": " + e.what());
  }
}

nlohmann::json RecordMapper::LoadTree(std::string_view path) {
  std::optional<nlohmann::json> tree = ParseAhead::Load(path);
  if (!tree) throw ResourceError(std::string(path) + ": resource not found");
  // *tree is an lvalue, so without the move the whole tree would be copied.
  return std::move(*tree);
}

// Matches the type tests in Read: 5 is held as unsigned and -5 as signed, both "integer", while
// 5.0 is a float, so an integer field given it reports "expected integer, got number".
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
// The path is empty when the root value itself is wrong, giving for example "levels: expected
// object, got array".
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
