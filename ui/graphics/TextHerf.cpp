/*
 * Turns marked-up text into coloured labels with clickable underlines, in three stages that share
 * lstHerf. SetOrginText rewrites the markup as colour tags and records where each link sits in the
 * result; ModifyMesh has Measure convert those ranges into underline segments from the finished
 * layout; a later OnUpdate replaces the underline objects. The stages are linked by the text
 * component's rebuild and by bRefresh, not by direct calls. Parsing and indexing work in UTF-16
 * units, so strings are converted from UTF-8 on the way in and back on the way out.
 */
#include "ui/graphics/TextHerf.h"

#include <climits>
#include <cmath>

#include "app/log/AppLog.h"
#include "platform_api/env/UrlOpener.h"
#include "platform_api/gui/RichText.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/text/Utf.h"
#include "platform_api/ui/RectTransform.h"
#include "platform_api/ui/Selectable.h"

namespace ui {
namespace {

std::u16string ToU16(const std::string& s) {
  std::u16string out;
  for (char32_t cp : platform::utf::Decode(s)) {
    // Code points above U+FFFF take two units. For U+1F600 the remainder is 0xF600, which gives
    // 0xD83D and 0xDE00. Link ranges count such a character as two.
    if (cp > 0xFFFF) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string ToU8(const std::u16string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char32_t cp = s[i];
    // Joins a high surrogate with the low one after it and skips the second unit. An unpaired
    // surrogate is passed on as it is.
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
        s[i + 1] < 0xE000) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    }
    platform::utf::AppendUtf8(out, cp);
  }
  return out;
}

void ReplaceAll(std::u16string& s, const std::u16string& from, const std::u16string& to) {
  // An empty search string matches at any position, so the loop below would not end.
  if (from.empty()) return;
  // The search resumes behind the inserted text, so a replacement that contains the search string
  // is not replaced again.
  for (std::size_t p = s.find(from); p != std::u16string::npos; p = s.find(from, p + to.size()))
    s.replace(p, from.size(), to);
}

const std::u16string kStart = u"HERFSTART";
const std::u16string kEnd = u"HERFEND";

// The first, shortest match of HERFSTART(.+?)HERFEND ('.' is any unit but a line feed).
bool FindMarkup(const std::u16string& s, std::size_t& pos, std::size_t& len) {
  for (std::size_t p = s.find(kStart); p != std::u16string::npos; p = s.find(kStart, p + 1)) {
    const std::size_t inner = p + kStart.size();
    // A line feed between the markers ends the attempt for this start marker, and the outer loop
    // tries the next one.
    for (std::size_t i = inner; i < s.size() && s[i] != u'\n'; ++i) {
      // At least one unit must stand between the markers, hence i > inner.
      if (i > inner && s.compare(i, kEnd.size(), kEnd) == 0) {
        pos = p;
        len = i + kEnd.size() - p;
        return true;
      }
    }
  }
  return false;
}

}  // namespace

platform::Text* TextHerf::selfText() {
  // Looked up on first use and again whenever the reference is empty; callers must still handle
  // null.
  if (!_text) _text = GetObject().GetComponent<platform::Text>();
  return _text.Get();
}

void TextHerf::SetOrginText(const std::string& strValue) {
  lstHerf.clear();
  std::u16string value = ToU16(strValue);
  const std::u16string colour = ToU16(color);
  std::size_t pos = 0, len = 0;
  // Matches are taken from the left and a replacement changes the text only from pos on, so within
  // this loop the ranges of earlier links stay valid.
  while (FindMarkup(value, pos, len)) {
    const std::u16string match = value.substr(pos, len);
    std::u16string inner = match;
    ReplaceAll(inner, kStart, u"");
    ReplaceAll(inner, kEnd, u"");
    const std::size_t http = inner.find(u"http");
    if (http == std::u16string::npos) {
      // No link in it: the plain label.
      ReplaceAll(value, match, inner);
      continue;
    }
    HerfObject h;
    const std::u16string url = inner.substr(http);
    h.url = ToU8(url);
    h.nIndexStart = static_cast<int>(pos);
    // End of the replacement text, exclusive. It works because the two markers (9 + 7 units) are
    // as long as the tags without the colour (7 + 1 + 8). With pos 0, label "Go", a 10-unit link
    // and a 9-unit colour, the match has 28 units and the end is 28 + 9 - 10 = 27, the length of
    // "<color=#92CFEBFF>Go</color>". Changing a marker or a tag breaks this sum.
    h.nIndexEnd = static_cast<int>(pos + len + colour.size() - url.size());
    std::u16string label = inner;
    ReplaceAll(label, url, u"");
    lstHerf.push_back(std::move(h));
    ReplaceAll(value, match, u"<color=" + colour + u">" + label + u"</color>");
  }
  ReplaceAll(value, u"\\n", u"\n");
  // A no-break space is one unit, like the space it replaces, so this step moves no index.
  ReplaceAll(value, u" ", u"\u00A0");
  if (platform::Text* t = selfText()) t->SetText(ToU8(value));
}

void TextHerf::OnEnable() {
  // A non-empty test is shown again at each enabling and replaces a text set in the meantime.
  if (!test.empty()) SetOrginText(test);
}

void TextHerf::ModifyMesh(platform::UiMesh&) {
  if (!IsActiveAndEnabled()) return;
  Measure();
}

// Per unit of the shown text (markup included, as zero-width characters): its left and right x
// and its line's top, from the text's layout.
void TextHerf::Measure() {
  platform::Text* t = selfText();
  if (t == nullptr) return;
  const std::u16string shown = ToU16(t->GetText());
  const platform::TextLayout layout = t->Generate();
  const std::u16string visible = ToU16(layout.visibleText);
  struct Unit {
    float left = 0, right = 0, top = 0;
    bool width = false;
  };
  std::vector<Unit> units(shown.size());
  // Shown units that are visible, in order; the rest is markup.
  std::vector<int> visibleAt(visible.size(), -1);
  for (std::size_t i = 0, k = 0; i < shown.size() && k < visible.size(); ++i) {
    if (shown[i] == visible[k]) visibleAt[k++] = static_cast<int>(i);
  }
  for (const platform::TextGlyph& g : layout.glyphs) {
    // Glyphs without an advance leave their unit without width, and the segment loop below skips
    // it just like markup.
    if (g.iUnit < 0 || g.iUnit >= static_cast<int>(visibleAt.size()) || g.advance <= 0) continue;
    const int i = visibleAt[static_cast<std::size_t>(g.iUnit)];
    if (i < 0) continue;
    const platform::TextLine& line = layout.lines[static_cast<std::size_t>(g.iLine)];
    units[static_cast<std::size_t>(i)] = {g.x, g.x + g.advance, line.top, true};
  }
  // Whole-number half of the first line's height, used for all lines: a height of 33 gives 16.
  const int half = layout.lines.empty() ? 0 : static_cast<int>(layout.lines[0].height) / 2;
  for (HerfObject& h : lstHerf) {
    h.lstVerts.clear();
    float prev = static_cast<float>(INT_MIN);
    for (int i = h.nIndexStart; i < h.nIndexEnd; ++i) {
      if (i < 0 || i >= static_cast<int>(units.size())) continue;
      const Unit& u = units[static_cast<std::size_t>(i)];
      if (!u.width) continue;
      float right = u.right;
      // A multiple of three means that no segment is open, so this character starts one with its y
      // and left edge. The right edge follows when the segment closes.
      if (h.lstVerts.size() % 3 == 0) {
        h.lstVerts.push_back(u.top - static_cast<float>(half));
        h.lstVerts.push_back(u.left);
      }
      // The right edge moving back to the left marks a line break. After right edges 100 and 120,
      // a 20 closes the segment at 120; the character is then visited again with prev at INT_MIN
      // and opens the next segment.
      if (prev > right) {
        // A new line: close the open segment and take this character again.
        h.lstVerts.push_back(prev);
        right = static_cast<float>(INT_MIN);
        --i;
        prev = right;
        continue;
      }
      // The closing tag has 8 units, so the label's last unit is at nIndexEnd - 9: 18 in the
      // example with end 27.
      if (i == h.nIndexEnd - 9) h.lstVerts.push_back(right);
      prev = right;
    }
  }
  if (objUnderLineTemplate) bRefresh = true;
}

void TextHerf::OnUpdate(float) {
  if (!bRefresh) return;
  // Cleared before the work, so that a request raised during the rebuild is kept for the next
  // update.
  bRefresh = false;
  RebuildUnderlines();
}

void TextHerf::RebuildUnderlines() {
  platform::Text* t = selfText();
  if (t == nullptr || !objUnderLineTemplate) return;
  platform::SceneObject& o = GetObject();
  // Removes all children of the text object, not just underlines, so nothing else should be
  // parented here. Counting upwards relies on a destroyed child keeping its sibling slot for the
  // moment.
  for (int i = 0; i < o.ChildCount(); ++i) o.GetChild(i)->Destroy();
  const platform::RectTransform& rt = t->GetRectTransform();
  const platform::Rect r = rt.GetRect();
  const platform::Vector2 pivot = rt.Pivot();
  for (const HerfObject& h : lstHerf) {
    // Reads whole triples; an unfinished one at the end is left out.
    for (std::size_t k = 0; k + 2 < h.lstVerts.size(); k += 3) {
      const float y = h.lstVerts[k], x0 = h.lstVerts[k + 1], x1 = h.lstVerts[k + 2];
      const float w = x1 - x0;
      if (w == 0) continue;
      platform::SceneObject* line = objUnderLineTemplate->Instantiate(GetWorld(), &o, false);
      if (line == nullptr) continue;
      line->SetActive(true);
      auto* lr = line->GetOrAddComponent<platform::RectTransform>();
      // Moves the segment's middle from pivot-relative to centre-relative coordinates. With
      // pivot.x 0, width 200 and a segment from 10 to 50, x is 20 + 10 - 100 = -70. The template
      // therefore needs centred anchors and a centred pivot.
      lr->SetAnchoredPosition({std::trunc(w * 0.5f + x0 + (pivot.x - 0.5f) * r.width),
                               std::trunc(y + (pivot.y - 0.5f) * r.height)});
      lr->SetSizeDelta({std::trunc(w), static_cast<float>(t->FontSize())});
      if (auto* button = line->GetComponent<platform::Button>()) {
        button->OnClick().RemoveAllListeners();
        platform::World* world = &GetWorld();
        // The listener holds its own copy of the link, because lstHerf is cleared by the next
        // SetOrginText while the button may still exist.
        const std::string url = h.url;
        button->OnClick().AddListener([world, url] {
          if (!platform::UrlOpener::IsOpenable(url)) {
            app::applog::Warning("TextHerf: not an http or https link, not opened");
            return;
          }
          platform::UrlOpener::Of(*world).Open(url);
        });
      }
    }
  }
}

platform::Component* TextHerf::CloneInto(platform::SceneObject& kTarget,
                                         const platform::CloneMap&) const {
  // Copies the authored values; link ranges and the refresh flag belong to the text the clone
  // parses itself.
  auto* c = CloneAs<TextHerf>(kTarget);
  c->test = test;
  c->objUnderLineTemplate = objUnderLineTemplate;
  c->color = color;
  return c;
}

}  // namespace ui
