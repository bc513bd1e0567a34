/*
 * Turns a designer file into a schema-checked JSON document, or throws a DataFileError that names
 * the place and the expectation. Text is read with a size limit, parsed, then validated, so the
 * schema check sees nothing that failed to parse. Parsing tries the library's own parser first and
 * falls back to a slower pass that tracks the JSON pointer. A failed validation is put into words
 * by walking schema and document side by side. Schema texts and compiled schemas stay in
 * process-wide caches behind one mutex; a VOLLEYRA_PACKED_DATA build leaves the schema part out.
 */
#include "platform/data/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#ifndef VOLLEYRA_PACKED_DATA
#include <valijson/adapters/nlohmann_json_adapter.hpp>
#include <valijson/schema.hpp>
#include <valijson/schema_parser.hpp>
#include <valijson/validation_results.hpp>
#include <valijson/validator.hpp>
#endif

#include "platform/data/assets.h"

namespace platform {

using nlohmann::json;

// The base class is initialised before the members, so the message is composed while file, pointer
// and expected still hold their text; the moves come after. With a pointer it reads "board.json:
// /rows/2: expected ...", without one the middle part is dropped.
DataFileError::DataFileError(std::string file, std::string pointer, std::string expected)
    : std::runtime_error(file + (pointer.empty() ? std::string() : ": " + pointer) + ": " + expected),
      file_(std::move(file)),
      pointer_(std::move(pointer)),
      expected_(std::move(expected)) {}

namespace {

// Escapes one key for use in a JSON pointer: "a/b~c" becomes "a~1b~0c". Going through the key once
// keeps the "~" of a new "~1" from being escaped again.
std::string Escape(const std::string& key) {
  std::string out;
  for (char c : key) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

// Builds the document while keeping the JSON pointer of the value being read, so that a number
// that does not fit or a nesting too deep is reported at its field.
class PointerSax {
 public:
  // The document is built in the caller's `root`, which must outlive this object.
  explicit PointerSax(json& root) : dom_(root, true) {}

  // The argument runs before Scalar does, so the value reaches the document first and the array
  // index moves on afterwards. If building throws, Pointer() still names this value.
  bool null() { return Scalar(dom_.null()); }
  bool boolean(bool v) { return Scalar(dom_.boolean(v)); }
  bool number_integer(json::number_integer_t v) { return Scalar(dom_.number_integer(v)); }
  bool number_unsigned(json::number_unsigned_t v) { return Scalar(dom_.number_unsigned(v)); }
  bool number_float(json::number_float_t v, const json::string_t& s) { return Scalar(dom_.number_float(v, s)); }
  bool string(json::string_t& v) { return Scalar(dom_.string(v)); }
  bool binary(json::binary_t& v) { return Scalar(dom_.binary(v)); }
  // Open runs first: a container nested too deep is refused before the document sees it, and
  // returning false stops the parser.
  bool start_object(std::size_t n) { return Open(false) && dom_.start_object(n); }
  bool key(json::string_t& k) {
    // A key comes only inside an object, so there is an open frame. The key stays there until the
    // next one replaces it, so a fault in its value is reported under it.
    frames_.back().key = k;
    frames_.back().hasKey = true;
    return dom_.key(k);
  }
  bool end_object() { return Close() && dom_.end_object(); }
  bool start_array(std::size_t n) { return Open(true) && dom_.start_array(n); }
  bool end_array() { return Close() && dom_.end_array(); }
  // A faulty value was never passed to Scalar, so the index has not moved past it and Pointer()
  // names the fault itself. The byte position is ignored because the message already carries line
  // and column.
  bool parse_error(std::size_t, const std::string& token, const json::exception& e) {
    failed_ = true;
    if (e.id == 406) {  // 1e400 and the like
      problem_ = "expected a number within range, found " + token;
      return false;
    }
    problem_ = e.what();
    // "[json.exception.parse_error.101] parse error at line 3, column 7: ..." reads better without its tag.
    if (auto tag = problem_.find("] "); problem_.rfind("[json.exception.", 0) == 0 && tag != std::string::npos)
      problem_ = problem_.substr(tag + 2);
    problem_ = "is not valid JSON: " + problem_;
    return false;
  }

  bool failed() const { return failed_; }
  const std::string& problem() const { return problem_; }
  // Joins one step per open container. In {"rows":[1,2,x]} the fault is met with key "rows" and
  // count 2, which gives "/rows/2". An object whose first key has not been read adds no step, so
  // the fault lands on the object.
  std::string Pointer() const {
    std::string p;
    for (const Frame& f : frames_)
      if (f.array || f.hasKey) p += "/" + (f.array ? std::to_string(f.count) : Escape(f.key));
    return p;
  }

 private:
  // One open container. For an array, `count` is the index of the element being read; for an
  // object, `key` is the latest key.
  struct Frame {
    bool array = false;
    std::size_t count = 0;
    std::string key;
    bool hasKey = false;
  };

  bool Scalar(bool ok) {
    Advance();
    return ok;
  }
  bool Open(bool array) {
    // The size is the depth before this container is added: 64 may be open and the 65th is
    // refused. No frame is pushed for it, so the pointer names the refused container. TooDeep
    // draws the line at the same place.
    if (static_cast<int>(frames_.size()) >= DataFile::kMaxDepth) {
      problem_ = "nested deeper than " + std::to_string(DataFile::kMaxDepth) + " levels";
      failed_ = true;
      return false;
    }
    frames_.push_back({array, 0, {}, false});
    return true;
  }
  bool Close() {
    // Pop first, then advance: a finished container counts as one element of its parent. Closing
    // the inner list of [[1,2],3] moves the outer index from 0 to 1.
    frames_.pop_back();
    Advance();
    return true;
  }
  void Advance() {
    // Objects are placed by key and a root scalar has no frame, so neither is counted.
    if (!frames_.empty() && frames_.back().array) ++frames_.back().count;
  }

  nlohmann::detail::json_sax_dom_parser<json> dom_;
  std::vector<Frame> frames_;
  std::string problem_;
  bool failed_ = false;
};

// --- schemas --------------------------------------------------------------------------------

#ifndef VOLLEYRA_PACKED_DATA
struct LoadedSchema {
  // The schema's JSON is kept beside its compiled form because Check reads it again to describe
  // what was expected.
  json doc;
  valijson::Schema schema;
};

// One lock for both schema caches. It is not recursive, so a function that holds it must not call
// another that takes it.
std::mutex& SchemaMutex() {
  static std::mutex mutex;
  return mutex;
}

// The schema's text, read once per process. Throws DataFileError.
const std::string& SchemaText(const std::string& name) {
  // A map keeps its elements in place when others are added, so the returned reference stays good
  // after the lock is released. When the read throws, nothing is stored and the next call reads
  // again.
  static std::map<std::string, std::string> cache;
  std::lock_guard lock(SchemaMutex());
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  return cache.emplace(name, DataFile::ReadText(Assets::SchemaDirectory() + "/" + name + ".schema.json")).first->second;
}

const LoadedSchema& SchemaNamed(const std::string& name) {
  // Fetched before the lock below is taken, because SchemaText takes the same mutex and would
  // deadlock inside it.
  const std::string& text = SchemaText(name);
  static std::map<std::string, std::unique_ptr<LoadedSchema>> cache;
  std::lock_guard lock(SchemaMutex());
  // The slot is filled only after parsing and compiling both succeed. A failure leaves it null, so
  // a later call tries again instead of finding half a schema.
  auto& slot = cache[name];
  if (!slot) {
    auto loaded = std::make_unique<LoadedSchema>();
    try {
      loaded->doc = json::parse(text);
      valijson::SchemaParser parser;
      valijson::adapters::NlohmannJsonAdapter adapter(loaded->doc);
      parser.populateSchema(adapter, loaded->schema);
    } catch (const std::exception& e) {
      // Thrown under the schema's file name, so the message does not blame the designer's file.
      throw DataFileError(name + ".schema.json", "", std::string("is not a usable schema: ") + e.what());
    }
    slot = std::move(loaded);
  }
  return *slot;
}
#endif

#ifndef VOLLEYRA_PACKED_DATA  // what a failed check says
// Follows "$ref" within the same document: "#/definitions/cell" is looked up as
// "/definitions/cell". Eight hops at most, so references that form a loop still end. Gives null
// for a reference to another document, a missing target or a schema that is not an object.
const json* Resolve(const json& root, const json* s) {
  for (int hops = 0; s && s->is_object() && hops < 8; ++hops) {
    auto ref = s->find("$ref");
    if (ref == s->end() || !ref->is_string()) break;
    std::string target = ref->get<std::string>();
    if (target.rfind("#", 0) != 0) return nullptr;
    try {
      s = &root.at(json::json_pointer(target.substr(1)));
    } catch (const std::exception&) {
      return nullptr;
    }
  }
  return s && s->is_object() ? s : nullptr;
}

// The subschema that governs the value at `steps` (object keys and array indices).
const json* SubschemaAt(const json& root, const std::vector<std::string>& steps, const json& doc) {
  const json* s = Resolve(root, &root);
  // The document is walked along with the schema because the value tells whether a step is an
  // index or a key. Steps "rows", "2" go through properties.rows and then its items.
  const json* v = &doc;
  for (const std::string& step : steps) {
    // Tested at the start of a step, so the last step may name a value that is absent. Check
    // relies on this to describe a missing property.
    if (!s || !v) return nullptr;
    if (v->is_array()) {
      auto items = s->find("items");
      if (items == s->end()) return nullptr;
      std::size_t i = std::stoul(step);
      // "items" may be a list with one schema per index, or a single schema for all the elements.
      s = Resolve(root, items->is_array() ? (i < items->size() ? &(*items)[i] : nullptr) : &*items);
      v = i < v->size() ? &(*v)[i] : nullptr;
    } else {
      // A named property wins over "additionalProperties", which counts only as an object: a plain
      // true or false says nothing about the value.
      auto props = s->find("properties");
      const json* next = nullptr;
      if (props != s->end() && props->contains(step)) next = &(*props)[step];
      else if (auto extra = s->find("additionalProperties"); extra != s->end() && extra->is_object()) next = &*extra;
      s = Resolve(root, next);
      v = v->is_object() && v->contains(step) ? &(*v)[step] : nullptr;
    }
  }
  return s;
}

// Drops a trailing ".0", so a limit stored as 5.0 reads "5" while 0.5 stays as it is.
std::string Number(const json& n) {
  std::string s = n.dump();
  if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
  return s;
}

// What a value must be, in a designer's words.
std::string Describe(const json& root, const json* s, int depth = 0) {
  if (!s) return "";
  // The schema's own description wins over anything worked out from its rules. After it come the
  // enum, the const, the anyOf alternatives and last the type with its limits.
  if (auto d = s->find("description"); d != s->end() && d->is_string()) return d->get<std::string>();
  if (auto e = s->find("enum"); e != s->end() && e->is_array()) {
    std::string out = "one of ";
    for (std::size_t i = 0; i < e->size(); ++i) out += (i ? ", " : "") + (*e)[i].dump();
    return out;
  }
  if (auto c = s->find("const"); c != s->end()) return c->dump();
  // `depth` stops the recursion here and for list items, since references can make a schema
  // contain itself. If no alternative gives any words, the type below is used.
  if (auto any = s->find("anyOf"); any != s->end() && any->is_array() && depth < 3) {
    std::string out;
    for (const json& alt : *any) {
      std::string one = Describe(root, Resolve(root, &alt), depth + 1);
      if (!one.empty()) out += (out.empty() ? "" : " or ") + one;
    }
    if (!out.empty()) return out;
  }
  std::string type = s->contains("type") && (*s)["type"].is_string() ? (*s)["type"].get<std::string>() : "";
  std::string out = type == "integer" ? "a whole number"
                    : type == "number" ? "a number"
                    : type == "string" ? "text"
                    : type == "boolean" ? "true or false"
                    : type == "array" ? "a list"
                    : type == "object" ? "an object"
                                       : "a value";
  // Limits that are not numbers are skipped, such as the true/false form of exclusiveMinimum in
  // older JSON Schema drafts.
  auto has = [&](const char* k) { return s->contains(k) && (*s)[k].is_number(); };
  // An integer with minimum 1 and maximum 9 reads "a whole number from 1 to 9".
  if (has("minimum") && has("maximum")) out += " from " + Number((*s)["minimum"]) + " to " + Number((*s)["maximum"]);
  else if (has("minimum")) out += " of at least " + Number((*s)["minimum"]);
  else if (has("maximum")) out += " of at most " + Number((*s)["maximum"]);
  if (has("exclusiveMinimum")) out += " above " + Number((*s)["exclusiveMinimum"]);
  if (has("exclusiveMaximum")) out += " below " + Number((*s)["exclusiveMaximum"]);
  if (has("minItems") && has("maxItems") && (*s)["minItems"] == (*s)["maxItems"])
    out += " of exactly " + Number((*s)["minItems"]) + " entries";
  else if (has("minItems") && has("maxItems"))
    out += " of " + Number((*s)["minItems"]) + " to " + Number((*s)["maxItems"]) + " entries";
  else if (has("minItems"))
    out += " of at least " + Number((*s)["minItems"]) + " entries";
  else if (has("maxItems"))
    out += " of at most " + Number((*s)["maxItems"]) + " entries";
  if (has("maxLength")) out += " of at most " + Number((*s)["maxLength"]) + " characters";
  // With the item rule added, a list reads like "a list of exactly 3 entries, each a whole number
  // from 1 to 9".
  if (type == "array" && depth < 3)
    if (auto items = s->find("items"); items != s->end() && items->is_object()) {
      std::string each = Describe(root, Resolve(root, &*items), depth + 1);
      if (!each.empty()) out += ", each " + each;
    }
  return out;
}

std::string Shown(const json& v) {
  // Invalid UTF-8 is replaced, since dump would otherwise throw while an error is being reported.
  // Text over 40 bytes is cut to 37 plus three dots.
  std::string s = v.dump(-1, ' ', false, json::error_handler_t::replace);
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return s;
}

// The last 'quoted' name in a validator message.
std::string Quoted(const std::string& description) {
  // Searches from the end: "Missing required property 'width'." gives "width". With fewer than two
  // quotes the result is empty; the test for 0 keeps b - 1 from wrapping round.
  const auto b = description.rfind('\'');
  const auto a = b == std::string::npos || b == 0 ? std::string::npos : description.rfind('\'', b - 1);
  return a != std::string::npos ? description.substr(a + 1, b - a - 1) : std::string();
}
#endif

std::string TooLarge(std::size_t bytes) {
  return "is " + std::to_string(bytes) + " bytes; a designer file stays under " + std::to_string(DataFile::kMaxBytes) +
         " bytes";
}

}  // namespace

std::string DataFile::FileName(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Nested deeper than the limit somewhere (the root's container is level 1), read from the
// brackets outside strings before anything is built.
static bool TooDeep(std::string_view text) {
  // Brackets are counted, not matched. Stray closers can take the depth below zero, but the parser
  // refuses such text anyway.
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so \" does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '/' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '*')) {
      // Comments are allowed in designer files; their brackets are not structure.
      const bool line = text[i + 1] == '/';
      const size_t end = text.find(line ? "\n" : "*/", i + 2);
      if (end == std::string_view::npos) break;
      // Leaves `i` on the comment's last character; the loop's own step moves past it.
      i = end + (line ? 0 : 1);
    } else if (c == '[' || c == '{') {
      if (++depth > DataFile::kMaxDepth) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

json DataFile::ParseJson(std::string_view text, const std::string& file) {
  if (text.size() > kMaxBytes) throw DataFileError(file, "", TooLarge(text.size()));
  // The plain parser is the quick way for a sound file; the one that keeps the pointer of every
  // value only runs to name the place of a fault.
  if (!TooDeep(text)) {
    // No callback, no exceptions, comments allowed: a fault gives a discarded value instead of a
    // throw.
    json quick = json::parse(text, nullptr, false, true);
    if (!quick.is_discarded()) return quick;
  }
  json root;
  PointerSax sax(root);
  try {
    // The last two arguments refuse text after the value and allow comments. Both must agree with
    // the quick parse, or the two passes would accept different files.
    json::sax_parse(text.begin(), text.end(), &sax, json::input_format_t::json, true, true);
  } catch (const json::exception& e) {
    throw DataFileError(file, sax.Pointer(), std::string("is not valid JSON: ") + e.what());
  }
  // A syntax fault and a depth refusal both set the flag and stop with the open frames untouched,
  // so the pointer still leads to the place.
  if (sax.failed()) {
    const std::string at = sax.Pointer();
    throw DataFileError(file, at, sax.problem());
  }
  return root;
}

void DataFile::Check(const json& doc, const std::string& file, const std::string& name) {
#ifdef VOLLEYRA_PACKED_DATA
  // The page's designer files were packed into it from a tree whose files are checked against
  // these schemas by the desktop build's tests; a page carries neither the schemas nor the checker.
  (void)doc, (void)file, (void)name;
#else
  const LoadedSchema& schema = SchemaNamed(name);
  valijson::Validator validator;
  valijson::ValidationResults results;
  valijson::adapters::NlohmannJsonAdapter adapter(doc);
  if (validator.validate(schema.schema, adapter, &results)) return;

  // The deepest error is the specific one; the others are its parents' summaries.
  const valijson::ValidationResults::Error* best = nullptr;
  // Strictly deeper, so among errors at the same depth the first one reported is kept.
  for (const auto& e : results)
    if (!best || e.context.size() > best->context.size()) best = &e;
  std::vector<std::string> steps;
  std::string pointer;
  // Context entries "<root>", "[rows]", "[2]" become the steps "rows", "2" and the pointer
  // "/rows/2". Steps stay unescaped because they are compared with real keys.
  for (const std::string& c : best->context) {
    if (c.size() < 2 || c.front() != '[' || c.back() != ']') continue;  // "<root>"
    steps.push_back(c.substr(1, c.size() - 2));
    pointer += "/" + Escape(steps.back());
  }
  const json* value = nullptr;
  try {
    // When the pointer leads nowhere, `value` stays null and the message leaves out what was
    // found.
    value = &doc.at(json::json_pointer(pointer));
  } catch (const std::exception&) {
  }
  // The cases below are recognised by the validator's own wording. If a valijson update changes
  // it, they fall through to the general message at the end.
  const std::string& d = best->description;
  std::string field = Quoted(d);
  if (d.rfind("Missing required property", 0) == 0 && !field.empty()) {
    // The validator reports a missing field at its parent. Adding the name moves the report to the
    // field: "width" missing in "/rows/2" is shown at "/rows/2/width".
    steps.push_back(field);
    std::string expected = Describe(schema.doc, SubschemaAt(schema.doc, steps, doc));
    throw DataFileError(file, pointer + "/" + Escape(field), "is missing" + (expected.empty() ? "" : "; expected " + expected));
  }
  if (d.find("could not be validated using 'properties'") != std::string::npos && !field.empty())
    throw DataFileError(file, pointer + "/" + Escape(field), "is not a field of this file (a misspelt name?)");
  std::string expected = Describe(schema.doc, SubschemaAt(schema.doc, steps, doc));
  throw DataFileError(file, pointer,
                      "expected " + expected + (value ? ", found " + Shown(*value) : std::string()));
#endif
}

json DataFile::Parse(std::string_view text, const std::string& file, const std::string& schema) {
  json doc = ParseJson(text, file);
  Check(doc, file, schema);
  return doc;
}

// One open, one size query and reads straight into the text: designer files are read at every
// start, and setting up a stream costs more than reading a small file.
std::string DataFile::ReadText(const std::string& path) {
  const std::string file = FileName(path);
  // O_CLOEXEC keeps the descriptor out of programs started while the file is open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw DataFileError(file, "", "cannot be read (" + path + ")");
  struct stat st {};
  std::string text;
  bool failed = ::fstat(fd, &st) != 0;
  // The size first, so that a huge file is refused with its size before any of it is read.
  if (!failed && st.st_size > static_cast<off_t>(kMaxBytes)) {
    ::close(fd);
    throw DataFileError(file, "", TooLarge(static_cast<std::size_t>(st.st_size)));
  }
  // A size of zero may mean a pipe, so reading starts with 16384 bytes of room.
  if (!failed) text.resize(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 16384);
  std::size_t got = 0;
  while (!failed) {
    // The buffer must have room before each read, because a read of zero bytes returns 0 and would
    // look like the end. A 1000-byte file fills its buffer, grows it to 2000, reads 0 and is cut
    // back to 1000.
    if (got == text.size()) {
      // Stops the doubling once the buffer has passed the limit, so it stays within twice
      // kMaxBytes even for an endless pipe.
      if (text.size() > kMaxBytes) break;
      text.resize(text.size() * 2);  // a file that grew, or one without a size (a pipe)
    }
    const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    // A signal came before any data; the read is simply tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failed = true;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (failed) throw DataFileError(file, "", "cannot be read (" + path + ")");
  text.resize(got);
  // The first size test cannot catch a pipe or a file that grew while being read, so the bytes
  // really read are measured too.
  if (text.size() > kMaxBytes) throw DataFileError(file, "", TooLarge(text.size()));
  return text;
}

json DataFile::Read(const std::string& path, const std::string& schema) {
  return Parse(ReadText(path), FileName(path), schema);
}

}  // namespace platform
