/*
 * Splits a marked-up text into runs of equal attributes by scanning it once for '<'. ReadTag
 * decides whether a '<' starts a known, well-formed tag. ParseRichText then checks the value and
 * keeps the attributes in force in cur, with the outer ones on a stack, so a closing tag restores
 * what held before its opening tag. Text is emitted lazily: the stretch since the last applied tag
 * becomes a run just before the attributes change, and rejected tags simply remain part of that
 * stretch.
 */
#include "platform_api/gui/RichText.h"

#include <cctype>
#include <charconv>

namespace platform {
namespace {

struct Named {
  const char* name;
  unsigned rgb;
};

constexpr Named kNames[] = {
    {"aqua", 0x00FFFF},    {"black", 0x000000},    {"blue", 0x0000FF},      {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},    {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xFFA500},  {"purple", 0x800080},   {"red", 0xFF0000},       {"silver", 0xC0C0C0},
    {"teal", 0x008080},    {"white", 0xFFFFFF},    {"yellow", 0xFFFF00},
};

// Makes tag and colour names case-insensitive. The cast to unsigned char is needed because
// std::tolower is undefined for negative char values, which UTF-8 bytes can be.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

enum class TagKind { Color, Bold, Italic, Size };

// The attributes in force at one nesting level. kind is the tag that opened the level, which a
// closing tag has to match.
struct Frame {
  TagKind kind;
  Color color;
  bool bold;
  bool italic;
  int size;
};

// A tag at text[pos] ('<'): its kind, whether it closes, its value, and its length.
struct Tag {
  TagKind kind;
  bool closing;
  std::string value;
  std::size_t length;
};

// Checks the form of a tag only; whether a colour or size value makes sense is left to
// ParseRichText. For "<b>" at 0, '>' is at 2 and the length is 3, both brackets included.
std::optional<Tag> ReadTag(std::string_view text, std::size_t pos) {
  const std::size_t end = text.find('>', pos);
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view body = text.substr(pos + 1, end - pos - 1);
  Tag t{TagKind::Bold, false, {}, end - pos + 1};
  if (!body.empty() && body.front() == '/') {
    t.closing = true;
    body.remove_prefix(1);
  }
  std::string_view name = body;
  if (const std::size_t eq = body.find('='); eq != std::string_view::npos) {
    // A closing tag takes no value, so "</color=red>" is plain text.
    if (t.closing) return std::nullopt;
    name = body.substr(0, eq);
    std::string_view v = body.substr(eq + 1);
    // Strips one pair of matching quotes. The size check keeps a lone quote from counting as both
    // ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
      v = v.substr(1, v.size() - 2);
    t.value = std::string(v);
  }
  const std::string n = Lower(name);
  if (n == "color")
    t.kind = TagKind::Color;
  else if (n == "b")
    t.kind = TagKind::Bold;
  else if (n == "i")
    t.kind = TagKind::Italic;
  else if (n == "size")
    t.kind = TagKind::Size;
  else
    return std::nullopt;
  const bool needsValue = t.kind == TagKind::Color || t.kind == TagKind::Size;
  // An opening color or size must have a value and an opening b or i must not, so "<size>" and
  // "<b=1>" are both rejected.
  if (!t.closing && needsValue != !t.value.empty()) return std::nullopt;
  return t;
}

}  // namespace

std::optional<Color> ParseColorName(std::string_view name) {
  if (!name.empty() && name.front() == '#') {
    const std::string_view hex = name.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    unsigned v = 0;
    const auto r = std::from_chars(hex.data(), hex.data() + hex.size(), v, 16);
    // from_chars stops at the first non-hex character, so the end pointer must be checked too:
    // "#12345G" would otherwise pass as 0x12345.
    if (r.ec != std::errc() || r.ptr != hex.data() + hex.size()) return std::nullopt;
    // Six digits get an opaque alpha appended, so both forms unpack alike: "#FF0000" becomes
    // 0xFF0000FF, which is red 1, green 0, blue 0, alpha 1.
    if (hex.size() == 6) v = (v << 8) | 0xFF;
    return Color(((v >> 24) & 0xFF) / 255.0f, ((v >> 16) & 0xFF) / 255.0f,
                 ((v >> 8) & 0xFF) / 255.0f, (v & 0xFF) / 255.0f);
  }
  const std::string n = Lower(name);
  for (const Named& e : kNames) {
    if (n == e.name) {
      return Color(((e.rgb >> 16) & 0xFF) / 255.0f, ((e.rgb >> 8) & 0xFF) / 255.0f,
                   (e.rgb & 0xFF) / 255.0f, 1.0f);
    }
  }
  return std::nullopt;
}

std::vector<RichTextRun> ParseRichText(std::string_view text, Color base) {
  std::vector<RichTextRun> runs;
  std::vector<Frame> stack;
  Frame cur{TagKind::Bold, base, false, false, 0};
  // Uses the attributes in cur, so it must run before cur changes. A piece with the same
  // attributes as the last run is joined to it: "<b>a</b><b>b</b>" gives one bold run "ab".
  auto emit = [&](std::string_view piece) {
    if (piece.empty()) return;
    if (!runs.empty()) {
      RichTextRun& last = runs.back();
      if (last.color == cur.color && last.bBold == cur.bold && last.bItalic == cur.italic &&
          last.iSize == cur.size) {
        last.strText += piece;
        return;
      }
    }
    runs.push_back({std::string(piece), cur.color, cur.bold, cur.italic, cur.size});
  };
  std::size_t pos = 0;
  // Start of the text not yet emitted; it moves only when a tag is applied.
  std::size_t plain = 0;
  while (pos < text.size()) {
    if (text[pos] != '<') {
      ++pos;
      continue;
    }
    std::optional<Tag> tag = ReadTag(text, pos);
    bool applied = false;
    if (tag && !tag->closing) {
      Frame next = cur;
      next.kind = tag->kind;
      applied = true;
      if (tag->kind == TagKind::Color) {
        if (auto c = ParseColorName(tag->value))
          next.color = *c;
        else
          applied = false;
      } else if (tag->kind == TagKind::Size) {
        int n = 0;
        const auto r = std::from_chars(tag->value.data(), tag->value.data() + tag->value.size(), n);
        // The whole value must be a positive number: "12px" fails on the end pointer, and 0 is
        // refused because in a run it means the style's size.
        if (r.ec != std::errc() || r.ptr != tag->value.data() + tag->value.size() || n <= 0)
          applied = false;
        else
          next.size = n;
      } else if (tag->kind == TagKind::Bold) {
        next.bold = true;
      } else {
        next.italic = true;
      }
      if (applied) {
        emit(text.substr(plain, pos - plain));
        stack.push_back(cur);
        cur = next;
      }
    } else if (tag && tag->closing && !stack.empty() && cur.kind == tag->kind) {
      emit(text.substr(plain, pos - plain));
      cur = stack.back();
      stack.pop_back();
      applied = true;
    }
    if (applied) {
      pos += tag->length;
      plain = pos;
    } else {
      // Steps over the '<' alone, not up to the '>', since a real tag may start in between: in "1
      // < 2 <b>x" the first '<' is rejected and "<b>" is still found.
      ++pos;
    }
  }
  emit(text.substr(plain));
  return runs;
}

std::string StripRichText(std::string_view text) {
  std::string out;
  for (const RichTextRun& r : ParseRichText(text, Color::White())) out += r.strText;
  return out;
}

}  // namespace platform
