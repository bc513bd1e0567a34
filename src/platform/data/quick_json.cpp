/*
 * Reads JSON text into an nlohmann::json value in one forward pass, and compares two such values
 * strictly. Document starts a recursive descent: Value looks at one character and hands over to
 * the reader for that kind, and objects and arrays call Value again for their entries. They all
 * move one shared cursor through the caller's text, which must outlive the read. Failure is a bare
 * false passed up the calls, without place or reason; DataFile::Parse then turns to the full
 * parser, which can name the fault.
 */
#include "platform/data/quick_json.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace platform {

using nlohmann::json;

namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  // Blanks and comments may follow the value, but nothing else: "1 2" fails with the cursor at the
  // 2. After a failure `out` may hold a half-built value, so use it only when the result is true.
  bool Document(json& out) {
    if (!Value(out, 0)) return false;
    Space();
    return ok_ && p_ == end_;
  }

 private:
  // Bounds the recursion, and with it the stack. It lies above DataFile::kMaxDepth, so a document
  // the full parser accepted is not refused here for its nesting.
  static constexpr int kMaxDepth = 256;

  // Blanks and the comments designer files may hold.
  void Space() {
    while (p_ < end_) {
      const char c = *p_;
      if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
        ++p_;
      } else if (c == '/' && p_ + 1 < end_ && p_[1] == '/') {
        while (p_ < end_ && *p_ != '\n') ++p_;
      } else if (c == '/' && p_ + 1 < end_ && p_[1] == '*') {
        const char* close = p_ + 2;
        while (close + 1 < end_ && !(close[0] == '*' && close[1] == '/')) ++close;
        if (close + 1 >= end_) {
          // Space returns nothing, so an unclosed comment is reported through this flag, which
          // Value and Document test.
          ok_ = false;
          return;
        }
        p_ = close + 2;
      } else {
        return;
      }
    }
  }

  bool Literal(const char* word, std::size_t n) {
    // The length is compared first, so the view never reaches past the end of the text.
    if (static_cast<std::size_t>(end_ - p_) < n || std::string_view(p_, n) != std::string_view(word, n)) return false;
    p_ += n;
    return true;
  }

  bool Value(json& out, int depth) {
    Space();
    if (!ok_ || p_ == end_ || depth > kMaxDepth) return false;
    switch (*p_) {
      case '{': return Object(out, depth);
      case '[': return Array(out, depth);
      case '"': {
        std::string s;
        if (!String(s)) return false;
        out = std::move(s);
        return true;
      }
      case 't': out = true; return Literal("true", 4);
      case 'f': out = false; return Literal("false", 5);
      case 'n': out = nullptr; return Literal("null", 4);
      default: return Number(out);
    }
  }

  bool Object(json& out, int depth) {
    ++p_;
    out = json::object();
    auto& members = *out.get_ptr<json::object_t*>();
    if (Closes('}')) return true;
    // The key is moved into the map on each round and String clears it before reading the next, so
    // one variable serves the whole loop.
    for (std::string key;;) {
      Space();
      if (p_ == end_ || *p_ != '"' || !String(key)) return false;
      Space();
      if (p_ == end_ || *p_ != ':') return false;
      ++p_;
      json value;
      if (!Value(value, depth + 1)) return false;
      members.insert_or_assign(std::move(key), std::move(value));  // a repeated key: the last one holds
      if (const int next = After('}'); next <= 0) return next == 0;
    }
  }

  bool Array(json& out, int depth) {
    ++p_;
    out = json::array();
    auto& items = *out.get_ptr<json::array_t*>();
    if (Closes(']')) return true;
    for (;;) {
      // The entry is read in place. The reference from back() stays valid because nested calls
      // grow only their own containers, not this one.
      items.emplace_back();
      if (!Value(items.back(), depth + 1)) return false;
      if (const int next = After(']'); next <= 0) return next == 0;
    }
  }

  // An empty object or list: its closing bracket right after the opening one.
  bool Closes(char close) {
    Space();
    if (p_ == end_ || *p_ != close) return false;
    ++p_;
    return true;
  }

  // After an entry: 1 for a comma (another entry follows), 0 for the closing bracket (consumed),
  // -1 for anything else.
  int After(char close) {
    // The bracket is tried before the comma. After a comma the caller demands another entry, so
    // "[1,]" fails when Value meets the bracket.
    if (Closes(close)) return 0;
    if (p_ == end_) return -1;
    return *p_++ == ',' ? 1 : -1;
  }

  static int Hex(char c) {
    return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
  }

  // Four hex digits, highest first: "00e9" goes 0, 0, 14, then 14 * 16 + 9 = 233.
  bool Code(unsigned& code) {
    if (end_ - p_ < 4) return false;
    code = 0;
    for (int i = 0; i < 4; ++i) {
      const int d = Hex(*p_++);
      if (d < 0) return false;
      code = code << 4 | static_cast<unsigned>(d);
    }
    return true;
  }

  // The lead byte carries the top bits and each later byte six more: 0xE9 becomes 0xC3 0xA9.
  static void Utf8(unsigned c, std::string& out) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | c >> 12);
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | c >> 18);
      out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }

  // From the opening quote to past the closing one. Bytes are taken as they stand: the text was
  // read as sound JSON before, and the full parser checks what this one leaves.
  bool String(std::string& out) {
    ++p_;
    out.clear();
    for (;;) {
      // Plain characters are copied as one run up to a quote, backslash or control byte; a raw
      // control byte, even a newline, fails the read.
      const char* run = p_;
      while (p_ < end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20) ++p_;
      out.append(run, p_);
      if (p_ == end_ || static_cast<unsigned char>(*p_) < 0x20) return false;
      if (*p_++ == '"') return true;
      // The byte just consumed was a backslash, since the run stops at nothing else that gets this
      // far.
      if (p_ == end_) return false;
      switch (*p_++) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          unsigned code = 0;
          if (!Code(code)) return false;
          if (code >= 0xD800 && code <= 0xDBFF) {  // a pair for one code point above the first plane
            unsigned low = 0;
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
            p_ += 2;
            if (!Code(low) || low < 0xDC00 || low > 0xDFFF) return false;
            // Each half gives ten bits: D83D and DE00 make 0x10000 + 0xF400 + 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          } else if (code >= 0xDC00 && code <= 0xDFFF) {
            return false;
          }
          Utf8(code, out);
          break;
        }
        default: return false;
      }
    }
  }

  static bool Digit(char c) { return c >= '0' && c <= '9'; }

  // As the full parser reads them: a whole number that fits is unsigned when not negative and
  // signed when negative; a fraction, an exponent or a whole number too large is a double.
  bool Number(json& out) {
    const char* start = p_;
    const bool negative = *p_ == '-';
    if (negative) ++p_;
    if (p_ == end_ || !Digit(*p_)) return false;
    // A leading zero stands alone: for "012" the cursor stops at the 1, which the caller then
    // refuses.
    if (*p_ == '0') {
      ++p_;
    } else {
      while (p_ < end_ && Digit(*p_)) ++p_;
    }
    const char* integerEnd = p_;
    bool whole = true;
    if (p_ < end_ && *p_ == '.') {
      whole = false;
      ++p_;
      if (p_ == end_ || !Digit(*p_)) return false;
      while (p_ < end_ && Digit(*p_)) ++p_;
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
      whole = false;
      ++p_;
      if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || !Digit(*p_)) return false;
      while (p_ < end_ && Digit(*p_)) ++p_;
    }
    if (whole) {
      std::uint64_t magnitude = 0;
      bool fits = true;
      for (const char* d = start + (negative ? 1 : 0); d < integerEnd; ++d) {
        const auto digit = static_cast<std::uint64_t>(*d - '0');
        // Tests before multiplying whether the next digit still fits. For 18446744073709551615 the
        // last step compares 1844674407370955161 with the same number and passes; ending in 6 the
        // limit is one lower, so the value becomes a double.
        if (magnitude > (UINT64_MAX - digit) / 10) fits = false;
        magnitude = magnitude * 10 + digit;
        if (!fits) break;
      }
      if (fits && !negative) {
        out = static_cast<json::number_unsigned_t>(magnitude);
        return true;
      }
      // The negative range reaches one further than the positive. That magnitude,
      // 9223372036854775808, has no positive signed form to negate, so INT64_MIN is given
      // directly.
      if (fits && magnitude <= static_cast<std::uint64_t>(INT64_MAX) + 1) {
        out = magnitude == static_cast<std::uint64_t>(INT64_MAX) + 1 ? INT64_MIN
                                                                      : -static_cast<json::number_integer_t>(magnitude);
        return true;
      }
    }
    double value = 0;
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    const auto [at, error] = std::from_chars(start, p_, value);
    // A number out of a double's range, such as 1e400, fails here and is left to the full parser,
    // which reports it at its field.
    if (error != std::errc() || at != p_) return false;
#else
    // strtod needs a terminated string and the text goes on after the number, hence the copy. A
    // number of 64 characters or more is left to the full parser.
    char digits[64];
    const auto n = static_cast<std::size_t>(p_ - start);
    if (n >= sizeof digits) return false;
    std::copy(start, p_, digits);
    digits[n] = '\0';
    char* at = nullptr;
    value = std::strtod(digits, &at);
    if (at != digits + n) return false;  // a decimal comma from the locale: the full parser copes
#endif
    out = value;
    return true;
  }

  const char* p_;
  const char* end_;
  bool ok_ = true;
};

}  // namespace

bool QuickJson::Parse(std::string_view text, json& out) { return Reader(text).Document(out); }

// Stricter than ==, which takes 1 and 1.0 as equal: the stored types must match at every level,
// signed against unsigned included.
bool QuickJson::Identical(const json& a, const json& b) {
  if (a.type() != b.type() || a.size() != b.size()) return false;
  if (a.is_object()) {
    // Equal sizes were checked above, so `j` cannot run past its end. Members are compared
    // pairwise in the objects' own order.
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
      if (i.key() != j.key() || !Identical(*i, *j)) return false;
    return true;
  }
  if (a.is_array()) {
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!Identical(a[i], b[i])) return false;
    return true;
  }
  // Comparing the bytes tells 0.0 from -0.0 and lets a NaN match one with the same bits, neither
  // of which == does.
  if (a.is_number_float()) return std::memcmp(a.get_ptr<const double*>(), b.get_ptr<const double*>(), sizeof(double)) == 0;
  return a == b;
}

}  // namespace platform
